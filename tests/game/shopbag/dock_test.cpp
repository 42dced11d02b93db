// The dock shop: offers sorted by id, the sale-notice rule, discounted prices and tints, rows
// locked above the VIP level, the refresh and buy requests, and the buy answer's pop-up.
#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/shopbag/shopbag/ShopDock.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using polis::test::PageProbe;

constexpr const char* kItemReward = "UI/UI_Reward_Item_Show";

// Aggregate filled by position, so the braces in the tests follow this order. discount is the
// percentage of cost still to pay, not the part taken off, and status 1 marks an offer as bought.
// {1, SPECIAL_ITEM, 59, RES_DIAMOND, 200, 70, 0} is an unbought featured offer of item 59, down
// from 200 to 140 diamonds.
struct Offer {
    int id, type, item, costType, cost, discount, status;
};

class DockShop : public ::testing::Test {
  protected:
    // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on missing item or
    // text tables.
    void SetUp() override {
        PageProbe::freshScreen();
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileItem));
        ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                                  qorex::enDataKeyType_text));
        qorex::CAccountData::GetInstance()->AddBuildingInfoScript(1, MainCity_Type_Senate, 0, 5, 1,
                                                                  0, 0, 0);
    }
    // Sends the offers through the packet handler as a serialized DOCK_NTF instead of setting the
    // shop's state, so sorting, the sale notice and the redraw of an open page run as they do for
    // a server message. Offers go in as listed, which lets a test pass them out of order.
    // freeTimes 0 selects the paid refresh.
    void dock(const std::vector<Offer>& offers, int freeTimes = 1) {
        protocol::DockInfo info;
        info.set_freshtime(GetCurrServerTime() + 60'000);
        info.set_freetimes(freeTimes);
        info.set_frestcost(20);
        for (const Offer& o : offers) {
            protocol::ProDockItemInfo* p = info.add_items();
            p->set_id(o.id);
            p->set_type(o.type);
            p->mutable_item()->set_id(o.item);
            p->mutable_item()->set_amount(2);
            p->set_costtype(o.costType);
            p->set_cost(o.cost);
            p->set_discount(o.discount);
            p->set_status(o.status);
        }
        harness.injectPacket(DOCK_NTF, info.SerializeAsString());
    }
    // The cast is unchecked and callers use the result at once, so the page must be open.
    // DockShopLayout checks that the widget under this tag really is a ListView.
    static engine::ListView* list() {
        return static_cast<engine::ListView*>(PageProbe::widget(kDockShopPage, EUIDockShop_List));
    }

    polis::test::Harness harness;
};

// No dock() call comes first: without a list there is no notice, and Shop_Open must leave the page
// closed instead of showing an empty shop. The checks also need a state in which no list is left
// from another test.
TEST_F(DockShop, NothingBeforeTheFirstList) {
    EXPECT_FALSE(DackShop_CheckNeedSaleNotice());
    Shop_Open();
    EXPECT_FALSE(PageProbe::isOpen(kDockShopPage));
}

