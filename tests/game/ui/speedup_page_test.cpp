// The speed-up page: rows per progress type, the requests, the overrun warning, the batch offer
// and its hiding, the auto price, closing when the record goes, and the row cache.
#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/city/SpeedUpPage.h"
#include "qorex/CProgManager.h"
#include "tests/support/BuildPagesFixture.h"
#include "tests/support/PageProbe.h"

#include <string>
#include <utility>
#include <vector>

using polis::test::PageProbe;

namespace {

using polis::test::kHour;

// The helpers look the list up again on each call, so a test reads the rows as they stand after
// its last step. A widget pointer kept across steps is used on purpose in one test, to compare row
// identity.
class SpeedUpPage : public polis::test::BuildPagesFixture {
  protected:
    static engine::ListView* list() {
        return static_cast<engine::ListView*>(PageProbe::widget(kSpeedUpPage, EUISpeedUpPage_List));
    }
    // Gives -1 when the list widget is not found, so a page that did not open cannot pass for one
    // with an empty list.
    static int rows() { return list() ? static_cast<int>(list()->getItems().size()) : -1; }
    // Collects the row tags in list order. With no list, rows() is -1, the loop does not run and
    // the result is empty.
    static std::vector<int> rowItems() {
        std::vector<int> tags;
        for (int i = 0; i < rows(); ++i) tags.push_back(list()->getItem(i)->getTag());
        return tags;
    }
    // The cast is unchecked, so the caller must pass a node that really is a widget.
    static void touch(engine::Node* node) {
        auto* w = static_cast<engine::Widget*>(node);
        PageProbe::press(w);
    }
    // Presses the use (owned) or buy-and-use button of the list's row at `position`, the list
    // scrolled to it first.
    static void pressRow(int position) {
        engine::Widget* row = list()->getItem(position);
        engine::Node* use = engine::findByTag(row, EUISpeedUpPage_RowUseButton);
        // A row keeps both buttons and shows one of them: the use button for an owned item, else
        // 3002. The choice reads the visibility the page has set, so it also follows a row whose
        // item was just used up.
        engine::Node* button = use->isVisible() ? use : engine::findByTag(row, 3002);
        WaitingConnnect_End();  // the answer to a request before
        PageProbe::scrollIntoView(button);
        touch(button);
    }
    static bool batchVisible() { return PageProbe::visible(kSpeedUpPage, 9100); }
    // The player's confirm on the box shown now, a plain or a cost box.
    static void confirmBox() {
        // The cost box is its own page with its own button tag, so it is looked for first;
        // whatever else is shown is taken as the plain box.
        if (PageProbe::isOpen(kMessageBoxCostPage)) {
            PageProbe::press(kMessageBoxCostPage, kMessageBoxRight);
        } else {
            PageProbe::pressBox(PageProbe::BoxButton::Right);
        }
    }
    // Tag of the confirm button on the cost box only; the plain box is pressed through
    // PageProbe::BoxButton.
    static constexpr int kMessageBoxRight = 1487;
};

// The common list has 14 rows. A build puts the free row in front and then one row per owned
// building item, so 580 and 583 give 1 + 2 + 14 = 17. The extra troops row comes from the owned
// 451, while item 60 adds none because it already has its place in the common list. A march has a
// short list of 2 and no auto button.
TEST_F(SpeedUpPage, RowsPerProgressType) {
    struct Case {
        int type;
        std::vector<int> owned;  // items owned (one each)
        int rows;
        bool autoButton;
    };
    const Case cases[] = {
        {qorex::enProgType_Build, {}, 1 + 14, true},
        {qorex::enProgType_Build, {580, 583}, 1 + 2 + 14, true},
        {qorex::enProgType_Troops, {451}, 1 + 14, true},
        {qorex::enProgType_Research, {}, 14, true},
        {qorex::enProgType_Treat, {60}, 14, true},
        {qorex::enProgType_DailyQuest, {}, 14, true},
        {qorex::enProgType_March, {}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        for (int item : c.owned) own(item, 1);
        addProg(c.type, 5, kNow - 1000, kNow + 10 * kHour);
        SpeedUp_OpenSpeedUpPage(c.type, 5);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(PageProbe::visible(kSpeedUpPage, {1001, 219}), c.autoButton);
        // Page, record and items are all undone before the next case. An item left over from this
        // one could add a row to the next count.
        SpeedUp_ClosePage();
        qorex::CProgManager::GetInstance()->RemoveProgDataByTypeID(c.type, 5);
        for (int item : c.owned) own(item, 0);
    }
}

TEST_F(SpeedUpPage, ABuildListsTheFreeRowThenOwnedBuildingItemsThenTheCommonList) {
    own(583, 2);
    addProg(qorex::enProgType_Build, 7, kNow - 1000, kNow + 10 * kHour);
    SpeedUp_OpenSpeedUpPage(qorex::enProgType_Build, 7);
    const std::vector<int> tags = rowItems();
    // Free row, one owned building item and 14 common rows. This must stop the test on a mismatch,
    // because the loop below indexes up to 15.
    ASSERT_EQ(tags.size(), 16u);
    // The free row carries a tag of its own; the rows after it are tagged with their position in
    // the list, not with their item id.
    EXPECT_EQ(tags[0], 9999999);
    for (int i = 1; i < 16; ++i) EXPECT_EQ(tags[static_cast<size_t>(i)], i);
    // The owned building item's row shows its count and its use button.
    engine::Widget* owned = list()->getItem(1);
    EXPECT_EQ(PageProbe::textOf(engine::findByTag(owned, 3013)), "2");
    EXPECT_TRUE(engine::findByTag(owned, 3010)->isVisible());
    EXPECT_FALSE(engine::findByTag(owned, 3002)->isVisible());
}

// Nothing is owned and a heal has no free row, so list position 0 is the first row of the common
// list.
TEST_F(SpeedUpPage, ThePriceLabelUsesTheSharedShopLookup) {
    addProg(qorex::enProgType_Treat, 3, kNow, kNow + kHour);
    SpeedUp_OpenSpeedUpPage(qorex::enProgType_Treat, 3);
    // The common list's first rows, each priced by its shop key.
    auto price = [](int pos) {
        return PageProbe::textOf(engine::findByTag(list()->getItem(pos), 3008));
    };
    // Each pair is the item id and its expected price, in the order of the common list. Other
    // tests rely on the same order when they press a position, for example 4 for item 59 and 6 for
    // item 60.
    const std::pair<int, const char*> prices[] = {{58, "1"},  {222, "4"},  {223, "10"}, {224, "20"},
                                                  {59, "36"}, {225, "70"}, {60, "100"}};
    for (int pos = 0; pos < 7; ++pos) {
        // The label is compared twice: with the fixed price, which pins the shop data, and with
        // the shared lookup, which fails if the page prices a row in some other way.
        EXPECT_EQ(price(pos), prices[pos].second) << prices[pos].first;
        EXPECT_EQ(price(pos), std::to_string(CommUIFunc_GetShopPrice(prices[pos].first)));
    }
}

TEST_F(SpeedUpPage, AUseSendsTheFiveFieldsAfterTheWaitingPage) {
    own(60, 1);
    addProg(qorex::enProgType_Troops, 12, kNow, kNow + kHour / 2);
    SpeedUp_OpenSpeedUpPage(qorex::enProgType_Troops, 12);
    pressRow(6);  // item 60 (10800 s against 1800 s left: 6 > 1.5 and 10800 > 1800: warning)
    // The request is held back until the player confirms the warning.
    EXPECT_TRUE(sent<protocol::SpeedUpInfo>(SPEEDUP_REQ).empty());
    ASSERT_NE(lastBox(), nullptr);
    EXPECT_EQ(lastBox()->info, "This speed-up is longer than the time left. Use it anyway?");
    confirmBox();
    const auto req = sent<protocol::SpeedUpInfo>(SPEEDUP_REQ);
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].speeduptype(), qorex::enProgType_Troops);
    EXPECT_EQ(req[0].speedupitemtype(), 60);
    // The target and the parameter both carry the id of the progress record.
    EXPECT_EQ(req[0].target(), 12);
    EXPECT_EQ(req[0].param(), 12);
    EXPECT_EQ(req[0].itemcnt(), 1);
    EXPECT_TRUE(PageProbe::isOpen("UI/Waiting_connect"));
    // The answer's body is empty: its arrival alone takes the waiting page down.
    harness.injectPacket(SPEEDUP_ACK, "");
    EXPECT_FALSE(PageProbe::isOpen("UI/Waiting_connect"));
}

