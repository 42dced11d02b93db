// The alliance shop: unlocked goods by id with their stock rules, locked goods of the shop table
// leading to their technology, buying and the stock notice, and the records in reverse order.
#include "game/union/union_shop.h"
#include "game/Enum/Cmd.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "script/Registry.h"
#include "tests/support/PageProbe.h"
#include "tests/support/UnionMoreFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Drives the alliance shop through injected server messages and reads the result back from the
// page's rows. The tests join an alliance first, then either open the shop and answer its list
// request or inject the records directly. The goods list is shared state: later buy acks and stock
// notices change the counts that Union_ShopGoods returns, so the order of messages inside a test
// matters.
class UnionShop : public UnionMoreFixture {
  protected:
    static protocol::AllianceShopGoods good(int id, int item, int left, int price = 50) {
        protocol::AllianceShopGoods g;
        g.set_goodsid(id);
        g.set_itemid(item);
        g.set_leftcnt(left);
        g.set_price(price);
        return g;
    }
    void open(std::initializer_list<protocol::AllianceShopGoods> goods) {
        // The page is opened before the list is injected, so the ack arrives as the answer to an
        // open shop.
        Union_Shop();
        protocol::AllianceShopList ack;
        for (const auto& g : goods) *ack.add_goods() = g;
        inject(ALLIANCE_SHOP_LIST_ACK, ack);
    }
    std::vector<engine::NodePtr> goodsRows() { return rows(kUnionShopPage, EUIUnionShop_List); }
    bool buyEnabled(const engine::NodePtr& row) {
        // A missing node or one of another kind gives a null cast and counts as not enabled.
        auto* b = dynamic_cast<engine::Widget*>(UI_GetNode(row.get(), EUIUnionShop_RowBuy));
        return b && b->isVisible() && b->isEnabled();
    }
};

TEST_F(UnionShop, UnlockedGoodsFirstThenTheLockedOnes) {
    joinAs(1);
    // The goods arrive as 2, 1, 9, so the id order of the rows has to come from the shop itself.
    // Good 9 adds no row to the four.
    open({good(2, 204, 0), good(1, 201, 3), good(9, 999, 1)});  // item 999 has no row
    EXPECT_FALSE(waiting());
    const auto r = goodsRows();
    // Goods 1 and 2 unlocked in id order, then goods 3 and 4 locked; good 5 is not in the shop.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(rowText(r[0], EUIUnionShop_RowName), "Speed-up 1 min");
    EXPECT_TRUE(buyEnabled(r[0]));
    EXPECT_EQ(rowText(r[0], EUIUnionShop_RowStock), "Left: 3");
    EXPECT_FALSE(rowVisible(r[0], EUIUnionShop_RowSoldOut));

    EXPECT_EQ(rowText(r[1], EUIUnionShop_RowName), "Speed-up 1 h");
    EXPECT_FALSE(buyEnabled(r[1]));
    // buyEnabled is also false for a hidden button. This check tells the sold-out row, whose
    // button stays visible but disabled, from a locked row, which has none showing.
    EXPECT_TRUE(rowVisible(r[1], EUIUnionShop_RowBuy));
    EXPECT_TRUE(rowVisible(r[1], EUIUnionShop_RowSoldOut));
    EXPECT_TRUE(rowVisible(r[1], EUIUnionShop_RowDim));
    EXPECT_FALSE(rowVisible(r[1], EUIUnionShop_RowStock));

    EXPECT_EQ(rowText(r[2], EUIUnionShop_RowName), "Food 1K");
    EXPECT_FALSE(rowVisible(r[2], EUIUnionShop_RowBuy));
    EXPECT_TRUE(rowVisible(r[2], EUIUnionShop_RowLock));
    EXPECT_EQ(rowText(r[2], EUIUnionShop_RowLockedTip), "Not available yet");

    // The locked good leads to its technology, the packed level dropped.
    int jumped = 0;
    // The registered function is replaced by one that only records its argument, so the id passed
    // on can be checked without a technology page.
    script::Registry::instance().define<void(int)>("Union_Reseach_JumpToPreCondTech_2",
                                                   [&](int id) { jumped = id; });
    ASSERT_TRUE(pressNode(r[2].get()));
    EXPECT_EQ(jumped, 1303);
    EXPECT_FALSE(PageProbe::isOpen(kUnionShopPage));
}

