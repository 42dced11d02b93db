// The page check's shops and rewards: the diamond shop and a package's detail, a pushed offer,
// VIP and an item's information, the bag's buy dialog, the prize centre, the dock's shop and
// the reward pop-ups that follow a claim, a buy or a use.
#include "CProto.pb.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Gamelogic/Store.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/event/prize.h"
#include "game/shopbag/shopbag/ShopDock.h"
#include "game/shopbag/shopbag/shopbag.h"
#include "game/ui/items/Vip.h"
#include "game/ui/menubar/MainMenuBar/DiamondShop.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace polis::test::page_check_shop {
namespace {

constexpr int kBarDiamondButton = 133;  // in the menu bar's top panel
constexpr int kBarVipButton = 134;
constexpr int kBarBagButton = 12;  // in its right panel
constexpr int kBarAwardPanel = 148, kBarAwardButton = 1949;
constexpr int kItemInfoClose = 258;

bool opens(EndToEnd& e2e, const char* page) {
    return e2e.runUntil([page] { return PageProbe::isOpen(page); }, 300);
}

// The diamond shop from the menu bar, a package's detail from its "more", then an offer the
// server pushes while the player is in the city.
void diamondShopRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(
        PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TopPanel, kBarDiamondButton}));
    PAGE_ROAD_STEP(opens(e2e, kDiamondShopPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kDiamondShopPage, {EUIDiamondShop_List, EUIIapPanel_More}));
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
    PAGE_ROAD_STEP(PageProbe::press(kShopBagBuyPage, EUIShopBagBuy_Get));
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
        PageWatch watch({});
        bool shown = false;
        PAGE_ROAD_STEP(e2e.runUntil(
            [&] {
                watch.look([](const std::string& page) { return page == kRewardItemPage; });
                shown = shown || PageProbe::isOpen(kRewardItemPage);
                return shown && !PageProbe::isOpen(kRewardItemPage);
            },
            600));
        PAGE_ROAD_STEP(e2e.runUntil([&] { return prizeRows()->getItems().size() < left; }, 300));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    }
}

// A dock in the seeded city, on its lot by the water.
void withDock(devserver::Server& s) {
    s.run([&] {
        (*s.world().player(kSeededPlayer))["buildings"].push_back(
            {{"id", 60}, {"type", MainCity_Type_Dock}, {"slot", 6}, {"level", 1}});
    });
}

// The dock's shop from a tap on the dock, then its sale bought.
void dockRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.tapCityBuilding(MainCity_Type_Dock));
    PAGE_ROAD_STEP(opens(e2e, kDockShopPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kDockShopPage, {EUIDockShop_SalePanel, EUIDockShop_SaleBuy}));
    PAGE_ROAD_STEP(opens(e2e, kRewardItemPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

const PageArea& area() {
    static const PageArea a = {
        "shops and rewards",
        {
            {"the diamond shop, a package's detail and a pushed offer", nullptr, diamondShopRoad},
            {"VIP and a chest's item", nullptr, vipRoad},
            {"the bag's buy dialog and a buy", nullptr, bagRoad},
            {"the prize centre and a claim", prizeOfTenKinds, prizeRoad},
            {"the dock's shop and its sale bought", withDock, dockRoad},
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
