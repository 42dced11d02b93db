// Fight reports of `Fight/FightFunction`: FIGHT_REPORT_NTF into the core's fight data, handed to
// the army that walks to the fight, or played from the report by both sides made on the spot.
// Fight data no army takes is freed, and the fight tile is marked only when an army takes the
// fight, until the fight's end at the latest, so a target never stays marked with nothing playing.
#include "game/Fight/FightFunction/FightReport.h"
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/Fight/FightFunction/FightFunction.h"
#include "game/Util/Saturating.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/actor/Army/Army.h"
#include "game/names/Cinematic_main_Names.h"
#include "game/names/Rezerur_Msg_Names.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <cmath>

namespace {

// Turns a fight report into a fight played on the world map. The handler checks the message, fills
// a CFightData and passes its unique_ptr down by reference: the army that takes the fight moves
// the data out, and what is left is freed when the handler ends. An army already on the map gets
// the data directly; otherwise an attacker, and where possible a defender, is made from the
// report. Bags hold tile positions, while placing and facing use map points, so mapPointOf sits
// between the two. The tile is marked last, after an army took the fight.
constexpr float kStandOffDistance = 300.0f;

engine::Vec2 mapPointOf(const qorex::QXProperty* bag, const char* x, const char* y) {
    return qorex::CQXUtils::GetMapPosByTilePos(
        {static_cast<float>(bag->GetInt(x)), static_cast<float>(bag->GetInt(y))});
}

// The facing angle, in degrees, of an actor looking from one map point to another.
float directorAngle(engine::Vec2 from, engine::Vec2 to) {
    // The result lies between -180 and 180, with 0 along positive x: looking from (0, 0) to (0, 5)
    // gives 90.
    return static_cast<float>(std::atan2(to.y - from.y, to.x - from.x) * 180.0 / M_PI);
}

// The team flag of a fight side: the player's own, an ally's (the player's alliance), or an
// enemy's.
int teamFlagOf(const qorex::CFightUserData* side) {
    const qorex::CAccountData* account = GetAccountData();
    // Without account data no side can be matched to the player, so both count as enemies.
    if (!account) return enTeamFlag_Enemy;
    const qorex::QXProperty* bag = side->GetSubParam();
    // Tested before the alliance, otherwise the player's own side would come out as an ally.
    if (bag->GetInt64("UserID") == account->GetInt64Param("ID")) return enTeamFlag_Self;
    const int64_t alliance = account->GetPlayerAllianceID();
    // The test for an id above 0 keeps a player without an alliance from matching a side whose
    // alliance id is 0 too.
    if (alliance > 0 && bag->GetInt("AllianceID") == alliance) return enTeamFlag_Ally;
    return enTeamFlag_Enemy;
}

// Copies one side of the report into its bag and lists. Parts the message may leave out are
// written only when present, so their keys stay unset. The list entries are appended, so this is
// meant to run once on fresh data.
void readFightUserData(const protocol::FightUser& side, qorex::CFightUserData* data) {
    qorex::QXProperty* bag = data->GetSubParam();
    bag->SetInt64("UserID", side.userid());
    bag->SetChar("Name", side.name());
    bag->SetInt64("Power", side.power());
    bag->SetInt64("Exp", side.exp());
    bag->SetInt("Icon", side.icon());
    bag->SetInt("HomeServerID", side.homeserverid());
    bag->SetInt("ArmyID", side.maptroopid());
    if (side.has_allianceid()) bag->SetInt("AllianceID", side.allianceid());
    // TroopCnt and TroopLostCnt from here decide later whether a beaten attacker shows a wounded
    // team.
    if (side.has_stat()) {
        const protocol::FightStatic& s = side.stat();
        bag->SetInt64("PowerLost", s.powerlost());
        bag->SetInt64("TroopCnt", s.troopcnt());
        bag->SetInt64("TroopLostCnt", s.trooplostcnt());
        bag->SetInt64("TroopRepairCnt", s.trooprepaircnt());
        bag->SetInt64("TrapCnt", s.trapcnt());
        bag->SetInt64("TrapLostCnt", s.traplostcnt());
    }
    if (side.has_loot()) {
        bag->SetInt("FightLootRate", side.loot().rate());
        for (const protocol::SimpleRes& res : side.loot().resource()) {
            qorex::QXProperty* entry = data->AddLootResList();
            entry->SetInt("ResType", res.type());
            entry->SetInt("Cnt", static_cast<int>(res.amount()));
        }
    }
    if (side.has_god()) {
        bag->SetInt("GeekGodsResID", side.god().geekgodsresid());
        bag->SetInt("GeekGodsSkillLv", side.god().skilllevel());
    }
    for (const protocol::ProFightTroop& troop : side.troop()) {
        qorex::QXProperty* entry = data->AddProArmyList();
        entry->SetInt("WarriorResID", troop.warriorresid());
        entry->SetInt("ServiceType", troop.attacktype());
        entry->SetInt64("WarriorNum", troop.totalcount());
        // Written even when the id is 0, unlike in FightFunction_CreateArmyData, which leaves both
        // skill keys out for a troop without a skill.
        entry->SetInt("SkillResID", troop.skillid());
        entry->SetInt("SkillLv", troop.skilllevel());
        entry->SetInt64("KilledCnt", troop.killedcnt());
        entry->SetInt64("RepairCnt", troop.repaircnt());
    }
    for (const protocol::SkillRelease& skill : side.skills()) {
        qorex::QXProperty* entry = data->AddSkillReleaseList();
        entry->SetInt("SkillID", skill.skillid());
        // The time of release is counted in the fight's rounds, not in milliseconds like the other
        // times of the report.
        entry->SetInt("ReleaseTime", skill.round());
        entry->SetInt("IsGeekGodsSkill", skill.isgeekgodsskill() ? 1 : 0);
    }
    // Heroes already in the list are kept and the message's heroes skipped, so none is entered
    // twice.
    if (side.herolist_size() > 0 && !data->HasHeroInList()) {
        for (const protocol::GroupHeroInfo& hero : side.herolist()) {
            auto entry = std::make_unique<qorex::QXProperty>();
            entry->SetInt("HeroID", hero.heroid());
            if (hero.has_advlevel()) entry->SetInt("AdvLevel", hero.advlevel());
            data->AddHeroList(std::move(entry));
        }
    }
}

// Stands the army at its stand-off place on the attacker's side of the fight, facing it.
void placeAtStandOff(qorex::CArmy* army, engine::Vec2 from, engine::Vec2 fightPoint) {
    // Angle and place depend on the attacker's tile and the fight tile alone, not on where the
    // army is now, so an army set down here stands on the attacker's side whichever way it came.
    const float angle = directorAngle(from, fightPoint);
    const engine::Vec2 place =
        qorex::CArmy::ComputeTimeOverPos(from, fightPoint, kStandOffDistance);
    army->SetDirectionAngle(angle);
    army->SetEmbattlePosition(place);
    army->SetPosition(place, angle, enArmyFormation_Attack);
}

}  // namespace

