// The trading post: the storage figures as a table (the bar never divides by zero), the request
// on every opening, the answer's record and rows, the resources hidden by the senate's level, the
// storage tick, the help page, and the layouts' tags.
#include "game/ui/trade/Trade_View.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/trade/Trade_Info.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include "CProto.pb.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;

// In milliseconds, like the collection times derived from it. It has to exceed the longest time
// the tests subtract, 500 minutes or 30'000'000 ms, so that no collection time falls to 0 or
// below.
constexpr int64_t kTradeNow = 80'000'000;
using polis::test::kMinute;

// The amounts all differ, so a row or record filled from the wrong field cannot match by chance.
// SerializePartialAsString does not insist on required fields, which allows an answer with just
// the fields the tests read.
std::string viewAck() {
    protocol::TradingPostView v;
    v.set_foodnum(1500);
    v.set_woodnum(800);
    v.set_ironnum(300);
    v.set_coinnum(120);
    v.set_persontemplenum(1);
    v.set_personlandnum(12);
    v.set_alliancetemplenum(3);
    v.set_alliancelandnum(40);
    return v.SerializePartialAsString();
}

// Checks the storage figures as a plain calculation, without a page: the time since the last
// collection and the storage time go in, the figures for the bar and the labels come out.
TEST(TradeStorageRule, MinutesMaximumAndBar) {
    struct Case {
        int64_t elapsedMs, storeMinutes;
        TradeStorage want;
    };
    // The expected figures are, in order, whole minutes stored, the maximum in minutes, the bar's
    // percentage, whether the storage is full, and the milliseconds left. The second case shows
    // that minutes are cut off while the bar is not: 59'999 ms more still gives 30 minutes, but
    // about 25.83 %.
    const Case cases[] = {
        {30 * kMinute, 120, {30, 120, 25.0, false, 90 * kMinute}},
        {30 * kMinute + 59'999,
         120,
         {30, 120, 25.0 + 59'999.0 * 100 / (120.0 * kMinute), false, 90 * kMinute - 59'999}},
        {200 * kMinute, 120, {120, 120, 100.0, true, 0}},  // capped at the full time
        {-5, 120, {0, 120, 0.0, false, 120 * kMinute}},    // a collection after now
        {10 * kMinute, 0, {0, 0, 0.0, true, 0}},           // no storage time: 0 %, never NaN
    };
    for (const Case& c : cases)
        EXPECT_EQ(Trade_View_Storage(c.elapsedMs, c.storeMinutes), c.want) << c.elapsedMs;
}

// Tests set up the buildings with build() and feed in the answer; the page then takes its storage
// figures from the buildings and the server time, and its amounts from the answer.
class TradeView : public ::testing::Test {
  protected:
    void SetUp() override {
        PageProbe::freshScreen();
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileTradingPost));
        ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                                  qorex::enDataKeyType_text));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileGdConst, "GdConstData.bin",
                                                  qorex::enDateKeyType_strKey));
        harness.clock().set(kTradeNow);
    }
    void TearDown() override { PageProbe::freshScreen(); }
    static qorex::CAccountData* account() { return qorex::CAccountData::GetInstance(); }
    // Adds the senate, whose level decides which resources are shown, and the trading post, with
    // the time of its last collection. Both callers use post level 2, for which the shipped table
    // gives 120 minutes of storage.
    static void build(int senateLevel, int postLevel, int64_t collected) {
        account()->AddBuildingInfoScript(11, MainCity_Type_Senate, 0, senateLevel, 11, 0, 0, 0);
        account()->AddBuildingInfoScript(17, MainCity_Type_Trade, 0, postLevel, 17, collected, 0,
                                         0);
    }
    static engine::ListView* list() {
        return dynamic_cast<engine::ListView*>(PageProbe::widget(kTradeViewPage, 131));
    }
    polis::test::Harness harness;
};

