// The module `actor/Army`: the army callbacks the native army calls by name.
#include "game/actor/Army/Army.h"

#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Util/Util.h"
#include "game/names/MainMenuBar_Names.h"
#include "game/names/Soldier_Send_Names.h"
#include "game/ui/marches/Soldier_Send/MarchTime.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CTeam.h"
#include "qorex/CWildMapBuilding.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

#include <cmath>

namespace {

// Gets an army off the map once its task is over, either by a walk home or by marking it
// enUseState_NeedRemove. Army_ArmyRequestGoBack makes sure an attacker or scout has a return
// record, building one if needed, and sets the go-back action. Army_GoBack and Army_GotoTown then
// use that record through Army_ExecuteMarchBackInfo, which orders the walk and clears the record,
// so each record is walked once. The march-time estimate at the end supplies the duration of a
// record made here.
void removeArmy(qorex::CArmy* army) {
    Util_SetUseState(army, enUseState_NeedRemove);
}

// Null counts as not active, so a caller that goes on to use the army must test for null itself,
// as Army_GoBack does.
bool notActive(const qorex::CArmy* army) {
    return !army || army->GetUseState() == enUseState_NeedRemove;
}

engine::Vec2 tileOf(const qorex::QXProperty* bag, const char* x, const char* y) {
    return {static_cast<float>(bag->GetInt(x)), static_cast<float>(bag->GetInt(y))};
}

// Facing angle in degrees from one map point to another.
float angleOf(engine::Vec2 from, engine::Vec2 to) {
    // atan2 keeps the quadrant and copes with a vertical line: from (0,0) to (0,10) gives 90, from
    // (10,0) to (0,0) gives 180.
    return static_cast<float>(std::atan2(to.y - from.y, to.x - from.x) * 180.0 / M_PI);
}

// Decides which march bonus Army_CalculateMarchTime asks for. A resource building counts only
// while it is in the rebel state; an empty tile or no actor manager counts as no monster.
bool isMonsterAt(int x, int y) {
    const qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    const qorex::CWildMapBuilding* target =
        actors ? actors->FindWildMapBuildingByTilePos(x, y) : nullptr;
    if (!target) return false;
    const int type = target->GetType();
    return type == enActorType_WildGroupWarrior || type == enActorType_WildSingleWarrior ||
           (type == enActorType_WildResBuilding && target->GetInRebelState());
}

void loadActorArmy() {
    script::Registry& r = script::Registry::instance();
    r.define(byname::Army_GoBack, Army_GoBack);
    r.define(byname::Army_GotoTown, Army_GotoTown);
    Army_DefineEngagementCallbacks();
}

script::ModuleRegistrar actorArmyModule({"actor/Army", {}, loadActorArmy, nullptr});

}  // namespace

// Fight data alone makes an army an attacker, whatever its mission; the mission is consulted only
// when there is none.
bool Army_IsAttcker(qorex::CArmy* army) {
    if (!army) return false;
    if (army->GetFightData()) return true;
    const int mission = army->GetMission();
    return mission == enMissionType_AttackCity || mission == enMissionType_OccupyRes;
}

// Without fight data the answer is false, so an army that is an attacker by mission alone is
// removed by Army_ArmyRequestGoBack instead of walking home.
bool Army_CheckIsNeedReturn(qorex::CArmy* army) {
    if (!army || !army->GetFightData()) return false;
    return army->GetFightData()->GetSubParam()->GetBoolean("NeedReturn");
}

void Army_ArmyRequestGoBack(qorex::CArmy* army) {
    if (!army) return;
    const bool attacker = Army_IsAttcker(army);
    // Only attackers and scouts need a return record. Any other army, such as a defender, goes
    // straight to the go-back action, and Army_GoBack finds its way without one.
    if (attacker || army->CheckIsScoutArmy()) {
        if (attacker && !Army_CheckIsNeedReturn(army)) {
            removeArmy(army);
            return;
        }
        // A stored record wins: a new one is made only when the army has none, so a return already
        // on file is not overwritten.
        if (!army->IsHasMarchBackInfo() && !Army_AutoCreateMarchBackData(army)) {
            removeArmy(army);
            return;
        }
    }
    army->SetCurrentAction(enActionState_Goback, false);
}