// Walks the notice through its states in one run, so the order of the steps matters: each
// expectation depends on whether the page was open when the last list came in.
TEST_F(DockShop, OffersAreSortedAndTheSaleNoticeFollowsTheFeaturedOffer) {
    dock({{9, NORMAL_ITEM, 1, RES_DIAMOND, 100, 70, 0},
          {3, SPECIAL_ITEM, 59, RES_DIAMOND, 100, 55, 0},
          {5, SPECIAL_ITEM, 1, RES_DIAMOND, 100, 55, 1}});
    // The ASSERTs on the pointer and the size stop the test before the indexed reads below. The
    // ids went in as 9, 3, 5 and must come out as 3, 5, 9.
    const protocol::DockInfo* info = Shop_GetDockInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->items_size(), 3);
    EXPECT_EQ(info->items(0).id(), 3);
    EXPECT_EQ(info->items(1).id(), 5);
    EXPECT_EQ(info->items(2).id(), 9);
    // The first featured offer in id order (3) is unbought.
    EXPECT_TRUE(DackShop_CheckNeedSaleNotice());
    // Opening the page is enough to switch the notice off, though offer 3 is still unbought.
    Shop_Open();
    EXPECT_FALSE(DackShop_CheckNeedSaleNotice());
    // A list while the page is open redraws it and leaves the notice off.
    dock({{3, SPECIAL_ITEM, 59, RES_DIAMOND, 100, 55, 0}});
    EXPECT_FALSE(DackShop_CheckNeedSaleNotice());
    // The page has to be closed before the next list arrives; the same list sent while it was open
    // left the notice off.
    UI_ClosePageLayerByName(kDockShopPage);
    dock({{3, SPECIAL_ITEM, 59, RES_DIAMOND, 100, 55, 0}});
    EXPECT_TRUE(DackShop_CheckNeedSaleNotice());
    dock({{3, SPECIAL_ITEM, 59, RES_DIAMOND, 100, 55, 1}});
    EXPECT_FALSE(DackShop_CheckNeedSaleNotice());
    // Offer 4 is unbought, but with no SPECIAL_ITEM in the list there is nothing to give notice
    // of.
    dock({{4, NORMAL_ITEM, 59, RES_DIAMOND, 100, 55, 0}});
    EXPECT_FALSE(DackShop_CheckNeedSaleNotice());
}

// Needs neither a page nor a packet, as both functions work from a single offer. 999 at 55 percent
// is 549.45 and must give 549. The last case has the discount of the first but status 1: its price
// is still reduced, while its tint turns white, so being bought outranks the discount.
TEST_F(DockShop, PricesAndTints) {
    const struct {
        int cost, discount, status, price;
        engine::Color3B tint;
    } cases[] = {{999, 55, 0, 549, {0xFF, 0xF0, 0x8D}},
                 {100, 70, 0, 70, {0xCD, 0x8D, 0xFF}},
                 {100, 85, 0, 85, {0x62, 0xC6, 0xFF}},
                 {100, 100, 0, 100, {0x81, 0xF7, 0x8F}},
                 {100, 55, 1, 55, {0xFF, 0xFF, 0xFF}}};
    for (const auto& c : cases) {
        protocol::ProDockItemInfo o;
        o.set_cost(c.cost);
        o.set_discount(c.discount);
        o.set_status(c.status);
        EXPECT_EQ(Shop_DiscountedPrice(o), c.price);
        const engine::Color3B t = Shop_RowTint(o);
        // The channels are put into int vectors so that one check covers the three of them and a
        // failure prints them as numbers.
        EXPECT_EQ(std::vector<int>({t.r, t.g, t.b}),
                  std::vector<int>({c.tint.r, c.tint.g, c.tint.b}));
    }
}

