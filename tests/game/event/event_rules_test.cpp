// The event module's widget-free rules, one table of cases each: the list order, the start and
// stop notices, the read marks, the phases, the point bar, the limit line, hundredths, the reward
// titles and the rank names.
#include "game/event/event/Rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace event_rules {
namespace {

// An event ends at begin + last. By default it runs from 0 to 100, so events made without times
// tie on their end.
protocol::EventInfo ev(int id, int type, int64_t begin = 0, int64_t last = 100) {
    protocol::EventInfo e;
    e.set_id(id);
    e.set_type(type);
    e.set_begintime(begin);
    e.set_lasttime(last);
    return e;
}

std::vector<int> eventIds(const EventList& list) {
    std::vector<int> out;
    for (const auto& e : list) out.push_back(e.id());
    return out;
}

// Types 90 to 99 have the quality of their last digit; type 1 has no client row.
int quality(int type) {
    return type >= 90 ? type - 90 : 0;
}

// Three keys apply in turn: quality from high to low, end time from early to late, id from low to
// high. The second case shows that the end counts and not the begin: event 2 begins later, but
// ends at 100 + 100 = 200, before event 1 at 500.
TEST(EventRules, TheListOrder) {
    struct Case {
        const char* what;
        EventList in;
        std::vector<int> out;
    };
    const std::vector<Case> cases = {
        {"higher quality first whatever the end", {ev(1, 98, 0, 10), ev(2, 99, 0, 900)}, {2, 1}},
        {"same quality: the earlier end first", {ev(1, 98, 0, 500), ev(2, 98, 100, 100)}, {2, 1}},
        {"equal keys: the lower id first", {ev(7, 98, 0, 100), ev(3, 98, 0, 100)}, {3, 7}},
        {"copies keep their place", {ev(5, 97, 0, 100), ev(5, 97, 0, 100)}, {5, 5}},
        {"a type without a row counts as 0", {ev(1, 1), ev(2, 96)}, {2, 1}},
        {"empty", {}, {}},
    };
    // Taken by value because sortEvents reorders the list in place and the table is const.
    for (Case c : cases) {
        sortEvents(c.in, quality);
        EXPECT_EQ(eventIds(c.in), c.out) << c.what;
    }
    // The order is total: ties by id whatever the input order.
    EventList a = {ev(9, 98), ev(4, 98), ev(6, 98)};
    // The same three events in another input order. Quality and end are equal, so the ids alone
    // must bring both lists to 4, 6, 9.
    EventList b = {ev(6, 98), ev(9, 98), ev(4, 98)};
    sortEvents(a, quality);
    sortEvents(b, quality);
    EXPECT_EQ(eventIds(a), eventIds(b));
}

TEST(EventRules, StartAndStopNotices) {
    // One notice serves all the start cases. Its begin time and reward are there for the last part
    // of the test, which checks that they reach the stored event.
    protocol::SimpleEventInfo started;
    started.set_id(5);
    started.set_type(4);
    started.set_begintime(77);
    started.add_rankrewards()->set_ranku(3);
    // An event is identified by id and type together, which is why lists with id 5 under type 3
    // appear on both the start and the stop side.
    struct Case {
        const char* what;
        EventList list;
        bool start;  // else a stop of id 5, type 4
        bool added;
        std::vector<int> after;
    };
    const std::vector<Case> cases = {
        {"a new event is appended", {ev(1, 4)}, true, true, {1, 5}},
        {"an event held already stays as it is", {ev(5, 4, 3)}, true, false, {5}},
        {"same id of another type is another event", {ev(5, 3)}, true, true, {5, 5}},
        {"a stop removes every copy", {ev(5, 4), ev(2, 4), ev(5, 4)}, false, false, {2}},
        {"a stop keeps the same id of another type", {ev(5, 3), ev(5, 4)}, false, false, {5}},
        {"a stop of nothing held", {ev(1, 4)}, false, false, {1}},
    };
    for (Case c : cases) {
        if (c.start) {
            // applyStart returns whether it added the event. For one already held it returns false
            // and the list keeps its length.
            EXPECT_EQ(applyStart(c.list, started), c.added) << c.what;
        } else {
            // applyStop has to take out all matching entries, not just the first: {5, 2, 5} of
            // type 4 becomes {2}.
            applyStop(c.list, 5, 4);
        }
        EXPECT_EQ(eventIds(c.list), c.after) << c.what;
    }
    // Starting from an empty list, the new entry must carry over the notice's own data, not just
    // its id and type.
    EventList list;
    applyStart(list, started);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].begintime(), 77);
    EXPECT_EQ(list[0].rankrewards(0).ranku(), 3);
}

