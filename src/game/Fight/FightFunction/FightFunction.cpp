// The module `Fight/FightFunction`: march records and the march armies they drive.
#include "game/Fight/FightFunction/FightFunction.h"

#include "CProto.pb.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/ProgManager/ProgManager.h"
#include "game/Util/Util.h"
#include "game/actor/Army/ArmyEngage.h"
#include "game/names/Cinematic_main_Names.h"
#include "game/names/Guide_StepFunctions_Names.h"
#include "game/names/Rezerur_Msg_Names.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CFightUserData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CTeam.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

#include <array>
#include <unordered_set>
#include <vector>

// Keeps the armies on the world map in step with the march records. A notice is written as a
// record, then the progress manager starts a pass in which FightFunction_AddMarchArmyInWildMap
// gets a record and makes, turns, re-times or leaves its army. FightFunction_SyncArmiesWithMarches
// runs the same pass with the shared ArmySync switched on and removes armies that no live record
// claimed. Arrivals go to the army, or end the tutorial's waits when an own army is not there. Two
// further functions turn troop counts and hero levels into squad and figure numbers.
std::unique_ptr<qorex::CFightUserData> FightFunction_CreateArmyData(
    const google::protobuf::RepeatedPtrField<protocol::ProFightTroop>& troops) {
    std::unique_ptr<qorex::CFightUserData> data = qorex::CFightUserData::create();
    int64_t total = 0;
    for (const protocol::ProFightTroop& troop : troops) {
        qorex::QXProperty* team = data->AddProArmyList();
        team->SetInt("WarriorResID", troop.warriorresid());
        team->SetInt64("WarriorNum", troop.totalcount());
        if (troop.skillid() > 0) {
            team->SetInt("SkillResID", troop.skillid());
            team->SetInt("SkillLv", troop.skilllevel());
        }
        total += troop.totalcount();
    }
    data->GetSubParam()->SetInt64("MarchTotalCount", total);
    return data;
}

bool FightFunction_DealMarchNtfSC(const protocol::MarchNtfInfo* message) {
    if (!AddMarchProgByNet(message)) return false;
    if (qorex::CProgManager* manager = qorex::CProgManager::GetInstance())
        manager->AddMarchArmyInWildMap();
    return true;
}

namespace {

bool onWorldMap() {
    const qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    return logic && logic->GetCurrentStateType() == enGameState_WildMap;
}

// A return march runs from the target to the home tile, so code that needs to know which end is
// home asks here first.
bool isBackMarch(int type) {
    return type == MARCH_OCCUPY_BACK || type == MARCH_REINFORCE_BACK || type == MARCH_SCOUT_BACK ||
           type == MARCH_SEND_RES_BACK;
}

// The mission of a new army by its march type; 0 for a type that sets none.
int missionOf(int type, bool canEnter) {
    switch (type) {
        case MARCH_OCCUPY:
        case MARCH_REINFORCE:
        case MARCH_RALLY_REINFORCE:
        case MARCH_RALLY:
            // These types differ in nothing here but CanEnter: a rally that can enter gets
            // enMissionType_OccupyRes, one that cannot gets enMissionType_AttackCity.
            return canEnter ? enMissionType_OccupyRes : enMissionType_AttackCity;
        case MARCH_SCOUT:
            return enMissionType_Scout;
        default:
            // The mission values start at 1, so 0 is free to tell the caller to set no mission.
            return isBackMarch(type) ? enMissionType_ChangePart : 0;
    }
}

engine::Vec2 mapPos(engine::Vec2 tile) {
    return qorex::CQXUtils::GetMapPosByTilePos(tile);
}

// Per service: squads on the world map and the troop counts needed for 1, 2, 3 ... figures.
struct FigureSteps {
    int squads;
    std::vector<int64_t> steps;
};
// The steps must stay ascending, because counting stops at the first step above the troop count.
// The length of a list is the highest figure number of its service: 12 for infantry and archers, 9
// for cavalry, 4 for catapults. An unknown service gives null.
const FigureSteps* figureStepsOf(int service) {
    static const FigureSteps infantry{
        1, {1, 20, 50, 100, 300, 600, 1000, 3000, 6000, 10000, 30000, 100000}};
    static const FigureSteps archer{
        3, {1, 20, 50, 100, 300, 600, 1000, 3000, 6000, 10000, 30000, 100000}};
    static const FigureSteps cavalry{2, {1, 20, 50, 100, 300, 1000, 3000, 10000, 30000}};
    static const FigureSteps catapult{1, {1, 100, 1000, 10000}};
    switch (service) {
        case enArmService_Infantry:
            return &infantry;
        case enArmService_Archer:
            return &archer;
        case enArmService_Cavalry:
            return &cavalry;
        case enArmService_Catapult:
            return &catapult;
        default:
            return nullptr;
    }
}

// The armies the march records placed during FightFunction_SyncArmiesWithMarches (only then).
struct ArmySync {
    // While this is set, ids are collected and an army with another end time is replaced; at other
    // times such an army is kept and re-timed or turned.
    bool running = false;
    std::unordered_set<int> placed;
};
ArmySync& armySync() {
    static ArmySync sync;
    return sync;
}

}  // namespace

