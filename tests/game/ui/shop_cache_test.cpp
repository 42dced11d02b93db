// The shop's panel cache: one panel per package id listed, for the run's logins, the contents of
// its first fill, three rows in the shop and all in the detail page, and what a logout reload
// keeps.
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/reload.h"
#include "game/ui/menubar/MainMenuBar/DiamondShop.h"
#include "qorex/Cjson.h"
#include "script/KeptGlobals.h"
#include "tests/support/PageProbe.h"
#include "tests/support/ShopFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

class ShopCache : public ShopFixture {
  protected:
    static engine::ListView* rowsOf(engine::Widget* panel) {
        return UI_GetListView(panel, EUIIapPanel_Rows);
    }
    static std::vector<std::string> rowNames(engine::ListView* rows, int nameTag) {
        std::vector<std::string> out;
        for (const auto& row : rows->getItems())
            out.push_back(PageProbe::textOf(UI_GetNode(row.get(), nameTag)));
        return out;
    }
    static IAPPanelCache& cache() {
        return script::KeptGlobals::instance().keep<IAPPanelCache>(kIAPPanelCacheGlobal);
    }
};

TEST_F(ShopCache, APanelIsBuiltOncePerPackageIdAndKeepsTheRowsOfItsFirstFill) {
    openShop(listOf(
        {package(1, IAP_COMMON_PKG, "LC_IAP_Package_builder", 5), package(2, IAP_COMMON_PKG)}));
    engine::Widget* first = shownPanel(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(rowNames(rowsOf(first), EUIIapRow_Name),
              (std::vector<std::string>{"Food 1K", "Wood 1K", "Grand alliance gift"}));
    engine::ListView* rows = rowsOf(first);
    const auto* icon = UI_GetImageView(rows->getItem(2), EUIIapRow_Icon);
    EXPECT_EQ(icon->getTextureFile(), "icon_box4.png");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(rows->getItem(1), EUIIapRow_Amount)), "2");

    // The next list changes package 1 and brings a new one: package 1's panel is the same, its
    // texts follow the list, its rows stay.
    protocol::IAPPackageInfo changed = package(1, IAP_COMMON_PKG, "LC_OTHER_PrizeCenter_Type1", 1);
    changed.set_diamonds(77);
    changed.set_disprice("$0.49");
    ASSERT_TRUE(pressDiamonds());
    answerList(listOf({package(3, IAP_COMMON_PKG), changed}));
    ASSERT_EQ(shopList()->getItems().size(), 2u);
    EXPECT_EQ(shownPanel(1), first);
    EXPECT_EQ(rowsOf(first)->getItems().size(), 3u);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(first, EUIIapPanel_Diamonds)), "77");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(first, EUIIapPanel_Title)),
              "Monthly card: daily diamonds");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(first, EUIIapPanel_Price)), "$0.49");
    EXPECT_EQ(cache().size(), 2u);  // package 2 is no longer listed
}

TEST_F(ShopCache, OnlyTheLatestListsPanelsAndThoseOfTheListShownStayCached) {
    openShop(listOf(
        {package(1, IAP_COMMON_PKG), package(2, IAP_COMMON_PKG), package(3, IAP_COMMON_PKG)}));
    engine::Widget* third = shownPanel(2);
    EXPECT_EQ(cache().size(), 3u);
    ASSERT_TRUE(pressDiamonds());
    answerList(listOf({package(3, IAP_COMMON_PKG)}));
    EXPECT_EQ(shownPanel(0), third);
    EXPECT_EQ(cache().size(), 1u);

    // Pushed offers open the shop with a list of their own; the latest list's panels stay.
    const protocol::IAPListInfo offers =
        listOf({package(8, IAP_PUSH_PKG), package(9, IAP_PUSH_PKG)});
    MainMenuBar_OpenDiamondShop(&offers);
    EXPECT_EQ(cache().size(), 3u);
    MainMenuBar_OpenDiamondShop();
    EXPECT_EQ(shownPanel(0), third);
    EXPECT_EQ(cache().size(), 1u);
}

TEST_F(ShopCache, TheDetailPageShowsEveryContentOfThePackage) {
    openShop(listOf({package(1, IAP_COMMON_PKG, "LC_IAP_Package_builder", 5)}));
    PageProbe::press(UI_GetNode(shownPanel(0), EUIIapPanel_More));
    ASSERT_TRUE(PageProbe::isOpen(kGodsDetailPage));
    auto* list =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kGodsDetailPage, EUIGodsDetail_List));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rowNames(list, EUIGodsDetail_RowName),
              (std::vector<std::string>{"Food 1K", "Wood 1K", "Grand alliance gift", "Food 1K",
                                        "Wood 1K"}));
    EXPECT_EQ(PageProbe::text(kGodsDetailPage, {EUIGodsDetail_Head, EUIIapPanel_Diamonds}),
              "1,201");
    EXPECT_EQ(PageProbe::text(kGodsDetailPage, {EUIGodsDetail_Head, EUIIapPanel_SubTitle2}),
              "+10%");
    // The gift box keeps the template's picture here.
    EXPECT_EQ(UI_GetImageView(list->getItem(2), EUIGodsDetail_RowIcon)->getTextureFile(),
              "icon_item_default.png");
    // The backdrop closes the page: the player taps it below the panel, which covers its middle.
    ASSERT_TRUE(PageProbe::pressAt(PageProbe::widget(kGodsDetailPage, EUIGodsDetail_CloseBack),
                                   {320, 120}));
    EXPECT_FALSE(PageProbe::isOpen(kGodsDetailPage));
}

TEST_F(ShopCache, ALogoutReloadKeepsTheRunsListPricesAndPanelsAndForgetsThePendingOrder) {
    answerList(listOf({package(1, IAP_COMMON_PKG)}));
    std::unique_ptr<qorex::Cjson> prices = qorex::Cjson::Create(R"({"gems_1":"1,09 €"})");
    MaiMenuBar_IAPListPrice(*prices);
    ASSERT_TRUE(pressDiamonds());
    answerList(listOf({package(1, IAP_COMMON_PKG)}));
    engine::Widget* panel = shownPanel(0);
    PageProbe::press(UI_GetNode(panel, EUIIapPanel_Buy));

    PageProbe::freshScreen();
    game::reload_script_files();
    // The order of the last login is gone; the list, prices and the panel stay.
    protocol::IAPCommonRsp ok;
    ok.set_code(0);
    harness.injectPacket(IAP_SIGN_RSP, ok.SerializePartialAsString());
    EXPECT_TRUE(deviceCommands("pay").empty());
    MainMenuBar_OpenDiamondShop();
    EXPECT_EQ(shownPanel(0), panel);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(panel, EUIIapPanel_Price)), "1,09 €");
    answerList(listOf({package(1, IAP_COMMON_PKG)}));  // no second price query in this run
    EXPECT_EQ(deviceCommands("querySku").size(), 1u);

    // The logout's clear lets the next login build its panels afresh (marked, since a new panel
    // may take the freed one's address).
    panel->setName("panel of the last login");
    PageProbe::freshScreen();
    ClearIAPInfo();
    EXPECT_TRUE(cache().empty());
    MainMenuBar_OpenDiamondShop();
    ASSERT_NE(shownPanel(0), nullptr);
    EXPECT_NE(shownPanel(0)->getName(), "panel of the last login");
    EXPECT_EQ(cache().size(), 1u);
}

}  // namespace
}  // namespace polis::test