// Keeps the order given and allows an id twice, which the case about the first flag of an id
// depends on.
ReadFlags flags(std::initializer_list<std::pair<int, bool>> entries) {
    ReadFlags out;
    for (const auto& [id, status] : entries) {
        protocol::EventRead& r = out.emplace_back();
        r.set_id(id);
        r.set_status(status);
    }
    return out;
}

TEST(EventRules, ReadMarks) {
    // The two optionals separate "not received yet" from "received but empty". A missing list has
    // nothing unread, while missing flags make each held event unread.
    struct Case {
        const char* what;
        std::optional<EventList> list;
        std::optional<ReadFlags> flags;
        bool readOf1;
        bool unread;
    };
    const std::vector<Case> cases = {
        {"no list: nothing unread", std::nullopt, std::nullopt, false, false},
        {"before the first read notice every event is unread", EventList{ev(1, 4)}, std::nullopt,
         false, true},
        {"all read", EventList{ev(1, 4), ev(2, 4)}, flags({{1, true}, {2, true}}), true, false},
        {"one without a flag", EventList{ev(1, 4), ev(2, 4)}, flags({{1, true}}), true, true},
        {"the first flag of an id counts", EventList{ev(1, 4)}, flags({{1, false}, {1, true}}),
         false, true},
        {"an empty list", EventList{}, flags({{1, false}}), false, false},
    };
    for (const Case& c : cases) {
        // Stays without a value when the case has no flags. An index built from an empty flag list
        // would be a different state from no index at all.
        std::optional<ReadIndex> index;
        if (c.flags) index = indexReadFlags(*c.flags);
        EXPECT_EQ(hasRead(index, 1), c.readOf1) << c.what;
        EXPECT_EQ(hasUnread(c.list, index), c.unread) << c.what;
    }
    // The last argument is the id being marked now. The report covers the whole list in its order:
    // 1 is still unread, 2 becomes read through this call, and 3 was read before.
    const ReadFlags report =
        readReport({ev(1, 4), ev(2, 4), ev(3, 4)}, indexReadFlags(flags({{3, true}})), 2);
    ASSERT_EQ(report.size(), 3u);
    EXPECT_EQ(std::vector<bool>({report[0].status(), report[1].status(), report[2].status()}),
              std::vector<bool>({false, true, true}));
}

