// The training page: what opening picks and shows (lock, running training, lack), the carousel's
// placement, scales and swipes, the throttled slider and its edit box, red resource texts and
// the routes of the buttons.
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "engine/TouchDispatcher.h"
#include "game/AccountData.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/research/Library_Research/Library_Research.h"
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "qorex/CAccountData.h"
#include "qorex/UIConstants.h"
#include "tests/support/PageProbe.h"
#include "tests/support/TroopsFixture.h"

#include "CProto.pb.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using polis::test::PageProbe;

// The helpers are static because they keep no state: they look widgets up by page name and tag
// path at the moment of the call. The static_casts do not check the type, so a path must name a
// widget of the type it is cast to.
class TrainPage : public polis::test::TroopsFixture {
  protected:
    // Tiers count from 1 and the tag table from 0, so tier 4 reads entry 3.
    static engine::Widget* holderOfTier(int tier) {
        return static_cast<engine::Widget*>(PageProbe::widget(
            kSoldierCampTrainPage,
            {kTrainCarousel, kSoldierCampTrainHolders[static_cast<size_t>(tier - 1)]}));
    }
    static engine::Slider* slider() {
        return static_cast<engine::Slider*>(
            PageProbe::widget(kSoldierCampTrainPage, {kTrainAmountPanel, kTrainSlider}));
    }
    static engine::EditBox* edit() {
        return static_cast<engine::EditBox*>(
            PageProbe::widget(kSoldierCampTrainPage, {kTrainAmountPanel, kTrainEdit}));
    }
    static std::string res(int tag) {
        return PageProbe::text(kSoldierCampTrainPage, {kTrainResPanel, tag});
    }
    static bool resShown(int tag) {
        return PageProbe::visible(kSoldierCampTrainPage, {kTrainResPanel, tag});
    }
    // True only when both buttons are visible; a false result says that at least one of them is
    // hidden.
    static bool trainButtonsShown() {
        return PageProbe::visible(kSoldierCampTrainPage, kSoldierCampTrainButton) &&
               PageProbe::visible(kSoldierCampTrainPage, kSoldierCampTrainInstantButton);
    }
    // A swipe over the carousel from x 300 by `dx` points.
    static void swipe(float dx) {
        // The touch starts at the centre of the swipe area and ends `dx` further on, with no move
        // event between. A positive `dx` brings the next lower tier to the middle, a negative one
        // the next higher.
        auto* area =
            static_cast<engine::Widget*>(PageProbe::widget(kSoldierCampTrainPage, kTrainSwipe));
        const engine::Vec2 at = area->getWorldCenter();
        auto& touches = engine::Director::instance().getTouchDispatcher();
        touches.touchBegan(at);
        touches.touchEnded({at.x + dx, at.y});
    }
    // A number of an archer's row of the shipped soldier table.
    static int64_t archer(int troopId, const char* column) {
        return cell(DataFileWarriorData, troopId, column);
    }
    // The range level that unlocks an archer.
    static int unlockLevel(int troopId) {
        // Read from the table, so a test can ask for the lowest level at which a tier opens
        // without fixing that level as a number.
        return static_cast<int>(archer(troopId, "INT_PreBuildLevel"));
    }
    // The soldiers a troop building of a level trains at once, as the shipped table gives it.
    static int batch(int level) {
        return static_cast<int>(cell(DataFileBarracks, level, "INT_ArmyCnt"));
    }
    // Level 0 adds no building and so opens the page for an unbuilt range. The building has to
    // exist before the page opens, because opening chooses the troop by what is unlocked.
    void openRange(int level) {
        if (level > 0) addBuilding(MainCity_Type_ArcheryRange, level);
        SoldierCamp_Train_OpenTrainPage(MainCity_Type_ArcheryRange);
        ASSERT_TRUE(PageProbe::isOpen(kSoldierCampTrainPage));
    }
};

