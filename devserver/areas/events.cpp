// The events' area of the development server: the events of seed/events.json run on the server
// clock from the first login on (start notice, ready phase, running phase, stop notice), score
// what players do, rank every player of the world, and pay their rank bands at the end as prizes
// kept in the prize centre (the quests' area's `grantPrize`). Answers the event list, detail, read
// flags, rankings (the current event's, earlier ones' and the week's), the monster waves' state and
// the invasion camp's status.
#include "devserver/areas/events.h"
#include "devserver/Costs.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/JsonMessage.h"
#include "devserver/World.h"
#include "devserver/areas/alliance.h"
#include "devserver/areas/quests.h"
#include "game/Enum/Cmd.h"
#include "script/Log.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace devserver {
namespace {

// Keeps one set of timed events per world and drives them by callbacks on the server clock. The
// first login, request or training report loads the seed through ensureLoaded, which starts the
// due events and schedules the others; startEvent then schedules stopEvent, and PVE events chain
// their waves through scheduleWave. Points come from the seed and from eventsOnSoldiersTrained,
// and standings turns them into the order that rankings, history and prizes share. Handlers check
// the login, make sure the seed is loaded, then answer from the shared EventsState or refuse.
// Timers hold an index into the event list, not a pointer, and look the event up again when they
// fire.
constexpr int kAllianceEvent = 2;  // BigType
constexpr int kTrainSoldier = 1;   // scoring action: one soldier trained
constexpr int kPersia = 1, kPve = 3;
constexpr int kInvasionUnjoin = 0, kInvasionReady = 1, kInvasionInProgress = 2, kInvasionFinish = 3;
constexpr int kEventPrizeType = 445;  // PRIZE_CENTER_CUSTOM_HUODONG_PRIZE
constexpr TextKey kOver = "LC_ALERT_SIGNIN_IS_OVER";

// One event with its running state. It moves one way, from waiting to started to stopped, and the
// two flags keep a start or stop from taking effect twice. Times are in milliseconds: startAfterMs
// counts from loading, while nextWave and the begin time in info are points on the server clock.
struct Live {
    protocol::EventInfo info;
    int64_t startAfterMs = 0;
    bool started = false, stopped = false;
    std::map<int64_t, int> points;  // by user
    // waves is the total and wave the current one, counted from 1 once the event has started; both
    // stay 0 for an event without waves.
    int waves = 0, wave = 0;
    int64_t waveMs = 0, nextWave = 0;
};

struct EventsState {
    bool loaded = false;
    // Filled once by ensureLoaded and not resized afterwards. The timers' indexes and the Live
    // references and pointers held across calls depend on that, so adding or removing events later
    // would break them.
    std::vector<Live> events;  // in seed order
    // Users whose login push has run. Entries are only added, so being in this set does not prove
    // that the player still has a session.
    std::set<int64_t> online;
    // Only opened events are stored, so a missing id means unread and an empty inner map means the
    // player has opened nothing.
    std::map<int64_t, std::map<int, bool>> read;  // user -> event id -> opened
    // Appended to as events stop, so the oldest stop comes first; onLastList walks it backwards.
    std::vector<protocol::ProLastEventInfo> history;
    protocol::TilePos camp;
    std::set<int> invasionJoined;  // alliances that joined the running invasion
};

// A member of a seed document, or an empty one when it is missing.
EventsState& st(Context& ctx) {
    return ctx.world().areaState<EventsState>();
}

// ---- Who a player is, for the rankings.

struct RankedPlayer {
    std::string name, alliance;
    int allianceId = 0, icon = 0, god = 0, server = 1;
};

// Resolves a user from the player record first and from the seed's cities otherwise, so that
// seeded rivals without a record can still be ranked. A user found in neither keeps the name "#"
// plus the id, no alliance and server 1. Nothing is cached: each call scans the seed lists again,
// which matters to callers that loop over many users.
RankedPlayer whoIs(Context& ctx, int64_t userId) {
    RankedPlayer w;
    w.name = "#" + std::to_string(userId);
    if (const nlohmann::json* p = ctx.world().player(userId)) {
        w.name = p->value("Name", w.name);
        w.allianceId = p->value("AllianceID", 0);
        w.icon = p->value("Icon", 0);
        w.god = p->value("GodID", 0);
        w.server = p->value("LocationServerID", 1);
    } else {
        for (const nlohmann::json& c : memberOf(ctx.world().doc("cities"), "cities")) {
            if (c.value("userId", int64_t{0}) != userId) continue;
            w.name = c.value("name", w.name);
            w.allianceId = c.value("allianceId", 0);
            w.server = c.value("serverId", 1);
        }
    }
    // The record gives just the alliance id; the short name shown in rankings comes from the
    // seed's alliance list and stays empty when the id is 0 or not listed there.
    for (const nlohmann::json& a : memberOf(ctx.world().doc("alliances"), "alliances"))
        if (w.allianceId > 0 && a.value("AllianceID", 0) == w.allianceId)
            w.alliance = a.value("Abbr", "");
    return w;
}

// Players with points, best first; ties by user id so the order is the same every time.
std::vector<std::pair<int64_t, int>> standings(const std::map<int64_t, int>& points) {
    // Users with zero or negative points are left out, so they have no rank. With points 3:50,
    // 4:0, 7:50 and 9:80 the order is 9, 3, 7. Equal scores still get separate ranks, the lower
    // user id taking the better one.
    std::vector<std::pair<int64_t, int>> rows;
    for (const auto& [user, p] : points)
        if (p > 0) rows.emplace_back(user, p);
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return rows;
}

// The row's power field carries the event points here, not the player's strength. The caller
// supplies the rank, since the row alone cannot know its place.
protocol::ProRankInfo rankRow(Context& ctx, int64_t user, int points, int rank) {
    const RankedPlayer w = whoIs(ctx, user);
    protocol::ProRankInfo r;
    r.set_rank(rank);
    r.set_alliance(w.alliance);
    r.set_name(w.name);
    r.set_power(points);
    r.set_icon(w.icon);
    r.set_godid(w.god);
    r.set_serverid(w.server);
    r.set_userid(user);
    return r;
}

// Ranks count from 1; 0 means that the user has no points and is not in the standings. It uses the
// same order as the lists and prizes, so a player's own rank agrees with the row shown.
int rankOf(const std::map<int64_t, int>& points, int64_t user) {
    const auto rows = standings(points);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].first == user) return static_cast<int>(i) + 1;
    return 0;
}