// A warning needs both conditions: the item lasts more than 1.5 times the time left, and it lasts
// more than 1800 s. With 600 s left the 1800 s item has a ratio of 3 but fails the second
// condition. With 4800 s left the 7200 s item has a ratio of exactly 1.5 and fails the first.
TEST_F(SpeedUpPage, TheOverrunWarningBoundaries) {
    struct Case {
        int type;
        int position;  // common list: 224 1800 s at 3, 225 7200 s at 5
        int64_t leftMs;
        bool warned;
    };
    const Case cases[] = {
        {qorex::enProgType_Research, 5, kHour, true},       // 2 > 1.5, 7200 > 1800
        {qorex::enProgType_Research, 3, 600'000, false},    // 1800 is not above 1800
        {qorex::enProgType_Research, 5, 4'800'000, false},  // 1.5 is not above 1.5
        {qorex::enProgType_Research, 5, -5000, true},       // past its end: 1 s left
        {qorex::enProgType_March, 0, 10'000, false},        // marches are never warned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // The request count below is per case, so packets of the case before must not be in it.
        harness.clearSentPackets();
        addProg(c.type, 4, kNow - kHour, kNow + c.leftMs);
        SpeedUp_OpenSpeedUpPage(c.type, 4);
        // The warning is detected as a change in the number of boxes, so the number is taken just
        // before the press.
        const int boxes = MessageBox_GetMessagesLen();
        pressRow(c.position);
        EXPECT_EQ(MessageBox_GetMessagesLen() != boxes, c.warned);
        EXPECT_EQ(sent<protocol::SpeedUpInfo>(SPEEDUP_REQ).size(), c.warned ? 0u : 1u);
        // A warned case ends without confirming, which is why it has sent nothing. The box has to
        // go before the next case takes its starting number.
        if (c.warned) PageProbe::dismissBox();
        WaitingConnnect_End();  // the answer
        SpeedUp_ClosePage();
        qorex::CProgManager::GetInstance()->RemoveProgDataByTypeID(c.type, 4);
    }
}

// The batch is the smaller of the whole items that fill the time and the items owned, less the one
// already used. 36000 / 3600 = 10 gives 9, and 5 owned cap it at 4. The two lower limits differ:
// four items must fit, but five must be owned, so 4 owned give 0 while exactly 4 fitting give 3.
TEST_F(SpeedUpPage, TheBatchOfferCountsTheItemUsedAtOnce) {
    struct Case {
        double left, add;
        int owned, batch;
    };
    const Case cases[] = {
        {36000, 3600, 20, 9},  // ten hours of one-hour items: one now and nine more
        {36000, 3600, 5, 4},   // capped at owned - 1
        {36000, 3600, 4, 0},   // too few owned
        {14400, 3600, 20, 3},  // exactly four fill the time
        {14399, 3600, 20, 0},  // fewer than four fit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpeedUp_BatchCount(c.left, c.add, c.owned), c.batch) << c.left << " " << c.owned;
    }
}

// No overrun box gets in the way here: one hour against ten is far below the 1.5 ratio, so each
// row press sends at once.
TEST_F(SpeedUpPage, TheBatchButtonSendsItsCountAndHides) {
    own(59, 20);  // one-hour items
    addProg(qorex::enProgType_Treat, 2, kNow, kNow + 10 * kHour);
    SpeedUp_OpenSpeedUpPage(qorex::enProgType_Treat, 2);
    EXPECT_FALSE(batchVisible());
    // Position 4 is item 59. The press sends a single use and brings up the batch offer. The
    // test's answers change neither the record nor the item count, so the offer is worked out from
    // the full ten hours and 20 items.
    pressRow(4);
    WaitingConnnect_End();  // the answer to the request before
    EXPECT_TRUE(batchVisible());
    EXPECT_EQ(PageProbe::text(kSpeedUpPage, {9100, 92}), "Use x9");
    touch(PageProbe::widget(kSpeedUpPage, 9100));
    EXPECT_FALSE(batchVisible());
    const auto req = sent<protocol::SpeedUpInfo>(SPEEDUP_REQ);
    ASSERT_EQ(req.size(), 2u);
    // The first request is the row press, the second the batch button; together they use the ten
    // items that fill ten hours.
    EXPECT_EQ(req[0].itemcnt(), 1);
    EXPECT_EQ(req[1].itemcnt(), 9);

    // A touch beginning on the page hides it, and so does the frame tick after 3000 ms.
    pressRow(4);
    static_cast<engine::Widget*>(PageProbe::widget(kSpeedUpPage, 9300))
        ->fireTouchEvent(engine::TouchEventType::Began);
    EXPECT_FALSE(batchVisible());
    // The offer is raised again to time it: still there after 2900 ms, gone once another 100 ms
    // complete the 3000.
    pressRow(4);
    harness.advance(2900, 0.1);
    EXPECT_TRUE(batchVisible());
    harness.advance(100, 0.1);
    EXPECT_FALSE(batchVisible());
}

// An owned item counts only if it fits into the time left. At 7199 s the 1800 s item fits, so the
// box asks about using items, with operation type 0 and no cost. The 7200 s item is one second too
// long, so diamonds cover the time, with operation type 1, just as when nothing is owned.
TEST_F(SpeedUpPage, TheAutoSpeedUpPrice) {
    const char* kCoverWithDiamonds = "Use diamonds to cover the time the speed-ups you own cannot?";
    struct Case {
        int owned;  // a common item owned, 0 for none
        const char* box;
        int opType;
        int price;  // 7199 s left: the shipped SuexchgData row 12 (7200 s) costs 82
    };
    const Case cases[] = {
        {224, "Use the speed-ups you own, the shortest first?", 0,
         0},                               // 1800 s fits into the two hours
        {225, kCoverWithDiamonds, 1, 82},  // 7200 s does not fit into 7200 - 1 s
        {0, kCoverWithDiamonds, 1, 82},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        harness.clearSentPackets();
        if (c.owned) own(c.owned, 1);
        // The end lies 1000 ms short of two hours, which puts the time left just under the 7200 s
        // item and the 7200 s price row.
        addProg(qorex::enProgType_Research, 9, kNow, kNow + 2 * kHour - 1000);
        SpeedUp_OpenSpeedUpPage(qorex::enProgType_Research, 9);
        // The price is already known when the page opens, and the box must then show the same
        // figure.
        EXPECT_EQ(SpeedUp_GetAutoSpeedCostDiamond(), c.price);
        touch(PageProbe::widget(kSpeedUpPage, {1001, 219}));
        ASSERT_NE(lastBox(), nullptr);
        EXPECT_EQ(lastBox()->info, c.box);
        EXPECT_EQ(lastBox()->Cost, c.price);
        confirmBox();
        const auto req = sent<protocol::AutoSpeedUp>(AUTO_SPEEDUP_REQ);
        ASSERT_EQ(req.size(), 1u);
        EXPECT_EQ(req[0].optype(), c.opType);
        EXPECT_EQ(req[0].id(), 9);
        WaitingConnnect_End();  // the answer
        SpeedUp_ClosePage();
        qorex::CProgManager::GetInstance()->RemoveProgDataByTypeID(qorex::enProgType_Research, 9);
        // A 224 left owned would still fit in the next case and turn its diamond box into the item
        // one.
        if (c.owned) own(c.owned, 0);
    }
}

TEST_F(SpeedUpPage, TheFreeRowFollowsTheFreeTime) {
    // Five minutes of free time: ten minutes left keeps the free button off and the auto on.
    addProg(qorex::enProgType_Build, 8, kNow, kNow + 10 * 60'000);
    SpeedUp_OpenSpeedUpPage(qorex::enProgType_Build, 8);
    auto* free = static_cast<engine::Button*>(PageProbe::widget(kSpeedUpPage, {5000, 2002}));
    ASSERT_NE(free, nullptr);
    EXPECT_FALSE(free->isEnabled());
    EXPECT_TRUE(PageProbe::visible(kSpeedUpPage, {1001, 219}));
    // Five of the ten minutes pass, leaving just the free five. The two buttons swap: the free one
    // becomes usable and the auto one disappears.
    harness.advance(5 * 60'000, 0.5);
    EXPECT_TRUE(free->isEnabled());
    EXPECT_FALSE(PageProbe::visible(kSpeedUpPage, {1001, 219}));
    touch(free);
    const auto req = sent<protocol::BuildingFreeReq>(BUILDING_FREE_REQ);
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].progid(), 8);
}

TEST_F(SpeedUpPage, AVanishedRecordClosesThePageAndRowsAreClonedOnce) {
    own(60, 1);
    addProg(qorex::enProgType_Treat, 1, kNow, kNow + kHour);
    SpeedUp_OpenSpeedUpPage(qorex::enProgType_Treat, 1);
    // The pointer is kept for an identity check at the end: the same widget has to come back after
    // the page was closed and opened again.
    engine::Widget* first = list()->getItem(6);
    own(60, 0);
    SpeedUp_UpdateData();  // the item used up keeps its row, now with the buy button
    EXPECT_EQ(rows(), 14);
    EXPECT_FALSE(engine::findByTag(first, 3010)->isVisible());
    EXPECT_TRUE(engine::findByTag(first, 3002)->isVisible());
    // The page is not told about the removal itself; the next update finds no record, closes the
    // page and resets the id to 0.
    qorex::CProgManager::GetInstance()->RemoveProgDataByTypeID(qorex::enProgType_Treat, 1);
    SpeedUp_UpdateData();
    harness.runFrames(20);
    EXPECT_FALSE(PageProbe::isOpen(kSpeedUpPage));
    EXPECT_EQ(SpeedUp_GetSpeedUpProgID(), 0);

    addProg(qorex::enProgType_Treat, 1, kNow, kNow + kHour);
    SpeedUp_OpenSpeedUpPage(qorex::enProgType_Treat, 1);
    // Equal pointers show that the row outlived the page and was reused rather than cloned anew.
    EXPECT_EQ(list()->getItem(6), first);
    SpeedUp_PerClear();
}

TEST_F(SpeedUpPage, APageForARecordThatIsGoneClosesInsteadOfPricingTheLastOne) {
    addProg(qorex::enProgType_Research, 9, kNow, kNow + 2 * kHour - 1000);
    SpeedUp_OpenSpeedUpPage(qorex::enProgType_Research, 9);
    ASSERT_TRUE(PageProbe::isOpen(kSpeedUpPage));
    ASSERT_EQ(SpeedUp_GetAutoSpeedCostDiamond(), 82);     // 7199 s: SuexchgData row 12 (7200 s)
    // The research record still exists and was priced at 82 a moment ago. The failed lookup for
    // the heal must clear that price and the id, or the auto button could act on the earlier
    // record.
    SpeedUp_OpenSpeedUpPage(qorex::enProgType_Treat, 4);  // no such heal
    harness.runFrames(20);
    EXPECT_FALSE(PageProbe::isOpen(kSpeedUpPage));
    EXPECT_EQ(SpeedUp_GetSpeedUpProgID(), 0);
    EXPECT_EQ(SpeedUp_GetAutoSpeedCostDiamond(), 0);
    // Cleared so that the empty check at the end speaks only for the update that follows.
    harness.clearSentPackets();
    SpeedUp_UpdateData();  // a later notification reopens nothing and sends nothing
    EXPECT_FALSE(PageProbe::isOpen(kSpeedUpPage));
    EXPECT_TRUE(harness.sentPackets().empty());
}

// A path names a tag below the tags before it, and it may start at an inner widget: 219 is reached
// under 1001 and also starts paths of its own. The kinds matter because widgets are cast by tag
// without a check, as list() does, so a changed kind in the layout would otherwise go unnoticed
// until the cast result is used.
TEST(SpeedUpLayout, EveryTagResolvesToItsKind) {
    const std::vector<polis::test::PageTag> cases = {
        {{6000}, "Text"},
        {{1001}, "Layout"},
        {{1001, 1006}, "Text"},
        {{1001, 1004}, "LoadingBar"},
        {{1001, 418}, "TextBMFont"},
        {{1001, 219}, "Button"},
        {{219, 220}, "Text"},
        {{219, 210}, "Node"},
        {{4000, 30}, "Button"},
        {{5000}, "ListView"},
        {{2001}, "Layout"},
        {{3001}, "Layout"},
        {{1255}, "Button"},
        {{936}, "Text"},
        {{9300}, "Button"},
        {{9100}, "Button"},
        {{9100, 92}, "Text"},
        {{3001, 3003}, "ImageView"},
        {{3001, 3004}, "Text"},
        {{3001, 3005}, "Text"},
        {{3001, 3012}, "Text"},
        {{3001, 3013}, "Text"},
        {{3001, 3010}, "Button"},
        {{3010, 3011}, "Text"},
        {{3001, 3002}, "Button"},
        {{3002, 3006}, "Text"},
        {{3002, 3008}, "Text"},
        {{3002, 3009}, "ImageView"},
        {{3001, 550}, "Text"},
        {{2001, 2004}, "ImageView"},
        {{2001, 2005}, "Text"},
        {{2001, 2006}, "Text"},
        {{2001, 2007}, "Text"},
        {{2001, 2008}, "TextBMFont"},
        {{2001, 2002}, "Button"},
        {{2002, 2003}, "Text"},
    };
    PageProbe::expectLayoutKinds(kSpeedUpPage, cases);
}

}  // namespace
