// End-time timers: 64-bit ids, moving a timer by adding it again, the function called by name.
#include "game/TimerManager/TimerManager.h"
#include "game/Util/Util.h"
#include "tests/support/Harness.h"

#include "qorex/CTimerManager.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <gtest/gtest.h>

#include <vector>

// The test's timer functions, declared as a timer's function must be for a timer to take it.
namespace byname {
// Runs end-time timers on the harness's clock. The two functions declared here are what timers
// call by name; the fixture defines each as a lambda that records the id it is given. A test adds
// timers with an absolute end time in milliseconds, advances the frames, then reads which ids
// arrived and in what order. The declarations are needed because a timer naming an undeclared
// function is not set.
inline const script::Fn<qorex::calls::TimerFired> UtilTest_OnTimer{"UtilTest_OnTimer"};
inline const script::Fn<qorex::calls::TimerFired> UtilTest_OnOtherTimer{"UtilTest_OnOtherTimer"};
}  // namespace byname

namespace {

class UtilTimer : public ::testing::Test {
  protected:
    void SetUp() override {
        // The lambda holds this test's fixture, so it is defined anew before each test; one left
        // from an earlier test would write into a vector that is gone.
        script::Registry::instance().define(byname::UtilTest_OnTimer,
                                            [this](int64_t id) { fired.push_back(id); });
        script::Registry::instance().define(byname::UtilTest_OnOtherTimer,
                                            [this](int64_t id) { otherFired.push_back(id); });
    }

    polis::test::Harness harness;
    std::vector<int64_t> fired;
    std::vector<int64_t> otherFired;
};

TEST_F(UtilTimer, IdsHoldTypeAndSubIdBeyond32Bits) {
    // An id is type * 65536 + sub id. For example 6553534465 is 99999 * 65536 + 1, which needs
    // more than 32 bits, and 65535 is the largest sub id that does not run into the next type.
    const struct {
        int64_t type, sub, id;
    } cases[] = {
        {g_TimerManager_OtherType, g_TimerManager_DailyEventID, 6553534465},
        {g_TimerManager_OtherType, g_TimerManager_DailyQuestID, 6553534466},
        {g_TimerManager_Cinematic, 65535, 3 * 65536 + 65535},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimerManager_MakeID(c.type, c.sub), c.id);
        EXPECT_EQ(TimerManager_SubID(c.id), c.sub);
    }
}

TEST_F(UtilTimer, AddingAgainMovesTheTimer) {
    const int64_t id = TimerManager_MakeID(g_TimerManager_OtherType, g_TimerManager_DailyQuestID);
    const int64_t now = GetCurrServerTime();
    TimerManager_AddTimer(id, now + 10'000, "UtilTest_OnTimer");
    // The same id again replaces the end time instead of adding a second timer.
    TimerManager_AddTimer(id, now + 20'000, "UtilTest_OnTimer");
    EXPECT_EQ(qorex::CTimerManager::GetInstance()->GetTimerCount(), 1);

    // 15 s lies between the old end and the new one, so a call here would mean that the old end
    // still counted.
    harness.advance(15'000, 0.5);
    EXPECT_TRUE(fired.empty());
    harness.advance(6'000, 0.5);
    ASSERT_EQ(fired, std::vector<int64_t>{id});
    EXPECT_EQ(TimerManager_SubID(fired[0]), 2);
    // A timer fires once and is then spent.
    harness.advance(60'000, 1.0);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(UtilTimer, AddingAgainWithoutANameKeepsTheFunction) {
    const int64_t id = TimerManager_MakeID(g_TimerManager_Cinematic, 7);
    const int64_t now = GetCurrServerTime();
    TimerManager_AddTimer(id, now + 1'000, "UtilTest_OnOtherTimer");
    // Only the end time is given, so the function named in the first call must be kept.
    TimerManager_AddTimer(id, now + 2'000);
    harness.advance(3'000, 0.5);
    EXPECT_EQ(otherFired, std::vector<int64_t>{id});
    EXPECT_TRUE(fired.empty());
}

TEST_F(UtilTimer, TimersOfDifferentIdsFireInEndOrder) {
    const int64_t now = GetCurrServerTime();
    const int64_t event =
        TimerManager_MakeID(g_TimerManager_OtherType, g_TimerManager_DailyEventID);
    const int64_t quest =
        TimerManager_MakeID(g_TimerManager_OtherType, g_TimerManager_DailyQuestID);
    // The later one is added first, so firing in the order of adding would fail the test.
    TimerManager_AddTimer(quest, now + 2'000, "UtilTest_OnTimer");
    TimerManager_AddTimer(event, now + 1'000, "UtilTest_OnTimer");
    harness.advance(3'000, 0.5);
    EXPECT_EQ(fired, (std::vector<int64_t>{event, quest}));
}

TEST_F(UtilTimer, ANameThatIsNoDeclaredTimerFunctionSetsNoTimer) {
    script::LogCapture log;
    const int64_t id = TimerManager_MakeID(g_TimerManager_OtherType, g_TimerManager_DailyQuestID);
    TimerManager_AddTimer(id, GetCurrServerTime() + 1'000, "UtilTest_Nowhere");
    // No frame has run yet: the name is checked when the timer is added, not when it is due.
    EXPECT_EQ(qorex::CTimerManager::GetInstance()->GetTimerCount(), 0);
    EXPECT_TRUE(log.contains("a timer names 'UtilTest_Nowhere', which no module declares"));
}

}  // namespace
