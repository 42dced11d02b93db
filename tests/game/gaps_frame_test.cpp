// The frame tick the core calls every frame: the marquee steps about once a second and at most
// once a frame, memory is collected every 30 seconds of server time, and the main city's idle
// time grows by the frames' milliseconds until the menu bar is asked to point at the
// recommended task.
#include "game/Enum/enumdata.h"
#include "game/Gamelogic.h"
#include "game/UISystem/TipsManager.h"
#include "tests/support/Harness.h"

#include "qorex/CGameLogic.h"
#include "qorex/CUIManger.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <gtest/gtest.h>

namespace {

class FrameTick : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& registry = script::Registry::instance();
        for (const char* entry : {"gamestate_maincitystate_Enter", "gamestate_worldmapstate_Enter",
                                  "gamestate_maincitystate_Leave", "gamestate_worldmapstate_Leave"})
            registry.define<qorex::calls::Plain>(entry, [] {});
        registry.define<void()>("MainMenuBar_FocusRecommandTask", [this] { ++focuses; });
    }

    void enter(int state) {
        qorex::CGameLogic::GetInstance()->SetNextState(state);
        harness.runFrames(1, 0);
        ASSERT_EQ(qorex::CGameLogic::GetInstance()->GetCurrentStateType(), state);
    }

    polis::test::Harness harness;
    int focuses = 0;
};

TEST_F(FrameTick, TheMarqueeStepsAboutOnceASecondAndOnceAFrameAtMost) {
    enter(enGameState_WildMap);
    // Without its page every step takes one text off the queue, so the queue counts the steps.
    qorex::CUIManger::GetInstance()->SetLayoutFolder(polis::test::fixturePath("no-such-folder"));
    for (int i = 0; i < 10; ++i) RunHorseLigth_Add("news " + std::to_string(i));
    const auto steps = [] { return 10 - static_cast<int>(g_runHorseLight_List().size()); };

    const struct {
        int frames;
        double seconds;
        int stepsAfter;
    } cases[] = {
        {4, 0.25, 0},                             // one second exactly: not yet above it
        {1, 0.25, 1},                             // above it: one step, a quarter second left over
        {3, 0.25, 1}, {1, 0.25, 2}, {1, 3.5, 3},  // a long frame still steps once...
        {1, 0, 4},                                // ...and leaves the rest to the frames after
        {1, 0, 5},    {1, 0, 5},
    };
    for (const auto& c : cases) {
        harness.runFrames(c.frames, c.seconds);
        EXPECT_EQ(steps(), c.stepsAfter) << c.frames << " x " << c.seconds;
    }
}

TEST_F(FrameTick, MemoryIsCollectedEveryThirtySecondsOfServerTime) {
    script::LogCapture log;
    harness.runFrames(1, 0.5);
    EXPECT_EQ(log.count("memory in use"), 1);
    harness.runFrames(59, 0.5);
    EXPECT_EQ(log.count("memory in use"), 1);
    harness.runFrames(1, 0.5);
    EXPECT_EQ(log.count("memory in use"), 2);
}

TEST_F(FrameTick, TheCityIdleTimeLeadsToTheRecommendedTask) {
    enter(enGameState_MainCity);
    harness.runFrames(30, 1.0 / 30);
    EXPECT_NEAR(Gamelogic_GetMainCityNoTouchTime(), 1000, 1);
    Gamelogic_MainCityNoTouchTime(0);  // a touch

    harness.runFrames(60, 0.5);  // 30 s exactly: not above the limit
    EXPECT_EQ(Gamelogic_GetMainCityNoTouchTime(), 30'000);
    EXPECT_EQ(focuses, 0);
    harness.runFrames(1, 0.5);
    EXPECT_EQ(focuses, 1);
    EXPECT_EQ(Gamelogic_GetMainCityNoTouchTime(), 0);
    harness.runFrames(60, 0.5);
    EXPECT_EQ(focuses, 1);
}

TEST_F(FrameTick, TheIdleTimeStaysZeroOutsideTheCity) {
    enter(enGameState_WildMap);
    Gamelogic_MainCityNoTouchTime(25'000);
    harness.runFrames(1, 0.5);
    EXPECT_EQ(Gamelogic_GetMainCityNoTouchTime(), 0);
    harness.runFrames(100, 0.5);
    EXPECT_EQ(Gamelogic_GetMainCityNoTouchTime(), 0);
    EXPECT_EQ(focuses, 0);
}

}  // namespace
