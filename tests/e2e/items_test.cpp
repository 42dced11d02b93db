// Items, the dock and VIP against the development server over loopback sockets: a speed-up item
// bought in the bag's dialog shortens a running upgrade, a resource item raises its resource, a
// dock offer is bought once (and refused, saying why, when the player cannot pay), and a VIP chest
// is sold once.
#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamestate/logostate.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/shopbag/shopbag/ShopDock.h"
#include "game/shopbag/shopbag/shopbag.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/BuildingLvup.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/items/Material_List.h"
#include "game/ui/items/Vip.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CProgManager.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace polis::test {
namespace {

constexpr int kFoodItem = 101;  // 1000 food; the guest holds three
constexpr int kFoodPerItem = 1000;
constexpr int64_t kHourItemMs = 3'600'000;  // what one use of kHourItem takes off

constexpr int kBarVipButton = 134;  // the menu bar's VIP (in its top panel)

int held(int itemId) {
    return Util_GetItemCount(itemId);
}
int64_t diamonds() {
    return CommUIFunc_GetResNumByResType(RES_DIAMOND);
}

class ItemsEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        ASSERT_TRUE(e2e.playToCity());
    }
    EndToEnd e2e;
};

TEST_F(ItemsEndToEnd, ABoughtSpeedUpShortensARunningUpgrade) {
    // The bag's dialog buys one: its price is taken once and the item arrives.
    const int64_t before = diamonds();
    const int owned = held(kHourItem);  // the seeded one
    ShopBag_BuyOrUseMoreOpen(kHourItem, true);
    ASSERT_TRUE(PageProbe::press(kShopBagBuyPage, EUIShopBagBuy_Get));
    ASSERT_TRUE(e2e.runUntil(
        [&] { return held(kHourItem) == owned + 1 && diamonds() == before - 36; }, 300));
    // The answer that follows ends the wait.
    EXPECT_TRUE(e2e.runUntil([] { return !UI_HasPageLayer("UI/Waiting_connect"); }, 300));

    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairFirst));
    ASSERT_TRUE(PageProbe::press(kBuildingLvupPage, EUIBuildingLvup_UpgradeButton));
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    ASSERT_TRUE(
        e2e.runUntil([&] { return progs->GetProgData(enProgType_Build, kBarracksId); }, 300));
    const int64_t end = progs->GetProgData(enProgType_Build, kBarracksId)->GetProgEnd();

    // One hour item takes its hour off, or ends the upgrade when less was left; one is spent.
    // Within the free time the ring offers the free finish and no speed-up, so the speed-up
    // page opens by call.
    SpeedUp_OpenSpeedUpPage(enProgType_Build, kBarracksId);
    ASSERT_TRUE(PageProbe::isOpen(kSpeedUpPage));
    ASSERT_TRUE(e2e.useSpeedUpItem());
    ASSERT_TRUE(e2e.runUntil([&] { return held(kHourItem) == owned; }, 300));
    const bool endsNow = end - kHourItemMs <= e2e.server().nowMs();
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            const qorex::CProgData* r = progs->GetProgData(enProgType_Build, kBarracksId);
            return endsNow ? r == nullptr : r && r->GetProgEnd() == end - kHourItemMs;
        },
        600));
    e2e.runFrames(10);
    EXPECT_EQ(held(kHourItem), owned);
}

TEST_F(ItemsEndToEnd, AResourceItemRaisesItsResource) {
    ASSERT_EQ(held(kFoodItem), 3);
    const int64_t food = CommUIFunc_GetResNumByResType(RES_FOOD);
    ASSERT_TRUE(e2e.useFromBag(kFoodItem));
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return held(kFoodItem) == 2 &&
                   CommUIFunc_GetResNumByResType(RES_FOOD) == food + kFoodPerItem;
        },
        300));
    // Asking for more than is held is refused and changes nothing.
    protocol::UseItemInfo tooMany;
    tooMany.set_itemid(kFoodItem);
    tooMany.set_optype(0);
    tooMany.set_itemcnt(3);
    // A forged count: the bag's use sends what the player holds.
    Packet_Full(USE_ITEM_REQ, tooMany);
    ASSERT_TRUE(e2e.runUntil([&] { return e2e.server().receivedCount(USE_ITEM_REQ) == 2; }, 300));
    e2e.runFrames(10);
    EXPECT_EQ(held(kFoodItem), 2);
    EXPECT_EQ(CommUIFunc_GetResNumByResType(RES_FOOD), food + kFoodPerItem);
}

TEST_F(ItemsEndToEnd, TheInstantBuyListBuysIntoTheBagAtItsRowsPrice) {
    const int had = held(kFoodItem);
    const int64_t before = diamonds();
    Material_Single_OpenPage(kFoodItem);
    ASSERT_TRUE(PageProbe::isOpen(kMaterialSinglePage));
    ASSERT_EQ(Material_Single_RowItems(), std::vector<int>{kFoodItem});
    auto* list = static_cast<engine::ListView*>(
        PageProbe::widget(kMaterialSinglePage, EUIMaterialList_List));
    ASSERT_NE(list, nullptr);
    engine::Node* offer = UI_GetNode(list, 1);  // the first offer row
    ASSERT_NE(offer, nullptr);
    std::string shown = PageProbe::textOf(UI_GetNode(offer, EUIMaterialList_RowPrice));
    std::erase(shown, ',');
    ASSERT_FALSE(shown.empty());
    const int64_t price = std::stoll(shown);
    ASSERT_TRUE(
        PageProbe::press(kMaterialSinglePage, {EUIMaterialList_List, 1, EUIMaterialList_RowBuy}));
    ASSERT_TRUE(e2e.runUntil(
        [&] { return held(kFoodItem) == had + 1 && diamonds() == before - price; }, 300));
    e2e.runFrames(10);
    EXPECT_EQ(held(kFoodItem), had + 1);
    EXPECT_EQ(diamonds(), before - price);
}

