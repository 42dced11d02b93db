// The city's area of the development server: the player's buildings at login, builds (timed by
// the sample CityBuildingData's build time, or at once when asked instant), their completion, the
// free finish inside the free window, and alliance help for a running build with its list and the
// help-all answer.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/Buildings.h"
#include "devserver/Costs.h"
#include "devserver/Resources.h"
#include "devserver/World.h"
#include "devserver/areas/quests.h"
#include "game/Enum/Cmd.h"
#include "game/util/BuildTime.h"
#include "script/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <vector>

namespace devserver {
namespace {

constexpr int kInstantBuildDiamonds = 1;
constexpr int kHelpMaxTimes = 5;

// Alliance help of one user; the buildings themselves are the shared store's.
struct UserHelp {
    std::vector<protocol::AllianceHelpInfo> helps;  // the user's open help requests
    int helpAllToday = 0;
};
struct HelpState {
    std::map<int64_t, UserHelp> users;
};

UserHelp& helpOf(Context& ctx) {
    return ctx.world().areaState<HelpState>().users[ctx.session().userId];
}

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
        ctx.commonAck(BUILD_REQ, kCodeRefused,
                      taken ? "LC_ALERT_build_spot_taken" : "LC_ALERT_build_unknown");
        return;
    }
    if (!prerequisitesMet(city, *needs)) {
        ctx.commonAck(BUILD_REQ, kCodeRefused, "LC_ALERT_prev_building_check_err");
        return;
    }
    if (city.running && !req.instant()) {
        ctx.commonAck(BUILD_REQ, kCodeRefused, "LC_ALERT_build_queue_full");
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
        ctx.commonAck(BUILDING_FREE_REQ, kCodeRefused, "LC_ALERT_free_finish_not_yet");
        return;
    }
    finishBuild(ctx, city);
}

void onHelp(Context& ctx, const std::string& body) {
    protocol::AllianceHelpReq req;
    if (!parseBody(req, body, "ALLIANCE_HELP_REQ") || ctx.session().userId == 0) return;
    UserBuildings& city = buildingsOf(ctx);
    const Building* b = buildingById(city, req.progid());
    if (req.progtype() != kProgBuild || !city.running || city.running->id != req.progid() || !b) {
        ctx.commonAck(ALLIANCE_HELP_REQ, kCodeRefused, "LC_ALERT_help_nothing");
        return;
    }
    protocol::AllianceHelpInfo help;
    help.set_userid(ctx.session().userId);
    help.set_helpid(kProgBuild * 65536 + req.progid());
    help.set_progtype(kProgBuild);
    help.set_bstatus(b->status);
    help.set_level(b->level);
    help.set_times(0);
    help.set_maxtimes(kHelpMaxTimes);
    helpOf(ctx).helps.push_back(help);
    ctx.reply(ALLIANCE_HELP_NTF, help);
}

// The open requests of the user (the seeded world holds no other member's).
void onHelpList(Context& ctx, const std::string&) {
    if (ctx.session().userId == 0) return;
    const UserBuildings& city = buildingsOf(ctx);
    UserHelp& help = helpOf(ctx);
    std::erase_if(help.helps, [&](const protocol::AllianceHelpInfo& h) {
        return !city.running || (h.helpid() & 0xFFFF) != city.running->id;
    });
    protocol::AllianceListHelpInfo list;
    for (const auto& h : help.helps) *list.add_helps() = h;
    list.set_userid(ctx.session().userId);
    ctx.reply(ALLIANCE_LIST_HELP_ACK, list);
}

// Helping everybody: no other member asks in the seeded world, so nothing is earned; the count
// of today's presses goes up.
void onHelpAll(Context& ctx, const std::string&) {
    if (ctx.session().userId == 0) return;
    protocol::OfferHelpAllAck ack;
    ack.set_userid(ctx.session().userId);
    ack.set_todaycnt(++helpOf(ctx).helpAllToday);
    ack.set_cnt(0);
    ack.set_dominocnt(0);
    ctx.reply(ALLIANCE_OFFER_HELPALL_ACK, ack);
}

AreaRegistrar cityArea("city", {{BUILD_REQ, onBuild},
                                {BUILDING_FREE_REQ, onFree},
                                {ALLIANCE_HELP_REQ, onHelp},
                                {ALLIANCE_LIST_HELP_REQ, onHelpList},
                                {ALLIANCE_OFFER_HELPALL_REQ, onHelpAll}});
LoginPushRegistrar cityPushes("city", 100, onLoginPushCity);

}  // namespace
}  // namespace devserver