void FightFunction_CheckArmyFightPos(qorex::CArmy* army, const qorex::CFightData* fight) {
    if (!army || !fight) return;
    const qorex::QXProperty* base = fight->GetBaseParam();
    const engine::Vec2 fightPoint = mapPointOf(base, "FightTilePosX", "FightTilePosY");
    const engine::Vec2 from = mapPointOf(base, "AttackerTilePosX", "AttackerTilePosY");
    const engine::Vec2 here = qorex::CQXUtils::GetMapPosByTilePos(army->GetPosition());
    if (std::hypot(here.x - fightPoint.x, here.y - fightPoint.y) <= kStandOffDistance) return;
    placeAtStandOff(army, from, fightPoint);
    // The army was set down rather than walked here, so its teams must drop the action they were
    // in.
    army->SetTeamCurActionState(enActionState_Stand);
}

// Gives a monster fight something to be fought against when its tile is empty. It has to run
// before an attacker is made, because FightFunction_CreateADByNetData looks for a building on that
// tile when there is no defender.
void FightFunction_CheckMonsterAtAttackPos(const qorex::CFightData* fight) {
    if (!fight) return;
    const qorex::QXProperty* base = fight->GetBaseParam();
    const int cfgId = base->GetInt("CfgID");
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    if (cfgId <= 0 || !actors) return;
    const int x = base->GetInt("FightTilePosX"), y = base->GetInt("FightTilePosY");
    // A building already on the tile serves as the target and must not be doubled.
    if (actors->FindWildMapBuildingByTilePos(x, y)) return;
    // The handler has checked that this sum fits.
    const int64_t end = base->GetInt64("FightTime") + base->GetInt64("TotalTime");
    if (qorex::CWildMapBuilding* monster = actors->CreateFakeWildRebelBuilding(cfgId, x, y, end))
        monster->CallBackFightOver(true);
}