// Works as mark and sweep: the pass over the records notes the army ids it meets, then armies on
// the map with an id that was not noted are marked for removal.
void FightFunction_SyncArmiesWithMarches() {
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    qorex::CProgManager* manager = qorex::CProgManager::GetInstance();
    if (!actors || !manager) return;
    ArmySync& sync = armySync();
    // Starts from an empty set, so ids of an earlier run cannot shield an army whose march is
    // over.
    sync = ArmySync{};
    sync.running = true;
    manager->AddMarchArmyInWildMap();
    sync.running = false;
    for (const int id : actors->GetArmyIds()) {
        if (sync.placed.count(id)) continue;
        qorex::CArmy* army = actors->FindArmyByUniID(id);
        if (army && army->GetUseState() != enUseState_NeedRemove) {
            script::log().info("army {}: its march ended off the world map, removed", id);
            Util_SetUseState(army, enUseState_NeedRemove);
        }
    }
    sync.placed.clear();
}

// A flag of 3 gives 103, clear of plain results such as enFightResult_DEF_WIN (2); a flag of 0 or
// below gives 0.
int FightFunction_MarchFightResult(int marchFlag) {
    return marchFlag > 0 ? enFightResult_March_SpecialBegin + marchFlag : 0;
}

// Decides in a fixed order: drop a dead record, find a usable army, make one if there is none,
// else compare end times and then turn, re-time or store a return march. True means that the
// record is live and needs no more work now, even when no army was made.
bool FightFunction_AddMarchArmyInWildMap(qorex::CProgData* record) {
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    if (!record || !actors) return false;
    // Every notice runs this for every march record: the keys are read as the case needs them.
    const qorex::QXProperty* bag = record->GetSubParam();
    const int64_t start = bag->GetInt64("ProgStart");
    const int64_t end = bag->GetInt64("ProgEnd");
    const int64_t now = GetCurrServerTime();
    // With an end of 5000 the record still counts at 4999 and is over at 5000.
    if (end < start || now >= end) return false;

    const int armyId = bag->GetInt("ArmyID");
    const int type = bag->GetInt("MarchType");
    const bool back = isBackMarch(type);
    const auto tileOf = [bag](const char* x, const char* y) {
        return engine::Vec2(static_cast<float>(bag->GetInt(x)), static_cast<float>(bag->GetInt(y)));
    };

    qorex::CArmy* army = actors->FindArmyByUniID(armyId);
    // An army on its way out (marked for removal this frame) does not take the record: a return
    // march that comes in the frame of its removal gets an army of its own, which walks.
    if (army && army->GetUseState() == enUseState_NeedRemove) army = nullptr;
    // On entering the map, an army whose record now ends at another time is made afresh.
    if (army && armySync().running && army->GetMarchEndTime() != end) army = nullptr;
    // Noted before the early return and the creation below, so the id of a live record is not
    // swept even if this pass makes no army for it.
    if (armySync().running) armySync().placed.insert(armyId);
    if (!army) {
        // With a lead of 500 ms and a start of 10000, a pass at 9400 makes nothing and one at 9500
        // goes on. The result is true because the record is good and a later pass can still make
        // the army.
        if (now + kMarchShowLeadMs < start) return true;
        const engine::Vec2 from = tileOf("SrcTilePosX", "SrcTilePosY");
        const engine::Vec2 to = tileOf("EndTilePosX", "EndTilePosY");
        const int fightResult = FightFunction_MarchFightResult(bag->GetInt("MarchFlag"));
        auto* data = dynamic_cast<qorex::CFightUserData*>(record);
        army = actors->CreateArmyByData(data, true, fightResult, true);
        if (!army) return false;
        // No answer from the president check counts as not being one.
        army->SetKingValue(
            byname::Rezerur_Msg_CheckIsPresident(army->GetHomeUID()).value_or(false));
        // From here on the army is found under the record's ArmyID, which is how later passes,
        // arrivals and fight reports reach it.
        army->SetUniID(armyId);
        army->SetMarchEndTile(to);
        army->SetMarchStartPosition(mapPos(from));
        army->SetMarchEndPosition(mapPos(to));
        army->SetIntParam("nMarchType", type);
        if (const int mission = missionOf(type, bag->GetBoolean("CanEnter")))
            army->SetMission(mission);
        army->OrderArmyMoveToTarget(from, to, start, end, true, true, true);
        // Other players' armies must not move the tutorial on, so both calls are kept for the
        // player's own.
        if (army->GetTeamFlag() == enTeamFlag_Self) {
            byname::Guide_SpecialProcessFunc_SetLockScreenArmyUID(armyId);
            byname::Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_StartFightMonster);
        }
        // Going home from (40, 50) to (10, 12), the attack tile is (40, 50) and the home tile (10,
        // 12); on the way out the two are swapped.
        army->SetAttackTilePos(back ? from : to);
        army->SetHomeTilePos(back ? to : from);
        return true;
    }

    // An army already on this march's time: nothing to do.
    if (!back && army->GetMarchEndTime() == end) return true;
    const engine::Vec2 to = tileOf("EndTilePosX", "EndTilePosY");
    // A recall is a return march to a new end tile for an army that holds no fight data and is no
    // scout army. It is tested before the end times are compared, so a return that happens to end
    // when the outward march would have ended still turns the army.
    if (back && !army->CheckEndTileIsSame(to) && !army->GetFightData() &&
        !army->CheckIsScoutArmy()) {
        // A recall: the army turns at once.
        const engine::Vec2 from = tileOf("SrcTilePosX", "SrcTilePosY");
        army->SetMarchEndTile(to);
        army->SetMarchStartPosition(mapPos(from));
        army->SetMarchEndPosition(mapPos(to));
        army->SetMission(enMissionType_FightGoBack);
        army->OrderArmyMoveToTarget(from, to, start, end, true, true, true);
        return true;
    }
    // Return marches skipped the first comparison of end times, so a return that the army already
    // runs is caught here.
    if (army->GetMarchEndTime() == end) return true;
    const engine::Vec2 from = tileOf("SrcTilePosX", "SrcTilePosY");
    if (army->IsCurrentActionAt(enActionState_Move)) {
        // Sped up: re-timed without regrouping the teams.
        army->OrderArmyMoveToTarget(from, to, start, end, false, true, true);
    } else if (back) {
        // Still busy at its target: it runs this return march when done there.
        std::unique_ptr<qorex::CQXBaseData> ret = qorex::CQXBaseData::create();
        // The record is copied into a bag of its own, under other key names, since the army uses
        // it later than this call.
        qorex::QXProperty* info = ret->GetSubParam();
        info->SetInt("nSrcTilePosX", static_cast<int>(from.x));
        info->SetInt("nSrcTilePosY", static_cast<int>(from.y));
        info->SetInt("nEndTilePosX", static_cast<int>(to.x));
        info->SetInt("nEndTilePosY", static_cast<int>(to.y));
        // Stored as a fight result and not as the raw flag, although the key is the same: a flag
        // of 3 is kept as 103.
        info->SetInt("MarchFlag", FightFunction_MarchFightResult(bag->GetInt("MarchFlag")));
        info->SetInt("ProgID", bag->GetInt("ProgID"));
        info->SetInt64("StartTime", start);
        info->SetInt64("EndTime", end);
        army->SetMarchBackInfo(std::move(ret));
    }
    // Also reached by an outward march with a new end time whose army is not moving; that army is
    // left as it is.
    return true;
}

