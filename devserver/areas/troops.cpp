// The troops' area of the development server: training (timed by the sample WarriorData's train
// time, or at once for diamonds) with its cancel and its speed-ups, healing the wounded (0.4 of
// the training cost, the heal time of the same table, at most the hospitals' capacity), dismissal,
// the wall's repair and its recovery steps (the sample game constants), the army statistics and the
// captains' advance. Each player's troops, wounded, trainings, heal, wall and captains are kept
// beside the seed, seeded from seed/troops.json (its "default" entry for a player it does not
// name).
#include "devserver/Troops.h"

#include "CProto.pb.h"
#include "devserver/Area.h"
#include "devserver/Buildings.h"
#include "devserver/Costs.h"
#include "devserver/Items.h"
#include "devserver/Resources.h"
#include "devserver/SampleTables.h"
#include "devserver/World.h"
#include "devserver/areas/alliance_help.h"
#include "devserver/areas/events.h"
#include "devserver/areas/quests.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/ui/troops/WallRepairPrice.h"
#include "script/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace devserver {
namespace {

// Keeps one Army per player and changes it from three sides: requests from the client, timers on
// the server clock, and functions that other areas call when troops march, fight or are sped up.
// armyOf builds the Army from the seed on first use, and later calls work on that same object.
// Handlers that cost something check the request first, then charge, then change the army and send
// the new state. Training and heal timers are not withdrawn on a change; they remember the
// progress id and end time they were set for and do nothing when these no longer match.
constexpr int kProgTroops = 2;
constexpr int kProgTreat = 6;
// Sent as the type of a TROOP_NTF, telling the client why the soldiers changed: a plain change, a
// finished training or a finished heal.
constexpr int kTroopsChanged = 0, kTroopsTrained = 1, kTroopsHealed = 2;
constexpr int kDismissCity = 1, kDismissWounded = 2;
// Being an index and not a mask, it has to be shifted before use: bit 4 of misc is the value 1 <<
// 4 = 16.
constexpr int kMiscEndureRecoverBit = 4;  // MISC_BIT_CITY_ENDURE_RECOVER, a bit index
constexpr int kWallType = 18;
constexpr int kHeroInCity = 1;
constexpr int kHeroMarching = 2;

// A running training. Its cost is not stored: a cancel computes it again from troop and count, so
// these two must stay as they were when the player paid. start and end are server clock
// milliseconds.
struct Training {
    int progId = 0;
    int attacker = 0;
    int troop = 0, count = 0;
    int64_t start = 0, end = 0;
};
// The one heal a player can have running. Its soldiers were taken out of Army::wounded when it
// began and join Army::troops when it ends, so in between they are counted here alone.
struct Heal {
    int progId = 0;
    std::map<int, int> troops;
    int64_t start = 0, end = 0;
};
// Soldiers on a march are counted twice, in troops and in away, and what stands in the city is the
// difference. Code that moves or kills soldiers must keep away within troops for a kind, or the
// city's count turns negative.
struct Army {
    std::map<int, int64_t> troops;  // troop id -> soldiers, in the city and out on marches
    std::map<int, int64_t> away;    // troop id -> soldiers out on marches
    std::map<int, int> wounded;
    // The key allows one training per attacker type at a time; onTrain refuses a second one as
    // busy.
    std::map<int, Training> trainings;  // by attacker type
    std::optional<Heal> heal;
    int endure = 0, misc = 0;
    // Keeps the recovery steps to a single chain: a login, a wall hit and a repair all ask for a
    // step, and without this flag each would start a chain of its own and the wall would recover
    // several times as fast.
    bool recovering = false;  // a recovery step is scheduled
    std::vector<protocol::BaseHero> heroes;
    std::vector<protocol::ArmyFightBonus> bonuses;
};
// Handlers hold an Army reference while they call others that look the army up again. This works
// because std::map does not move its entries when new ones are added; a container that moves them
// would leave those references dangling.
struct TroopsAreaState {
    std::map<int64_t, Army> armies;
    // Shared by the trainings and heals of every player and raised before use, so the first id
    // given is 9001 and no two progresses share one.
    int nextProg = 9000;
};

// ---- Sample data

const std::map<std::pair<int, int>, int64_t>& warriorColumn(const char* column) {
    // Loads a column on its first request and keeps it for the life of the process. The returned
    // reference stays good because later columns do not move the earlier ones in the map.
    static std::map<std::string, std::map<std::pair<int, int>, int64_t>> columns;
    auto it = columns.find(column);
    if (it == columns.end())
        it = columns.emplace(column, sampleTableColumn("WarriorData.bin", column, false)).first;
    return it->second;
}
// The table value of a troop, or -1 when the table has no row for it. Callers depend on the
// negative value to tell an unknown troop from a real zero.
int64_t warrior(int troop, const char* column) {
    const auto& values = warriorColumn(column);
    const auto it = values.find({troop, 0});
    return it == values.end() ? -1 : it->second;
}

// The kind of training slot a troop uses. An unknown troop gives -1, which onTrain refuses along
// with 0.
int attackerOf(int troop) {
    return static_cast<int>(warrior(troop, "INT_AtkType"));
}

// ---- The player's army and resources

nlohmann::json& troopsSeedOf(Context& ctx) {
    // Looks up by the user id as text, since JSON object keys are strings, and falls back to the
    // "default" entry.
    nlohmann::json& players = ctx.world().doc("troops")["players"];
    const std::string id = std::to_string(ctx.session().userId);
    return players.contains(id) ? players[id] : players["default"];
}

// Finds the session user's army, building it on the first call. Soldiers come from the player's
// record, the wounded from the troops seed, and the wall's endurance from the seed if it names
// one, else from the record. Later edits to either seed do not reach an army already built.
Army& armyOf(Context& ctx) {
    TroopsAreaState& s = ctx.world().areaState<TroopsAreaState>();
    const int64_t userId = ctx.session().userId;
    auto it = s.armies.find(userId);
    if (it != s.armies.end()) return it->second;
    Army& a = s.armies[userId];
    if (const nlohmann::json* player = ctx.world().player(userId)) {
        // Adds instead of assigning, so a kind listed twice counts in full: 100 and 50 of one type
        // give 150.
        for (const auto& t : player->value("troops", nlohmann::json::array()))
            a.troops[t.value("type", 0)] += t.value("count", 0);
        a.endure = player->value("CityEndure", 0);
    }
    const nlohmann::json& seed = troopsSeedOf(ctx);
    for (const auto& w : seed.value("wounded", nlohmann::json::array()))
        a.wounded[w.value("type", 0)] += w.value("count", 0);
    a.endure = seed.value("CityEndure", a.endure);
    // A player record with captains of its own (a newcomer's) has those, else the seed's.
    const nlohmann::json* player = ctx.world().player(userId);
    const nlohmann::json& captains = player && player->contains("heroes") ? *player : seed;
    for (const auto& h : captains.value("heroes", nlohmann::json::array())) {
        protocol::BaseHero hero;
        hero.set_id(h.value("ID", 0));
        hero.set_advlevel(h.value("AdvLevel", 0));
        hero.set_status(h.value("Status", kHeroInCity));
        a.heroes.push_back(hero);
    }
    // troopsFightBonuses gives whole hundredths, and dividing by 100 turns them back into the
    // seed's figures: 12.5 in the seed arrives as 1250 and is sent as 12.5.
    for (const TroopBonus& b : troopsFightBonuses(ctx.world(), userId)) {
        protocol::ArmyFightBonus bonus;
        bonus.set_armytype(b.kind);
        bonus.set_attbonus(static_cast<float>(b.attack) / 100);
        bonus.set_defbonus(static_cast<float>(b.defence) / 100);
        bonus.set_healthbnous(static_cast<float>(b.health) / 100);
        a.bonuses.push_back(bonus);
    }
    return a;
}

// The cost of `count` soldiers of a troop, in tenths of its training cost (4: healing).
std::map<int, int64_t> costOf(int troop, int64_t count, int64_t tenths) {
    std::map<int, int64_t> cost;
    const std::pair<int, const char*> columns[] = {{kFood, "INT_FoodReq"},
                                                   {kWood, "INT_WoodReq"},
                                                   {kIron, "INT_IronReq"},
                                                   {kCoin, "INT_CoinReq"}};
    for (const auto& [type, column] : columns) {
        // A missing column value is -1 and counts as free; unclamped it would turn the cost into a
        // gain.
        const int64_t unit = std::max<int64_t>(warrior(troop, column), 0);
        // Multiplies before dividing, so the fraction is dropped once for the whole count: at 7
        // per soldier, 3 soldiers healed at 4 tenths cost 7 * 3 * 4 / 10 = 8. With 10 tenths the
        // division is exact, which lets a cancel give back just what the training took.
        cost[type] += unit * count * tenths / 10;
    }
    return cost;
}

protocol::TroopProgInfo progOf(const Training& t) {
    protocol::TroopProgInfo p;
    protocol::ProArmyInfo* a = p.add_troops();
    a->set_armytype(t.troop);
    a->set_armycount(t.count);
    p.set_progid(t.progId);
    p.set_progstart(t.start);
    p.set_progend(t.end);
    p.set_armytype(t.attacker);
    return p;
}

// The soldiers a captain leads: the ArmyCnt of the captain's advance level × the player's
// MaxArmyCountPercent, the send page's maximum.
int64_t captainMaximum(Context& ctx, const protocol::BaseHero& captain) {
    static const auto counts = sampleTableColumn("HeroAdvanceData.bin", "ArmyCnt", false);
    const auto it = counts.find({captain.advlevel(), 0});
    // With no row for the advance level the maximum is 0, so such a captain can lead no soldiers.
    if (it == counts.end()) return 0;
    return scaled(it->second, factorsOf(ctx).maxArmyCount);
}

// Soldiers of a kind standing in the city: all of them less those on marches, with a missing entry
// counted as 0. Of 300 soldiers with 100 out, 200 are here.
int64_t inCity(const Army& a, int troop) {
    const auto total = a.troops.find(troop);
    const auto out = a.away.find(troop);
    return (total == a.troops.end() ? 0 : total->second) - (out == a.away.end() ? 0 : out->second);
}

// Sends the full picture, soldiers and running trainings alike, whatever the cause, so the army
// must be up to date before the call. type and attacker only tell the client what to react to;
// attacker 0 names no training.
void pushTroops(Context& ctx, int type, int attacker = 0) {
    const Army& a = armyOf(ctx);
    protocol::TroopInfo info;
    for (const auto& [troop, count] : a.troops) {
        protocol::ProArmyInfo* total = info.add_totaltroops();
        total->set_armytype(troop);
        // Counts are kept in 64 bits but the message has 32, so a larger number is sent as
        // INT32_MAX instead of wrapping to a negative one.
        total->set_armycount(static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX)));
        // The city's lines are its soldiers there: a kind all out on the map has none.
        const int64_t there = inCity(a, troop);
        if (there <= 0) continue;
        protocol::ProArmyInfo* city = info.add_citytroops();
        city->set_armytype(troop);
        city->set_armycount(static_cast<int32_t>(std::min<int64_t>(there, INT32_MAX)));
    }
    for (const auto& [attackerType, t] : a.trainings) *info.add_progs() = progOf(t);
    info.set_armytype(attacker);
    info.set_type(type);
    ctx.reply(TROOP_NTF, info);
}

