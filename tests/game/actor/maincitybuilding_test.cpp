// Progress bars over buildings (icon, countdown, fill, help counter, the free-window crossing),
// the function bubbles and the wall's burn, idle and working particles, and the number roll.
#include "game/actor/MainCityBuilding.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/AccountData.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/ProgManager/ProgManager.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/Harvest_Res/Harvest_Res.h"
#include "qorex/CAccountData.h"
#include "qorex/CActionNumChange.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"
#include "script/Registry.h"
#include "tests/support/CityFixture.h"
#include "tests/support/PageProbe.h"

#include "CProto.pb.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using polis::test::PageProbe;

using polis::test::kMinute;

// Puts four buildings into the account data before the city is entered: a senate that is
// upgrading, a library, a barracks and a hospital. Tests that look at actors call enterCity
// themselves, after adding whatever further buildings or script functions they need. The ids 100
// to 400 are how the tests find the actors again, and progress records tie to them either directly
// (a build record carries the building's id) or through the kind of work (research goes to the
// library, treatment to the hospital).
class CityBars : public polis::test::CityFixture {
  protected:
    void SetUp() override {
        CityFixture::SetUp();
        addBuilding(100, MainCity_Type_Senate, 5, kSenateSlot, BSTATUS_UPGRADE);
        addBuilding(200, MainCity_Type_Library, 4, 9);
        addBuilding(300, MainCity_Type_Barracks, 3, 4);
        addBuilding(400, MainCity_Type_Hospital, 2, 8);
        now = GetCurrServerTime();
    }
    // Null means that the actor has no progress layer yet, which differs from a layer whose list
    // is empty. The actor itself is not checked, so the id must belong to a building that is in
    // the city.
    engine::ListView* barsOf(int64_t id) {
        engine::Node* layer = actorById(id)->GetProgressLayer();
        return layer ? UI_GetListView(layer, kBuildingProgressList) : nullptr;
    }
    // Folds "no layer" and "empty list" into one null result. The pointer is borrowed from the
    // list, so a test must ask again after a clear instead of keeping the old one.
    engine::Node* firstBar(int64_t id) {
        engine::ListView* list = barsOf(id);
        return list && !list->getItems().empty() ? list->getItems()[0].get() : nullptr;
    }
    // Server time in milliseconds, read once in SetUp. It does not follow harness.advance, so
    // record times built from it stay relative to the start of the test.
    int64_t now = 0;
};

TEST_F(CityBars, BarShowsIconCountdownFillAndHelpCounter) {
    enterCity();
    // The record spans 40 minutes, of which 10 are spent: 10 / 40 gives the 25 percent fill, and
    // the 30 minutes left give the countdown 00:30:00.
    qorex::CProgData* build =
        addProg(enProgType_Build, 100, now - 10 * kMinute, now + 30 * kMinute);
    build->GetSubParam()->SetInt("Times", 2);
    build->GetSubParam()->SetInt("MaxTimes", 5);
    MainCityBuilding_AddMainCityBuildingProgress(build);
    engine::Node* bar = firstBar(100);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(bar, kBuildingProgressHelpText)), "2/5");
    EXPECT_TRUE(UI_GetNode(bar, kBuildingProgressHelpIcon)->isVisible());
    EXPECT_EQ(UI_GetLoadingBar(bar, kBuildingProgressFill)->getPercent(), 25.0f);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(bar, kBuildingProgressCountDown)), "00:30:00");
    EXPECT_EQ(UI_GetImageView(bar, kBuildingProgressIcon)->getTextureFile(), "ui_icon_build.png");
    // The layer stands at the senate (the shipped slot 11, at 2500, 860) plus its offset, and is
    // made only once.
    engine::Node* layer = actorById(100)->GetProgressLayer();
    EXPECT_EQ(layer->getPosition().x, 2500 - 20);
    EXPECT_EQ(layer->getPosition().y, 860 - 150);
    // Clearing empties the list but leaves the layer on the actor, so barsOf still returns a list
    // here and the next bar goes onto the same layer.
    MainCityBuilding_ClearAllBuildingProgress();
    EXPECT_TRUE(barsOf(100)->getItems().empty());
    // Times is still 2, so a negative maximum is enough by itself to hide both the help icon and
    // its text.
    build->GetSubParam()->SetInt("MaxTimes", -1);
    MainCityBuilding_AddMainCityBuildingProgress(build);
    EXPECT_EQ(actorById(100)->GetProgressLayer(), layer);
    EXPECT_FALSE(UI_GetNode(firstBar(100), kBuildingProgressHelpIcon)->isVisible());
    EXPECT_FALSE(UI_GetNode(firstBar(100), kBuildingProgressHelpText)->isVisible());
}

