// The resource item pages: the rows per resource, use one and the batch panel, batch uses capped
// at the owned count on touch end, buy and use, the instant-buy offer search and its purchase.
#include "game/ui/items/Material_List.h"
#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using polis::test::PageProbe;

// The tests give the account items, open the list or the single-item page, press row and batch
// buttons, and read the result from the widgets and from the packets the harness recorded. Setup
// starts each test with a fresh screen and the shipped item, shop and text tables; some tests then
// replace the shop. A use or buy request opens a waiting page, and the tests end that wait by hand
// in place of the server's answer before they press again. Sent packets accumulate over a test, so
// request counts are running totals.
class MaterialList : public ::testing::Test {
  protected:
    void SetUp() override {
        PageProbe::freshScreen();
        PageProbe::useSourceLayouts();
        // A fatal failure during setup makes the test framework skip the test body, so no test
        // runs against missing tables.
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileItem));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileShop));
        ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                                  qorex::enDataKeyType_text));
    }
    // A shop table of its own in place of the shipped one: the offers it lacks are the point.
    static void shopOf(const char* rows) {
        // Each row is a key, a price and a shop id, separated by tabs: "wood_10k_1", 90, 13 offers
        // item 13 for 90. A failed assertion here returns from this helper only, not from the
        // calling test.
        ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
            DataFileShop, std::string("Key\tINT_ShopPrice\tShopID\n") + rows,
            qorex::enDateKeyType_strKey, "shop"));
    }
    // The count replaces the one held before: going from 1 to 12 later gives a use of 12, not 13,
    // and a count of 0 empties the stock.
    static void own(int item, int count) {
        qorex::CAccountData::GetInstance()->AddProItemDataScript(item, count);
    }
    // The position counts from 0 and must be below the number of rows. The list keeps ownership,
    // so fetch the pointer again after anything that may rebuild the rows.
    static engine::Node* row(int position) {
        auto* list = static_cast<engine::ListView*>(
            PageProbe::widget(kMaterialListPage, EUIMaterialList_List));
        return list->getItems()[static_cast<size_t>(position)].get();
    }
    // The cast is unchecked, so the node handed in has to be a widget, as the row buttons are.
    static void release(engine::Node* node) {
        auto* w = static_cast<engine::Widget*>(node);
        PageProbe::press(w);
    }
    static bool batchShown() {
        return PageProbe::visible(kMaterialListPage, EUIMaterialList_BatchPanel);
    }
    // Gives the item count of every use request since the test began, in sending order. Callers
    // compare the whole history or look only at the last entry.
    std::vector<int> usedCounts() const {
        std::vector<int> counts;
        for (const auto& u : harness.sentAs<protocol::UseItemInfo>(USE_ITEM_REQ))
            counts.push_back(u.itemcnt());
        return counts;
    }

    polis::test::Harness harness;
};

TEST_F(MaterialList, RowsPerResource) {
    own(601, 2);
    own(19, 1);
    const struct {
        int resType;
        std::vector<int> rows;
    } cases[] = {
        // The owned gift first (the other gift is not owned), then the sold series.
        {RES_FOOD, {601, 1, 2, 3, 4, 5, 6}},
        // Wood 14 to 18 have no item row.
        {RES_WOOD, {13}},
        {RES_IRON, {19}},
        {RES_COIN, {25}},
        {RES_STONE, {}},
    };
    for (const auto& c : cases) {
        Material_List_OpenPage(c.resType);
        ASSERT_TRUE(PageProbe::isOpen(kMaterialListPage));
        EXPECT_EQ(Material_List_RowItems(), c.rows) << c.resType;
        // Only the mark of the open resource may show. Stone matches none of the four pairs, so
        // for it all four marks must be hidden.
        for (auto [type, mark] : {std::pair{RES_FOOD, EUIMaterialList_MarkFood},
                                  std::pair{RES_WOOD, EUIMaterialList_MarkWood},
                                  std::pair{RES_IRON, EUIMaterialList_MarkIron},
                                  std::pair{RES_COIN, EUIMaterialList_MarkCoin}})
            EXPECT_EQ(PageProbe::visible(kMaterialListPage, mark), type == c.resType);
        UI_ClosePageLayerByName(kMaterialListPage);
    }
    // A tab switches the rows in place.
    Material_List_OpenPage(RES_FOOD);
    // Pressed while the food page is still open, so the rows that follow come from the switch and
    // not from a new opening.
    ASSERT_TRUE(PageProbe::press(kMaterialListPage, EUIMaterialList_TabIron));
    EXPECT_EQ(Material_List_GetResType(), RES_IRON);
    EXPECT_EQ(Material_List_RowItems(), std::vector<int>{19});
    UI_ClosePageLayerByName(kMaterialListPage);
    // A shop that sells neither: the owned iron item is listed all the same, the coin item not;
    // the wood item's only offer is numbered, which the list's price also reads.
    shopOf("wood_10k_1\t90\t13\n");
    for (auto [resType, rows] :
         {std::pair{RES_IRON, std::vector<int>{19}}, std::pair{RES_COIN, std::vector<int>{}},
          std::pair{RES_WOOD, std::vector<int>{13}}}) {
        // The page is opened anew for each resource after the shop was replaced, so its rows are
        // built from the new offers.
        Material_List_OpenPage(resType);
        EXPECT_EQ(Material_List_RowItems(), rows) << resType;
        UI_ClosePageLayerByName(kMaterialListPage);
    }
}

