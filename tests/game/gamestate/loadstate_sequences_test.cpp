// The loading sequences: what each shows on its bar, the state each asks for at its end, and
// the work of their steps that later states rely on.
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/PageTimeline.h"
#include "game/Util/Util.h"
#include "game/gamestate/loadstate/loadstate.h"
#include "game/ui/loading/Loading/Loading.h"

#include "engine/Particles.h"
#include "engine/Timeline.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CUIManger.h"
#include "script/Registry.h"

#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "tests/support/LoadingFixture.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using polis::test::LoadingFixture;
using polis::test::PageProbe;
using Percents = std::vector<int>;

// Runs the loading sequences frame by frame through the fixture and compares the percentages on
// the bar, the step counter and the state that follows. A test calls a gamestate_Start function
// and then runs frames until the loading state is left. The sequences share the loading page and
// the first-run flag: the base sequence leaves both in place, and the one after the login
// continues from them, so tests of that path call runBase first.
class LoadingSequences : public LoadingFixture {
  protected:
    // The first run after the logo: the base sequence, then the login state behind its page.
    Percents runBase() {
        // The flag has to be set before the start: in the first run the base sequence covers 0 to
        // 50 and the sequence after the login 50 to 100.
        gamestate_SetIsLoadingFromBaseData(true);
        gamestate_Start_load_Base();
        return percentsUntilLeaving();
    }
};

TEST_F(LoadingSequences, BaseFillsTheFirstHalfAndLeavesThePageOpenForTheLogin) {
    // Ten steps share 50 points, so each adds 5: counter 3 shows 15. The leading 0 is the page
    // before a step has counted.
    EXPECT_EQ(runBase(), (Percents{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50}));
    EXPECT_EQ(currentState(), enGameState_Login);
    EXPECT_EQ(percentText(), "50%");
    EXPECT_TRUE(UI_HasPageLayer("UI/UI_Touch"));
    // Further frames in the login state must not move the bar. The flag stays set as well, because
    // the next sequence needs it to start from 50.
    harness.runFrames(5);
    EXPECT_EQ(percentText(), "50%");
    EXPECT_TRUE(gamestate_IsLoadingFromBaseData());
}

TEST_F(LoadingSequences, BaseMarksTheMapViewForTheCoreInStepFive) {
    gamestate_SetIsLoadingFromBaseData(true);
    gamestate_Start_load_Base();
    // Four frames bring the counter to 4, one short of the refresh, so both texts are still empty.
    harness.runFrames(4);  // steps 0 to 3
    EXPECT_EQ(PageProbe::text(kLoadingPage, kLoadingTagText), "");
    EXPECT_EQ(PageProbe::text(kLoadingPage, kLoadingTagTip), "");
    // The loading text and a tip appear with the refresh at counter 5, once the text table is
    // in place.
    frame();
    EXPECT_EQ(PageProbe::text(kLoadingPage, kLoadingTagText), "Loading...");
    // Which tip comes up is not fixed, so one that matches a table entry is accepted. The entries
    // are numbered from 1 to kLoadingTipCount inclusive.
    const std::string tip = PageProbe::text(kLoadingPage, kLoadingTagTip);
    bool aTip = false;
    for (int i = 1; i <= kLoadingTipCount; ++i)
        aTip = aTip || tip == GetGameTextChar("LC_OTHER_Start_Random" + std::to_string(i));
    EXPECT_TRUE(aTip) << tip;
    // With a start position of 0, rfind can match at the very beginning only, which makes this a
    // test of the prefix.
    EXPECT_EQ(tip.rfind("Tip: ", 0), 0u) << tip;
    // Looking just before step 5 as well as after it ties the marking to that step; a check at the
    // end alone would also pass if an earlier step did it.
    EXPECT_FALSE(qorex::CQXUtils::IsSecialProcessPacket(GRID_INFO_NTF));
    frame();  // step 5
    for (int command :
         {COMPRESSED_NTF, SIMPLE_MAP_INFO, SIMPLE_GRID_VIEW_NTF, GRID_INFO_NTF, TILE_UPDATE_NTF})
        EXPECT_TRUE(qorex::CQXUtils::IsSecialProcessPacket(command)) << command;
}