// A build, research or healing record as its notice files it holds no help counters: its bar
// shows none until the alliance's help is counted, then the count.
TEST_F(CityBars, ABarShowsTheHelpCounterOnlyOnceHelpIsCounted) {
    enterCity();
    // The id is the record's and the building is the one whose list gets the bar. They are equal
    // only for the build case: research 7 shows over the library 200 and treatment 71 over the
    // hospital 400.
    struct Case {
        int type, id, building, helpKind;
        std::function<void()> file;
    };
    const int64_t end = now + 30 * kMinute;
    const Case cases[] = {
        {enProgType_Build, 100, 100, PROG_BUILDING, [&] { AddBuildingProg(100, now, end, false); }},
        {enProgType_Research, 7, 200, PROG_RESEARCH,
         [&] { AddResearchProg(7, now, end, false, 0, 1); }},
        {enProgType_Treat, 71, 400, PROG_REPAIR, [&] { AddRepairProg(71, now, end, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        c.file();
        qorex::CProgData* record = qorex::CProgManager::GetInstance()->GetProgData(c.type, c.id);
        ASSERT_NE(record, nullptr);
        // -1 marks help that was not counted yet. It must stay distinct from 0, because a counted
        // record without any help shows "0/5" below.
        EXPECT_EQ(record->GetHelpTimes(), -1);
        EXPECT_EQ(record->GetHelpMaxTimes(), -1);
        MainCityBuilding_AddMainCityBuildingProgress(record);
        engine::Node* bar = firstBar(c.building);
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(UI_GetNode(bar, kBuildingProgressHelpIcon)->isVisible());
        EXPECT_FALSE(UI_GetNode(bar, kBuildingProgressHelpText)->isVisible());
        // The help key packs the kind above the low 16 bits and the record id into them, so
        // research 7 is PROG_RESEARCH * 65536 + 7. The ids used here are far below 65536 and
        // cannot spill into the kind.
        ProgManager_AddAllianceHelpTimes(c.helpKind * 65536 + c.id, 0, 5);
        // The bar is removed and added again so that it is filled from the record's new counters.
        // The clear at the end of the pass keeps this bar out of the next case.
        MainCityBuilding_ClearAllBuildingProgress();
        MainCityBuilding_AddMainCityBuildingProgress(record);
        EXPECT_EQ(PageProbe::textOf(UI_GetNode(firstBar(c.building), kBuildingProgressHelpText)),
                  "0/5");
        MainCityBuilding_ClearAllBuildingProgress();
    }
}

// After a clear the next bars are filled from the removed ones: each shows its own record, over
// its own building only, and its countdown runs again.
TEST_F(CityBars, BarsAfterAClearShowOnlyTheirOwnRecords) {
    enterCity();
    qorex::CProgData* build = addProg(enProgType_Build, 100, now, now + 30 * kMinute);
    // This bar shows a help counter, so a leftover icon or text would be visible on the research
    // bar that follows the clear.
    build->GetSubParam()->SetInt("Times", 2);
    build->GetSubParam()->SetInt("MaxTimes", 5);
    MainCityBuilding_AddMainCityBuildingProgress(build);
    MainCityBuilding_ClearAllBuildingProgress();
    qorex::CProgData* research = addProg(enProgType_Research, 7, now, now + 10 * kMinute);
    research->GetSubParam()->SetInt("Times", -1);
    MainCityBuilding_AddMainCityBuildingProgress(research);
    EXPECT_TRUE(barsOf(100)->getItems().empty());
    engine::Node* bar = firstBar(200);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(UI_GetImageView(bar, kBuildingProgressIcon)->getTextureFile(),
              "ui_icon_research.png");
    EXPECT_FALSE(UI_GetNode(bar, kBuildingProgressHelpIcon)->isVisible());
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(bar, kBuildingProgressCountDown)), "00:10:00");
    // 61 seconds off 10 minutes leave 8:59. The bar pointer is the one taken before the wait, so
    // the same bar has to count down by itself, without being added again.
    harness.advance(61 * 1000);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(bar, kBuildingProgressCountDown)), "00:08:59");
}

