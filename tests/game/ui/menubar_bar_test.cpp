// The menu bar's construction per state, its buttons, and the red-point check across logins.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/Particles.h"
#include "engine/Scheduler.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/AccountData.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/Gamelogic.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamestate/loadstate/loadstate.h"
#include "game/login/Login/LoginAnswers.h"
#include "game/ui/loading/Loading/Loading.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/worldmap/MapSearchPage.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CMapManager.h"
#include "script/Module.h"
#include "script/Registry.h"
#include "tests/support/MenuBarFixture.h"
#include "tests/support/PageProbe.h"

using polis::test::PageProbe;

namespace {

// The tests enter game states through the fixture, tap the bar's buttons by tag path, and check
// the widgets, the packets sent, the scheduler and the map manager. The bar's page survives a
// change between city and world map, so several tests check that entering again shows and hides
// widgets without building, binding or requesting anything twice. Logging out is the opposite
// case: the page closes and its scheduled check must go with it. Packet counts run over a whole
// test, which is why later expectations include earlier requests.
class MenuBar : public polis::test::MenuBarFixture {};

// Counts every creation so far, including effects that have since stopped; the number still
// playing is asked for separately.
size_t created(const char* file) {
    return engine::ParticleRecorder::instance().createdCount(file);
}

TEST_F(MenuBar, CityWorldCityBuildsOnceAndShowsEachStatesWidgets) {
    enter(enGameState_MainCity);
    enter(enGameState_WildMap);
    // The world map's widgets.
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {558, 75}));
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {558, 56}));
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, 1059));
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, 28));
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, 59));
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {230, 415}));
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {230, 566}));
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {230, 164}));
    EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {558, 75, 197}), "Home");
    // This is the third entry and the second into the city, so everything built per entry would by
    // now exist more than once.
    enter(enGameState_MainCity);
    // The city's widgets.
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {558, 56}));
    EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {558, 56, 78}), "Kingdom");
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {558, 75}));
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, 1059));
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, 28));
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {230, 566}));
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {230, 164}));
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {230, 266}));
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, 575));

    // One prize-list request, for ID 0.
    ASSERT_EQ(sent(GET_PRIZE_LIST), 1);
    for (const auto& p : harness.sentPackets()) {
        if (p.command != GET_PRIZE_LIST) continue;
        protocol::SingleInt64 body;
        ASSERT_TRUE(body.ParseFromString(p.body));
        // A 0 is also what an absent field reads as, so this accepts both an explicit 0 and an
        // omitted one.
        EXPECT_EQ(body.id(), 0);
    }
    // One effect per tag; the city's are playing, the world map's light stopped.
    for (const char* file :
         {"UI_gift.bin", "UI_diamond.bin", "scene_light_1.bin", "UI_screen_blood.bin"}) {
        EXPECT_EQ(created(file), 1u) << file;
    }
    EXPECT_EQ(engine::ParticleRecorder::instance().activeCount("UI_gift.bin"), 1u);
    // Created once yet not active: on leaving the world map the light is stopped, and the same
    // effect stays available for the next visit.
    EXPECT_EQ(engine::ParticleRecorder::instance().activeCount("scene_light_1.bin"), 0u);
    // The channel panels were cloned once: three, not five.
    int panels = 0;
    // Counts only children tagged 1 to 3, since the parent may hold other widgets too. A second
    // round of cloning would repeat those tags and raise the count.
    for (const auto& child : PageProbe::widget(kMainMenuBarPage, 260)->getChildren()) {
        panels += child->getTag() >= 1 && child->getTag() <= 3 ? 1 : 0;
    }
    EXPECT_EQ(panels, 3);
    // A binding made once sends once.
    ASSERT_TRUE(PageProbe::tap(kMainMenuBarPage, {558, 87}));
    EXPECT_EQ(sent(ALLIANCE_LIST_REQ), 1);
}