// Offer 1 is featured and goes to the sale panel, so the list starts with offer 2 at index 0 and
// offer 3 at index 1. The panel shows 100 - 70 as "-30%" and 200 * 70 / 100 as "140".
TEST_F(DockShop, RowsDiscountsSoldMarksAndLockedRows) {
    qorex::CAccountData::GetInstance()->SetIntParam("VIP", 6);
    dock({{1, SPECIAL_ITEM, 59, RES_DIAMOND, 200, 70, 0},
          {2, NORMAL_ITEM, 1, RES_FOOD, 1000, 70, 0},
          {3, NORMAL_ITEM, 13, RES_DIAMOND, 100, 100, 1}});
    Shop_Open();
    ASSERT_TRUE(PageProbe::isOpen(kDockShopPage));
    EXPECT_EQ(PageProbe::text(kDockShopPage, {EUIDockShop_SalePanel, EUIDockShop_SaleDiscount}),
              "-30%");
    EXPECT_EQ(PageProbe::text(kDockShopPage,
                              {EUIDockShop_SalePanel, EUIDockShop_SaleBuy, EUIDockShop_SalePrice}),
              "140");
    // Two offer rows, then the rows of levels 8, 12 and 15.
    ASSERT_EQ(list()->getItems().size(), 5u);
    // A raw pointer to a row the list holds. It is used only before Shop_Refresh below, which
    // changes the rows.
    engine::Node* bought = list()->getItems()[1].get();
    // At its full price an offer shows no discount badge ("-0%").
    EXPECT_FALSE(engine::findByTag(bought, EUIDockShop_RowDiscount)->isVisible());
    EXPECT_TRUE(engine::findByTag(bought, EUIDockShop_RowSold)->isVisible());
    EXPECT_FALSE(
        static_cast<engine::Widget*>(engine::findByTag(bought, EUIDockShop_RowBuy))->isEnabled());
    engine::Node* open = list()->getItems()[0].get();
    EXPECT_FALSE(engine::findByTag(open, EUIDockShop_RowSold)->isVisible());
    // Drops what was sent so far, so the single request expected below can come only from this
    // press.
    harness.clearSentPackets();
    auto* buy = static_cast<engine::Widget*>(engine::findByTag(open, EUIDockShop_RowBuy));
    PageProbe::press(buy);
    const auto sent = harness.sentAs<protocol::SingleInt32>(DOCK_BUY_ITEM_REQ);
    ASSERT_EQ(sent.size(), 1u);
    // The request carries the offer's id, 2, and not the id of the item it sells, which is 1.
    EXPECT_EQ(sent[0].id(), 2);
    EXPECT_TRUE(UI_HasPageLayer("UI/Waiting_connect"));
    // Indexes 2 to 4 are the locked rows that follow the two offers.
    for (size_t i = 2; i < 5; ++i) {
        auto* icon = static_cast<engine::Widget*>(
            engine::findByTag(list()->getItems()[i].get(), EUIDockShop_RowIcon));
        EXPECT_TRUE(icon->isGray());
    }

    // VIP 15 equals the highest locked level, so a level just reached counts as unlocked and just
    // the two offers remain. Shop_Refresh redraws from the list already held, without a new
    // packet.
    qorex::CAccountData::GetInstance()->SetIntParam("VIP", 15);
    Shop_Refresh();
    EXPECT_EQ(list()->getItems().size(), 2u);
}

// With no free refresh left, the panel shows the cost in place of the free count. The empty
// refresh answer takes down the waiting page and brings no offers itself.
TEST_F(DockShop, RefreshAndTheBuyAnswer) {
    dock({{1, SPECIAL_ITEM, 59, RES_DIAMOND, 200, 70, 0}}, 0);
    Shop_Open();
    EXPECT_TRUE(PageProbe::visible(kDockShopPage, {EUIDockShop_RefreshPanel, EUIDockShop_Cost}));
    EXPECT_FALSE(
        PageProbe::visible(kDockShopPage, {EUIDockShop_RefreshPanel, EUIDockShop_FreeTimes}));
    ASSERT_TRUE(
        PageProbe::press(kDockShopPage, {EUIDockShop_RefreshPanel, EUIDockShop_RefreshButton}));
    EXPECT_EQ(harness.sentAs<protocol::SingleInt32>(DOCK_REFRESH_REQ).size(), 1u);
    harness.injectPacket(DOCK_REFRESH_ACK, "");
    EXPECT_FALSE(UI_HasPageLayer("UI/Waiting_connect"));

    // Both answers are injected without a buy request before them: the pop-up depends on whether
    // the answer's id is in the current list. 77 is not, 1 is.
    protocol::SingleInt32 ack;
    ack.set_id(77);  // not held: no reward
    harness.injectPacket(DOCK_BUY_ITEM_ACK, ack.SerializeAsString());
    EXPECT_FALSE(UI_HasPageLayer(kItemReward));
    ack.set_id(1);
    harness.injectPacket(DOCK_BUY_ITEM_ACK, ack.SerializeAsString());
    EXPECT_TRUE(UI_HasPageLayer(kItemReward));
    // The list changes only with the next notice.
    EXPECT_EQ(Shop_GetDockInfo()->items(0).status(), 0);
}