// Sums the points of every scorer whose present alliance is the user's, so the total moves with a
// player who changes alliance during the event. Without an alliance it is 0, which also keeps
// players without one from being added up as a group.
int alliancePoints(Context& ctx, const Live& e, int64_t user) {
    const int alliance = whoIs(ctx, user).allianceId;
    if (alliance <= 0) return 0;
    int sum = 0;
    for (const auto& [u, p] : e.points)
        if (whoIs(ctx, u).allianceId == alliance) sum += p;
    return sum;
}

// ---- Running events on the clock.

protocol::SimpleEventInfo simpleOf(const protocol::EventInfo& e) {
    protocol::SimpleEventInfo s;
    s.set_id(e.id());
    s.set_bigtype(e.bigtype());
    s.set_type(e.type());
    s.set_readytime(e.readytime());
    s.set_begintime(e.begintime());
    s.set_lasttime(e.lasttime());
    *s.mutable_rankrewards() = e.rankrewards();
    return s;
}

// True from the start until the stop, the ready phase included. Lists, details and waves go by
// this test.
bool current(const Live& e) {
    return e.started && !e.stopped;
}

// Scoring needs this stricter test, which leaves out the ready phase. With a begin time of 1000
// and a ready time of 500, an event is current from its start but counts points from 1500 on.
bool running(const Live& e, int64_t now) {
    return current(e) && now >= e.info.begintime() + e.info.readytime();
}

// Both id and type must match, so a request that pairs a valid id with the wrong type finds
// nothing. Callers must check for null.
Live* find(Context& ctx, int id, int type) {
    for (Live& e : st(ctx).events)
        if (e.info.id() == id && e.info.type() == type) return &e;
    return nullptr;
}

void broadcast(Context& ctx, int command, const google::protobuf::MessageLite& body) {
    for (const int64_t user : st(ctx).online) ctx.push(user, command, body);
}

