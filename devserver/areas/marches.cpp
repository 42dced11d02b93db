// The marches' area of the development server. A march order is checked as a real server checks
// it: it sets out from the player's city (or a tile one of the player's groups holds), within the
// march maximum, with soldiers the city (or the group) has and a captain in the city; they leave
// the city and come back with the march. It is timed by the game's one march-time rule
// (MarchTime.h) at the slowest soldier's speed and the player's march bonus. Marches on rebels and
// scouts are played through by the armies' area (devserver/areas/armies.h); a march on a resource
// tile or land stands there as a map group (USER_MAP_NTF), gathering on a resource tile (one that
// comes where another side gathers fights the gatherers first, and the tile's gatherer is
// told to every player as groups come and go: worldmap.h); an attack
// on a city fights and comes home. Recalls turn a march home from where it stands, or a group
// home from its tile; a march speed-up takes a share off the time a march has left. An attack on
// a player's city fights the city's soldiers and the allies stationed there by the one battle
// rule (battles.h). Reinforcements go to an ally's city within its agora's room and stand in its
// garrison (REINFORCE_NTF to the host), or to the royal city its alliance holds. A rally or a
// join is checked as a march is, and a rally is for one of the rally page's preparation times,
// on a target of its kind that is not the leader's own side's; a march, a rally or a join of a
// rally on monsters (a rebel, a temple they hold) needs the senate level their monster page asks
// for; each group in a rally holds a march slot. Rallies gather the leader's alliance, once per
// member, within the leader's agora's room: a joining group marches from its city to the
// leader's by the one march-time rule and counts in the rally once there (a rally called off or
// set out by then sends it home); at the end of its preparation a rally sets out as one march of
// everyone's soldiers, fights at its target (the royal city's area decides a rally on the royal
// city) and everyone's survivors come home, each to their own city. The progress of the
// player's groups (GET_RES_MYTROOPS_ACK) comes from the same
// state. The watchtower threshold is taken as asked.
#include "devserver/areas/marches.h"
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/Buildings.h"
#include "devserver/Costs.h"
#include "devserver/Items.h"
#include "devserver/Research.h"
#include "devserver/Resources.h"
#include "devserver/Troops.h"
#include "devserver/World.h"
#include "devserver/areas/alliance.h"
#include "devserver/areas/alliance_war.h"
#include "devserver/areas/armies.h"
#include "devserver/areas/battles.h"
#include "devserver/areas/mail.h"
#include "devserver/areas/royal.h"
#include "devserver/areas/tower.h"
#include "devserver/areas/worldmap.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/SceneMap/worldmap/MonsterGate.h"
#include "game/ui/marches/Soldier_Send/MarchTime.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace devserver {
namespace {

constexpr int kRecallItem = 120;          // the march recall
constexpr int kScoutSpeed = 100;          // a scout's pace: one tile a second
constexpr int kScoutResearch = 201;       // scouting
constexpr int64_t kRebelLossPercent = 1;  // soldiers lost per rebel level, in percent
constexpr int64_t kGatherPerSecond = 10;  // resources a group gathers each second
constexpr int64_t kLoadPerSoldier = 10;   // what one soldier carries
constexpr int64_t kOccupyMs = 3600 * 1000;

struct Troop {
    int type = 0;
    int64_t count = 0;
};

struct March {
    int id = 0;
    int64_t userId = 0;
    int type = 0, subType = 0;
    int srcX = 0, srcY = 0, dstX = 0, dstY = 0, dstTileType = 0;
    int64_t start = 0, end = 0;
    int groupId = 0;
    int heroId = 0;
    std::vector<Troop> troops;
    int generation = 0;       // moved on by a recall, so an earlier arrival is void
    int64_t host = 0;         // a reinforcement's ally, whose city it is bound for
    int64_t rallyLeader = 0;  // a join's: the leader whose rally it marches to,
    int rallyId = 0;          // and that rally's march id from its start
};

struct Group {
    int id = 0;
    int64_t userId = 0;
    int x = 0, y = 0, tileType = 0;
    int heroId = 0;
    std::vector<Troop> troops;
    int64_t rallyLeader = 0;
    int64_t since = 0;  // server ms the group arrived
    int64_t host = 0;   // a reinforcement's ally, in whose city it stands
};

struct Rally {
    int64_t leader = 0;
    int type = 0;
    int targetX = 0, targetY = 0;
    int64_t start = 0, end = 0;  // the preparation, then the march once it has set out
    int marchId = 0;             // the rally's march once it has set out
    int64_t capacity = 0;        // the most soldiers it gathers, the leader's own among them
    int warnId = 0;              // its march's id from the start, which the watchtower warns by
};

struct MarchState {
    int nextMarchId = 1;
    int nextGroupId = 1;
    std::map<int, March> marches;
    std::vector<Group> groups;
    std::map<int64_t, Rally> rallies;
    std::map<int64_t, int> playedThrough;  // by user: marches the armies' area plays through
};

MarchState& stateOf(Context& ctx) {
    return ctx.world().areaState<MarchState>();
}

int64_t total(const std::vector<Troop>& troops) {
    int64_t sum = 0;
    for (const Troop& t : troops) sum += t.count;
    return sum;
}

template <class List>
std::vector<Troop> troopsOf(const List& list) {
    std::vector<Troop> out;
    for (const protocol::ProArmyInfo& a : list)
        if (a.armycount() > 0) out.push_back({a.armytype(), a.armycount()});
    return out;
}

// The kind of a tile as the seeded world holds it: the royal city, a resource tile, a city, or
// land.
int tileKindAt(Context& ctx, int x, int y) {
    if (x == kRoyalCityX && y == kRoyalCityY) return TILE_MONUMENT;
    const nlohmann::json& tiles = ctx.world().doc("tiles");
    if (auto it = tiles.find("tiles"); it != tiles.end() && it->is_array()) {
        for (const auto& t : *it)
            if (t.value("x", -1) == x && t.value("y", -1) == y)
                return resourceTileType(t.value("type", ""));
    }
    for (const char* doc : {"players", "cities"}) {
        const nlohmann::json& d = ctx.world().doc(doc);
        auto it = d.find(doc);
        if (it == d.end() || !it->is_array()) continue;
        for (const auto& c : *it) {
            const int cx = c.contains("XPos") ? c.value("XPos", -1) : c.value("x", -1);
            const int cy = c.contains("YPos") ? c.value("YPos", -1) : c.value("y", -1);
            if (cx == x && cy == y) return TILE_CITY;
        }
    }
    return TILE_LAND;
}

const nlohmann::json* seededAt(Context& ctx, const char* doc, int x, int y) {
    const nlohmann::json& d = ctx.world().doc(doc);
    auto it = d.find(doc);
    if (it == d.end() || !it->is_array()) return nullptr;
    for (const auto& e : *it)
        if (e.value("x", -1) == x && e.value("y", -1) == y) return &e;
    return nullptr;
}

const nlohmann::json* rebelDocAt(Context& ctx, int x, int y) {
    return seededAt(ctx, "rebels", x, y);
}

bool rebelAt(Context& ctx, int x, int y) {
    return rebelDocAt(ctx, x, y) != nullptr;
}

int rebelLevelAt(Context& ctx, int x, int y) {
    const nlohmann::json* r = rebelDocAt(ctx, x, y);
    return r ? r->value("level", 1) : 0;
}

// The level of the monsters on a tile: a rebel's, or that of the guard of a temple nobody owns
// (monsters hold it); 0 for a tile without monsters.
int monsterLevelAt(Context& ctx, int x, int y) {
    if (const int rebel = rebelLevelAt(ctx, x, y); rebel > 0) return rebel;
    const nlohmann::json* t = seededAt(ctx, "temples", x, y);
    return t && t->value("owner", int64_t{0}) == 0 ? t->value("level", 1) : 0;
}

std::pair<int, int> homeOf(Context& ctx, int64_t userId) {
    const nlohmann::json* p = ctx.world().player(userId);
    return p ? std::pair{p->value("XPos", 0), p->value("YPos", 0)} : std::pair{0, 0};
}

TroopCounts countsOf(const std::vector<Troop>& troops) {
    TroopCounts out;
    for (const Troop& t : troops) out.emplace_back(t.type, t.count);
    return out;
}

std::vector<Troop> marchesTroopsOf(const TroopCounts& counts) {
    std::vector<Troop> out;
    for (const auto& [type, count] : counts)
        if (count > 0) out.push_back({type, count});
    return out;
}

// The agora's room in the player's city by its level (the client's AgoraData): the most soldiers
// a rally the player leads gathers (`rally`), else the most allied soldiers the city takes in.
int64_t marchesAgoraRoom(Context& ctx, int64_t userId, bool rally) {
    static const auto attack = sampleTableColumn("AgoraData.bin", "INT_AttCapacity", false);
    static const auto defence = sampleTableColumn("AgoraData.bin", "INT_DefCapacity", false);
    Context owner = Context::forUser(ctx.server(), userId);
    const int level = buildingLevelOf(buildingsOf(owner), MainCity_Type_Agora);
    const auto& column = rally ? attack : defence;
    const auto it = column.find({level, 0});
    return it == column.end() ? 0 : it->second;
}

// Both players are members of one alliance.
bool marchesAllies(Context& ctx, int64_t a, int64_t b) {
    const int alliance = allianceOfUser(ctx.world(), a);
    return alliance != 0 && allianceOfUser(ctx.world(), b) == alliance;
}

// The march time by the one rule at the player's march bonus (with the rebel one toward rebels).
int64_t durationMs(Context& ctx, const std::vector<Troop>& troops, int srcX, int srcY, int dstX,
                   int dstY, bool rebels) {
    const UserFactors& f = factorsOf(ctx);
    const double bonus = f.marchSpeed + (rebels ? f.rebelMarchSpeed : 0);
    return marchesDurationMs(countsOf(troops), srcX, srcY, dstX, dstY, bonus);
}

// A march as the notices and the garrison list name it: who, what kind, when, from where.
void fillSimpleMarch(protocol::SimpleMarch* march, const March& m) {
    march->set_marchid(m.id);
    march->set_userid(m.userId);
    march->set_marchtype(m.type);
    march->set_progstart(m.start);
    march->set_progend(m.end);
    march->mutable_srcpos()->set_xpos(m.srcX);
    march->mutable_srcpos()->set_ypos(m.srcY);
}

// Who the watchtower warns of a march on (x, y) and as what: the owner of the city it heads for
// (an attack, a rally, a scout; the ally a reinforcement is bound for), else the players of
// another side whose groups stand on the tile (a collision, a rally, a scout). Nobody of a march
// home.
std::vector<std::pair<int64_t, int>> marchesWarnedOf(Context& ctx, const March& m) {
    std::vector<std::pair<int64_t, int>> out;
    if (m.type == MARCH_REINFORCE) {
        if (m.host != 0) out.emplace_back(m.host, WARNING_TYPE_BE_REINFORCE);
        return out;
    }
    const bool scout = m.type == MARCH_SCOUT, rally = m.type == MARCH_RALLY;
    if (!scout && !rally && m.type != MARCH_OCCUPY) return out;
    const auto hostile = [&](int64_t user) {
        return user != 0 && user != m.userId && !marchesAllies(ctx, user, m.userId);
    };
    const int64_t owner = mailCityOwnerAt(ctx.server(), m.dstX, m.dstY);
    if (owner != 0) {
        if (hostile(owner))
            out.emplace_back(owner, scout   ? WARNING_TYPE_BE_SCOUT
                                    : rally ? WARNING_TYPE_BE_RALLY
                                            : WARNING_TYPE_BE_ATTACK);
        return out;
    }
    const int type = scout   ? WARNING_TYPE_BE_SCOUT
                     : rally ? WARNING_TYPE_BE_RALLY
                             : WARNING_TYPE_COLLISION;
    for (const Group& g : stateOf(ctx).groups) {
        const bool told =
            std::any_of(out.begin(), out.end(), [&](const auto& t) { return t.first == g.userId; });
        if (g.x == m.dstX && g.y == m.dstY && g.rallyLeader == 0 && hostile(g.userId) && !told)
            out.emplace_back(g.userId, type);
    }
    return out;
}

// The watchtower of everyone the march heads for hears of it as it now is; a march that heads
// for nobody (home, say) takes its warning away.
void marchesWarn(Context& ctx, const March& m) {
    const std::vector<std::pair<int64_t, int>> targets = marchesWarnedOf(ctx, m);
    if (targets.empty()) {
        towerUnwarn(ctx, m.id);
        return;
    }
    TowerMarch view;
    view.marchId = m.id;
    view.senderUserId = m.userId;
    view.srcX = m.srcX;
    view.srcY = m.srcY;
    view.dstX = m.dstX;
    view.dstY = m.dstY;
    view.start = m.start;
    view.end = m.end;
    for (const Troop& t : m.troops) view.troops.emplace_back(t.type, t.count);
    // The captain's level counts from 1, his advance levels from 0.
    const int advance = m.heroId > 0 ? troopsCaptainAdvance(ctx.world(), m.userId, m.heroId) : -1;
    if (advance >= 0) {
        view.heroId = m.heroId;
        view.heroLevel = advance + 1;
    }
    for (const auto& [target, type] : targets) {
        view.warningType = type;
        towerWarn(ctx, target, view);
    }
}

protocol::MarchNtfInfo sendMarch(Context& ctx, const March& m) {
    protocol::MarchNtfInfo notice;
    fillSimpleMarch(notice.mutable_simplemarch(), m);
    notice.set_mapgroupid(m.groupId);
    notice.set_dstx(m.dstX);
    notice.set_dsty(m.dstY);
    notice.set_dsttiletype(m.dstTileType);
    notice.set_subtype(m.subType);
    // A march that stays on its tile (gathering, occupying land, reinforcing, joining a rally)
    // enters it, and so does one that comes home; an attack, a fight with rebels or a scout does
    // not.
    const bool back = m.type == MARCH_OCCUPY_BACK || m.type == MARCH_REINFORCE_BACK;
    const bool stays =
        (m.type == MARCH_OCCUPY && m.dstTileType != TILE_CITY && !rebelAt(ctx, m.dstX, m.dstY)) ||
        m.type == MARCH_REINFORCE || m.type == MARCH_RALLY_REINFORCE;
    notice.set_canenter(back || stays);
    notice.set_hero(m.heroId);
    if (m.heroId > 0) notice.add_herolist()->set_heroid(m.heroId);
    for (const Troop& t : m.troops) {
        protocol::ProFightTroop* troop = notice.add_troops();
        troop->set_warriorresid(t.type);
        troop->set_totalcount(t.count);
        protocol::ProArmyInfo* army = notice.add_armylist();
        army->set_armytype(t.type);
        army->set_armycount(static_cast<int>(t.count));
    }
    ctx.push(m.userId, MARCH_NTF, notice);
    marchesWarn(ctx, m);
    return notice;
}

void pushGroups(Context& ctx, int64_t userId) {
    protocol::UserMapInfo info;
    for (const Group& g : stateOf(ctx).groups) {
        if (g.userId != userId) continue;
        protocol::UserMapGroup* group = info.add_groups();
        group->mutable_pos()->set_xpos(g.x);
        group->mutable_pos()->set_ypos(g.y);
        group->set_tiletype(g.tileType);
        group->mutable_group()->set_maptroopid(g.id);
        group->mutable_group()->set_totalcount(total(g.troops));
        group->mutable_group()->set_heroid(g.heroId);
        group->set_rallyuserid(g.rallyLeader);
    }
    ctx.push(userId, USER_MAP_NTF, info);
}

// The allied groups stationed in the host's city and those on their way there.
protocol::ReinforceInfo marchesGarrison(Context& ctx, int64_t host) {
    protocol::ReinforceInfo info;
    for (const Group& g : stateOf(ctx).groups) {
        if (g.host != host) continue;
        protocol::TroopGroup* group = info.add_troops();
        group->set_id(g.id);
        group->set_owner(g.userId);
        if (const nlohmann::json* p = ctx.world().player(g.userId)) {
            group->set_ownername(p->value("Name", ""));
            group->set_icon(p->value("Icon", 0));
        }
        if (g.heroId > 0) group->add_hero()->set_heroid(g.heroId);
        for (const Troop& t : g.troops) {
            protocol::ProArmyInfo* army = group->add_troops();
            army->set_armytype(t.type);
            army->set_armycount(static_cast<int32_t>(std::min<int64_t>(t.count, INT32_MAX)));
        }
    }
    for (const auto& [id, m] : stateOf(ctx).marches) {
        if (m.host != host || m.type != MARCH_REINFORCE) continue;
        fillSimpleMarch(info.add_marchtroops(), m);
    }
    return info;
}

// The host hears of every change of the garrison.
void marchesPushGarrison(Context& ctx, int64_t host) {
    if (host != 0) ctx.push(host, REINFORCE_NTF, marchesGarrison(ctx, host));
}

// Allied soldiers stationed in the host's city or on their way there.
int64_t marchesGarrisonCount(MarchState& state, int64_t host) {
    int64_t n = 0;
    for (const Group& g : state.groups) n += g.host == host ? total(g.troops) : 0;
    for (const auto& [id, m] : state.marches)
        n += m.host == host && m.type == MARCH_REINFORCE ? total(m.troops) : 0;
    return n;
}

void complete(Context& ctx, int marchId, int generation);

// The groups `picked` chooses leave the state; they are returned in order.
template <class Pick>
std::vector<Group> takeGroups(MarchState& state, Pick picked) {
    std::vector<Group> taken;
    std::erase_if(state.groups, [&](const Group& g) {
        if (!picked(g)) return false;
        taken.push_back(g);
        return true;
    });
    return taken;
}

void groupMarchesHome(Context& owner, const Group& g, int type, int subType, int fromX, int fromY);

// A force's fallen soldiers leave its owner's army, which they had marched out with: the killed
// are gone, the wounded are taken to the owner's hospital.
void marchesFall(Context& ctx, const BattleForce& f) {
    Context owner = Context::forUser(ctx.server(), f.userId);
    TroopCounts fallen = f.dead;
    fallen.insert(fallen.end(), f.wounded.begin(), f.wounded.end());
    if (fallen.empty()) return;
    troopsComeHome(owner, fallen, f.dead, 0);
    troopsHurt(owner, {}, f.wounded);
}

// What a gathering group has gathered by now: its soldiers' load at most, and no more than the
// tile has left.
int64_t marchesGathered(Context& ctx, const Group& g) {
    const int64_t carried = std::min(total(g.troops) * kLoadPerSoldier,
                                     (ctx.nowMs() - g.since) / 1000 * kGatherPerSecond);
    const bool resource = g.tileType >= TILE_FARM && g.tileType <= TILE_THEATRE;
    return resource ? std::min(carried, worldmapResLeft(ctx, g.x, g.y)) : carried;
}

std::vector<int64_t> marchesPlayersOf(const std::vector<BattleForce>& side) {
    std::vector<int64_t> out;
    for (const BattleForce& f : side)
        if (std::find(out.begin(), out.end(), f.userId) == out.end()) out.push_back(f.userId);
    return out;
}

// An army led by `leader` out of (fromX, fromY) reaches the city at (x, y): it fights the city's
// soldiers and the allied groups stationed there by the one battle rule. Every fallen soldier
// leaves its owner's army, the allies' survivors stay (a group with none left goes home), and
// everyone who fought gets the report. `attackers` keep their losses for the way home. No battle
// at a city without an owner or at the leader's own.
void marchesCityBattle(Context& ctx, std::vector<BattleForce>& attackers, int64_t leader, int x,
                       int y, int fromX, int fromY) {
    const int64_t owner = mailCityOwnerAt(ctx.server(), x, y);
    if (owner == 0 || owner == leader) return;
    MarchState& state = stateOf(ctx);
    std::vector<BattleForce> defenders;
    {
        Context host = Context::forUser(ctx.server(), owner);
        defenders.push_back({owner, troopsInCity(host), {}, {}});
    }
    std::vector<int> stationed;  // group ids, in the order of `defenders` after the owner
    for (const Group& g : state.groups) {
        if (g.host != owner) continue;
        stationed.push_back(g.id);
        defenders.push_back({g.userId, countsOf(g.troops), {}, {}});
    }
    const bool won = battlesFight(attackers, defenders);
    for (const BattleForce& f : attackers) marchesFall(ctx, f);
    {
        Context host = Context::forUser(ctx.server(), owner);
        troopsHurt(host, defenders[0].dead, defenders[0].wounded);
    }
    for (size_t i = 0; i < stationed.size(); ++i) {
        const BattleForce& f = defenders[i + 1];
        marchesFall(ctx, f);
        auto g = std::find_if(state.groups.begin(), state.groups.end(),
                              [&](const Group& group) { return group.id == stationed[i]; });
        if (g == state.groups.end()) continue;
        g->troops = marchesTroopsOf(battlesSurvivors(f.troops, f.dead, f.wounded));
        if (!g->troops.empty()) continue;
        const Group gone = *g;
        state.groups.erase(g);
        Context sender = Context::forUser(ctx.server(), gone.userId);
        pushGroups(sender, gone.userId);
        groupMarchesHome(sender, gone, MARCH_REINFORCE_BACK, 0, x, y);
    }
    if (!stationed.empty()) marchesPushGarrison(ctx, owner);
    const BattleTotals a = battlesTotals(attackers), d = battlesTotals(defenders);
    mailBattleTo(ctx.server(), marchesPlayersOf(attackers), marchesPlayersOf(defenders),
                 {leader, a.troops, a.dead, a.wounded}, {owner, d.troops, d.dead, d.wounded}, x, y,
                 fromX, fromY, won, attackers, defenders);
    if (!won) return;
    // The attackers left standing batter the wall; a wall brought down forces the city away.
    Context host = Context::forUser(ctx.server(), owner);
    if (troopsWallHit(host, a.troops - a.dead - a.wounded) == 0 && worldmapForceRelocate(host))
        mailForceRelocate(ctx.server(), owner, leader, fromX, fromY);
}

// The march's owner hears that it has arrived.
void pushComplete(Context& ctx, const March& m, bool canEnter) {
    protocol::MarchComplete done;
    done.set_marchid(m.id);
    done.set_maptroopid(m.groupId);
    done.set_needfight(false);
    done.set_canenter(canEnter);
    ctx.push(m.userId, MARCH_COMPLETE_NTF, done);
}
void marchHome(Context& ctx, March m, int type, int fromX, int fromY);
void rallyArrives(Context& ctx, const March& m);
void joinArrives(Context& ctx, const March& m);

// A march that comes to gather on a resource tile where groups of another side gather fights
// them by the one battle rule, and everyone who fought gets the report. Beaten gatherers go home
// with what they had gathered and the march stays, with its survivors, to gather; a beaten
// march goes home with its survivors. True when the march stays on the tile.
bool marchesTakesResTile(Context& ctx, March& m) {
    MarchState& state = stateOf(ctx);
    std::vector<BattleForce> defenders;
    std::vector<int> ids;  // the gatherers' groups, in the order of `defenders`
    for (const Group& g : state.groups) {
        if (g.x != m.dstX || g.y != m.dstY || g.rallyLeader != 0 || g.userId == m.userId ||
            marchesAllies(ctx, g.userId, m.userId))
            continue;
        ids.push_back(g.id);
        defenders.push_back({g.userId, countsOf(g.troops), {}, {}});
    }
    if (defenders.empty()) return true;
    std::vector<BattleForce> attackers{{m.userId, countsOf(m.troops), {}, {}}};
    const bool won = battlesFight(attackers, defenders);
    for (const BattleForce& f : attackers) marchesFall(ctx, f);
    for (size_t i = 0; i < ids.size(); ++i) {
        marchesFall(ctx, defenders[i]);
        for (Group& g : state.groups)
            if (g.id == ids[i])
                g.troops = marchesTroopsOf(
                    battlesSurvivors(defenders[i].troops, defenders[i].dead, defenders[i].wounded));
    }
    const BattleTotals a = battlesTotals(attackers), d = battlesTotals(defenders);
    mailBattleTo(ctx.server(), {m.userId}, marchesPlayersOf(defenders),
                 {m.userId, a.troops, a.dead, a.wounded},
                 {defenders.front().userId, d.troops, d.dead, d.wounded}, m.dstX, m.dstY, m.srcX,
                 m.srcY, won, attackers, defenders);
    m.troops = marchesTroopsOf(
        battlesSurvivors(attackers[0].troops, attackers[0].dead, attackers[0].wounded));
    // The side that lost leaves the tile, and so does a group with nobody left.
    const std::vector<Group> gone = takeGroups(state, [&](const Group& g) {
        return std::find(ids.begin(), ids.end(), g.id) != ids.end() && (won || g.troops.empty());
    });
    for (const Group& g : gone) {
        Context owner = Context::forUser(ctx.server(), g.userId);
        pushGroups(owner, g.userId);
        groupMarchesHome(owner, g, MARCH_OCCUPY_BACK, 0, g.x, g.y);
    }
    if (won && !m.troops.empty()) return true;
    pushComplete(ctx, m, false);
    marchHome(ctx, m, MARCH_OCCUPY_BACK, m.dstX, m.dstY);
    return false;
}

// A recalled march that set out from a held tile is back there: its soldiers join the group
// that still holds it, or, when that group has gone, walk on home.
void rejoinHeldTile(Context& ctx, const March& m) {
    MarchState& state = stateOf(ctx);
    auto held = std::find_if(state.groups.begin(), state.groups.end(), [&](const Group& g) {
        return g.userId == m.userId && g.rallyLeader == 0 && g.x == m.dstX && g.y == m.dstY;
    });
    pushComplete(ctx, m, true);
    if (held == state.groups.end()) {
        marchHome(ctx, m, MARCH_OCCUPY_BACK, m.dstX, m.dstY);
        return;
    }
    for (const Troop& t : m.troops) {
        auto same = std::find_if(held->troops.begin(), held->troops.end(),
                                 [&](const Troop& o) { return o.type == t.type; });
        if (same == held->troops.end())
            held->troops.push_back(t);
        else
            same->count += t.count;
    }
    pushGroups(ctx, m.userId);
}

// Starts the march's timer: at its end it completes (unless a recall moved it on).
void schedule(Context& ctx, const March& m) {
    const int id = m.id, generation = m.generation;
    ctx.at(m.end, [id, generation](Context& later) { complete(later, id, generation); });
}

void complete(Context& ctx, int marchId, int generation) {
    MarchState& state = stateOf(ctx);
    auto it = state.marches.find(marchId);
    if (it == state.marches.end() || it->second.generation != generation) return;
    March m = it->second;
    state.marches.erase(it);
    towerUnwarn(ctx, m.id);
    if (m.type == MARCH_RALLY) {
        rallyArrives(ctx, m);
        return;
    }
    if (m.type == MARCH_RALLY_REINFORCE) {
        joinArrives(ctx, m);
        return;
    }
    if (m.type == MARCH_OCCUPY_BACK || m.type == MARCH_REINFORCE_BACK) {
        if (homeOf(ctx, m.userId) != std::pair{m.dstX, m.dstY}) {
            rejoinHeldTile(ctx, m);
            return;
        }
        troopsComeHome(ctx, countsOf(m.troops), {}, m.heroId);
        pushComplete(ctx, m, true);
        return;
    }
    const bool cityAttack = m.type == MARCH_OCCUPY && m.dstTileType == TILE_CITY;
    const bool resource = m.dstTileType >= TILE_FARM && m.dstTileType <= TILE_THEATRE;
    if (m.type == MARCH_OCCUPY && resource && !marchesTakesResTile(ctx, m)) return;
    // The group stands on the tile before the march ends, so a list of both never runs empty.
    if ((m.type == MARCH_OCCUPY || m.type == MARCH_REINFORCE) && !cityAttack) {
        state.groups.push_back({m.groupId, m.userId, m.dstX, m.dstY, m.dstTileType, m.heroId,
                                m.troops, 0, ctx.nowMs(), m.host});
        pushGroups(ctx, m.userId);
        if (resource) worldmapResTileChanged(ctx, m.dstX, m.dstY);
    }
    pushComplete(ctx, m, true);
    if (m.host != 0) marchesPushGarrison(ctx, m.host);
    if (cityAttack) {
        std::vector<BattleForce> army{{m.userId, countsOf(m.troops), {}, {}}};
        marchesCityBattle(ctx, army, m.userId, m.dstX, m.dstY, m.srcX, m.srcY);
        March back = m;
        back.troops =
            marchesTroopsOf(battlesSurvivors(army[0].troops, army[0].dead, army[0].wounded));
        marchHome(ctx, back, MARCH_OCCUPY_BACK, m.dstX, m.dstY);
    }
}

// A march home from (x, y) with the troops of a group or a march.
void marchHome(Context& ctx, March m, int type, int fromX, int fromY) {
    const auto [homeX, homeY] = homeOf(ctx, m.userId);
    m.type = type;
    m.srcX = fromX, m.srcY = fromY, m.dstX = homeX, m.dstY = homeY;
    m.dstTileType = TILE_CITY;
    m.start = ctx.nowMs();
    m.end = m.start +
            std::max<int64_t>(0, durationMs(ctx, m.troops, fromX, fromY, homeX, homeY, false));
    ++m.generation;
    stateOf(ctx).marches[m.id] = m;
    sendMarch(ctx, m);
    schedule(ctx, m);
}

// A group that has left the state marches home from (fromX, fromY), for its owner: `owner` is a
// context of that player (their own request, or Context::forUser), so that the soldiers come
// home to the right city. A group leaving a resource tile brings home what it gathered: the
// gathering report.
void groupMarchesHome(Context& owner, const Group& g, int type, int subType, int fromX, int fromY) {
    MarchState& state = stateOf(owner);
    March m;
    m.id = state.nextMarchId++;
    m.userId = g.userId;
    m.groupId = g.id;
    m.heroId = g.heroId;
    m.troops = g.troops;
    m.subType = subType;
    if (g.tileType >= TILE_FARM && g.tileType <= TILE_THEATRE) {
        const int64_t gathered = marchesGathered(owner, g);
        const int res = g.tileType == TILE_LOGGINGCAMP ? RES_WOOD
                        : g.tileType == TILE_MINECAMP  ? RES_IRON
                        : g.tileType == TILE_THEATRE   ? RES_COIN
                                                       : RES_FOOD;
        worldmapResGathered(owner, g.x, g.y, gathered);
        mailGathering(owner.server(), g.userId, g.x, g.y, res, gathered);
        worldmapResTileChanged(owner, g.x, g.y);
    }
    marchHome(owner, m, type, fromX, fromY);
}

void recallGroup(Context& ctx, const protocol::MarchReqInfo& order) {
    MarchState& state = stateOf(ctx);
    const int64_t user = ctx.session().userId;
    auto it = std::find_if(state.groups.begin(), state.groups.end(), [&](const Group& g) {
        return g.userId == user && g.rallyLeader == 0 && g.x == order.srcx() &&
               g.y == order.srcy() && (order.param() == 0 || g.id == order.param());
    });
    if (it == state.groups.end()) {
        ctx.refuse(MARCH_REQ, kCodeRefused, "LC_COMMON_No_Troop");
        return;
    }
    const Group g = *it;
    state.groups.erase(it);
    pushGroups(ctx, user);
    groupMarchesHome(ctx, g, order.marchtype(), order.subtype(), order.srcx(), order.srcy());
    marchesPushGarrison(ctx, g.host);
}

// Marches and groups of the user out on the map. A group in a rally holds a march slot of its
// sender, gathering as on the rally's way (the rally's march is its leader's group on the way).
int outOnTheMap(MarchState& state, int64_t user) {
    int n = 0;
    for (const auto& [id, m] : state.marches) n += m.userId == user && m.type != MARCH_RALLY;
    for (const Group& g : state.groups) n += g.userId == user;
    if (auto it = state.playedThrough.find(user); it != state.playedThrough.end()) n += it->second;
    return n;
}

// The checks every order that sends soldiers out makes, a march's, a rally's and a join's alike.
// False, with the refusal answered, otherwise.
// The target is a tile of the map other than the player's own city.
bool marchesTargetReachable(Context& ctx, int api, int x, int y) {
    const auto [homeX, homeY] = homeOf(ctx, ctx.session().userId);
    if (worldMapHolds(x, y) && (x != homeX || y != homeY)) return true;
    ctx.refuse(api, kCodeRefused, "LC_ALERT_march_unreachable");
    return false;
}
// Monsters (a rebel, the guard of a temple they hold) are fought only from the senate level their
// monster page opens the actions at (MonsterGate.h): an order from a page left open while the
// senate changed, or from no page at all, is refused. True for a tile without monsters.
bool marchesRebelWithinGate(Context& ctx, int api, int x, int y) {
    const int level = monsterLevelAt(ctx, x, y);
    if (level <= 0 ||
        buildingLevelOf(buildingsOf(ctx), MainCity_Type_Senate) >= MonsterGate_SenateLevel(level))
        return true;
    ctx.refuse(api, kCodeRefused, "LC_ALERT_monster_senate_low");
    return false;
}
// A march slot is free.
bool marchesSlotFree(Context& ctx, int api) {
    if (outOnTheMap(stateOf(ctx), ctx.session().userId) < factorsOf(ctx).maxMarches) return true;
    ctx.refuse(api, kCodeRefused, "LC_ALERT_march_limit");
    return false;
}

void onMarch(Context& ctx, const std::string& body) {
    protocol::MarchReqInfo order;
    if (!parseBody(order, body, "MARCH_REQ") || ctx.session().userId == 0) return;
    if (order.marchtype() == MARCH_OCCUPY_BACK || order.marchtype() == MARCH_REINFORCE_BACK) {
        recallGroup(ctx, order);
        return;
    }
    MarchState& state = stateOf(ctx);
    const int64_t user = ctx.session().userId;
    const bool scout = order.marchtype() == MARCH_SCOUT;
    const std::vector<Troop> troops = troopsOf(order.troops());
    if (troops.empty() != scout) {  // a scout goes alone, every other march with soldiers
        ctx.refuse(MARCH_REQ, kCodeRefused, "LC_COMMON_No_Troop");
        return;
    }
    // Scouting is research 201's.
    if (scout && researchLevelOf(ctx, kScoutResearch) < 1) {
        ctx.refuse(MARCH_REQ, kCodeRefused, "LC_ALERT_can_not_scout_dueto_lv");
        return;
    }
    const auto [homeX, homeY] = homeOf(ctx, user);
    // A march of a kind one sends, to another tile of the map.
    const bool sent = order.marchtype() == MARCH_OCCUPY || order.marchtype() == MARCH_REINFORCE;
    if (!sent && !scout) {
        ctx.refuse(MARCH_REQ, kCodeRefused, "LC_ALERT_march_unreachable");
        return;
    }
    if (!marchesTargetReachable(ctx, MARCH_REQ, order.dstx(), order.dsty())) return;
    if (!marchesRebelWithinGate(ctx, MARCH_REQ, order.dstx(), order.dsty())) return;
    // The source: the player's city, or a tile one of the player's own groups holds.
    const bool fromHome = order.srcx() == homeX && order.srcy() == homeY;
    auto held = std::find_if(state.groups.begin(), state.groups.end(), [&](const Group& g) {
        return g.userId == user && g.rallyLeader == 0 && g.x == order.srcx() && g.y == order.srcy();
    });
    if (!fromHome && held == state.groups.end()) {
        ctx.refuse(MARCH_REQ, kCodeRefused, "LC_COMMON_No_Troop");
        return;
    }
    if (!marchesSlotFree(ctx, MARCH_REQ)) return;
    // A reinforcement goes to an ally's city, within the room of its agora, or to the royal city
    // its alliance holds, within the garrison's room.
    int64_t host = 0;
    const bool royalReinforcement = order.marchtype() == MARCH_REINFORCE &&
                                    tileKindAt(ctx, order.dstx(), order.dsty()) == TILE_MONUMENT;
    if (royalReinforcement) {
        const int alliance = allianceOfUser(ctx.world(), user);
        int64_t stationed = 0;
        for (const TileTroopsView& t : marchesTroopsAt(ctx, kRoyalCityX, kRoyalCityY))
            for (const auto& [type, count] : t.troops) stationed += count;
        if (alliance == 0 || royalHolderAlliance(ctx.server()) != alliance) {
            ctx.refuse(MARCH_REQ, kCodeRefused, "LC_ALERT_not_in_alliance");
            return;
        }
        if (stationed + total(troops) > royalGarrisonRoom(ctx.server())) {
            ctx.refuse(MARCH_REQ, kCodeRefused, "LC_COMMON_Max");
            return;
        }
    } else if (order.marchtype() == MARCH_REINFORCE) {
        host = mailCityOwnerAt(ctx.server(), order.dstx(), order.dsty());
        if (host == 0 || host == user || !marchesAllies(ctx, user, host)) {
            ctx.refuse(MARCH_REQ, kCodeRefused, "LC_ALERT_not_in_alliance");
            return;
        }
        if (marchesGarrisonCount(state, host) + total(troops) >
            marchesAgoraRoom(ctx, host, false)) {
            ctx.refuse(MARCH_REQ, kCodeRefused, "LC_COMMON_Max");
            return;
        }
    }
    const bool rebels = rebelAt(ctx, order.dstx(), order.dsty());
    const int64_t duration =
        durationMs(ctx, troops, order.srcx(), order.srcy(), order.dstx(), order.dsty(), rebels);
    if (duration < 0) {
        ctx.refuse(MARCH_REQ, kCodeRefused, "LC_ALERT_march_unreachable");
        return;
    }
    March m;
    m.heroId = order.heroid();
    if (fromHome) {
        if (!troopsLeaveCity(ctx, MARCH_REQ, countsOf(troops), m.heroId, !scout)) return;
    } else {
        // Soldiers of the group set out from its tile, with its captain.
        std::map<int, int64_t> there;
        for (const Troop& t : held->troops) there[t.type] += t.count;
        for (const Troop& t : troops) {
            if ((there[t.type] -= t.count) < 0) {
                ctx.refuse(MARCH_REQ, kCodeRefused, "LC_COMMON_No_Troop");
                return;
            }
        }
        m.heroId = held->heroId;
        held->troops.clear();
        for (const auto& [type, count] : there)
            if (count > 0) held->troops.push_back({type, count});
        if (held->troops.empty()) state.groups.erase(held);
        pushGroups(ctx, user);
    }
    m.id = state.nextMarchId++;
    m.userId = user;
    m.type = order.marchtype();
    // A reinforcement of the royal city is told as such, whatever the order named: its garrison
    // page asks again when one of the player's sets out.
    m.subType = royalReinforcement ? MARCH_SUBTYPE_REINFORCE_MONUMENT : order.subtype();
    m.srcX = order.srcx(), m.srcY = order.srcy(), m.dstX = order.dstx(), m.dstY = order.dsty();
    m.dstTileType = tileKindAt(ctx, m.dstX, m.dstY);
    m.start = ctx.nowMs();
    m.end = m.start + duration;
    m.groupId = state.nextGroupId++;
    m.troops = troops;
    m.host = host;
    // Fights with rebels and scouting are played through by the armies' area, to the end of the
    // march back, when the soldiers are home again; such a march is not recalled here.
    if (scout || rebels) {
        TroopCounts lost;
        if (rebels && !scout) {
            const int level = rebelLevelAt(ctx, m.dstX, m.dstY);
            for (const Troop& t : m.troops) {
                const int64_t dead = t.count * level * kRebelLossPercent / 100;
                if (dead > 0) lost.emplace_back(t.type, dead);
            }
        }
        const protocol::MarchNtfInfo notice = sendMarch(ctx, m);
        const TroopCounts out = countsOf(m.troops);
        const int hero = m.heroId;
        ++state.playedThrough[user];
        const int id = m.id;
        ctx.at(m.end, [id](Context& later) { towerUnwarn(later, id); });
        playMarchThrough(ctx, notice, [out, lost, hero, user](Context& later) {
            --stateOf(later).playedThrough[user];
            troopsComeHome(later, out, lost, hero);
        });
        return;
    }
    sendMarch(ctx, m);
    state.marches[m.id] = m;
    schedule(ctx, m);
    marchesPushGarrison(ctx, host);
}

// A march on its way turns home from where it stands now (its tile on the straight way out),
// taking as long back as it has walked; the recall costs its item.
void onMarchRecall(Context& ctx, const std::string& body) {
    protocol::MarchRecallInfo ask;
    if (!parseBody(ask, body, "MARCH_RECALL_REQ")) return;
    MarchState& state = stateOf(ctx);
    auto it = state.marches.find(ask.marchid());
    if (it == state.marches.end() || it->second.userId != ctx.session().userId ||
        it->second.type == MARCH_OCCUPY_BACK || it->second.type == MARCH_REINFORCE_BACK) {
        ctx.refuse(MARCH_RECALL_REQ, kCodeRefused, "LC_COMMON_No_Troop");
        return;
    }
    // A rally on its way holds everyone's soldiers: they come home after its battle, never by a
    // recall (the march list offers none).
    if (it->second.type == MARCH_RALLY) {
        ctx.refuse(MARCH_RECALL_REQ, kCodeRefused, "LC_ALERT_rally_set_out");
        return;
    }
    // The recall spends its item, or the item's shop price when the player holds none.
    Price price;
    if (itemCountOf(ctx, kRecallItem) > 0)
        price.items[kRecallItem] = 1;
    else if (shopPriceOf(kRecallItem) > 0)
        price.resources[kDiamond] = shopPriceOf(kRecallItem);
    else {
        ctx.refuse(MARCH_RECALL_REQ, kCodeRefused, "LC_ALERT_not_have_itemtype");
        return;
    }
    if (!charge(ctx, MARCH_RECALL_REQ, price, "LC_ALERT_not_have_itemtype")) return;
    March m = it->second;
    const int64_t now = ctx.nowMs();
    const int64_t length = std::max<int64_t>(1, m.end - m.start);
    const int64_t walked = std::clamp<int64_t>(now - m.start, 0, length);
    // Where it stands: the way out's share walked, to the nearest tile.
    const auto along = [&](int from, int to) {
        const int64_t num = static_cast<int64_t>(to - from) * walked;
        const int64_t half = length / 2;
        return from +
               static_cast<int>(num >= 0 ? (num + half) / length : -((-num + half) / length));
    };
    const int hereX = along(m.srcX, m.dstX), hereY = along(m.srcY, m.dstY);
    const auto [homeX, homeY] = homeOf(ctx, m.userId);
    const bool fromHome = m.srcX == homeX && m.srcY == homeY;
    m.type = MARCH_OCCUPY_BACK;
    m.dstTileType = fromHome ? TILE_CITY : tileKindAt(ctx, m.srcX, m.srcY);
    m.dstX = m.srcX;
    m.dstY = m.srcY;
    m.srcX = hereX;
    m.srcY = hereY;
    m.start = now;
    m.end = now + walked;
    ++m.generation;
    it->second = m;
    sendMarch(ctx, m);
    schedule(ctx, m);
    marchesPushGarrison(ctx, m.host);
}

// ---- March speed-ups

// The share walked stays (the army keeps its place on the way) and the rest takes `percent`
// less per use: the start moves with the end.
bool marchesSpeedUpMarch(Context& ctx, int marchId, int percent, int uses, int ack) {
    MarchState& state = stateOf(ctx);
    auto it = state.marches.find(marchId);
    if (it == state.marches.end() || it->second.userId != ctx.session().userId ||
        it->second.type == MARCH_RALLY || percent <= 0 || percent > 100 || uses <= 0)
        return false;
    March& m = it->second;
    const int64_t now = ctx.nowMs();
    const int64_t left = std::max<int64_t>(0, m.end - now);
    int64_t rest = left;
    for (int i = 0; i < uses && rest > 0; ++i) rest = rest * (100 - percent) / 100;
    if (left > 0)
        m.start = now - static_cast<int64_t>(static_cast<__int128>(now - m.start) * rest / left);
    m.end = now + rest;
    ++m.generation;
    ctx.reply(ack);
    sendMarch(ctx, m);
    schedule(ctx, m);
    return true;
}

Group waitingGroup(Context& ctx, int64_t leader,
                   const google::protobuf::RepeatedPtrField<protocol::ProArmyInfo>& armies,
                   int hero) {
    MarchState& state = stateOf(ctx);
    const int64_t user = ctx.session().userId;
    const auto [x, y] = homeOf(ctx, leader);
    return {state.nextGroupId++, user,   x,          y, TILE_CITY, hero,
            troopsOf(armies),    leader, ctx.nowMs()};
}

// The joins on their way to the leader's rally.
template <class Visit>
void forEachJoin(MarchState& state, int64_t leader, Visit visit) {
    for (const auto& [id, m] : state.marches)
        if (m.type == MARCH_RALLY_REINFORCE && m.rallyLeader == leader) visit(m);
}

// A rally still gathering, as its target's watchtower is warned of it: from the leader's city,
// with every soldier gathered so far and no arrival yet.
void marchesWarnRally(Context& ctx, int64_t leader) {
    MarchState& state = stateOf(ctx);
    const auto it = state.rallies.find(leader);
    if (it == state.rallies.end() || it->second.marchId != 0) return;
    March view;
    view.id = it->second.warnId;
    view.userId = leader;
    view.type = MARCH_RALLY;
    std::tie(view.srcX, view.srcY) = homeOf(ctx, leader);
    view.dstX = it->second.targetX;
    view.dstY = it->second.targetY;
    std::map<int, int64_t> soldiers;
    for (const Group& g : state.groups)
        if (g.rallyLeader == leader)
            for (const Troop& t : g.troops) soldiers[t.type] += t.count;
    for (const auto& [type, count] : soldiers) view.troops.push_back({type, count});
    marchesWarn(ctx, view);
}

// A join reaches the leader's city: it stands in the rally still gathering, and the leader's
// watchtower warning counts it; a rally called off or set out meanwhile sends it home.
void joinArrives(Context& ctx, const March& m) {
    MarchState& state = stateOf(ctx);
    const auto rally = state.rallies.find(m.rallyLeader);
    const bool gathering = rally != state.rallies.end() && rally->second.marchId == 0 &&
                           rally->second.warnId == m.rallyId;
    pushComplete(ctx, m, gathering);
    if (!gathering) {
        marchHome(ctx, m, MARCH_OCCUPY_BACK, m.dstX, m.dstY);
        return;
    }
    state.groups.push_back({m.groupId, m.userId, m.dstX, m.dstY, TILE_CITY, m.heroId, m.troops,
                            m.rallyLeader, ctx.nowMs()});
    pushGroups(ctx, m.userId);
    marchesWarnRally(ctx, m.rallyLeader);
}

// Everybody's groups of a rally leave the state and march home from (fromX, fromY), each for its
// own player; the rally ends.
void rallyComesHome(Context& ctx, int64_t leader, int fromX, int fromY) {
    MarchState& state = stateOf(ctx);
    if (const auto r = state.rallies.find(leader); r != state.rallies.end())
        towerUnwarn(ctx, r->second.warnId);
    const std::vector<Group> groups =
        takeGroups(state, [&](const Group& g) { return g.rallyLeader == leader; });
    state.rallies.erase(leader);
    for (const Group& g : groups) {
        Context owner = Context::forUser(ctx.server(), g.userId);
        pushGroups(owner, g.userId);
        groupMarchesHome(owner, g, MARCH_OCCUPY_BACK, 0, fromX, fromY);
    }
}

// The end of a rally's preparation: everyone's soldiers set out from the leader's city as one
// march under the leader's captain.
void rallySetsOut(Context& ctx, int64_t leader) {
    MarchState& state = stateOf(ctx);
    auto it = state.rallies.find(leader);
    if (it == state.rallies.end() || it->second.marchId != 0 || ctx.nowMs() < it->second.end)
        return;  // called off, or a later rally of the same leader
    Rally& r = it->second;
    const auto [homeX, homeY] = homeOf(ctx, leader);
    March m;
    std::map<int, int64_t> soldiers;
    for (const Group& g : state.groups) {
        if (g.rallyLeader != leader) continue;
        for (const Troop& t : g.troops) soldiers[t.type] += t.count;
        if (g.userId == leader) m.heroId = g.heroId;
    }
    for (const auto& [type, count] : soldiers) m.troops.push_back({type, count});
    const int64_t duration =
        m.troops.empty() ? -1
                         : durationMs(ctx, m.troops, homeX, homeY, r.targetX, r.targetY, false);
    if (duration < 0) {
        rallyComesHome(ctx, leader, homeX, homeY);
        return;
    }
    m.id = r.warnId;
    m.userId = leader;
    m.type = MARCH_RALLY;
    m.srcX = homeX, m.srcY = homeY, m.dstX = r.targetX, m.dstY = r.targetY;
    m.dstTileType = tileKindAt(ctx, m.dstX, m.dstY);
    m.start = ctx.nowMs();
    m.end = m.start + duration;
    m.groupId = state.nextGroupId++;
    r.marchId = m.id;
    r.start = m.start;
    r.end = m.end;
    state.marches[m.id] = m;
    sendMarch(ctx, m);
    schedule(ctx, m);
}

// The rally's groups fight at a player's city as one army, each losing its own soldiers.
void marchesRallyBattle(Context& ctx, const March& m) {
    MarchState& state = stateOf(ctx);
    std::vector<BattleForce> army;
    std::vector<int> ids;
    for (const Group& g : state.groups) {
        if (g.rallyLeader != m.userId) continue;
        ids.push_back(g.id);
        army.push_back({g.userId, countsOf(g.troops), {}, {}});
    }
    marchesCityBattle(ctx, army, m.userId, m.dstX, m.dstY, m.srcX, m.srcY);
    for (size_t i = 0; i < ids.size(); ++i)
        for (Group& g : state.groups)
            if (g.id == ids[i])
                g.troops = marchesTroopsOf(
                    battlesSurvivors(army[i].troops, army[i].dead, army[i].wounded));
}

// The rally's groups fight a rebel as a single march does: each loses the rebel's level in
// percent of its soldiers, and each player gets the fight's report.
void marchesRallyOnRebel(Context& ctx, const March& m) {
    const nlohmann::json* rebel = rebelDocAt(ctx, m.dstX, m.dstY);
    const int level = rebel ? rebel->value("level", 1) : 0;
    const int cfgId = rebel ? rebel->value("cfgId", kWorldmapDefaultMonster) : 0;
    std::vector<int64_t> told;
    for (Group& g : stateOf(ctx).groups) {
        if (g.rallyLeader != m.userId) continue;
        BattleForce f{g.userId, countsOf(g.troops), {}, {}};
        for (const Troop& t : g.troops)
            if (const int64_t dead = t.count * level * kRebelLossPercent / 100; dead > 0)
                f.dead.emplace_back(t.type, dead);
        marchesFall(ctx, f);
        g.troops = marchesTroopsOf(battlesSurvivors(f.troops, f.dead, {}));
        if (std::find(told.begin(), told.end(), g.userId) != told.end()) continue;
        told.push_back(g.userId);
        mailRebelFight(ctx.server(), g.userId, m.dstX, m.dstY, level, true, cfgId);
    }
}

// The rally at its target: the royal city's area decides a rally on the royal city; at a
// player's city or a rebel the rally fights; then everyone's survivors come home, each to their
// own city.
void rallyArrives(Context& ctx, const March& m) {
    pushComplete(ctx, m, false);
    if (m.dstTileType == TILE_MONUMENT) {
        royalRallyArrives(ctx.server(), m.userId);
    } else if (m.dstTileType == TILE_CITY) {
        marchesRallyBattle(ctx, m);
    } else if (rebelAt(ctx, m.dstX, m.dstY)) {
        marchesRallyOnRebel(ctx, m);
    }
    rallyComesHome(ctx, m.userId, m.dstX, m.dstY);
}

// The preparation times the rally page offers, in seconds, each less the player's rally-time
// bonus; one the bonus takes to 0 or below is not offered.
constexpr int64_t kRallyChoices[] = {300, 900, 1800, 8 * 3600};

bool marchesRallyTimeOffered(Context& ctx, int64_t seconds) {
    const int64_t less = factorsOf(ctx).rallyTime;
    return seconds > 0 && std::any_of(std::begin(kRallyChoices), std::end(kRallyChoices),
                                      [&](int64_t choice) { return choice - less == seconds; });
}

// What a rally on (x, y) is led against: the rally kind the tile takes (a player's city, a rebel,
// a resource tile a group gathers on, a temple or the royal city; none for land, forts and empty
// tiles), and whether it is the player's own side's (its owner, gatherer or holder the player or
// an ally).
struct RallyTarget {
    int kind = 0;  // 0: nothing a rally is led against
    bool ownSide = false;
};

RallyTarget marchesRallyTargetAt(Context& ctx, int64_t user, int x, int y) {
    const int alliance = allianceOfUser(ctx.world(), user);
    const auto mine = [&](int64_t owner, int ownerAlliance) {
        return (owner != 0 && (owner == user || marchesAllies(ctx, user, owner))) ||
               (alliance != 0 && ownerAlliance == alliance);
    };
    if (rebelAt(ctx, x, y)) return {RALLY_TYPE_REBEL, false};
    const int tile = tileKindAt(ctx, x, y);
    if (tile == TILE_MONUMENT)
        return {RALLY_TYPE_MONUMENT, mine(0, royalHolderAlliance(ctx.server()))};
    if (tile == TILE_CITY) {
        // A seeded city without a player of its own names its alliance itself.
        int cityAlliance = 0;
        const nlohmann::json& cities = ctx.world().doc("cities");
        if (auto it = cities.find("cities"); it != cities.end() && it->is_array()) {
            for (const auto& c : *it)
                if (c.value("x", -1) == x && c.value("y", -1) == y)
                    cityAlliance = c.value("allianceId", 0);
        }
        return {RALLY_TYPE_CITY, mine(mailCityOwnerAt(ctx.server(), x, y), cityAlliance)};
    }
    if (tile >= TILE_FARM && tile <= TILE_THEATRE) {
        for (const Group& g : stateOf(ctx).groups)
            if (g.x == x && g.y == y && g.rallyLeader == 0)
                return {RALLY_TYPE_RES, mine(g.userId, 0)};
        return {};
    }
    const nlohmann::json& temples = ctx.world().doc("temples");
    if (auto it = temples.find("temples"); it != temples.end() && it->is_array()) {
        for (const auto& t : *it)
            if (t.value("x", -1) == x && t.value("y", -1) == y)
                return {RALLY_TYPE_TEMPLE,
                        mine(t.value("owner", int64_t{0}), t.value("allianceId", 0))};
    }
    return {};
}

// A rally is checked as a march is (its target, a march slot, the soldiers and the captain in
// the city, the captain's maximum), and besides: one at a time, from an alliance, for one of the
// page's preparation times, of the kind its target takes and not on the own side.
void onRally(Context& ctx, const std::string& body) {
    protocol::RallyReqInfo ask;
    if (!parseBody(ask, body, "RALLY_REQ") || ctx.session().userId == 0) return;
    MarchState& state = stateOf(ctx);
    const int64_t user = ctx.session().userId;
    const std::vector<Troop> troops = troopsOf(ask.armylist());
    if (troops.empty()) {
        ctx.refuse(RALLY_REQ, kCodeRefused, "LC_COMMON_No_Troop");
        return;
    }
    if (state.rallies.count(user)) {
        ctx.refuse(RALLY_REQ, kCodeRefused, "LC_ALERT_rally_led");
        return;
    }
    // A rally gathers the leader's alliance, up to the leader's agora's room.
    if (allianceOfUser(ctx.world(), user) == 0) {
        ctx.refuse(RALLY_REQ, kCodeRefused, "LC_ALERT_not_in_alliance");
        return;
    }
    if (!marchesRallyTimeOffered(ctx, ask.preparetime())) {
        ctx.refuse(RALLY_REQ, kCodeRefused, "LC_ALERT_rally_time_unoffered");
        return;
    }
    const int x = ask.targetpos().xpos(), y = ask.targetpos().ypos();
    if (!marchesTargetReachable(ctx, RALLY_REQ, x, y)) return;
    const RallyTarget target = marchesRallyTargetAt(ctx, user, x, y);
    if (target.kind == 0 || target.kind != ask.type()) {
        ctx.refuse(RALLY_REQ, kCodeRefused, "LC_ALERT_rally_target_invalid");
        return;
    }
    if (target.ownSide) {
        ctx.refuse(RALLY_REQ, kCodeRefused, "LC_ALERT_rally_own_side");
        return;
    }
    if (!marchesRebelWithinGate(ctx, RALLY_REQ, x, y)) return;
    if (!marchesSlotFree(ctx, RALLY_REQ)) return;
    const int64_t capacity = marchesAgoraRoom(ctx, user, true);
    if (total(troops) > capacity) {
        ctx.refuse(RALLY_REQ, kCodeRefused, "LC_COMMON_Max");
        return;
    }
    if (!troopsLeaveCity(ctx, RALLY_REQ, countsOf(troops), ask.heroid(), true)) return;
    const int64_t now = ctx.nowMs();
    const int64_t end = now + static_cast<int64_t>(ask.preparetime()) * 1000;
    state.rallies[user] = {user, ask.type(), x, y, now, end, 0, capacity, state.nextMarchId++};
    state.groups.push_back(waitingGroup(ctx, user, ask.armylist(), ask.heroid()));
    pushGroups(ctx, user);
    marchesWarnRally(ctx, user);
    allianceWarRallyAlerts(ctx, user);
    ctx.at(end, [user](Context& later) { rallySetsOut(later, user); });
}

void onRallyJoin(Context& ctx, const std::string& body) {
    protocol::RallyReinforceInfo ask;
    if (!parseBody(ask, body, "RALLY_REINFORCE_REQ") || ctx.session().userId == 0) return;
    MarchState& state = stateOf(ctx);
    const int64_t user = ctx.session().userId, leader = ask.attackeruserid();
    const std::vector<Troop> troops = troopsOf(ask.armylist());
    const auto rally = state.rallies.find(leader);
    if (troops.empty() || rally == state.rallies.end() || rally->second.marchId != 0) {
        ctx.refuse(RALLY_REINFORCE_REQ, kCodeRefused, "LC_COMMON_No_Troop");
        return;
    }
    if (leader == user) {  // the leader's own group is in it
        ctx.refuse(RALLY_REINFORCE_REQ, kCodeRefused, "LC_ALERT_rally_joined");
        return;
    }
    // Members of the leader's alliance join, once each, within the rally's room.
    if (!marchesAllies(ctx, user, leader)) {
        ctx.refuse(RALLY_REINFORCE_REQ, kCodeRefused, "LC_ALERT_not_in_alliance");
        return;
    }
    int64_t gathered = 0;
    for (const Group& g : state.groups) {
        if (g.rallyLeader != leader) continue;
        if (g.userId == user) {
            ctx.refuse(RALLY_REINFORCE_REQ, kCodeRefused, "LC_ALERT_rally_joined");
            return;
        }
        gathered += total(g.troops);
    }
    // A join on its way holds its room already.
    bool onItsWay = false;
    forEachJoin(state, leader, [&](const March& m) {
        onItsWay = onItsWay || m.userId == user;
        gathered += total(m.troops);
    });
    if (onItsWay) {
        ctx.refuse(RALLY_REINFORCE_REQ, kCodeRefused, "LC_ALERT_rally_joined");
        return;
    }
    // A join goes where the rally goes: to monsters only from the senate level they ask.
    if (!marchesRebelWithinGate(ctx, RALLY_REINFORCE_REQ, rally->second.targetX,
                                rally->second.targetY))
        return;
    if (!marchesSlotFree(ctx, RALLY_REINFORCE_REQ)) return;
    if (gathered + total(troops) > rally->second.capacity) {
        ctx.refuse(RALLY_REINFORCE_REQ, kCodeRefused, "LC_COMMON_Max");
        return;
    }
    March m;
    std::tie(m.srcX, m.srcY) = homeOf(ctx, user);
    std::tie(m.dstX, m.dstY) = homeOf(ctx, leader);
    const int64_t duration = durationMs(ctx, troops, m.srcX, m.srcY, m.dstX, m.dstY, false);
    if (duration < 0) {
        ctx.refuse(RALLY_REINFORCE_REQ, kCodeRefused, "LC_ALERT_march_unreachable");
        return;
    }
    if (!troopsLeaveCity(ctx, RALLY_REINFORCE_REQ, countsOf(troops), ask.heroid(), true)) return;
    // The group marches to the leader's city and counts in the rally once there.
    m.id = state.nextMarchId++;
    m.userId = user;
    m.type = MARCH_RALLY_REINFORCE;
    m.dstTileType = TILE_CITY;
    m.start = ctx.nowMs();
    m.end = m.start + duration;
    m.groupId = state.nextGroupId++;
    m.heroId = ask.heroid();
    m.troops = troops;
    m.rallyLeader = leader;
    m.rallyId = rally->second.warnId;
    state.marches[m.id] = m;
    sendMarch(ctx, m);
    schedule(ctx, m);
}

// Everybody's groups of the leader's rally go home at once.
void onRallyCancel(Context& ctx, const std::string&) {
    MarchState& state = stateOf(ctx);
    const int64_t leader = ctx.session().userId;
    // A rally on its way is no longer called off.
    const auto rally = state.rallies.find(leader);
    if (rally == state.rallies.end()) {
        ctx.refuse(RALLY_CANCEL_REQ, kCodeRefused, "LC_ALERT_rally_not_joined");
        return;
    }
    if (rally->second.marchId != 0) {
        ctx.refuse(RALLY_CANCEL_REQ, kCodeRefused, "LC_ALERT_rally_set_out");
        return;
    }
    towerUnwarn(ctx, rally->second.warnId);
    state.rallies.erase(rally);
    const std::vector<Group> groups =
        takeGroups(state, [&](const Group& g) { return g.rallyLeader == leader; });
    // Everyone's soldiers are home at once, each in their own city (as when one leaves).
    for (const Group& g : groups) {
        Context owner = Context::forUser(ctx.server(), g.userId);
        troopsComeHome(owner, countsOf(g.troops), {}, g.heroId);
        pushGroups(owner, g.userId);
    }
}

// The player's group leaves a rally still gathering; a rally on its way, or one without a group
// of the player's (the leader's own is called off instead), is refused.
void onRallyLeave(Context& ctx, const std::string& body) {
    protocol::SingleUserID ask;
    if (!parseBody(ask, body, "RALLY_RECALL_GROUP_REQ")) return;
    const int64_t user = ctx.session().userId;
    const auto rally = stateOf(ctx).rallies.find(ask.userid());
    if (rally != stateOf(ctx).rallies.end() && rally->second.marchId != 0) {
        ctx.refuse(RALLY_RECALL_GROUP_REQ, kCodeRefused, "LC_ALERT_rally_set_out");
        return;
    }
    const std::vector<Group> home = takeGroups(stateOf(ctx), [&](const Group& g) {
        return g.userId == user && g.rallyLeader == ask.userid() && ask.userid() != user;
    });
    if (home.empty()) {
        ctx.refuse(RALLY_RECALL_GROUP_REQ, kCodeRefused, "LC_ALERT_rally_not_joined");
        return;
    }
    for (const Group& g : home) troopsComeHome(ctx, countsOf(g.troops), {}, g.heroId);
    pushGroups(ctx, user);
    marchesWarnRally(ctx, ask.userid());
}

// The progress of the player's groups on the tiles asked: gathered amounts on resource tiles,
// the occupation period elsewhere.
void onMyTroops(Context& ctx, const std::string& body) {
    protocol::MyMapTroopsReq ask;
    if (!parseBody(ask, body, "GET_RES_MYTROOPS_REQ")) return;
    protocol::MyMapTroops answer;
    for (const protocol::TilePos& pos : ask.poslist()) {
        for (const Group& g : stateOf(ctx).groups) {
            if (g.userId != ctx.session().userId || g.x != pos.xpos() || g.y != pos.ypos())
                continue;
            protocol::MyMapTroop* entry = answer.add_list();
            *entry->mutable_pos() = pos;
            if (g.tileType == TILE_FORT || g.tileType == TILE_LAND) {
                protocol::MapProgTroop* period = g.tileType == TILE_FORT
                                                     ? entry->mutable_forttroop()
                                                     : entry->mutable_landtroop();
                period->set_starttime(g.since);
                period->set_endtime(g.since + kOccupyMs);
            } else {
                const int64_t max = total(g.troops) * kLoadPerSoldier;
                entry->mutable_resprog()->set_maxcnt(static_cast<int>(max));
                entry->mutable_resprog()->set_cnt(static_cast<int>(marchesGathered(ctx, g)));
            }
            break;
        }
    }
    ctx.reply(GET_RES_MYTROOPS_ACK, answer);
}

AreaRegistrar marchesArea("marches", {{MARCH_REQ, onMarch},
                                      {MARCH_RECALL_REQ, onMarchRecall},
                                      {RALLY_REQ, onRally},
                                      {RALLY_REINFORCE_REQ, onRallyJoin},
                                      {RALLY_CANCEL_REQ, onRallyCancel},
                                      {RALLY_RECALL_GROUP_REQ, onRallyLeave},
                                      {GET_RES_MYTROOPS_REQ, onMyTroops}});

}  // namespace

