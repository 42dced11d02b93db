// The quests' area of the development server: each player's main quests, timed (daily and
// alliance) quests, daily activities and prize-centre prizes, seeded from seed/quests.json.
// Progress comes from what the player does in the other areas (buildings, training, healing,
// research, achievements, rebels: questsOnBuildingLevel, ...); rewards are paid once (Grants.h), to
// a quest that is finished; timed quests run on the server clock (speed-ups move their end) and
// both lists are renewed each period, or at once by a reset item (106 daily, 107 alliance) once
// emptied; prizes are kept until claimed once, and pay their items then.
#include "devserver/areas/quests.h"
#include "devserver/Costs.h"
#include "devserver/Grants.h"

#include "CProto.pb.h"
#include "devserver/Area.h"
#include "devserver/Buildings.h"
#include "devserver/JsonMessage.h"
#include "devserver/Research.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "game/Enum/Cmd.h"
#include "script/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace devserver {
namespace {

// Status values shared with the client.
constexpr int kQuestNormal = 0, kQuestFinish = 1;
// Timed quests have their own scale, with 0 for not begun, so 1 means running here while the same
// 1 means finished for a main quest. Compare a status only with the constants of its own list.
constexpr int kTimedOpened = 1, kTimedFinish = 2;
// Activities use the two main quest values and then this one. A taken activity stays in the list
// until the period ends, whereas claimed main and timed quests are erased.
constexpr int kEventTaken = 2;
// Main quest kinds (INT_Type) that the server counts.
constexpr int kKindBuilding = 1, kKindGoal = 3, kKindTraining = 4, kKindAchievement = 5,
              kKindMonster = 6, kKindResearch = 7;
// Goals of kind 3 (INT_Param1, their names in TypedefineData category 2) that the server counts.
constexpr int kGoalHealed = 5;
// Activity kinds (Type) and what one step of each is worth.
constexpr int kActivityTraining = 1, kActivityBuilding = 2, kActivityResearch = 3;
constexpr int kPrizeRebelKiller = 413;
// Used by renewMs when the seed gives no period, or one that is not positive.
constexpr int64_t kDefaultRenewMs = 24LL * 3600 * 1000;
// Prize ids start above 32 bits, as the live server's do.
constexpr int64_t kFirstPrizeId = (int64_t{1} << 32) + 1;
// Resource types as the client counts them.
constexpr int kFood = 1, kWood = 2, kIron = 4, kCoin = 5, kDiamond = 6, kExp = 10;

// There is no claimed state, because onQuestReward erases the quest once its reward is granted.
struct MainQuest {
    int id = 0;
    int status = kQuestNormal;
};

// One player's quest state, created on first use and filled from the seed by questsOf. The
// counters are running totals that a new period does not reset; startPeriod replaces only the
// timed quests, the activities and periodStart.
struct UserQuests {
    // Kept apart from the entry's existence because grantPrize can create the entry before
    // questsOf has filled it.
    bool seeded = false;
    std::vector<MainQuest> main;
    std::map<int, int64_t> trained;  // soldiers trained by army type
    int64_t healed = 0;              // soldiers healed
    int rebels = 0;                  // rebels beaten
    std::set<int> achievements;      // reached, by the id quests name in INT_Param1
    std::vector<protocol::DailyQuestInfo> timed;
    // A whole multiple of the renewal length. It is also part of the grant keys of timed quests
    // and activities, so a changed start makes the same ids claimable again.
    int64_t periodStart = 0;    // start of the timed quests' and activities' period
    std::map<int, int> resets;  // timed lists renewed by a reset item, by class (all periods)
    std::vector<protocol::DailyEventNode> events;
    std::vector<protocol::PrizeInfo> prizes;
};

// The std::map keeps references to a player's record valid while other players are added, which
// the handlers rely on when they hold a UserQuests&.
struct QuestsState {
    std::map<int64_t, UserQuests> users;
    // One counter for all players, used by both seeded prizes and grantPrize. Ids must stay unique
    // because the grant key of a claim is built from the prize id alone.
    int64_t nextPrizeId = kFirstPrizeId;
};

// One integer column of a quest table, by quest id.
int64_t column(const char* file, const char* name, int id) {
    // Each column is loaded on its first use and kept for the life of the process, so the quest
    // lookups in the loops below cost only map searches.
    static std::map<std::string, std::map<std::pair<int, int>, int64_t>> tables;
    const std::string key = std::string(file) + "/" + name;
    auto it = tables.find(key);
    if (it == tables.end()) it = tables.emplace(key, sampleTableColumn(file, name, false)).first;
    const auto cell = it->second.find({id, 0});
    // A missing row or cell reads as 0, and callers count on it: a timed quest without a class is
    // skipped, and an award without an amount pays nothing.
    return cell == it->second.end() ? 0 : cell->second;
}
int64_t quest(const char* name, int id) {
    return column("QuestData.bin", name, id);
}
int64_t timedQuest(const char* name, int id) {
    return column("DailyquestData.bin", name, id);
}

// Picks the player's own entry, then "default", then an empty object. The empty object is static
// because the function returns a reference.
const nlohmann::json& seedOf(World& world, int64_t userId) {
    static const nlohmann::json kEmpty = nlohmann::json::object();
    const nlohmann::json& users = world.doc("quests")["users"];
    if (!users.is_object()) return kEmpty;
    if (auto it = users.find(std::to_string(userId)); it != users.end()) return *it;
    if (auto it = users.find("default"); it != users.end()) return *it;
    return kEmpty;
}

int64_t renewMs(World& world) {
    const int64_t ms = world.doc("quests").value("renewMs", kDefaultRenewMs);
    // The period is used as a divisor in questsOf, so zero must not get through; a negative one is
    // replaced as well.
    return ms > 0 ? ms : kDefaultRenewMs;
}

// Reads a list of ids in seed order, duplicates included. A missing key or a value that is not an
// array gives an empty list, and entries that are not integers are skipped.
std::vector<int> ids(const nlohmann::json& seed, const char* key) {
    std::vector<int> out;
    if (auto it = seed.find(key); it != seed.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_number_integer()) out.push_back(v.get<int>());
    return out;
}

// The seed's timed quests of a class (0: every class) appended to the list.
void questsFillTimed(Context& ctx, UserQuests& u, int dclass) {
    const nlohmann::json& seed = seedOf(ctx.world(), ctx.session().userId);
    for (int id : ids(seed, "timed")) {
        // Drops ids with no class in the table, which includes ids the table does not have.
        if (timedQuest("INT_Class", id) <= 0) continue;
        if (dclass != 0 && timedQuest("INT_Class", id) != dclass) continue;
        // The status is left unset and so reads as 0, the one value from which onBeginTimed will
        // start a quest.
        protocol::DailyQuestInfo q;
        q.set_id(id);
        q.set_dclass(static_cast<int>(timedQuest("INT_Class", id)));
        q.set_dtype(static_cast<int>(timedQuest("INT_Type", id)));
        // The table counts in seconds and the server clock in milliseconds, so 300 becomes 300000.
        // onBeginTimed adds this directly to nowMs.
        q.set_needtime(timedQuest("INT_Time", id) * 1000);
        q.set_foodaward(static_cast<int>(timedQuest("INT_FoodAward", id)));
        q.set_woodaward(static_cast<int>(timedQuest("INT_WoodAward", id)));
        q.set_ironaward(static_cast<int>(timedQuest("INT_IronAward", id)));
        q.set_coinaward(static_cast<int>(timedQuest("INT_CoinAward", id)));
        q.set_expaward(static_cast<int>(timedQuest("INT_ExpAward", id)));
        u.timed.push_back(q);
    }
}

// The timed quests and activities of a new period, from the seed.
void startPeriod(Context& ctx, UserQuests& u, int64_t start) {
    const nlohmann::json& seed = seedOf(ctx.world(), ctx.session().userId);
    u.periodStart = start;
    // Whatever is left of the old period goes, including runs in progress and finished quests not
    // yet claimed. Class 0 in the next call then refills both classes.
    u.timed.clear();
    questsFillTimed(ctx, u, 0);
    u.events.clear();
    if (auto it = seed.find("events"); it != seed.end() && it->is_array()) {
        for (const auto& e : *it) {
            protocol::DailyEventNode node;
            fillFromJson(node, e);
            // Progress is set after the seed is copied in, so points or a status written there
            // have no effect. An activity that needs no points starts out finished, since
            // addActivityPoints would have no step left to count.
            node.set_curpoints(0);
            node.set_status(node.needpoints() <= 0 ? kQuestFinish : kQuestNormal);
            u.events.push_back(node);
        }
    }
}

// A research quest: its research (INT_Param1) at its level (INT_Param2, at least 1).
bool questsResearchDone(Context& ctx, int id) {
    // The floor of 1 matters when the level column is missing or 0: without it, a research still
    // at level 0 would already meet the quest.
    return researchLevelOf(ctx, static_cast<int>(quest("INT_Param1", id))) >=
           std::max<int64_t>(1, quest("INT_Param2", id));
}

// One building of the right type at or above the level is enough; levels of several buildings are
// not added up. The quest hook for buildings applies the same test to the level just reached.
bool buildingDone(Context& ctx, int id) {
    const int type = static_cast<int>(quest("INT_Param1", id));
    const int64_t level = quest("INT_Param2", id);
    for (const Building& b : buildingsOf(ctx).buildings)
        if (b.type == type && b.level >= level) return true;
    return false;
}

// Gives the player's record, brought up to date with the clock. There is no timer here: seeding,
// renewal and the finishing of runs all happen on this call, so read the lists through it. It may
// rebuild the timed list, so do not keep a pointer into that list across another call.
UserQuests& questsOf(Context& ctx) {
    QuestsState& s = ctx.world().areaState<QuestsState>();
    UserQuests& u = s.users[ctx.session().userId];
    if (!u.seeded) {
        u.seeded = true;
        const nlohmann::json& seed = seedOf(ctx.world(), ctx.session().userId);
        // A record's own main quests (a newcomer's) stand before the seed's.
        const nlohmann::json* record = ctx.world().player(ctx.session().userId);
        // Only the "main" and "finished" lists can come from the player record. Prizes, activities
        // and timed quests are still read from the seed.
        const nlohmann::json& mainSeed =
            record && record->contains("quests") && (*record)["quests"].is_object()
                ? (*record)["quests"]
                : seed;
        const std::vector<int> finished = ids(mainSeed, "finished");
        for (int id : ids(mainSeed, "main")) {
            const int64_t kind = quest("INT_Type", id);
            // Building and research quests are checked against the player's present levels,
            // because a level reached before seeding will not be reported again. The other kinds
            // start unfinished unless listed, as their counters begin with the events that follow.
            const bool done = std::count(finished.begin(), finished.end(), id) > 0 ||
                              (kind == kKindBuilding && buildingDone(ctx, id)) ||
                              (kind == kKindResearch && questsResearchDone(ctx, id));
            u.main.push_back({id, done ? kQuestFinish : kQuestNormal});
        }
        if (auto it = seed.find("prizes"); it != seed.end() && it->is_array()) {
            for (const auto& p : *it) {
                protocol::PrizeInfo prize;
                // Ids are taken as players are first seeded, so a seeded prize's id depends on the
                // order in which players arrive.
                prize.set_id(s.nextPrizeId++);
                prize.set_type(p.value("Type", 0));
                prize.set_createtime(ctx.nowMs());
                if (auto info = p.find("info"); info != p.end())
                    fillFromJson(*prize.mutable_info(), *info);
                u.prizes.push_back(prize);
            }
        }
        const int64_t period = renewMs(ctx.world());
        // Integer division rounds down to a period boundary. With a period of 86400000 and a clock
        // of 90000000, the quotient is 1 and the start is 86400000, so players share the same
        // boundaries whenever they first log in.
        startPeriod(ctx, u, ctx.nowMs() / period * period);
    }
    // The clock moves on: a new period renews the lists; runs that reached their end finish.
    const int64_t period = renewMs(ctx.world());
    // The new start is worked out from the clock and not by adding one period, so a player away
    // for several periods gets a single renewal into the current one.
    if (ctx.nowMs() >= u.periodStart + period) startPeriod(ctx, u, ctx.nowMs() / period * period);
    // A run ends at its end time exactly, not just after it. The change is not announced here; the
    // client sees it the next time the quest or its list is sent.
    for (protocol::DailyQuestInfo& q : u.timed)
        if (q.status() == kTimedOpened && q.progend() <= ctx.nowMs()) q.set_status(kTimedFinish);
    return u;
}

void sendMainList(Context& ctx, int type, const std::vector<MainQuest>& list) {
    protocol::QuestListAckInfo ack;
    ack.set_type(type);
    for (const MainQuest& q : list) {
        protocol::QuestBasicInfo* info = ack.add_listinfo();
        info->set_id(q.id);
        info->set_status(q.status);
    }
    ctx.reply(QUEST_LIST_ACK, ack);
}

void sendTimedList(Context& ctx, UserQuests& u) {
    protocol::GetDailyQuestListAckInfo ack;
    ack.set_lastupdatetime(u.periodStart);
    ack.set_updatetimelength(static_cast<int>(renewMs(ctx.world())));
    for (const auto& q : u.timed) *ack.add_questlist() = q;
    ctx.reply(GET_DAILY_QUEST_LIST_ACK, ack);
}

void sendEvents(Context& ctx, UserQuests& u) {
    protocol::DailyEventInfo ack;
    // The client is sent the moment of the next renewal here, while the timed list carries the
    // start and the length separately.
    ack.set_nextupdatetime(u.periodStart + renewMs(ctx.world()));
    for (const auto& e : u.events) *ack.add_events() = e;
    ctx.reply(DAILY_EVENT_ACK, ack);
}

// Completes the main quests `done` says are met and tells the client of each.
template <class Done>
void completeMain(Context& ctx, UserQuests& u, Done done) {
    // Quests already finished are skipped, so a repeated event sends no second notice. Counters
    // must be raised before this is called, because the predicates read the totals from the
    // record. The quest stays in the list until its reward is claimed.
    for (MainQuest& q : u.main) {
        if (q.status != kQuestNormal || !done(q.id)) continue;
        q.status = kQuestFinish;
        protocol::QuestCompleteNtfInfo ntf;
        ntf.mutable_info()->set_id(q.id);
        ntf.mutable_info()->set_status(q.status);
        ctx.reply(QUEST_COMPLETE_NTF, ntf);
    }
}

// Adds points to the running activities of `kind` and tells the client of those that changed.
void addActivityPoints(Context& ctx, UserQuests& u, int kind, int64_t points) {
    protocol::DailyEventUpdateNtf ntf;
    for (protocol::DailyEventNode& e : u.events) {
        if (e.type() != kind || e.status() != kQuestNormal || points <= 0) continue;
        // Points are capped at the need: 90 of 100 plus 20 gives 100, not 110, and finishes the
        // activity. Later points then skip it, because its status is no longer normal.
        e.set_curpoints(std::min(e.needpoints(), e.curpoints() + points));
        if (e.curpoints() >= e.needpoints()) e.set_status(kQuestFinish);
        *ntf.add_events() = e;
    }
    // Nothing is sent when no activity of this kind was still running.
    if (ntf.events_size() == 0) return;
    ntf.set_nextupdatetime(u.periodStart + renewMs(ctx.world()));
    ctx.reply(DAILY_EVENT_UPDATE_NTF, ntf);
}

nlohmann::json* me(Context& ctx) {
    return ctx.world().player(ctx.session().userId);
}

// Checked before questsOf by the handlers and hooks. It also guarantees that me() is not null,
// which mayTakeClass depends on.
bool loggedInWithRecord(Context& ctx) {
    return ctx.session().userId != 0 && me(ctx) != nullptr;
}

// ---- Main quests

void onQuestReward(Context& ctx, const std::string& body) {
    protocol::QuestGetRewardReqInfo req;
    if (!parseBody(req, body, "QUEST_GET_REWARD_REQ")) return;
    protocol::QuestGetRewardAckInfo ack;
    ack.set_id(req.id());
    // Failure is the default, so a missing login, an unknown quest, an unfinished one or a refused
    // grant are all answered with this same ack and a false result.
    ack.set_result(false);
    if (loggedInWithRecord(ctx)) {
        UserQuests& u = questsOf(ctx);
        const auto it = std::find_if(u.main.begin(), u.main.end(),
                                     [&](const MainQuest& q) { return q.id == req.id(); });
        const int id = req.id();
        // Built from the id in the request before that id is checked. This pays nothing by itself:
        // the grant is reached only if the quest is in the player's list and finished.
        const Reward award{{{kFood, quest("INT_FoodAward", id)},
                            {kWood, quest("INT_WoodAward", id)},
                            {kIron, quest("INT_IronAward", id)},
                            {kCoin, quest("INT_CoinAward", id)},
                            {kDiamond, quest("INT_DiamondAward", id)},
                            {kExp, quest("INT_ExpAward", id)}},
                           {}};
        if (it != u.main.end() && it->status == kQuestFinish &&
            grant(ctx, "quest/" + std::to_string(id), award)) {
            // Erased only after the grant succeeded, so a refused grant leaves the quest in the
            // list.
            u.main.erase(it);
            ack.set_result(true);
        }
    }
    ctx.reply(QUEST_GET_REWARD_ACK, ack);
}

// ---- Timed quests

protocol::DailyQuestInfo* timedOf(UserQuests& u, int id, int dclass) {
    // The class must match as well as the id, so a request cannot reach a quest of one class by
    // naming the other.
    for (protocol::DailyQuestInfo& q : u.timed)
        if (q.id() == id && q.dclass() == dclass) return &q;
    return nullptr;
}

// Class 1 is open to everyone, class 2 needs an alliance, and other values are refused. The player
// record is dereferenced, so loggedInWithRecord must have been checked first.
bool mayTakeClass(Context& ctx, int dclass) {
    return dclass == 1 || (dclass == 2 && me(ctx)->value("AllianceID", int64_t{0}) > 0);
}

void onTimedList(Context& ctx, const std::string&) {
    if (!loggedInWithRecord(ctx)) return;
    sendTimedList(ctx, questsOf(ctx));
}

void onBeginTimed(Context& ctx, const std::string& body) {
    protocol::BeginDailyQuestReqInfo req;
    if (!parseBody(req, body, "BEGIN_DAILY_QUEST_REQ") || !loggedInWithRecord(ctx)) return;
    UserQuests& u = questsOf(ctx);
    protocol::DailyQuestInfo* q = timedOf(u, req.id(), req.dailyoralliance());
    // One quest may run per class, so a running class 1 quest does not hold up class 2. questsOf
    // has just finished the runs whose time is over, so those do not count as busy.
    const bool busy = std::any_of(u.timed.begin(), u.timed.end(), [&](const auto& o) {
        return o.dclass() == req.dailyoralliance() && o.status() == kTimedOpened;
    });
    if (!q || busy || q->status() != 0 || !mayTakeClass(ctx, req.dailyoralliance())) {
        ctx.refuse(BEGIN_DAILY_QUEST_REQ, kCodeRefused, "LC_ALERT_quest_cannot_start");
        return;
    }
    q->set_status(kTimedOpened);
    q->set_progstart(ctx.nowMs());
    // The end is stored as a point on the server clock. Speed-ups only move this value, and
    // questsOf compares it with the present time.
    q->set_progend(ctx.nowMs() + q->needtime());
    protocol::BeginDailyQuestAckInfo ack;
    *ack.mutable_questinfo() = *q;
    ctx.reply(BEGIN_DAILY_QUEST_ACK, ack);
}

void onTimedReward(Context& ctx, const std::string& body) {
    protocol::GetDailyQuestRewardReqInfo req;
    if (!parseBody(req, body, "GET_DAILY_QUEST_REWARD_REQ") || !loggedInWithRecord(ctx)) return;
    UserQuests& u = questsOf(ctx);
    protocol::DailyQuestInfo* q = timedOf(u, req.id(), req.dailyoralliance());
    if (!q || q->status() != kTimedFinish) {
        ctx.refuse(GET_DAILY_QUEST_REWARD_REQ, kCodeRefused, "LC_ALERT_quest_not_finished");
        return;
    }
    const Reward award{{{kFood, q->foodaward()},
                        {kWood, q->woodaward()},
                        {kIron, q->ironaward()},
                        {kCoin, q->coinaward()},
                        {kExp, q->expaward()}},
                       {}};
    // A timed quest is claimed once per period and class, and again after each reset.
    const std::string key = "timed/" + std::to_string(u.periodStart) + "/" +
                            std::to_string(q->dclass()) + "/" + std::to_string(q->id()) + "/" +
                            std::to_string(u.resets[q->dclass()]);
    // The reset count in the key is what lets the same quest pay twice in one period: before a
    // reset the key ends in 0, after the first reset in 1.
    if (!grant(ctx, key, award)) {
        ctx.refuse(GET_DAILY_QUEST_REWARD_REQ, kCodeRefused, "LC_QUEST_Quest_title2");
        return;
    }
    // Turns the pointer into an index to erase by. q no longer points at this quest afterwards,
    // which is why the reply takes its id from the request.
    u.timed.erase(u.timed.begin() + (q - u.timed.data()));
    protocol::GetDailyQuestRewardAckInfo ack;
    ack.set_id(req.id());
    ctx.reply(GET_DAILY_QUEST_REWARD_ACK, ack);
}

// ---- Daily activities

void onEvents(Context& ctx, const std::string&) {
    if (!loggedInWithRecord(ctx)) return;
    sendEvents(ctx, questsOf(ctx));
}

void onEventReward(Context& ctx, const std::string& body) {
    protocol::GetDailyEventRewardReq req;
    if (!parseBody(req, body, "GET_DAILY_EVENT_REWARD_REQ") || !loggedInWithRecord(ctx)) return;
    UserQuests& u = questsOf(ctx);
    const auto it = std::find_if(u.events.begin(), u.events.end(),
                                 [&](const auto& e) { return e.id() == req.id(); });
    if (it == u.events.end() || it->status() != kQuestFinish) {
        ctx.refuse(GET_DAILY_EVENT_REWARD_REQ, kCodeRefused, "LC_ALERT_reward_not_ready");
        return;
    }
    const nlohmann::json& item = seedOf(ctx.world(), ctx.session().userId)["eventItem"];
    protocol::GetDailyEventRewardAckInfo ack;
    ack.set_itemid(item.is_object() ? item.value("ID", 0) : 0);
    ack.set_itemcnt(item.is_object() ? item.value("Amount", 1) : 1);
    // The claim's multiplier is the server's roll, which the seed may fix ("Crit"). Without one
    // the claim is no critical hit, sent as 0 as the harvest sends it (no badge), and the bag
    // gets the amount once.
    const int crit = item.is_object() ? std::max(item.value("Crit", 0), 0) : 0;
    ack.set_crit(crit);
    // What the pop-up shows is what the bag gets, once per activity and period.
    const std::string key =
        "activity/" + std::to_string(u.periodStart) + "/" + std::to_string(it->id());
    // The item count is multiplied by at least 1: an amount of 5 with a crit of 3 puts 15 in the
    // bag, and with a crit of 0 it puts in 5 while the reply still says 0.
    if (!grant(ctx, key,
               Reward{{}, {{ack.itemid(), int64_t{ack.itemcnt()} * std::max(crit, 1)}}})) {
        ctx.refuse(GET_DAILY_EVENT_REWARD_REQ, kCodeRefused, "LC_QUEST_Daily_title");
        return;
    }
    // Marked and not erased, so the client still shows it as taken, and the update sent after the
    // ack carries this status.
    it->set_status(kEventTaken);
    ctx.reply(GET_DAILY_EVENT_REWARD_ACK, ack);
    protocol::DailyEventUpdateNtf ntf;
    *ntf.add_events() = *it;
    ntf.set_nextupdatetime(u.periodStart + renewMs(ctx.world()));
    ctx.reply(DAILY_EVENT_UPDATE_NTF, ntf);
}

// ---- Prizes

void onPrizeList(Context& ctx, const std::string& body) {
    protocol::SingleInt64 ask;
    if (!parseBody(ask, body, "GET_PRIZE_LIST")) return;
    protocol::PrizeList list;
    // A session without a login or record still gets an answer, an empty list, where the claim
    // handler stays silent.
    if (loggedInWithRecord(ctx))
        for (const auto& p : questsOf(ctx).prizes) *list.add_list() = p;
    ctx.reply(GET_PRIZE_LIST_ACK, list);
}

void onPrizeClaim(Context& ctx, const std::string& body) {
    protocol::SingleInt64 req;
    if (!parseBody(req, body, "GET_PRIZE_REQ") || !loggedInWithRecord(ctx)) return;
    UserQuests& u = questsOf(ctx);
    const auto it = std::find_if(u.prizes.begin(), u.prizes.end(),
                                 [&](const auto& p) { return p.id() == req.id(); });
    Reward reward;
    // Entries for the same item are added together, so 2 and 3 of one id are granted as 5.
    if (it != u.prizes.end())
        for (const protocol::ProItemInfo& item : it->info().item())
            reward.items[item.id()] += item.amount();
    if (it == u.prizes.end() || !grant(ctx, "prize/" + std::to_string(req.id()), reward)) {
        ctx.refuse(GET_PRIZE_REQ, kCodeRefused, "LC_OTHER_PrizeCenter_Tips3");
        return;
    }
    // The grant comes first, so a prize whose grant is refused is kept.
    u.prizes.erase(it);
    ctx.reply(GET_PRIZE_ACK, req);
}

// Sends the three quest lists unasked after login. Prizes are left out; the client fetches them
// with GET_PRIZE_LIST.
void onLoginPushQuests(Context& ctx) {
    if (!loggedInWithRecord(ctx)) return;
    UserQuests& u = questsOf(ctx);
    sendMainList(ctx, 0, u.main);
    sendTimedList(ctx, u);
    sendEvents(ctx, u);
}

// Connects each request to its handler when this static object is constructed, so a new request
// needs only an entry here.
AreaRegistrar questsArea("quests", {{QUEST_GET_REWARD_REQ, onQuestReward},
                                    {GET_DAILY_QUEST_LIST_REQ, onTimedList},
                                    {BEGIN_DAILY_QUEST_REQ, onBeginTimed},
                                    {GET_DAILY_QUEST_REWARD_REQ, onTimedReward},
                                    {DAILY_EVENT_REQ, onEvents},
                                    {GET_DAILY_EVENT_REWARD_REQ, onEventReward},
                                    {GET_PRIZE_LIST, onPrizeList},
                                    {GET_PRIZE_REQ, onPrizeClaim}});
LoginPushRegistrar questsPushes("quests", 400, onLoginPushQuests);

}  // namespace