TEST_F(TrainPage, OpensOnlyForTroopBuildingsAndLocksAnUnbuiltOne) {
    // A hospital trains no troops, so the call must leave the page closed instead of showing an
    // empty one.
    SoldierCamp_Train_OpenTrainPage(MainCity_Type_Hospital);
    EXPECT_FALSE(PageProbe::isOpen(kSoldierCampTrainPage));
    openRange(0);
    // With nothing unlocked the page still needs a troop to show, and falls back to the lowest
    // tier.
    EXPECT_EQ(SoldierCamp_Train_GetCurTroopId(), 3);  // tier 1
    EXPECT_EQ(PageProbe::text(kSoldierCampTrainPage, kTrainTitle), "Archery Range");
    EXPECT_TRUE(PageProbe::visible(kSoldierCampTrainPage, kTrainLockPanel));
    EXPECT_EQ(PageProbe::text(kSoldierCampTrainPage, {kTrainLockPanel, kTrainLockText}),
              "Unlocks at Archery Range level 1");
    EXPECT_FALSE(trainButtonsShown());
    EXPECT_FALSE(PageProbe::visible(kSoldierCampTrainPage, kTrainResPanel));
    EXPECT_FALSE(PageProbe::visible(kSoldierCampTrainPage, kTrainAmountPanel));
    EXPECT_TRUE(
        PageProbe::page(kSoldierCampTrainPage)->checkSubFlag(qorex::EUIWidgetFlag_HideMapLevel));
}

TEST_F(TrainPage, CarouselPlacesTheChosenTroopInTheMiddleAndSwipesByOne) {
    // Ample resources keep the lack of them from changing what the page shows, so only the
    // carousel is tested.
    setResources(1e6, 1e6, 1e6, 1e6);
    openRange(unlockLevel(11));  // tier 3 is the highest unlocked
    // Archers take every fourth id: tiers 1 to 4 are 3, 7, 11 and 15, so tier t has id 4t - 1.
    ASSERT_EQ(SoldierCamp_Train_GetCurTroopId(), 11);
    // The middle and the distance between two places come from mark widgets in the page layout.
    // The expected positions therefore move with the layout instead of repeating its numbers.
    const float middleX =
        PageProbe::widget(kSoldierCampTrainPage, {kTrainCarousel, kTrainMiddleMark})
            ->getPositionX();
    const float step =
        PageProbe::widget(kSoldierCampTrainPage, {kTrainCarousel, kTrainNeighbourMark})
            ->getPositionX() -
        middleX;
    // Point 4 is the middle place. Scale and z-order depend on the distance from it: 1.5 and 4 in
    // the middle, 0.882 and 3 one place away, 0.441 and 2 two places away, 0.294 and 1 three away.
    // Nearer holders thus lie above the farther ones.
    struct Place {
        int point;
        float scale;
        int z;
    };
    // Places are listed from tier 1 upward. A holder at point 2 must stand two steps left of the
    // middle, (2 - 4) * step.
    auto expectPlaces = [&](std::initializer_list<Place> places) {
        int tier = 1;
        for (const Place& p : places) {
            SCOPED_TRACE(tier);
            engine::Widget* h = holderOfTier(tier++);
            EXPECT_EQ(h->getUserInt(), p.point);
            EXPECT_NEAR(h->getScale(), p.scale, 0.001);
            EXPECT_EQ(h->getLocalZOrder(), p.z);
            EXPECT_FLOAT_EQ(h->getPositionX(), middleX + static_cast<float>(p.point - 4) * step);
        }
    };
    // A tier's point is its distance from the chosen tier plus 4. With tier 3 chosen, tier 1 is at
    // 1 - 3 + 4 = 2 and tier 4 at 5.
    expectPlaces({{2, 0.441f, 2}, {3, 0.882f, 3}, {4, 1.5f, 4}, {5, 0.882f, 3}});
    // A holder carries the id of its troop as well as its point, in a separate user value.
    EXPECT_EQ(holderOfTier(4)->getUserInt64(), 15);
    EXPECT_TRUE(PageProbe::visible(kSoldierCampTrainPage, {kTrainCarousel, 282, kTrainHolderLock}));
    // A locked troop is marked twice, by the lock and by a portrait tinted dark grey.
    EXPECT_EQ(
        static_cast<engine::ImageView*>(
            PageProbe::widget(kSoldierCampTrainPage, {kTrainCarousel, 282, kTrainHolderPortrait}))
            ->getColor(),
        (engine::Color3B{78, 78, 78}));

    // The limit is exclusive: 20 points leave the choice as it is, 21 change it.
    swipe(20);  // not beyond the threshold
    PageProbe::run(0.5);
    EXPECT_EQ(SoldierCamp_Train_GetCurTroopId(), 11);
    swipe(21);
    EXPECT_FALSE(
        PageProbe::visible(kSoldierCampTrainPage, kTrainSwipe));  // no second swipe during a slide
    // Time has to pass here, since the swipe area comes back and the new places are final only
    // once the slide has ended.
    PageProbe::run(0.5);
    EXPECT_TRUE(PageProbe::visible(kSoldierCampTrainPage, kTrainSwipe));
    EXPECT_EQ(SoldierCamp_Train_GetCurTroopId(), 7);  // tier 2
    expectPlaces({{3, 0.882f, 3}, {4, 1.5f, 4}, {5, 0.882f, 3}, {6, 0.441f, 2}});
    // Nearly twice the distance of the last swipe still moves by one tier, from 7 to 3: length
    // decides whether to move, not how far.
    swipe(40);
    PageProbe::run(0.5);
    EXPECT_EQ(SoldierCamp_Train_GetCurTroopId(), 3);
    expectPlaces({{4, 1.5f, 4}, {5, 0.882f, 3}, {6, 0.441f, 2}, {7, 0.294f, 1}});
    swipe(40);  // tier 1 is in the middle already
    PageProbe::run(0.5);
    // Tier 4 still stands at point 7, that is 4 - 1 + 4, so the refused swipe moved no holder.
    EXPECT_EQ(holderOfTier(4)->getUserInt(), 7);
    swipe(-40);
    PageProbe::run(0.5);
    EXPECT_EQ(SoldierCamp_Train_GetCurTroopId(), 7);
}