bool marchesRallyOf(Context& ctx, int64_t leader, protocol::RallyInfo& rally) {
    MarchState& state = stateOf(ctx);
    const auto found = state.rallies.find(leader);
    if (found == state.rallies.end()) return false;
    const Rally& r = found->second;
    int64_t gathered = 0, offered = 0;
    for (const Group& g : state.groups) {
        if (g.rallyLeader != leader) continue;
        gathered += total(g.troops);
        if (g.userId == ctx.session().userId) offered += total(g.troops);
    }
    rally.mutable_targettile()->set_misc(r.targetY * 1024 + r.targetX);  // the world map's key
    rally.mutable_targettile()->set_tiletype(tileKindAt(ctx, r.targetX, r.targetY));
    rally.set_type(r.type);
    rally.set_progstart(r.start);
    rally.set_progend(r.end);
    rally.set_stat(r.marchId != 0        ? RALLY_STAT_MARCH
                   : ctx.nowMs() < r.end ? RALLY_STAT_PREPARE
                                         : RALLY_STAT_WAITING);
    rally.set_curcnt(static_cast<int32_t>(std::min<int64_t>(gathered, INT32_MAX)));
    rally.set_maxcnt(static_cast<int32_t>(std::min<int64_t>(r.capacity, INT32_MAX)));
    rally.set_myoffercnt(static_cast<int32_t>(std::min<int64_t>(offered, INT32_MAX)));
    return true;
}