void questsOnBuildingLevel(Context& ctx, int type, int level) {
    if (!loggedInWithRecord(ctx)) return;
    UserQuests& u = questsOf(ctx);
    completeMain(ctx, u, [&](int id) {
        return quest("INT_Type", id) == kKindBuilding && quest("INT_Param1", id) == type &&
               level >= quest("INT_Param2", id);
    });
    // Each level reached is worth one point, however high the level, and whether or not a main
    // quest was completed.
    addActivityPoints(ctx, u, kActivityBuilding, 1);
}

void questsOnTroopsTrained(Context& ctx, int troop, int64_t count) {
    if (!loggedInWithRecord(ctx) || count <= 0) return;
    UserQuests& u = questsOf(ctx);
    // Totals add up over batches: for a quest that needs 100, a batch of 60 is not enough, and a
    // further 50 makes 110 and completes it.
    u.trained[troop] += count;
    completeMain(ctx, u, [&](int id) {
        return quest("INT_Type", id) == kKindTraining && quest("INT_Param1", id) == troop &&
               u.trained[troop] >= quest("INT_Param2", id);
    });
    // Training is worth one point per soldier, unlike buildings and research, which give one per
    // event.
    addActivityPoints(ctx, u, kActivityTraining, count);
}

void questsOnTroopsHealed(Context& ctx, int64_t count) {
    if (!loggedInWithRecord(ctx) || count <= 0) return;
    UserQuests& u = questsOf(ctx);
    // Healing feeds only main quests of the goal kind; no activity gains points from it.
    u.healed += count;
    completeMain(ctx, u, [&](int id) {
        return quest("INT_Type", id) == kKindGoal && quest("INT_Param1", id) == kGoalHealed &&
               u.healed >= quest("INT_Param2", id);
    });
}