// The arguments are start, end and current time: 250 of 0 to 1000 is 25 percent, and 5000 is held
// at 100. With start equal to end there is no span to divide by and the bar counts as full, first
// in the function alone and then on a real bar.
TEST_F(CityBars, FillOfAZeroLengthRecordNeverDividesByZero) {
    EXPECT_EQ(MainCityBuilding_FillPercent(500, 500, 500), 100.0f);
    EXPECT_EQ(MainCityBuilding_FillPercent(0, 1000, 250), 25.0f);
    EXPECT_EQ(MainCityBuilding_FillPercent(0, 1000, 5000), 100.0f);
    enterCity();
    MainCityBuilding_AddMainCityBuildingProgress(addProg(enProgType_Build, 100, now, now));
    EXPECT_EQ(UI_GetLoadingBar(firstBar(100), kBuildingProgressFill)->getPercent(), 100.0f);
}

TEST_F(CityBars, FreeWindowCrossingOffersTheFreeFinish) {
    // A second upgrading building gives the later crossing its own bubble state, since the finish
    // bubble of the senate is already on by then.
    addBuilding(500, MainCity_Type_Granary, 2, 31, BSTATUS_UPGRADE);
    enterCity();
    // 4 minutes left of a 5-minute free window: at once.
    MainCityBuilding_AddMainCityBuildingProgress(
        addProg(enProgType_Build, 100, now, now + 4 * kMinute));
    EXPECT_TRUE(actorById(100)->GetTopFloatState(enMainCityTopFloatFinish));

    // 10 minutes left: when the countdown reaches 5 minutes.
    MainCityBuilding_AddMainCityBuildingProgress(
        addProg(enProgType_Build, 500, now - 10 * kMinute, now + 10 * kMinute));
    EXPECT_FALSE(actorById(500)->GetTopFloatState(enMainCityTopFloatFinish));
    // After 4:50 the record has 5:10 left, still outside the window. The next 20 seconds bring it
    // to 4:50, so the crossing falls between the two checks.
    harness.advance(4 * kMinute + 50 * 1000);
    EXPECT_FALSE(actorById(500)->GetTopFloatState(enMainCityTopFloatFinish));
    harness.advance(20 * 1000);
    EXPECT_TRUE(actorById(500)->GetTopFloatState(enMainCityTopFloatFinish));
    // The fill was set again at the crossing.
    const float fill = UI_GetLoadingBar(firstBar(500), kBuildingProgressFill)->getPercent();
    // The bar started at 10 of 20 minutes, 50 percent. At the crossing 15 of 20 minutes are spent,
    // 75 percent, so these bounds fail if the fill still holds its first value.
    EXPECT_GT(fill, 74.0f);
    EXPECT_LT(fill, 76.0f);
}