std::vector<HeldLand> marchesHeldLands(Context& ctx) {
    std::vector<HeldLand> out;
    for (const Group& g : stateOf(ctx).groups)
        if (g.tileType == TILE_LAND && g.rallyLeader == 0)
            out.push_back({g.x, g.y, g.userId, g.since, g.since + kOccupyMs});
    return out;
}

void marchesClearLands(Context& ctx, int x, int y, int range,
                       const std::function<bool(int64_t)>& spared) {
    const std::vector<Group> struck = takeGroups(stateOf(ctx), [&](const Group& g) {
        return g.tileType == TILE_LAND && g.rallyLeader == 0 && std::abs(g.x - x) <= range &&
               std::abs(g.y - y) <= range && !spared(g.userId);
    });
    for (const Group& g : struck) {
        Context owner = Context::forUser(ctx.server(), g.userId);
        pushGroups(owner, g.userId);
        groupMarchesHome(owner, g, MARCH_OCCUPY_BACK, 0, g.x, g.y);
    }
}

std::vector<int64_t> marchesRallyLeaders(Context& ctx) {
    std::vector<int64_t> out;
    for (const auto& [leader, rally] : stateOf(ctx).rallies) out.push_back(leader);
    return out;
}

std::vector<RallyGroupView> marchesRallyGroups(Context& ctx, int64_t leader) {
    std::vector<RallyGroupView> out;
    for (const Group& g : stateOf(ctx).groups) {
        if (g.rallyLeader != leader) continue;
        RallyGroupView view{g.id, g.userId, {}};
        for (const Troop& t : g.troops) view.troops.emplace_back(t.type, t.count);
        out.push_back(std::move(view));
    }
    return out;
}