// The hospital's state: the wounded still waiting and, while a heal runs, its soldiers and times.
// The two lists do not overlap, since a heal's soldiers leave the wounded when it starts.
protocol::RepairFactoryInfo factoryOf(const Army& a) {
    protocol::RepairFactoryInfo info;
    for (const auto& [troop, count] : a.wounded) {
        // Kinds healed or dismissed down to zero stay in the map and are left out here.
        if (count <= 0) continue;
        protocol::ProArmyInfo* p = info.add_pendinglist();
        p->set_armytype(troop);
        p->set_armycount(count);
    }
    if (a.heal) {
        for (const auto& [troop, count] : a.heal->troops) {
            protocol::ProArmyInfo* p = info.add_repairinglist();
            p->set_armytype(troop);
            p->set_armycount(count);
        }
        info.set_progid(a.heal->progId);
        info.set_progstart(a.heal->start);
        info.set_progend(a.heal->end);
    }
    return info;
}

protocol::SyncMisc miscOf(Context& ctx, const Army& a) {
    protocol::SyncMisc m;
    m.set_maxmaptroopcount(factorsOf(ctx).maxMarches);
    m.set_cityendure(a.endure);
    m.set_misc(a.misc);
    return m;
}

// The full endurance at the wall's level. Without a wall, or without a row for its level, it is 0
// unless the table has a row for level 0, and the wall then counts as whole: no recovery is
// scheduled and a repair is refused.
int maxEndure(Context& ctx) {
    static const auto rows = sampleTableColumn("WallsData.bin", "MaxEndure", false);
    int level = 0;
    for (const Building& b : buildingsOf(ctx).buildings)
        if (b.type == kWallType) level = b.level;
    const auto it = rows.find({level, 0});
    return it == rows.end() ? 0 : static_cast<int>(it->second);
}