// An event's points serve as the kill count in the wave state, 0 for a player who has none.
protocol::PVEEventInfo waveOf(const Live& e, int64_t user) {
    protocol::PVEEventInfo w;
    w.set_curwave(e.wave);
    w.set_maxwave(e.waves);
    w.set_nextfreshtime(e.nextWave);
    const auto it = e.points.find(user);
    w.set_killnum(it == e.points.end() ? 0 : it->second);
    return w;
}

// Schedules one wave at a time; the callback schedules the next. With 3 waves the event starts at
// wave 1, two callbacks bring it to 3, and the check at the top then ends the chain. A wave length
// of 0 or less sets no timer, which would otherwise fire again at once for each remaining wave.
void scheduleWave(Context& ctx, size_t index) {
    Live& e = st(ctx).events[index];
    if (e.wave >= e.waves || e.waveMs <= 0) return;
    ctx.at(e.nextWave, [index](Context& later) {
        Live& ev = st(later).events[index];
        // A timer set before the event stopped may still fire; this check makes it do nothing and
        // ends the chain.
        if (!current(ev)) return;
        ++ev.wave;
        ev.nextWave = later.nowMs() + ev.waveMs;
        // Sent user by user, not through broadcast, because each message holds that player's own
        // kill count.
        for (const int64_t user : st(later).online)
            later.push(user, PVE_EVENT_NTF, waveOf(ev, user));
        scheduleWave(later, index);
    });
}

// Pays by place in the final standings. A player below the point limit gets nothing but still
// occupies a rank.
void payRewards(Context& ctx, const Live& e) {
    const auto rows = standings(e.points);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int rank = static_cast<int>(i) + 1;
        if (rows[i].second < e.info.pointlimit()) continue;
        // rankd is the best rank of the band and ranku the worst, both included: a band from 2 to
        // 5 pays rank 3. The first matching band wins, so overlapping bands do not pay a player
        // twice.
        for (const protocol::EventRankRewardInfo& band : e.info.rankrewards()) {
            if (rank < band.rankd() || rank > band.ranku()) continue;
            // Kept in the prize centre until the player claims it there.
            protocol::SimplePrize info;
            *info.mutable_item() = band.items();
            info.add_param(std::to_string(rank));
            grantPrize(ctx.server(), rows[i].first, kEventPrizeType, info);
            break;
        }
    }
}

void stopEvent(Context& ctx, size_t index) {
    Live& e = st(ctx).events[index];
    // Leaves at once for an event that has not started or has already stopped, so the history
    // entry and the prizes are made once.
    if (!current(e)) return;
    // Set before anything is sent or paid: from here on the event is no longer current, so no more
    // points are added and the ranking below is final.
    e.stopped = true;
    broadcast(ctx, EVENT_STOP_NTF, simpleOf(e.info));
    protocol::ProLastEventInfo last;
    last.set_eventtype(e.info.type());
    last.set_eventtypeid(e.info.type());
    last.set_readytime(e.info.readytime());
    last.set_begintime(e.info.begintime());
    last.set_lasttime(e.info.lasttime());
    // The history keeps finished rows with names, alliances and icons as they are now; later
    // changes to a player do not alter an old ranking.
    const auto rows = standings(e.points);
    for (size_t i = 0; i < rows.size(); ++i)
        *last.add_ranks() = rankRow(ctx, rows[i].first, rows[i].second, static_cast<int>(i) + 1);
    st(ctx).history.push_back(last);
    payRewards(ctx, e);
}

// Runs once per event; the notify flag is false for events that start during loading, as these
// reach the players through the event list instead.
void startEvent(Context& ctx, size_t index, bool notify) {
    Live& e = st(ctx).events[index];
    if (e.started) return;
    e.started = true;
    // The first wave begins with the event itself, so only the later ones need a timer. nextWave
    // must be set before scheduleWave, which uses it as the firing time.
    if (e.info.type() == kPve && e.waves > 0) {
        e.wave = 1;
        e.nextWave = ctx.nowMs() + e.waveMs;
        scheduleWave(ctx, index);
    }
    if (notify) broadcast(ctx, EVENT_START_NTF, simpleOf(e.info));
    // The duration counts from the begin time and includes the ready phase: with a ready time of
    // 60000 and a duration of 600000, scoring is open for 540000 ms.
    ctx.at(e.info.begintime() + e.info.lasttime(),
           [index](Context& later) { stopEvent(later, index); });
}

