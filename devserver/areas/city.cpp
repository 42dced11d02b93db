// The city's area of the development server: the player's buildings at login, builds (timed by
// the sample CityBuildingData's build time, or at once when asked instant), their completion and
// the free finish inside the free window.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/Buildings.h"
#include "devserver/Costs.h"
#include "devserver/World.h"
#include "devserver/areas/quests.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Util/BuildTime.h"
#include "script/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace devserver {
namespace {

constexpr int kInstantBuildDiamonds = 1;

void onLoginPushCity(Context& ctx) {
    const UserBuildings& city = buildingsOf(ctx);
    protocol::BuildingNtfInfo ntf;
    for (const Building& b : city.buildings) *ntf.add_buildings() = buildingInfo(b);
    *ntf.mutable_progs() = buildProgress(city).progs();
    ctx.reply(BUILDING_NTF, ntf);
}

// A new building on a free slot: its prerequisites standing and its level-1 price paid once.
// While another build runs it is finished at once for one diamond more, the price the client's
// cost box names.
void onBuild(Context& ctx, const std::string& body) {
    protocol::BuildReqInfo req;
    if (!parseBody(req, body, "BUILD_REQ") || ctx.session().userId == 0) return;
    UserBuildings& city = buildingsOf(ctx);
    const LevelNeeds* needs = levelNeeds(req.buildtype(), 1);
    const bool taken = std::any_of(city.buildings.begin(), city.buildings.end(),
                                   [&](const Building& b) { return b.pos == req.pos(); });
    // Only a layout slot of the building's own type takes it, so a kind with one slot (the
    // senate) stands once.
    const bool ownSlot = citySlotType(req.pos()) == req.buildtype();
    if (taken || !needs || !ownSlot) {
        ctx.refuse(
            BUILD_REQ, kCodeRefused,
            taken ? TextKey("LC_ALERT_build_spot_taken") : TextKey("LC_ALERT_build_unknown"));
        return;
    }
    if (!prerequisitesMet(city, *needs)) {
        ctx.refuse(BUILD_REQ, kCodeRefused, "LC_ALERT_prev_building_check_err");
        return;
    }
    if (city.running && !req.instant()) {
        ctx.refuse(BUILD_REQ, kCodeRefused, "LC_ALERT_build_queue_full");
        return;
    }
    Price price = needs->price;
    if (req.instant()) price.resources[kDiamond] += kInstantBuildDiamonds;
    if (!charge(ctx, BUILD_REQ, price)) return;
    int id = 1;
    for (const Building& b : city.buildings) id = std::max(id, b.id + 1);
    Building built{id, req.buildtype(), kBuildingBuild, 0, req.pos(), 0};
    if (req.instant()) {
        built.status = kBuildingNormal;
        built.level = 1;
        city.buildings.push_back(built);
        ctx.reply(BUILD_ACK, buildingInfo(built));
        questsOnBuildingLevel(ctx, built.type, built.level);
        return;
    }
    city.buildings.push_back(built);
    ctx.reply(BUILD_ACK, buildingInfo(built));
    startBuild(ctx, city, city.buildings.back(),
               BuildTime_RealSeconds(needs->seconds, factorsOf(ctx).buildTime));
}

void onFree(Context& ctx, const std::string& body) {
    protocol::BuildingFreeReq req;
    if (!parseBody(req, body, "BUILDING_FREE_REQ") || ctx.session().userId == 0) return;
    UserBuildings& city = buildingsOf(ctx);
    if (!city.running || city.running->id != req.progid() ||
        city.running->end - ctx.nowMs() >= kFreeTimeMs) {
        ctx.refuse(BUILDING_FREE_REQ, kCodeRefused, "LC_ALERT_free_finish_not_yet");
        return;
    }
    finishBuild(ctx, city);
}

AreaRegistrar cityArea("city", {{BUILD_REQ, onBuild}, {BUILDING_FREE_REQ, onFree}});
LoginPushRegistrar cityPushes("city", 100, onLoginPushCity);

}  // namespace
}  // namespace devserver
