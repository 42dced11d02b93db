// The page check's shops and rewards: the diamond shop and a package's detail, a pushed offer,
// VIP and an item's information, the bag's buy dialog, the prize centre, the dock's shop and
// the reward pop-ups that follow a claim, a buy or a use.
#include "CProto.pb.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Gamelogic/Store.h"
#include "game/UISystem/MessageBox/MessageBoxItem.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/event/prize.h"
#include "game/names/BuildingFuncMenu_Names.h"
#include "game/names/SpeedUpPage_Names.h"
#include "game/shopbag/shopbag/ShopDock.h"
#include "game/shopbag/shopbag/shopbag.h"
#include "game/ui/city/BuildingLvup.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/items/Material_List.h"
#include "game/ui/items/Vip.h"
#include "game/ui/menubar/MainMenuBar/DiamondShop.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/tasks/Task_Detail.h"
#include "game/ui/tasks/Task_List.h"
#include "qorex/CDataManager.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace polis::test::page_check_shop {
namespace {

constexpr int kBarDiamondButton = 133;  // in the menu bar's top panel
constexpr int kBarVipButton = 134;
constexpr int kBarBagButton = 12;                 // in its right panel
constexpr int kBarFood = 1838, kBarShield = 453;  // in its top panel
constexpr int kBarAwardPanel = 148, kBarAwardButton = 1949;
constexpr int kItemInfoClose = 258;

bool opens(EndToEnd& e2e, const char* page) {
    return e2e.runUntil([page] { return PageProbe::isOpen(page); }, 300);
}

// The shop's list after the seeded package: a plain diamond offer, a package on sale for two
// hours and an offer of the push kind for one, each panel of its own kind.
void packagesOfEveryKind(devserver::Server& s) {
    s.run([&] {
        const int64_t now = s.nowMs();
        const nlohmann::json marble = {{"Item", {{"ID", 301}, {"Amount", 3}}}, {"Type", 1}};
        const nlohmann::json gift = {{"Item", {{"ID", 4}, {"Amount", 1}}}, {"Type", 2}};
        const nlohmann::json speedUp = {{"Item", {{"ID", 204}, {"Amount", 2}}}, {"Type", 1}};
        nlohmann::json& packages = s.world().doc("platform")["iapPackages"];
        packages.push_back({{"ID", 1},
                            {"Type", IAP_COMMON_PKG},
                            {"ProductID", "gems_100"},
                            {"Title", "LC_OTHER_IAP_PurchaseS2"},
                            {"SubTitle2", "10%"},
                            {"Diamonds", 110},
                            {"Price", 99},
                            {"DisPrice", "$0.99"}});
        packages.push_back({{"ID", 8},
                            {"Type", IAP_SPECIAL_PKG},
                            {"ProductID", "gems_1200"},
                            {"Title", "LC_IAP_Package_builder"},
                            {"SubTitle1", "LC_IAP_Package_builder_sub"},
                            {"SubTitle2", "3 marble"},
                            {"Diamonds", 1200},
                            {"Price", 999},
                            {"DisPrice", "$9.99"},
                            {"EndTime", now + 7'200'000},
                            {"List", {marble, gift, speedUp}}});
        packages.push_back({{"ID", 9},
                            {"Type", IAP_PUSH_PKG},
                            {"ProductID", "gems_2500"},
                            {"Title", "LC_IAP_Package_builder"},
                            {"SubTitle1", "LC_IAP_Package_builder_sub"},
                            {"SubTitle2", "2 speed-ups"},
                            {"Diamonds", 2500},
                            {"Price", 1999},
                            {"DisPrice", "$19.99"},
                            {"EndTime", now + 3'600'000},
                            {"TitleCorlor", 1},
                            {"List", {speedUp, marble}}});
    });
}

// The diamond shop from the menu bar, moved through its panels, a package's detail from its
// "more", then an offer the server pushes while the player is in the city.
void diamondShopRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(
        PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TopPanel, kBarDiamondButton}));
    PAGE_ROAD_STEP(opens(e2e, kDiamondShopPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PageScrollThroughAndCheck(e2e, PageProbe::widget(kDiamondShopPage, EUIDiamondShop_List));
    engine::Node* more =
        PageProbe::widget(kDiamondShopPage, {EUIDiamondShop_List, EUIIapPanel_More});
    PAGE_ROAD_STEP(more);
    PageProbe::scrollIntoView(more);
    PAGE_ROAD_STEP(PageProbe::press(more));
    PAGE_ROAD_STEP(opens(e2e, kGodsDetailPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kGodsDetailPage, EUIGodsDetail_Close));
    PAGE_ROAD_STEP(
        PageProbe::press(kDiamondShopPage, {EUIDiamondShop_CloseFrame, EUIDiamondShop_Close}));
    PAGE_ROAD_STEP(PageSettle(e2e));
    protocol::IAPListInfo offers;
    protocol::IAPPackageInfo* offer = offers.add_list();
    offer->set_id(21);
    offer->set_type(IAP_PUSH_PKG);
    offer->set_productid("gems_gift");
    offer->set_title("LC_IAP_Package_builder");
    offer->set_subtitle1("LC_IAP_Package_builder_sub");
    offer->set_disprice("$9.99");
    offer->set_diamonds(900);
    offer->set_endtime(e2e.server().nowMs() + 3'600'000);
    for (auto [item, amount] : {std::pair{204, 2}, std::pair{301, 3}}) {
        protocol::IAPItemInfo* entry = offer->add_list();
        entry->set_type(1);
        entry->mutable_item()->set_id(item);
        entry->mutable_item()->set_amount(amount);
    }
    e2e.server().push(kSeededPlayer, IAP_LIST_NTF, offers);
    PAGE_ROAD_STEP(opens(e2e, kPushOfferPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// VIP from the menu bar, then a chest's item in information.
void vipRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TopPanel, kBarVipButton}));
    PAGE_ROAD_STEP(opens(e2e, kVipPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kVipPage, {EUIVip_Bottom, kVipChestImages[0]}));
    PAGE_ROAD_STEP(opens(e2e, "UI/item_info"));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press("UI/item_info", kItemInfoClose));
    PAGE_ROAD_STEP(PageSettle(e2e));
}

