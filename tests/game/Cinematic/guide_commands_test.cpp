// The guide commands and overlays: the tag-path walk, a focus that waits for its page to rest,
// the ring a touch takes away, taps through the lock and the touch catcher, a step whose control
// never comes or cannot be pressed, the map tile's and a map control's hole through the camera, the
// locks and their wrong-tap count, the text box's pages, and saving a guide with its confirmation.
#include "CProto1.pb.h"
#include "game/Cinematic/Cinematic_Guide.h"
#include "game/Cinematic/Cinematic_func_guide/Cinematic_func_guide.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/hero/hero/hero.h"
#include "game/ui/common/UI_Touch.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/options/Rename/Rename.h"

#include "engine/Director.h"
#include "engine/Layout.h"
#include "engine/Particles.h"
#include "engine/TouchDispatcher.h"
#include "engine/Widget.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CQXUtils.h"
#include "script/Log.h"
#include "script/Registry.h"
#include "tests/support/PageProbe.h"
#include "tests/support/TutorialFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace polis::test {
namespace {

constexpr const char* kGuideOccupyPage = "UI/Guide_occupy";
constexpr int kTouchSurfaceTag = 611;

class GuideCommands : public ::testing::Test {
  protected:
    int saves() {
        return static_cast<int>(
            fx.harness().sentAs<protocol::PlayerGuide>(SAVE_PLAYER_GUIDE_REQ).size());
    }
    void confirm(int guide) {
        protocol::PlayerGuide ack;
        ack.set_guideid(guide);
        fx.harness().injectPacket(SAVE_PLAYER_GUIDE_ACK, ack.SerializeAsString());
    }
    GuideOverlayState& state() { return Cinematic_Guide_State(); }
    TutorialFixture fx;
};

TEST_F(GuideCommands, TheTagPathWalksNumbersAndANameLast) {
    engine::Widget* page = UI_CreatePageLayerByFileName(kGuideOccupyPage);
    ASSERT_TRUE(page);
    UI_GetNode(page, 83)->setName("title");
    struct Case {
        const char* json;
        int tag;  // of the widget reached; 0: none, -1: the page itself
    };
    const Case cases[] = {
        {R"({"TagList": [2, 83], "IsTagTag": true})", 83},
        {R"({"TagList": [2, "title"]})", 83},
        {R"({"TagList": []})", -1},
        {R"({"TagList": [2, 84], "IsTagTag": true})", 0},
        {R"({"TagList": [2, "missing"]})", 0},
    };
    for (const Case& c : cases) {
        engine::Node* at = Cinematic_Guide_WalkTagPath(page, TutorialFixture::step(c.json));
        if (c.tag == -1) {
            EXPECT_EQ(at, page) << c.json;
        } else if (c.tag == 0) {
            EXPECT_EQ(at, nullptr) << c.json;
        } else {
            ASSERT_TRUE(at) << c.json;
            EXPECT_EQ(at->getTag(), c.tag) << c.json;
        }
    }
}

TEST_F(GuideCommands, AFocusWaitsWhileItsPageMovesAndATouchTakesTheRingAway) {
    UI_CreatePageLayerByFileName(kGuideOccupyPage, EUIOpenAction_Enlarge);
    const std::string focus =
        R"({"cmd": 207, "Name": "UI/Guide_occupy", "TagList": [258], "IsTagTag": true,
            "FocusType": 2})";
    EXPECT_FALSE(runCommand(focus));  // the opening movement still runs
    PageProbe::run(1.0);
    ASSERT_TRUE(runCommand(focus));
    auto* button = static_cast<engine::Widget*>(PageProbe::widget(kGuideOccupyPage, 258));
    ASSERT_TRUE(button->getChildByTag(kGuideFocusMarkTag));
    EXPECT_TRUE(runCommand(focus));  // again: no second ring
    ASSERT_TRUE(state().focusRect);
    EXPECT_FLOAT_EQ(state().focusRect->width, button->getContentSize().width);

    runCommand(R"({"cmd": 227})");
    EXPECT_FALSE(runCommand(R"({"cmd": 225, "Tag": 258})"));
    Cinematic_Guide_TouchendCall(57, nullptr);
    EXPECT_FALSE(runCommand(R"({"cmd": 225, "Tag": 258})"));
    PageProbe::press(button);
    EXPECT_FALSE(button->getChildByTag(kGuideFocusMarkTag));
    EXPECT_TRUE(runCommand(R"({"cmd": 225, "Tag": 258})"));
    EXPECT_FALSE(runCommand(R"({"cmd": 225, "Tag": 258})"));  // consumed
}

