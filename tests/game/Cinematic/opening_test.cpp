// The opening battle's four scripts on the stand-ins: built once and chained, played from the
// first step to the last step of the fourth as a player plays them (taps, a name, a god), ended
// once; skipped in the third, it ends at once and the main city loads behind its loading page;
// skipped before the god choice, it still leads through the naming (when no name was given) and
// the god choice.
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Cinematic/Script_Begin.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/gamestate/loadstate/loadstate.h"
#include "game/ui/loading/Loading/Loading.h"

#include "CProto.pb.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "tests/support/PageProbe.h"
#include "tests/support/TutorialFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Steps through the life of the built scripts in order: before the build, after it, after a second
// build, after a clear and after a rebuild. The comparisons go by the identity of the script
// object, so a second Init must hand back the same one, while Clear followed by Init must make
// another.
TEST(Opening, TheScriptsAreBuiltOnceAndHandOverToEachOther) {
    TutorialFixture fixture;
    EXPECT_FALSE(Run_Begin_FirstFight());  // not built: nothing starts
    // The begin of the fight is reported even by a run that returned false, so the count is
    // already 1 here.
    EXPECT_EQ(fixture.missionReports("MissionOnBegin", "firstFight"), 1);
    Init_Begin_Scripts();
    const CinematicScript first = Script_Begin_GetFirstFight();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), 48u);
    EXPECT_EQ(Script_Begin_GetSecondFight()->size(), 63u);
    EXPECT_EQ(Script_Begin_GetThirdFight()->size(), 14u);
    EXPECT_EQ(Script_Begin_GetFourthFight()->size(), 54u);
    // The chain hangs on the last step of each script: its nextScript names the script to play
    // after it. The fourth has no such check; its last step enters the loading instead.
    EXPECT_EQ(first->back().nextScript, Script_Begin_GetSecondFight());
    EXPECT_EQ(Script_Begin_GetSecondFight()->back().nextScript, Script_Begin_GetThirdFight());
    EXPECT_EQ(Script_Begin_GetThirdFight()->back().nextScript, Script_Begin_GetFourthFight());
    EXPECT_EQ(Script_Begin_GetFourthFight()->back().command(), Cinematic_CMD_EnterLoading);
    Init_Begin_Scripts();
    EXPECT_EQ(Script_Begin_GetFirstFight(), first);
    Clear_Begin_Scripts();
    EXPECT_EQ(Script_Begin_GetFirstFight(), nullptr);
    Init_Begin_Scripts();
    EXPECT_NE(Script_Begin_GetFirstFight(), first);
    // Every command the scripts use has a step function.
    for (const CinematicScript& s : {Script_Begin_GetFirstFight(), Script_Begin_GetSecondFight(),
                                     Script_Begin_GetThirdFight(), Script_Begin_GetFourthFight()}) {
        for (const CinematicStep& step : *s)
            EXPECT_EQ(Cinematic_Function_List().count(step.command()), 1u) << step.command();
    }
}

// Plays as the player does: taps each speech on, names itself, takes the middle god.
class PlayedOpening {
  public:
    // Keeps only a reference, so the fixture must outlive the player.
    explicit PlayedOpening(TutorialFixture& fixture) : fixture_(fixture) {}
    // The frame runs first and the pages are looked at afterwards, so a page that opens in this
    // frame is answered in the same call.
    void frame() {
        fixture_.frames(1);
        // The player waits while the spinner covers the speech.
        if (PageProbe::isOpen(kBeginDialogPage) && !PageProbe::isOpen(kWaitingPage))
            PageProbe::press(kBeginDialogPage, EUIBeginDialog_Advance);
        // The page may stay open for several frames, so named_ makes sure the name is given once.
        // The name goes into the cache before success is signalled.
        if (PageProbe::isOpen("UI/Rename") && !named_) {
            named_ = true;
            Cinematic_func_Begin_SetInputNameCache("Leonidas");
            Cinematic_func_Begin_SetInputNameSuc();
        }
        // While the gods still slide the choice is put off. After that the selected god's id is
        // sent back as the server's acknowledgement of a first choice, once, thanks to chosen_.
        if (PageProbe::isOpen(kSelectGodPage) && !Cinematic_func_Begin_IsSliding() && !chosen_) {
            chosen_ = true;
            protocol::FaithInfoNtf answer;
            answer.set_id(Cinematic_func_Begin_GetSelectedGodID());
            answer.set_operate(FIRST_SET_FAITH);
            fixture_.harness().injectPacket(SET_FAITH_ACK, answer.SerializeAsString());
        }
    }

  private:
    TutorialFixture& fixture_;
    bool named_ = false, chosen_ = false;
};