TEST_F(MaterialList, OwnedRowsUseAndMissingOnesBuyAndUse) {
    // Item 1 becomes row 0 and is owned; item 2 in row 1 is not, which gives one row of each kind
    // on the same page.
    own(1, 12);
    Material_List_OpenPage(RES_FOOD);
    engine::Node* owned = row(0);
    EXPECT_TRUE(engine::findByTag(owned, EUIMaterialList_RowUse)->isVisible());
    EXPECT_FALSE(engine::findByTag(owned, EUIMaterialList_RowBuy)->isVisible());
    EXPECT_EQ(PageProbe::textOf(engine::findByTag(owned, EUIMaterialList_RowOwnCount)), "12");
    engine::Node* missing = row(1);
    EXPECT_FALSE(engine::findByTag(missing, EUIMaterialList_RowUse)->isVisible());
    // The page's text is compared with the shared price function, which alone would pass if that
    // function were wrong. The fixed 450 below pins the actual value for item 2.
    EXPECT_EQ(PageProbe::textOf(engine::findByTag(missing, EUIMaterialList_RowPrice)),
              GetFormatNumberString(CommUIFunc_GetShopPrice(2)));
    EXPECT_EQ(CommUIFunc_GetShopPrice(2), 450);

    release(engine::findByTag(missing, EUIMaterialList_RowBuy));
    const auto buys = harness.sentAs<protocol::BuyItemInfo>(BUY_ITEM_REQ);
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].itemid(), 2);
    // Operation 1 is buy and use at once; the single-item page sends 0 for a plain purchase.
    EXPECT_EQ(buys[0].operation(), 1);
    EXPECT_EQ(buys[0].discountid(), 0);
    // Tests presence, not value: the field has to be left out of the message, which a comparison
    // with its default would not show.
    EXPECT_FALSE(buys[0].has_cnt());
    EXPECT_TRUE(UI_HasPageLayer("UI/Waiting_connect"));
}

TEST_F(MaterialList, BatchUsesAskForAtMostTheOwnedCountOnTouchEnd) {
    // With a single item, using it leaves nothing for a batch, so the panel must stay hidden.
    own(1, 1);
    Material_List_OpenPage(RES_FOOD);
    release(engine::findByTag(row(0), EUIMaterialList_RowUse));
    EXPECT_EQ(usedCounts(), std::vector<int>{1});
    EXPECT_FALSE(batchShown());  // one owned: no batch offer
    WaitingConnnect_End();       // the answer

    own(1, 12);
    // Rebuilds the open page's rows for the new count of 12; the row is then fetched again, not
    // kept from before.
    Material_List_RefreshList();
    release(engine::findByTag(row(0), EUIMaterialList_RowUse));
    EXPECT_TRUE(batchShown());
    EXPECT_EQ(Material_List_GetBatchItem(), 1);
    auto* second = static_cast<engine::Widget*>(PageProbe::widget(
        kMaterialListPage, {EUIMaterialList_BatchPanel, EUIMaterialList_BatchSecond}));
    // The label names the size of the batch, not what will be sent. With 12 owned, pressing x30
    // asks for min(30, 12) = 12.
    EXPECT_EQ(PageProbe::text(kMaterialListPage,
                              {EUIMaterialList_BatchPanel, EUIMaterialList_BatchSecondLabel}),
              "x30");
    second->fireTouchEvent(engine::TouchEventType::Began);
    // The two requests are the single uses made so far. A touch that only begins must not add a
    // third.
    EXPECT_EQ(usedCounts().size(), 2u);  // nothing yet
    WaitingConnnect_End();               // the answer the player waits for
    ASSERT_TRUE(PageProbe::press(second));
    // Two single uses, then the capped batch. Asking for all 12 leaves nothing over, so the panel
    // hides.
    EXPECT_EQ(usedCounts(), (std::vector<int>{1, 1, 12}));
    EXPECT_FALSE(batchShown());
    WaitingConnnect_End();

    // A batch of 10 out of 25 leaves the panel up; with nothing left it only hides.
    own(1, 25);
    // The rows are not refreshed after the count became 25, so the button has to work from the
    // account's count.
    release(engine::findByTag(row(0), EUIMaterialList_RowUse));
    WaitingConnnect_End();  // the answer to the request before
    ASSERT_TRUE(PageProbe::press(kMaterialListPage,
                                 {EUIMaterialList_BatchPanel, EUIMaterialList_BatchFirst}));
    // Here the cap does not apply: min(10, 25) = 10, and the 15 left over keep the panel open for
    // another batch.
    EXPECT_EQ(usedCounts().back(), 10);
    EXPECT_TRUE(batchShown());
    WaitingConnnect_End();
    own(1, 0);
    // Taken after the stock went to 0 without any refresh. The next press must read the count
    // itself: min(10, 0) = 0, which sends no request and only hides the panel.
    const size_t before = usedCounts().size();
    ASSERT_TRUE(PageProbe::press(kMaterialListPage,
                                 {EUIMaterialList_BatchPanel, EUIMaterialList_BatchFirst}));
    EXPECT_EQ(usedCounts().size(), before);
    EXPECT_FALSE(batchShown());
}