// The seed's events, timed from the first login on.
void ensureLoaded(Context& ctx) {
    EventsState& s = st(ctx);
    if (s.loaded) return;
    s.loaded = true;
    const nlohmann::json& doc = ctx.world().doc("events");
    fillFromJson(s.camp, memberOf(doc, "camp"));
    const int64_t now = ctx.nowMs();
    for (const nlohmann::json& def : memberOf(doc, "events")) {
        Live e;
        fillFromJson(e.info, def);
        e.startAfterMs = def.value("startAfterMs", int64_t{0});
        e.info.set_begintime(now + e.startAfterMs);
        e.waves = def.value("waves", 0);
        e.waveMs = def.value("waveMs", int64_t{0});
        s.events.push_back(std::move(e));
    }
    // Seeded scores are keyed by user id, then event id, both as JSON text. The event id is
    // compared as text, and a score for an unknown event is dropped; a user key must be a decimal
    // number, since std::stoll throws on anything else.
    for (const auto& [user, byEvent] : memberOf(doc, "points").items()) {
        for (const auto& [id, points] : byEvent.items()) {
            for (Live& e : s.events)
                if (std::to_string(e.info.id()) == id)
                    e.points[std::stoll(user)] = points.get<int>();
        }
    }
    // A separate pass, after all events and points are in place, because starting an event sets
    // timers that refer to its final index.
    for (size_t i = 0; i < s.events.size(); ++i) {
        if (s.events[i].startAfterMs <= 0) {
            startEvent(ctx, i, false);
        } else {
            ctx.at(s.events[i].info.begintime(),
                   [i](Context& later) { startEvent(later, i, true); });
        }
    }
}

// ---- Answers.

bool loggedIn(Context& ctx) {
    if (ctx.session().userId != 0) return true;
    script::log().warn("devserver events: a request before login, not answered");
    return false;
}

protocol::EventListInfo listOf(Context& ctx, bool login) {
    protocol::EventListInfo list;
    list.set_isloginntf(login);
    for (const Live& e : st(ctx).events)
        if (current(e)) *list.add_events() = e.info;
    return list;
}

// Gives a flag for each current event, unread ones included with status false. Events that stopped
// drop out of the answer although their stored flags remain.
protocol::EventReadList readOf(Context& ctx, int64_t user) {
    protocol::EventReadList flags;
    const auto& mine = st(ctx).read[user];
    for (const Live& e : st(ctx).events) {
        if (!current(e)) continue;
        protocol::EventRead* f = flags.add_list();
        f->set_id(e.info.id());
        const auto it = mine.find(e.info.id());
        f->set_status(it != mine.end() && it->second);
    }
    return flags;
}

// Loading comes first because this may be the world's first login, and the list sent below must
// already hold the events started by it. The read flags follow only if the player has opened
// something.
void onLoginPushEvents(Context& ctx) {
    ensureLoaded(ctx);
    const int64_t user = ctx.session().userId;
    st(ctx).online.insert(user);
    ctx.reply(EVENT_LIST_NTF, listOf(ctx, true));
    if (!st(ctx).read[user].empty()) ctx.reply(EVENT_READ_NTF, readOf(ctx, user));
}

void onListEvents(Context& ctx, const std::string&) {
    if (!loggedIn(ctx)) return;
    ensureLoaded(ctx);
    ctx.reply(EVENT_LIST_NTF, listOf(ctx, false));
}

