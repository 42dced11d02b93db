// The alliance war list of the development server: the fights that concern the asker's alliance
// (rallies, single attacks, temple conversions, from the marches' area), a rally's gathered
// groups, the rally alerts, and the city garrison (the allied groups the
// marches' area keeps stationed in the player's city), whose groups the host sends home.
#include "devserver/areas/alliance_war.h"
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/Costs.h"
#include "devserver/World.h"
#include "devserver/areas/alliance.h"
#include "devserver/areas/mail.h"
#include "devserver/areas/marches.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace devserver {
namespace {

// A player as the war list shows him: a seeded player, else the owner of a seeded city.
void rallyUser(World& world, int64_t userId, protocol::RallyUser& out) {
    out.set_userid(userId);
    int alliance = 0;
    if (const nlohmann::json* p = world.player(userId)) {
        out.set_name(p->value("Name", ""));
        out.set_icon(p->value("Icon", 0));
        out.set_avatar(pictureOf(*p));
        alliance = allianceOfUser(world, userId);
    } else {
        const nlohmann::json& cities = world.doc("cities");
        const auto list = cities.find("cities");
        if (list == cities.end() || !list->is_array()) return;
        const auto city = std::find_if(list->begin(), list->end(), [&](const nlohmann::json& c) {
            return c.value("userId", int64_t{0}) == userId;
        });
        if (city == list->end()) return;
        out.set_name(city->value("name", ""));
        alliance = city->value("allianceId", 0);
    }
    out.mutable_alliance()->set_allianceid(alliance);
    for (const auto& a : world.doc("alliances")["alliances"])
        if (a.value("AllianceID", 0) == alliance)
            out.mutable_alliance()->set_abbr(a.value("Abbr", ""));
}

void allianceWarTilePos(World& world, int64_t userId, protocol::TilePos& out) {
    if (const nlohmann::json* p = world.player(userId)) {
        out.set_xpos(p->value("XPos", 0));
        out.set_ypos(p->value("YPos", 0));
    }
}

// The player whose city a rally aims at, or 0.
int64_t allianceWarTargetOwner(Context& ctx, const protocol::RallyInfo& rally) {
    if (rally.targettile().tiletype() != TILE_CITY) return 0;
    const int misc = rally.targettile().misc();
    return mailCityOwnerAt(ctx.server(), misc % 1024, misc / 1024);
}

// A leader's rally with both sides, whoever asks; false when there is none.
bool allianceWarRallyOf(Context& ctx, int64_t leader, protocol::RallyInfo& rally) {
    World& world = ctx.world();
    if (!marchesRallyOf(ctx, leader, rally)) return false;
    rallyUser(world, leader, *rally.mutable_attacker());
    allianceWarTilePos(world, leader, *rally.mutable_attackerpos());
    if (const int64_t defender = allianceWarTargetOwner(ctx, rally); defender != 0)
        rallyUser(world, defender, *rally.mutable_defender());
    return true;
}

// The rally of a leader of the asker's alliance; false when there is none.
bool rallyFor(Context& ctx, int64_t leader, protocol::RallyInfo& rally) {
    World& world = ctx.world();
    const int mine = allianceOfUser(world, ctx.session().userId);
    if (mine == 0 || allianceOfUser(world, leader) != mine) return false;
    return allianceWarRallyOf(ctx, leader, rally);
}

void allianceWarMemMarch(Context& ctx, const CityAttackView& a, int64_t defender,
                         protocol::UnionMemMarch& out) {
    rallyUser(ctx.world(), a.userId, *out.mutable_attacker());
    rallyUser(ctx.world(), defender, *out.mutable_defender());
    out.mutable_attackerpos()->set_xpos(a.srcX);
    out.mutable_attackerpos()->set_ypos(a.srcY);
    out.mutable_targettile()->set_misc(a.dstY * 1024 + a.dstX);
    out.mutable_targettile()->set_tiletype(TILE_CITY);
    out.set_progstart(a.start);
    out.set_progend(a.end);
}

// The temples of the world with the alliance holding each (0: none), by tile.
std::map<std::pair<int, int>, int> allianceWarTemples(World& world) {
    std::map<std::pair<int, int>, int> out;
    const nlohmann::json& doc = world.doc("temples");
    if (auto it = doc.find("temples"); it != doc.end() && it->is_array())
        for (const auto& t : *it)
            out[{t.value("x", -1), t.value("y", -1)}] = t.value("allianceId", 0);
    return out;
}

// Every fight that concerns the asker's alliance, in its six groups: rallies led by members and
// aimed at members, single attacks by and on members, temples members convert and temples of
// the alliance others convert.
void onListAllianceWar(Context& ctx, const std::string&) {
    World& world = ctx.world();
    const int mine = allianceOfUser(world, ctx.session().userId);
    if (mine == 0) {
        ctx.refuse(RALLY_LIST_REQ, kCodeRefused, "LC_ALERT_not_in_alliance");
        return;
    }
    protocol::RallyListInfo ack;
    for (const int64_t leader : marchesRallyLeaders(ctx)) {
        protocol::RallyInfo rally;
        if (!allianceWarRallyOf(ctx, leader, rally)) continue;
        if (allianceOfUser(world, leader) == mine) {
            *ack.add_rallylist() = rally;
        } else if (rally.defender().userid() != 0 &&
                   allianceOfUser(world, rally.defender().userid()) == mine) {
            rally.clear_myoffercnt();
            *ack.add_berallyedlist() = rally;
        }
    }
    for (const CityAttackView& a : marchesCityAttacks(ctx)) {
        const int64_t defender = mailCityOwnerAt(ctx.server(), a.dstX, a.dstY);
        if (allianceOfUser(world, a.userId) == mine)
            allianceWarMemMarch(ctx, a, defender, *ack.add_attacklist());
        else if (defender != 0 && allianceOfUser(world, defender) == mine)
            allianceWarMemMarch(ctx, a, defender, *ack.add_defencelist());
    }
    const auto temples = allianceWarTemples(world);
    for (const HeldLand& held : marchesHeldLands(ctx)) {
        const auto temple = temples.find({held.x, held.y});
        if (temple == temples.end()) continue;
        const bool member = allianceOfUser(world, held.userId) == mine;
        if (!member && temple->second != mine) continue;
        protocol::OccupyingTemple* row = member ? ack.add_occinglist() : ack.add_beoccinglist();
        rallyUser(world, held.userId, *row->mutable_user());
        row->mutable_pos()->set_xpos(held.x);
        row->mutable_pos()->set_ypos(held.y);
        row->set_occupybegintime(held.since);
        row->set_occupyendtime(held.until);
    }
    ctx.reply(RALLY_LIST_ACK, ack);
}

void onTroops(Context& ctx, const std::string& body) {
    protocol::SingleUserID ask;
    if (!parseBody(ask, body, "RALLY_GET_TROOPS_REQ")) return;
    protocol::RallyTroopInfo ack;
    if (!rallyFor(ctx, ask.userid(), *ack.mutable_rally())) {
        ctx.refuse(RALLY_GET_TROOPS_REQ, kCodeRefused, "LC_OTHER_union_nowar");
        return;
    }
    ack.set_attackeruserid(ask.userid());
    World& world = ctx.world();
    const auto armies = [](const RallyGroupView& g, auto* list) {
        for (const auto& [type, count] : g.troops) {
            protocol::ProArmyInfo* army = list->Add();
            army->set_armytype(type);
            army->set_armycount(static_cast<int32_t>(count));
        }
    };
    for (const RallyGroupView& g : marchesRallyGroups(ctx, ask.userid())) {
        protocol::TroopGroup* group = ack.add_grouplist();
        group->set_id(g.id);
        group->set_owner(g.userId);
        if (const nlohmann::json* p = world.player(g.userId)) {
            group->set_ownername(p->value("Name", ""));
            group->set_icon(p->value("Icon", 0));
            group->set_avatar(pictureOf(*p));
        }
        armies(g, group->mutable_troops());
    }
    // The groups still on their way, with when they set out and arrive.
    for (const RallyGroupView& g : marchesRallyJoins(ctx, ask.userid())) {
        protocol::MarchNtfInfo* march = ack.add_marchlist();
        march->mutable_simplemarch()->set_marchid(g.id);
        march->mutable_simplemarch()->set_userid(g.userId);
        march->mutable_simplemarch()->set_marchtype(MARCH_RALLY_REINFORCE);
        march->mutable_simplemarch()->set_progstart(g.start);
        march->mutable_simplemarch()->set_progend(g.end);
        if (const nlohmann::json* p = world.player(g.userId)) march->set_name(p->value("Name", ""));
        armies(g, march->mutable_armylist());
    }
    ctx.reply(RALLY_GET_TROOPS_ACK, ack);
}

void onGarrison(Context& ctx, const std::string&) {
    ctx.reply(REINFORCE_NTF, marchesGarrisonOf(ctx, ctx.session().userId));
}

void onSendHome(Context& ctx, const std::string& body) {
    protocol::SingleUserID ask;
    if (!parseBody(ask, body, "REINFORCE_SEND_HOME_REQ")) return;
    if (!marchesSendHome(ctx, ask.userid()))
        ctx.refuse(REINFORCE_SEND_HOME_REQ, kCodeRefused, "LC_ALLIANCE_Garrison_send_home_refused");
}

AreaRegistrar allianceWarArea("alliance_war", {
                                                  {RALLY_LIST_REQ, onListAllianceWar},
                                                  {RALLY_GET_TROOPS_REQ, onTroops},
                                                  {REINFORCE_LIST_REQ, onGarrison},
                                                  {REINFORCE_SEND_HOME_REQ, onSendHome},
                                              });

// The garrison after each login: the page shows what the last notice left.
LoginPushRegistrar allianceWarPushes("alliance_war", 700,
                                     [](Context& ctx) { onGarrison(ctx, {}); });

}  // namespace

void allianceWarRallyAlerts(Context& ctx, int64_t leader) {
    protocol::RallyInfo rally;
    if (!allianceWarRallyOf(ctx, leader, rally)) return;
    rally.clear_myoffercnt();
    const int alliance = allianceOfUser(ctx.world(), leader);
    for (const int64_t member : allianceMemberIds(ctx.world(), alliance))
        ctx.push(member, RALLY_ALERT_NTF, rally);
    if (const int64_t defender = rally.defender().userid(); defender != 0)
        ctx.push(defender, RALLY_DEFENCE_ALERT_NTF, rally);
}

}  // namespace devserver
