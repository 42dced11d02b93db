// The building pages' area of the development server: building upgrades (timed by the sample
// CityBuildingData's build time, or at once when asked instant) and their cancel, speed-ups of a
// running upgrade by items (their INT_OpValue seconds from the sample ItemsData) or at once by
// the auto speed-up, and the trading post's harvest. Upgrades run in the shared building store.
#include "CProto.pb.h"
#include "devserver/Area.h"
#include "devserver/Buildings.h"
#include "devserver/Research.h"
#include "devserver/Troops.h"
#include "devserver/World.h"
#include "devserver/areas/quests.h"
#include "game/Enum/Cmd.h"
#include "script/Log.h"

#include <map>
#include <string>

namespace devserver {
namespace {

constexpr int kRefusedCode = 1;
constexpr int kHarvestAmount = 500;  // food and wood collected by one harvest

int64_t itemSeconds(int itemId) {
    static const auto values = sampleTableColumn("ItemsData.bin", "INT_OpValue", false);
    const auto it = values.find({itemId, 0});
    return it == values.end() ? 0 : it->second;
}

void onUpgrade(Context& ctx, const std::string& body) {
    protocol::BuildingUpgradeInfo req;
    if (!parseBody(req, body, "BUILDING_UPGRADE_REQ") || ctx.session().userId == 0) return;
    UserBuildings& u = buildingsOf(ctx);
    Building* b = buildingById(u, req.id());
    const int64_t seconds = b ? buildSeconds(b->type, b->level + 1) : -1;
    if (!b || seconds < 0 || (u.running && !req.instant()) ||
        (u.running && u.running->id == b->id)) {
        ctx.commonAck(BUILDING_UPGRADE_REQ, kRefusedCode, "LC_BUILD_Main_queuefull");
        return;
    }
    if (req.instant()) {
        b->level += 1;
        b->status = kBuildingNormal;
        ctx.reply(BUILDING_UPGRADE_ACK, buildingInfo(*b));
        questsOnBuildingLevel(ctx, b->type, b->level);
        return;
    }
    b->status = kBuildingUpgrade;
    ctx.reply(BUILDING_UPGRADE_ACK, buildingInfo(*b));
    startBuild(ctx, u, *b, seconds);
}

void onCancel(Context& ctx, const std::string& body) {
    protocol::BuildingCancelInfo req;
    if (!parseBody(req, body, "BUILDING_CANCEL_REQ") || ctx.session().userId == 0) return;
    UserBuildings& u = buildingsOf(ctx);
    if (!u.running || u.running->id != req.id()) {
        ctx.commonAck(BUILDING_CANCEL_REQ, kRefusedCode, "LC_POPBOX_Confirm_Cancel");
        return;
    }
    u.running.reset();
    if (Building* b = buildingById(u, req.id())) b->status = kBuildingNormal;
    protocol::BuildingInfo ack;
    ack.set_id(req.id());
    ctx.reply(BUILDING_CANCEL_ACK, ack);
    ctx.reply(BUILD_PROG_NTF, buildProgress(u));
}

void onSpeedUp(Context& ctx, const std::string& body) {
    protocol::SpeedUpInfo req;
    if (!parseBody(req, body, "SPEEDUP_REQ") || ctx.session().userId == 0) return;
    UserBuildings& u = buildingsOf(ctx);
    const int64_t seconds = itemSeconds(req.speedupitemtype());
    if (req.speeduptype() != kProgBuild && seconds > 0 && req.itemcnt() > 0 &&
        speedUpTroopProgress(ctx, req.speeduptype(), req.target(), seconds * 1000 * req.itemcnt(),
                             SPEEDUP_ACK))
        return;
    if (seconds > 0 && req.itemcnt() > 0 &&
        speedUpResearchProgress(ctx, req.speeduptype(), req.target(),
                                seconds * 1000 * req.itemcnt(), SPEEDUP_ACK))
        return;
    if (req.speeduptype() != kProgBuild || !u.running || u.running->id != req.target() ||
        seconds <= 0 || req.itemcnt() <= 0) {
        ctx.commonAck(SPEEDUP_REQ, kRefusedCode, "LC_STORE_SpeedUp_Title1");
        return;
    }
    ctx.reply(SPEEDUP_ACK);
    shortenBuild(ctx, u, seconds * 1000 * req.itemcnt());
}

void onAutoSpeedUp(Context& ctx, const std::string& body) {
    protocol::AutoSpeedUp req;
    if (!parseBody(req, body, "AUTO_SPEEDUP_REQ") || ctx.session().userId == 0) return;
    if (req.speeduptype() != kProgBuild &&
        speedUpTroopProgress(ctx, req.speeduptype(), req.id(), -1, AUTO_SPEEDUP_ACK))
        return;
    if (speedUpResearchProgress(ctx, req.speeduptype(), req.id(), -1, AUTO_SPEEDUP_ACK)) return;
    UserBuildings& u = buildingsOf(ctx);
    if (req.speeduptype() != kProgBuild || !u.running || u.running->id != req.id()) {
        ctx.commonAck(AUTO_SPEEDUP_REQ, kRefusedCode, "LC_TUT_Speedup_Auto");
        return;
    }
    ctx.reply(AUTO_SPEEDUP_ACK);
    finishBuild(ctx, u);
}

void onHarvest(Context& ctx, const std::string&) {
    if (ctx.session().userId == 0) return;
    protocol::HarvestResAckInfo ack;
    ack.set_foodnum(kHarvestAmount);
    ack.set_woodnum(kHarvestAmount);
    ack.set_crit(0);
    ctx.reply(HARVEST_RES_ACK, ack);
}

AreaRegistrar area("buildpages", {{BUILDING_UPGRADE_REQ, onUpgrade},
                                  {BUILDING_CANCEL_REQ, onCancel},
                                  {SPEEDUP_REQ, onSpeedUp},
                                  {AUTO_SPEEDUP_REQ, onAutoSpeedUp},
                                  {HARVEST_RES_REQ, onHarvest}});

}  // namespace
}  // namespace devserver