TEST_F(MenuBar, ShieldReplacesARunningShieldOrOffersTheItem) {
    enter(enGameState_MainCity);
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    // No shield: the item box of the shield item.
    ASSERT_TRUE(PageProbe::tap(kMainMenuBarPage, {55, 453}));
    EXPECT_TRUE(PageProbe::isOpen(kMessageBoxItemPage));
    UI_ClosePageLayerByName(kMessageBoxItemPage);
    PageProbe::run(1);

    // A shield up: the replace box; its OK buys the item at once (none owned).
    account->SetIntParam("CityStatus", 1 << CITY_STATUS_SHIELD);
    // The status is a set of bits and the shield constant is a bit position, which is why it was
    // shifted before being stored. The same button now has to take the other branch.
    ASSERT_TRUE(PageProbe::tap(kMainMenuBarPage, {55, 453}));
    ASSERT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxItemPage));
    PageProbe::run(0.5);
    ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, {1486, 1487}));
    ASSERT_EQ(sent(BUY_ITEM_REQ), 1);
    protocol::BuyItemInfo buy;
    // Parses the matching packet into the message declared outside the loop. Partial parsing
    // accepts a body that lacks required fields.
    for (const auto& p : harness.sentPackets()) {
        if (p.command == BUY_ITEM_REQ) {
            ASSERT_TRUE(buy.ParsePartialFromString(p.body));
        }
    }
    EXPECT_EQ(buy.itemid(), 96);
    EXPECT_EQ(buy.operation(), 1);
    EXPECT_EQ(buy.discountid(), 0);
    // This purchase states its count, whereas the buy buttons of the item pages leave the field
    // out.
    EXPECT_EQ(buy.cnt(), 1);
    // Operation 1 buys and uses in one request, so a separate use request would spend a second
    // item.
    EXPECT_EQ(sent(USE_ITEM_REQ), 0);

    // With one owned, the same OK uses it.
    PageProbe::run(1);
    // Ends the wait opened by the purchase before the button is tapped again.
    WaitingConnnect_End();
    account->AddProItemDataScript(96, 1);
    ASSERT_TRUE(PageProbe::tap(kMainMenuBarPage, {55, 453}));
    PageProbe::run(0.5);
    ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, {1486, 1487}));
    ASSERT_EQ(sent(USE_ITEM_REQ), 1);
    protocol::UseItemInfo use;
    for (const auto& p : harness.sentPackets()) {
        if (p.command == USE_ITEM_REQ) {
            ASSERT_TRUE(use.ParsePartialFromString(p.body));
        }
    }
    EXPECT_EQ(use.itemid(), 96);
    EXPECT_EQ(use.optype(), 0);
    EXPECT_EQ(use.itemcnt(), 1);
    // Still the one purchase from the first half: an owned item is used and nothing more is
    // bought.
    EXPECT_EQ(sent(BUY_ITEM_REQ), 1);
}

TEST_F(MenuBar, AllianceButtonWaitsThenAsksForTheListOrTheMembers) {
    enter(enGameState_MainCity);
    // No alliance id has been set yet, so the button asks for the list of alliances.
    ASSERT_TRUE(PageProbe::tap(kMainMenuBarPage, {558, 87}));
    EXPECT_TRUE(PageProbe::isOpen("UI/Waiting_connect"));
    EXPECT_EQ(sent(ALLIANCE_LIST_REQ), 1);
    WaitingConnnect_End();  // the list's answer

    // Any id other than 0 stands for membership here; the same button then asks for the members of
    // alliance 12.
    Login_Store().simpleAllianceInfo.set_allianceid(12);
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {558, 87}));
    ASSERT_EQ(sent(ALLIANCE_MEMBER_REQ), 1);
    protocol::SpecAlliance ask;
    for (const auto& p : harness.sentPackets()) {
        if (p.command == ALLIANCE_MEMBER_REQ) {
            ASSERT_TRUE(ask.ParseFromString(p.body));
        }
    }
    EXPECT_EQ(ask.allianceid(), 12);
    // The total stays at the one list request from before, so the second press did not send both.
    EXPECT_EQ(sent(ALLIANCE_LIST_REQ), 1);
}