// The seeded player's items and VIP record on the server.
nlohmann::json& seededItems(devserver::Server& s) {
    return s.world().doc("items")["players"][std::to_string(kSeededPlayer)];
}

// A free VIP of level 3 for an hour, above the player's own level 2.
void withFreeVip(devserver::Server& s) {
    s.run([&] {
        nlohmann::json& vip = seededItems(s)["vip"];
        vip["freeLevel"] = 3;
        vip["freeSeconds"] = 3600;
    });
}

// VIP under a free VIP, then slid to the next level, whose chest holds three kinds.
void freeVipRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TopPanel, kBarVipButton}));
    PAGE_ROAD_STEP(opens(e2e, kVipPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::visible(kVipPage, {EUIVip_Top, EUIVip_FreeCountDown}));
    PAGE_ROAD_STEP(PageProbe::press(kVipPage, EUIVip_SlideHigher));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            return Vip_GetSelectedLevel() == 3 && PageProbe::visible(kVipPage, EUIVip_SlideLower) &&
                   PageProbe::visible(kVipPage, {EUIVip_Bottom, kVipChestImages[2]});
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // Slid back, the level before comes in from the other side.
    PAGE_ROAD_STEP(PageProbe::press(kVipPage, EUIVip_SlideLower));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            return Vip_GetSelectedLevel() == 2 && PageProbe::visible(kVipPage, EUIVip_SlideHigher);
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The bag from the menu bar: an item's buy dialog, then the buy.
void bagRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarBagButton}));
    PAGE_ROAD_STEP(opens(e2e, kShopBagPage));
    PAGE_ROAD_STEP(PageSettle(e2e));
    auto* list =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kShopBagPage, EUIShopBag_FirstList));
    PAGE_ROAD_STEP(list && !list->getItems().empty());
    engine::Node* get = nullptr;
    for (const auto& row : list->getItems()) {
        engine::Node* button = UI_GetNode(row.get(), EUIShopBag_RowGet);
        if (button && button->isVisible()) {
            get = button;
            break;
        }
    }
    PAGE_ROAD_STEP(get);
    PAGE_ROAD_STEP(PageProbe::press(get));
    PAGE_ROAD_STEP(opens(e2e, kShopBagBuyPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // One more, then one less; the slider pulled to its middle, then to its low end, which
    // stands for one.
    const auto count = [] { return PageProbe::text(kShopBagBuyPage, EUIShopBagBuy_Field); };
    PAGE_ROAD_STEP(PageProbe::press(kShopBagBuyPage, EUIShopBagBuy_Plus));
    PAGE_ROAD_STEP(count() == "2");
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kShopBagBuyPage, EUIShopBagBuy_Minus));
    PAGE_ROAD_STEP(count() == "1");
    engine::Node* slider = PageProbe::widget(kShopBagBuyPage, EUIShopBagBuy_Slider);
    PAGE_ROAD_STEP(slider);
    const engine::Size size = slider->getContentSize();
    PAGE_ROAD_STEP(
        PageProbe::pressAt(slider, slider->convertToWorldSpace({size.width / 2, size.height / 2})));
    PAGE_ROAD_STEP(count() != "1");
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::pressAt(slider, slider->convertToWorldSpace({1, size.height / 2})));
    PAGE_ROAD_STEP(count() == "1" && dynamic_cast<engine::Slider*>(slider)->getPercent() == 1);
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kShopBagBuyPage, EUIShopBagBuy_Get));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