std::vector<RallyGroupView> marchesRallyJoins(Context& ctx, int64_t leader) {
    std::vector<RallyGroupView> out;
    forEachJoin(stateOf(ctx), leader, [&](const March& m) {
        out.push_back({m.id, m.userId, countsOf(m.troops), m.start, m.end});
    });
    return out;
}

std::vector<CityAttackView> marchesCityAttacks(Context& ctx) {
    std::vector<CityAttackView> out;
    for (const auto& [id, m] : stateOf(ctx).marches)
        if (m.type == MARCH_OCCUPY && m.dstTileType == TILE_CITY)
            out.push_back({m.userId, m.srcX, m.srcY, m.dstX, m.dstY, m.start, m.end});
    return out;
}

// A group standing on its tile as the other areas see it.
TileTroopsView standingView(Context& ctx, const Group& g) {
    TileTroopsView v{g.id, g.userId, g.heroId, countsOf(g.troops), 0, 0, g.since, 0};
    if (g.tileType >= TILE_FARM && g.tileType <= TILE_THEATRE) {
        const int64_t all =
            std::min(total(g.troops) * kLoadPerSoldier, worldmapResLeft(ctx, g.x, g.y));
        v.gatheredAll = g.since + (all + kGatherPerSecond - 1) / kGatherPerSecond * 1000;
    }
    return v;
}