TEST_F(CityBars, TrainingResearchAndHealingBarsAndParticles) {
    enterCity();
    MainCityBuilding_ClearAllBuildingProgress();
    // With no work running, the barracks and the library get the idle particle. A bar added later
    // replaces it with the research particle on the building that does the work.
    MainCityBuilding_AddEmptyEffectToSpecialBuilding();
    EXPECT_EQ(actorById(300)->GetEmptyParticleFile(), "UI_building_idle.bin");
    EXPECT_EQ(actorById(200)->GetEmptyParticleFile(), "UI_building_idle.bin");

    // Record 61 names no building. The attacker type leads to the barracks, which is why it has to
    // be set before the bar is added.
    qorex::CProgData* training = addProg(enProgType_Troops, 61, now, now + kMinute);
    training->GetSubParam()->SetInt("AttackerType", TROOP_INFANTRY);
    MainCityBuilding_AddMainCityBuildingProgress(training);
    EXPECT_EQ(actorById(300)->GetEmptyParticleFile(), "UI_building_research.bin");
    EXPECT_EQ(UI_GetImageView(firstBar(300), kBuildingProgressIcon)->getTextureFile(),
              "ui_icon_infantry.png");
    EXPECT_FALSE(UI_GetNode(firstBar(300), kBuildingProgressHelpIcon)->isVisible());

    // The library shows the first research in the manager's order, whichever record is handed.
    addProg(enProgType_Research, 33, now, now + kMinute);
    qorex::CProgData* second = addProg(enProgType_Research, 34, now, now + 2 * kMinute);
    MainCityBuilding_AddMainCityBuildingProgress(second);
    EXPECT_EQ(UI_GetNode(firstBar(200), kBuildingProgressCountDown)->getUserInt64(), 33);
    EXPECT_EQ(actorById(200)->GetEmptyParticleFile(), "UI_building_research.bin");

    // A training whose attacker type no building trains: no bar, no particle.
    qorex::CProgData* odd = addProg(enProgType_Troops, 62, now, now + kMinute);
    odd->GetSubParam()->SetInt("AttackerType", 9);
    // The bar of training 61 is still in the list, so the test compares the count before and after
    // instead of expecting an empty list.
    const size_t before = barsOf(300)->getItems().size();
    MainCityBuilding_AddMainCityBuildingProgress(odd);
    EXPECT_EQ(barsOf(300)->getItems().size(), before);

    MainCityBuilding_AddMainCityBuildingProgress(addProg(enProgType_Treat, 71, now, now + kMinute));
    EXPECT_EQ(actorById(400)->GetEmptyParticleFile(), "UI_building_research.bin");
    // The hospital's work particle is gone after the clear, and the idle pass gives it nothing in
    // return, unlike the barracks and the library at the start of the test.
    MainCityBuilding_ClearAllBuildingProgress();
    MainCityBuilding_AddEmptyEffectToSpecialBuilding();
    EXPECT_EQ(actorById(400)->GetEmptyParticleFile(), "");
}

TEST_F(CityBars, WallBurnsAndShowsTheRepairBubbleBelowItsMaximum) {
    // Supplies the wall's maximum through the script function of that name. At 900 of 1000 the
    // wall burns and offers its repair bubble; at exactly 1000 it no longer burns, so only a value
    // below the maximum counts as damage.
    script::Registry::instance().define<int()>("CityWall_Repair_CurMaxWallEndure",
                                               [] { return 1000; });
    addBuilding(600, MainCity_Type_Walls, 3, kMainCityWallSlot);
    enterCity();
    qorex::CMainCityBuilding* wall = actorById(600);
    qorex::CAccountData::GetInstance()->SetIntParam("CityEndure", 900);
    MainCityBuilding_Update(wall);
    EXPECT_TRUE(wall->IsBurnParticlePlaying());
    EXPECT_TRUE(wall->GetTopFloatState(enMainCityTopFloatFunction));
    // With the repair page open the bubble goes away, but the fire stays, because the endurance
    // has not changed. The two follow different conditions and are checked apart.
    ASSERT_NE(UI_CreatePageLayerByFileName("UI/CityWall_Repair"), nullptr);
    MainCityBuilding_Update(wall);
    EXPECT_TRUE(wall->IsBurnParticlePlaying());
    EXPECT_FALSE(wall->GetTopFloatState(enMainCityTopFloatFunction));
    qorex::CAccountData::GetInstance()->SetIntParam("CityEndure", 1000);
    MainCityBuilding_Update(wall);
    EXPECT_FALSE(wall->IsBurnParticlePlaying());
}

