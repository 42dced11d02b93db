// The changes of map behind the clouds: city to world map and back, with the camera zooms, the
// transition's touch lock and the request that tells the server the player is back in the city.
#include "game/Cinematic/Cinematic_func_guide/Cinematic_func_guide.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamestate/loadstate/loadstate.h"
#include "game/ui/loading/Loading/Loading.h"

#include "engine/Director.h"
#include "engine/Particles.h"
#include "engine/Widget.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "tests/support/LoadingFixture.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using polis::test::LoadingFixture;
using polis::test::PageProbe;

using polis::test::kWaitingPage;

// Follows a change of map from the closing clouds to the end of the opening ones.
// Loading_MistClose locks touches, zooms the camera and then runs its callback, which starts a
// loading sequence; entering the new state opens the clouds, and the end of that zoom lifts the
// lock and finishes the waiting event. The tests read this from the current map level, the waiting
// page and the recorded particles and packets. Most start from reachCity, which leaves the city
// open with no lock.
class LoadingTransitions : public LoadingFixture {
  protected:
    // Asked for anew at each use, because a loading sequence deletes the current level and creates
    // another; a pointer kept across it would dangle.
    static qorex::CGameMapLevel* scene() {
        return qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    }
    // Counts one command among the packets sent since the list was last cleared.
    int sentCount(int command) const {
        const auto& sent = harness.sentPackets();
        return static_cast<int>(std::count_if(sent.begin(), sent.end(),
                                              [&](const auto& p) { return p.command == command; }));
    }
    // The first city after the login, behind the loading page, with its clouds opened.
    void reachCity() {
        gamestate_SetIsLoadingFromBaseData(true);
        gamestate_Start_load_Base();
        // A failed ASSERT returns from this helper, not from the test that called it.
        ASSERT_TRUE(runUntilState(enGameState_Login));
        gamestate_Start_load_MainCity(enLoadMainCity_FromLogin);
        ASSERT_TRUE(runUntilState(enGameState_MainCity));
        // Longer than the 0.5 s pause and the 0.5 s zoom together, so the lock is gone when the
        // helper returns.
        harness.advance(1100);
    }
    // The lock is a page, so its presence is the state of the lock.
    static bool locked() { return UI_HasPageLayer(kWaitingPage); }
    static size_t playing(const char* file) {
        return engine::ParticleRecorder::instance().activeCount(file);
    }
};

TEST_F(LoadingTransitions, TheFirstCityOpensTheCloudsWithoutClosingThem) {
    gamestate_SetIsLoadingFromBaseData(true);
    gamestate_Start_load_Base();
    ASSERT_TRUE(runUntilState(enGameState_Login));
    gamestate_Start_load_MainCity(enLoadMainCity_FromLogin);
    ASSERT_TRUE(runUntilState(enGameState_MainCity));
    // The request goes out for the first city after the login too, not just on the way back from
    // the world map.
    EXPECT_EQ(sentCount(GOBACK_CITY_REQ), 1);
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(scene()->GetMapLevelType(), GameMapLevelType_City);
    EXPECT_EQ(playing(kMistOpenFile), 1u);
    EXPECT_EQ(playing(kMistCloseFile), 0u);
    EXPECT_TRUE(locked());
    // Entering the state is not yet the end of the switch: the event finishes with the zoom, as
    // checked at the end of this test.
    EXPECT_FALSE(
        Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_SwitchCityStateSucc));

    // 0.5 s pause, then 0.5 s of zoom from 0.45 to 0.60; its end lifts the lock.
    harness.advance(500);
    // After 500 ms the pause is just over and the zoom still has to run.
    EXPECT_TRUE(locked());
    harness.advance(600);
    EXPECT_FALSE(locked());
    EXPECT_FLOAT_EQ(scene()->GetCameraScale(), 0.60f);
    ASSERT_TRUE(scene()->GetCameraScaleCentre());
    // The city zooms around a point that is not a tile position, while the world map zooms around
    // a tile.
    EXPECT_FALSE(scene()->GetCameraScaleCentre()->isTilePos);
    EXPECT_TRUE(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_SwitchCityStateSucc));
}