// A ring-menu button that already shows the menu's pointing particle (the same tag as the guide's
// ring) still gets the guide's ring, and the touch that takes the ring away leaves the pointer.
TEST_F(GuideCommands, TheRingAndTheMenusPointerOnOneButtonAreToldApart) {
    UI_CreatePageLayerByFileName(kGuideOccupyPage, EUIOpenAction_Enlarge);
    PageProbe::run(1.0);
    auto* button = static_cast<engine::Widget*>(PageProbe::widget(kGuideOccupyPage, 258));
    ASSERT_NE(button, nullptr);
    std::shared_ptr<engine::ParticleSystem> pointer = engine::ParticleSystem::create("pointer");
    pointer->setTag(kGuideFocusMarkTag);
    button->addChild(pointer);
    ASSERT_TRUE(runCommand(R"({"cmd": 207, "Name": "UI/Guide_occupy", "TagList": [258],
                               "IsTagTag": true, "FocusType": 2})"));
    EXPECT_NE(button->getChildByName(kGuideFocusRingName), nullptr);
    PageProbe::press(button);
    EXPECT_EQ(button->getChildByName(kGuideFocusRingName), nullptr);
    EXPECT_EQ(pointer->getParent(), button);
}

// Taps as a player makes them, through the touch dispatcher with the touch catcher over all:
// a button under a page above it or outside the ring takes nothing, the ringed one is reached
// through the lock, and the catcher's report of the same touch does not stand for the control's.
TEST_F(GuideCommands, ACoveredTapDoesNothingAndTheRingedControlIsTappedThroughTheLock) {
    UI_Touch_OpenPage();
    UI_CreatePageLayerByFileName(kRenamePage);
    engine::Node* other = PageProbe::widget(kRenamePage, EUIRename_Confirm);
    ASSERT_TRUE(other);
    int otherClicks = 0;
    static_cast<engine::Widget*>(other)->addClickEventListener(
        [&](engine::Widget*) { ++otherClicks; });
    ASSERT_EQ(PageProbe::whyNotPressable(other), "");

    // A page above it.
    UI_CreatePageLayerByFileName(kWaitingPage, EUIOpenAction_None, enZorderWaitingConnect);
    EXPECT_NE(PageProbe::whyNotPressable(other).find(kWaitingPage), std::string::npos);
    ASSERT_TRUE(PageProbe::tap(kRenamePage, EUIRename_Confirm));
    EXPECT_EQ(otherClicks, 0);
    UI_ClosePageLayerByName(kWaitingPage);

    // Outside the ring: the lock takes the tap as a wrong one.
    UI_CreatePageLayerByFileName(kGuideOccupyPage);
    PageProbe::run(1.0);
    runCommand(R"({"cmd": 227})");
    ASSERT_TRUE(runCommand(R"({"cmd": 207, "Name": "UI/Guide_occupy", "TagList": [258],
                                "IsTagTag": true})"));
    ASSERT_TRUE(runCommand(R"({"cmd": 209})"));
    EXPECT_NE(PageProbe::whyNotPressable(other).find(kGuideFocusLockPage), std::string::npos);
    ASSERT_TRUE(PageProbe::tap(kRenamePage, EUIRename_Confirm));
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(state().unLockClickCnt, 8);
    EXPECT_FALSE(runCommand(R"({"cmd": 225, "Tag": 16})"));

    // The ringed control, through the lock and under the catcher.
    ASSERT_TRUE(PageProbe::press(kGuideOccupyPage, 258));
    EXPECT_EQ(state().unLockClickCnt, 8);
    EXPECT_TRUE(runCommand(R"({"cmd": 225, "Tag": 258})"));
    // The catcher's report of a touch, whenever it ends, leaves the control's standing.
    ASSERT_TRUE(PageProbe::press(kGuideOccupyPage, 258));
    Cinematic_Guide_TouchendCall(
        kTouchSurfaceTag, static_cast<engine::Widget*>(PageProbe::widget(kUITouchPage, 611)));
    EXPECT_TRUE(runCommand(R"({"cmd": 225, "Tag": 258})"));
}

