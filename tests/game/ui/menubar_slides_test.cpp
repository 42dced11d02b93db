// The menu bar's slides and its refreshers of badges, warnings and buttons.
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Particles.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/tower/Tower_Enemy/Tower_Enemy.h"
#include "qorex/CAccountData.h"
#include "script/Registry.h"
#include "tests/support/MenuBarFixture.h"
#include "tests/support/PageProbe.h"

#include <utility>

using polis::test::PageProbe;

namespace {

// Slides the menu bar's panels on and off the screen and checks which badges, warnings and buttons
// each game state shows. Slides are actions on the panel nodes, so a test starts one, lets time
// pass with PageProbe::run, and compares positions or counts the actions still running. The badge
// and warning tests replace script functions in the registry before enter, because opening the bar
// already asks them; a value changed later shows only after the matching refresh call.
class MenuBarSlides : public polis::test::MenuBarFixture {
  protected:
    engine::Node* panel(int tag) { return PageProbe::widget(kMainMenuBarPage, tag); }
    // Zero means the panel stands still, whether its slide has ended or never began. The tag must
    // exist on the page, as the node is used without a check.
    int moves(int tag) { return static_cast<int>(panel(tag)->getNumberOfRunningActions()); }
};

// The second call comes 0.2 s into the slide and must add no second action to a panel. Only the
// opposite direction, false, moves the panels again once they are off.
TEST_F(MenuBarSlides, ARepeatedTopSlideStartsOnceAndEndsOffTheScreen) {
    enter(enGameState_MainCity);
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    MainMenuBar_RunTopPanelAction(true);
    PageProbe::run(0.2);
    MainMenuBar_RunTopPanelAction(true);  // still moving: nothing new
    EXPECT_EQ(moves(55), 1);
    EXPECT_EQ(moves(230), 1);
    PageProbe::run(0.4);
    // Each panel leaves by its own side: 55 over the top, 230 to the right, and 148 to the left by
    // its full width.
    EXPECT_FLOAT_EQ(panel(55)->getPositionY(), screen.height);
    EXPECT_FLOAT_EQ(panel(230)->getPositionX(), screen.width);
    EXPECT_FLOAT_EQ(panel(148)->getPositionX(), -panel(148)->getContentSize().width);
    MainMenuBar_RunTopPanelAction(true);  // already off: nothing
    EXPECT_EQ(moves(55), 0);
    MainMenuBar_RunTopPanelAction(false);
    PageProbe::run(0.6);
    EXPECT_FLOAT_EQ(panel(55)->getPositionY(), 1076);
}

// The strip, 260, has to stay level with the bottom panel, 558, during the slide. The reset then
// stops the actions and restores the positions at once, with no time run in between; stopping
// alone would leave the panels halfway.
TEST_F(MenuBarSlides, TheBottomSlideTakesTheChatStripAlongAndTheResetPutsAllBack) {
    enter(enGameState_WildMap);
    MainMenuBar_CloseMenuBarAction(true);
    PageProbe::run(0.25);
    EXPECT_LT(panel(558)->getPositionY(), 0);
    EXPECT_FLOAT_EQ(panel(260)->getPositionY(), panel(558)->getPositionY());
    // A state change in the middle of a slide: every panel back where the layout put it.
    MainMenuBar_ResetMenuBarAction();
    for (int tag : {55, 230, 148, 558, 260}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(moves(tag), 0);
    }
    EXPECT_FLOAT_EQ(panel(55)->getPositionY(), 1076);
    EXPECT_FLOAT_EQ(panel(558)->getPositionY(), 0);
    EXPECT_FLOAT_EQ(panel(260)->getPositionY(), 0);
    EXPECT_FLOAT_EQ(panel(230)->getPositionX(), 560);
}

TEST_F(MenuBarSlides, AHiddenBarDoesNotSlide) {
    enter(enGameState_MainCity);
    MainMenu_HideMainMenuBar();
    MainMenuBar_CloseMenuBarAction(true);
    EXPECT_EQ(moves(55), 0);
    EXPECT_EQ(moves(558), 0);
    MainMenu_ShowMainMenuBar();
    EXPECT_TRUE(PageProbe::page(kMainMenuBarPage)->isVisible());
}

// The template row, 575, is made visible first so that hiding it has an effect to see. The switch
// gets the opposite of the panel's current state both times, so if it did anything, 59 would flip.
TEST_F(MenuBarSlides, TheRowTemplateHidesByNameAndTheTaskPanelSwitchChangesNothing) {
    enter(enGameState_MainCity);
    panel(575)->setVisible(true);
    byname::MainMenu_HideProgressPanel();
    EXPECT_FALSE(panel(575)->isVisible());
    for (bool shown : {false, true}) {
        panel(59)->setVisible(shown);
        byname::MainMenuBar_SetShowHidTaskPanel(!shown);
        EXPECT_EQ(panel(59)->isVisible(), shown);
    }
}

// The counts are captured by reference, so the test can change mail from 0 to 1 afterwards. The
// task badge sits inside panel 59 and could not be seen without the recommended quest.
TEST_F(MenuBarSlides, BadgesShowOnlyAboveZero) {
    int mail = 0, tasks = 3;
    auto& r = script::Registry::instance();
    r.define<int()>("Mail_Main_List_GetTotalUnreadCount", [&] { return mail; });
    r.define<int()>("Task_List_GetTotalCanGettingCount", [&] { return tasks; });
    // A recommended quest keeps the task panel up.
    r.define<std::pair<int, int>()>("Task_List_GetCurrRecommendTaskID", [] {
        return std::pair{6, 0};
    });
    enter(enGameState_MainCity);
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {230, 14, 180}));
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {230, 14, 179}));
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {59, 13, 475}));
    EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {59, 13, 476}), "3");
    mail = 1;
    MainMenuBar_RefreshMailUnreadRedTip();
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {230, 14, 180}));
    EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {230, 14, 180}), "1");
}