TEST_F(MaterialList, RefreshesWhileClosedChangeNothingAndTheCloseForgetsTheBatch) {
    // Both refreshes run before any page exists; they must neither fail nor open one.
    Material_List_RefreshPage();
    Material_List_RefreshList();
    EXPECT_FALSE(PageProbe::isOpen(kMaterialListPage));
    own(1, 5);
    Material_List_OpenPage(RES_FOOD);
    release(engine::findByTag(row(0), EUIMaterialList_RowUse));
    // Confirms that a batch item is set, since otherwise the 0 expected after closing would prove
    // nothing.
    ASSERT_EQ(Material_List_GetBatchItem(), 1);
    WaitingConnnect_End();  // the answer
    // Held weakly: the test keeps nothing alive, and a freed row's address may be reused.
    const std::weak_ptr<engine::Node> first = row(0)->weak_from_this();
    ASSERT_TRUE(
        PageProbe::press(kMaterialListPage, {EUIMaterialList_BackNode, EUIMaterialList_Back}));
    EXPECT_FALSE(PageProbe::isOpen(kMaterialListPage));
    EXPECT_EQ(Material_List_GetBatchItem(), 0);
    // The row copies outlive the page until logout's clear.
    Material_List_OpenPage(RES_FOOD);
    // If the row had been freed, the lock would give null and differ from the live row. Equality
    // therefore shows that the same object was reused.
    EXPECT_EQ(row(0), first.lock().get());
    UI_ClosePageLayerByName(kMaterialListPage);
    // The page is closed first, because an open list would hold its rows itself and the weak
    // pointer could not expire.
    Material_List_PerClear();
    EXPECT_TRUE(first.expired());
    // Opening after the clear shows that the row copies are made again when none are kept.
    Material_List_OpenPage(RES_FOOD);
    EXPECT_NE(row(0), nullptr);
}

TEST_F(MaterialList, InstantBuyOfferSearch) {
    const struct {
        int item;
        // One entry per offer, each being the item it sells. Two offers of item 13 thus read {13,
        // 13}.
        std::vector<int> offers;
    } cases[] = {
        {2, {2}},        // an exact key lists that one offer, numbered ones aside
        {4242, {}},      // no item row: the header only
        {600, {}},       // no offer at all
        {13, {13, 13}},  // (the shop below) "_1" and "_2"; the gap at "_3" ends the search
    };
    own(13, 3);
    // The case of item 13 has to stay last: it replaces the shop table, and the earlier cases
    // expect the shipped offers.
    for (const auto& c : cases) {
        // A shop without wood's own key and with a gap in its numbered offers.
        if (c.item == 13) shopOf("wood_10k_1\t90\t13\nwood_10k_2\t85\t13\nwood_10k_4\t70\t13\n");
        Material_Single_OpenPage(c.item);
        ASSERT_TRUE(PageProbe::isOpen(kMaterialSinglePage));
        EXPECT_EQ(Material_Single_RowItems(), c.offers) << c.item;
        UI_ClosePageLayerByName(kMaterialSinglePage);
    }
    // The replaced shop is still in force here, so the page again lists the "_1" and "_2" offers,
    // at 90 and 85.
    Material_Single_OpenPage(13);
    EXPECT_EQ(PageProbe::text(kMaterialSinglePage, EUIMaterialSingle_Owned), "Owned 3");
    ASSERT_TRUE(
        PageProbe::press(kMaterialSinglePage, {EUIMaterialList_List, 2, EUIMaterialList_RowBuy}));
    const auto buys = harness.sentAs<protocol::BuyItemInfo>(BUY_ITEM_REQ);
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].itemid(), 13);
    // A plain purchase: the item goes to the stock and is not used, unlike the buy button of the
    // resource list.
    EXPECT_EQ(buys[0].operation(), 0);
    EXPECT_FALSE(buys[0].has_cnt());
}