TEST_F(CityBars, TradingPostBubbleAtExactlyTheHarvestWait) {
    const int64_t wait = 300 * 1000;  // the shipped ResReservTime
    // The building's time is set so that 299 of the 300 seconds have passed. One more second makes
    // the wait exactly full, and the bubble must show at equality, not just after it.
    qorex::CAccountData::GetInstance()->AddBuildingInfoScript(700, MainCity_Type_Trade, 0, 2, 17,
                                                              now - wait + 1000, 0, 0);
    enterCity();
    qorex::CMainCityBuilding* trade = actorById(700);
    MainCityBuilding_Update(trade);
    EXPECT_FALSE(trade->GetTopFloatState(enMainCityTopFloatFunction));
    harness.advance(1000);
    MainCityBuilding_Update(trade);
    EXPECT_TRUE(trade->GetTopFloatState(enMainCityTopFloatFunction));
    // The host runs the update every frame for every actor.
    trade->SetTopFloatState(enMainCityTopFloatFunction, false);
    // The state was switched off by hand and the test does not call the update itself, so only the
    // frame can bring the bubble back.
    harness.runFrames(1);
    EXPECT_TRUE(trade->GetTopFloatState(enMainCityTopFloatFunction));
}

TEST_F(CityBars, TradingPostBubbleSendsOneHarvestAndStaysAwayUntilTheNextInterval) {
    const int64_t wait = 300 * 1000;  // the shipped ResReservTime
    // The full wait already lies behind the building, so the first update shows the bubble without
    // moving the clock.
    qorex::CAccountData::GetInstance()->AddBuildingInfoScript(700, MainCity_Type_Trade, 0, 2, 17,
                                                              now - wait, 0, 0);
    enterCity();
    qorex::CMainCityBuilding* trade = actorById(700);
    MainCityBuilding_Update(trade);
    ASSERT_TRUE(trade->GetTopFloatState(enMainCityTopFloatFunction));
    auto* layer = dynamic_cast<engine::Widget*>(trade->GetTopFloatLayerNode());
    ASSERT_NE(layer, nullptr);
    engine::Node* panel = UI_GetNode(layer, kTopFloatFunctionPanel);
    auto* area = UI_GetButton(panel, kTopFloatFunctionTouchArea);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(UI_GetButton(panel, kTopFloatFunctionIcon)->getNormalTexture(),
              "icon_Tradingpost.png");
    EXPECT_EQ(area->getClickSound(), kHarvestPressSound);
    EXPECT_EQ(area->getUserInt64(), 700);
    // The new layer breathes, all three panels of it.
    for (int tag : {kTopFloatFinishPanel, kTopFloatAllianceHelpPanel, kTopFloatFunctionPanel})
        EXPECT_EQ(UI_GetNode(layer, tag)->getNumberOfRunningActions(), 1u) << tag;

    // Counts over all packets sent so far, so the expected 1, 2 and 3 are running totals. A press
    // that sends two requests, or none, shifts every later check.
    auto harvests = [&] {
        size_t n = 0;
        for (const auto& p : harness.sentPackets()) n += p.command == HARVEST_RES_REQ;
        return n;
    };
    ASSERT_TRUE(pressOnMap(area));
    EXPECT_EQ(harvests(), 1u);
    // The bubble goes away on the press itself, before any answer arrives. The following frames
    // run the update again and must not bring it back while the request is pending.
    EXPECT_FALSE(trade->GetTopFloatState(enMainCityTopFloatFunction));
    harness.runFrames(3);  // the server has not moved CDTime yet
    EXPECT_FALSE(trade->GetTopFloatState(enMainCityTopFloatFunction));
    // A stale touch before the answer, on the bubble hidden now: no press could reach it.
    area->fireTouchEvent(engine::TouchEventType::Ended);
    EXPECT_EQ(harvests(), 1u);

    protocol::HarvestResAckInfo ack;
    ack.set_foodnum(100);
    // The answer starts a new interval: 299 seconds later the bubble is still hidden, and one
    // second more shows it again.
    harness.injectPacket(HARVEST_RES_ACK, ack.SerializeAsString());
    harness.advance(wait - 1000);
    MainCityBuilding_Update(trade);
    EXPECT_FALSE(trade->GetTopFloatState(enMainCityTopFloatFunction));
    harness.advance(1000);
    MainCityBuilding_Update(trade);
    EXPECT_TRUE(trade->GetTopFloatState(enMainCityTopFloatFunction));
    ASSERT_TRUE(pressOnMap(area));
    EXPECT_EQ(harvests(), 2u);
    // An answer that never comes holds the harvest back one interval, no longer.
    harness.advance(wait);
    MainCityBuilding_Update(trade);
    ASSERT_TRUE(trade->GetTopFloatState(enMainCityTopFloatFunction));
    ASSERT_TRUE(pressOnMap(area));
    EXPECT_EQ(harvests(), 3u);
}