TEST(EventRules, PhasesAtTheEdgesOfTheirTimes) {
    // Expected result at time now. Both flags switch exactly on the edge: at 70'000 the event is
    // running, at 130'000 it has ended. The flag running stays true after the end, so it doesn't
    // tell by itself that an event is still on.
    struct Case {
        int64_t now;
        bool running, ended;
        double seconds;
        int64_t until;
        const char* label;
        const char* image;
    };
    // Begins at 10 s, ready until 70 s, ends at 130 s; past the end it is ended, stop notice or
    // not, with no countdown.
    const char* const ready = "LC_EVENT_Time_Activity_Start";
    const char* const runs = "LC_EVENT_Time_Activity_End";
    const char* const over = "LC_EVENT_Time_Activity_Over";
    // The countdown is the time to the next edge in seconds: at 0 it is 70'000 / 1000 = 70, at
    // 69'999 it is 0.001. The first row lies before the begin and is treated like the ready phase.
    const std::vector<Case> cases = {
        {0, false, false, 70, 70'000, ready, "ui_rect_Timered.png"},
        {69'999, false, false, 0.001, 70'000, ready, "ui_rect_Timered.png"},
        {70'000, true, false, 60, 130'000, runs, "ui_rect_Timegreen.png"},
        {129'999, true, false, 0.001, 130'000, runs, "ui_rect_Timegreen.png"},
        {130'000, true, true, 0, 0, over, "ui_rect_Timered.png"},
        {200'000, true, true, 0, 0, over, "ui_rect_Timered.png"},
    };
    for (const Case& c : cases) {
        // Arguments are begin, ready time, total time and now. The total time counts from the
        // begin, not from the end of the ready phase: 10'000 + 120'000 = 130'000.
        const Phase p = phaseOf(10'000, 60'000, 120'000, c.now);
        EXPECT_EQ(p.running, c.running) << c.now;
        EXPECT_EQ(p.ended, c.ended) << c.now;
        EXPECT_DOUBLE_EQ(p.seconds, c.seconds) << c.now;
        EXPECT_EQ(p.untilMs, c.until) << c.now;
        EXPECT_STREQ(p.label, c.label) << c.now;
        EXPECT_STREQ(p.image, c.image) << c.now;
    }
    // A null banner means that lookOf must return null for that quality. Qualities 6 to 9 have a
    // look; 5 and 0 have none.
    struct Look {
        int quality;
        const char* banner;
    };
    for (const Look l :
         {Look{9, "ui_AC_BG_4.png"}, Look{8, "ui_AC_BG_3.png"}, Look{7, "ui_AC_BG_2.png"},
          Look{6, "ui_AC_BG_1.png"}, Look{5, nullptr}, Look{0, nullptr}}) {
        const QualityLook* look = lookOf(l.quality);
        if (!l.banner) {
            EXPECT_EQ(look, nullptr) << l.quality;
        } else {
            // An ASSERT, since the next line dereferences the pointer.
            ASSERT_NE(look, nullptr);
            EXPECT_STREQ(look->banner, l.banner);
        }
    }
}

// With three tiers each tier reached is worth a quarter of the bar, and the last quarter runs from
// the third tier to the limit. 450 points lie halfway between 300 and 600, so the bar is at 50 +
// 12.5 = 62.5.
TEST(EventRules, ThePointBar) {
    // For an alliance event the player's points fill the tiers, and past the highest tier the
    // alliance's points fill the rest, counted from 0 to the limit. With 700 own points and 500 of
    // 1000 for the alliance that is 75 + 0.5 * 25 = 87.5. Below the highest tier the alliance's
    // points have no effect, however many there are.
    struct Case {
        const char* what;
        int points, alliancePoints;
        bool alliance;
        std::vector<int> scores;
        int limit;
        double percent;
    };
    const std::vector<int> tiers = {100, 300, 600};
    // With fewer tiers the last stretch is wider. One tier at 100 and 550 points give 25 + 450 /
    // 900 * 75 = 62.5. Equal scores count as reached together, so {100, 300, 300} jumps from just
    // under 50 to 75 at 300 points.
    const std::vector<Case> cases = {
        {"nothing", 0, 0, false, tiers, 1000, 0},
        {"half the first tier", 50, 0, false, tiers, 1000, 12.5},
        {"just below the first tier", 99, 0, false, tiers, 1000, 24.75},
        {"the first tier", 100, 0, false, tiers, 1000, 25},
        {"the second tier", 300, 0, false, tiers, 1000, 50},
        {"inside the third quarter", 450, 0, false, tiers, 1000, 62.5},
        {"the third tier", 600, 0, false, tiers, 1000, 75},
        {"just past the third tier", 601, 0, false, tiers, 1000, 75.0625},
        {"inside the last quarter", 800, 0, false, tiers, 1000, 87.5},
        {"just below the limit", 999, 0, false, tiers, 1000, 99.9375},
        {"the limit", 1000, 0, false, tiers, 1000, 100},
        {"past the limit", 5000, 0, false, tiers, 1000, 100},
        // Fewer tiers: the last stretch runs from the highest tier over the quarters left.
        {"one tier, half of it", 50, 0, false, {100}, 1000, 12.5},
        {"one tier reached", 100, 0, false, {100}, 1000, 25},
        {"one tier, half the way on to the limit", 550, 0, false, {100}, 1000, 62.5},
        {"one tier, the limit", 1000, 0, false, {100}, 1000, 100},
        {"two tiers, the second", 300, 0, false, {100, 300}, 1000, 50},
        {"two tiers, half the way on to the limit", 650, 0, false, {100, 300}, 1000, 75},
        {"alliance of one tier past it", 200, 500, true, {100}, 1000, 62.5},
        {"alliance past the third tier", 700, 500, true, tiers, 1000, 87.5},
        {"alliance below: the player's tiers", 400, 5000, true, tiers, 1000, 50 + 100.0 / 300 * 25},
        {"alliance far past its limit is full", 700, 9000, true, tiers, 1000, 100},
        {"equal tier scores, not reached", 250, 0, false, {100, 300, 300}, 1000, 43.75},
        {"equal tier scores, reached", 300, 0, false, {100, 300, 300}, 1000, 75},
        {"equal first scores at 0", 0, 0, false, {0, 0, 0}, 10, 75},
        {"alliance limit 0, reached", 700, 0, true, tiers, 0, 100},
        {"no tiers: the whole bar runs to the limit", 5, 0, false, {}, 10, 50},
        {"no tiers, no points", 0, 0, false, {}, 10, 0},
    };
    for (const Case& c : cases) {
        const double p = pointBar(c.points, c.alliancePoints, c.alliance, c.scores, c.limit);
        // Equal tier scores or a limit of 0 make a stretch of zero width, where a plain division
        // could be 0 / 0. The separate check names that cause when it fails.
        EXPECT_FALSE(std::isnan(p)) << c.what;
        // Some expected values, such as 50 + 100.0 / 300 * 25, have no exact binary form, hence
        // the tolerance.
        EXPECT_NEAR(p, c.percent, 1e-9) << c.what;
    }
}

TEST(EventRules, TheLimitLine) {
    // An alliance event is measured by the alliance's points alone: 9000 own points don't help
    // when the alliance has 4000 of 5000, and 1000 are missing. Meeting the limit exactly counts
    // as reached, also at 0 of 0. The text key for a reached limit is shared; the keys for a
    // shortfall differ.
    struct Case {
        int points, alliancePoints;
        bool alliance;
        int limit;
        const char* key;
        std::optional<int> shortfall;
    };
    const std::vector<Case> cases = {
        {5000, 0, false, 5000, "LC_EVENT_EVENT_lowest_score_1", std::nullopt},
        {1200, 0, false, 5000, "LC_EVENT_EVENT_lowest_score", 3800},
        {0, 5000, true, 5000, "LC_EVENT_EVENT_lowest_score_1", std::nullopt},
        {9000, 4000, true, 5000, "LC_EVENT_EVENT_lowest_score_3", 1000},
        {0, 0, false, 0, "LC_EVENT_EVENT_lowest_score_1", std::nullopt},
    };
    for (const Case& c : cases) {
        const LimitLine line = limitLine(c.points, c.alliancePoints, c.alliance, c.limit);
        EXPECT_STREQ(line.key, c.key);
        EXPECT_EQ(line.shortfall, c.shortfall);
        // The flag and the shortfall must agree: a shortfall is present exactly when the limit is
        // not reached.
        EXPECT_EQ(line.reached, !c.shortfall.has_value());
    }
}

TEST(EventRules, Hundredths) {
    // Trailing zeros go, and the point with them when nothing is left behind it: 1250 gives 12.5
    // and 300 gives 3. The zero after the point has to stay in 0.05.
    const std::map<int, std::string> cases = {{1500, "15"}, {1250, "12.5"}, {300, "3"},
                                              {5, "0.05"},  {0, "0"},       {-1250, "-12.5"},
                                              {101, "1.01"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(hundredths(value), text) << value;
}

TEST(EventRules, RewardTitles) {
    // The expected sign is an image file name, empty for titles made of text alone.
    struct Case {
        Title title;
        const char* sign;
        const char* text;
    };
    const std::vector<int> scores = {100, 300, 600};
    // A simple formatter passed in for the test: 50'000 / 1000 gives "50K".
    const auto shortForm = [](int64_t v) { return std::to_string(v / 1000) + "K"; };
    // Single ranks 1 and 3 show a sign, and spaces take the place of the number in the text. Rank
    // 5 alone is written once, not as "5 - 5". A point tier runs up to the next score, so the last
    // one, 600, is open and written with ">=". The true passed to damageTitle gives the same open
    // form, and its second value of 0 does not appear.
    const std::vector<Case> cases = {
        {rankTitle(1, 1, "R"), "ui_sign_rank1.png", "        R"},
        {rankTitle(3, 3, "R"), "ui_sign_rank3.png", "        R"},
        {rankTitle(5, 5, "R"), "", "5 R"},
        {rankTitle(4, 10, "R"), "", "4 - 10 R"},
        {rankTitle(11, 50, "R"), "", "11 - 50 R"},
        {pointTitle(scores, 2, "P"), "", "P >= 600"},
        {pointTitle(scores, 1, "P"), "", "P 300 - 600"},
        {pointTitle(scores, 0, "P"), "", "P 100 - 300"},
        {damageTitle(50'000, 0, true, "D", shortForm), "", "D >= 50K"},
        {damageTitle(10'000, 50'000, false, "D", shortForm), "", "D 10K - 50K"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.title.sign, c.sign) << c.text;
        EXPECT_EQ(c.title.text, c.text);
    }
}

TEST(EventRules, RankNames) {
    struct Case {
        int server;
        const char* alliance;
        const char* name;
        const char* shown;
    };
    // Brackets appear only around an alliance that is not empty. Server 0 is still written, and an
    // empty name leaves "#0 (X)" without a trailing space.
    for (const Case& c : {Case{12, "ABC", "Nike", "#12 (ABC)Nike"},
                          Case{12, "", "Nike", "#12 Nike"}, Case{0, "X", "", "#0 (X)"}}) {
        protocol::ProRankInfo row;
        row.set_serverid(c.server);
        row.set_alliance(c.alliance);
        row.set_name(c.name);
        EXPECT_EQ(rankName(row), c.shown);
    }
}

}  // namespace
}  // namespace event_rules