// With an army on the map, the army decides and `own` is not looked at. Without one, the
// tutorial's waits end only for an own march that was to fight.
void FightFunction_DealMarchCompleteNtf(int mapTroopId, bool needFight, bool canEnter, bool own) {
    if (mapTroopId <= 0) return;
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    qorex::CArmy* army = actors && onWorldMap() ? actors->FindArmyByUniID(mapTroopId) : nullptr;
    if (army) {
        byname::Army_DealMarchTimeEndEvent(army, needFight, canEnter);
        return;
    }
    if (own && needFight) FightFunction_EndOwnFightWaits();
}

// Both waits are ended together, setting out before the fight's end, because no army is there to
// report either of them.
void FightFunction_EndOwnFightWaits() {
    byname::Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_StartFightMonster);
    byname::Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_EndFightMonster);
}

// 700 archers pass the steps 1, 20, 50, 100, 300 and 600, which makes 6 figures, in 3 squads on
// the world map and in 1 elsewhere. An unknown service has 0 figures, and a count of 0 or below
// leaves the team's display untouched.
void FightFunction_ComputeTeamDisplayNum(qorex::CTeam* team, int64_t count, int service) {
    if (!team || count <= 0) return;
    int squads = 0, figures = 0;
    if (const FigureSteps* row = figureStepsOf(service)) {
        squads = row->squads;
        for (int64_t step : row->steps) {
            if (step > count) break;
            ++figures;
        }
    }
    if (!onWorldMap()) squads = 1;
    team->SetTeamDisplayData(squads, figures);
}