TEST_F(CityBars, OnlyTheTradingPostsTouchAreaSoundsTheHarvest) {
    enterCity();
    qorex::CMainCityBuilding* hospital = actorById(400);
    // The hospital's bubble goes through the same opening call as the other function bubbles, with
    // its own icon and handler. Its touch area keeps the default click sound and carries the
    // building's id, 400.
    Harvest_Res_OpenPage(hospital, "ui_button_Treat.png", Harvest_Res_EventOpenHospital);
    auto* layer = dynamic_cast<engine::Widget*>(hospital->GetTopFloatLayerNode());
    ASSERT_NE(layer, nullptr);
    auto* area =
        UI_GetButton(UI_GetNode(layer, kTopFloatFunctionPanel), kTopFloatFunctionTouchArea);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getClickSound(), engine::Button::getDefaultClickSound());
    EXPECT_EQ(area->getUserInt64(), 400);
    // Opening again starts no second breathing.
    Harvest_Res_OpenPage(hospital, "ui_button_Treat.png", Harvest_Res_EventOpenHospital);
    EXPECT_EQ(UI_GetNode(layer, kTopFloatFunctionPanel)->getNumberOfRunningActions(), 1u);
}

TEST_F(CityBars, EachBubbleOpensItsPageClosesTheRingMenuAndSoundsTheBuildingButTheWall) {
    // Each row pairs a handler with the script function it has to call and says whether a building
    // sound is expected. The bubbles all open over the hospital, so the expected sound is the
    // hospital's even for the hero or shop handler: it comes from the building, not from the page.
    const struct {
        const char* page;
        engine::Widget::TouchCallback handler;
        bool sound;
    } cases[] = {{"Hospital_Repair_OpenRepairPage", Harvest_Res_EventOpenHospital, true},
                 {"Hero_OpenPage", Harvest_Res_EventOpenHero, true},
                 {"Shop_Open", Harvest_Res_EventOpenDockShop, true},
                 {"Temple_Believe_OpenTalentPage", Harvest_Res_EventOpenTemple, true},
                 {"CityWall_Repair_OpenPage", Harvest_Res_EventOpenWallRepair, false}};
    std::map<std::string, int> opened;
    for (const auto& c : cases) {
        const std::string name = c.page;
        // The name is copied into the closure because it ends with this pass of the loop, while
        // the counter map is shared by reference and outlives the calls made below.
        script::Registry::instance().define<void()>(name, [&opened, name] { ++opened[name]; });
    }
    enterCity();
    qorex::CMainCityBuilding* hospital = actorById(400);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // The menu is opened afresh in each pass because the handler under test closes it. Without
        // this the later check that it is hidden would hold from the pass before.
        BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Hospital);
        engine::Widget* ring =
            qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()->GetMapActorPanel();
        ASSERT_TRUE(ring && ring->isVisible());
        Harvest_Res_OpenPage(hospital, "ui_button_Treat.png", c.handler);
        ASSERT_TRUE(hospital->GetTopFloatState(enMainCityTopFloatFunction));
        auto* layer = dynamic_cast<engine::Widget*>(hospital->GetTopFloatLayerNode());
        ASSERT_NE(layer, nullptr);
        auto* area =
            UI_GetButton(UI_GetNode(layer, kTopFloatFunctionPanel), kTopFloatFunctionTouchArea);
        ASSERT_NE(area, nullptr);
        // Drops whatever opening the menu and the bubble may have played, so that the list
        // collected below holds only effects from the touch.
        engine::Audio::instance().clear();
        area->fireTouchEvent(engine::TouchEventType::Began);  // a touch's start does nothing
        EXPECT_EQ(opened[c.page], 0);
        // The open ring menu hides the bubble layer (layout 999): no press reaches the bubble.
        area->fireTouchEvent(engine::TouchEventType::Ended);
        EXPECT_EQ(opened[c.page], 1);
        EXPECT_FALSE(hospital->GetTopFloatState(enMainCityTopFloatFunction));
        EXPECT_FALSE(ring->isVisible());
        std::vector<std::string> sounds;
        // Other kinds of audio events are left out, so only effects count towards the comparison.
        for (const auto& e : engine::Audio::instance().events())
            if (e.kind == engine::Audio::Kind::EffectPlay) sounds.push_back(e.file);
        EXPECT_EQ(sounds, c.sound ? std::vector<std::string>{"Sfx_Select_Hospital.ogg"}
                                  : std::vector<std::string>{});
    }
}