TEST_F(MenuBar, ResourcesShowBySenateLevelInTheShortForm) {
    // The three amounts cover the short form: 1500 becomes 1.5K, 2,500,000 becomes 2.5M, and 12 is
    // written in full.
    AccountData_SetResNumByType(RES_FOOD, 1500);
    AccountData_SetResNumByType(RES_WOOD, 2'500'000);
    AccountData_SetResNumByType(RES_DIAMOND, 12);
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    enter(enGameState_MainCity);
    // The shipped levels: wood from 1, iron from 5, coin from 10.
    const struct {
        // The levels sit on and just below the thresholds: 9 must still hide coin and 10 must show
        // it.
        int senate;
        bool wood, iron, coin;
    } cases[] = {{0, false, false, false},
                 {1, true, false, false},
                 {5, true, true, false},
                 {9, true, true, false},
                 {10, true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.senate);
        // Level 0 means that no senate exists at all. Later passes reuse building id 1, so they
        // raise the level of the same building and do not add another.
        if (c.senate > 0)
            account->AddBuildingInfoScript(1, MainCity_Type_Senate, 0, c.senate, 1, 0, 0, 0);
        MainMenuBar_RefreshResource();
        // Food has no level requirement and shows in every case, even without a senate.
        EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {55, 1838}));
        EXPECT_EQ(PageProbe::visible(kMainMenuBarPage, {55, 1839}), c.wood);
        EXPECT_EQ(PageProbe::visible(kMainMenuBarPage, {55, 1840}), c.iron);
        EXPECT_EQ(PageProbe::visible(kMainMenuBarPage, {55, 1841}), c.coin);
    }
    EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {55, 1838, 48}), "1.5K");
    EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {55, 1839, 49}), "2.5M");
    EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {55, 41}), "12");
    EXPECT_EQ(PageProbe::widget(kMainMenuBarPage, {55, 1838, 48})->getName(), "ResourceFood");
}

TEST_F(MenuBar, OneRedPointScheduleRunsAfterThreeLogins) {
    engine::Scheduler* scheduler = qorex::CGameLogic::GetInstance()->getScheduler();
    // Other schedules may already be running, so the test compares with this baseline and not with
    // fixed totals.
    const size_t before = scheduler->scheduledCount();
    for (int login = 0; login < 3; ++login) {
        enter(enGameState_MainCity);
        // A schedule left over from the login before would make this before + 2.
        EXPECT_EQ(scheduler->scheduledCount(), before + 1);
        // The logout: every page of the bar's layer closes, the clear runs, the module reloads.
        UI_CloseAllPageLayerByZOrder(enZorderMainMenuBar, true);
        PageProbe::run(1);
        // The clear has to come before the module reloads, while the module still knows the id of
        // the schedule it must cancel.
        MainMenuBar_PerClear();
        EXPECT_EQ(scheduler->scheduledCount(), before);
        harness.loader().unload("ui/MainMenuBar");
        harness.loader().require("ui/MainMenuBar");
    }
    enter(enGameState_MainCity);
    EXPECT_EQ(scheduler->scheduledCount(), before + 1);
    EXPECT_TRUE(scheduler->isScheduled(MainMenuBar_GetRedPointScheduleId()));
    // It checks the alliance and bag red points every 5 s.
    record("Union_CheckRedPoint");
    record("ShopBag_CheckRedPoint");
    // At one check every 5 s, the runs fall at 5 s and 10 s. The extra hundredth makes sure the
    // second is reached despite rounding.
    PageProbe::run(10.01);
    EXPECT_EQ(calls("Union_CheckRedPoint"), 2);
    EXPECT_EQ(calls("ShopBag_CheckRedPoint"), 2);
}