void questsOnResearchLevel(Context& ctx, int research, int level) {
    if (!loggedInWithRecord(ctx)) return;
    UserQuests& u = questsOf(ctx);
    completeMain(ctx, u, [&](int id) {
        return quest("INT_Type", id) == kKindResearch && quest("INT_Param1", id) == research &&
               level >= std::max<int64_t>(1, quest("INT_Param2", id));
    });
    addActivityPoints(ctx, u, kActivityResearch, 1);
}

void questsOnAchievement(Context& ctx, int achievement) {
    if (!loggedInWithRecord(ctx)) return;
    UserQuests& u = questsOf(ctx);
    // A set, so reporting an achievement twice changes nothing. The predicate looks through the
    // whole set and not just at the new id.
    u.achievements.insert(achievement);
    completeMain(ctx, u, [&](int id) {
        return quest("INT_Type", id) == kKindAchievement &&
               u.achievements.count(static_cast<int>(quest("INT_Param1", id))) > 0;
    });
}

void questsOnRebelBeaten(Context& ctx) {
    if (!loggedInWithRecord(ctx)) return;
    UserQuests& u = questsOf(ctx);
    ++u.rebels;
    completeMain(ctx, u, [&](int id) {
        return quest("INT_Type", id) == kKindMonster && u.rebels >= quest("INT_Param2", id);
    });
    // Every beaten rebel adds a prize of its own, whether or not a main quest was completed.
    grantPrize(ctx.server(), ctx.session().userId, kPrizeRebelKiller,
               questsRebelPrize(ctx.world(), ctx.session().userId));
}

