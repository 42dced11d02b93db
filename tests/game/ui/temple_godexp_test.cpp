// The commander's experience page: the full mark of the bar (next level, highest level, none),
// the rows of owned and sold items, their requests, and the layout's tags.
#include "game/ui/temple/Temple_GodExp.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include "CProto.pb.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;

class GodExp : public ::testing::Test {
  protected:
    void SetUp() override {
        PageProbe::freshScreen();
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileGodLevel));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileItem));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileShop));
        ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                                  qorex::enDataKeyType_text));
        account()->AddProItemDataScript(41, 2);
        setGod(1, 500);
    }
    void TearDown() override { PageProbe::freshScreen(); }
    static qorex::CAccountData* account() { return qorex::CAccountData::GetInstance(); }
    static void setGod(int level, int64_t exp) {
        account()->GetMyGodInfo()->GetSubParam()->SetInt("Level", level);
        account()->GetMyGodInfo()->GetSubParam()->SetInt64("Exp", exp);
    }
    static engine::ListView* list() {
        return dynamic_cast<engine::ListView*>(PageProbe::widget(kTempleGodExpPage, 131));
    }
    polis::test::Harness harness;
};

TEST_F(GodExp, TheFullMarkIsTheNextLevelsThenTheHighestLevelsThenNone) {
    // level -> mark: the next row; past the rows the highest level's own; 0 without either. The
    // shipped levels 1 to 50 need 1000 x level x level.
    for (auto [level, mark] : {std::pair{1, 4000}, std::pair{2, 9000}, std::pair{3, 16'000},
                               std::pair{49, 2'500'000}, std::pair{HERO_MAX_LEVEL, 2'500'000}})
        EXPECT_EQ(Temple_GodExp_FullMark(level), mark) << level;
    // A gap in the levels, which the shipped table has not: past the rows below it, the highest
    // level's own.
    ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
        DataFileGodLevel, "ID\tINT_Exp\n1\t1000\n2\t4000\n3\t9000\n50\t2500000\n",
        qorex::enDateKeyType_oneKey, "GodLevelData.bin"));
    EXPECT_EQ(Temple_GodExp_FullMark(3), 2'500'000);
    // A god level table without rows, a fault no shipped table has.
    ASSERT_TRUE(polis::test::loadFixtureTables(
        "temple", {{DataFileGodLevel, "GodLevelNoneData.bin", qorex::enDateKeyType_oneKey}}));
    EXPECT_EQ(Temple_GodExp_FullMark(HERO_MAX_LEVEL), 0);
    // A mark of 0 never divides: the bar is full once experience is held, empty otherwise.
    setGod(HERO_MAX_LEVEL, 10);
    Temple_GodExp_OpenPage();
    auto* bar = dynamic_cast<engine::LoadingBar*>(PageProbe::widget(kTempleGodExpPage, 2634));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 100.0f);
}

TEST_F(GodExp, RowsListOwnedOrSoldItemsAndSendTheirRequests) {
    Temple_GodExp_OpenPage();
    ASSERT_TRUE(PageProbe::isOpen(kTempleGodExpPage));
    EXPECT_EQ(PageProbe::text(kTempleGodExpPage, 2155), "Level 1");
    EXPECT_EQ(PageProbe::text(kTempleGodExpPage, 2847),
              GetFormatNumberString(500) + "/" + GetFormatNumberString(4000));
    // 518 is neither owned nor sold: four rows.
    ASSERT_EQ(list()->getItems().size(), 4u);
    for (auto [position, item] :
         {std::pair{1, 39}, std::pair{2, 40}, std::pair{3, 41}, std::pair{4, 42}})
        EXPECT_EQ(Temple_GodExp_ItemAt(position), item);
    const engine::Node* owned = list()->getItem(2);
    EXPECT_TRUE(UI_GetNode(owned, 1257)->isVisible());
    EXPECT_FALSE(UI_GetNode(owned, 544)->isVisible());
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(owned, 1260)), "2");
    const engine::Node* sold = list()->getItem(1);
    EXPECT_FALSE(UI_GetNode(sold, 1257)->isVisible());
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(sold, 547)), "200");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(sold, 496)), "5K");
    auto press = [](const engine::Node* row, int tag) {
        auto* w = dynamic_cast<engine::Widget*>(UI_GetNode(row, tag));
        PageProbe::press(w);
    };
    press(owned, 1257);
    WaitingConnnect_End();  // the answer
    press(sold, 544);
    const auto uses = harness.sentAs<protocol::UseItemInfo>(USE_ITEM_REQ);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].itemid(), 41);
    EXPECT_EQ(uses[0].itemcnt(), 1);
    EXPECT_EQ(uses[0].optype(), 0);
    const auto buys = harness.sentAs<protocol::BuyItemInfo>(BUY_ITEM_REQ);
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].itemid(), 40);
    EXPECT_EQ(buys[0].operation(), 1);
    EXPECT_FALSE(buys[0].has_cnt());
    // Nothing redraws until the god notice: then the header and rows follow the record.
    setGod(2, 4500);
    EXPECT_EQ(PageProbe::text(kTempleGodExpPage, 2155), "Level 1");
    Temple_GodExp_RefreshPage();
    EXPECT_EQ(PageProbe::text(kTempleGodExpPage, 2847),
              GetFormatNumberString(4500) + "/" + GetFormatNumberString(9000));
    EXPECT_EQ(list()->getItems().size(), 4u);
    WaitingConnnect_End();  // the answer to the request before
    EXPECT_TRUE(PageProbe::press(kTempleGodExpPage, {12, 30}));
    EXPECT_FALSE(PageProbe::isOpen(kTempleGodExpPage));
    EXPECT_EQ(Temple_GodExp_ItemAt(1), 0);
}

TEST_F(GodExp, LayoutKinds) {
    PageProbe::expectLayoutKinds(kTempleGodExpPage,
                                 {{{12, 138}, "Text"},       {{12, 30}, "Button"},
                                  {{538}, "Text"},           {{2155}, "Text"},
                                  {{2634}, "LoadingBar"},    {{2847}, "Text"},
                                  {{131}, "ListView"},       {{539}, "Layout"},
                                  {{539, 540}, "ImageView"}, {{539, 542}, "Text"},
                                  {{539, 1615}, "Text"},     {{539, 496}, "Text"},
                                  {{539, 1259}, "Text"},     {{539, 1260}, "Text"},
                                  {{539, 544}, "Button"},    {{539, 544, 546}, "ImageView"},
                                  {{539, 544, 545}, "Text"}, {{539, 544, 547}, "Text"},
                                  {{539, 1257}, "Button"},   {{539, 1257, 1258}, "Text"}});
}

}  // namespace
