// Fight reports of `Fight/FightFunction`: FIGHT_REPORT_NTF into the core's fight data, handed to
// the army that walks to the fight. Fight data no army takes is freed, and the fight tile is
// marked only when an army takes the fight, so a target never stays marked with nothing playing.
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/Fight/FightFunction.h"
#include "game/protobuf/MessageOps.h"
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

// Turns a fight message into a CFightData object and passes it to the attacker's army.
// FightFunction_DefineFightReport binds the handler to the message by name, so it has to run
// before any report can arrive here. The handler fills one property bag for the fight and one for
// each side, then places the army, marks the tile and gives the data away, in that order.
// Placement reads the tile keys back out of the fight's bag, so they must be written first. The
// distance below is in map units, not tiles.
constexpr float kStandOffDistance = 300.0f;

// Copies one side's fields into its bag. The alliance and troop keys are written only when the
// message carries them, so a reader of the bag must cope with their absence. Both sides receive
// the same fight tile.
void readSide(const protocol::FightUser& side, const protocol::TilePos& pos,
              qorex::QXProperty* bag) {
    bag->SetInt64("UserID", side.userid());
    bag->SetChar("Name", side.name());
    bag->SetInt64("Power", side.power());
    bag->SetInt("MapTroopID", side.maptroopid());
    bag->SetInt("HomeServerID", side.homeserverid());
    if (side.has_allianceid()) bag->SetInt("AllianceID", side.allianceid());
    if (side.has_stat()) {
        bag->SetInt64("TroopCnt", side.stat().troopcnt());
        bag->SetInt64("TroopLostCnt", side.stat().trooplostcnt());
    }
    bag->SetInt("FightTilePosX", pos.xpos());
    bag->SetInt("FightTilePosY", pos.ypos());
}

}  // namespace

// Converts the tiles to map positions before measuring, because the limit is in map units. An army
// already within the limit keeps its place and its action state.
void FightFunction_CheckArmyFightPos(qorex::CArmy* army, const qorex::CFightData* fight) {
    const qorex::QXProperty* base = fight->GetSubParam();
    const engine::Vec2 fightPoint =
        qorex::CQXUtils::GetMapPosByTilePos({static_cast<float>(base->GetInt("FightTilePosX")),
                                             static_cast<float>(base->GetInt("FightTilePosY"))});
    const engine::Vec2 from =
        qorex::CQXUtils::GetMapPosByTilePos({static_cast<float>(base->GetInt("AttackerTilePosX")),
                                             static_cast<float>(base->GetInt("AttackerTilePosY"))});
    const engine::Vec2 here = qorex::CQXUtils::GetMapPosByTilePos(army->GetPosition());
    if (std::hypot(here.x - fightPoint.x, here.y - fightPoint.y) <= kStandOffDistance) return;
    // Jump to the stand-off place on the attacker's side of the fight.
    const double dx = fightPoint.x - from.x, dy = fightPoint.y - from.y;
    const double length = std::hypot(dx, dy);
    // With the attacker at (0, 0) and the fight at (1000, 0), length is 1000 and the place is
    // (700, 0). An attacker 200 away is put at its own tile instead of behind it; that branch also
    // keeps a length of 0 out of the division.
    const engine::Vec2 place =
        length > kStandOffDistance
            ? engine::Vec2(static_cast<float>(fightPoint.x - dx / length * kStandOffDistance),
                           static_cast<float>(fightPoint.y - dy / length * kStandOffDistance))
            : from;
    army->SetEmbattlePosistion(place);
    army->LogOrder("StandOff");
    army->SetTeamCurActionState(enActionState_Stand);
}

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
    qorex::CArmy* army = actors->FindArmyByUniID(armyId);
    // An army that already holds fight data keeps it, and the new report is dropped before
    // anything is built. A null army passes this test and ends at the later check, which logs it.
    if (army && army->GetFightData()) return;

    auto fight = std::make_unique<qorex::CFightData>();
    qorex::QXProperty* base = fight->GetSubParam();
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
    readSide(report.attacker(), report.pos(), fight->GetAttacker()->GetSubParam());
    readSide(report.defender(), report.pos(), fight->GetDefender()->GetSubParam());

    const qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    if (!army || !logic || logic->GetCurrentStateType() != enGameState_WildMap) {
        // No army walks to this fight here: the data goes with this handler.
        script::log().info("fight {}: no army {} takes it, freed", report.fightid(), armyId);
        return;
    }
    // Only borrows the pointer, so it must come before the move below, which leaves `fight` empty.
    FightFunction_CheckArmyFightPos(army, fight.get());
    actors->SetTileInFightingData(report.pos().xpos(), report.pos().ypos(),
                                  report.has_cfgid() ? report.cfgid() : 0);
    army->SetUniID(armyId);
    army->SetFightData(std::move(fight));
}

void FightFunction_DefineFightReport() {
    // The name defined here and the name registered below must stay the same text as in
    // FightReport.h, since the name is the only link between packet and handler.
    script::Registry::instance().define<qorex::calls::PacketHandler>(
        "FightFunction_OnFightReportNtf", FightFunction_OnFightReportNtf);
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(
        FIGHT_REPORT_NTF, "FightFunction_OnFightReportNtf");
}
