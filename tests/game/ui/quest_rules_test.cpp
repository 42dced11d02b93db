// The quest rules that need no page: the recommended quest, the title and brief placeholders,
// bar percentages, the main-quest sections, the timed-quest order and the running-quest timer id.
#include "game/Enum/const.h"
#include "game/ui/tasks/Task_Detail.h"
#include "game/ui/tasks/Task_List.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Candidates = std::vector<RecommendCandidate>;

// A candidate lists its id, its status, whether it has a data row, and then its first and second
// priority. The pair is compared in that order, and only a strictly lower pair replaces the best
// so far, so of two equal quests the earlier one stays. With no quest chosen the result is id 0.
TEST(QuestRules, TheRecommendedQuestIsTheLowestPriorityPairMetFirst) {
    const struct {
        const char* name;
        Candidates quests;
        std::pair<int, int> expected;
    } cases[] = {
        {"empty store", {}, {0, QSTATUS_NORMAL}},
        {"second priority decides", {{1, 0, true, 5, 9}, {2, 0, true, 5, 3}}, {2, QSTATUS_NORMAL}},
        {"first priority decides", {{1, 0, true, 6, 1}, {2, 0, true, 5, 9}}, {2, QSTATUS_NORMAL}},
        {"equals keep the first", {{1, 0, true, 5, 3}, {2, 0, true, 5, 3}}, {1, QSTATUS_NORMAL}},
        {"a finished quest competes",
         {{1, 0, true, 5, 3}, {2, QSTATUS_FINISH, true, 4, 3}},
         {2, QSTATUS_FINISH}},
        {"just below the bound", {{7, 0, true, 100000, 99999}}, {7, QSTATUS_NORMAL}},
        {"at the bound", {{7, 0, true, 100000, 100000}}, {0, QSTATUS_NORMAL}},
        {"another status never", {{1, 5, true, 1, 1}, {2, 0, true, 9, 9}}, {2, QSTATUS_NORMAL}},
        {"no data row never", {{1, 0, false, 1, 1}}, {0, QSTATUS_NORMAL}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Task_List_PickRecommended(c.quests), c.expected) << c.name;
}

// Types 1, 3 and 7 put the name in [p1] and the two numbers after it. Type 4 takes the name and
// the first number, and types 5 and 6 only the first number. Type 2, or a missing name where one
// is needed, leaves the text untouched.
TEST(QuestRules, PlaceholdersAreFilledByQuestKind) {
    const std::string t = "[p1]|[p2]|[p3]";
    const struct {
        int type;
        std::optional<std::string> name;
        std::string expected;
    } cases[] = {
        {1, "Barracks", "Barracks|3|4"},
        {3, "Gold", "Gold|3|4"},
        {7, "Iron", "Iron|3|4"},
        {4, "Infantry", "Infantry|3|[p3]"},
        {5, std::nullopt, "3|[p2]|[p3]"},
        {6, std::nullopt, "3|[p2]|[p3]"},
        {2, "ignored", t},
        {1, std::nullopt, t},
        {4, std::nullopt, t},
    };
    for (const auto& c : cases) {
        // The brief is the title's text in brackets, so one expected value checks that both texts
        // are filled alike.
        const auto [title, brief] =
            Task_Detail_FillQuestTexts(t, "(" + t + ")", c.type, 3, 4, c.name);
        EXPECT_EQ(title, c.expected) << c.type;
        EXPECT_EQ(brief, "(" + c.expected + ")") << c.type;
    }
}

// Results are rounded down and kept within 0 to 100: 1 of 3 gives 33, 250 of 100 gives 100, and -4
// of 10 gives 0. With a need of 0 or less the reached flag decides. The last case, 2^60 of 2^61,
// must give 50, though multiplying the current value by 100 first would overflow 64 bits.
TEST(QuestRules, BarPercentHoldsForEveryNeed) {
    const struct {
        int64_t current, need;
        bool reached;
        int expected;
    } cases[] = {
        {0, 100, false, 0},    {50, 100, false, 50},
        {100, 100, true, 100}, {250, 100, true, 100},
        {1, 3, false, 33},     {0, 0, false, 0},
        {0, 0, true, 100},     {5, -1, false, 0},
        {-4, 10, false, 0},    {int64_t{1} << 60, (int64_t{1} << 61), false, 50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Task_Detail_BarPercent(c.current, c.need, c.reached), c.expected)
            << c.current << "/" << c.need;
}

TEST(QuestRules, MainQuestsAreSectionedWithAtMostFiveClaimable) {
    std::vector<MainQuestEntry> quests;
    // An entry is the id, whether it is finished, and its kind. Finished quests go to the
    // claimable section whatever their kind.
    for (int id = 1; id <= 7; ++id) quests.push_back({id, true, 1});
    quests.push_back({20, false, 4});
    quests.push_back({21, false, 2});  // an unfinished kind the page does not list
    quests.push_back({22, false, 1});
    const std::vector<QuestSection> sections = Task_Detail_GroupMainQuests(quests);
    ASSERT_EQ(sections.size(), 6u);
    EXPECT_EQ(sections[0].titleKey, "LC_QUEST_Quest_type2");
    // Quests 6 and 7 are over the cap. They do not fall back to the section of their kind either:
    // the one for kind 1 below holds only quest 22.
    EXPECT_EQ(sections[0].ids, (std::vector<int>{1, 2, 3, 4, 5}));
    // The order is fixed, and sections without quests stay in the result with an empty id list,
    // which the page turns into a title with an empty row.
    const std::vector<std::pair<std::string, std::vector<int>>> rest = {
        {"LC_QUEST_Quest_type4", {20}},
        {"LC_QUEST_Quest_type3", {22}},
        {"LC_QUEST_Quest_type7", {}},
        {"LC_QUEST_Quest_type5", {}},
        {"LC_QUEST_Quest_type8", {}}};
    for (size_t i = 0; i < rest.size(); ++i) {
        EXPECT_EQ(sections[i + 1].titleKey, rest[i].first);
        EXPECT_EQ(sections[i + 1].ids, rest[i].second) << rest[i].first;
    }
    // Without a finished quest no claimable section; the five kinds still stand.
    EXPECT_EQ(Task_Detail_GroupMainQuests({{20, false, 4}}).size(), 5u);
}

TEST(QuestRules, TimedQuestsComeClaimableRunningStartableAndOneRunsAtATime) {
    // Inside each group the input order is kept: 2 before 5, and 1 before 4. Quest 3 is running,
    // so no start is allowed; the call without a running quest allows it.
    const TimedQuestOrder running = Task_Detail_OrderTimedQuests(
        {{1, 0}, {2, DAQUEST_FINISH}, {3, DAQUEST_OPENED}, {4, 0}, {5, DAQUEST_FINISH}});
    EXPECT_EQ(running.claimable, (std::vector<int>{2, 5}));
    EXPECT_EQ(running.running, (std::vector<int>{3}));
    EXPECT_EQ(running.startable, (std::vector<int>{1, 4}));
    EXPECT_FALSE(running.startEnabled);
    EXPECT_TRUE(Task_Detail_OrderTimedQuests({{1, 0}, {2, DAQUEST_FINISH}}).startEnabled);
}

// The kind 8 sits above the low 16 bits, which hold the quest id. Quest 1 gives 524288 + 1. An id
// of 65536 would carry into kind 9 and -1 would borrow from kind 8, so both give 0 instead.
TEST(QuestRules, RunningQuestTimerIdsStayInsideTheirKind) {
    const struct {
        int questId;
        int64_t expected;
    } cases[] = {
        {1, (int64_t{8} << 16) + 1},
        {65535, (int64_t{8} << 16) + 65535},
        {0, int64_t{8} << 16},
        {65536, 0},
        {-1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Task_List_RunningQuestTimerID(c.questId), c.expected);
}

}  // namespace
