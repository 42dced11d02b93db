// The ring menu: buttons by form, state and level from the menu table, open and close with the
// tutorial's events, focus requests, the information state; and the build request and answer.
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CProgManager.h"
#include "tests/support/CityFixture.h"
#include "tests/support/PageProbe.h"

#include "CProto.pb.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;

using polis::test::kMinute;
using polis::test::kWaitingPage;
constexpr const char* kCostBox = "ui_messageBoxCost";

// Fixture for the ring menu tests. The buildings are account data put in place before a test calls
// enterCity, while running work is added by each test, usually after entering. Building ids double
// as the keys of their builds: a build added under 300 belongs to the barracks.
class RingMenu : public polis::test::CityFixture {
  protected:
    void SetUp() override {
        CityFixture::SetUp();
        // Arguments are id, type, level and slot. The levels pick the cases: hospital and granary
        // at 21 lose their upgrade button, and the dock at 0 still opens a menu instead of the
        // shop.
        addBuilding(100, MainCity_Type_Senate, 5, kSenateSlot);
        addBuilding(200, MainCity_Type_Library, 4, 9);
        addBuilding(300, MainCity_Type_Barracks, 3, 4);
        addBuilding(400, MainCity_Type_Hospital, 21, 8);
        addBuilding(500, MainCity_Type_Granary, 21, 31);
        addBuilding(600, MainCity_Type_Dock, 0, 6);
        // Start time for the work the tests add, so that an end of now + n leaves n remaining.
        now = GetCurrServerTime();
    }
    // Looked up afresh on each call, because the map level has no panel until a menu first opens.
    // Closing only hides it, so after one open a test may call isVisible on the result, but before
    // that it must expect null.
    engine::Widget* panel() {
        return qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()->GetMapActorPanel();
    }
    engine::Button* button(int tag) { return UI_GetButton(panel(), tag); }
    // A button that does not exist counts as not shown, so a row without buttons needs no separate
    // null check.
    bool shown(int tag) { return button(tag) && button(tag)->isVisible(); }
    std::string label(int tag) {
        return PageProbe::textOf(UI_GetNode(button(tag), kBuildingMenuButtonText));
    }
    std::string icon(int tag) {
        return UI_GetImageView(button(tag), kBuildingMenuButtonIcon)->getTextureFile();
    }
    // The player's press on a ring button, where the city map's camera shows it, once the ring's
    // opening movement has ended.
    void press(engine::Widget* w) {
        // A failed ASSERT leaves only this helper, and the calling test goes on with its next
        // line. Such assertions also require the helper to return void.
        ASSERT_NE(w, nullptr);
        harness.runFrames(15);
        ASSERT_TRUE(pressOnMap(w));
    }
    int64_t now = 0;
};

// Walks the rows in one city without closing the menu between them, so it also covers switching
// straight from one building's menu to the next. The granary row still expects a visible panel,
// only with none of the three buttons on it.
TEST_F(RingMenu, ButtonsForEachRowOfTheTable) {
    enterCity();
    // The Speed up label in the barracks row relies on these 30 minutes not being below the
    // player's free time. With less remaining, the button would offer the free finish instead.
    addProg(enProgType_Build, 300, now, now + 30 * kMinute);  // the barracks' build runs
    struct Case {
        const char* what;
        int type;
        bool single, pair;
        const char* first;   // label of 309, or of 310 for a pair
        const char* second;  // label of 311
    };
    const Case cases[] = {
        {"senate, form 1, idle", MainCity_Type_Senate, true, false, "Upgrade", ""},
        {"library, form 2, idle", MainCity_Type_Library, false, true, "Upgrade", "Research"},
        {"barracks, its build runs", MainCity_Type_Barracks, false, true, "Speed up", "Train"},
        {"hospital at 21: Heal alone", MainCity_Type_Hospital, true, false, "Heal", ""},
        {"granary at 21: nothing", MainCity_Type_Granary, false, false, "", ""},
        {"ghost: Build", MainCity_Type_Stable, true, false, "Build", ""},
    };
    addBuilding(700, MainCity_Type_Stable, 0, 13);  // not built: its slot keeps the ghost
    // The city is already entered, so the ghost actor is created by hand. It has id 0 because no
    // building stands behind it, and the can-build state is what gives the Build button.
    qorex::CActorManger::GetInstance()->CreateMainCityBuilding(0, MainCity_Type_Stable, 13,
                                                               enMainCityBuildingCanBuild);
    for (const Case& c : cases) {
        // Adds the row's name to any failure below, since the assertions themselves read the same
        // for every row.
        SCOPED_TRACE(c.what);
        BuildingFuncMenu_OpenFuncMenu(c.type);
        ASSERT_NE(panel(), nullptr);
        EXPECT_TRUE(panel()->isVisible());
        // The background node carries the type of the building whose menu is open, which shows
        // that the panel was refilled and not left over from the row before.
        EXPECT_EQ(UI_GetNode(panel(), kBuildingMenuBackground)->getUserInt(), c.type);
        EXPECT_EQ(shown(kBuildingMenuSingleButton), c.single);
        EXPECT_EQ(shown(kBuildingMenuPairFirst), c.pair);
        EXPECT_EQ(shown(kBuildingMenuPairSecond), c.pair);
        if (c.single) {
            EXPECT_EQ(label(kBuildingMenuSingleButton), c.first);
        }
        if (c.pair) {
            EXPECT_EQ(label(kBuildingMenuPairFirst), c.first);
            EXPECT_EQ(label(kBuildingMenuPairSecond), c.second);
        }
    }
    // Heal alone takes the plain background.
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Hospital);
    EXPECT_EQ(button(kBuildingMenuSingleButton)->getNormalTexture(), "ui_button_5.png");
}