void onDetail(Context& ctx, const std::string& body) {
    protocol::EventDetailReqInfo req;
    if (!parseBody(req, body, "GET_EVENT_DETAIL_REQ") || !loggedIn(ctx)) return;
    ensureLoaded(ctx);
    const Live* e = find(ctx, req.id(), req.type());
    if (!e || !current(*e)) {
        ctx.refuse(GET_EVENT_DETAIL_REQ, kCodeRefused, kOver);
        return;
    }
    const int64_t user = ctx.session().userId;
    // The info is copied into the answer, so the tier marks set below belong to this player and
    // leave the shared event untouched. With 250 points, a tier at 100 is marked 1 and a tier at
    // 500 is marked 0.
    protocol::ProEventDetailInfo d;
    *d.mutable_info() = e->info;
    const auto it = e->points.find(user);
    const int points = it == e->points.end() ? 0 : it->second;
    for (protocol::EventRewardParamInfo& tier : *d.mutable_info()->mutable_rewards())
        tier.set_stat(points >= tier.score() ? 1 : 0);
    d.set_points(points);
    d.set_rank(rankOf(e->points, user));
    // Individual events report 0 here, which also saves them the alliance lookup for every scorer.
    d.set_alliancepoint(e->info.bigtype() == kAllianceEvent ? alliancePoints(ctx, *e, user) : 0);
    ctx.reply(GET_EVENT_DETAIL_ACK, d);
}

void onEventRead(Context& ctx, const std::string& body) {
    protocol::EventReadList req;
    if (!parseBody(req, body, "EVENT_READ_REQ") || !loggedIn(ctx)) return;
    ensureLoaded(ctx);
    auto& mine = st(ctx).read[ctx.session().userId];
    // Only current events are marked, and an opened event stays opened.
    for (const protocol::EventRead& f : req.list()) {
        bool known = false;
        // Ids of unknown, waiting or stopped events are ignored, so a client cannot fill the map
        // with arbitrary ids. A false status is skipped as well and does not clear an earlier
        // true.
        for (const Live& e : st(ctx).events) known = known || (current(e) && e.info.id() == f.id());
        if (known && f.status()) mine[f.id()] = true;
    }
    ctx.reply(EVENT_READ_NTF, readOf(ctx, ctx.session().userId));
}

void onEventRankList(Context& ctx, const std::string& body) {
    protocol::EventRankListReqInfo req;
    if (!parseBody(req, body, "EVENT_RANKLIST_REQ") || !loggedIn(ctx)) return;
    ensureLoaded(ctx);
    const Live* e = find(ctx, req.eventid(), req.eventtype());
    // Tests started rather than current, so the ranking stays available after the event has
    // stopped. Only an unknown event or one still waiting is refused.
    if (!e || !e->started) {
        ctx.refuse(EVENT_RANKLIST_REQ, kCodeRefused, kOver);
        return;
    }
    const int64_t user = ctx.session().userId;
    protocol::ProEventRankListInfo ack;
    ack.set_eventtype(e->info.type());
    ack.set_eventid(e->info.id());
    const auto it = e->points.find(user);
    ack.set_points(it == e->points.end() ? 0 : it->second);
    ack.set_rank(rankOf(e->points, user));
    ack.set_serverid(whoIs(ctx, user).server);
    const auto rows = standings(e->points);
    for (size_t i = 0; i < rows.size(); ++i)
        *ack.add_infos() = rankRow(ctx, rows[i].first, rows[i].second, static_cast<int>(i) + 1);
    ctx.reply(EVENT_RANKLIST_ACK, ack);
}

void onLastList(Context& ctx, const std::string& body) {
    protocol::LastEventListReq req;
    if (!parseBody(req, body, "LAST_EVENT_LIST_REQ") || !loggedIn(ctx)) return;
    ensureLoaded(ctx);
    protocol::LastEventListInfo ack;
    for (auto it = st(ctx).history.rbegin(); it != st(ctx).history.rend(); ++it)
        if (it->eventtype() == req.eventtype()) *ack.add_events() = *it;
    ctx.reply(LAST_EVENT_LIST_ACK, ack);
}

void onWeekRank(Context& ctx, const std::string&) {
    if (!loggedIn(ctx)) return;
    ensureLoaded(ctx);
    // Adds up each player's points over all loaded events, stopped ones included; 80 in one and 50
    // in another make 130. The sum is rebuilt for each request and not stored.
    std::map<int64_t, int> week;
    for (const Live& e : st(ctx).events)
        for (const auto& [user, p] : e.points) week[user] += p;
    protocol::ProWeekEventRank ack;
    const auto rows = standings(week);
    for (size_t i = 0; i < rows.size(); ++i)
        *ack.add_infos() = rankRow(ctx, rows[i].first, rows[i].second, static_cast<int>(i) + 1);
    for (const nlohmann::json& band : memberOf(ctx.world().doc("events"), "weekRankRewards"))
        fillFromJson(*ack.add_rankrewards(), band);
    // Looking up week[user] may add a zero entry for a player without points. That does no harm to
    // the rank, since standings skips zeros and the rank stays 0.
    const int64_t user = ctx.session().userId;
    *ack.mutable_myinfo() = rankRow(ctx, user, week[user], rankOf(week, user));
    ctx.reply(EVENT_WEEK_EVENT_RANK_ACK, ack);
}