TEST(Opening, APlayedOpeningReachesTheLastStepOfTheFourthAndEndsOnce) {
    TutorialFixture fixture;
    Init_Begin_Scripts();
    ASSERT_TRUE(Run_Begin_FirstFight());
    PlayedOpening player(fixture);
    const CinematicScript fourth = Script_Begin_GetFourthFight();
    // One counter serves both loops: if the fourth script starts after 2000 frames, some 7000 of
    // the 9000 are left for playing it. A script that hangs therefore fails the test instead of
    // running for ever.
    int frames = 0;
    while (Cinematic_GetRunningScript() != fourth && frames++ < 6000) player.frame();
    ASSERT_EQ(Cinematic_GetRunningScript(), fourth) << "stuck at step " << Cinematic_GetStepIndex();
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetStringParam("Name"), "Leonidas");
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetIntParam("GodID"), ARES_ID);
    // Any of three things ends the loop: another script or none running, the step index past 54,
    // or the completion reported.
    while (Cinematic_GetRunningScript() == fourth && Cinematic_GetStepIndex() <= 54 &&
           fixture.missionReports("MissionOnCompleted", "firstFight") == 0 && frames++ < 9000)
        player.frame();
    EXPECT_EQ(fixture.missionReports("MissionOnCompleted", "firstFight"), 1);
    // The index names the step to run next, so after the last of the 54 steps it stands at 55.
    EXPECT_EQ(Cinematic_GetStepIndex(), 55);
    EXPECT_TRUE(PageProbe::isOpen(kGuideLoadingPage));
    // More frames after the end show that the completion is not reported a second time.
    for (int i = 0; i < 5; ++i) player.frame();
    EXPECT_EQ(fixture.missionReports("MissionOnCompleted", "firstFight"), 1);
    EXPECT_EQ(fixture.missionReports("MissionOnCompleted", "inputName"), 1);
    EXPECT_EQ(fixture.missionReports("MissionOnBegin", "selectGod"), 1);
}

TEST(Opening, ASkipInTheThirdScriptEndsItAtOnce) {
    TutorialFixture fixture;
    Init_Begin_Scripts();
    ASSERT_TRUE(Run_Begin_FirstFight());
    PlayedOpening player(fixture);
    int frames = 0;
    while (Cinematic_GetRunningScript() != Script_Begin_GetThirdFight() && frames++ < 6000)
        player.frame();
    ASSERT_EQ(Cinematic_GetRunningScript(), Script_Begin_GetThirdFight());
    while (Cinematic_GetStepIndex() < 9 && frames++ < 8000) player.frame();
    ASSERT_TRUE(PageProbe::isOpen("UI/Beginmap_persiaFall"));
    ASSERT_TRUE(PageProbe::isOpen(kBeginSkipPage));
    // Read before the press, because the skip ends the script. The check at the end of the test
    // needs it to show that step 9 was really reached and the wait did not just run out of frames.
    const int step = Cinematic_GetStepIndex();
    ASSERT_TRUE(PageProbe::press(kBeginSkipPage, EUIBeginSkip_Image));
    // The skip takes effect when the next frame runs, so its results are read only after one.
    fixture.frames(1);
    EXPECT_EQ(Cinematic_GetRunningScript(), nullptr);
    EXPECT_FALSE(Cinematic_func_Begin_IsSkipCinematic());
    EXPECT_EQ(fixture.missionReports("MissionOnCompleted", "firstFight"), 1);
    // The UI and message box layers must both be empty while the loading page is open.
    EXPECT_TRUE(PageProbe::openPages(enZorderUI).empty());
    EXPECT_TRUE(PageProbe::openPages(enZorderMsgBox).empty());
    EXPECT_TRUE(PageProbe::isOpen(kGuideLoadingPage));
    EXPECT_TRUE(gamestate_IsGuideLoading());
    fixture.frames(3);
    EXPECT_EQ(fixture.missionReports("MissionOnCompleted", "firstFight"), 1);
    EXPECT_GT(step, 8);
}

// Each case gets a fresh fixture, so no name, god or mission report carries over to the next one.
TEST(Opening, ASkipBeforeTheGodLeadsThroughWhatIsLeftOfTheNamingAndTheChoice) {
    const struct {
        const char* what;
        bool named, hasGod;
        int firstCommand;  // of the script the skip starts; 0: the opening ends
    } cases[] = {
        {"neither name nor god: the naming, then the choice", false, false,
         Cinematic_CMD_OpenInputName},
        {"a name given: the choice", true, false, Cinematic_CMD_OpenSelectGod},
        {"a god already: the opening ends", true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialFixture fixture;
        qorex::CAccountData::GetInstance()->SetIntParam("GodID", c.hasGod ? ARES_ID : 0);
        Init_Begin_Scripts();
        ASSERT_TRUE(Run_Begin_FirstFight());
        // Frames are run directly, without the player class, so nobody taps a speech or gives a
        // name before the skip.
        while (!PageProbe::isOpen(kBeginSkipPage) && Cinematic_GetStepIndex() < 20)
            fixture.frames(1);
        if (c.named) {
            Cinematic_func_Begin_SetInputNameCache("Leonidas");
            Cinematic_func_Begin_SetInputNameSuc();
        }
        ASSERT_TRUE(PageProbe::press(kBeginSkipPage, EUIBeginSkip_Image));
        fixture.frames(1);
        const CinematicScript running = Cinematic_GetRunningScript();
        EXPECT_FALSE(Cinematic_func_Begin_IsSkipCinematic());
        EXPECT_FALSE(PageProbe::isOpen(kBeginSkipPage));
        if (c.firstCommand == 0) {
            EXPECT_EQ(running, nullptr);
            EXPECT_EQ(fixture.missionReports("MissionOnCompleted", "firstFight"), 1);
            continue;
        }
        ASSERT_NE(running, nullptr);
        EXPECT_EQ(running->front().command(), c.firstCommand);
        // With a name given, the god choice is the last thing left and its script enters the
        // loading. Without one, the naming script comes first and must hand over to a further
        // script.
        EXPECT_EQ(running->back().command(),
                  c.named ? Cinematic_CMD_EnterLoading : Cinematic_CMD_SetNextScript);
        // The skip has not finished the opening here: the fight stays paused and no completion is
        // reported while the naming or the choice is still to be played.
        EXPECT_TRUE(qorex::CGameLogic::GetInstance()->IsFightPause());
        EXPECT_EQ(fixture.missionReports("MissionOnCompleted", "firstFight"), 0);
    }
}

}  // namespace
}  // namespace polis::test
