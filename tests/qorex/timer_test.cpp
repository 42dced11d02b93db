// End-time timers: each fires once, at its end time, with its 64-bit id, calling its function
// by name; a record changed in place moves its timer.
#include "qorex/CGameLogic.h"
#include "qorex/CQXBaseData.h"
#include "qorex/CQXUtils.h"
#include "qorex/CTimerManager.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

using polis::test::Harness;
using qorex::CTimerManager;

constexpr int64_t kDailyQuestTimer = 99999LL * 65536 + 2;  // above 32 bits

class Timers : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"Task_OnTimer", "Other_OnTimer"}) {
            script::Registry::instance().define<qorex::calls::TimerFired>(
                name, [this, name](int64_t id) {
                    fired.push_back({name, id, now()});
                });
        }
    }
    int64_t now() const { return qorex::CQXUtils::GetCurrentServerTime(); }
    // As the layer adds a timer: by id, end time and function.
    void add(int64_t id, int64_t end, const std::string& func = "Task_OnTimer") {
        auto record = qorex::CQXBaseData::create();
        record->GetSubParam()->SetInt64("ID", id);
        record->GetSubParam()->SetInt64("EndTime", end);
        record->GetSubParam()->SetChar("Func", func);
        timers->AddTimerData(std::move(record));
    }
    // Runs 10 ms frames until `ms` have passed.
    void run(int64_t ms) { harness.advance(ms, 0.010); }

    struct Fired {
        std::string func;
        int64_t id;
        int64_t at;
        friend bool operator==(const Fired&, const Fired&) = default;
    };
    Harness harness{{.boot = false}};
    CTimerManager* timers = CTimerManager::GetInstance();
    std::vector<Fired> fired;
};

TEST_F(Timers, FiresOnceAtItsEndTimeWithItsId) {
    const int64_t end = now() + 1000;
    add(kDailyQuestTimer, end);
    run(990);
    EXPECT_TRUE(fired.empty());
    run(10);
    ASSERT_EQ(fired, (std::vector<Fired>{{"Task_OnTimer", kDailyQuestTimer, end}}));
    EXPECT_EQ(qorex::CQXUtils::BitAnd(fired[0].id, 65535), 2);
    run(5000);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(timers->GetTimerCount(), 0);
}

TEST_F(Timers, ARecordChangedInPlaceFiresAtTheNewTime) {
    struct Case {
        const char* what;
        int64_t firstEnd, newEnd;
    };
    for (const Case c : {Case{"later", 500, 2000}, Case{"earlier", 2000, 500}}) {
        SCOPED_TRACE(c.what);
        fired.clear();
        const int64_t start = now();
        add(7, start + c.firstEnd);
        // As TimerManager_AddTimer does for a known id: found, changed in place, not added.
        timers->GetTimerData(7)->GetSubParam()->SetInt64("EndTime", start + c.newEnd);
        run(3000);
        EXPECT_EQ(fired, (std::vector<Fired>{{"Task_OnTimer", 7, start + c.newEnd}}));
    }
}

TEST_F(Timers, AddingTheSameIdTwiceKeepsOnlyTheSecond) {
    const int64_t start = now();
    add(kDailyQuestTimer, start + 300, "Other_OnTimer");
    add(kDailyQuestTimer, start + 800);
    EXPECT_EQ(timers->GetTimerCount(), 1);
    run(2000);
    EXPECT_EQ(fired, (std::vector<Fired>{{"Task_OnTimer", kDailyQuestTimer, start + 800}}));
}

TEST_F(Timers, TimersFireInOrderOfEndTimeAndTiesInOrderOfAdding) {
    const int64_t start = now();
    add(3, start + 300);
    add(1, start + 100);
    add(2, start + 300);
    add(4, start + 300, "Other_OnTimer");
    run(20);
    harness.clock().advance(1000);  // one long frame: every due timer fires in it
    harness.runFrames(1, 0.0);
    std::vector<int64_t> ids;
    for (const auto& f : fired) ids.push_back(f.id);
    EXPECT_EQ(ids, (std::vector<int64_t>{1, 3, 2, 4}));
}

TEST_F(Timers, AFiredFunctionMayAddItsIdAgainForLater) {
    script::Registry::instance().define<qorex::calls::TimerFired>(
        "Daily_Reset", [this](int64_t id) {
            fired.push_back({"Daily_Reset", id, now()});
            if (fired.size() < 3) add(id, now(), "Daily_Reset");  // due at once: waits a frame
        });
    const int64_t start = now();
    add(5, start + 100, "Daily_Reset");
    run(100);
    ASSERT_EQ(fired.size(), 1u);
    run(20);
    EXPECT_EQ(fired.size(), 3u);
    EXPECT_EQ(timers->GetTimerCount(), 0);
}

TEST_F(Timers, RemovedOrNamelessTimersCallNothing) {
    add(1, now() + 100);
    add(2, now() + 100, "");
    add(3, now() + 100, "Nobody_Defines_This");
    timers->RemoveTimerData(1);
    run(500);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(timers->GetTimerCount(), 0);
}

TEST_F(Timers, TheServerClockOffsetMovesWhenTimersFire) {
    // The time notification puts the server 10 s ahead of the client clock.
    qorex::CGameLogic::GetInstance()->SetServerTimeT(harness.clock().nowMs() + 10'000);
    const int64_t end = now() + 500;
    add(9, end);
    run(500);
    EXPECT_EQ(fired, (std::vector<Fired>{{"Task_OnTimer", 9, end}}));
}

}  // namespace