// Each case is a path of tags from the page down to a widget, with the kind expected there. Code
// that finds a widget by tag and casts it without a check, as the tests above do, relies on these
// kinds.
TEST(DockShopLayout, Kinds) {
    std::vector<polis::test::PageTag> cases = {
        {{EUIDockShop_BackNode, EUIDockShop_Back}, "Button"},
        {{EUIDockShop_Title}, "Text"},
        {{EUIDockShop_DiamondShop}, "Button"},
        {{EUIDockShop_Diamonds}, "Text"},
        {{EUIDockShop_RefreshPanel, EUIDockShop_RefreshText}, "Text"},
        {{EUIDockShop_RefreshPanel, EUIDockShop_RefreshButton}, "Button"},
        {{EUIDockShop_RefreshPanel, EUIDockShop_CountDown}, "TextBMFont"},
        {{EUIDockShop_RefreshPanel, EUIDockShop_CostImage1}, "ImageView"},
        {{EUIDockShop_RefreshPanel, EUIDockShop_CostImage2}, "ImageView"},
        {{EUIDockShop_RefreshPanel, EUIDockShop_Cost}, "Text"},
        {{EUIDockShop_RefreshPanel, EUIDockShop_FreeTimes}, "Text"},
        {{EUIDockShop_SalePanel, EUIDockShop_SaleName}, "Text"},
        {{EUIDockShop_SalePanel, EUIDockShop_SaleSold}, "ImageView"},
        {{EUIDockShop_SalePanel, EUIDockShop_SaleBuy}, "Button"},
        {{EUIDockShop_SalePanel, EUIDockShop_SaleIcon}, "ImageView"},
        {{EUIDockShop_SalePanel, EUIDockShop_SaleCaption}, "Text"},
        {{EUIDockShop_SalePanel, EUIDockShop_SaleBuy, EUIDockShop_SaleFull}, "Text"},
        {{EUIDockShop_SalePanel, EUIDockShop_SaleBuy, EUIDockShop_SalePrice}, "Text"},
        {{EUIDockShop_SalePanel, EUIDockShop_SaleBuy, EUIDockShop_SaleCostIcon}, "ImageView"},
        {{EUIDockShop_SalePanel, EUIDockShop_SaleDiscount}, "Text"},
        {{EUIDockShop_List}, "ListView"},
        {{EUIDockShop_RowTemplate}, "Layout"},
        {{EUIDockShop_LockedTemplate}, "Layout"},
        {{EUIDockShop_LockedTemplate, EUIDockShop_RowName}, "Text"},
        {{EUIDockShop_LockedTemplate, EUIDockShop_RowIcon}, "ImageView"},
        {{EUIDockShop_LockedTemplate, EUIDockShop_RowBackground}, "ImageView"},
    };
    for (auto [tag, kind] :
         std::vector<std::pair<int, const char*>>{{EUIDockShop_RowBuy, "Button"},
                                                  {EUIDockShop_RowName, "Text"},
                                                  {EUIDockShop_RowDesc, "Text"},
                                                  {EUIDockShop_RowIcon, "ImageView"},
                                                  {EUIDockShop_RowCaption, "Text"},
                                                  {EUIDockShop_RowSold, "ImageView"},
                                                  {EUIDockShop_RowDiscount, "Text"},
                                                  {EUIDockShop_RowBackground, "ImageView"}})
        cases.push_back({{EUIDockShop_RowTemplate, tag}, kind});
    // The prices and the cost icon sit inside the row's buy button, so their paths are one tag
    // longer than those of the other row widgets.
    for (int tag : {EUIDockShop_RowFull, EUIDockShop_RowPrice})
        cases.push_back({{EUIDockShop_RowTemplate, EUIDockShop_RowBuy, tag}, "Text"});
    cases.push_back(
        {{EUIDockShop_RowTemplate, EUIDockShop_RowBuy, EUIDockShop_RowCostIcon}, "ImageView"});
    // The tag's tens tell the parts of a resource entry apart: entry 3 has its button at 3, its
    // text at 13 and its images at 23 and 33.
    for (int i = 1; i <= 4; ++i) {
        cases.push_back({{EUIDockShop_ResPanel, i}, "Button"});
        cases.push_back({{EUIDockShop_ResPanel, 10 + i}, "Text"});
        cases.push_back({{EUIDockShop_ResPanel, 20 + i}, "ImageView"});
        cases.push_back({{EUIDockShop_ResPanel, 30 + i}, "ImageView"});
    }
    PageProbe::expectLayoutKinds(kDockShopPage, cases);
}

}  // namespace
