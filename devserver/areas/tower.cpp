// The watchtower's area of the development server: rally lookups by leader, the player's warning
// threshold, and the warnings of the marches heading for a player (the marches' area tells of
// every player's march; a staged one comes from a test through towerLaunchAttack, or through the
// portal's "tower_attack" service from whoever runs the demo), held until the march arrives or
// turns back and sent again at the target's login.
#include "devserver/areas/tower.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/Buildings.h"
#include "devserver/Costs.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "devserver/areas/alliance.h"
#include "devserver/areas/marches.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "script/Log.h"

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace devserver {
namespace {

struct TowerState {
    int nextMarchId = 900'001;  // staged marches, apart from the ids of the players' own
    std::map<int64_t, std::vector<protocol::WarningInfo>> warnings;  // by target user
    std::map<int, std::vector<int64_t>> warned;                      // by march: its targets
};

const nlohmann::json* findIn(World& world, const char* doc, const char* key, int64_t id) {
    const nlohmann::json& d = world.doc(doc);
    auto list = d.find(doc);
    if (list == d.end() || !list->is_array()) return nullptr;
    for (const nlohmann::json& entry : *list)
        if (entry.value(key, int64_t{0}) == id) return &entry;
    return nullptr;
}

void fillTowerAlliance(World& world, int64_t allianceId, protocol::SimpleAlliance* out) {
    const nlohmann::json* a =
        allianceId > 0 ? findIn(world, "alliances", "AllianceID", allianceId) : nullptr;
    if (!a) return;
    out->set_allianceid(static_cast<int>(allianceId));
    out->set_name(a->value("Name", ""));
    out->set_abbr(a->value("Abbr", ""));
    out->set_color(a->value("Color", 0));
    out->set_logo(a->value("logo", 0));
    out->set_glory(a->value("glory", 0));
}

// The sender as the watchtower shows him: a seeded player, else the owner of a seeded city.
void fillSender(World& world, int64_t userId, protocol::WarningInfo& w) {
    if (const nlohmann::json* p = world.player(userId)) {
        w.set_otherusername(p->value("Name", ""));
        w.mutable_srcpos()->set_xpos(p->value("XPos", 0));
        w.mutable_srcpos()->set_ypos(p->value("YPos", 0));
        fillTowerAlliance(world, p->value("AllianceID", int64_t{0}), w.mutable_alliance());
    } else if (const nlohmann::json* c = findIn(world, "cities", "userId", userId)) {
        w.set_otherusername(c->value("name", ""));
        w.mutable_srcpos()->set_xpos(c->value("x", 0));
        w.mutable_srcpos()->set_ypos(c->value("y", 0));
        fillTowerAlliance(world, c->value("allianceId", int64_t{0}), w.mutable_alliance());
    }
}

void pushWarnings(Context& ctx, int64_t userId, int operateType,
                  const std::vector<protocol::WarningInfo>& list) {
    protocol::TowerList notice;
    notice.set_operatetype(operateType);
    for (const protocol::WarningInfo& w : list) *notice.add_warninglist() = w;
    ctx.push(userId, TOWER_INFO, notice);
}

// The threshold the player set on the watchtower's setting page (0: every march).
int64_t warningThresholdOf(const nlohmann::json& player) {
    const auto it = player.find("WarningCnt");
    return it != player.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

int64_t soldiersOf(const TowerMarch& march) {
    int64_t sum = 0;
    for (const auto& [kind, count] : march.troops) sum += count;
    return sum;
}

// Whether the target is warned of the march: a hostile march of troops (a collision, an attack,
// a rally) only when it carries at least the target's threshold; scouts and friendly marches
// always.
bool warned(const nlohmann::json& target, const TowerMarch& march) {
    const bool troops =
        march.warningType >= WARNING_TYPE_COLLISION && march.warningType <= WARNING_TYPE_BE_RALLY;
    return !troops || soldiersOf(march) >= warningThresholdOf(target);
}

// What the watchtower tells of a march from each of its levels (the levels the tower's table
// names, "Watchtower level N shows more of incoming marches"); below them the warning leaves the
// value at 0 or empty, which the client shows as unknown. Every city, a watchtower or none,
// learns of the march, its kind, its target and the sender's name.
struct TowerShows {
    int alliance = 3;  // the sender's alliance
    int origin = 5;    // the tile the march set out from
    int arrival = 8;   // the march's start and arrival
    int total = 12;    // the sum of its soldiers, and the resources a delivery carries
    int kinds = 16;    // its kinds of soldier, each count unknown
    int counts = 20;   // each kind's count, and its captain
};
constexpr TowerShows kTowerShows;

int watchtowerLevelOf(World& world, int64_t userId) {
    return buildingLevelOf(buildingsOfUser(world, userId), MainCity_Type_Tower);
}

// The warning as a watchtower of `level` tells it.
void tellAsTowerOf(int level, protocol::WarningInfo& w) {
    if (level < kTowerShows.alliance) w.clear_alliance();
    if (level < kTowerShows.origin) w.clear_srcpos();
    if (level < kTowerShows.arrival) {
        w.clear_progstart();
        w.clear_progend();
    }
    if (level < kTowerShows.total) {
        w.clear_count();
        w.clear_reslist();
    }
    if (level < kTowerShows.kinds) w.clear_armylist();
    if (level < kTowerShows.counts) {
        for (protocol::ProArmyInfo& army : *w.mutable_armylist()) army.set_armycount(0);
        w.clear_hero();
    }
}

// Drops the march from the target's warnings; true when it was there.
bool towerForget(TowerState& state, int64_t target, int marchId) {
    std::vector<protocol::WarningInfo>& list = state.warnings[target];
    return std::erase_if(list, [marchId](const auto& w) { return w.marchid() == marchId; }) > 0;
}

void towerTellGone(Context& ctx, int64_t target, int marchId) {
    protocol::WarningInfo gone;
    gone.set_marchid(marchId);
    pushWarnings(ctx, target, 2, {gone});
}

// Another player's march on the target's city, staged with no army behind it (the tests' and the
// demo's), taken away at its arrival.
int launch(Server& server, const TowerAttack& attack) {
    World& world = server.world();
    const nlohmann::json* target = world.player(attack.targetUserId);
    if (!target) return 0;
    Context ctx(server, 0);
    TowerMarch march;
    march.marchId = world.areaState<TowerState>().nextMarchId++;
    march.senderUserId = attack.attackerUserId;
    march.warningType = attack.warningType;
    protocol::WarningInfo sender;
    fillSender(world, attack.attackerUserId, sender);
    march.srcX = sender.srcpos().xpos();
    march.srcY = sender.srcpos().ypos();
    march.dstX = target->value("XPos", 0);
    march.dstY = target->value("YPos", 0);
    march.start = ctx.nowMs();
    march.end = ctx.nowMs() + std::max<int64_t>(1000, attack.travelMs);
    march.troops = attack.kinds;
    if (march.troops.empty()) march.troops = {{1, attack.troops}};
    march.heroId = attack.heroId;
    march.heroLevel = attack.heroLevel;
    march.resources = attack.resources;
    towerWarn(ctx, attack.targetUserId, march);
    const int marchId = march.marchId;
    ctx.at(march.end, [marchId](Context& later) { towerUnwarn(later, marchId); });
    return marchId;
}

// A login learns of the marches on its way to the player.
void onLoginPushTower(Context& ctx) {
    TowerState& state = ctx.world().areaState<TowerState>();
    const auto it = state.warnings.find(ctx.session().userId);
    if (it != state.warnings.end() && !it->second.empty())
        pushWarnings(ctx, it->first, 1, it->second);
}

// One rally by its leader: the leader as the seed knows him, with the rally the marches' area
// holds for him (type, times, state, capacity, soldiers gathered), or waiting with no clock when
// he has none there; an unknown leader gets no answer (the rows that asked keep what they show).
// A rally is shown only to its leader's alliance.
void onRallyGet(Context& ctx, const std::string& body) {
    protocol::SingleUserID ask;
    if (!parseBody(ask, body, "RALLY_GET_REQ")) return;
    protocol::WarningInfo leader;
    fillSender(ctx.world(), ask.userid(), leader);
    if (ask.userid() <= 0 || leader.otherusername().empty()) {
        script::log().info("devserver: RALLY_GET_REQ for unknown leader {}", ask.userid());
        return;
    }
    protocol::RallyInfo rally;
    rally.mutable_attacker()->set_userid(ask.userid());
    rally.mutable_attacker()->set_name(leader.otherusername());
    *rally.mutable_attacker()->mutable_alliance() = leader.alliance();
    *rally.mutable_attackerpos() = leader.srcpos();
    rally.set_stat(RALLY_STAT_WAITING);
    protocol::RallyInfo held;
    if (marchesRallyOf(ctx, ask.userid(), held)) {
        const int alliance = allianceOfUser(ctx.world(), ask.userid());
        if (alliance == 0 || allianceOfUser(ctx.world(), ctx.session().userId) != alliance) {
            ctx.refuse(RALLY_GET_REQ, kCodeRefused, "LC_OTHER_union_nowar");
            return;
        }
        rally.MergeFrom(held);
    }
    ctx.reply(RALLY_GET_ACK, rally);
}

// The warning threshold of the setting page: kept on the player (the login's user info carries it
// back as WarningCnt) and applied to every march warned of from now on. A negative count is
// refused with the page's own tip, and the kept one stays.
void onWarningCnt(Context& ctx, const std::string& body) {
    protocol::SetWarningCntReq ask;
    if (!parseBody(ask, body, "SET_WARNING_CNT_REQ")) return;
    nlohmann::json* player = ctx.world().player(ctx.session().userId);
    if (!player || ask.armycnt() < 0) {
        ctx.refuse(SET_WARNING_CNT_REQ, kCodeRefused, "LC_TIPS_TOWER_SETTING_INVALID");
        return;
    }
    (*player)["WarningCnt"] = ask.armycnt();
    protocol::SetWarningCntAck ack;
    ack.set_armycnt(ask.armycnt());
    ctx.reply(SET_WARNING_CNT_ACK, ack);
}

AreaRegistrar towerArea("tower",
                        {{RALLY_GET_REQ, onRallyGet}, {SET_WARNING_CNT_REQ, onWarningCnt}});
LoginPushRegistrar towerPushes("tower", 250, onLoginPushTower);

// {"user_id": target, "from_user": attacker, "seconds": travel, "type": warning type,
//  "troops": count}
PortalRegistrar attackService("tower_attack", [](Server& server, const nlohmann::json& req) {
    TowerAttack attack;
    attack.targetUserId = req.value("user_id", int64_t{0});
    attack.attackerUserId = req.value("from_user", int64_t{2001});
    attack.travelMs = req.value("seconds", int64_t{60}) * 1000;
    attack.warningType = req.value("type", WARNING_TYPE_BE_ATTACK);
    attack.troops = req.value("troops", attack.troops);
    PortalAnswer answer;
    const int marchId = launch(server, attack);
    if (marchId == 0) answer.status = 404;
    answer.body["march_id"] = marchId;
    return answer;
});

}  // namespace

void towerWarn(Context& ctx, int64_t targetUserId, const TowerMarch& march) {
    World& world = ctx.world();
    const nlohmann::json* target = world.player(targetUserId);
    if (!target || targetUserId == march.senderUserId) return;
    TowerState& state = world.areaState<TowerState>();
    const bool held = towerForget(state, targetUserId, march.marchId);
    if (!warned(*target, march)) {
        script::log().info("devserver: march {} on user {} is below the warning threshold",
                           march.marchId, targetUserId);
        if (held) towerTellGone(ctx, targetUserId, march.marchId);
        return;
    }
    protocol::WarningInfo w;
    w.set_type(march.warningType);
    w.set_marchid(march.marchId);
    w.set_progstart(march.start);
    w.set_progend(march.end);
    fillSender(world, march.senderUserId, w);
    w.mutable_srcpos()->set_xpos(march.srcX);
    w.mutable_srcpos()->set_ypos(march.srcY);
    w.mutable_dstpos()->set_xpos(march.dstX);
    w.mutable_dstpos()->set_ypos(march.dstY);
    for (const auto& [kind, count] : march.troops) {
        protocol::ProArmyInfo* army = w.add_armylist();
        army->set_armytype(kind);
        army->set_armycount(static_cast<int>(std::min<int64_t>(count, INT32_MAX)));
    }
    w.set_count(soldiersOf(march));
    for (const auto& [kind, amount] : march.resources) {
        protocol::SimpleRes* res = w.add_reslist();
        res->set_type(kind);
        res->set_amount(amount);
    }
    if (march.heroId > 0 && march.heroLevel > 0) {
        w.mutable_hero()->set_id(march.heroId);
        w.mutable_hero()->set_level(march.heroLevel);
    }
    tellAsTowerOf(watchtowerLevelOf(world, targetUserId), w);
    std::vector<protocol::WarningInfo>& list = state.warnings[targetUserId];
    list.push_back(w);
    std::vector<int64_t>& targets = state.warned[march.marchId];
    if (std::find(targets.begin(), targets.end(), targetUserId) == targets.end())
        targets.push_back(targetUserId);
    pushWarnings(ctx, targetUserId, 1, list);
}

void towerUnwarn(Context& ctx, int marchId) {
    TowerState& state = ctx.world().areaState<TowerState>();
    const auto it = state.warned.find(marchId);
    if (it == state.warned.end()) return;
    const std::vector<int64_t> targets = std::move(it->second);
    state.warned.erase(it);
    for (const int64_t target : targets)
        if (towerForget(state, target, marchId)) towerTellGone(ctx, target, marchId);
}

int towerLaunchAttack(Server& server, const TowerAttack& attack) {
    int marchId = 0;
    server.run([&] { marchId = launch(server, attack); });
    return marchId;
}

}  // namespace devserver