bool Army_AutoCreateMarchBackData(qorex::CArmy* army) {
    if (!army) return false;
    std::unique_ptr<qorex::CQXBaseData> record = qorex::CQXBaseData::create();
    if (!record) return false;
    const engine::Vec2 from = army->GetAttackTilePos();
    const engine::Vec2 to = army->GetHomeTilePos();
    const int64_t time =
        Army_CalculateMarchTime(army, static_cast<int>(from.x), static_cast<int>(from.y),
                                static_cast<int>(to.x), static_cast<int>(to.y));
    // Catches both the -1 of a failed estimate and a zero duration; a record ending at the current
    // time would be treated as already over by Army_ExecuteMarchBackInfo.
    if (time <= 0) return false;
    qorex::QXProperty* bag = record->GetSubParam();
    bag->SetInt("nSrcTilePosX", static_cast<int>(from.x));
    bag->SetInt("nSrcTilePosY", static_cast<int>(from.y));
    bag->SetInt("nEndTilePosX", static_cast<int>(to.x));
    bag->SetInt("nEndTilePosY", static_cast<int>(to.y));
    // Army_GetSpecialBackTeam subtracts enFightResult_March_SpecialBegin again, which leaves
    // MARCH_FLAG_DEFEAT and selects the wounded team.
    bag->SetInt("MarchFlag",
                army->IsArmyDead() ? enFightResult_March_SpecialBegin + MARCH_FLAG_DEFEAT : 0);
    const int64_t now = GetCurrServerTime();
    bag->SetInt64("StartTime", now);
    bag->SetInt64("EndTime", now + time);
    // Ownership passes to the army here, so the bag must be filled before this line and record is
    // empty after it.
    army->SetMarchBackInfo(std::move(record));
    return true;
}

// The team is created only if the army's special team is not already of the wanted kind, so
// repeated calls do not build it again. For a flag that is neither defeat nor resources, the
// army's present special team is returned, which may be null.
qorex::CTeam* Army_GetSpecialBackTeam(qorex::CArmy* army, int fightResult) {
    if (!army || fightResult <= enFightResult_March_SpecialBegin) return nullptr;
    const int flag = fightResult - enFightResult_March_SpecialBegin;
    const int teamFlag = army->GetTeamFlag();
    if (flag == MARCH_FLAG_DEFEAT && army->GetSpecialTeamResID() != kWoundedTeamResID)
        army->CreateWoundedTeam(teamFlag);
    else if (flag == MARCH_FLAG_RES && army->GetSpecialTeamResID() != kResCarTeamResID)
        army->CreateResCarTeam(teamFlag);
    return army->GetSpecialTeam();
}

// The second value tells a caller whether it may try something else. {false, true} means there was
// simply no record; {false, false} means a null army or one just marked for removal, which must be
// left alone; {true, true} means the walk has been ordered.
std::pair<bool, bool> Army_ExecuteMarchBackInfo(qorex::CArmy* army, bool setTeamPositions) {
    if (!army) return {false, false};
    const engine::Vec2 fightingPlace = army->GetEmbattlePosistion();
    qorex::CQXBaseData* record = army->GetMarchBackInfo();
    if (!record) return {false, true};
    const qorex::QXProperty* bag = record->GetSubParam();
    const engine::Vec2 from = tileOf(bag, "nSrcTilePosX", "nSrcTilePosY");
    const engine::Vec2 to = tileOf(bag, "nEndTilePosX", "nEndTilePosY");
    const int fightResult = bag->GetInt("MarchFlag");
    const int64_t end = bag->GetInt64("EndTime");
    const bool hasProg = bag->Has("ProgID");
    const int progId = bag->GetInt("ProgID");
    const int64_t now = GetCurrServerTime();

    if (end <= now) {
        // The return is already over: the army is home, with no walk of no or negative length.
        script::log().info("army {}: return march ended at {} (now {}), taken home",
                           army->GetUniID(), end, now);
        army->SetPosition(qorex::CQXUtils::GetMapPosByTilePos(to));
        army->ClearMarchBackInfo();
        removeArmy(army);
        return {false, false};
    }

    // The start and end positions must be set before the special team is formed, because its
    // facing angle is computed from them.
    army->SetMarchEndTile(to);
    army->SetMarchStartPosition(qorex::CQXUtils::GetMapPosByTilePos(from));
    army->SetMarchEndPosition(qorex::CQXUtils::GetMapPosByTilePos(to));
    if (fightResult > enFightResult_March_SpecialBegin) {
        qorex::CTeam* special = Army_GetSpecialBackTeam(army, fightResult);
        if (!special) {
            removeArmy(army);
            return {false, false};
        }
        // All teams are hidden first and the special team shown afterwards, so that the hiding
        // cannot undo the showing.
        army->SetTeamsVisible(false);
        special->SetVisible(true);
        special->InitFormation(fightingPlace,
                               angleOf(army->GetMarchStartPosition(), army->GetMarchEndPosition()),
                               true);
    }
    // The return march's own record restarts; a self-made return has none.
    if (hasProg) {
        qorex::CProgManager* manager = qorex::CProgManager::GetInstance();
        qorex::CProgData* prog = manager ? manager->GetProgData(enProgType_March, progId) : nullptr;
        if (prog) prog->GetSubParam()->SetInt64("ProgStart", now);
    }
    army->SetMission(enMissionType_FightGoBack);
    // The walk starts at the current time, not at the record's StartTime, but keeps its EndTime. A
    // record running from 0 to 60000 that is executed at 20000 is ordered as 20000 to 60000.
    army->OrderArmyMoveToTarget(from, to, now, end, setTeamPositions, true, true);
    army->ClearMarchBackInfo();
    byname::MainMenu_RefreshBuildProgressBar();
    return {true, true};
}