TEST_F(LoadingTransitions, CityToWorldMapAndBackThroughTheClouds) {
    reachCity();
    // Drops the request that reaching the city sent, so the counts below are 0 after the world map
    // and 1 after the way back.
    harness.clearSentPackets();
    // Set before the change starts: the opening zoom on the world map takes this tile as its
    // centre.
    qorex::CGameLogic::GetInstance()->SetEnterWildMapFocusTilePos(12, 34);

    Loading_MistClose(gamestate_Start_load_WorldMap, kCityMistCloseFrom, kCityMistCloseTo);
    EXPECT_TRUE(locked());
    EXPECT_EQ(playing(kMistCloseFile), 1u);
    bool pageSeen = false;
    // The page is looked for after every frame, since a check at the end would miss one that was
    // opened and closed on the way.
    for (int i = 0; i < 200 && currentState() != enGameState_WildMap; ++i) {
        frame();
        pageSeen = pageSeen || UI_HasPageLayer(kLoadingPage);
    }
    ASSERT_EQ(currentState(), enGameState_WildMap);
    EXPECT_FALSE(pageSeen);
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(scene()->GetMapLevelType(), GameMapLevelType_Wild);
    // The lock put up by the closing is held through the loading and is lifted at the end of the
    // opening zoom.
    EXPECT_TRUE(locked());
    harness.advance(1100);
    EXPECT_FALSE(locked());
    EXPECT_FLOAT_EQ(scene()->GetCameraScale(), 0.9f);
    ASSERT_TRUE(scene()->GetCameraScaleCentre());
    EXPECT_TRUE(scene()->GetCameraScaleCentre()->isTilePos);
    EXPECT_EQ(scene()->GetCameraScaleCentre()->centre.x, 12);
    EXPECT_EQ(scene()->GetCameraScaleCentre()->centre.y, 34);
    EXPECT_TRUE(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_SwitchMapStateSucc));
    EXPECT_EQ(sentCount(GOBACK_CITY_REQ), 0);

    // The callback takes no arguments, so the lambda supplies the one for the city's start.
    Loading_MistClose([] { gamestate_Start_load_MainCity(0); }, kWorldMistCloseFrom,
                      kWorldMistCloseTo);
    pageSeen = false;
    for (int i = 0; i < 200 && currentState() != enGameState_MainCity; ++i) {
        frame();
        pageSeen = pageSeen || UI_HasPageLayer(kLoadingPage);
    }
    ASSERT_EQ(currentState(), enGameState_MainCity);
    EXPECT_FALSE(pageSeen);
    EXPECT_EQ(sentCount(GOBACK_CITY_REQ), 1);
    harness.advance(1100);
    EXPECT_FALSE(locked());
    EXPECT_FLOAT_EQ(scene()->GetCameraScale(), 0.60f);
}

TEST_F(LoadingTransitions, TheClosingZoomsTheCameraBeforeItsCallback) {
    reachCity();
    // Both variables are captured by reference. They outlive the callback, which runs inside the
    // calls to advance below.
    int called = 0;
    float scaleAtCall = 0;
    Loading_MistClose(
        [&] {
            ++called;
            scaleAtCall = scene()->GetCameraScale();
        },
        kCityMistCloseFrom, kCityMistCloseTo);
    // At 200 ms the camera is between the two scales and the callback has not run.
    harness.advance(200);
    EXPECT_EQ(called, 0);
    EXPECT_LT(scene()->GetCameraScale(), 0.60f);
    EXPECT_GT(scene()->GetCameraScale(), 0.45f);
    harness.advance(400);
    EXPECT_EQ(called, 1);
    // The camera has reached its final scale when the callback runs, so a sequence started there
    // does not cut the zoom short.
    EXPECT_FLOAT_EQ(scaleAtCall, 0.45f);
}