// ---- Training

void finishTraining(Context& ctx, int attacker) {
    Army& a = armyOf(ctx);
    const auto it = a.trainings.find(attacker);
    if (it == a.trainings.end()) return;
    a.troops[it->second.troop] += it->second.count;
    // Copied out because the erase below destroys the entry, while the quests still need both
    // figures.
    const int troop = it->second.troop, count = it->second.count;
    eventsOnSoldiersTrained(ctx, count);
    allianceHelpEnded(ctx, kProgTroops, it->second.progId);
    // Erased before the push, which would otherwise still list the finished training as running.
    a.trainings.erase(it);
    pushTroops(ctx, kTroopsTrained, attacker);
    questsOnTroopsTrained(ctx, troop, count);
}

// Finishes the training with this progress id when the clock reaches its end (a later speed-up
// schedules its own end; the stale one finds a different end and does nothing).
void scheduleTraining(Context& ctx, const Training& t) {
    const int attacker = t.attacker, progId = t.progId;
    const int64_t end = t.end;
    // Captures plain values and looks the army up again when it fires, since by then the training
    // may have been cancelled, sped up or replaced by a new one of the same attacker type.
    ctx.at(end, [attacker, progId, end](Context& later) {
        Army& a = armyOf(later);
        const auto it = a.trainings.find(attacker);
        if (it != a.trainings.end() && it->second.progId == progId && it->second.end == end)
            finishTraining(later, attacker);
    });
}

// Soldiers a troop building of `level` trains at once (BarrackData x the capacity factor).
int64_t batchOf(Context& ctx, int level) {
    static const auto counts = sampleTableColumn("BarrackData.bin", "INT_ArmyCnt", false);
    const auto it = counts.find({level, 0});
    // An unknown level trains nobody: the limit of 0 makes onTrain refuse any count.
    return it == counts.end() ? 0 : scaled(it->second, factorsOf(ctx).munitionsCapacity);
}

// Starts a training or, for diamonds, adds the soldiers at once. Every check comes before the
// charge and nothing after it can refuse, so a refused request costs nothing.
void onTrain(Context& ctx, const std::string& body) {
    protocol::TroopTrainInfo req;
    if (!parseBody(req, body, "TROOP_TRAIN_REQ") || ctx.session().userId == 0) return;
    // A request must name exactly one kind of soldier. With none or several, troop and count
    // become 0 and the check on count below refuses it.
    const int troop = req.troops_size() == 1 ? req.troops(0).armytype() : 0;
    const int count = req.troops_size() == 1 ? req.troops(0).armycount() : 0;
    const int64_t unitSeconds = warrior(troop, "INT_TrainTime");
    const int attacker = attackerOf(troop);
    Army& a = armyOf(ctx);
    if (count <= 0 || unitSeconds < 0 || attacker <= 0 || a.trainings.count(attacker)) {
        ctx.refuse(TROOP_TRAIN_REQ, kCodeRefused,
                   attacker > 0 && a.trainings.count(attacker) ? TextKey("LC_ALERT_train_busy")
                                                               : TextKey("LC_ALERT_bad_request"));
        return;
    }
    // The troop's building at its unlock level, and no more soldiers than it trains at once.
    const UserBuildings& city = buildingsOf(ctx);
    const int building = static_cast<int>(warrior(troop, "INT_PreBuildType"));
    const int level = buildingLevelOf(city, building);
    if (level <= 0 || level < warrior(troop, "INT_PreBuildLevel")) {
        ctx.refuse(TROOP_TRAIN_REQ, kCodeRefused, "LC_ALERT_train_locked");
        return;
    }
    if (count > batchOf(ctx, level)) {
        ctx.refuse(TROOP_TRAIN_REQ, kCodeRefused, "LC_ALERT_train_too_many");
        return;
    }
    // The time of the whole batch, with the player's training factor applied. The diamonds for an
    // instant training are priced on this shortened time and come on top of the resources.
    const int64_t seconds = scaled(unitSeconds * count, factorsOf(ctx).trainTime);
    Price price;
    price.resources = costOf(troop, count, 10);
    if (req.instant()) price.resources[kDiamond] += diamondsForSeconds(seconds);
    if (!charge(ctx, TROOP_TRAIN_REQ, price)) return;
    Training t;
    t.attacker = attacker;
    t.troop = troop;
    t.count = count;
    // An instant training gets no progress id, timer or trainings entry, so the answer carries
    // just the attacker type.
    if (req.instant()) {
        protocol::TroopProgInfo ack;
        ack.set_armytype(attacker);
        ctx.reply(TROOP_TRAIN_ACK, ack);
        a.troops[troop] += count;
        eventsOnSoldiersTrained(ctx, count);
        pushTroops(ctx, kTroopsTrained, attacker);
        return;
    }
    t.progId = ++ctx.world().areaState<TroopsAreaState>().nextProg;
    t.start = ctx.nowMs();
    // The table counts in seconds and the clock in milliseconds.
    t.end = t.start + seconds * 1000;
    a.trainings[attacker] = t;
    ctx.reply(TROOP_TRAIN_ACK, progOf(t));
    scheduleTraining(ctx, t);
}