// Two outputs follow the slider at different rates: the edit box at once, the resources left only
// when 20 ms have passed since their last refresh, or on release.
TEST_F(TrainPage, SliderRefreshesTheRemainderAtMostEvery20msAndOnRelease) {
    const int most = batch(1);
    ASSERT_EQ(most, 20);
    const int64_t food = archer(3, "INT_FoodReq");  // tier 1
    // Food and wood are enough for exactly one batch, so the slider's maximum equals the batch and
    // the food left at full count is 0.
    setResources(static_cast<double>(most * food),
                 static_cast<double>(most * archer(3, "INT_WoodReq")), 0, 0);
    openRange(1);
    ASSERT_EQ(slider()->getMaxPercent(), most);  // the batch, and resources for as many
    EXPECT_EQ(slider()->getPercent(), most);
    EXPECT_EQ(res(108), "0");  // food left after the chosen batch
    // The food left for a chosen count: with 50 food an archer and a batch of 20, a count of 2
    // leaves 18 * 50 = 900.
    auto left = [&](int count) { return std::to_string((most - count) * food); };
    struct Step {
        int64_t at;  // ms after now
        int percent;
        int shownFor;  // the count whose food is shown after the event
    };
    // The refresh at 0 ms starts the interval. The events at 5 and 19 ms fall inside it and keep
    // the value for 2; the one at exactly 20 ms refreshes, so the limit is inclusive.
    const Step steps[] = {{0, 2, 2}, {5, 4, 2}, {19, 6, 2}, {20, 8, 8}};
    for (const Step& s : steps) {
        // The clock is set to an absolute time, so the offsets count from the first event and do
        // not add up.
        harness.clock().set(kNow + s.at);
        slider()->dragTo(s.percent);
        EXPECT_EQ(edit()->getText(), std::to_string(s.percent)) << s.at;
        EXPECT_EQ(res(108), left(s.shownFor)) << s.at;
    }
    // The clock still stands at the last refresh, so this drag falls inside the interval and the
    // text stays at the value for 8. Only the release brings it to 10; without that refresh the
    // last drag would leave an outdated number on the page.
    slider()->dragTo(10);
    EXPECT_EQ(res(108), left(8));
    slider()->releaseBall();
    EXPECT_EQ(res(108), left(10));
    EXPECT_EQ(SoldierCamp_Train_GetTrainNum(), 10);
}