// Both warnings are on at once, so the blue pair, 30000 and 430, is hidden only because the red
// pair, 20000 and 276, takes precedence.
TEST_F(MenuBarSlides, ARedWarningWinsOverABlueOne) {
    auto& r = script::Registry::instance();
    Tower_Enemy_SetShowRedWarning(true);
    r.define<bool()>("Tower_Enemy_IsShowBlueWarning", [] { return true; });
    enter(enGameState_MainCity);
    MainMenuBar_RefreshTowerWarningButton();
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {230, 20000}));
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {230, 276}));
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {230, 30000}));
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {230, 430}));
}

// The prize function is asked with the state and answers true for the city alone, so 1949 follows
// its answer. The penalty function is true in both states; hiding 332 in the city is the menu
// bar's own rule.
TEST_F(MenuBarSlides, AwardCentreAndGodPenaltyFollowTheState) {
    auto& r = script::Registry::instance();
    r.define<bool(int)>("Prize_HasPrize", [](int s) { return s == enGameState_MainCity; });
    r.define<bool()>("Rezerur_CheckHasProcessingGodPenaltySkill", [] { return true; });
    enter(enGameState_WildMap);
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {148, 1949}));
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, 332));
    enter(enGameState_MainCity);
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {148, 1949}));
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, 332));
}

// Two of the three requests come from other players, hence the text 2. No server answer is
// injected after the tap: the button hides and the others' requests go on the client's side alone,
// while the player's own request stays in the account.
TEST_F(MenuBarSlides, HelpAllHidesAtOnceAndOnTheWorldMap) {
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    account->AddAllianceHelpInfo(kMe + 1, 1, 1, 0, 3, 0, 5);
    account->AddAllianceHelpInfo(kMe + 2, 2, 1, 0, 4, 0, 5);
    account->AddAllianceHelpInfo(kMe, 3, 1, 0, 4, 0, 5);  // the player's own does not count
    enter(enGameState_MainCity);
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {230, 415}));
    EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {230, 415, 416, 417}), "2");
    ASSERT_TRUE(PageProbe::tap(kMainMenuBarPage, {230, 415}));
    EXPECT_EQ(sent(ALLIANCE_OFFER_HELPALL_REQ), 1);
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {230, 415}));
    EXPECT_EQ(account->GetOtherAllianceHelpInfoCount(), 0);
    EXPECT_EQ(account->GetAllianceHelpInfoLen(), 1);
    enter(enGameState_WildMap);
    MainMenu_RefreshAllianceHelpButton();
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {230, 415}));
}

// Two plays may create the particle effect only once; the second has to restart the one already
// there.
TEST_F(MenuBarSlides, ThePowerUpEffectIsReplayedNotMadeAgain) {
    enter(enGameState_MainCity);
    MainMenuBar_PlayPowerUpPartical();
    MainMenuBar_PlayPowerUpPartical();
    EXPECT_EQ(engine::ParticleRecorder::instance().createdCount("UI_PowerUp.bin"), 1u);
}

TEST_F(MenuBarSlides, TheHeroPreviewOpensFromTheCityAndClosesByEitherButton) {
    enter(enGameState_MainCity);
    for (int close : {258, 216}) {
        SCOPED_TRACE(close);
        ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {230, 164}));
        ASSERT_TRUE(PageProbe::isOpen("UI/Hero_Preview"));
        EXPECT_EQ(PageProbe::text("UI/Hero_Preview", 779), "Captain");
        EXPECT_EQ(PageProbe::text("UI/Hero_Preview", 214), "Your captain is ready for a new task.");
        ASSERT_TRUE(PageProbe::tap("UI/Hero_Preview", close));
        EXPECT_FALSE(PageProbe::isOpen("UI/Hero_Preview"));
        PageProbe::run(1);
    }
}

// The icon number picks the texture, so 3 gives ui_icon_head3.png for both button states. Both
// parameters are set before enter, and the avatar's address alone must not replace the icon.
TEST_F(MenuBarSlides, TheHeadShowsTheIconUntilThePictureIsReady) {
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    account->SetIntParam("Icon", 3);
    account->SetStringParam("Avatar", "https://pics.example/a.png|123");
    enter(enGameState_MainCity);
    auto* head = static_cast<engine::Button*>(PageProbe::widget(kMainMenuBarPage, {55, 68}));
    EXPECT_EQ(head->getNormalTexture(), "ui_icon_head3.png");
    EXPECT_EQ(head->getPressedTexture(), "ui_icon_head3.png");
}

}  // namespace