void onCancelTrain(Context& ctx, const std::string& body) {
    protocol::TroopTrainCancelInfo req;
    if (!parseBody(req, body, "TROOP_TRAIN_CANCEL_REQ") || ctx.session().userId == 0) return;
    Army& a = armyOf(ctx);
    // The request's index is the attacker type, the key of the running training.
    const auto it = a.trainings.find(req.index());
    if (it == a.trainings.end()) {
        ctx.refuse(TROOP_TRAIN_CANCEL_REQ, kCodeRefused, "LC_ALERT_train_not_running");
        return;
    }
    // The resources come back whole.
    nlohmann::json* player = ctx.world().player(ctx.session().userId);
    // Recomputes the cost paid at the start. No diamonds can be owed, because an instant training
    // never enters trainings. The timer already set finds no training with its id and does
    // nothing.
    for (const auto& [type, amount] : costOf(it->second.troop, it->second.count, 10))
        if (player) (*player)["resources"][std::to_string(type)] = resourceOf(ctx, type) + amount;
    allianceHelpEnded(ctx, kProgTroops, it->second.progId);
    a.trainings.erase(it);
    sendResources(ctx);
    pushTroops(ctx, kTroopsChanged, req.index());
}

// ---- Healing

void finishHeal(Context& ctx) {
    // Ends the running heal, called by its timer or by a speed-up. The wounded are not touched
    // here, as onRepair took them off when the heal began.
    Army& a = armyOf(ctx);
    if (!a.heal) return;
    int64_t healed = 0;
    for (const auto& [troop, count] : a.heal->troops) {
        a.troops[troop] += count;
        healed += count;
    }
    allianceHelpEnded(ctx, kProgTreat, a.heal->progId);
    // Cleared before factoryOf builds the notice, so the client no longer sees these soldiers
    // under repair; the progress id is read before that.
    a.heal.reset();
    ctx.reply(REPAIR_NTF, factoryOf(a));
    pushTroops(ctx, kTroopsHealed);
    questsOnTroopsHealed(ctx, healed);
}

// Needs a running heal, as it reads a.heal without checking. Called again after a speed-up, it
// adds a timer for the new end, and the older timer no longer matches.
void scheduleHeal(Context& ctx) {
    const Army& a = armyOf(ctx);
    const int progId = a.heal->progId;
    const int64_t end = a.heal->end;
    ctx.at(end, [progId, end](Context& later) {
        const Army& now = armyOf(later);
        if (now.heal && now.heal->progId == progId && now.heal->end == end) finishHeal(later);
    });
}