// Figures grow in a straight line from `base` at level 0 to `maximum` at the top level. With a
// base of 2, a maximum of 10 and a top level of 30, level 15 gives 2 + 8 * 15 / 30 = 6.
void FightFunction_ComputeHeroDisplayNum(qorex::CTeam* team, int level, int base, int maximum) {
    if (!team || level < 0 || base <= 0 || maximum < base) return;
    const int cap = Util_HeroMaxLevel();
    if (cap <= 0) return;
    // The cast comes before the multiplication, so the fraction is kept and the product cannot
    // overflow an int.
    const double figures =
        base + static_cast<double>(maximum - base) * level / static_cast<double>(cap);
    team->SetTeamDisplayData(1, figures);
}

namespace {

// Binds the functions to the names that other modules call them by; the fight report handler
// registers itself through the last call.
void loadFightFunction() {
    script::Registry& r = script::Registry::instance();
    r.define(byname::FightFunction_AddMarchArmyInWildMap, FightFunction_AddMarchArmyInWildMap);
    r.define(byname::FightFunction_CreateArmyData, FightFunction_CreateArmyData);
    r.define(byname::FightFunction_ComputeTeamDisplayNum, FightFunction_ComputeTeamDisplayNum);
    r.define(byname::FightFunction_ComputeHeroDisplayNum, FightFunction_ComputeHeroDisplayNum);
    FightFunction_DefineFightReport();
}

script::ModuleRegistrar fightFunctionModule(
    {"Fight/FightFunction", {}, loadFightFunction, nullptr});

}  // namespace