constexpr int kFoodItem = 101;   // a thousand food, used many at once
constexpr int kShieldItem = 96;  // the shield the menu bar's button puts up
constexpr int kFoodChest = 600;  // a food chest the shop does not sell

// The player holds ten of the food item, a shield and twelve food chests.
void withItemsToUse(devserver::Server& s) {
    s.run([&] {
        nlohmann::json& items = seededItems(s)["items"];
        items[std::to_string(kFoodItem)] = 10;
        items[std::to_string(kShieldItem)] = 1;
        items[std::to_string(kFoodChest)] = 12;
    });
}

// The bag's first page's row of an item.
engine::Node* bagRow(int itemId) {
    auto* list =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kShopBagPage, EUIShopBag_FirstList));
    if (!list) return nullptr;
    for (const auto& row : list->getItems()) {
        engine::Node* use = UI_GetNode(row.get(), EUIShopBag_RowUse);
        if (use && use->getUserInt() == itemId) return row.get();
    }
    return nullptr;
}

// The bag's use of many: the food item's use dialog, one used; then the bag closed and the
// shield put up from the menu bar's shield button, whose item box offers the one held.
void bagUseRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarBagButton}));
    PAGE_ROAD_STEP(opens(e2e, kShopBagPage));
    PAGE_ROAD_STEP(PageSettle(e2e));
    engine::Node* food = bagRow(kFoodItem);
    PAGE_ROAD_STEP(food);
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(food, EUIShopBag_RowUse)));
    PAGE_ROAD_STEP(opens(e2e, kShopBagBuyPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kShopBagBuyPage, EUIShopBagBuy_Ok));
    PAGE_ROAD_STEP(e2e.runUntil(
        [&] {
            return !PageProbe::isOpen(kShopBagBuyPage) &&
                   PageProbe::textOf(UI_GetNode(food, EUIShopBag_RowOwnCount)) == "9";
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kShopBagPage, {EUIShopBag_BackNode, EUIShopBag_Back}));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TopPanel, kBarShield}));
    PAGE_ROAD_STEP(opens(e2e, kMessageBoxItemPage.data()));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::text(kMessageBoxItemPage, kItemBoxOwnedCountTag) == "1");
    PAGE_ROAD_STEP(PageProbe::press(kMessageBoxItemPage, kItemBoxUseTag));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            return !PageProbe::isOpen(kMessageBoxItemPage) && Util_GetItemCount(kShieldItem) == 0;
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The food items from the menu bar's food: a food chest used, whose batch buttons then show
// over its row, and a batch of ten used.
void batchUseRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TopPanel, kBarFood}));
    PAGE_ROAD_STEP(opens(e2e, kMaterialListPage));
    PAGE_ROAD_STEP(PageSettle(e2e));
    const std::vector<int> rows = Material_List_RowItems();
    const auto at = std::find(rows.begin(), rows.end(), kFoodChest);
    PAGE_ROAD_STEP(at != rows.end());
    auto* list =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kMaterialListPage, EUIMaterialList_List));
    PAGE_ROAD_STEP(list);
    engine::Node* chest = list->getItem(static_cast<int>(at - rows.begin()));
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(chest, EUIMaterialList_RowUse)));
    PAGE_ROAD_STEP(e2e.runUntil(
        [&] {
            return PageProbe::visible(kMaterialListPage, EUIMaterialList_BatchPanel) &&
                   PageProbe::textOf(UI_GetNode(chest, EUIMaterialList_RowOwnCount)) == "11";
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kMaterialListPage,
                                    {EUIMaterialList_BatchPanel, EUIMaterialList_BatchFirst}));
    PAGE_ROAD_STEP(e2e.runUntil(
        [&] { return PageProbe::textOf(UI_GetNode(chest, EUIMaterialList_RowOwnCount)) == "1"; },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

constexpr int kMinuteSpeedUp = 58;  // the common one-minute speed-up

// Ten one-minute speed-ups, and an archery range of level 4 under a senate of level 5: its
// upgrade takes over ten minutes.
void withSpeedUps(devserver::Server& s) {
    s.run([&] { seededItems(s)["items"][std::to_string(kMinuteSpeedUp)] = 10; });
    seedBuilding(s, MainCity_Type_ArcheryRange, 4);
    seedBuilding(s, MainCity_Type_Senate, 5);
}

// The archery range's upgrade, then its speed-up page from its ring: one one-minute
// speed-up used offers the batch of the rest over it, which is used in turn.
void speedUpBatchRoad(EndToEnd& e2e) {
    constexpr int kArcheryRangeId = 2;
    PAGE_ROAD_STEP(PageUpgradeStarted(e2e, MainCity_Type_ArcheryRange, kArcheryRangeId));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_ArcheryRange, kBuildingMenuPairFirst));
    PAGE_ROAD_STEP(opens(e2e, kSpeedUpPage));
    PAGE_ROAD_STEP(PageSettle(e2e));
    engine::Node* use = PageSpeedUpUsed(kMinuteSpeedUp);
    PAGE_ROAD_STEP(use);
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            return PageProbe::visible(kSpeedUpPage, EUISpeedUpPage_BatchUseButton) &&
                   Util_GetItemCount(kMinuteSpeedUp) == 9;
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // The batch button takes the use button's place while it shows.
    PAGE_ROAD_STEP(!use->isVisible());
    PAGE_ROAD_STEP(PageProbe::press(kSpeedUpPage, EUISpeedUpPage_BatchUseButton));
    // The batch fills the time left after the free finish's window: four more of the nine.
    PAGE_ROAD_STEP(e2e.runUntil(
        [&] { return Util_GetItemCount(kMinuteSpeedUp) == 5 && use->isVisible(); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// A prize of ten kinds of items before the seeded one: its row fills every slot, its claim every
// panel of the reward.
void prizeOfTenKinds(devserver::Server& s) {
    s.run([&] {
        nlohmann::json& prizes = s.world().doc("quests")["users"]["default"]["prizes"];
        nlohmann::json items = nlohmann::json::array();
        for (int id : {101, 201, 96, 39, 102, 103, 104, 202, 97, 69})
            items.push_back({{"ID", id}, {"Amount", 2}});
        const nlohmann::json prize = {{"Type", 401}, {"info", {{"Item", items}}}};
        prizes.insert(prizes.begin(), prize);
    });
}

// The prize centre's rows.
engine::ListView* prizeRows() {
    return dynamic_cast<engine::ListView*>(PageProbe::widget(kAwardCenterPage, kPrizeList));
}

// The prize centre from the menu bar's award button, then each prize claimed from the top until
// the centre is empty.
void prizeRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            return PageProbe::visible(kMainMenuBarPage, {kBarAwardPanel, kBarAwardButton});
        },
        300));
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {kBarAwardPanel, kBarAwardButton}));
    PAGE_ROAD_STEP(opens(e2e, kAwardCenterPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(prizeRows() && !prizeRows()->getItems().empty());
    while (!prizeRows()->getItems().empty()) {
        const size_t left = prizeRows()->getItems().size();
        PAGE_ROAD_STEP(
            PageProbe::press(UI_GetNode(prizeRows()->getItems().at(0).get(), kPrizeRowClaim)));
        // The reward pop-up closes itself soon after it opens: it is checked as it shows.
        PAGE_ROAD_STEP(PageRewardShownAndGone(e2e));
        PAGE_ROAD_STEP(e2e.runUntil([&] { return prizeRows()->getItems().size() < left; }, 300));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    }
}

constexpr int kActivityItem = 101;  // the seeded activity reward, one of it

// The claim of a day's activity rolls a multiplier of two.
void withCriticalActivity(devserver::Server& s) {
    s.run([&] { s.world().doc("quests")["users"]["default"]["eventItem"]["Crit"] = 2; });
}

// An upgrade finished at once reaches the building activity; its reward, claimed from the
// activities' list, pops up with the multiplier's badge, and the bag gets it twice.
void criticalActivityRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairFirst));
    PAGE_ROAD_STEP(opens(e2e, kBuildingLvupPage));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kBuildingLvupPage, EUIBuildingLvup_InstantButton));
    PAGE_ROAD_STEP(e2e.runUntil([] { return Task_List_GetCanGettingCount(2) == 1; }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(e2e.openTaskDetail(2));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kTaskDetailPage, kDetailList));
    PAGE_ROAD_STEP(list && !list->getItems().empty());
    const int before = Util_GetItemCount(kActivityItem);
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(list->getItems()[0].get(), kEventClaim)));
    PAGE_ROAD_STEP(PageRewardShownAndGone(e2e));
    PAGE_ROAD_STEP(
        e2e.runUntil([&] { return Util_GetItemCount(kActivityItem) == before + 2; }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// A dock in the seeded city, on its lot by the water, under a senate of level 10, from which
// every resource is shown.
void withDock(devserver::Server& s) {
    s.run([&] {
        (*s.world().player(kSeededPlayer))["buildings"].push_back(
            {{"id", 60}, {"type", MainCity_Type_Dock}, {"slot", 6}, {"level", 1}});
    });
    seedBuilding(s, MainCity_Type_Senate, 10);
}

// The dock's refresh pressed, its new offers come: true once the page shows `freeLeft` free
// refreshes left, or the price once none is.
bool dockRefreshed(EndToEnd& e2e, int freeLeft) {
    if (!PageProbe::press(kDockShopPage, {EUIDockShop_RefreshPanel, EUIDockShop_RefreshButton}))
        return false;
    return e2e.runUntil(
        [freeLeft] {
            const protocol::DockInfo* dock = Shop_GetDockInfo();
            return dock && dock->freetimes() == freeLeft &&
                   PageProbe::visible(kDockShopPage,
                                      {EUIDockShop_RefreshPanel,
                                       freeLeft > 0 ? EUIDockShop_FreeTimes : EUIDockShop_Cost});
        },
        300);
}

// The dock's shop from a tap on the dock, then its sale bought, then its offers renewed until no
// free refresh is left and the refresh shows its price.
void dockRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.tapCityBuilding(MainCity_Type_Dock));
    PAGE_ROAD_STEP(opens(e2e, kDockShopPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kDockShopPage, {EUIDockShop_SalePanel, EUIDockShop_SaleBuy}));
    PAGE_ROAD_STEP(opens(e2e, kRewardItemPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kRewardItemPage); }, 600));
    PAGE_ROAD_STEP(dockRefreshed(e2e, 1));
    PAGE_ROAD_STEP(dockRefreshed(e2e, 0));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::text(kDockShopPage, {EUIDockShop_RefreshPanel, EUIDockShop_Cost}) ==
                   "20");
}