TEST_F(LoadingTransitions, TouchesAreSwallowedWhileTheCloudsMoveAndOnlyTheLockLiftsIt) {
    reachCity();
    auto below = engine::Widget::create();
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    below->setContentSize(screen);
    below->setTouchEnabled(true);
    int clicks = 0;
    below->addClickEventListener([&](engine::Widget*) { ++clicks; });
    // Above the city map, which takes whatever reaches its ground, and below every page.
    engine::Director::instance().getRunningScene()->addChild(below, -50);
    const engine::Vec2 middle{screen.width / 2, screen.height / 2};
    engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
    // This tap proves that the widget can be reached. Without it, an unchanged count later would
    // not show that the lock swallowed the touch.
    touches.tap(middle);
    ASSERT_EQ(clicks, 1);

    // With an empty callback nothing is loaded, so no opening follows that would end the lock.
    Loading_MistClose({}, kCityMistCloseFrom, kCityMistCloseTo);
    touches.tap(middle);
    EXPECT_EQ(clicks, 1);
    WaitingConnnect_End();  // an answer's plain end leaves the transition's lock
    touches.tap(middle);
    EXPECT_EQ(clicks, 1);
    // The lock ends when it is named by its own id, and touches reach the widget again.
    WaitingConnnect_End(kLoadingMistLockId);
    touches.tap(middle);
    EXPECT_EQ(clicks, 2);

    // Without its end, the lock goes by itself after 30 s.
    Loading_MistClose({}, kCityMistCloseFrom, kCityMistCloseTo);
    // Checked on both sides of the limit: still locked after 29 s, gone after 30.5 s.
    harness.advance(29'000, 0.5);
    EXPECT_TRUE(locked());
    harness.advance(1'500, 0.5);
    EXPECT_FALSE(locked());
    // The running scene belongs to the director, not to this test, and the listener refers to a
    // local variable, so the widget must not stay behind.
    below->removeFromParent();
}

TEST_F(LoadingTransitions, TheTutorialsReturnCommandsCloseTheUiLayerAndLoadBehindTheClouds) {
    reachCity();
    // An open page that the command has to close before the loading starts.
    ASSERT_NE(UI_CreatePageLayerByFileName("UI/app_slider"), nullptr);
    ASSERT_TRUE(Cinematic_Function_List().at(Cinematic_CMD_ReturnToMap)(CinematicStep{}));
    EXPECT_FALSE(UI_HasPageLayer("UI/app_slider"));
    EXPECT_EQ(gamestate_GetCurrentLoadingType(), LOADING_WORLDMAP_DATA);
    ASSERT_TRUE(runUntilState(enGameState_WildMap));
    // Lets the opening clouds and their lock end before the next command starts another change.
    harness.advance(1100);
    ASSERT_TRUE(Cinematic_Function_List().at(Cinematic_CMD_ReturnToCity)(CinematicStep{}));
    EXPECT_EQ(gamestate_GetCurrentLoadingType(), LOADING_MAIN_CITY);
    // Although the tutorial gives the command, this is the ordinary way back to the city, without
    // the guide's animation.
    EXPECT_FALSE(gamestate_IsGuideLoading());
    ASSERT_TRUE(runUntilState(enGameState_MainCity));
    EXPECT_FALSE(UI_HasPageLayer(kLoadingPage));
}

// The scene pages of the maps, which close with a movement of their own. The game ships no
// such page, so the waits are met only by stand-in layouts of these tests' own.
class LoadingPageWaits : public LoadingFixture {
  protected:
    LoadingPageWaits() { PageProbe::useFixtureLayouts("loading/layouts"); }
    static qorex::CGameMapLevel* scene() {
        return qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    }
};

TEST_F(LoadingPageWaits, TheCityWaitsInStepFourWhileTheWorldMapPageIsStillClosing) {
    enter(enGameState_WildMap);
    // Gives the sequence a level to delete, so the end of the wait can be seen in scene().
    qorex::CGameLogic::GetInstance()->CreateLevelMap(GameMapLevelType_Wild);
    ASSERT_NE(UI_CreatePageLayerByFileName(kWorldMapScenePage, EUIOpenAction_None, enZorderMap),
              nullptr);
    gamestate_Start_load_MainCity(0);
    harness.runFrames(3);  // steps 0 to 2
    // The page starts a close that takes three frames before step 3 asks for one.
    UI_ClosePageLayerByName(kWorldMapScenePage, EUICloseAction_Lessen, 0.1);
    frame();  // step 3
    int waits = 0;
    while (gamestate_GetLoadStep() == LOADING_MAINCITY_STEP_WAITING_PAGE_CLOSE && waits < 30) {
        // The old level must outlive the wait, as long as its page is still closing.
        ASSERT_NE(scene(), nullptr);
        frame();
        ++waits;
    }
    // The close takes three frames, so a shorter wait would mean that the step did not wait for
    // its end.
    EXPECT_GE(waits, 3);
    EXPECT_EQ(gamestate_GetLoadStep(), LOADING_MAINCITY_STEP_CLEAR_PRE_RESOURCE);
    EXPECT_EQ(scene(), nullptr);  // deleted in the frame the page was first missing
}

TEST_F(LoadingPageWaits, TheWorldMapWaitsForTheCityPageAndPurgesMeanwhile) {
    enter(enGameState_MainCity);
    qorex::CGameLogic::GetInstance()->CreateLevelMap(GameMapLevelType_City);
    ASSERT_NE(UI_CreatePageLayerByFileName(kMainCityScenePage, EUIOpenAction_None, enZorderMap),
              nullptr);
    UI_ClosePageLayerByName(kMainCityScenePage, EUICloseAction_Lessen, 0.1);
    gamestate_Start_load_WorldMap();
    harness.runFrames(2);  // steps 0 and 1
    // The purge count is shared and never starts from a known value here, so the test compares the
    // difference: three waiting frames must add exactly three.
    const int purges = qorex::CQXUtils::GetPurgeCount();
    int waits = 0;
    while (gamestate_GetLoadStep() == LOADING_WORLDMAP_STEP_WAITING_PAGE_CLOSED && waits < 30) {
        frame();
        ++waits;
    }
    EXPECT_GE(waits, 2);
    EXPECT_EQ(qorex::CQXUtils::GetPurgeCount(), purges + waits);
    // The city's level is gone once the wait is over; the world map's level is created by a later
    // step.
    EXPECT_EQ(scene(), nullptr);
    EXPECT_TRUE(runUntilState(enGameState_WildMap));
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(scene()->GetMapLevelType(), GameMapLevelType_Wild);
}

}  // namespace