TEST_F(ItemsEndToEnd, ADockOfferIsSoldOnce) {
    ASSERT_NE(Shop_GetDockInfo(), nullptr);
    // A tap on a built dock opens its shop; the seeded city has none, so the shop opens by call.
    Shop_Open();
    ASSERT_TRUE(PageProbe::isOpen(kDockShopPage));
    EXPECT_EQ(PageProbe::text(kDockShopPage, EUIDockShop_Title), "Store");
    const protocol::ProDockItemInfo offer = Shop_GetDockInfo()->items(0);
    ASSERT_EQ(offer.type(), SPECIAL_ITEM);
    const int64_t before = diamonds();
    const int had = held(offer.item().id());
    ASSERT_TRUE(PageProbe::press(kDockShopPage, {EUIDockShop_SalePanel, EUIDockShop_SaleBuy}));
    ASSERT_TRUE(e2e.runUntil([&] { return Shop_GetDockInfo()->items(0).status() > 0; }, 300));
    EXPECT_EQ(diamonds(), before - Shop_DiscountedPrice(offer));
    EXPECT_EQ(held(offer.item().id()), had + offer.item().amount());
    EXPECT_TRUE(UI_HasPageLayer("UI/UI_Reward_Item_Show"));
    auto* buy = static_cast<engine::Widget*>(
        PageProbe::widget(kDockShopPage, {EUIDockShop_SalePanel, EUIDockShop_SaleBuy}));
    EXPECT_FALSE(buy->isEnabled());

    // Asked again, the server refuses: nothing more is taken. The page's buy is disabled now, so
    // only a forged order asks again.
    protocol::SingleInt32 again;
    again.set_id(offer.id());
    Packet_Full(DOCK_BUY_ITEM_REQ, again);
    ASSERT_TRUE(
        e2e.runUntil([&] { return e2e.server().receivedCount(DOCK_BUY_ITEM_REQ) == 2; }, 300));
    e2e.runFrames(10);
    EXPECT_EQ(diamonds(), before - Shop_DiscountedPrice(offer));
    EXPECT_EQ(held(offer.item().id()), had + offer.item().amount());
}

// An offer the player cannot pay: the server refuses it for want of diamonds and takes nothing,
// and the box says what is short.
TEST_F(ItemsEndToEnd, ADockOfferThePlayerCannotPayIsRefusedSayingWhatIsShort) {
    e2e.server().run([&] { (*e2e.server().world().player(1001))["resources"]["6"] = 0; });
    Shop_Open();
    ASSERT_TRUE(PageProbe::isOpen(kDockShopPage));
    const int had = held(Shop_GetDockInfo()->items(0).item().id());
    ASSERT_TRUE(PageProbe::press(kDockShopPage, {EUIDockShop_SalePanel, EUIDockShop_SaleBuy}));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    EXPECT_EQ(PageProbe::boxBody(), "Not enough diamonds.");
    EXPECT_EQ(Shop_GetDockInfo()->items(0).status(), 0);
    EXPECT_EQ(held(Shop_GetDockInfo()->items(0).item().id()), had);
}

TEST_F(ItemsEndToEnd, AVipChestIsSoldOnce) {
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetIntParam("VIP"), 2);
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TopPanel, kBarVipButton}));
    ASSERT_TRUE(PageProbe::isOpen(kVipPage));
    ASSERT_EQ(Vip_GetSelectedLevel(), 2);
    const int64_t before = diamonds();
    ASSERT_TRUE(PageProbe::press(kVipPage, {EUIVip_Bottom, EUIVip_Buy}));
    auto* buy =
        static_cast<engine::Widget*>(PageProbe::widget(kVipPage, {EUIVip_Bottom, EUIVip_Buy}));
    ASSERT_TRUE(e2e.runUntil([&] { return !buy->isEnabled(); }, 300));
    EXPECT_EQ(diamonds(), before - 200);
    EXPECT_GT(held(204), 0);  // the chest's speed-ups

    // A second claim of the same chest is refused. The page offers neither (its buy is disabled,
    // a higher chest's buy is hidden), so forged orders ask.
    protocol::SingleInt32 again;
    again.set_id(2);
    Packet_Full(VIP_CHEST_REQ, again);
    ASSERT_TRUE(e2e.runUntil([&] { return e2e.server().receivedCount(VIP_CHEST_REQ) == 2; }, 300));
    e2e.runFrames(10);
    EXPECT_EQ(diamonds(), before - 200);
    // A chest above the level reached is refused as well.
    again.set_id(3);
    Packet_Full(VIP_CHEST_REQ, again);
    ASSERT_TRUE(e2e.runUntil([&] { return e2e.server().receivedCount(VIP_CHEST_REQ) == 3; }, 300));
    e2e.runFrames(10);
    EXPECT_EQ(diamonds(), before - 200);
}

}  // namespace
}  // namespace polis::test