// Returns the first current event of the type in seed order, or null. The invasion requests use it
// because they name no event id.
const Live* currentOfType(Context& ctx, int type) {
    for (const Live& e : st(ctx).events)
        if (current(e) && e.info.type() == type) return &e;
    return nullptr;
}

void onPve(Context& ctx, const std::string& body) {
    protocol::SingleInt64 req;
    if (!parseBody(req, body, "PVE_EVENT_REQ") || !loggedIn(ctx)) return;
    ensureLoaded(ctx);
    // The type is fixed to PVE, so the id of another kind of event is refused. The answer is the
    // same message that each new wave pushes.
    const Live* e = find(ctx, static_cast<int>(req.id()), kPve);
    if (!e || !current(*e)) {
        ctx.refuse(PVE_EVENT_REQ, kCodeRefused, kOver);
        return;
    }
    ctx.reply(PVE_EVENT_NTF, waveOf(*e, ctx.session().userId));
}

// The invasion's state for an alliance: not joined, or joined and waiting for its ready time to
// end, under way until the event's end, over after it.
protocol::PersianInvasionStatusNtf invasionStatusOf(Context& ctx, const Live& e, int alliance) {
    protocol::PersianInvasionStatusNtf status;
    const int64_t readyEnd = e.info.begintime() + e.info.readytime();
    const int64_t end = e.info.begintime() + e.info.lasttime();
    const int64_t now = ctx.nowMs();
    // Joining decides first: an alliance that has not joined sees the unjoined state in every
    // phase. For one that has, with begin 1000, ready time 500 and duration 2000, the state is
    // ready at 1200, in progress from 1500 and finished from 3000.
    if (alliance == 0 || !st(ctx).invasionJoined.count(alliance)) {
        status.set_status(kInvasionUnjoin);
    } else if (now < readyEnd) {
        status.set_status(kInvasionReady);
    } else {
        status.set_status(now < end ? kInvasionInProgress : kInvasionFinish);
    }
    // Holds the server-clock time at which the ready phase ends, not the time left until then.
    status.set_deltamsec(readyEnd);
    status.set_curvalue(0);
    status.set_maxvalue(e.info.pointlimit());
    *status.mutable_pos() = st(ctx).camp;
    return status;
}

void onInvasionStatus(Context& ctx, const std::string&) {
    if (!loggedIn(ctx)) return;
    ensureLoaded(ctx);
    const Live* e = currentOfType(ctx, kPersia);
    if (!e) {
        ctx.refuse(PERSIAN_INVASION_STATUS_REQ, kCodeRefused, kOver);
        return;
    }
    ctx.reply(PERSIAN_INVASION_STATUS_NTF,
              invasionStatusOf(ctx, *e, allianceOfUser(ctx.world(), ctx.session().userId)));
}

// Every member of a joined alliance hears the invasion's state, while it is held.
void tellInvasionStatus(Context& ctx, int alliance) {
    const Live* e = currentOfType(ctx, kPersia);
    if (!e) return;
    const protocol::PersianInvasionStatusNtf status = invasionStatusOf(ctx, *e, alliance);
    for (const int64_t member : allianceMemberIds(ctx.world(), alliance))
        ctx.push(member, PERSIAN_INVASION_STATUS_NTF, status);
}

