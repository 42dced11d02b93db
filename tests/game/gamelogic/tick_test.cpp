// The frame tick under a manual clock: the heartbeat in the map states only, memory collection,
// the marquee's steps, the city's idle time, the batch speed-up button and the packet counts.
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/Gamelogic.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/city/SpeedUpPage.h"
#include "tests/support/Harness.h"

#include "engine/Button.h"
#include "qorex/CGameLogic.h"
#include "qorex/CUIManger.h"
#include "qorex/Cjson.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <gtest/gtest.h>

namespace {

class FrameTick : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& registry = script::Registry::instance();
        for (const char* entry :
             {"gamestate_maincitystate_Enter", "gamestate_worldmapstate_Enter",
              "gamestate_maincitystate_Leave", "gamestate_worldmapstate_Leave",
              "gamestate_Load_Enter", "gamestate_Load_Update", "gamestate_Load_Leave"})
            registry.define<qorex::calls::Plain>(entry, [] {});
        // With a guide running, the menu bar's focus takes the guide's focus away: one guide
        // command per focus.
        Gamelogic_SetRunningGuide(true);
        Cinematic_Function_List()[Cinematic_CMD_UnFocusPageControl] = [this](const qorex::Cjson&) {
            ++focuses;
            return true;
        };
    }

    void enter(int state) {
        qorex::CGameLogic::GetInstance()->SetNextState(state);
        harness.runFrames(1, 0);
        ASSERT_EQ(qorex::CGameLogic::GetInstance()->GetCurrentStateType(), state);
    }

    int pings() const {
        int n = 0;
        for (const auto& p : harness.sentPackets()) n += p.command == TIME_REQ;
        return n;
    }

    polis::test::Harness harness;
    int focuses = 0;
};

TEST_F(FrameTick, TheHeartbeatGoesOutInTheMapStatesEveryThirtySeconds) {
    enter(enGameState_Loading);
    harness.advance(120'000, 0.5);  // however long the loading lasts
    EXPECT_EQ(pings(), 0);

    enter(enGameState_MainCity);  // the first city frame
    EXPECT_EQ(pings(), 1);
    EXPECT_TRUE(harness.sentPackets().back().body.empty());
    harness.advance(29'500, 0.5);
    EXPECT_EQ(pings(), 1);
    harness.runFrames(1, 0.5);  // 30 s of server time later
    EXPECT_EQ(pings(), 2);

    enter(enGameState_WildMap);
    harness.advance(30'000, 0.5);
    EXPECT_EQ(pings(), 3);
}

TEST_F(FrameTick, AServerTimeThatMovesBackDelaysTheHeartbeat) {
    enter(enGameState_MainCity);
    ASSERT_EQ(pings(), 1);
    harness.clock().advance(-60'000);
    harness.advance(60'000, 0.5);  // back to where the first ping went out
    EXPECT_EQ(pings(), 1);
    harness.advance(30'000, 0.5);
    EXPECT_EQ(pings(), 2);
}

TEST_F(FrameTick, MemoryIsCollectedEveryThirtySecondsInEveryState) {
    script::LogCapture log;
    harness.runFrames(1, 0.5);
    EXPECT_EQ(log.count("memory in use"), 1);
    harness.runFrames(59, 0.5);
    EXPECT_EQ(log.count("memory in use"), 1);
    harness.runFrames(1, 0.5);
    EXPECT_EQ(log.count("memory in use"), 2);
}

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
        {1, 2.5, 1},                 // a 2.5 s frame steps once (1.5 left)...
        {1, 0, 2},                   // ...and once more on the next frame (0.5 left)
        {1, 0, 2},                   //
        {1, 0.5, 2},                 // one second exactly: not yet above it
        {1, 0.25, 3},                // above it: one step, a quarter second left over
        {3, 0.25, 3}, {1, 0.25, 4},  //
    };
    for (const auto& c : cases) {
        harness.runFrames(c.frames, c.seconds);
        EXPECT_EQ(steps(), c.stepsAfter) << c.frames << " x " << c.seconds;
    }
}

TEST_F(FrameTick, TheIdleFocusRunsOnlyInTheMainCity) {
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

    harness.runFrames(50, 0.5);
    enter(enGameState_WildMap);  // 25 s of city idleness go with the city
    EXPECT_EQ(Gamelogic_GetMainCityNoTouchTime(), 0);
    harness.runFrames(100, 0.5);  // 50 s on the world map: no focus
    EXPECT_EQ(focuses, 1);
    enter(enGameState_MainCity);
    harness.runFrames(60, 0.5);  // the idle time started from 0 again
    EXPECT_EQ(focuses, 1);
}

TEST_F(FrameTick, TheBatchUseButtonHidesThreeSecondsAfterItShowed) {
    ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                              qorex::enDataKeyType_text));
    harness.runFrames(1, 0);
    engine::Widget* page = UI_CreatePageLayerByFileName(kSpeedUpPage);
    ASSERT_NE(page, nullptr);
    engine::Button* button = UI_GetButton(page, EUISpeedUpPage_BatchUseButton);
    ASSERT_NE(button, nullptr);

    SpeedUp_SetBtachUseButtonState(true, engine::Vec2{200, 300}, 4);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->getPosition().x, 190);
    EXPECT_EQ(button->getTitleText(), "Use x4");
    harness.advance(2'900, 0.1);
    EXPECT_TRUE(button->isVisible());
    harness.advance(100, 0.1);
    EXPECT_FALSE(button->isVisible());
}

TEST_F(FrameTick, TheHeartbeatLogsThePacketCounts) {
    GameLogic_Network_Flow(5, 512);
    GameLogic_Network_Flow(5, 1024);         // 1.5K in all
    GameLogic_Network_Flow(9, 3 * 1048576);  // 3M
    GameLogic_Network_Flow(11, 1000);        // below 1K: only in the total
    script::LogCapture log;
    enter(enGameState_MainCity);
    EXPECT_EQ(log.count("cmd = 5  length = 1.5K"), 1);
    EXPECT_EQ(log.count("cmd = 9  length = 3M"), 1);
    EXPECT_EQ(log.count("cmd = 11"), 0);
    EXPECT_EQ(log.count("totalLength = 3.00242M"), 1);
}

}  // namespace