// Makes the attacker first, then a defender if the report allows one; without a defender the
// building on the fight tile becomes the target. The data changes hands once the opponent is
// known. Before that point a false result leaves `fight` with the caller, after it `fight` is
// empty and the data belongs to the attacker.
bool FightFunction_CreateADByNetData(int armyId, std::unique_ptr<qorex::CFightData>& fight) {
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    if (armyId <= 0 || !fight || !actors) return false;
    const qorex::QXProperty* base = fight->GetBaseParam();
    const int64_t start = base->GetInt64("FightTime");
    const int64_t total = base->GetInt64("TotalTime");
    const int64_t elapsed = MsSinceServerTime(start);
    // A fight that started at 1000 and lasts 30000 is over at 31000; at 30999 it is still shown,
    // for its last millisecond.
    if (elapsed >= total) return false;  // over: nothing to show
    const engine::Vec2 fightPoint = mapPointOf(base, "FightTilePosX", "FightTilePosY");
    const engine::Vec2 from = mapPointOf(base, "AttackerTilePosX", "AttackerTilePosY");
    const engine::Vec2 fightTile(static_cast<float>(base->GetInt("FightTilePosX")),
                                 static_cast<float>(base->GetInt("FightTilePosY")));
    const int result = base->GetInt("Result");
    // These plain pointers are still used after the unique_ptr is moved: the move hands over
    // ownership and leaves the object where it is, so they hold as long as the attacker keeps the
    // data.
    qorex::CFightUserData* attackerSide = fight->GetAttacker();
    qorex::CFightUserData* defenderSide = fight->GetDefender();

    qorex::CArmy* attacker = actors->CreateArmyByData(attackerSide, true, result, true);
    if (!attacker) return false;
    attacker->SetKingValue(
        byname::Rezerur_Msg_CheckIsPresident(attacker->GetHomeUID()).value_or(false));
    const qorex::QXProperty* attackerBag = attackerSide->GetSubParam();
    // Wounded are shown only after a lost attack with survivors: with 500 troops and 499 lost
    // there is a wounded team, with 500 lost there is none.
    if (result == enFightResult_DEF_WIN &&
        attackerBag->GetInt64("TroopLostCnt") < attackerBag->GetInt64("TroopCnt"))
        attacker->CreateWoundedTeam(teamFlagOf(attackerSide));
    const int mission =
        base->GetBoolean("CanEnter") ? enMissionType_OccupyRes : enMissionType_AttackCity;

    // A defender under the attacker's own id, or of an army already on the map, is none.
    qorex::CArmy* defender = nullptr;
    const int defenderId = defenderSide->GetSubParam()->GetInt("ArmyID");
    // The id test against the map keeps an army that is already drawn from appearing a second time
    // as the defender.
    if (!base->GetBoolean("SkipDefender") && defenderId > 0 && defenderId != armyId &&
        !actors->FindArmyByUniID(defenderId))
        defender = actors->CreateArmyByData(defenderSide, false, result, false);
    // The report counts in milliseconds and the armies in seconds: 12500 ms played becomes 12.5,
    // so the fight is joined at that point and not from its beginning.
    const double totalSeconds = static_cast<double>(total) / 1000.0;
    const double elapsedSeconds = static_cast<double>(elapsed) / 1000.0;

    if (!defender) {
        // Looked up before the data is moved, so that a miss still leaves the fight with the
        // caller.
        qorex::CWildMapBuilding* object = actors->FindWildMapBuildingByTilePos(
            static_cast<int>(fightTile.x), static_cast<int>(fightTile.y));
        if (!object) {
            // The attacker already exists but has nothing to fight, so it is marked for removal;
            // it has not taken the march's id yet.
            Util_SetUseState(attacker, enUseState_NeedRemove);
            return false;
        }
        attacker->SetUniID(armyId);
        attacker->SetFightData(std::move(fight));
        attacker->InitSkillReleaseListByNetData(attackerSide);
        attacker->SetFightTotalTime(totalSeconds, elapsedSeconds);
        placeAtStandOff(attacker, from, fightPoint);
        attacker->SetMission(mission);
        attacker->SetMarchStartPosition(from);
        attacker->SetMarchEndPosition(fightPoint);
        attacker->SetMarchLine(from, fightPoint);
        attacker->SetAttackTilePos(fightTile);
        // Shown only now that it has its data, its time and its place, so it does not appear
        // somewhere else first.
        attacker->SetVisible(true);
        attacker->SetCurTarget(object);
        Army_OrderArmyAttack(attacker, object);
        return true;
    }

    // From here on `fight` is empty, and a failure further down can no longer give the data back.
    attacker->SetUniID(armyId);
    attacker->SetFightData(std::move(fight));
    attacker->InitSkillReleaseListByNetData(attackerSide);
    defender->InitSkillReleaseListByNetData(defenderSide);
    attacker->SetFightTotalTime(totalSeconds, elapsedSeconds);
    defender->SetFightTotalTime(totalSeconds, elapsedSeconds);

    const engine::Vec2 place = qorex::CArmy::ComputeDefenderEmBattlePos(fightPoint, from);
    // The defender looks back along the attacker's line: if the attacker faces 0 degrees, the
    // defender faces 180.
    const float defenderAngle = directorAngle(fightPoint, from);
    defender->SetDirectionAngle(defenderAngle);
    defender->SetPosition(place, defenderAngle, enArmyFormation_Attack);
    defender->SetEmbattlePosition(place);
    defender->SetMission(enMissionType_Defend);
    // The defender made no march, so its start is the fight itself, while the attacker's start is
    // the tile it came from.
    defender->SetMarchStartPosition(fightPoint);

    placeAtStandOff(attacker, from, fightPoint);
    attacker->SetMission(mission);
    attacker->SetMarchStartPosition(from);
    attacker->SetMarchEndPosition(fightPoint);

    // Without a way of attack neither side can play the fight, so both are removed. The attacker
    // holds the data by now, and the caller just learns that no fight is shown.
    if (!Army_SetArmyAttackWayByDefender(attacker, defender)) {
        Util_SetUseState(attacker, enUseState_NeedRemove);
        Util_SetUseState(defender, enUseState_NeedRemove);
        return false;
    }
    attacker->SetMarchLine(from, fightPoint);
    attacker->SetAttackTilePos(fightTile);
    attacker->SetVisible(true);
    defender->SetVisible(true);
    // Each side is made the other's target before the attack order is given to the defender.
    attacker->SetCurTarget(defender);
    defender->SetCurTarget(attacker);
    Army_OrderArmyAttack(defender, attacker);
    defender->SetLongDisTeamInCity(fightPoint, defenderAngle);
    return true;
}