void Army_GoBack(qorex::CArmy* army) {
    if (!army) return;
    if (notActive(army)) {
        removeArmy(army);
        return;
    }
    const auto [done, sound] = Army_ExecuteMarchBackInfo(army, false);
    // Past this line one case is left: the army had no record. Otherwise it is already walking or
    // marked for removal.
    if (done || !sound) return;
    if (army->GetMission() == enMissionType_Defend) {
        army->SetMission(enMissionType_FightGoBack);
        // Both points are read before either is written, since the swap below overwrites the march
        // start that serves as home.
        const engine::Vec2 home = army->GetMarchStartPosition();
        const engine::Vec2 place = army->GetEmbattlePosistion();
        army->SetMarchEndPosition(home);
        army->SetMarchStartPosition(place);
        // A defender retraces its way out with no timetable, hence the zero times. The points are
        // map positions here, while Army_ExecuteMarchBackInfo passes tiles.
        army->OrderArmyMoveToTarget(place, home, 0, 0, false, false, false);
    } else {
        removeArmy(army);
    }
}

void Army_GotoTown(qorex::CArmy* army) {
    if (!army) return;
    const qorex::CQXBaseData* record = army->GetMarchBackInfo();
    // Executing a record clears it, so an army that has walked its return and comes here again has
    // none left and is removed.
    if (!record) {
        removeArmy(army);
        return;
    }
    const qorex::QXProperty* bag = record->GetSubParam();
    // A record ending at another tile than the army's present destination is a walk still to be
    // made; the same tile means it has arrived. The result can be ignored, as a record exists and
    // Army_ExecuteMarchBackInfo does its own removal.
    if (!army->CheckEndTileIsSame(tileOf(bag, "nEndTilePosX", "nEndTilePosY")))
        Army_ExecuteMarchBackInfo(army, true);
    else
        removeArmy(army);
}

// A dead or scouting army moves at its special team's pace, but falls back to its own speed when
// it has no such team.
int Army_Get_BaseSpeed(qorex::CArmy* army) {
    if (!army) return -1;
    qorex::CTeam* special = army->GetSpecialTeam();
    if ((army->IsArmyDead() || army->CheckIsScoutArmy()) && special)
        return special->GetIntParam("MarchSpeed");
    return army->GetIntParam("MarchSpeed");
}

int64_t Army_CalculateMarchTime(qorex::CArmy* army, int fromX, int fromY, int toX, int toY) {
    // This runs ahead of the null test because Army_Get_BaseSpeed accepts null and answers -1.
    const int base = Army_Get_BaseSpeed(army);
    if (!army || base <= 0 || !qorex::CActorManger::GetInstance()) return -1;
    const bool ruin = qorex::CQXUtils::GetGIDFromTile(fromX, fromY) == enPlusMapGIDTempleTile ||
                      qorex::CQXUtils::GetGIDFromTile(toX, toY) == enPlusMapGIDTempleTile;
    // Only the tile offset matters for the distance: (10,20) to (13,16) passes 3 and -4. The bonus
    // depends on what stands at the destination, and a missing bonus counts as 0.
    return MarchTime_Ms(toX - fromX, toY - fromY, base,
                        byname::Soldier_Send_GetMarchBonus(isMonsterAt(toX, toY)).value_or(0),
                        ruin);
}