// Pins the boundary of the free finish: the remaining time must be strictly less than the free
// time. With exactly the free time left the plain Speed up button stays, and with one less it
// turns green.
TEST_F(RingMenu, EqualRemainingTimeShowsSpeedUpBelowItFreeFinish) {
    enterCity();
    const int64_t free = GetUserFreeTime();
    qorex::CProgData* build = addProg(enProgType_Build, 100, now, now + free);
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Senate);
    EXPECT_EQ(label(kBuildingMenuSingleButton), "Speed up");
    EXPECT_EQ(button(kBuildingMenuSingleButton)->getNormalTexture(), "ui_button_5.png");
    // Shortens the running build in place, then refreshes the open menu, so the button has to
    // change without the menu being opened again.
    build->GetSubParam()->SetInt64("ProgEnd", now + free - 1);
    BuildingFuncMenu_RefreshCurrSelBuildingFuncMenu(false);
    EXPECT_EQ(button(kBuildingMenuSingleButton)->getNormalTexture(), "ui_button_5_green.png");

    press(button(kBuildingMenuSingleButton));
    // The green button sends the free finish itself and hides the menu, with no page in between.
    ASSERT_EQ(sentOf(BUILDING_FREE_REQ).size(), 1u);
    EXPECT_FALSE(panel()->isVisible());
}

// Counterpart of the barracks row in the table: the build is keyed to 100, so the barracks, which
// are 300, keep their idle labels even though a build is running in the city.
TEST_F(RingMenu, ABuildOfAnotherBuildingChangesNothing) {
    enterCity();
    addProg(enProgType_Build, 100, now, now + 30 * kMinute);  // the senate's
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Barracks);
    EXPECT_EQ(label(kBuildingMenuPairFirst), "Upgrade");
    EXPECT_EQ(label(kBuildingMenuPairSecond), "Train");
    press(button(kBuildingMenuPairSecond));
    // The training page is given the building's type, not its id 300.
    EXPECT_EQ(calls("SoldierCamp_Train_OpenTrainPage"),
              (std::vector<int64_t>{MainCity_Type_Barracks}));
    EXPECT_FALSE(panel()->isVisible());
}

// A building in the finish state is collected by the touch itself. Sending the request does not
// clear that state here, so two touches give two requests.
TEST_F(RingMenu, AFinishStateTouchSendsOnlyTheFreeFinish) {
    enterCity();
    // Drops whatever was played while entering the city, so that the empty list checked below
    // speaks for the two touches alone.
    engine::Audio::instance().clear();
    actorById(100)->SetTopFloatState(enMainCityTopFloatFinish, true);
    unmark(7);
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Senate);
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Senate);
    auto frees = sentOf(BUILDING_FREE_REQ);
    ASSERT_EQ(frees.size(), 2u);
    protocol::BuildingFreeReq req;
    ASSERT_TRUE(game::proto::Parse(req, frees[0]));
    // The request names the build by the building's id, although no build was added and only the
    // actor's state was set.
    EXPECT_EQ(req.progid(), 100);
    EXPECT_EQ(panel(), nullptr);  // no menu was ever opened
    EXPECT_TRUE(engine::Audio::instance().events().empty());
    EXPECT_TRUE(marked(7));  // every touch runs the close first
}