// Chooses who plays the fight: the army that marched to it, or sides made on the spot when that
// army is not on the map. Off the world map it refuses at once and leaves the data with the
// caller.
bool FightFunction_CreateFightByNetData(int armyId, std::unique_ptr<qorex::CFightData>& fight) {
    const qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    if (armyId <= 0 || !fight || !logic || !actors ||
        logic->GetCurrentStateType() != enGameState_WildMap)
        return false;
    // Placed ahead of both ways, so the target stands there whether the attacker walked here or is
    // made from the report.
    FightFunction_CheckMonsterAtAttackPos(fight.get());
    qorex::CArmy* army = actors->FindArmyByUniID(armyId);
    if (!army) return FightFunction_CreateADByNetData(armyId, fight);
    // The army is moved before it receives the data, since the check reads the fight through the
    // pointer that is given away below.
    FightFunction_CheckArmyFightPos(army, fight.get());
    army->SetUniID(armyId);
    army->SetFightData(std::move(fight));
    return true;
}

// The tests come cheapest first: a readable message, an attacker id above 0, times that fit, and
// an army not yet fighting. After them the data is filled, handed on and, if taken, the tile
// marked.
void FightFunction_OnFightReportNtf(const std::string& body) {
    protocol::FightReport report;
    if (!game::proto::Parse(report, body)) {
        script::log().warn("FIGHT_REPORT_NTF: body is no valid message, dropped");
        return;
    }
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    if (!actors) return;
    const int armyId = report.attacker().maptroopid();
    if (armyId <= 0) return;
    // Every later sum of the fight's times (its end, the time played) must fit.
    if (report.fighttime() < 0 || report.totallast() < 0 ||
        !game::util::CheckedAdd(report.fighttime(), report.totallast()) ||
        !game::util::CheckedAdd(GetCurrServerTime(), -report.fighttime())) {
        script::log().warn("FIGHT_REPORT_NTF: fight {} times {} + {} out of range, dropped",
                           report.fightid(), report.fighttime(), report.totallast());
        return;
    }
    const qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    const bool own = account && report.attacker().userid() == account->GetPlayerUserID();
    // An own army's fight is news that it set out, even when no army of its march was drawn.
    if (own) byname::Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_StartFightMonster);
    qorex::CArmy* army = actors->FindArmyByUniID(armyId);
    // A repeated report must not replace a fight that the army already holds, so it ends here.
    if (army && army->GetFightData()) return;

    std::unique_ptr<qorex::CFightData> fight = qorex::CFightData::create();
    if (!fight) return;
    qorex::QXProperty* base = fight->GetBaseParam();
    base->SetInt("FightID", report.fightid());
    base->SetInt64("FightTime", report.fighttime());
    base->SetInt("FightType", report.fighttype());
    base->SetInt("Result", report.result());
    base->SetInt("FightTilePosX", report.pos().xpos());
    base->SetInt("FightTilePosY", report.pos().ypos());
    base->SetInt("AttackerTilePosX", report.attackerpos().xpos());
    base->SetInt("AttackerTilePosY", report.attackerpos().ypos());
    base->SetInt64("TotalTime", report.totallast());
    base->SetBoolean("SkipDefender", report.skipdefender());
    base->SetBoolean("CanEnter", report.canenter());
    base->SetBoolean("NeedReturn", report.needreturn());
    if (report.has_cfgid()) base->SetInt("CfgID", report.cfgid());
    for (const protocol::CaptiveInfo& captive : report.captive()) {
        qorex::QXProperty* entry = fight->AddCaptiveInfo();
        entry->SetInt64("UserID", captive.userid());
        entry->SetInt("HeroID", captive.heroid());
    }
    // Pairs each side of the report with its half of the fight data, so attacker and defender are
    // read by the same code.
    for (const auto& [side, data] : {std::pair{&report.attacker(), fight->GetAttacker()},
                                     std::pair{&report.defender(), fight->GetDefender()}}) {
        readFightUserData(*side, data);
        // The fight tile is also written into both sides' bags, so it can be read from a side
        // without the fight itself.
        data->GetSubParam()->SetInt("FightTilePosX", report.pos().xpos());
        data->GetSubParam()->SetInt("FightTilePosY", report.pos().ypos());
    }

    if (!FightFunction_CreateFightByNetData(armyId, fight)) {
        // No army plays this fight here: the data goes with this handler, the tile stays free.
        script::log().info("fight {}: no army {} takes it, freed", report.fightid(), armyId);
        // The wait for setting out was ended above; the wait for the fight's end would otherwise
        // stay open, as no army is here to finish it.
        if (own) FightFunction_EndOwnFightWaits();
        return;
    }
    // The values come from the report because the data now belongs to an army. A fight of 30000 ms
    // that began at 1000 marks the tile until 31000; a report without a CfgID passes 0.
    actors->AddTileToFightMap(report.pos().xpos(), report.pos().ypos(),
                              report.has_cfgid() ? report.cfgid() : 0,
                              report.fighttime() + report.totallast());
}

// The handler is first defined under its name, then that name is tied to the message, so the name
// already leads to a function when the message refers to it.
void FightFunction_DefineFightReport() {
    script::Registry::instance().define(byname::FightFunction_OnFightReportNtf,
                                        FightFunction_OnFightReportNtf);
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(
        FIGHT_REPORT_NTF, byname::FightFunction_OnFightReportNtf);
}
