// Alliance help on the development server: a member asks once for each of its running progresses
// a request names (a build, a research, a training, a heal), every member hears of it, the other
// members' help-all helps each open request once, up to its most helps (the alliance settings'
// table), shortening that progress and earning alliance coins for the day's first presses, and a
// request leaves every member's list once it has all its helps or its progress has ended.
#include "devserver/areas/alliance_help.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/Buildings.h"
#include "devserver/Costs.h"
#include "devserver/Progress.h"
#include "devserver/Resources.h"
#include "devserver/World.h"
#include "devserver/areas/alliance.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace devserver {
namespace {

// One open help request with the members who have helped it.
struct HelpAsked {
    protocol::AllianceHelpInfo info;
    std::set<int64_t> helpers;
};
// Alliance help of one user.
struct UserHelp {
    std::vector<HelpAsked> helps;  // the user's open help requests
    int helpAllToday = 0;
    int64_t helpAllDay = -1;  // the server day `helpAllToday` counts
};
struct HelpState {
    std::map<int64_t, UserHelp> users;
};

UserHelp& helpOf(Context& ctx, int64_t userId) {
    return ctx.world().areaState<HelpState>().users[userId];
}

// The request's id: the progress kind above the progress id's low 16 bits, as the client unpacks
// it.
int helpIdOf(int progType, int progId) {
    return progType * 65536 + (progId & 0xFFFF);
}
int progIdOf(const protocol::AllianceHelpInfo& h) {
    return h.helpid() & 0xFFFF;
}

// The alliance settings' help table: the most helps a request receives, the time one help takes
// off its progress, the alliance coins one help earns and the day's presses of help-all that earn.
int helpSetting(Context& ctx, const char* name, int fallback) {
    return ctx.world().doc("alliance").value(name, fallback);
}

void pushToMembers(Context& ctx, int alliance, int command,
                   const google::protobuf::MessageLite& body) {
    for (const int64_t member : allianceMemberIds(ctx.world(), alliance))
        ctx.push(member, command, body);
}

void tellHelpGone(Context& ctx, int alliance, int64_t member, int helpId) {
    protocol::AllianceDelHelpNtf gone;
    gone.set_userid(member);
    gone.set_helpid(helpId);
    pushToMembers(ctx, alliance, ALLIANCE_DEL_HELP_NTF, gone);
}

// The kinds of progress a member asks help for.
bool helped(int progType) {
    return progType == enProgType_Build || progType == enProgType_Research ||
           progType == enProgType_Troops || progType == enProgType_Treat;
}

// A member asks the alliance's help with one of its running progresses, once; every member hears
// of it.
void onHelp(Context& ctx, const std::string& body) {
    protocol::AllianceHelpReq req;
    if (!parseBody(req, body, "ALLIANCE_HELP_REQ") || ctx.session().userId == 0) return;
    const int64_t me = ctx.session().userId;
    const int alliance = allianceOfUser(ctx.world(), me);
    if (alliance == 0) {
        ctx.refuse(ALLIANCE_HELP_REQ, kCodeRefused, "LC_ALERT_not_in_alliance");
        return;
    }
    const auto refuse = [&] {
        ctx.refuse(ALLIANCE_HELP_REQ, kCodeRefused, "LC_ALERT_help_nothing");
    };
    // The request names a progress of the player's that runs, or it is refused before its id is
    // used.
    if (!helped(req.progtype()) || req.progid() <= 0 || req.progid() > 0xFFFF ||
        !progressEnd(ctx, req.progtype(), req.progid()))
        return refuse();
    const int helpId = helpIdOf(req.progtype(), req.progid());
    std::vector<HelpAsked>& open = helpOf(ctx, me).helps;
    if (std::any_of(open.begin(), open.end(),
                    [&](const HelpAsked& h) { return h.info.helpid() == helpId; }))
        return refuse();
    protocol::AllianceHelpInfo help;
    help.set_userid(me);
    help.set_helpid(helpId);
    help.set_progtype(req.progtype());
    if (req.progtype() == enProgType_Build) {
        const Building* b = buildingById(buildingsOf(ctx), req.progid());
        help.set_bstatus(b ? b->status : 0);
        help.set_level(b ? b->level : 0);
    }
    help.set_times(0);
    help.set_maxtimes(helpSetting(ctx, "helpMaxTimes", 5));
    open.push_back({help, {}});
    pushToMembers(ctx, alliance, ALLIANCE_HELP_NTF, help);
}

// The open requests of every member of the asker's alliance.
void onHelpList(Context& ctx, const std::string&) {
    if (ctx.session().userId == 0) return;
    protocol::AllianceListHelpInfo list;
    list.set_userid(ctx.session().userId);
    const int alliance = allianceOfUser(ctx.world(), ctx.session().userId);
    for (const int64_t member : allianceMemberIds(ctx.world(), alliance))
        for (const HelpAsked& h : helpOf(ctx, member).helps) *list.add_helps() = h.info;
    ctx.reply(ALLIANCE_LIST_HELP_ACK, list);
}

HelpAsked* findHelp(Context& ctx, int64_t member, int helpId) {
    std::vector<HelpAsked>& open = helpOf(ctx, member).helps;
    auto h = std::find_if(open.begin(), open.end(),
                          [&](const HelpAsked& x) { return x.info.helpid() == helpId; });
    return h == open.end() ? nullptr : &*h;
}

// One help of the player's on a member's request `h`: its progress is shortened first (the
// owner's progress notice comes before the counters that go into it), then everyone hears of the
// count and the member of who helped. A help that ends the progress takes the request away with
// it, and no count follows.
void helpOnce(Context& ctx, int alliance, int64_t member, HelpAsked& h,
              const std::string& helperName) {
    h.info.set_times(h.info.times() + 1);
    const protocol::AllianceHelpInfo info = h.info;
    Context owner = Context::forUser(ctx.server(), member);
    progressSpeedUp(owner, info.progtype(), progIdOf(info),
                    int64_t{helpSetting(ctx, "helpSpeedUpSeconds", 60)} * 1000, 0);
    if (findHelp(ctx, member, info.helpid())) {
        protocol::AllianceUpdateHelpNtf update;
        update.set_userid(member);
        update.set_helpid(info.helpid());
        update.set_times(info.times());
        update.set_maxtimes(info.maxtimes());
        pushToMembers(ctx, alliance, ALLIANCE_UPDATE_HELP_NTF, update);
    }
    protocol::AllianceOfferHelpNtf offered;
    offered.set_username(helperName);
    offered.set_helpid(info.helpid());
    offered.set_times(info.times());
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
    UserHelp& mine = helpOf(ctx, me);
    if (const int64_t day = ctx.nowMs() / kDayMs; mine.helpAllDay != day) {
        mine.helpAllDay = day;
        mine.helpAllToday = 0;
    }
    const int today = ++mine.helpAllToday;
    const nlohmann::json* self = ctx.world().player(me);
    const std::string name = self ? self->value("Name", "") : "";
    int helpedNow = 0;
    for (const int64_t member : allianceMemberIds(ctx.world(), alliance)) {
        if (member == me) continue;
        // Which requests get a help is settled first: a help that ends a progress takes its
        // request out of the list being walked.
        std::vector<int> due;
        for (HelpAsked& h : helpOf(ctx, member).helps)
            if (h.info.times() < h.info.maxtimes() && h.helpers.insert(me).second)
                due.push_back(h.info.helpid());
        for (const int helpId : due) {
            HelpAsked* h = findHelp(ctx, member, helpId);
            if (!h) continue;
            ++helpedNow;
            helpOnce(ctx, alliance, member, *h, name);
        }
        std::erase_if(helpOf(ctx, member).helps, [&](const HelpAsked& h) {
            if (h.info.times() < h.info.maxtimes()) return false;
            tellHelpGone(ctx, alliance, member, h.info.helpid());
            return true;
        });
    }
    const int coins = today <= helpSetting(ctx, "helpAllRewardedPresses", 10)
                          ? helpedNow * helpSetting(ctx, "helpDomino", 10)
                          : 0;
    if (coins > 0) addResource(ctx, RES_DOMINO, coins);
    protocol::OfferHelpAllAck ack;
    ack.set_userid(me);
    ack.set_todaycnt(today);
    ack.set_cnt(helpedNow);
    ack.set_dominocnt(coins);
    ctx.reply(ALLIANCE_OFFER_HELPALL_ACK, ack);
}

AreaRegistrar allianceHelpArea("alliance_help", {{ALLIANCE_HELP_REQ, onHelp},
                                                 {ALLIANCE_LIST_HELP_REQ, onHelpList},
                                                 {ALLIANCE_OFFER_HELPALL_REQ, onHelpAll}});

}  // namespace

void allianceHelpEnded(Context& ctx, int progType, int progId) {
    const int64_t me = ctx.session().userId;
    auto& users = ctx.world().areaState<HelpState>().users;
    const auto it = users.find(me);
    if (it == users.end()) return;
    const int helpId = helpIdOf(progType, progId);
    const bool asked = std::erase_if(it->second.helps, [&](const HelpAsked& h) {
                           return h.info.helpid() == helpId;
                       }) > 0;
    const int alliance = allianceOfUser(ctx.world(), me);
    if (asked && alliance != 0) tellHelpGone(ctx, alliance, me, helpId);
}

}  // namespace devserver