std::vector<TileTroopsView> marchesTroopsAt(Context& ctx, int x, int y) {
    std::vector<TileTroopsView> out;
    for (const Group& g : stateOf(ctx).groups)
        if (g.x == x && g.y == y && g.rallyLeader == 0) out.push_back(standingView(ctx, g));
    for (const auto& [id, m] : stateOf(ctx).marches)
        if (m.type == MARCH_REINFORCE && m.dstX == x && m.dstY == y)
            out.push_back({m.groupId, m.userId, m.heroId, countsOf(m.troops), m.id, m.end, 0, 0});
    return out;
}

std::vector<StandingGroupView> marchesStandingGroups(Context& ctx) {
    std::vector<StandingGroupView> out;
    for (const Group& g : stateOf(ctx).groups)
        if (g.rallyLeader == 0) out.push_back({g.x, g.y, standingView(ctx, g)});
    return out;
}

protocol::ReinforceInfo marchesGarrisonOf(Context& ctx, int64_t host) {
    return marchesGarrison(ctx, host);
}

bool marchesSendHome(Context& ctx, int64_t owner) {
    const int64_t host = ctx.session().userId;
    const std::vector<Group> home = takeGroups(stateOf(ctx), [&](const Group& g) {
        return host != 0 && g.host == host && g.userId == owner;
    });
    if (home.empty()) return false;
    Context sender = Context::forUser(ctx.server(), owner);
    pushGroups(sender, owner);
    for (const Group& g : home) groupMarchesHome(sender, g, MARCH_REINFORCE_BACK, 0, g.x, g.y);
    marchesPushGarrison(ctx, host);
    return true;
}

bool marchesSpeedUp(Context& ctx, int marchId, int percent, int uses, int ack) {
    return marchesSpeedUpMarch(ctx, marchId, percent, uses, ack);
}

std::optional<int64_t> marchesProgressEnd(Context& ctx, int marchId) {
    const MarchState& state = stateOf(ctx);
    const auto it = state.marches.find(marchId);
    if (it == state.marches.end() || it->second.userId != ctx.session().userId ||
        it->second.type == MARCH_RALLY)
        return std::nullopt;
    return it->second.end;
}

int64_t marchesDurationMs(const std::vector<std::pair<int, int64_t>>& troops, int srcX, int srcY,
                          int dstX, int dstY, double bonusPercent) {
    bool any = false;
    for (const auto& [type, count] : troops) any = any || count > 0;
    const int speed = any ? slowestSpeedOf(troops) : kScoutSpeed;
    return MarchTime_Ms(dstX - srcX, dstY - srcY, speed, bonusPercent, false);
}

}  // namespace devserver