TEST_F(CityBars, TheHarvestAnswersCriticalHitShowsItsBadgeOnThePopUp) {
    const struct {
        int crit;           // 0: none sent
        const char* image;  // nullptr: the badge stays hidden
    } cases[] = {{0, nullptr}, {2, "ui_sign_Crit_2.png"}, {5, "ui_sign_Crit_5.png"}};
    enterCity();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crit);
        // The pop-up of the pass before must be gone first, or its badge could be taken for the
        // one of this answer.
        UI_ClosePageLayerByName(kRewardResPage);
        harness.runFrames(2);
        protocol::HarvestResAckInfo ack;
        ack.set_foodnum(100);
        // For 0 the field is left unset instead of being sent as zero, so the first case covers an
        // answer that carries no critical hit at all.
        if (c.crit) ack.set_crit(c.crit);
        harness.injectPacket(HARVEST_RES_ACK, ack.SerializeAsString());
        ASSERT_TRUE(PageProbe::isOpen(kRewardResPage));
        harness.advance(300, 0.05);  // past the badge's delay
        engine::Node* badge = PageProbe::widget(kRewardResPage, kRewardCritPanelTag);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->isVisible(), c.image != nullptr);
        if (c.image) {
            auto* picture = dynamic_cast<engine::ImageView*>(
                PageProbe::widget(kRewardResPage, {kRewardCritPanelTag, 55}));
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->getTextureFile(), c.image);
        }
    }
}