// An alliance joins at its camp, once, before the invasion begins; every member is told, and
// told again as the monsters come.
void onInvasionJoin(Context& ctx, const std::string& body) {
    protocol::JoinPersianInvasionReq req;
    if (!parseBody(req, body, "JOIN_PERSIAN_INVASION_REQ") || !loggedIn(ctx)) return;
    ensureLoaded(ctx);
    const Live* e = currentOfType(ctx, kPersia);
    const int alliance = allianceOfUser(ctx.world(), ctx.session().userId);
    const protocol::TilePos& camp = st(ctx).camp;
    // The insert stands last on purpose: it changes state, and short-circuiting lets it run only
    // after the event, alliance, camp position and time have passed. It also reports whether the
    // alliance is new, so a second join by any member is refused.
    if (!e || alliance == 0 || req.pos().xpos() != camp.xpos() || req.pos().ypos() != camp.ypos() ||
        ctx.nowMs() >= e->info.begintime() + e->info.readytime() ||
        !st(ctx).invasionJoined.insert(alliance).second) {
        ctx.refuse(JOIN_PERSIAN_INVASION_REQ, kCodeRefused,
                   alliance == 0 ? TextKey("LC_ALERT_not_in_alliance") : kOver);
        return;
    }
    // A successful join has no answer of its own; the status pushed to the members takes that
    // place.
    tellInvasionStatus(ctx, alliance);
    // Fires when the ready phase ends, the moment the state turns from ready to in progress. The
    // event is looked up again then, and nothing is sent if no invasion is current.
    ctx.at(e->info.begintime() + e->info.readytime(),
           [alliance](Context& later) { tellInvasionStatus(later, alliance); });
}

void onSearchCamp(Context& ctx, const std::string&) {
    if (!loggedIn(ctx)) return;
    ensureLoaded(ctx);
    if (!currentOfType(ctx, kPersia)) {
        ctx.refuse(SEARCH_PERSIAN_CAMP_REQ, kCodeRefused, kOver);
        return;
    }
    protocol::SearchPersianCampAck ack;
    *ack.mutable_pos() = st(ctx).camp;
    ctx.reply(SEARCH_PERSIAN_CAMP_ACK, ack);
}

// No world boss is seeded: its requests are refused as for an event that is over.
void onBoss(Context& ctx, const std::string&) {
    if (loggedIn(ctx)) ctx.refuse(MONSTER_EVENT_REQ, kCodeRefused, kOver);
}
void onBossHurtList(Context& ctx, const std::string&) {
    if (loggedIn(ctx)) ctx.refuse(MONSTER_HURT_REWARD_LIST_REQ, kCodeRefused, kOver);
}

// Handlers are reached through this table, so a new request needs an entry here besides its
// function.
AreaRegistrar eventsArea("events", {{EVENT_LIST_REQ, onListEvents},
                                    {GET_EVENT_DETAIL_REQ, onDetail},
                                    {EVENT_READ_REQ, onEventRead},
                                    {EVENT_RANKLIST_REQ, onEventRankList},
                                    {LAST_EVENT_LIST_REQ, onLastList},
                                    {EVENT_WEEK_EVENT_RANK_REQ, onWeekRank},
                                    {PVE_EVENT_REQ, onPve},
                                    {PERSIAN_INVASION_STATUS_REQ, onInvasionStatus},
                                    {JOIN_PERSIAN_INVASION_REQ, onInvasionJoin},
                                    {SEARCH_PERSIAN_CAMP_REQ, onSearchCamp},
                                    {MONSTER_EVENT_REQ, onBoss},
                                    {MONSTER_HURT_REWARD_LIST_REQ, onBossHurtList}});
LoginPushRegistrar eventsPushes("events", 500, onLoginPushEvents);

}  // namespace

// Entry point for code outside this area that trains soldiers; the points go to the player of the
// context's session. It loads the events itself, because it may be called before any event
// request. Counts of 0 or less and contexts without a login are ignored.
void eventsOnSoldiersTrained(Context& ctx, int soldiers) {
    if (soldiers <= 0 || ctx.session().userId == 0) return;
    ensureLoaded(ctx);
    const int64_t now = ctx.nowMs();
    for (Live& e : st(ctx).events) {
        if (!running(e, now)) continue;
        // Each matching parameter adds its own points: 20 soldiers at 5 points each give 100, and
        // a second training parameter would add to that. One training can score in several running
        // events at once.
        for (const protocol::EventParamInfo& p : e.info.params())
            if (p.effectid() == kTrainSoldier)
                e.points[ctx.session().userId] += soldiers * p.effectparam();
    }
}

}  // namespace devserver
