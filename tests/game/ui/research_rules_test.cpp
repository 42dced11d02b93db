// The research rules, each a table of cases: prerequisite codes, trees and tabs, locks, line
// colours, node taps, bars, the focus scroll, the real time, the instant price, the upgrade
// page's button matrix and the go-to numbers.
#include "game/Enum/DataFileType.h"
#include "game/ui/research/Library_Research/Library_Research.h"
#include "qorex/CDataManager.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include <map>

namespace {

// A code packs the id above its last two digits, which hold the level: 10105 / 100 gives id 101
// and 10105 % 100 gives level 5. The row 199 shows the split at its edge, id 1 with level 99. Zero
// and negative codes decode to nullopt, so an empty slot can't be mistaken for an id 0.
TEST(ResearchRules, PrerequisiteCodesDecodeToIdAndLevel) {
    const struct {
        int code;
        std::optional<ResearchPreCond> pre;
    } cases[] = {{0, std::nullopt},
                 {-5, std::nullopt},
                 {10105, ResearchPreCond{101, 5}},
                 {20110, ResearchPreCond{201, 10}},
                 {199, ResearchPreCond{1, 99}}};
    for (const auto& c : cases) EXPECT_EQ(Library_Research_DecodePreCond(c.code), c.pre) << c.code;
}

// Membership goes by the ids each tree lists, not by an id range: 212 lies between 211 and 224,
// which are both on tab 1, yet it belongs to no tab.
TEST(ResearchRules, TreesHoldTheirIdsAndTabsFindThem) {
    EXPECT_EQ(Library_Research_TreeIds(kResearchTabEconomy).size(), 9u);
    EXPECT_EQ(Library_Research_TreeIds(kResearchTabCombat).size(), 21u);
    EXPECT_EQ(Library_Research_TreeIds(kResearchTabProduction).size(), 22u);
    const struct {
        int tab;
        bool selectable;
    } tabs[] = {{-1, false}, {0, true}, {1, true}, {2, false}, {3, true}, {4, false}};
    for (const auto& t : tabs) {
        EXPECT_EQ(Library_Research_IsSelectableTab(t.tab), t.selectable) << t.tab;
        // A tab that can't be selected must give an empty id list, so a loop over the ids of tab
        // -1, 2 or 4 simply does nothing.
        if (!t.selectable) {
            EXPECT_TRUE(Library_Research_TreeIds(t.tab).empty()) << t.tab;
        }
    }
    const std::map<int, std::optional<int>> owners = {{101, 0},
                                                      {109, 0},
                                                      {201, 1},
                                                      {211, 1},
                                                      {212, std::nullopt},
                                                      {224, 1},
                                                      {318, std::nullopt},
                                                      {323, 3},
                                                      {0, std::nullopt}};
    for (const auto& [id, tab] : owners) EXPECT_EQ(Library_Research_TabOf(id), tab) << id;
}

// A node is locked as soon as one of its three codes asks for more than the level held. With 101
// at 3, code 10103 passes and 10104 locks. With 102 at 1, code 10202 locks although 10101 beside
// it is met. The row {0, 0, 20101} shows that empty slots don't end the scan: 201 isn't held, so
// its level 0 is below 1.
TEST(ResearchRules, LocksAndLinesFollowTheLevelsHeld) {
    const std::map<int, int> held = {{101, 3}, {102, 1}};
    // An id without an entry counts as level 0, so a prerequisite nobody has started is unmet. The
    // lookup uses find because held is const and has no operator[].
    const ResearchLevelOf levelOf = [&](int id) {
        const auto it = held.find(id);
        return it == held.end() ? 0 : it->second;
    };
    const struct {
        std::array<int, 3> codes;
        bool locked;
    } cases[] = {{{0, 0, 0}, false},         {{10103, 0, 0}, false},    {{10104, 0, 0}, true},
                 {{10101, 10201, 0}, false}, {{10101, 10202, 0}, true}, {{0, 0, 20101}, true},
                 {{-3, 0, 0}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Library_Research_IsLocked(c.codes, levelOf), c.locked) << c.codes[0];
    EXPECT_EQ(Library_Research_LineColor(true), (engine::Color3B{74, 174, 232}));
    EXPECT_EQ(Library_Research_LineColor(false), (engine::Color3B{175, 171, 165}));
}

// Below the maximum a tap goes to the upgrade page, at or above it to the detail page. The level
// passed along is capped at the maximum: a held 7 of 5 arrives as 5, while 4 of 5 stays 4.
TEST(ResearchRules, NodeTapsOpenTheUpgradeOrTheDetailPage) {
    const struct {
        int level, max;
        ResearchTap tap;
    } cases[] = {{0, 5, {ResearchTapRoute::Upgrade, 0}},
                 {4, 5, {ResearchTapRoute::Upgrade, 4}},
                 {5, 5, {ResearchTapRoute::Detail, 5}},
                 {7, 5, {ResearchTapRoute::Detail, 5}}};
    for (const auto& c : cases)
        EXPECT_EQ(Library_Research_TapRoute(c.level, c.max), c.tap) << c.level << "/" << c.max;
}

// The result is value * 100 / goal, held within 0 to 100: 30 of 120 gives 25, 9 of 5 gives 100 and
// -1 of 5 gives 0. A goal of 0 needs its own answer: 100 for a positive value such as 3, and 0
// when the value is 0 too.
TEST(ResearchRules, BarsNeverDivideByZero) {
    const struct {
        int64_t value, goal;
        double percent;
    } cases[] = {{0, 5, 0}, {1, 4, 25},  {5, 5, 100}, {9, 5, 100},
                 {0, 0, 0}, {3, 0, 100}, {-1, 5, 0},  {30, 120, 25}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Library_Research_Percent(c.value, c.goal), c.percent)
            << c.value << "/" << c.goal;
}

// The percentage is the space left above the node, (panel - y - h) / panel, with y counted from
// the bottom. For y 400, h 100 and panel 1000 that is 500 / 1000, or 50. The node at 950 with
// height 200 would give -15 and is held at 0, and a panel of height 0 gives 0 instead of a
// division by zero.
TEST(ResearchRules, FocusScrollsToTheNodeWithinTheList) {
    const struct {
        double y, h, panel, percent;
    } cases[] = {{800, 200, 1000, 0},
                 {0, 200, 1000, 80},
                 {400, 100, 1000, 50},
                 {0, 100, 0, 0},
                 {950, 200, 1000, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Library_Research_FocusPercent(c.y, c.h, c.panel), c.percent) << c.y;
}

// The product stays a fraction and isn't rounded to whole seconds: 7 x 0.1 is 0.7. A factor of 0
// is a valid one and gives 0 seconds, unlike the odd factors further down the table.
TEST(ResearchRules, RealTimeTakesTheFactorExactly) {
    const struct {
        int64_t base;
        double factor, seconds;
    } cases[] = {{200, 1.13, 226},
                 {3600, 0.5, 1800},
                 {3600, 0, 0},
                 {0, 1, 0},
                 {7, 0.1, 0.7},
                 // A factor the server should never send counts as 1: the full time, never a free
                 // or negative one.
                 {1200, std::nan(""), 1200},
                 {1200, INFINITY, 1200},
                 {1200, -2, 1200},
                 {1200, 1e12, 1200},
                 {1200, 1e30, 1200}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Library_Research_RealSeconds(c.base, c.factor), c.seconds)
            << c.base << " x " << c.factor;
}

// The time and each shortfall are priced separately, each by the first table row that reaches it,
// and then summed. 5000 s takes the 5400 s row, 63, and half a second over 3600 already moves the
// price from 44 to 63. Past the last row the price stays at 5200. For "food short", 44 for the
// time plus 20 for 1500 food makes 64.
TEST(ResearchRules, InstantPriceAddsTheTimeAndEveryShortfall) {
    polis::test::Harness harness;
    ASSERT_TRUE(polis::test::loadShippedTable(DataFileSuexchg));
    ASSERT_TRUE(polis::test::loadShippedTable(DataFileResexchg));
    // The shipped time rows: 60 s cost 1, 3600 s 44, 5400 s 63, 7200 s 82, the last (row 30)
    // 864,000 s 5200; food rows 1000 -> 5 and 4000 -> 20, wood row 1 800 -> 5.
    const ResearchCost foodShort{1, "INT_Food", 2000, 500};  // 1500 short: between rows, row 2
    const ResearchCost woodShort{2, "INT_Wood", 900, 400};   // 500 short: below row 1
    // Nothing is missing here, so this cost must add 0. Pricing a zero shortfall like any amount
    // below row 1 would add 5 to the 44 of the "held and none needed" case.
    const ResearchCost foodHeld{1, "INT_Food", 2000, 2000};
    const ResearchCost noCost{4, "INT_Iron", 0, 0};
    const struct {
        const char* name;
        double seconds;
        std::vector<ResearchCost> costs;
        int64_t price;
    } cases[] = {
        {"exact row", 7200, {}, 82},
        {"between rows", 5000, {}, 63},
        {"below row 1", 30, {}, 1},
        {"above row 30", 1'000'000, {}, 5200},
        {"no time", 0, {}, 0},
        {"unrounded time", 3600.5, {}, 63},
        {"food short", 3600, {foodShort}, 64},
        {"two short", 0, {foodShort, woodShort}, 25},
        {"held and none needed", 3600, {foodHeld, noCost}, 44},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Library_Research_InstantPrice(c.seconds, c.costs), c.price) << c.name;
}

TEST(ResearchRules, TheUpgradeButtonsFollowLocksPrerequisitesResourcesAndTheQueue) {
    const struct {
        const char* name;
        // The flags, in order: unlocked, prerequisites met, a resource is short, some research
        // runs, and that research is this one. A short resource blocks only the normal start,
        // because the instant price covers shortfalls. Another running research blocks the normal
        // start as well, and also hides the real time.
        ResearchLvupInput in;
        ResearchLvupButtons out;  // panel, research, instant, real time, queue full
    } cases[] = {
        {"all fine", {true, true, false, false, false}, {true, true, true, true, false}},
        {"resource short", {true, true, true, false, false}, {true, false, true, true, false}},
        {"another runs", {true, true, false, true, false}, {true, false, true, false, true}},
        {"this one runs", {true, true, false, true, true}, {false, false, false, false, true}},
        {"locked", {false, true, false, false, false}, {false, false, false, true, false}},
        {"prerequisite unmet",
         {true, false, false, false, false},
         {false, false, false, true, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(Library_Research_LvupButtons(c.in), c.out) << c.name;
}

// The number is id * 100 + kind, so 224 with kind 2 becomes 22402. Id 0 is valid here, with the
// library as its kind. The form is the same as a prerequisite code's, where 10102 would mean level
// 2 of 101, so the two sorts of number must not be mixed.
TEST(ResearchRules, GoToNumbersCarryIdAndKind) {
    const struct {
        int id, kind, number;
    } cases[] = {{0, kResearchPreCondLibrary, 1},
                 {101, kResearchPreCondResearch, 10102},
                 {224, kResearchPreCondResearch, 22402}};
    for (const auto& c : cases) {
        EXPECT_EQ(Library_Research_GotoNumber(c.id, c.kind), c.number);
        // Decoding has to return the very pair that was encoded, so a change to one direction
        // needs the same change in the other.
        EXPECT_EQ(Library_Research_DecodeGoto(c.number), (ResearchPreCond{c.id, c.kind}));
    }
}

}  // namespace