TEST_F(TrainPage, EditBoxClampsAndANonNumberDisablesTraining) {
    setResources(1e6, 1e6, 0, 0);
    openRange(1);
    const int most = batch(1);
    // The case of 12 has to lie below the batch, or it would be clamped and no longer show a
    // number taken as typed.
    ASSERT_GT(most, 12);
    struct Case {
        const char* typed;
        std::string shown;
        int count;
    };
    const Case cases[] = {
        {"99999", std::to_string(most), most}, {"12", "12", 12}, {"abc", "0", 0}, {"", "0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        edit()->typeText(c.typed);
        // The box is rewritten with the count that was accepted, so 99999 turns into the batch and
        // text that is no number into 0.
        EXPECT_EQ(edit()->getText(), c.shown);
        EXPECT_EQ(SoldierCamp_Train_GetTrainNum(), c.count);
        // A count of 0 disables the button but leaves it in place; hiding is kept for a locked
        // troop, a lack of resources or a running training.
        EXPECT_EQ(PageProbe::widget(kSoldierCampTrainPage, kSoldierCampTrainButton)->isVisible(),
                  true);
        EXPECT_EQ(static_cast<engine::Widget*>(
                      PageProbe::widget(kSoldierCampTrainPage, kSoldierCampTrainButton))
                      ->isEnabled(),
                  c.count > 0);
    }
    // The loop ended with a count of 0, so a count is typed again before the duration is read. It
    // is the time of one archer times the count, 12 here.
    edit()->typeText("12");
    EXPECT_EQ(PageProbe::text(kSoldierCampTrainPage, {kSoldierCampTrainButton, kTrainDuration}),
              GetFormatTimeString(static_cast<double>(12 * archer(3, "INT_TrainTime"))));
}

TEST_F(TrainPage, ShortResourcesShowRedAndHiddenOnesStayHidden) {
    addBuilding(MainCity_Type_Senate, 5);  // wood and iron shown, coin not yet
    addBuilding(MainCity_Type_ArcheryRange, 20);
    // Tier 4 archers: wood for two binds, the rest is plenty.
    const int64_t wood = archer(15, "INT_WoodReq");
    // The 20 extra wood is less than one more archer needs, so the maximum is 2 and the 20 is what
    // is left after choosing both.
    setResources(1e5, static_cast<double>(2 * wood + 20), 1e5, 1e5);
    SoldierCamp_Train_OpenTrainPage(MainCity_Type_ArcheryRange);
    ASSERT_EQ(SoldierCamp_Train_GetCurTroopId(), 15);
    EXPECT_EQ(slider()->getMaxPercent(), 2);
    EXPECT_EQ(res(176), "20");
    // Each resource has a plain text and a red one, of which one shows at a time: 176 and 557 are
    // the pair for wood, as the second half of the test shows. Here nothing is short, so the plain
    // ones show.
    for (int plain : {176, 108, 109}) EXPECT_TRUE(resShown(plain)) << plain;
    for (int red : {557, 559, 560}) EXPECT_FALSE(resShown(red)) << red;
    // The coin's widgets stay hidden at this senate level, whatever amount is held.
    for (int coin : {106, 558, 171, 265}) EXPECT_FALSE(resShown(coin)) << coin;

    // One wood below the cost of a single archer makes the maximum less than 1, which is the point
    // where the page reports a lack.
    setResources(1e5, static_cast<double>(wood - 1), 1e5, 1e5);  // not one archer's wood
    SoldierCamp_Train_ResetPage();
    EXPECT_TRUE(resShown(557));
    EXPECT_FALSE(resShown(176));
    // Only the resource that is short changes to red; food is plentiful and keeps its plain text.
    EXPECT_TRUE(resShown(108));
    // Switching between plain and red must not bring back a resource that the senate level hides,
    // so both coin texts are checked again after the reset.
    for (int coin : {106, 558}) EXPECT_FALSE(resShown(coin)) << coin;
    EXPECT_TRUE(PageProbe::visible(kSoldierCampTrainPage, kTrainLackPanel));
    EXPECT_EQ(PageProbe::text(kSoldierCampTrainPage, {kTrainLackPanel, kTrainLackText}),
              "Not enough resources.");
    // The lack panel takes the place of the amount and the train buttons, since no count could be
    // chosen.
    EXPECT_FALSE(PageProbe::visible(kSoldierCampTrainPage, kTrainAmountPanel));
    EXPECT_FALSE(trainButtonsShown());
}

TEST_F(TrainPage, RunningTrainingShowsItsProgressAndRoutesCancelAndSpeedUp) {
    setResources(1e6, 1e6, 1e6, 1e6);
    addBuilding(MainCity_Type_ArcheryRange, 10);
    // A training of 40 soldiers of row 7 with progress id 77. It runs 60 s, of which one has
    // passed, so the page meets it in the middle.
    addTraining(TROOP_ARCHER, 77, 7, 40, kNow - 1000, kNow + 59000);
    SoldierCamp_Train_OpenTrainPage(MainCity_Type_ArcheryRange);
    EXPECT_EQ(SoldierCamp_Train_GetCurTroopId(), 7);  // the troop in training
    EXPECT_TRUE(PageProbe::visible(kSoldierCampTrainPage, kTrainProgPanel));
    EXPECT_EQ(PageProbe::text(kSoldierCampTrainPage, {kTrainProgPanel, kTrainProgInfo}),
              "Training 40 troops");
    EXPECT_EQ(PageProbe::text(kSoldierCampTrainPage, {kTrainProgPanel, kTrainProgName}),
              "Archer tier 2");
    EXPECT_FALSE(trainButtonsShown());
    // While a training runs no new one can be chosen, so the count reads 0 and not the 40 in
    // training.
    EXPECT_EQ(SoldierCamp_Train_GetTrainNum(), 0);

    PageProbe::press(kSoldierCampTrainPage, {kTrainProgPanel, kTrainCancel});
    ASSERT_NE(lastBox(), nullptr);
    // The press alone sends nothing: it opens a box, and the request leaves only through that
    // box's right-hand callback, which the test calls directly.
    EXPECT_TRUE(sent<protocol::TroopTrainCancelInfo>(TROOP_TRAIN_CANCEL_REQ).empty());
    lastBox()->rightFun({});
    const auto cancels = sent<protocol::TroopTrainCancelInfo>(TROOP_TRAIN_CANCEL_REQ);
    ASSERT_EQ(cancels.size(), 1u);
    // The cancel request names the troop type, not the progress id of 77 or the soldier row of 7.
    EXPECT_EQ(cancels[0].index(), TROOP_ARCHER);
}

TEST_F(TrainPage, TrainSendsTheChosenCountAndAPositiveProgressClosesThePage) {
    // At 50 food and 50 wood an archer this is enough for 20, so the 12 typed below is not
    // clamped.
    setResources(1000, 1000, 0, 0);
    openRange(1);
    edit()->typeText("12");
    PageProbe::press(kSoldierCampTrainPage, kSoldierCampTrainButton);
    const auto trains = sent<protocol::TroopTrainInfo>(TROOP_TRAIN_REQ);
    ASSERT_EQ(trains.size(), 1u);
    EXPECT_EQ(trains[0].troops(0).armycount(), 12);
    // Both train buttons use the same request; this flag tells them apart.
    EXPECT_FALSE(trains[0].instant());
    protocol::TroopProgInfo ack;
    ack.set_progid(0);  // an instant training: the page stays
    harness.injectPacket(TROOP_TRAIN_ACK, ack.SerializeAsString());
    EXPECT_TRUE(PageProbe::isOpen(kSoldierCampTrainPage));
    // A positive id with an end after its start stands for a training that takes time. Only such
    // an answer closes the page, since there is now progress to wait for.
    ack.set_progid(5);
    ack.set_progstart(kNow);
    ack.set_progend(kNow + 120000);
    harness.injectPacket(TROOP_TRAIN_ACK, ack.SerializeAsString());
    EXPECT_FALSE(PageProbe::isOpen(kSoldierCampTrainPage));
    EXPECT_EQ(SoldierCamp_Train_GetTrainNum(), 0);
}

TEST_F(TrainPage, OwnedCountDismissAndLibraryRoutes) {
    setResources(1e6, 1e6, 1e6, 1e6);
    addBuilding(MainCity_Type_ArcheryRange, unlockLevel(11));
    ownTroops(11, 25);
    SoldierCamp_Train_OpenTrainPage(MainCity_Type_ArcheryRange);
    EXPECT_EQ(PageProbe::text(kSoldierCampTrainPage, {kTrainOwnPanel, kTrainOwnText}), "Owned: 25");
    ASSERT_TRUE(PageProbe::visible(kSoldierCampTrainPage, {kTrainOwnPanel, kTrainDismiss}));
    PageProbe::press(kSoldierCampTrainPage, {kTrainOwnPanel, kTrainDismiss});
    EXPECT_TRUE(PageProbe::isOpen("UI/SoldierCamp_Destory"));
    // All of them out on marches: owned still, none to dismiss, and the tip says why.
    UI_ClosePageLayerByName("UI/SoldierCamp_Destory");
    // The negative amount takes the 25 out of the city's stack. Owned troops and those in the city
    // are thus counted apart.
    qorex::CAccountData::GetInstance()->GetTroopInfo()->AddCityTroopsScript(11, -25);
    SoldierCamp_Train_ResetPage();
    // The button depends on the troops owned and stays visible; the press then looks at those in
    // the city and answers with a tip.
    ASSERT_TRUE(PageProbe::visible(kSoldierCampTrainPage, {kTrainOwnPanel, kTrainDismiss}));
    PageProbe::press(kSoldierCampTrainPage, {kTrainOwnPanel, kTrainDismiss});
    EXPECT_FALSE(PageProbe::isOpen("UI/SoldierCamp_Destory"));
    EXPECT_EQ(PageProbe::text(kTipsPage, {kTipsContainerTag, kTipsLabelTag}),
              GetGameTextChar("LC_ALERT_dismiss_all_marching"));
    // Tier 3 with its elite form locked offers the library; no library: the button is off.
    EXPECT_TRUE(PageProbe::visible(kSoldierCampTrainPage, {kTrainProps, kTrainLibrary}));
    EXPECT_FALSE(static_cast<engine::Widget*>(
                     PageProbe::widget(kSoldierCampTrainPage, {kTrainProps, kTrainLibrary}))
                     ->isEnabled());
    addBuilding(MainCity_Type_Library, 1);
    // The page is already open, so it has to be reset to take notice of the new library.
    SoldierCamp_Train_ResetPage();
    EXPECT_TRUE(static_cast<engine::Widget*>(
                    PageProbe::widget(kSoldierCampTrainPage, {kTrainProps, kTrainLibrary}))
                    ->isEnabled());
    PageProbe::press(kSoldierCampTrainPage, {kTrainProps, kTrainLibrary});
    // Going to the library closes the training page and leaves the research to focus on behind,
    // which the next line reads.
    EXPECT_FALSE(PageProbe::isOpen(kSoldierCampTrainPage));
    EXPECT_EQ(Library_Research_GetFocus(), (std::make_pair(1, 103)));
}

TEST_F(TrainPage, AnUnlockedEliteFormNamesAndMarksItselfAndTheDiamondsAreTheOwnAmount) {
    constexpr int kName = 251, kEliteMark = 100000;
    setResources(1e6, 1e6, 1e6, 1e6);
    // Above a thousand the amount is shortened, 12500 to 12.5K; the 80 set later shows in full.
    AccountData_SetResNumByType(RES_DIAMOND, 12500);
    addBuilding(MainCity_Type_Library, 1);
    openRange(unlockLevel(11));
    ASSERT_EQ(SoldierCamp_Train_GetCurTroopId(), 11);  // tier 3
    EXPECT_EQ(PageProbe::text(kSoldierCampTrainPage, {kTrainProps, kName}), "Archer tier 3");
    EXPECT_FALSE(PageProbe::visible(kSoldierCampTrainPage, {kTrainProps, kEliteMark}));
    EXPECT_TRUE(PageProbe::visible(kSoldierCampTrainPage, {kTrainProps, kTrainLibrary}));
    EXPECT_EQ(PageProbe::text(kSoldierCampTrainPage, kTrainDiamonds), "12.5K");

    // The entry opens the elite form for one troop type and one tier, here archers of tier 3. Its
    // values are set first, because the move below hands the entry over and leaves the pointer
    // empty.
    auto entry = qorex::CQXBaseData::create();
    entry->GetSubParam()->SetInt("AtkType", TROOP_ARCHER);
    entry->GetSubParam()->SetBoolean("IsEnhance3", true);
    GetAccountData()->GetHigherSoldierOpenInfo()->AddOpen(std::move(entry));
    AccountData_SetResNumByType(RES_DIAMOND, 80);
    SoldierCamp_Train_ResetPage();
    EXPECT_EQ(PageProbe::text(kSoldierCampTrainPage, {kTrainProps, kName}), "Elite Archer tier 3");
    EXPECT_TRUE(PageProbe::visible(kSoldierCampTrainPage, {kTrainProps, kEliteMark}));
    // With the elite form open there is nothing left to research for this troop, so the way to the
    // library goes and the elite mark appears.
    EXPECT_FALSE(PageProbe::visible(kSoldierCampTrainPage, {kTrainProps, kTrainLibrary}));
    EXPECT_EQ(PageProbe::text(kSoldierCampTrainPage, kTrainDiamonds), "80");
}

TEST_F(TrainPage, MoneyPathsFollowTheCostFactorAndTheTimePercent) {
    // Tier 1 archers (soldier row 3): 50 food, 50 wood and 12 s each.
    ASSERT_EQ(archer(3, "INT_FoodReq"), 50);
    ASSERT_EQ(archer(3, "INT_TrainTime"), 12);
    setResources(1000, 1000, 0, 0);
    protocol::UserBonus bonus;
    protocol::TrainCostBonus* archers = bonus.add_costbonuslist();
    archers->set_armytype(3);
    // The bonus is subtracted from the cost percent: 1.0 - 0.2 gives 0.8, and 1.2 - 0.2 gives 1.0.
    // It applies to soldier row 3, the one trained here.
    archers->set_costresbonus(0.2f);
    AccountData_SetResReducePercent(bonus.costbonuslist());
    struct Case {
        double costPercent, timePercent;
        std::string food;  // left after 12 archers
        int seconds;
        int diamonds;  // the speed-up price row at or above the seconds
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {1.0, 1.0, "520", 144, 3},  // 12 x 50 x 0.8 = 480 spent; price row 3 (180 s) costs 3
        {1.2, 0.5, "400", 72, 2},   // factor 1.0; half the time, price row 2 (120 s) costs 2
        {nan, nan, "400", 144, 3},  // a factor that is no number counts as 1
        {1e300, -1.0, "400", 144, 3},
    };
    // Added once before the loop, which then opens the page directly; openRange would add a
    // building in every round.
    addBuilding(MainCity_Type_ArcheryRange, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.costPercent);
        // Both percents are set while the page is closed, so the opening that follows computes
        // with the new values.
        AccountData_SetTrainCostPercent(c.costPercent);
        qorex::CAccountData::GetInstance()->SetFloatParam("TrainTimePercent", c.timePercent);
        SoldierCamp_Train_OpenTrainPage(MainCity_Type_ArcheryRange);
        ASSERT_TRUE(PageProbe::isOpen(kSoldierCampTrainPage));
        edit()->typeText("12");
        EXPECT_EQ(res(108), c.food);
        EXPECT_EQ(res(176), c.food);
        EXPECT_EQ(PageProbe::text(kSoldierCampTrainPage, {kSoldierCampTrainButton, kTrainDuration}),
                  GetFormatTimeString(c.seconds));
        EXPECT_EQ(SoldierCamp_Train_GetInstantPrice(), c.diamonds);
        EXPECT_EQ(PageProbe::text(kSoldierCampTrainPage,
                                  {kSoldierCampTrainInstantButton, kTrainInstantPrice}),
                  std::to_string(c.diamonds));
        SoldierCamp_Train_ClosePage();
    }
    EXPECT_EQ(SoldierCamp_Train_GetInstantPrice(), 0);  // closed: nothing chosen
}