namespace {

// Matches by id only, whatever the class, and only while the run is still open. The pointer is
// good until the timed list next changes.
protocol::DailyQuestInfo* questsRunningTimed(Context& ctx, int questId) {
    if (!loggedInWithRecord(ctx)) return nullptr;
    for (protocol::DailyQuestInfo& q : questsOf(ctx).timed)
        if (q.id() == questId && q.status() == kTimedOpened) return &q;
    return nullptr;
}

}  // namespace

bool questsMayResetTimed(Context& ctx, int dclass) {
    // The order matters: mayTakeClass reads the player record, so the login check has to come
    // before it.
    if ((dclass != 1 && dclass != 2) || !loggedInWithRecord(ctx) || !mayTakeClass(ctx, dclass))
        return false;
    // As the quest page offers it: once every quest of the class is claimed.
    const UserQuests& u = questsOf(ctx);
    // A class for which the player has no timed quests at all also counts as emptied.
    return std::none_of(u.timed.begin(), u.timed.end(),
                        [&](const protocol::DailyQuestInfo& q) { return q.dclass() == dclass; });
}

void questsResetTimed(Context& ctx, int dclass) {
    // Checks the conditions again, so a call that is not allowed changes nothing and sends
    // nothing.
    if (!questsMayResetTimed(ctx, dclass)) return;
    UserQuests& u = questsOf(ctx);
    // Raised before the quests can be claimed again, since the count is part of their grant keys;
    // without it, grants for the same ids in this period would reuse keys already paid.
    ++u.resets[dclass];
    // Refills just this class, so quests of the other class keep their state and progress.
    questsFillTimed(ctx, u, dclass);
    sendTimedList(ctx, u);
}