// The heal time with the heal-time bonus, as the hospital page computes it: ⌊T ÷ (1 + bonus ÷
// 100)⌋.
int64_t healSeconds(int64_t seconds, double bonusPercent) {
    if (!std::isfinite(bonusPercent) || bonusPercent <= -100 || bonusPercent > 1e6) return seconds;
    // Works in whole millionths so that the floor is exact: for 600 seconds and a bonus of 25 the
    // divisor is 1,250,000 and the result 600,000,000 / 1,250,000 = 480. The 128-bit product
    // cannot overflow for a 64-bit time.
    const int64_t divisor = 1'000'000 + std::llround(bonusPercent * 10'000);
    return static_cast<int64_t>(static_cast<__int128>(seconds) * 1'000'000 / divisor);
}

// The wounded the hospitals heal at once, as the hospital page shows the capacity: HospitalData's
// INT_ArmyCnt of each hospital's level, summed, times the player's hospital factor taken to two
// decimals (halves up), floored.
int64_t troopsHospitalCapacity(Context& ctx) {
    static const auto counts = sampleTableColumn("HospitalData.bin", "INT_ArmyCnt", false);
    int64_t sum = 0;
    for (const Building& b : buildingsOf(ctx).buildings) {
        if (b.type != MainCity_Type_Hospital) continue;
        const auto it = counts.find({b.level, 0});
        if (it != counts.end()) sum += it->second;
    }
    const double factor = factorsOf(ctx).hospitalMax;
    // A factor that is not finite, is negative or is absurdly large is ignored and the plain sum
    // used. Otherwise a sum of 333 with a factor of 1.25 gives 333 * 125 / 100 = 416.
    if (!std::isfinite(factor) || factor < 0 || factor > 1e6) return sum;
    return static_cast<int64_t>(static_cast<__int128>(sum) * std::llround(factor * 100) / 100);
}

// Heals chosen wounded, over time or at once for diamonds. The whole list is checked before
// anything is charged, and one bad line refuses the entire request, as does a heal already
// running.
void onRepair(Context& ctx, const std::string& body) {
    protocol::RepairReqInfo req;
    if (!parseBody(req, body, "REPAIR_REQ") || ctx.session().userId == 0) return;
    Army& a = armyOf(ctx);
    // Summed in 64 bits: a peer's counts are any 32-bit numbers, and only what the wounded hold
    // (32-bit) passes the check below.
    std::map<int, int64_t> asked;
    int64_t seconds = 0;
    std::map<int, int64_t> cost;
    bool valid = !a.heal && req.repairlist_size() > 0;
    for (const protocol::ProArmyInfo& p : req.repairlist()) {
        if (p.armycount() <= 0) {
            valid = false;
            continue;
        }
        // Lines naming the same kind are added up before the check, so two lines of 60 cannot pass
        // against 100 wounded: the second brings the sum to 120.
        asked[p.armytype()] += p.armycount();
        const int64_t unit = warrior(p.armytype(), "INT_RepairTime");
        if (unit < 0 || asked[p.armytype()] > a.wounded[p.armytype()]) valid = false;
        seconds += std::max<int64_t>(unit, 0) * p.armycount();
        for (const auto& [type, amount] : costOf(p.armytype(), p.armycount(), 4))
            cost[type] += amount;
    }
    std::map<int, int> chosen;
    int64_t healed = 0;
    for (const auto& [troop, count] : asked) {
        healed += count;
        // Filled only for a valid request, where each count is at most the wounded held, an int,
        // so the cast loses nothing.
        if (valid) chosen[troop] = static_cast<int>(count);
    }
    if (!valid) {
        ctx.refuse(REPAIR_REQ, kCodeRefused, "LC_ALERT_heal_invalid");
        return;
    }
    // The limit is on the soldiers of all kinds together. A single heal runs at a time, so this
    // request alone has to fit.
    if (healed > troopsHospitalCapacity(ctx)) {
        ctx.refuse(REPAIR_REQ, kCodeRefused, "LC_ALERT_heal_over_capacity");
        return;
    }
    seconds = healSeconds(seconds, factorsOf(ctx).hospitalCostTime);
    // Priced on the time after the heal-time bonus, so the bonus makes an instant heal cheaper
    // too.
    if (req.instant()) cost[kDiamond] += diamondsForSeconds(seconds);
    if (!charge(ctx, REPAIR_REQ, Price{cost, {}})) return;
    // Taken off at the start and not at the end, so soldiers under treatment cannot be dismissed
    // or chosen again meanwhile.
    for (const auto& [troop, count] : chosen) a.wounded[troop] -= count;
    if (req.instant()) {
        for (const auto& [troop, count] : chosen) a.troops[troop] += count;
        ctx.reply(REPAIR_ACK, factoryOf(a));
        pushTroops(ctx, kTroopsHealed);
        questsOnTroopsHealed(ctx, healed);
        return;
    }
    a.heal = Heal{++ctx.world().areaState<TroopsAreaState>().nextProg, chosen, ctx.nowMs(),
                  ctx.nowMs() + seconds * 1000};
    ctx.reply(REPAIR_ACK, factoryOf(a));
    scheduleHeal(ctx);
}

void onDismissTroop(Context& ctx, const std::string& body) {
    protocol::DismissTroopInfo req;
    if (!parseBody(req, body, "DISMISS_TROOP_REQ") || ctx.session().userId == 0) return;
    Army& a = armyOf(ctx);
    const int troop = req.troop().armytype();
    const int count = req.troop().armycount();
    // City soldiers are checked against those at home and not the total: with 300 soldiers and 100
    // marching, at most 200 can go. Otherwise the total could fall below the number away. Zero or
    // negative counts and unknown dismissal types are refused too.
    if (count <= 0 || (req.dismisstype() == kDismissCity && inCity(a, troop) < count) ||
        (req.dismisstype() == kDismissWounded && a.wounded[troop] < count) ||
        (req.dismisstype() != kDismissCity && req.dismisstype() != kDismissWounded)) {
        ctx.refuse(DISMISS_TROOP_REQ, kCodeRefused, "LC_ALERT_dismiss_too_many");
        return;
    }
    if (req.dismisstype() == kDismissCity) {
        a.troops[troop] -= count;
        pushTroops(ctx, kTroopsChanged);
    } else {
        a.wounded[troop] -= count;
        ctx.reply(REPAIR_NTF, factoryOf(a));  // before the answer, as the hospital expects
    }
    ctx.reply(DISMISS_TROOP_ACK);
}

// ---- Wall

// One recovery step: the hastened amount while the recovery bit is set, else the normal one.
void scheduleRecovery(Context& ctx) {
    // Schedules one step, which schedules the next until the wall is whole. With a gain of 10 and
    // a full wall of 1000, 985 goes to 995, then to 1000, and the chain stops. It can be called
    // freely: it does nothing while a step is pending or the wall is full.
    Army& a = armyOf(ctx);
    if (a.recovering || a.endure >= maxEndure(ctx)) return;
    a.recovering = true;
    const int64_t step = gameConstant(gameconst::WallRepairTime, 300) * 1000;
    ctx.at(ctx.nowMs() + step, [](Context& later) {
        Army& now = armyOf(later);
        // Has to be cleared before the call at the end of this step, which would otherwise see a
        // step still pending and stop the chain.
        now.recovering = false;
        const int max = maxEndure(later);
        // The wall was made whole while the step waited, for instance by a diamond repair, so
        // there is nothing to add or report.
        if (now.endure >= max) return;
        // Read when the step fires and not when it is set, so hastening also works on a step
        // already waiting.
        const bool hastened = (now.misc >> kMiscEndureRecoverBit) & 1;
        const int64_t gain =
            gameConstant(hastened ? gameconst::WallRepairHasten : gameconst::WallRepairRecover, 10);
        now.endure = static_cast<int>(std::min<int64_t>(now.endure + gain, max));
        if (now.endure >= max) now.misc &= ~(1 << kMiscEndureRecoverBit);
        later.reply(SYNC_MISC, miscOf(later, now));
        scheduleRecovery(later);
    });
}

// Id 1 restores the wall at once for diamonds; id 0 sets the recovery bit for free and makes the
// steps larger until the wall is full. Other ids, and a wall already whole, are refused.
void onFixEndure(Context& ctx, const std::string& body) {
    protocol::SingleInt32 req;
    if (!parseBody(req, body, "FIX_CITY_ENDURE_REQ") || ctx.session().userId == 0) return;
    Army& a = armyOf(ctx);
    const int max = maxEndure(ctx);
    if (a.endure >= max || (req.id() != 0 && req.id() != 1)) {
        ctx.refuse(FIX_CITY_ENDURE_REQ, kCodeRefused, "LC_BUILD_Walls_perfect");
        return;
    }
    if (req.id() == 1) {
        // The page's own price rule: a part diamond charged whole.
        const int64_t per = std::max<int64_t>(gameConstant(gameconst::WallRepairCost, 100), 1);
        const int64_t price = WallRepair_Diamonds(max - a.endure, per);
        if (!charge(ctx, FIX_CITY_ENDURE_REQ, Price{{{kDiamond, price}}, {}})) return;
        a.endure = max;
        // A whole wall needs no hastening; left set, the bit would speed up the recovery from the
        // next hit.
        a.misc &= ~(1 << kMiscEndureRecoverBit);
    } else {
        a.misc |= 1 << kMiscEndureRecoverBit;
    }
    ctx.accept(FIX_CITY_ENDURE_REQ);
    ctx.reply(SYNC_MISC, miscOf(ctx, a));
    scheduleRecovery(ctx);
}

void onSyncMisc(Context& ctx, const std::string&) {
    if (ctx.session().userId == 0) return;
    ctx.reply(SYNC_MISC, miscOf(ctx, armyOf(ctx)));
}

// ---- Statistics and captains

void onArmyStatics(Context& ctx, const std::string&) {
    if (ctx.session().userId == 0) return;
    protocol::UserArmySimpleStatics answer;
    for (const protocol::ArmyFightBonus& b : armyOf(ctx).bonuses) *answer.add_list() = b;
    ctx.reply(GET_ARMY_STATICS_ACK, answer);
}

// A captain in the city advances when the senate has the advance row's level and the player
// holds the items of the captain's row (its Cost, "item#count" joined by ";"), which are taken.
void onHeroAdvance(Context& ctx, const std::string& body) {
    protocol::SingleInt32 req;
    if (!parseBody(req, body, "HERO_ADVANCE_REQ") || ctx.session().userId == 0) return;
    // Read once and kept, keyed by captain id and advance level, so a row holds the price for
    // leaving that level.
    static const std::map<std::pair<int, int>, std::string> costs = [] {
        std::map<std::pair<int, int>, std::string> out;
        for (const SampleRow& r : readSampleTable("HeroData.bin"))
            out[{cellInt(r, "ID"), cellInt(r, "AdvLevel")}] =
                r.count("Cost") ? r.at("Cost") : std::string();
        return out;
    }();
    static const auto senateLevels = sampleTableColumn("HeroAdvanceData.bin", "MinSenateLv", false);
    for (protocol::BaseHero& h : armyOf(ctx).heroes) {
        if (h.id() != req.id()) continue;
        const auto cost = costs.find({h.id(), h.advlevel()});
        const auto senate = senateLevels.find({h.advlevel(), 0});
        // No price, or no row for the next level, means the captain can go no further. The break
        // leads to the refusal at the end, which an id the player does not hold also reaches.
        if (cost == costs.end() || cost->second.empty() || !costs.count({h.id(), h.advlevel() + 1}))
            break;
        if (h.status() != kHeroInCity || senate == senateLevels.end() ||
            buildingLevelOf(buildingsOf(ctx), MainCity_Type_Senate) < senate->second) {
            ctx.refuse(HERO_ADVANCE_REQ, kCodeRefused, "LC_ALERT_captain_not_ready");
            return;
        }
        Price price;
        std::stringstream entries(cost->second);
        for (std::string e; std::getline(entries, e, ';');) {
            const size_t hash = e.find('#');
            // For "12#3;15#1" this takes 3 of item 12 and 1 of item 15, as atoi stops at the "#".
            // An entry without "#" is skipped, and an item named twice is added up.
            if (hash != std::string::npos)
                price.items[std::atoi(e.c_str())] += std::atoi(e.c_str() + hash + 1);
        }
        if (!charge(ctx, HERO_ADVANCE_REQ, price, "LC_ALERT_not_have_itemtype")) return;
        h.set_advlevel(h.advlevel() + 1);
        ctx.reply(SYNC_HERO_INFO, h);
        return;
    }
    ctx.refuse(HERO_ADVANCE_REQ, kCodeRefused, "LC_ALERT_captain_max_level");
}

// Ties the request codes to their handlers; a new request of this area needs a line here to be
// answered.
AreaRegistrar troopsArea("troops", {{TROOP_TRAIN_REQ, onTrain},
                                    {TROOP_TRAIN_CANCEL_REQ, onCancelTrain},
                                    {REPAIR_REQ, onRepair},
                                    {DISMISS_TROOP_REQ, onDismissTroop},
                                    {FIX_CITY_ENDURE_REQ, onFixEndure},
                                    {SYNC_MISC_REQ, onSyncMisc},
                                    {GET_ARMY_STATICS_REQ, onArmyStatics},
                                    {HERO_ADVANCE_REQ, onHeroAdvance}});

// A first login learns its training bonuses, resources, soldiers, wounded, captains and wall.
LoginPushRegistrar troopsPushes("troops", 200, [](Context& ctx) {
    // For a player not seen before, this call builds the army that the pushes below report.
    Army& a = armyOf(ctx);
    // The factors every page prices and times with, as the player's tables give them.
    ctx.reply(SYNC_USER_BONUS, userBonusOf(ctx));
    sendResources(ctx);
    pushTroops(ctx, kTroopsChanged);
    ctx.reply(REPAIR_NTF, factoryOf(a));
    protocol::HeroList heroes;
    for (const protocol::BaseHero& h : a.heroes) *heroes.add_list() = h;
    ctx.reply(SYNC_HERO_LIST, heroes);
    ctx.reply(SYNC_MISC, miscOf(ctx, a));
    // Starts the recovery of a wall seeded below its maximum. On a repeated login a pending step
    // keeps this from starting a second chain.
    scheduleRecovery(ctx);
});

}  // namespace