TEST_F(UnionShop, BuyingLowersTheStockAndShowsTheItemEvenWhenClosed) {
    joinAs(1);
    open({good(1, 201, 1)});
    ASSERT_TRUE(pressNode(UI_GetNode(goodsRows()[0].get(), EUIUnionShop_RowBuy)));
    protocol::AllianceShopBuy ask;
    ASSERT_TRUE(lastSent(ALLIANCE_SHOP_BUY_REQ, ask));
    EXPECT_EQ(ask.goodsid(), 1);
    EXPECT_FALSE(waiting());
    protocol::SingleInt32 ack;
    ack.set_id(1);
    inject(ALLIANCE_SHOP_BUY_ACK, ack);
    // The ack carries just the good's id, so the count is lowered on the client: 1 becomes 0.
    EXPECT_EQ(Union_ShopGoods()[0].leftcnt(), 0);
    // The rows are fetched again after each message, so the check does not depend on the page
    // keeping its old row nodes.
    EXPECT_FALSE(buyEnabled(goodsRows()[0]));
    EXPECT_TRUE(PageProbe::isOpen(kRewardItemPage));

    // A stock notice sets the server's count; while closed it changes nothing.
    inject(ALLIANCE_SHOP_SOLD_OUT_NTF, good(1, 201, 4));
    EXPECT_EQ(Union_ShopGoods()[0].leftcnt(), 4);
    EXPECT_TRUE(buyEnabled(goodsRows()[0]));
    UI_ClosePageLayerByName(kUnionShopPage);
    settle();
    inject(ALLIANCE_SHOP_SOLD_OUT_NTF, good(1, 201, 9));
    EXPECT_EQ(Union_ShopGoods()[0].leftcnt(), 4);
    // Unlike the notice, a buy ack still counts while the page is closed: the 9 was ignored, so 4
    // becomes 3.
    inject(ALLIANCE_SHOP_BUY_ACK, ack);
    EXPECT_EQ(Union_ShopGoods()[0].leftcnt(), 3);
}

TEST_F(UnionShop, RecordsAreListedFromTheLast) {
    joinAs(1);
    protocol::AllianceShopRecordList ack;
    for (const char* name : {"first", "second", "third"}) {
        auto* r = ack.add_record();
        r->set_username(name);
        r->set_buytime(1700000000000);
        r->mutable_item()->set_id(201);
    }
    // This record is the last one sent, so it would head the reversed list if it were not skipped.
    ack.add_record()->mutable_item()->set_id(999);  // no item row: left out
    // No call opens the record page here; the ack alone brings it up.
    inject(ALLIANCE_SHOP_RECORD_ACK, ack);
    std::vector<std::string> names;
    for (const auto& r : rows(kUnionShopRecordPage, EUIUnionShopRecord_List))
        names.push_back(rowText(r, EUIUnionShopRecord_RowBuyer));
    EXPECT_EQ(names, (std::vector<std::string>{"third", "second", "first"}));
    EXPECT_FALSE(PageProbe::visible(kUnionShopRecordPage, EUIUnionShopRecord_Empty));
    UI_ClosePageLayerByName(kUnionShopRecordPage);
    settle();
    // An empty list opens the page too, this time with the empty notice.
    inject(ALLIANCE_SHOP_RECORD_ACK, protocol::AllianceShopRecordList());
    EXPECT_TRUE(PageProbe::visible(kUnionShopRecordPage, EUIUnionShopRecord_Empty));
}

}  // namespace
}  // namespace polis::test