TEST_F(RingMenu, OpenAndCloseMarkTheTutorialsEvents) {
    enterCity();
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Library);
    PageProbe::run(0.3);
    EXPECT_TRUE(marked(6));
    // The float above the building must not show while its menu is open. A layer that was never
    // created satisfies this as well as a hidden one.
    EXPECT_TRUE(actorById(200)->GetTopFloatLayerNode() == nullptr ||
                !actorById(200)->GetTopFloatLayerNode()->isVisible());
    unmark(7);
    StartCloseMainCityBuildPanel();
    EXPECT_TRUE(marked(7));
    EXPECT_FALSE(panel()->isVisible());
    // A station opens nothing, after the close.
    unmark(7);
    // The menu is already closed at this point, yet the close event is marked again: it follows
    // the touch, not a change in visibility.
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Station);
    EXPECT_TRUE(marked(7));
    EXPECT_FALSE(panel()->isVisible());
}

// A focus request is kept until a menu really opens, is then used once and resets to none. The
// pointer is a child of the button it marks, so looking it up by tag on that button tells whether
// it is there.
TEST_F(RingMenu, FocusRequestsPutThePointerAndWaitForAMenuThatOpens) {
    enterCity();
    BuildingFunc_Menu_SetNeedFocusMenuType(kBuildingMenuFocusFunction);
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Station);  // opens nothing: the request stays
    EXPECT_EQ(BuildingFunc_Menu_GetNeedFocusMenuType(), kBuildingMenuFocusFunction);
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Senate);  // form 1: on the single button
    EXPECT_NE(button(kBuildingMenuSingleButton)->getChildByTag(kBuildingMenuPointer), nullptr);
    EXPECT_EQ(BuildingFunc_Menu_GetNeedFocusMenuType(), kBuildingMenuFocusNone);
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Library);  // the next open removes it
    EXPECT_EQ(button(kBuildingMenuSingleButton)->getChildByTag(kBuildingMenuPointer), nullptr);
    // The request was spent on the senate, so the library's menu must not get a pointer of its
    // own.
    EXPECT_EQ(button(kBuildingMenuPairSecond)->getChildByTag(kBuildingMenuPointer), nullptr);
}

TEST_F(RingMenu, TheTowerHandlerOpensTheWatchtowerAtATouchsEndAndCloses) {
    int towers = 0;
    // Puts a counter in place of the script function, so the test can tell how often the page
    // would have been opened.
    script::Registry::instance().define<void()>("Tower_Enemy_OpenTowerPage", [&] { ++towers; });
    enterCity();
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Library);
    BuildFuncMenu_EventOpenTowerPage(nullptr, engine::TouchEventType::Began);
    EXPECT_EQ(towers, 0);
    EXPECT_TRUE(panel()->isVisible());
    BuildFuncMenu_EventOpenTowerPage(nullptr, engine::TouchEventType::Ended);
    EXPECT_EQ(towers, 1);
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(RingMenu, DockAboveLevelZeroOpensTheShopAndTheMenuNeverShowsItsInfoButton) {
    int shops = 0;
    script::Registry::instance().define<void()>("Shop_Open", [&] { ++shops; });
    enterCity();
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Dock);  // level 0: the menu
    EXPECT_EQ(shops, 0);
    EXPECT_FALSE(UI_GetNode(panel(), kBuildingMenuInfoButton)->isVisible());
    EXPECT_EQ(label(kBuildingMenuSingleButton), "Shop");
    // Same id and slot with level 2, so the next touch finds the dock above zero and goes straight
    // to the shop.
    addBuilding(600, MainCity_Type_Dock, 2, 6);
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Dock);
    EXPECT_EQ(shops, 1);
}

