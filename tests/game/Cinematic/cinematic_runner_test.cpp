// The tutorial's runner: a queued script is taken up on the next step, a step that is not done
// runs again, a command missing from the table is passed over, the end of the script ends the
// run; the one queue slot, hand-overs, stop, the skip flag, the guides' duty, and commands 2 to 7.
#include "game/Cinematic/CinematicScriptData.h"
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Cinematic/Cinematic_main.h"

#include "qorex/CQXUtils.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"
#include "tests/support/TutorialFixture.h"

#include <gtest/gtest.h>

#include <functional>

#include <vector>

namespace polis::test {
namespace {

// Drives the runner by hand, where one call of Cinematic_Run stands for one frame, with small
// handlers placed in the command table under unused numbers. The handlers write to a list, so the
// order and the number of entries show which steps ran and how often. The table, the running
// script and the single queued script are shared by all calls, so a case that leaves a script
// standing has to be cleared before the next. The last test instead calls the real general
// commands and looks at pages and the camera.
CinematicStep step(int command) {
    CinematicStep s;
    s.SetValueInt("cmd", command);
    return s;
}

TEST(CinematicRunner, RunsEachStepUntilItIsDoneThenTheNext) {
    polis::test::Harness harness;
    std::vector<int> ran;
    int waits = 2;
    Cinematic_Function_List()[901] = [&](const CinematicStep&) {
        ran.push_back(901);
        // The old value is compared before it is lowered. From 2 the calls see 2, 1 and 0, so the
        // step is done on its third run.
        return waits-- <= 0;
    };
    Cinematic_Function_List()[902] = [&](const CinematicStep&) {
        ran.push_back(902);
        return true;
    };
    // The steps are const and the same script is queued again further down: the place reached is
    // kept by the runner, not in the script, so a second run starts from the first step.
    auto script = std::make_shared<const std::vector<CinematicStep>>(
        std::vector<CinematicStep>{step(901), step(777), step(902)});
    Cinematic_Run();  // nothing runs yet
    EXPECT_TRUE(ran.empty());
    Cinematic_SetNextScript(script);
    // Three calls go to 901, one to 902 and one to dropping the script, which leaves one to spare
    // for the unknown 777.
    for (int i = 0; i < 6; ++i) Cinematic_Run();
    EXPECT_EQ(ran, (std::vector<int>{901, 901, 901, 902}));
    EXPECT_EQ(Cinematic_GetRunningScript(), nullptr);

    // By name, as the city's frame calls it; a queued script replaces a running one.
    ran.clear();
    // Keeps 901 unfinished, so the first script is still standing on its first step when the
    // second one is queued.
    waits = 100;
    Cinematic_SetNextScript(script);
    script::Registry::instance().call<void()>("Cinematic_Run");
    Cinematic_SetNextScript(
        std::make_shared<const std::vector<CinematicStep>>(std::vector<CinematicStep>{step(902)}));
    // The queued script is switched in and its first step runs within this one call; 901 gets no
    // further try.
    script::Registry::instance().call<void()>("Cinematic_Run");
    EXPECT_EQ(ran, (std::vector<int>{901, 902}));
    // 902 is done, but its script is held until the next call, so there is still something running
    // for the clear to drop.
    Cinematic_Clear();
    EXPECT_EQ(Cinematic_GetRunningScript(), nullptr);
    EXPECT_EQ(Cinematic_GetNextScript(), nullptr);
}

// A recording table: command 9NN records NN and is done at once; 950 is never done.
class Runner : public ::testing::Test {
  protected:
    // The handlers take c by value because they are called after the loop has ended. They hold
    // this as well, so they write to the lists of the test that is running.
    void SetUp() override {
        for (int c = 901; c <= 909; ++c) {
            Cinematic_Function_List()[c] = [this, c](const CinematicStep&) {
                ran.push_back(c - 900);
                return true;
            };
        }
        Cinematic_Function_List()[950] = [this](const CinematicStep&) {
            ran.push_back(50);
            return false;
        };
        // Replaces the guides' update with a counter, which shows on which frames the runner calls
        // it.
        script::Registry::instance().define<void()>("Guide_SpecialProcessFunc_Update",
                                                    [this] { ++duty; });
    }
    // Static, so that the case lambdas below can use it without capturing the test object.
    static CinematicScript of(std::initializer_list<int> commands) {
        std::vector<CinematicStep> steps;
        for (int c : commands) steps.push_back(step(c));
        return TutorialFixture::script(std::move(steps));
    }
    TutorialFixture fixture;
    std::vector<int> ran;
    int duty = 0;
};

TEST_F(Runner, NStepsRunOnNFramesAndTheScriptIsDroppedOnTheNext) {
    ASSERT_TRUE(Cinematic_StartScript(of({901, 902, 903, 904})));
    for (int frame = 1; frame <= 4; ++frame) {
        Cinematic_Run();
        EXPECT_EQ(static_cast<int>(ran.size()), frame);
        EXPECT_NE(Cinematic_GetRunningScript(), nullptr);
    }
    // Frames 1 to 3 each end with a step still to come and call the guides. Frame 4 completes the
    // last step and does not, although the script is still held.
    EXPECT_EQ(duty, 3);  // not on the frame the last step completed
    // The fifth call finds no step left and drops the script, again without calling the guides.
    Cinematic_Run();
    EXPECT_EQ(Cinematic_GetRunningScript(), nullptr);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(duty, 3);
}

TEST_F(Runner, QueueAndHandOverCases) {
    struct Case {
        const char* what;
        // Drives the runner for one case. The expected list beside it holds the recorded numbers,
        // such as 5 for command 905.
        std::function<void(Runner&)> play;
        std::vector<int> ran;
    };
    const std::vector<Case> cases = {
        {"two queued in one frame: the last wins",
         [](Runner&) {
             Cinematic_SetNextScript(of({901, 902}));
             // There is one queue slot, so this overwrites the script before it, which has not run
             // a step.
             Cinematic_SetNextScript(of({905}));
             for (int i = 0; i < 4; ++i) Cinematic_Run();
         },
         {5}},
        {"queued while another stands at step 2: the old one's later steps never run",
         [](Runner&) {
             Cinematic_StartScript(of({901, 950, 903}));
             Cinematic_Run();
             Cinematic_Run();
             // The running script stands on 950, which would never finish. The queued one does not
             // wait for it, so 903 is not reached.
             Cinematic_SetNextScript(of({906}));
             for (int i = 0; i < 4; ++i) Cinematic_Run();
         },
         {1, 50, 6}},
        {"a hand-over at step 3: steps 4 and later never run",
         [](Runner&) {
             CinematicStep hand = step(Cinematic_CMD_SetNextScript);
             hand.nextScript = of({907});
             Cinematic_StartScript(
                 TutorialFixture::script({step(901), step(902), hand, step(904)}));
             for (int i = 0; i < 6; ++i) Cinematic_Run();
         },
         {1, 2, 7}},
        {"a hand-over without a script is never done",
         [](Runner&) {
             // The step holds no script and names none, so it is tried again on each frame. It
             // records nothing and 902 is not reached, which leaves the list empty.
             Cinematic_StartScript(
                 TutorialFixture::script({step(Cinematic_CMD_SetNextScript), step(902)}));
             for (int i = 0; i < 5; ++i) Cinematic_Run();
         },
         {}},
        {"a hand-over to a script that cannot be had is passed over: its chain ends",
         [](Runner&) {
             // The script pointer ends up null as in the case above, but this step names a script
             // that its loader could not give. That is passed over, so a missing script does not
             // hold up the steps after it.
             const CinematicStep hand = Cinematic_MakeStep(
                 {{"cmd", Cinematic_CMD_SetNextScript}, {"nextScript", "no_such_script"}},
                 {[](std::string_view) { return CinematicScript{}; }, {}});
             EXPECT_EQ(hand.nextScript, nullptr);
             Cinematic_StartScript(TutorialFixture::script({step(901), hand, step(903)}));
             for (int i = 0; i < 5; ++i) Cinematic_Run();
             EXPECT_EQ(Cinematic_GetRunningScript(), nullptr);
         },
         {1, 3}},
        {"no script to start: the running one goes on",
         [](Runner&) {
             Cinematic_StartScript(of({901, 902}));
             Cinematic_Run();
             // A null script is refused and changes nothing: the next call goes on with 902.
             EXPECT_FALSE(Cinematic_StartScript(nullptr));
             Cinematic_Run();
         },
         {1, 2}},
        {"stop while a script is queued: the queued one starts on the next frame",
         [](Runner&) {
             Cinematic_StartScript(of({950}));
             Cinematic_Run();
             Cinematic_SetNextScript(of({903}));
             // Stop drops the running script but leaves the queue slot alone, unlike
             // Cinematic_Clear, which empties both.
             Cinematic_Stop();
             Cinematic_Run();
         },
         {50, 3}},
        {"a started script is replaced by one queued before it",
         [](Runner&) {
             Cinematic_SetNextScript(of({904}));
             // The start does not empty the queue slot. On the next call 904 is switched in before
             // a step runs, so 901 is lost.
             Cinematic_StartScript(of({901}));
             Cinematic_Run();
         },
         {4}},
        {"an unknown command is passed over",
         [](Runner&) {
             Cinematic_StartScript(of({901, 777, 903}));
             for (int i = 0; i < 4; ++i) Cinematic_Run();
         },
         {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one runner and some leave a script standing or queued, which would
        // otherwise run into the next case.
        Cinematic_Clear();
        ran.clear();
        c.play(*this);
        EXPECT_EQ(ran, c.ran);
    }
}

TEST_F(Runner, AnEmptyScriptIsDroppedOnTheFrameItIsSwitchedIn) {
    Cinematic_SetNextScript(of({}));
    // One call is enough here: with no step to run, the script is taken up and dropped on the same
    // frame, and the guides are not called.
    Cinematic_Run();
    EXPECT_EQ(Cinematic_GetRunningScript(), nullptr);
    EXPECT_EQ(Cinematic_GetNextScript(), nullptr);
    EXPECT_EQ(duty, 0);
}

TEST_F(Runner, TheSkipFlagClearsTheRunnerAndEndsTheOpeningOnce) {
    Cinematic_StartScript(of({901, 902, 903}));
    Cinematic_Run();
    // Fills the queue slot too, so the skip has both a running and a queued script to clear.
    Cinematic_SetNextScript(of({904}));
    Cinematic_func_Begin_SetIsSkipCinematic(true);
    Cinematic_Run();
    // The first call clears the runner and resets the flag; this second one shows that neither the
    // queued script nor a second report follows.
    Cinematic_Run();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_FALSE(Cinematic_func_Begin_IsSkipCinematic());
    EXPECT_EQ(Cinematic_GetRunningScript(), nullptr);
    EXPECT_EQ(Cinematic_GetNextScript(), nullptr);
    EXPECT_EQ(fixture.missionReports("MissionOnCompleted", "firstFight"), 1);
    // With nothing running the flag is not looked at.
    Cinematic_func_Begin_SetIsSkipCinematic(true);
    // The flag stays set, so it would take effect as soon as a call finds a script running.
    Cinematic_Run();
    EXPECT_TRUE(Cinematic_func_Begin_IsSkipCinematic());
    EXPECT_EQ(fixture.missionReports("MissionOnCompleted", "firstFight"), 1);
}

TEST_F(Runner, GeneralCommands) {
    // Calls a command straight from the table, past the runner, and returns whether it is done.
    const auto run = [](const std::string& json) {
        return Cinematic_CallCommand(TutorialFixture::step(json).command(),
                                     TutorialFixture::step(json));
    };
    // Opening a page that cannot be made is tried again; one that can is done.
    Cinematic_StartScript(TutorialFixture::script(
        {TutorialFixture::step(R"({"cmd": 2, "pageName": "UI/NoSuchPage"})")}));
    for (int i = 0; i < 3; ++i) Cinematic_Run();
    // Index 1 is the first step: after three tries the runner has not moved on.
    EXPECT_EQ(Cinematic_GetStepIndex(), 1);
    Cinematic_Clear();
    EXPECT_TRUE(run(R"({"cmd": 2, "pageName": "UI/Beginmap_skip", "zorder": 6})"));
    EXPECT_TRUE(PageProbe::isOpen("UI/Beginmap_skip"));
    EXPECT_TRUE(run(R"({"cmd": 3, "pageName": "UI/Beginmap_skip", "time": 0.0})"));
    // The close step is done at once, but the page itself gets two frames to go away before it is
    // looked for.
    fixture.frames(2);
    EXPECT_FALSE(PageProbe::isOpen("UI/Beginmap_skip"));
    EXPECT_TRUE(run(R"({"cmd": 3, "pageName": "UI/Beginmap_skip"})"));  // not open: done

    // A camera move is done at once; its wait until the move has ended.
    EXPECT_TRUE(run(R"({"cmd": 4, "DesPos": {"x": 1763, "y": 622}, "moveTime": 1.2})"));
    EXPECT_FALSE(run(R"({"cmd": 5})"));
    // The move takes 1.2 s, which is 36 frames, so 40 frames are past its end.
    fixture.frames(40);
    EXPECT_TRUE(run(R"({"cmd": 5})"));
    EXPECT_TRUE(run(R"({"cmd": 6, "strengh": 2.0})"));
    EXPECT_EQ(qorex::CQXUtils::GetCameraShake().value_or(0), 2.0f);
    // Command 7 ends the shake: the strength is gone altogether, not set to 0.
    EXPECT_TRUE(run(R"({"cmd": 7})"));
    EXPECT_FALSE(qorex::CQXUtils::GetCameraShake().has_value());
}

}  // namespace
}  // namespace polis::test