// A step whose control the player cannot press, as it is not there, hidden or disabled, gives
// its guide up after the wait with a warning naming the step, leaving nothing behind: no lock, no
// ring (one put on the control before it went away included), the menu bar shown, no save.
struct GuideGiveUpCase {
    const char* what;
    int tag;                                  // the control the step points at
    void (*change)(engine::Widget* control);  // what happens to the close button 258 first
};

class GuideGiveUp : public GuideCommands, public ::testing::WithParamInterface<GuideGiveUpCase> {};

TEST_P(GuideGiveUp, AStepWhoseControlCannotBePressedGivesTheGuideUpAfterItsWait) {
    const GuideGiveUpCase& c = GetParam();
    UI_CreatePageLayerByFileName(kMainMenuBarPage, EUIOpenAction_None, enZorderMainMenuBar);
    UI_CreatePageLayerByFileName(kGuideOccupyPage);
    PageProbe::run(1.0);
    ASSERT_TRUE(runCommand(R"({"cmd": 207, "Name": "UI/Guide_occupy", "TagList": [258],
                                "IsTagTag": true})"));
    auto* close = dynamic_cast<engine::Widget*>(PageProbe::widget(kGuideOccupyPage, 258));
    ASSERT_TRUE(close);
    if (c.change) c.change(close);
    Gamelogic_SetRunningGuide(true);
    Cinematic_StartScript(TutorialFixture::script({
        TutorialFixture::step(R"({"cmd": 230})"),
        TutorialFixture::step(R"({"cmd": 228})"),
        TutorialFixture::step(R"({"cmd": 207, "Name": "UI/Guide_occupy", "TagList": [)" +
                              std::to_string(c.tag) + R"(], "IsTagTag": true})"),
        TutorialFixture::step(R"({"cmd": 209})"),
        TutorialFixture::step(R"({"cmd": 225, "Tag": 258})"),
        TutorialFixture::step(R"({"cmd": 226})"),
    }));
    script::LogCapture log;
    fx.frames(3);
    EXPECT_FALSE(PageProbe::page(kMainMenuBarPage)->isVisible());
    ASSERT_TRUE(PageProbe::isOpen(kGuideScreenLockPage));
    fx.frames(static_cast<int>(kGuideControlWaitMs / 1000 * 30) - 30);
    EXPECT_TRUE(IsCinematicRuning());  // still within its wait
    EXPECT_EQ(Cinematic_GetStepIndex(), 3);
    EXPECT_FALSE(log.contains("given up"));
    fx.frames(60);
    EXPECT_EQ(log.count("at step 3: command 207 found no control within 10 s; given up"), 1);
    EXPECT_FALSE(IsCinematicRuning());
    EXPECT_FALSE(Gamelogic_IsGuideRunning());
    EXPECT_FALSE(PageProbe::isOpen(kGuideScreenLockPage));
    EXPECT_FALSE(PageProbe::isOpen(kGuideFocusLockPage));
    EXPECT_FALSE(close->getChildByName(kGuideFocusRingName));
    EXPECT_TRUE(PageProbe::page(kMainMenuBarPage)->isVisible());
    EXPECT_EQ(saves(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    MissingHiddenDisabled, GuideGiveUp,
    ::testing::Values(
        GuideGiveUpCase{"missing", 4711, nullptr},
        GuideGiveUpCase{"hidden", 258, [](engine::Widget* w) { w->setVisible(false); }},
        GuideGiveUpCase{"disabled", 258, [](engine::Widget* w) { w->setEnabled(false); }}),
    [](const ::testing::TestParamInfo<GuideGiveUpCase>& info) {
        return std::string(info.param.what);
    });

// A page may hold its control back for a captain still marching home (the heroes page's advance):
// the step's wait does not run down while a captain marches, and its bound counts from the
// captain's return, however long the march takes.
TEST_F(GuideCommands, AStepWaitsForItsControlWhileACaptainMarchesAndItsBoundRunsFromTheReturn) {
    const auto captain = [](int status) {
        protocol::BaseHero hero;
        hero.set_id(1);
        hero.set_status(status);
        Hero_SetHeroList({hero});
    };
    captain(HERO_MARCH);
    UI_CreatePageLayerByFileName(kGuideOccupyPage);
    PageProbe::run(1.0);
    auto* close = dynamic_cast<engine::Widget*>(PageProbe::widget(kGuideOccupyPage, 258));
    ASSERT_TRUE(close);
    close->setEnabled(false);
    Gamelogic_SetRunningGuide(true);
    Cinematic_StartScript(TutorialFixture::script({
        TutorialFixture::step(R"({"cmd": 207, "Name": "UI/Guide_occupy", "TagList": [258],
                                  "IsTagTag": true})"),
        TutorialFixture::step(R"({"cmd": 226})"),
    }));
    script::LogCapture log;
    constexpr int kFramesPerSecond = 30;
    const int bound = static_cast<int>(kGuideControlWaitMs / 1000) * kFramesPerSecond;
    fx.frames(3 * bound);
    EXPECT_TRUE(IsCinematicRuning());
    EXPECT_EQ(Cinematic_GetStepIndex(), 1);
    captain(HERO_IN_CITY);
    fx.frames(bound - kFramesPerSecond);
    EXPECT_TRUE(IsCinematicRuning());
    EXPECT_FALSE(log.contains("given up"));
    fx.frames(2 * kFramesPerSecond);
    EXPECT_EQ(log.count("at step 1: command 207 found no control within 10 s; given up"), 1);
    EXPECT_FALSE(Gamelogic_IsGuideRunning());
}

// Whether a touch at `at` on the screen is taken by a panel of the focus lock.
bool guideCommandsLockTakes(engine::Vec2 at) {
    engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
    touches.touchBegan(at);
    engine::Widget* lock = UI_GetPageLayerByName(kGuideFocusLockPage);
    bool taken = false;
    for (const engine::NodePtr& n : touches.claimers()) {
        for (const engine::Node* up = n.get(); up && !taken; up = up->getParent())
            taken = up == lock;
    }
    touches.touchCanceled();
    return taken;
}

// The camera away from the map's origin, at each zoom: the box stands 20 points (at zoom 1) above
// the middle of the tile's ground, and the focus lock leaves that middle open, where the screen
// shows it and a tap on the tile lands, while a point a tile's height above it stays locked.
TEST_F(GuideCommands, AMapTileFocusFramesTheTilesGroundWhereTheCameraShowsIt) {
    qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    engine::Node* map = level->GetMapNode();
    if (!map->getParent())
        engine::Director::instance().getRunningScene()->addChild(map->shared_from_this(), -100);
    for (const float zoom : {1.0f, 0.5f}) {
        level->SetLevelScale(zoom);
        level->SetToCamera(qorex::CQXUtils::GetMapPosByTilePos({10, 11}), false);
        ASSERT_TRUE(runCommand(R"({"cmd": 223, "x": 10, "y": 12})"));
        const engine::Vec2 middle = engine::TouchDispatcher::screenPointOf(
            map, qorex::CQXUtils::GetMapPosByTilePos({10.5f, 12.5f}));
        ASSERT_TRUE(state().focusRect);
        const GuideRect r = *state().focusRect;
        EXPECT_FLOAT_EQ(r.width, 160 * zoom);
        EXPECT_FLOAT_EQ(r.height, 100 * zoom);
        EXPECT_FLOAT_EQ(r.centre().x, middle.x) << zoom;
        EXPECT_FLOAT_EQ(r.centre().y, middle.y + 20 * zoom) << zoom;
        EXPECT_TRUE(PageProbe::isOpen(kGuideFocusPage));
        ASSERT_TRUE(runCommand(R"({"cmd": 209})"));
        EXPECT_FALSE(guideCommandsLockTakes(middle)) << zoom;
        const engine::Vec2 corner = engine::TouchDispatcher::screenPointOf(
            map, qorex::CQXUtils::GetMapPosByTilePos({10, 11}));
        EXPECT_TRUE(guideCommandsLockTakes(corner)) << zoom;
        runCommand(R"({"cmd": 210})");
        runCommand(R"({"cmd": 208})");
        EXPECT_FALSE(PageProbe::isOpen(kGuideFocusPage));
    }
}

// A control of the map scene (a ring menu's button) has map points: its focus is framed where
// the camera shows it, at the camera's zoom, and a player's tap there goes through the lock to it.
TEST_F(GuideCommands, AMapControlsFocusIsWhereTheCameraShowsItAndItsTapPassesTheLock) {
    qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    engine::Node* map = level->GetMapNode();
    if (!map->getParent())
        engine::Director::instance().getRunningScene()->addChild(map->shared_from_this(), -100);
    level->SetLevelScale(0.5f);
    level->SetToCamera({3000, 2000}, false);
    std::shared_ptr<engine::Widget> button = engine::Widget::create();
    button->setContentSize({120, 80});
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(3100, 1950);
    button->setTouchEnabled(true);
    int clicks = 0;
    button->addClickEventListener([&](engine::Widget*) { ++clicks; });
    map->addChild(button, 1000);

    ASSERT_TRUE(Cinematic_Guide_FocusControl(button.get(), true, false, enZorderUI, true, 2));
    ASSERT_TRUE(state().focusRect);
    const GuideRect r = *state().focusRect;
    const engine::Vec2 lowerLeft = engine::TouchDispatcher::screenPointOf(map, {3040, 1910});
    EXPECT_NEAR(r.x, lowerLeft.x, 1);
    EXPECT_NEAR(r.y, lowerLeft.y, 1);
    EXPECT_FLOAT_EQ(r.width, 60);
    EXPECT_FLOAT_EQ(r.height, 40);

    ASSERT_TRUE(runCommand(R"({"cmd": 209, "UnLockCnt": 5})"));
    const engine::Vec2 shown = engine::TouchDispatcher::screenPointOf(map, {3100, 1950});
    engine::Director::instance().getTouchDispatcher().tap(shown);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(state().unLockClickCnt, 5);  // no wrong tap
    engine::Director::instance().getTouchDispatcher().tap({shown.x, shown.y + 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(state().unLockClickCnt, 4);
    runCommand(R"({"cmd": 210})");
    button->removeFromParent(true);
}

TEST_F(GuideCommands, TheFocusLockLeavesOnlyTheRectangleOpenAndTheMapStill) {
    EXPECT_FALSE(runCommand(R"({"cmd": 209})"));  // no focus yet in this login
    state().focusRect = GuideRect{100, 200, 50, 40};
    ASSERT_TRUE(runCommand(R"({"cmd": 209})"));
    const float W = qorex::CQXUtils::GetScreenWidth();
    const float H = qorex::CQXUtils::GetScreenHeight();
    struct Panel {
        int tag;
        float x, y, w, h;
    };
    const Panel panels[] = {{1, 0, 0, 100, H},
                            {2, 150, 0, W - 150, H},
                            {3, 100, 240, 50, H - 240},
                            {4, 100, 0, 50, 200}};
    for (const Panel& p : panels) {
        engine::Node* n = PageProbe::widget(kGuideFocusLockPage, p.tag);
        ASSERT_TRUE(n) << p.tag;
        EXPECT_FLOAT_EQ(n->getPositionX(), p.x) << p.tag;
        EXPECT_FLOAT_EQ(n->getPositionY(), p.y) << p.tag;
        EXPECT_FLOAT_EQ(n->getContentSize().width, p.w) << p.tag;
        EXPECT_FLOAT_EQ(n->getContentSize().height, p.h) << p.tag;
    }
    qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    EXPECT_FALSE(level->IsMapLevelTouchMoveEnable());
    ASSERT_TRUE(runCommand(R"({"cmd": 228})"));
    UI_CloseAllPageLayerByZOrder(enZorderUI);  // the locks are persistent
    EXPECT_TRUE(PageProbe::isOpen(kGuideFocusLockPage));
    runCommand(R"({"cmd": 210})");
    EXPECT_FALSE(level->IsMapLevelTouchMoveEnable());  // the screen lock still stands
    runCommand(R"({"cmd": 229})");
    EXPECT_TRUE(level->IsMapLevelTouchMoveEnable());
    EXPECT_TRUE(level->isMultiTouchEnable());
    EXPECT_FALSE(PageProbe::isOpen(kGuideScreenLockPage));
}

TEST_F(GuideCommands, WrongTapsBreakTheGuideOnlyWithItsSwitchOn) {
    struct Case {
        const char* lock;
        int taps;
        bool breaks;
    };
    const Case cases[] = {
        {R"({"cmd": 228, "UnLockCnt": 2})", 1, false},
        {R"({"cmd": 228, "UnLockCnt": 2})", 2, true},
        {R"({"cmd": 228})", 9, true},
        {R"({"cmd": 228, "CanUnlock": false, "UnLockCnt": 1})", 5, false},
    };
    for (const Case& c : cases) {
        fx.harness().clearSentPackets();
        Cinematic_Guide_SetCurrRunGuideID(23);
        Gamelogic_SetRunningGuide(true);
        Cinematic_StartScript(TutorialFixture::script({TutorialFixture::step(R"({"cmd": 211,
                                                                                "EventID": 5})")}));
        ASSERT_TRUE(runCommand(c.lock));
        for (int i = 0; i < c.taps; ++i) ASSERT_TRUE(PageProbe::tap(kGuideScreenLockPage, 2));
        EXPECT_EQ(saves(), c.breaks ? 1 : 0) << c.lock << " " << c.taps;
        EXPECT_EQ(Gamelogic_IsGuideRunning(), !c.breaks) << c.lock;
        EXPECT_EQ(PageProbe::isOpen(kGuideScreenLockPage), !c.breaks) << c.lock;
        EXPECT_EQ(IsCinematicRuning(), !c.breaks) << c.lock;
        runCommand(R"({"cmd": 229})");
    }
}

TEST_F(GuideCommands, TheTextBoxShowsItsPagesOneTapEach) {
    ASSERT_TRUE(runCommand(
        R"({"cmd": 213, "Text": ["LC_TUT_Bath", "LC_TUT_Temple_2", "LC_TUT_Tower_2"]})"));
    EXPECT_EQ(PageProbe::text(kGuideTipBoxPage, {10, 900}), "Agnes");
    for (int page = 2; page <= 3; ++page) {
        ASSERT_TRUE(PageProbe::tap(kGuideTipBoxPage, 11));
        EXPECT_EQ(state().textBoxIndex, page);
        EXPECT_FALSE(runCommand(R"({"cmd": 206, "Name": "ui_guide_TipBox"})"));
    }
    ASSERT_TRUE(PageProbe::tap(kGuideTipBoxPage, 11));
    EXPECT_TRUE(runCommand(R"({"cmd": 206, "Name": "ui_guide_TipBox"})"));
    EXPECT_TRUE(state().textBoxTexts.empty());
}

TEST_F(GuideCommands, ASaveClearsItsEventAndItsConfirmationRaisesIt) {
    Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_GuideUpdateSucc);
    ASSERT_TRUE(runCommand(R"({"cmd": 221, "GuideID": 19})"));
    EXPECT_FALSE(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_GuideUpdateSucc));
    EXPECT_EQ(Cinematic_Guide_GetUnFinishGuideID(), 19);
    ASSERT_EQ(saves(), 1);
    EXPECT_EQ(fx.harness().sentAs<protocol::PlayerGuide>(SAVE_PLAYER_GUIDE_REQ)[0].guideid(), 19);

    Cinematic_Guide_SetCurrRunGuideID(19);
    Gamelogic_SetRunningGuide(true);
    EXPECT_FALSE(runCommand(R"({"cmd": 226})"));
    confirm(19);
    EXPECT_TRUE(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_GuideUpdateSucc));
    EXPECT_EQ(Cinematic_Guide_GetUnFinishGuideID(), 0);
    EXPECT_TRUE(qorex::CAccountData::GetInstance()->IsGuideFinished(19));
    EXPECT_TRUE(runCommand(R"({"cmd": 226})"));
    EXPECT_FALSE(Gamelogic_IsGuideRunning());
}

TEST_F(GuideCommands, AnOlderConfirmationLeavesTheNewerSavePending) {
    runCommand(R"({"cmd": 221, "GuideID": 5})");
    runCommand(R"({"cmd": 221, "GuideID": 7})");
    Cinematic_Guide_SetCurrRunGuideID(7);
    Gamelogic_SetRunningGuide(true);
    confirm(5);
    EXPECT_EQ(Cinematic_Guide_GetUnFinishGuideID(), 7);
    EXPECT_FALSE(runCommand(R"({"cmd": 226})"));  // guide 5's confirmation does not end guide 7
    confirm(7);
    EXPECT_EQ(Cinematic_Guide_GetUnFinishGuideID(), 0);
    EXPECT_TRUE(runCommand(R"({"cmd": 226})"));
}

TEST_F(GuideCommands, WaitingEventsAreTheTwentyOneAndAWaitDoesNotConsume) {
    EXPECT_FALSE(Cinematic_Guide_FinishWaitingEvent(22));
    EXPECT_FALSE(runCommand(R"({"cmd": 211, "EventID": 22})"));
    EXPECT_FALSE(runCommand(R"({"cmd": 218, "EventID": 0})"));
    EXPECT_TRUE(Cinematic_Guide_FinishWaitingEvent(21));
    EXPECT_TRUE(runCommand(R"({"cmd": 211, "EventID": 21})"));
    EXPECT_TRUE(runCommand(R"({"cmd": 211, "EventID": 21})"));
    EXPECT_TRUE(runCommand(R"({"cmd": 218, "EventID": 21})"));
    EXPECT_FALSE(runCommand(R"({"cmd": 211, "EventID": 21})"));
}

}  // namespace
}  // namespace polis::test

namespace polis::test {
namespace {

TEST(GuideLayouts, EveryTagTheGuidesLookUpHasItsKind) {
    PageProbe::useSourceLayouts();
    PageProbe::expectLayoutKinds(
        kGuideFocusPage,
        {{{805}, "Button"}, {{13}, "Layout"}, {{13, 5}, "ImageView"}, {{13, 14}, "ImageView"}});
    for (const char* lock : {kGuideFocusLockPage, kGuideScreenLockPage}) {
        PageProbe::expectLayoutKinds(
            lock, {{{1}, "Layout"}, {{2}, "Layout"}, {{3}, "Layout"}, {{4}, "Layout"}});
    }
    PageProbe::expectLayoutKinds(
        kGuideTipBoxPage,
        {{{10}, "Layout"}, {{10, 9}, "Layout"}, {{10, 900}, "Text"}, {{11}, "Button"}});
    PageProbe::expectLayoutKinds(kGuidePopTipPage, {{{1}, "ImageView"}});
    PageProbe::expectLayoutKinds(
        "UI/Guide_occupy", {{{83}, "Text"}, {{46}, "Text"}, {{90}, "Text"}, {{258}, "Button"}});
}

}  // namespace
}  // namespace polis::test