TEST_F(LoadingSequences, MainCityFromLoginRunsOnFromHalfToFull) {
    runBase();
    // Kept before the second start, because the tip varies: the same tip afterwards shows that the
    // page was not filled anew.
    const std::string tip = PageProbe::text(kLoadingPage, kLoadingTagTip);
    gamestate_Start_load_MainCity(enLoadMainCity_FromLogin);
    // The base sequence's loading text and tip stay on the page.
    EXPECT_EQ(PageProbe::text(kLoadingPage, kLoadingTagTip), tip);
    // The value is 50 + 50 * step / 11, cut down: step 1 gives 54.5 and shows 54. Steps 6 and 9,
    // which would show 77 and 90, are missing because they are the guide's waits and are passed
    // over here.
    EXPECT_EQ(percentsUntilLeaving(), (Percents{50, 54, 59, 63, 68, 72, 81, 86, 95, 100}));
    EXPECT_EQ(currentState(), enGameState_MainCity);
    EXPECT_FALSE(UI_HasPageLayer(kLoadingPage));
    // Reaching the city ends the first run.
    EXPECT_FALSE(gamestate_IsLoadingFromBaseData());
}

TEST_F(LoadingSequences, BeginMapFromLoginRunsOnFromHalfToFull) {
    runBase();
    gamestate_Start_load_beginMap();
    // Eight steps share the upper half at 6.25 points each, so step 3 gives 68.75 and shows 68.
    EXPECT_EQ(percentsUntilLeaving(), (Percents{50, 56, 62, 68, 75, 81, 87, 93, 100}));
    EXPECT_EQ(currentState(), enGameState_BeginMap);
    const qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetMapLevelType(), GameMapLevelType_Begin);
}

TEST_F(LoadingSequences, LogoutOutsideTheFirstRunCountsFromNothingAndShowsATip) {
    enter(enGameState_MainCity);
    gamestate_Start_logout();
    EXPECT_EQ(percentText(), "0%");
    EXPECT_NE(PageProbe::text(kLoadingPage, kLoadingTagText), "");
    // Outside the first run the sequence has the full range to itself: step 1 of 6 gives 16.7 and
    // shows 16, step 5 gives 83.3 and shows 83.
    EXPECT_EQ(percentsUntilLeaving(), (Percents{0, 16, 33, 50, 66, 83, 100}));
    EXPECT_EQ(currentState(), enGameState_Logo);
    // The loading module is not reloaded: the kind stays the logout's until the next start.
    EXPECT_EQ(gamestate_GetCurrentLoadingType(), LOADING_LOGOUT);
    // A new start replaces the kind and the highest step together. The percentage is worked out
    // from both, so they have to belong to the same sequence.
    gamestate_Start_load_Base();
    EXPECT_EQ(gamestate_GetCurrentLoadingType(), LOADING_BASE_DATA);
    EXPECT_EQ(gamestate_GetLoadingMaxStep(), LOADING_BASE_STEP_END);
}

TEST_F(LoadingSequences, MainCityFromTheGuidePlaysTheAnimationInThreePiecesWithoutClouds) {
    enter(enGameState_BeginMap);
    gamestate_Start_load_MainCity(enLoadMainCity_FromGuide);
    ASSERT_TRUE(UI_HasPageLayer(kGuideLoadingPage));
    EXPECT_FALSE(UI_HasPageLayer(kLoadingPage));
    engine::Timeline* timeline = game::util::pageTimeline(UI_GetPageLayerByName(kGuideLoadingPage));
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isPlaying());

    // Nothing is torn down before frame 40: the request waits for the first piece.
    harness.runFrames(10);
    EXPECT_EQ(gamestate_GetLoadStep(), LOADING_MAINCITY_STEP_WAITING_ACTION_FINISH);
    EXPECT_TRUE(harness.sentPackets().empty());
    std::vector<int> steps;
    // The limit of 400 frames turns a wait that never ends into a failed assertion instead of a
    // hang. A step that lasts several frames is recorded once, when the counter changes to it.
    for (int i = 0; i < 400 && currentState() == enGameState_Loading; ++i) {
        frame();
        if (steps.empty() || steps.back() != gamestate_GetLoadStep())
            steps.push_back(gamestate_GetLoadStep());
    }
    ASSERT_EQ(currentState(), enGameState_MainCity);
    // Stops the test before front() is called on an empty list, which would be undefined.
    ASSERT_FALSE(harness.sentPackets().empty());
    EXPECT_EQ(harness.sentPackets().front().command, GOBACK_CITY_REQ);
    // Steps 6 and 9 wait for the second and third pieces.
    EXPECT_NE(std::find(steps.begin(), steps.end(), LOADING_MAINCITY_STEP_WAITING_ACTION_FINISH_1),
              steps.end());
    EXPECT_NE(std::find(steps.begin(), steps.end(), LOADING_MAINCITY_STEP_WAITING_ACTION_FINISH_2),
              steps.end());
    // The camera stands on the senate's slot.
    const qorex::CMapPosInfo* senate =
        qorex::CMapManager::GetInstance()->GetBuildingPosInfoByType(MainCity_Type_Senate);
    const qorex::CGameMapLevel* city = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    ASSERT_NE(city, nullptr);
    // The camera is compared when the map data has a slot for the senate; otherwise this part is
    // passed over.
    if (senate) {
        ASSERT_TRUE(city->GetCameraFocus());
        EXPECT_EQ(city->GetCameraFocus()->position.x, senate->GetPosition().x);
    }
    EXPECT_FALSE(UI_HasPageLayer("UI/Waiting_connect"));
    EXPECT_FALSE(UI_HasPageLayer(kGuideLoadingPage));
    EXPECT_EQ(engine::ParticleRecorder::instance().activeCount(kMistOpenFile), 0u);
    EXPECT_FALSE(gamestate_IsGuideLoading());
    // The event is already finished on entering the city. Behind the clouds it finishes later,
    // with the end of the opening zoom.
    EXPECT_TRUE(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_SwitchCityStateSucc));
}