// Shortens a training or heal by ms, or ends it at once when ms is negative. With 60 seconds left,
// 15,000 leaves 45 seconds and 60,000 or more finishes it. Returns false, with nothing sent or
// changed, when the player has no such progress. An ack of 0 sends no answer; otherwise the answer
// goes out before the new state.
bool speedUpTroopProgress(Context& ctx, int progType, int progId, int64_t ms, int ack) {
    Army& a = armyOf(ctx);
    if (progType == kProgTroops) {
        for (auto& [attacker, t] : a.trainings) {
            if (t.progId != progId) continue;
            if (ack != 0) ctx.reply(ack);
            t.end = ms < 0 ? ctx.nowMs() : t.end - ms;
            if (t.end <= ctx.nowMs()) {
                // Erases the entry that the loop stands on, so the loop must be left straight
                // after, as the return below does.
                finishTraining(ctx, attacker);
            } else {
                pushTroops(ctx, kTroopsChanged, attacker);
                // The old timer stays set for the former end; it will find a different end, or no
                // training, and do nothing.
                scheduleTraining(ctx, t);
            }
            return true;
        }
    } else if (progType == kProgTreat && a.heal && a.heal->progId == progId) {
        if (ack != 0) ctx.reply(ack);
        a.heal->end = ms < 0 ? ctx.nowMs() : a.heal->end - ms;
        if (a.heal->end <= ctx.nowMs()) {
            finishHeal(ctx);
        } else {
            ctx.reply(REPAIR_NTF, factoryOf(a));
            scheduleHeal(ctx);
        }
        return true;
    }
    return false;
}