TEST_F(MenuBar, TheLogoutSequenceLeavesNoRedPointScheduleBehind) {
    engine::Scheduler* scheduler = qorex::CGameLogic::GetInstance()->getScheduler();
    const size_t before = scheduler->scheduledCount();
    for (int login = 0; login < 3; ++login) {
        SCOPED_TRACE(login);
        enter(enGameState_MainCity);
        ASSERT_EQ(scheduler->scheduledCount(), before + 1);
        // Here the game's own logout does the work that the previous test spells out step by step.
        Gamelogic_Logout();
        // The logout takes several frames, so it is run until the logo state is reached, with 60
        // frames as the limit to keep a stuck logout from hanging the test.
        for (int f = 0;
             f < 60 && qorex::CGameLogic::GetInstance()->GetCurrentStateType() != enGameState_Logo;
             ++f) {
            harness.runFrames(1);
        }
        EXPECT_FALSE(PageProbe::isOpen(kMainMenuBarPage));
        EXPECT_EQ(scheduler->scheduledCount(), before);
        // An id of 0 means that nothing is scheduled, so the next login starts a new schedule.
        EXPECT_EQ(MainMenuBar_GetRedPointScheduleId(), 0);
    }
}

TEST_F(MenuBar, BagPositionIsRecordedWhenTheBarIsBuilt) {
    // Before the bar exists the position is the zero vector, so a caller that asks too early gets
    // the corner of the screen.
    EXPECT_EQ(MainMenuBar_GetBagPos(), (engine::Vec2{0, 0}));
    enter(enGameState_MainCity);
    EXPECT_EQ(MainMenuBar_GetBagPos(),
              PageProbe::widget(kMainMenuBarPage, {230, 232})->getWorldPosition());
}

TEST_F(MenuBar, TheLocationButtonCentresHomeAndBringsThePanelsBack) {
    // Set before entering the map; the location button later has to aim at exactly this tile.
    MainMenuBar_SetHomePos(200, 180);
    enter(enGameState_WildMap);
    // Moves the bar's panels away first, so that their positions at the end prove that the button
    // brought them back. The time run after each step lets the movement finish.
    MainMenuBar_CloseMenuBarAction(true);
    PageProbe::run(0.6);
    ASSERT_TRUE(PageProbe::tap(kMainMenuBarPage, {1059, 111}));
    const auto& focus = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()->GetCameraFocus();
    ASSERT_TRUE(focus.has_value());
    // The flag says that the position is in tiles. Without it, (200, 180) would be taken as a
    // point on the map and the camera would go elsewhere.
    EXPECT_TRUE(focus->isTilePos);
    EXPECT_EQ(focus->position, (engine::Vec2{200, 180}));
    PageProbe::run(0.6);
    // The resting heights of the upper and the lower panel.
    EXPECT_FLOAT_EQ(PageProbe::widget(kMainMenuBarPage, 55)->getPositionY(), 1076);
    EXPECT_FLOAT_EQ(PageProbe::widget(kMainMenuBarPage, 558)->getPositionY(), 0);
}

TEST_F(MenuBar, TheWorldControlsHandlersAreGlobalNamesThatActAtATouchsEnd) {
    enter(enGameState_WildMap);
    // Called directly with no widget and only the start of a touch, which must open nothing; the
    // tap below then opens the search page.
    byname::MainMenu_click_SearchButton(nullptr, engine::TouchEventType::Began);
    EXPECT_FALSE(UI_HasPageLayer(kMapSearchPage));
    ASSERT_TRUE(PageProbe::tap(kMainMenuBarPage, {1059, 109}));
    EXPECT_TRUE(UI_HasPageLayer(kMapSearchPage));

    // The buttons reach their handlers by name: a handler defined again is the one that runs.
    int located = 0;
    // Replaces the handler after the bar was built. A button that had stored the function itself
    // would still run the old one and leave the counter at 0.
    script::Registry::instance().define(byname::MainMenu_click_LocationButton,
                                        [&](engine::Widget*, engine::TouchEventType type) {
                                            // Counts the end of the touch only, so one tap gives 1
                                            // however many touch phases it delivers.
                                            if (type == engine::TouchEventType::Ended) ++located;
                                        });
    ASSERT_TRUE(PageProbe::tap(kMainMenuBarPage, {1059, 111}));
    EXPECT_EQ(located, 1);
}