std::optional<int64_t> questsTimedProgressEnd(Context& ctx, int questId) {
    const protocol::DailyQuestInfo* q = questsRunningTimed(ctx, questId);
    if (!q) return std::nullopt;
    return q->progend();
}

// Shortens a running quest by ms, or ends it at once when ms is negative. It returns false before
// sending anything, so the caller can still refuse the request; on success the caller's ack goes
// out first and the changed quest after it.
bool questsSpeedUpTimed(Context& ctx, int questId, int64_t ms, int ack) {
    protocol::DailyQuestInfo* q = questsRunningTimed(ctx, questId);
    if (!q) return false;
    ctx.reply(ack);
    const int64_t now = ctx.nowMs();
    // The end never moves before the present: with 5 minutes left, a 10 minute speed-up sets it to
    // now, and a 2 minute one leaves 3.
    q->set_progend(ms < 0 ? now : std::max(now, q->progend() - ms));
    // Finished here without waiting for the next questsOf, so that the quest sent below already
    // carries its final status.
    if (q->progend() <= now) q->set_status(kTimedFinish);
    ctx.reply(DAILY_QUEST_SPEED_ACK, *q);
    return true;
}

protocol::SimplePrize questsRebelPrize(World& world, int64_t userId) {
    protocol::SimplePrize info;
    const nlohmann::json& item = seedOf(world, userId)["rebelPrize"];
    if (item.is_object()) fillFromJson(*info.add_item(), item);
    return info;
}

// Works without a Context, so a prize can go to a player other than the one making a request. It
// does not seed the record; if that happens later, the seeded prizes are added after this one.
int64_t grantPrize(Server& server, int64_t userId, int type, const protocol::SimplePrize& info) {
    int64_t id = 0;
    // State is changed and the notice pushed inside server.run, while the id is handed out through
    // the captured variable and returned afterwards.
    server.run([&] {
        QuestsState& s = server.world().areaState<QuestsState>();
        protocol::PrizeInfo prize;
        id = s.nextPrizeId++;
        prize.set_id(id);
        prize.set_type(type);
        prize.set_createtime(server.nowMs());
        *prize.mutable_info() = info;
        s.users[userId].prizes.push_back(prize);
        server.push(userId, NEW_PRIZE_NTF, prize);
    });
    return id;
}

}  // namespace devserver