const PageArea& area() {
    static const PageArea a = {
        "shops and rewards",
        {
            {"the diamond shop, a package's detail and a pushed offer", packagesOfEveryKind,
             diamondShopRoad},
            {"VIP and a chest's item", nullptr, vipRoad},
            {"VIP under a free VIP, at the next level", withFreeVip, freeVipRoad},
            {"the bag's buy dialog and a buy", nullptr, bagRoad},
            {"the bag's use dialog and the bar's shield", withItemsToUse, bagUseRoad},
            {"a food chest used, then a batch of them", withItemsToUse, batchUseRoad},
            {"an upgrade sped up by one item, then by the batch", withSpeedUps, speedUpBatchRoad},
            {"the prize centre and a claim", prizeOfTenKinds, prizeRoad},
            {"a day's activity claimed with a multiplier", withCriticalActivity,
             criticalActivityRoad},
            {"the dock's shop, its sale bought and its offers renewed", withDock, dockRoad},
        },
        {
            "UI/Award_Center",
            "UI/Harvest_Res",
            "UI/UI_Reward_Item_Show",
            "UI/Vip",
            "UI/diamond_GodsDetail",
            "UI/diamond_Shop",
            "UI/diamond_returngif",
            "UI/dock_shop",
            "UI/item_info",
            "UI/ui_bag_buy",
        },
        {},
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheShopsAndRewards) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_shop
