// The city's area of the development server: the player's buildings at login, builds (timed by
// the sample CityBuildingData's build time, or at once when asked instant), their completion, the
// free finish inside the free window, and alliance help: a member asks once per running build,
// the other members' help-all helps each open request once, up to its most helps (the alliance
// settings' table), shortening the build and earning alliance coins for the day's first presses.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/Buildings.h"
#include "devserver/Costs.h"
#include "devserver/Resources.h"
#include "devserver/World.h"
#include "devserver/areas/alliance.h"
#include "devserver/areas/quests.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Util/BuildTime.h"
#include "script/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace devserver {
namespace {

constexpr int kInstantBuildDiamonds = 1;

// One open help request with the members who have helped it.
struct CityHelpAsked {
    protocol::AllianceHelpInfo info;
    std::set<int64_t> helpers;
};
// Alliance help of one user; the buildings themselves are the shared store's.
struct UserHelp {
    std::vector<CityHelpAsked> helps;  // the user's open help requests
    int helpAllToday = 0;
    int64_t helpAllDay = -1;  // the server day `helpAllToday` counts
};
struct HelpState {
    std::map<int64_t, UserHelp> users;
};

UserHelp& helpOf(Context& ctx, int64_t userId) {
    return ctx.world().areaState<HelpState>().users[userId];
}
UserHelp& helpOf(Context& ctx) {
    return helpOf(ctx, ctx.session().userId);
}

// The alliance settings' help table: the most helps a request receives, the time one help takes
// off the build, the alliance coins one help earns and the day's presses of help-all that earn.
int citySetting(Context& ctx, const char* name, int fallback) {
    return ctx.world().doc("alliance").value(name, fallback);
}

// The user's open requests, without those whose build has ended.
std::vector<CityHelpAsked>& cityOpenHelps(Context& ctx, int64_t userId) {
    Context owner = Context::forUser(ctx.server(), userId);
    const UserBuildings& city = buildingsOf(owner);
    std::vector<CityHelpAsked>& helps = helpOf(ctx, userId).helps;
    std::erase_if(helps, [&](const CityHelpAsked& h) {
        return !city.running || (h.info.helpid() & 0xFFFF) != city.running->id;
    });
    return helps;
}

void cityPushToMembers(Context& ctx, int alliance, int command,
                       const google::protobuf::MessageLite& body) {
    for (const int64_t member : allianceMemberIds(ctx.world(), alliance))
        ctx.push(member, command, body);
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

// A member asks the alliance's help with the running build, once; every member hears of it.
void onHelp(Context& ctx, const std::string& body) {
    protocol::AllianceHelpReq req;
    if (!parseBody(req, body, "ALLIANCE_HELP_REQ") || ctx.session().userId == 0) return;
    const int64_t me = ctx.session().userId;
    const int alliance = allianceOfUser(ctx.world(), me);
    if (alliance == 0) {
        ctx.refuse(ALLIANCE_HELP_REQ, kCodeRefused, "LC_ALERT_not_in_alliance");
        return;
    }
    UserBuildings& city = buildingsOf(ctx);
    // The request names the running build, or it is refused before its id is used.
    const Building* b = buildingById(city, req.progid());
    const auto refuse = [&] {
        ctx.refuse(ALLIANCE_HELP_REQ, kCodeRefused, "LC_ALERT_help_nothing");
    };
    if (req.progtype() != kProgBuild || !city.running || city.running->id != req.progid() || !b)
        return refuse();
    const int helpId = kProgBuild * 65536 + b->id;
    const std::vector<CityHelpAsked>& open = cityOpenHelps(ctx, me);
    if (std::any_of(open.begin(), open.end(),
                    [&](const CityHelpAsked& h) { return h.info.helpid() == helpId; }))
        return refuse();
    protocol::AllianceHelpInfo help;
    help.set_userid(me);
    help.set_helpid(helpId);
    help.set_progtype(kProgBuild);
    help.set_bstatus(b->status);
    help.set_level(b->level);
    help.set_times(0);
    help.set_maxtimes(citySetting(ctx, "helpMaxTimes", 5));
    helpOf(ctx).helps.push_back({help, {}});
    cityPushToMembers(ctx, alliance, ALLIANCE_HELP_NTF, help);
}

// The open requests of every member of the asker's alliance.
void onHelpList(Context& ctx, const std::string&) {
    if (ctx.session().userId == 0) return;
    protocol::AllianceListHelpInfo list;
    list.set_userid(ctx.session().userId);
    const int alliance = allianceOfUser(ctx.world(), ctx.session().userId);
    for (const int64_t member : allianceMemberIds(ctx.world(), alliance))
        for (const CityHelpAsked& h : cityOpenHelps(ctx, member)) *list.add_helps() = h.info;
    ctx.reply(ALLIANCE_LIST_HELP_ACK, list);
}

// One help of `helper` on a member's request: the build is shortened, the member is told, and a
// request that has all its helps leaves everyone's list.
void cityHelpOnce(Context& ctx, int alliance, int64_t member, CityHelpAsked& h,
                  const std::string& helperName) {
    h.info.set_times(h.info.times() + 1);
    Context owner = Context::forUser(ctx.server(), member);
    UserBuildings& city = buildingsOf(owner);
    if (city.running)
        shortenBuild(owner, city, int64_t{citySetting(ctx, "helpSpeedUpSeconds", 60)} * 1000);
    protocol::AllianceUpdateHelpNtf update;
    update.set_userid(member);
    update.set_helpid(h.info.helpid());
    update.set_times(h.info.times());
    update.set_maxtimes(h.info.maxtimes());
    cityPushToMembers(ctx, alliance, ALLIANCE_UPDATE_HELP_NTF, update);
    protocol::AllianceOfferHelpNtf offered;
    offered.set_username(helperName);
    offered.set_helpid(h.info.helpid());
    offered.set_times(h.info.times());
    ctx.push(member, ALLIANCE_OFFER_HELP_NTF, offered);
}

// Helping everybody: each open request of the other members that the player has not helped and
// that has helps left gets one; the day's first presses earn alliance coins per help.
void onHelpAll(Context& ctx, const std::string&) {
    const int64_t me = ctx.session().userId;
    if (me == 0) return;
    const int alliance = allianceOfUser(ctx.world(), me);
    if (alliance == 0) {
        ctx.refuse(ALLIANCE_OFFER_HELPALL_REQ, kCodeRefused, "LC_ALERT_not_in_alliance");
        return;
    }
    UserHelp& mine = helpOf(ctx);
    if (const int64_t day = ctx.nowMs() / kDayMs; mine.helpAllDay != day) {
        mine.helpAllDay = day;
        mine.helpAllToday = 0;
    }
    const int today = ++mine.helpAllToday;
    const nlohmann::json* self = ctx.world().player(me);
    const std::string name = self ? self->value("Name", "") : "";
    int helped = 0;
    for (const int64_t member : allianceMemberIds(ctx.world(), alliance)) {
        if (member == me) continue;
        std::vector<CityHelpAsked>& open = cityOpenHelps(ctx, member);
        for (CityHelpAsked& h : open) {
            if (h.info.times() >= h.info.maxtimes() || !h.helpers.insert(me).second) continue;
            cityHelpOnce(ctx, alliance, member, h, name);
            ++helped;
        }
        std::erase_if(open, [&](const CityHelpAsked& h) {
            if (h.info.times() < h.info.maxtimes()) return false;
            protocol::AllianceDelHelpNtf gone;
            gone.set_userid(member);
            gone.set_helpid(h.info.helpid());
            cityPushToMembers(ctx, alliance, ALLIANCE_DEL_HELP_NTF, gone);
            return true;
        });
    }
    const int coins = today <= citySetting(ctx, "helpAllRewardedPresses", 10)
                          ? helped * citySetting(ctx, "helpDomino", 10)
                          : 0;
    if (coins > 0) addResource(ctx, RES_DOMINO, coins);
    protocol::OfferHelpAllAck ack;
    ack.set_userid(me);
    ack.set_todaycnt(today);
    ack.set_cnt(helped);
    ack.set_dominocnt(coins);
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