TEST_F(CityBars, NumberRollFromThePreviousAmount) {
    // The menu bar has not been created yet, so there is no label to roll. The call must return
    // quietly in that state.
    EXPECT_NO_THROW(MainCityBuilding_RunMainMenuBarResIconAction(RES_DIAMOND));  // no menu bar
    ASSERT_NE(UI_CreatePageLayerByFileName("ui_mainmenubar"), nullptr);
    engine::TextBMFont* food = CommUIFunc_GetMainMenuBarResNumUI(RES_FOOD);
    engine::TextBMFont* power = CommUIFunc_GetMainMenuBarResNumUI(RES_POWER);
    ASSERT_NE(food, nullptr);
    ASSERT_NE(power, nullptr);
    // The roll runs from the stored previous amount to the current account amount, so both are set
    // before it starts. From 1000 to 3000 the label reads 2K after one second and 3K after two;
    // the extra 0.01 carries it past the end.
    g_Harvest_Res_PerNum()[RES_FOOD] = 1000;
    AccountData_SetResNumByType(RES_FOOD, 3000);
    MainCityBuilding_RunMainMenuBarResIconAction(RES_FOOD);
    PageProbe::run(1.0);
    EXPECT_EQ(food->getString(), "2K");
    PageProbe::run(1.01);
    EXPECT_EQ(food->getString(), "3K");

    // Power takes three seconds instead of two: 2,000 of 3,000 after two seconds. It is written
    // out with separators where food is shortened to K.
    g_Harvest_Res_PerNum()[RES_POWER] = 0;
    qorex::CAccountData::GetInstance()->SetInt64Param("Power", 3000);
    MainCityBuilding_RunMainMenuBarResIconAction(RES_POWER);
    PageProbe::run(2.0);
    EXPECT_EQ(power->getString(), "2,000");
    PageProbe::run(1.01);
    EXPECT_EQ(power->getString(), "3,000");
}

// Rolls follow one another on the label as each notice asks, within a frame and across frames,
// and a bar opened again rolls its own label while a closed bar's label is left alone.
TEST_F(CityBars, EachRollStartsFromItsOwnPreviousAmountOnTheOpenBar) {
    ASSERT_NE(UI_CreatePageLayerByFileName("ui_mainmenubar"), nullptr);
    // Sets the start and the target before running the action, in the order in which a caller has
    // to prepare a roll.
    auto roll = [](double from, double to) {
        g_Harvest_Res_PerNum()[RES_WOOD] = from;
        AccountData_SetResNumByType(RES_WOOD, to);
        MainCityBuilding_RunMainMenuBarResIconAction(RES_WOOD);
    };
    engine::TextBMFont* wood = CommUIFunc_GetMainMenuBarResNumUI(RES_WOOD);
    ASSERT_NE(wood, nullptr);
    roll(1000, 9000);
    // Halfway from 2000 to 4000 is 3K. The first roll would stand at 5K then, so the value shows
    // which one won, and the single running action shows that the other was removed.
    roll(2000, 4000);  // the same frame: only this one shows
    PageProbe::run(1.0);
    EXPECT_EQ(wood->getString(), "3K");
    EXPECT_EQ(wood->getNumberOfRunningActions(), 1u);
    // This roll begins at its own 4000, not at the 3K now on the label: one second later it is at
    // 6K, where a start from 3000 would give 5.5K.
    roll(4000, 8000);  // half way through the last one
    PageProbe::run(1.0);
    EXPECT_EQ(wood->getString(), "6K");
    PageProbe::run(1.01);
    EXPECT_EQ(wood->getString(), "8K");

    // A weak pointer does not keep the closed bar's label alive. If something else still holds it,
    // the test checks that no roll is left running on it; if it is gone, there is nothing to
    // check.
    const std::weak_ptr<engine::Node> old = wood->shared_from_this();
    UI_ClosePageLayerByName("ui_mainmenubar");
    ASSERT_NE(UI_CreatePageLayerByFileName("ui_mainmenubar"), nullptr);
    engine::TextBMFont* reopened = CommUIFunc_GetMainMenuBarResNumUI(RES_WOOD);
    ASSERT_NE(reopened, nullptr);
    if (auto held = old.lock()) {
        EXPECT_EQ(held->getNumberOfRunningActions(), 0u);
    }
    roll(0, 2000);
    PageProbe::run(2.01);
    EXPECT_EQ(reopened->getString(), "2K");
}

}  // namespace