// The end on the server clock in milliseconds, or nothing when no training or heal of this player
// has the id.
std::optional<int64_t> troopProgressEnd(Context& ctx, int progType, int progId) {
    const Army& a = armyOf(ctx);
    if (progType == kProgTroops) {
        for (const auto& [attacker, t] : a.trainings)
            if (t.progId == progId) return t.end;
    } else if (progType == kProgTreat && a.heal && a.heal->progId == progId) {
        return a.heal->end;
    }
    return std::nullopt;
}

// Sends soldiers and, if named, a captain out of the city. All checks come before the first
// change, so a refusal, sent under the caller's request code, leaves the army as it was. The
// soldiers stay in the total and are added to those away until troopsComeHome.
bool troopsLeaveCity(Context& ctx, int api, const TroopCounts& troops, int heroId,
                     bool needCaptain) {
    Army& a = armyOf(ctx);
    std::map<int, int64_t> asked;
    for (const auto& [type, count] : troops) {
        if (count <= 0) continue;
        // Adds up repeated kinds, so that two entries of 60 are held against 100 soldiers as 120
        // and not passed one by one.
        asked[type] += count;
    }
    for (const auto& [type, count] : asked) {
        if (count > inCity(a, type)) {
            ctx.refuse(api, kCodeRefused, "LC_COMMON_No_Troop");
            return false;
        }
    }
    protocol::BaseHero* captain = nullptr;
    for (protocol::BaseHero& h : a.heroes)
        if (heroId > 0 && h.id() == heroId) captain = &h;
    // A captain that is named must exist and be in the city even when the march could do without
    // one; a heroId of 0 or less names none.
    if ((needCaptain || heroId > 0) && (!captain || captain->status() != kHeroInCity)) {
        ctx.refuse(api, kCodeRefused, "LC_ALERT_Not_enough_captain");
        return false;
    }
    if (captain) {
        int64_t total = 0;
        for (const auto& [type, count] : asked) total += count;
        if (total > captainMaximum(ctx, *captain)) {
            ctx.refuse(api, kCodeRefused, "LC_ALERT_march_too_many");
            return false;
        }
    }
    for (const auto& [type, count] : asked) a.away[type] += count;
    if (!asked.empty()) pushTroops(ctx, kTroopsChanged);
    if (captain) {
        captain->set_status(kHeroMarching);
        ctx.reply(SYNC_HERO_INFO, *captain);
    }
    return true;
}