TEST_F(RingMenu, UpgradeHidesTheMenuAndTheAnswerShowsItAgain) {
    enterCity();
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Senate);
    press(button(kBuildingMenuSingleButton));
    EXPECT_EQ(calls("BuildingLvup_OpenLvupPage"), (std::vector<int64_t>{MainCity_Type_Senate}));
    EXPECT_FALSE(panel()->isVisible());
    // Called directly in place of an answer. It brings back the hidden panel without going through
    // the open again.
    BuildFuncMenu_SetMenuFuncVisible(true);
    EXPECT_TRUE(panel()->isVisible());
}

// A research is keyed by its own id, 33, and not by a building. The library's menu still shows it,
// with the progress label taking the place of the detail node.
TEST_F(RingMenu, ProgressLabelCyclesItsDots) {
    enterCity();
    addProg(enProgType_Research, 33, now, now + 30 * kMinute);
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Library);
    engine::Node* label = UI_GetNode(panel(), kBuildingMenuProgressLabel);
    EXPECT_TRUE(label->isVisible());
    EXPECT_FALSE(UI_GetNode(panel(), kBuildingMenuDetail)->isVisible());
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        // Each pass advances 0.4 in steps of 0.05 and then reads the label, which must have moved
        // on by one state. There are four states, from no dots to three, so the fifth reading
        // equals the first.
        PageProbe::run(0.4, 0.05);
        seen.push_back(PageProbe::textOf(label));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Researching", "Researching.", "Researching..",
                                              "Researching...", "Researching"}));
    press(button(kBuildingMenuProgressButton));
    // The speed-up page receives the kind of work first and then its id.
    EXPECT_EQ(calls("SpeedUp_OpenSpeedUpPage"), (std::vector<int64_t>{enProgType_Research, 33}));
}

// ---- Build request and answer

class BuildRequest : public RingMenu {
  protected:
    void openGhost() {
        setResources(0);
        enterCity();
        BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Granary);  // 500 stands on 31: ghost on 30?
    }
    // Returns the newest build request. ASSERT cannot be used in a function that returns a value,
    // so with nothing sent the test is marked failed and a default message comes back, whose
    // instant flag reads false.
    protocol::BuildReqInfo lastBuild() {
        protocol::BuildReqInfo req;
        auto sent = sentOf(BUILD_REQ);
        EXPECT_FALSE(sent.empty());
        if (!sent.empty()) {
            EXPECT_TRUE(game::proto::Parse(req, sent.back()));
        }
        return req;
    }
};

// With no build running, the press sends the request directly: not instant, and no waiting page.
// Entering the city has already put a ghost on the free slot 13, so none is created here.
TEST_F(BuildRequest, IdleQueueSendsAtOnceWithoutWaitingPage) {
    enterCity();
    // A ghost for the stable's slot: the senate stands at 5, the library at 4 (< 3 needed? no: 4).
    qorex::CMainCityBuilding* ghost = actorAt(13);
    ASSERT_NE(ghost, nullptr);
    ASSERT_EQ(ghost->GetBuildShowState(), enMainCityBuildingCanBuild);
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Stable);
    EXPECT_EQ(label(kBuildingMenuSingleButton), "Build");
    press(button(kBuildingMenuSingleButton));
    protocol::BuildReqInfo req = lastBuild();
    EXPECT_EQ(req.buildtype(), MainCity_Type_Stable);
    EXPECT_EQ(req.pos(), 13);
    EXPECT_FALSE(req.instant());
    EXPECT_FALSE(PageProbe::isOpen(kWaitingPage));
    EXPECT_FALSE(panel()->isVisible());
}

// The senate's build occupies the queue, so a build elsewhere must be paid for. Nothing is sent
// until the cost box is confirmed, and the request then goes out as instant and, unlike the idle
// case, with the waiting page open.
TEST_F(BuildRequest, BusyQueueAsksForOneDiamondThenSendsInstant) {
    enterCity();
    addProg(enProgType_Build, 100, now, now + 30 * kMinute);
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Stable);
    press(button(kBuildingMenuSingleButton));
    EXPECT_TRUE(sentOf(BUILD_REQ).empty());
    ASSERT_TRUE(PageProbe::isOpen(kCostBox));
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(PageProbe::text(kCostBox, {1486, 1487, 18}), "1");
    PageProbe::run(0.3);
    ASSERT_TRUE(PageProbe::press(kCostBox, {1486, 1487}));
    PageProbe::run(0.5);
    EXPECT_TRUE(lastBuild().instant());
    EXPECT_TRUE(PageProbe::isOpen(kWaitingPage));
}