// Tags that share a kind are added by loops, while the others are listed with their full path. Row
// tags are looked up under the row template, the widget each row is copied from, so a wrong kind
// there would affect every row.
TEST(MaterialLayout, Kinds) {
    std::vector<polis::test::PageTag> list = {
        {{EUIMaterialList_Title}, "Text"},
        {{EUIMaterialList_BackNode, EUIMaterialList_Back}, "Button"},
        {{EUIMaterialList_DiamondShop}, "Button"},
        {{EUIMaterialList_List}, "ListView"},
        {{EUIMaterialList_RowTemplate}, "Layout"},
        {{EUIMaterialList_TouchCatcher}, "Button"},
        {{EUIMaterialList_BatchPanel, EUIMaterialList_BatchFirst}, "Button"},
        {{EUIMaterialList_BatchPanel, EUIMaterialList_BatchSecond}, "Button"},
        {{EUIMaterialList_BatchPanel, EUIMaterialList_BatchFirstLabel}, "Text"},
        {{EUIMaterialList_BatchPanel, EUIMaterialList_BatchSecondLabel}, "Text"},
        {{EUIMaterialList_RowTemplate, EUIMaterialList_RowIcon}, "ImageView"},
        {{EUIMaterialList_RowTemplate, EUIMaterialList_RowBuy}, "Button"},
        {{EUIMaterialList_RowTemplate, EUIMaterialList_RowBuyDiamond}, "ImageView"},
        {{EUIMaterialList_RowTemplate, EUIMaterialList_RowUse}, "Button"},
    };
    for (int tag : {EUIMaterialList_Diamonds, EUIMaterialList_Food, EUIMaterialList_Wood,
                    EUIMaterialList_Iron, EUIMaterialList_Coin})
        list.push_back({{tag}, "Text"});
    for (int tag : {EUIMaterialList_TabFood, EUIMaterialList_TabWood, EUIMaterialList_TabIron,
                    EUIMaterialList_TabCoin})
        list.push_back({{tag}, "Button"});
    for (int tag : {EUIMaterialList_MarkFood, EUIMaterialList_MarkWood, EUIMaterialList_MarkIron,
                    EUIMaterialList_MarkCoin})
        list.push_back({{tag}, "ImageView"});
    // These paths need the template as their first step, because the row's texts are not direct
    // tags of the page.
    for (int tag : {EUIMaterialList_RowName, EUIMaterialList_RowAmount, EUIMaterialList_RowOwnLabel,
                    EUIMaterialList_RowOwnCount, EUIMaterialList_RowBuyLabel,
                    EUIMaterialList_RowPrice, EUIMaterialList_RowUseLabel})
        list.push_back({{EUIMaterialList_RowTemplate, tag}, "Text"});
    PageProbe::expectLayoutKinds(kMaterialListPage, list);
    // The single-item page reuses many of the list page's tag constants. Changing one of those
    // means changing both layouts; its own tags are the owned count, the description and the
    // amount.
    PageProbe::expectLayoutKinds(
        kMaterialSinglePage, {{{EUIMaterialList_Title}, "Text"},
                              {{EUIMaterialList_BackNode, EUIMaterialList_Back}, "Button"},
                              {{EUIMaterialList_Diamonds}, "Text"},
                              {{EUIMaterialSingle_Owned}, "Text"},
                              {{EUIMaterialList_List}, "ListView"},
                              {{EUIMaterialList_RowTemplate, EUIMaterialList_RowIcon}, "ImageView"},
                              {{EUIMaterialList_RowTemplate, EUIMaterialList_RowName}, "Text"},
                              {{EUIMaterialList_RowTemplate, EUIMaterialSingle_RowDesc}, "Text"},
                              {{EUIMaterialList_RowTemplate, EUIMaterialSingle_RowAmount}, "Text"},
                              {{EUIMaterialList_RowTemplate, EUIMaterialList_RowPrice}, "Text"},
                              {{EUIMaterialList_RowTemplate, EUIMaterialList_RowBuy}, "Button"}});
}

}  // namespace