TEST_F(LoadingSequences, MainCityFromTheGuideWithoutItsPageGoesOnAtOnce) {
    // A layout folder without the guide's loading page: the UI manager's own test layouts.
    qorex::CUIManger::GetInstance()->SetLayoutFolder(polis::test::fixturePath("layouts"));
    enter(enGameState_BeginMap);
    gamestate_Start_load_MainCity(enLoadMainCity_FromGuide);
    // The guide's kind of loading is kept even though its page could not be created. With no
    // animation to wait for, the waiting steps must pass by themselves, and the small limit of 20
    // would expose one that does not.
    EXPECT_TRUE(gamestate_IsGuideLoading());
    EXPECT_TRUE(runUntilState(enGameState_MainCity, 20));
}

TEST_F(LoadingSequences, EachSequenceStepsOnceAFrameAndAsksForItsState) {
    // A row of the table below. The start is a plain function pointer, so a lambda used for it may
    // not capture anything.
    struct Case {
        const char* name;
        int from;  // the state the sequence starts in
        void (*start)();
        std::vector<int> counters;  // the step counter after each frame in the loading state
        int next;
    };
    // The city's counters jump from 5 to 7 and from 8 to 10, since steps 6 and 9 wait for pieces
    // of the guide's animation, which is not playing here.
    const Case cases[] = {
        {"base",
         enGameState_Download,
         gamestate_Start_load_Base,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         enGameState_Login},
        {"world map",
         enGameState_MainCity,
         gamestate_Start_load_WorldMap,
         {1, 2, 3, 4, 5, 6, 7, 8},
         enGameState_WildMap},
        {"main city from the other map",
         enGameState_WildMap,
         [] { gamestate_Start_load_MainCity(0); },
         {1, 2, 3, 4, 5, 7, 8, 10, 11},
         enGameState_MainCity},
        {"logout",
         enGameState_MainCity,
         gamestate_Start_logout,
         {1, 2, 3, 4, 5, 6},
         enGameState_Logo},
        {"begin map",
         enGameState_Login,
         gamestate_Start_load_beginMap,
         {1, 2, 3, 4, 5, 6, 7, 8},
         enGameState_BeginMap},
    };
    for (const Case& c : cases) {
        enter(c.from);
        c.start();
        std::vector<int> counters;
        // This frame runs step 0, so the first counter recorded is 1. The frame that changes to
        // the next state is not recorded, because the loop checks the state first.
        frame();
        // The limit of 40 is far above the longest list, 10 entries, and ends a sequence that got
        // stuck.
        while (currentState() == enGameState_Loading && counters.size() < 40) {
            counters.push_back(gamestate_GetLoadStep());
            frame();
        }
        EXPECT_EQ(counters, c.counters) << c.name;
        EXPECT_EQ(currentState(), c.next) << c.name;
        harness.advance(1100);  // clouds that opened have ended
    }
}

TEST_F(LoadingSequences, PercentagesAreCutDownToWholeNumbers) {
    struct Case {
        int kind, step, max;
        bool firstRun;
        int percent;
    };
    // In the first run, step 3 of 10 gives half of 30, so 15, while step 1 of 11 gives 50 + 4.5,
    // cut to 54. The last row has a highest step of 0, which must give 0 and not divide by it.
    for (const Case& c :
         {Case{LOADING_BASE_DATA, 3, 10, true, 15}, Case{LOADING_MAIN_CITY, 1, 11, true, 54},
          Case{LOADING_MAIN_CITY, 11, 11, true, 100}, Case{LOADING_BEGIN_MAP, 1, 8, true, 56},
          Case{LOADING_LOGOUT, 1, 6, false, 16}, Case{LOADING_LOGOUT, 5, 6, false, 83},
          Case{LOADING_MAIN_CITY, 0, 0, false, 0}}) {
        EXPECT_EQ(Loading_Percent(c.kind, c.step, c.max, c.firstRun), c.percent)
            << c.kind << " " << c.step << "/" << c.max;
    }
}

}  // namespace
