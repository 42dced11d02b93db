// The alliance war list of the development server: the rallies led by members of the asker's
// alliance with their leaders and gathered groups, and the city garrison (no allied group is
// kept stationed here, so the garrison is empty and sending a group home is refused).
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/Costs.h"
#include "devserver/World.h"
#include "devserver/areas/alliance.h"
#include "devserver/areas/marches.h"
#include "game/Enum/Cmd.h"

#include <nlohmann/json.hpp>

#include <string>

namespace devserver {
namespace {

constexpr int kRallyRoom = 100000;

void rallyUser(World& world, int64_t userId, protocol::RallyUser& out) {
    out.set_userid(userId);
    const nlohmann::json* p = world.player(userId);
    if (!p) return;
    out.set_name(p->value("Name", ""));
    out.set_icon(p->value("Icon", 0));
    const int alliance = allianceOfUser(world, userId);
    out.mutable_alliance()->set_allianceid(alliance);
    for (const auto& a : world.doc("alliances")["alliances"])
        if (a.value("AllianceID", 0) == alliance)
            out.mutable_alliance()->set_abbr(a.value("Abbr", ""));
}

// The rally of a leader of the asker's alliance; false when there is none.
bool rallyFor(Context& ctx, int64_t leader, protocol::RallyInfo& rally) {
    World& world = ctx.world();
    const int mine = allianceOfUser(world, ctx.session().userId);
    if (mine == 0 || allianceOfUser(world, leader) != mine) return false;
    if (!marchesRallyOf(ctx, leader, rally)) return false;
    rallyUser(world, leader, *rally.mutable_attacker());
    if (const nlohmann::json* p = world.player(leader)) {
        rally.mutable_attackerpos()->set_xpos(p->value("XPos", 0));
        rally.mutable_attackerpos()->set_ypos(p->value("YPos", 0));
    }
    rally.set_maxcnt(kRallyRoom);
    return true;
}

void onListAllianceWar(Context& ctx, const std::string&) {
    if (allianceOfUser(ctx.world(), ctx.session().userId) == 0) {
        ctx.commonAck(RALLY_LIST_REQ, kCodeRefused, "LC_ALERT_not_in_alliance");
        return;
    }
    protocol::RallyListInfo ack;
    for (const int64_t leader : marchesRallyLeaders(ctx)) {
        protocol::RallyInfo rally;
        if (rallyFor(ctx, leader, rally)) *ack.add_rallylist() = rally;
    }
    ctx.reply(RALLY_LIST_ACK, ack);
}

void onTroops(Context& ctx, const std::string& body) {
    protocol::SingleUserID ask;
    if (!parseBody(ask, body, "RALLY_GET_TROOPS_REQ")) return;
    protocol::RallyTroopInfo ack;
    if (!rallyFor(ctx, ask.userid(), *ack.mutable_rally())) {
        ctx.commonAck(RALLY_GET_TROOPS_REQ, kCodeRefused, "LC_OTHER_union_nowar");
        return;
    }
    ack.set_attackeruserid(ask.userid());
    World& world = ctx.world();
    for (const RallyGroupView& g : marchesRallyGroups(ctx, ask.userid())) {
        protocol::TroopGroup* group = ack.add_grouplist();
        group->set_id(g.id);
        group->set_owner(g.userId);
        if (const nlohmann::json* p = world.player(g.userId)) {
            group->set_ownername(p->value("Name", ""));
            group->set_icon(p->value("Icon", 0));
        }
        for (const auto& [type, count] : g.troops) {
            protocol::ProArmyInfo* army = group->add_troops();
            army->set_armytype(type);
            army->set_armycount(static_cast<int32_t>(count));
        }
    }
    ctx.reply(RALLY_GET_TROOPS_ACK, ack);
}

void onGarrison(Context& ctx, const std::string&) {
    ctx.reply(REINFORCE_NTF, protocol::ReinforceInfo());
}

void onSendHome(Context& ctx, const std::string& body) {
    protocol::SingleUserID ask;
    if (!parseBody(ask, body, "REINFORCE_SEND_HOME_REQ")) return;
    ctx.commonAck(REINFORCE_SEND_HOME_REQ, kCodeRefused, "LC_ALLIANCE_Garrison_info_1");
}

AreaRegistrar allianceWarArea("alliance_war", {
                                                  {RALLY_LIST_REQ, onListAllianceWar},
                                                  {RALLY_GET_TROOPS_REQ, onTroops},
                                                  {REINFORCE_LIST_REQ, onGarrison},
                                                  {REINFORCE_SEND_HOME_REQ, onSendHome},
                                              });

}  // namespace
}  // namespace devserver