// Undoes troopsLeaveCity. troops must be the whole party that left, the lost included, since those
// not named stay counted as away. With 500 soldiers and 200 out, a return of 200 with 50 lost
// leaves 0 away and 450 in the city. Both counts stop at zero.
void troopsComeHome(Context& ctx, const TroopCounts& troops, const TroopCounts& lost, int heroId) {
    Army& a = armyOf(ctx);
    for (const auto& [type, count] : troops) {
        int64_t& out = a.away[type];
        out = std::max<int64_t>(0, out - count);
    }
    for (const auto& [type, count] : lost) {
        int64_t& total = a.troops[type];
        total = std::max<int64_t>(0, total - count);
    }
    if (!troops.empty()) pushTroops(ctx, kTroopsChanged);
    for (protocol::BaseHero& h : a.heroes) {
        if (heroId <= 0 || h.id() != heroId) continue;
        h.set_status(kHeroInCity);
        ctx.reply(SYNC_HERO_INFO, h);
    }
}

// Takes losses from the soldiers in the city; those on marches are out of reach here. Wounded
// soldiers leave the troops and join the hospital's waiting list.
void troopsHurt(Context& ctx, const TroopCounts& dead, const TroopCounts& wounded) {
    Army& a = armyOf(ctx);
    const auto fall = [&](int type, int64_t count) {
        // Caps the loss at the soldiers still at home and returns what was really taken; a
        // negative count takes none.
        const int64_t fallen = std::clamp<int64_t>(count, 0, std::max<int64_t>(0, inCity(a, type)));
        a.troops[type] -= fallen;
        return fallen;
    };
    // The dead go first and the wounded get what is left: with 100 at home, 80 dead and 50 wounded
    // leave 0 soldiers and just 20 wounded.
    for (const auto& [type, count] : dead) fall(type, count);
    bool hurt = false;
    for (const auto& [type, count] : wounded) {
        const int64_t fallen = fall(type, count);
        int& held = a.wounded[type];
        held = static_cast<int>(std::min<int64_t>(int64_t{held} + fallen, INT32_MAX));
        hurt = hurt || fallen > 0;
    }
    if (dead.empty() && !hurt) return;
    pushTroops(ctx, kTroopsChanged);
    if (hurt) ctx.reply(REPAIR_NTF, factoryOf(a));
}

// Lowers the wall's endurance, down to 0 at the least, and returns what is left. Negative damage
// counts as none, so a hit cannot repair the wall. If a recovery step is already waiting, it goes
// on as planned.
int troopsWallHit(Context& ctx, int64_t damage) {
    Army& a = armyOf(ctx);
    a.endure = static_cast<int>(std::max<int64_t>(a.endure - std::max<int64_t>(damage, 0), 0));
    ctx.reply(SYNC_MISC, miscOf(ctx, a));
    scheduleRecovery(ctx);
    return a.endure;
}

// Kinds with nobody at home are left out, so the counts given are all above zero.
TroopCounts troopsInCity(Context& ctx) {
    const Army& a = armyOf(ctx);
    TroopCounts out;
    for (const auto& [type, count] : a.troops)
        if (inCity(a, type) > 0) out.emplace_back(type, inCity(a, type));
    return out;
}

// Reads without building an army, so -1 can mean that the player's army has not been set up yet as
// well as that he has no such captain.
int troopsCaptainAdvance(World& world, int64_t userId, int heroId) {
    const TroopsAreaState& s = world.areaState<TroopsAreaState>();
    const auto army = s.armies.find(userId);
    if (army == s.armies.end()) return -1;
    for (const protocol::BaseHero& h : army->second.heroes)
        if (h.id() == heroId) return h.advlevel();
    return -1;
}

// Read from the seed, because the captains kept in the army carry just an id, an advance level and
// a status. Values that are not whole numbers are skipped.
std::vector<int> troopsCaptainSkills(Context& ctx, int heroId) {
    std::vector<int> skills;
    for (const auto& h : troopsSeedOf(ctx).value("heroes", nlohmann::json::array())) {
        if (h.value("ID", 0) != heroId) continue;
        for (const auto& skill : h.value("skills", nlohmann::json::array()))
            if (skill.is_number_integer()) skills.push_back(skill.get<int>());
    }
    return skills;
}

// Works for any user id and builds no army; armyOf itself calls it while filling a new one, so it
// must not call armyOf in turn.
std::vector<TroopBonus> troopsFightBonuses(World& world, int64_t userId) {
    nlohmann::json& players = world.doc("troops")["players"];
    const std::string id = std::to_string(userId);
    const nlohmann::json& seed = players.contains(id) ? players[id] : players["default"];
    const auto hundredths = [](const nlohmann::json& b, const char* key) {
        // Rounds instead of cutting off: 0.29 * 100 comes out slightly below 29 in floating point,
        // and a plain cast would give 28.
        return static_cast<int64_t>(std::lround(b.value(key, 0.0) * 100));
    };
    std::vector<TroopBonus> out;
    for (const auto& b : seed.value("bonuses", nlohmann::json::array()))
        out.push_back({b.value("ArmyType", 0), hundredths(b, "AttBonus"), hundredths(b, "DefBonus"),
                       hundredths(b, "HealthBnous")});
    return out;
}

// The speed of a mixed party is that of its slowest kind: speeds of 40 and 25 give 25. Kinds with
// no soldiers or no table value are passed over, and -1 means that none was left to judge by.
int slowestSpeedOf(const TroopCounts& troops) {
    int64_t slowest = -1;
    for (const auto& [type, count] : troops) {
        const int64_t speed = warrior(type, "INT_Speed");
        if (count <= 0 || speed < 0) continue;
        if (slowest < 0 || speed < slowest) slowest = speed;
    }
    return static_cast<int>(slowest);
}

}  // namespace devserver