TEST_F(MenuBar, TheWorldAndHomeButtonsLoadTheOtherMapBehindTheClouds) {
    enter(enGameState_MainCity);
    // Sets a block on city touches that the world button must reset to 0 when it leaves the city.
    Gamelogic_MainCityNoTouchTime(20'000);
    ASSERT_TRUE(PageProbe::tap(kMainMenuBarPage, {558, 56}));
    EXPECT_EQ(Gamelogic_GetMainCityNoTouchTime(), 0);
    EXPECT_TRUE(PageProbe::isOpen("UI/Waiting_connect"));
    // The loading state is not entered at once; the frames give the change time to happen.
    harness.runFrames(30);
    EXPECT_EQ(gamestate_GetCurrentLoadingType(), LOADING_WORLDMAP_DATA);

    // Ends the wait held under the loading mist's own lock id, so that the home button can be
    // tested in the other direction.
    WaitingConnnect_End(kLoadingMistLockId);
    enter(enGameState_WildMap);
    ASSERT_TRUE(PageProbe::tap(kMainMenuBarPage, {558, 75}));
    harness.runFrames(30);
    EXPECT_EQ(gamestate_GetCurrentLoadingType(), LOADING_MAIN_CITY);
}

TEST_F(MenuBar, HomeArrowHidesWhileHomeIsOnScreen) {
    enter(enGameState_WildMap);
    // The second argument says whether home is on screen. The angle is applied with its sign
    // reversed, so 30 gives a rotation of -30.
    MainMenuBar_RefershDirectionArrow(30, false);
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {1059, 67}));
    EXPECT_FLOAT_EQ(PageProbe::widget(kMainMenuBarPage, {1059, 67})->getRotation(), -30);
    MainMenuBar_RefershDirectionArrow(30, true);
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {1059, 67}));
}

TEST_F(MenuBar, TheArrowsPlaceAndTheClickEffectReachTheMapManager) {
    qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    // Nothing has been reported before the bar is first opened, and the manager shows this as an
    // empty value, not as (0, 0).
    EXPECT_FALSE(map->GetMainMenuBarArrowPosition());
    enter(enGameState_MainCity);
    const engine::Node* panel = PageProbe::widget(kMainMenuBarPage, 1059);
    const engine::Node* arrow = PageProbe::widget(kMainMenuBarPage, {1059, 67});
    ASSERT_TRUE(panel && arrow);
    const auto at = map->GetMainMenuBarArrowPosition();
    ASSERT_TRUE(at);
    // The arrow's own position is relative to its panel, so the reported place is the sum of the
    // two.
    EXPECT_FLOAT_EQ(at->x, panel->getPosition().x + arrow->getPosition().x);
    EXPECT_FLOAT_EQ(at->y, panel->getPosition().y + arrow->getPosition().y);
    EXPECT_EQ(map->GetClickEffectCount(), 1);
    EXPECT_EQ(map->GetLastClickEffectPage(), PageProbe::page(kMainMenuBarPage));
    // Every open tells the place again; the click effect is given once per page.
    map->InitMainMenuBarArrowPosition({-1, -1});
    // The dummy place of (-1, -1) has to be overwritten by this entry. The panel and arrow
    // pointers remain usable because the page is kept, not rebuilt.
    enter(enGameState_WildMap);
    ASSERT_TRUE(map->GetMainMenuBarArrowPosition());
    EXPECT_FLOAT_EQ(map->GetMainMenuBarArrowPosition()->x,
                    panel->getPosition().x + arrow->getPosition().x);
    // Still 1 after the second entry, because the page that received the effect is the same one.
    EXPECT_EQ(map->GetClickEffectCount(), 1);
}

}  // namespace