TEST_F(TrainPage, ABatchFactorThatIsNoNumberLeavesTheBatchAsTheTableGivesIt) {
    setResources(1e6, 1e6, 0, 0);
    // This parameter multiplies the batch. Converting a NaN to an integer is undefined, so it has
    // to be replaced by 1 before the product is taken, which leaves the table's 20.
    qorex::CAccountData::GetInstance()->SetFloatParam("MunitionsFactoryCapacity", std::nan(""));
    openRange(1);
    EXPECT_EQ(SoldierCamp_Train_GetTrainingProductMaxCnt(), batch(1));
    EXPECT_EQ(slider()->getMaxPercent(), batch(1));
}

TEST_F(TrainPage, SpeedUpOpensThePageOfTheRunningTraining) {
    setResources(1e6, 1e6, 1e6, 1e6);
    addBuilding(MainCity_Type_ArcheryRange, 10);
    addTraining(TROOP_ARCHER, 77, 7, 40, kNow - 1000, kNow + 59000);
    SoldierCamp_Train_OpenTrainPage(MainCity_Type_ArcheryRange);
    ASSERT_TRUE(PageProbe::visible(kSoldierCampTrainPage, {kTrainProgPanel, kTrainSpeedUp}));
    // Checked before the press, so the page found open afterwards is the work of the button.
    EXPECT_FALSE(PageProbe::isOpen(kSpeedUpPage));
    PageProbe::press(kSoldierCampTrainPage, {kTrainProgPanel, kTrainSpeedUp});
    EXPECT_TRUE(PageProbe::isOpen(kSpeedUpPage));
    // The speed-up works on the progress id, 77, not on the troop or the count.
    EXPECT_EQ(SpeedUp_GetSpeedUpProgID(), 77);
}

}  // namespace