// Walks through a whole visit: request, answer, rows, tick, the info page on top, and closing.
TEST_F(TradeView, EveryOpeningAsksAndTheAnswerBuildsTheRows) {
    build(6, 2, kTradeNow - 30 * kMinute);
    Trade_View_OpenPage();
    Trade_View_OpenPage();
    int asks = 0;
    // Counts by command, so other packets sent meanwhile do not disturb the result. Two openings
    // must give two requests, with no page until the answer arrives.
    for (const auto& p : harness.sentPackets()) asks += p.command == TRADING_POST_VIEW_REQ;
    EXPECT_EQ(asks, 2);
    EXPECT_FALSE(PageProbe::isOpen(kTradeViewPage));
    harness.injectPacket(TRADING_POST_VIEW_ACK, viewAck());
    ASSERT_TRUE(PageProbe::isOpen(kTradeViewPage));
    // The answer is also stored on the account under named keys, where other code can read it
    // without the page.
    const qorex::QXProperty* record = account()->GetTradingPostInfo()->GetSubParam();
    EXPECT_EQ(record->GetInt64("FoodNum"), 1500);
    EXPECT_EQ(record->GetInt("AllianceLandNum"), 40);
    ASSERT_EQ(list()->getItems().size(), 4u);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(list()->getItem(0), 5)), GetFormatNumberString(12));
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(list()->getItem(1), 8)), GetFormatNumberString(3));
    const engine::Node* income = list()->getItem(2);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(income, 3)),
              GetFormatNumberString(1500, true) + " / 10 min");
    // Senate 6: wood (1) and iron (5) open, coin (10) hidden; food always shows.
    for (auto [tag, shown] :
         {std::pair{12, true}, std::pair{3, true}, std::pair{10, true}, std::pair{11, true},
          std::pair{6, true}, std::pair{2, false}, std::pair{9, false}})
        EXPECT_EQ(UI_GetNode(income, tag)->isVisible(), shown) << tag;
    // Kept across the tick on purpose: the later check reads the same node, so the tick has to
    // redraw the row in place.
    const engine::Node* storage = list()->getItem(3);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(storage, 153)), "30");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(storage, 152)), " / 120 min");
    // 30 of 120 minutes is 25 %; the 90 minutes left appear as 01:30:00 below.
    EXPECT_EQ(dynamic_cast<engine::LoadingBar*>(UI_GetNode(storage, 148))->getPercent(), 25.0f);
    // The timer label counts down what the storage still takes to fill.
    EXPECT_TRUE(UI_GetNode(storage, 149)->isVisible());
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(storage, 149)), "01:30:00");
    // The tick redraws from the server time.
    harness.clock().set(kTradeNow + 30 * kMinute);
    // Moving the clock alone changes no label; the frames let the tick run, which then finds 60
    // minutes since the collection.
    harness.runFrames(40);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(storage, 153)), "60");
    EXPECT_TRUE(PageProbe::press(kTradeViewPage, 483));
    EXPECT_TRUE(PageProbe::isOpen(kTradeInfoPage));
    // The info page lies over the view: the player closes it first.
    EXPECT_TRUE(PageProbe::press(kTradeInfoPage, 30));
    harness.runFrames(20);
    EXPECT_FALSE(PageProbe::isOpen(kTradeInfoPage));
    EXPECT_TRUE(PageProbe::press(kTradeViewPage, {12, 30}));
    EXPECT_FALSE(PageProbe::isOpen(kTradeViewPage));
    // Called directly, as a tick that arrives late would be. It has to return without touching the
    // widgets of the closed page.
    Trade_View_EventTimeWaitingProgress();  // after closing: nothing to draw
}

TEST_F(TradeView, AFullStorageDoesNotTickAndNoPostGivesAnEmptyView) {
    // 500 minutes have passed for a storage of 120, so the label stops at 120 and the countdown is
    // hidden. No request is made first: the answer alone opens the page.
    build(1, 2, kTradeNow - 500 * kMinute);
    harness.injectPacket(TRADING_POST_VIEW_ACK, viewAck());
    const engine::Node* storage = list()->getItem(3);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(storage, 153)), "120");
    EXPECT_FALSE(UI_GetNode(storage, 149)->isVisible());
    EXPECT_FALSE(UI_GetNode(list()->getItem(2), 6)->isVisible());  // senate 1: iron opens at 5
    // With the buildings gone a second answer still opens the page but leaves the list without
    // rows. The storage pointer above must not be used after this.
    account()->ClearBuildingInfoScript();
    harness.injectPacket(TRADING_POST_VIEW_ACK, viewAck());
    ASSERT_TRUE(PageProbe::isOpen(kTradeViewPage));
    EXPECT_TRUE(list()->getItems().empty());
}

// The help page needs neither buildings nor an answer, so it opens at once.
TEST_F(TradeView, TheHelpPageListsFiveEntries) {
    Trade_Info_OpenPage();
    auto* entries = dynamic_cast<engine::ListView*>(PageProbe::widget(kTradeInfoPage, 131));
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(entries->getItems().size(), 5u);
    EXPECT_TRUE(PageProbe::press(kTradeInfoPage, {12, 30}));
    EXPECT_FALSE(PageProbe::isOpen(kTradeInfoPage));
}

// The tags below 539, 235 and 150 are the ones the tests above read from the list's rows: 539 for
// the first two, 235 for the income and 150 for the storage.
TEST_F(TradeView, LayoutKinds) {
    PageProbe::expectLayoutKinds(
        kTradeViewPage,
        {{{12, 138}, "Text"},       {{12, 30}, "Button"},     {{483}, "Button"},
         {{131}, "ListView"},       {{539, 1}, "ImageView"},  {{539, 2}, "Text"},
         {{539, 5}, "Text"},        {{539, 7}, "Text"},       {{539, 8}, "Text"},
         {{235, 1}, "ImageView"},   {{235, 12}, "ImageView"}, {{235, 3}, "Text"},
         {{235, 10}, "ImageView"},  {{235, 8}, "Text"},       {{235, 11}, "ImageView"},
         {{235, 6}, "Text"},        {{235, 2}, "ImageView"},  {{235, 9}, "Text"},
         {{150, 153}, "Text"},      {{150, 152}, "Text"},     {{150, 148}, "LoadingBar"},
         {{150, 149}, "TextBMFont"}});
    // Tag 539 appears on this page too, with other children, so a path has meaning only together
    // with its page.
    PageProbe::expectLayoutKinds(kTradeInfoPage, {{{12, 138}, "Text"},
                                                  {{12, 30}, "Button"},
                                                  {{131}, "ListView"},
                                                  {{539, 540}, "ImageView"},
                                                  {{539, 542}, "Text"},
                                                  {{539, 883}, "Text"}});
}

}  // namespace
