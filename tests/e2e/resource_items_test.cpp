// The resource item list against the development server, as a player plays it: opened from the
// menu bar's food button, a held item used once and then in batches capped at what is held, and
// an item not held bought and used at once for the price its row shows.
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/items/Material_List.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace polis::test {
namespace {

constexpr int kBarFood = 1838;  // the food amount on the menu bar's top panel
constexpr int kGiftItem = 600;  // 5,000 food; the guest holds twelve
constexpr int kGiftFood = 5000;
constexpr int kBigGiftItem = 601;  // the guest holds one
constexpr int kHeldShopItem = 1;   // the guest holds twelve
constexpr int kUnheldItem = 2;     // 50,000 food, not held
constexpr int kUnheldFood = 50000;

int64_t food() {
    return CommUIFunc_GetResNumByResType(RES_FOOD);
}
int64_t diamonds() {
    return CommUIFunc_GetResNumByResType(RES_DIAMOND);
}

// The list position (from 1) of an item's row, 0 when it is not listed.
int rowOf(int itemId) {
    const std::vector<int> rows = Material_List_RowItems();
    auto it = std::find(rows.begin(), rows.end(), itemId);
    return it == rows.end() ? 0 : static_cast<int>(it - rows.begin()) + 1;
}

std::string rowText(int row, int tag) {
    return PageProbe::text(kMaterialListPage, {EUIMaterialList_List, row, tag});
}

class ResourceItemsEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        ASSERT_TRUE(e2e.playToCity());
    }
    EndToEnd e2e;
};

TEST_F(ResourceItemsEndToEnd, UseBatchesAndBuyAndUseRaiseFoodByWhatTheRowsShow) {
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TopPanel, kBarFood}));
    ASSERT_TRUE(PageProbe::isOpen(kMaterialListPage));
    // The held gifts first, then the shop's series; none of the series is left out.
    ASSERT_EQ(Material_List_RowItems(),
              (std::vector<int>{kGiftItem, kBigGiftItem, kHeldShopItem, kUnheldItem, 3, 4, 5, 6}));
    ASSERT_EQ(rowText(1, EUIMaterialList_RowOwnCount), "12");
    ASSERT_TRUE(
        PageProbe::visible(kMaterialListPage, {EUIMaterialList_List, 1, EUIMaterialList_RowUse}));
    ASSERT_FALSE(
        PageProbe::visible(kMaterialListPage, {EUIMaterialList_List, 1, EUIMaterialList_RowBuy}));

    // One use; with more held the batch panel opens.
    const int64_t food0 = food();
    const int64_t diamonds0 = diamonds();
    ASSERT_TRUE(
        PageProbe::press(kMaterialListPage, {EUIMaterialList_List, 1, EUIMaterialList_RowUse}));
    ASSERT_TRUE(e2e.runUntil(
        [&] { return Util_GetItemCount(kGiftItem) == 11 && food() == food0 + kGiftFood; }, 300));
    ASSERT_TRUE(PageProbe::visible(kMaterialListPage, EUIMaterialList_BatchPanel));
    EXPECT_EQ(PageProbe::text(kMaterialListPage,
                              {EUIMaterialList_BatchPanel, EUIMaterialList_BatchFirstLabel}),
              "x10");

    // Ten of the eleven, then the second batch asks only for the one left and the panel goes.
    ASSERT_TRUE(PageProbe::press(kMaterialListPage,
                                 {EUIMaterialList_BatchPanel, EUIMaterialList_BatchFirst}));
    ASSERT_TRUE(e2e.runUntil(
        [&] { return Util_GetItemCount(kGiftItem) == 1 && food() == food0 + 11 * kGiftFood; },
        300));
    ASSERT_TRUE(PageProbe::visible(kMaterialListPage, EUIMaterialList_BatchPanel));
    ASSERT_TRUE(PageProbe::press(kMaterialListPage,
                                 {EUIMaterialList_BatchPanel, EUIMaterialList_BatchSecond}));
    ASSERT_TRUE(e2e.runUntil(
        [&] { return Util_GetItemCount(kGiftItem) == 0 && food() == food0 + 12 * kGiftFood; },
        300));
    EXPECT_FALSE(PageProbe::visible(kMaterialListPage, EUIMaterialList_BatchPanel));
    EXPECT_EQ(diamonds(), diamonds0);
    // A gift used up leaves the list.
    ASSERT_TRUE(e2e.runUntil([] { return rowOf(kGiftItem) == 0; }, 300));

    // An item not held offers buy-and-use at its price; the price shown is the price taken.
    const int row = rowOf(kUnheldItem);
    ASSERT_GT(row, 0);
    ASSERT_TRUE(
        PageProbe::visible(kMaterialListPage, {EUIMaterialList_List, row, EUIMaterialList_RowBuy}));
    std::string shown = rowText(row, EUIMaterialList_RowPrice);
    std::erase(shown, ',');
    ASSERT_FALSE(shown.empty());
    const int64_t price = std::stoll(shown);
    ASSERT_GE(diamonds0, price);
    const int64_t food1 = food();
    ASSERT_TRUE(
        PageProbe::press(kMaterialListPage, {EUIMaterialList_List, row, EUIMaterialList_RowBuy}));
    ASSERT_TRUE(e2e.runUntil(
        [&] { return diamonds() == diamonds0 - price && food() == food1 + kUnheldFood; }, 300));
    e2e.runFrames(10);
    EXPECT_EQ(Util_GetItemCount(kUnheldItem), 0);
    EXPECT_EQ(diamonds(), diamonds0 - price);
    EXPECT_EQ(food(), food1 + kUnheldFood);
    EXPECT_EQ(Util_GetItemCount(kBigGiftItem), 1);
}

}  // namespace
}  // namespace polis::test