TEST_F(BuildRequest, ASnapshotWithAnotherStatusSendsNothing) {
    addBuilding(700, MainCity_Type_Stable, 1, 13, BSTATUS_BUILD);
    enterCity();
    // The handler below is given no building, so this open is what makes the stable the current
    // one.
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Stable);
    // The ring of a building under way offers no build button: the handler's own guard.
    BuildingFunc_EventBuild(nullptr, engine::TouchEventType::Ended);
    EXPECT_TRUE(sentOf(BUILD_REQ).empty());
}

// Two answers for one building: the first starts it at level 0, the second reports it finished at
// level 1. Each has its own sound, and only the second opens the completion page and marks events
// 1 and 7.
TEST_F(BuildRequest, AnswerStoresShowsAndPlaysItsSound) {
    enterCity();
    engine::Audio::instance().clear();
    protocol::BuildingInfo info;
    info.set_id(900);
    info.set_type(MainCity_Type_Stable);
    info.set_status(BSTATUS_BUILD);
    info.set_level(0);
    info.set_pos(13);
    harness.injectPacket(BUILD_ACK, game::proto::Serialize(info));
    EXPECT_NE(qorex::CAccountData::GetInstance()->GetBuildingInfoById(900), nullptr);
    // Finding the same actor by id and by slot shows that the new building has taken over the
    // place of the ghost.
    EXPECT_EQ(actorById(900), actorAt(13));
    EXPECT_TRUE(actorById(900)->IsInBuildingEffectPlaying());
    // Must be fatal, because the next line reads the last entry of the list.
    ASSERT_FALSE(engine::Audio::instance().events().empty());
    EXPECT_EQ(engine::Audio::instance().events().back().file, "Sfx_Build_Start.ogg");

    // The message is reused, so id, type and slot stay the same and the second answer updates
    // building 900.
    info.set_status(BSTATUS_NORMAL);
    info.set_level(1);
    unmark(7);
    harness.injectPacket(BUILD_ACK, game::proto::Serialize(info));
    EXPECT_EQ(engine::Audio::instance().events().back().file, "Sfx_Build_Complete.ogg");
    EXPECT_TRUE(PageProbe::isOpen("UI/Building_complete"));
    EXPECT_TRUE(marked(1));
    EXPECT_TRUE(marked(7));
    // A building's first level gets the completion page and not the level-up notice.
    EXPECT_FALSE(PageProbe::isOpen(kLevelUpNoticePage));
}

// The answer carries the id of the senate that already stands, so this is an upgrade finished at
// once. It shows the level-up notice, and the resource bar is refreshed and the upgrade page
// closed exactly once each.
TEST_F(BuildRequest, AnInstantSenateShowsTheNoticeAndRefreshesTheResources) {
    enterCity();
    protocol::BuildingInfo info;
    info.set_id(100);
    info.set_type(MainCity_Type_Senate);
    info.set_status(BSTATUS_NORMAL);
    info.set_level(2);
    info.set_pos(1);
    harness.injectPacket(BUILD_ACK, game::proto::Serialize(info));
    EXPECT_TRUE(PageProbe::isOpen(kLevelUpNoticePage));
    EXPECT_EQ(calls("MainMenuBar_RefreshResource").size(), 1u);
    EXPECT_EQ(calls("BuildingLvup_ClosePage").size(), 1u);
}

}  // namespace

namespace {

TEST_F(RingMenu, TheJumpToATileFromTheCityClosesTheMenu) {
    enterCity();
    // The next state takes effect only in UpdateState, so both calls are needed before the game
    // counts as being in the city and the jump starts from there.
    qorex::CGameLogic::GetInstance()->SetNextState(enGameState_MainCity);
    qorex::CGameLogic::GetInstance()->UpdateState();
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Senate);
    ASSERT_TRUE(panel()->isVisible());
    CommUIFunc_JumpToWorldMap(5, 7);
    EXPECT_FALSE(panel()->isVisible());
}

}  // namespace
