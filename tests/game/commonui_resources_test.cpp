// Resource grades and pictures, the menu bar's resource widgets, building names and sounds, star
// badges, god icons and shop prices over small fixture tables.
#include "engine/Audio.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "engine/Widget.h"
#include "game/AccountData.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CUIManger.h"
#include "tests/support/Harness.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

namespace {

class CommonUIResources : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(
            polis::test::loadShippedTable(DataFileText, "text_en.bin", qorex::enDataKeyType_text));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileCityBuildingData));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileItem));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileShop));
        qorex::CUIManger::GetInstance()->SetLayoutFolder(polis::test::sourceDir() +
                                                         "/assets/layouts");
        engine::Audio::instance().clear();
    }
    static qorex::CDataManager* data() { return qorex::CDataManager::GetInstance(); }

    polis::test::Harness harness;
};

TEST_F(CommonUIResources, GradeIsThePlaceOfTheFirstBoundAtLeastTheAmount) {
    const struct {
        std::optional<int> kind;
        std::optional<double> amount;
        int grade;
    } cases[] = {
        {RES_FOOD, 149999, 1},
        {RES_FOOD, 150000, 2},
        {RES_FOOD, 59999999, 5},
        {RES_FOOD, 60000000, 6},
        {RES_FOOD, 0, 1},
        {RES_FOOD, -5, 1},
        {RES_WOOD, 800000, 3},
        {RES_IRON, 11999999, 4},
        {RES_COIN, 20000000, 6},
        {RES_DIAMOND, 50, 1},
        {RES_DIAMOND, 51, 2},
        {RES_EXP, 500000, 3},
        // The domino row repeats its fourth bound as its fifth: grade 5 never occurs.
        {RES_DOMINO, 5000, 1},
        {RES_DOMINO, 999999, 4},
        {RES_DOMINO, 1000000, 6},
        {RES_POWER, 1e12, 1},
        {RES_ITEM, 1e9, 1},
        {std::nullopt, 1e9, 1},
        {RES_FOOD, std::nullopt, 1},
        {RES_FOOD, std::nan(""), 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommUIFunc_GetResGradeByAmount(c.kind, c.amount), c.grade)
            << c.kind.value_or(-1) << " " << c.amount.value_or(-1);
    }
}

TEST_F(CommonUIResources, BigPicturesGoInPairsOfGrades) {
    const struct {
        std::optional<int> kind;
        std::optional<double> amount;
        const char* picture;
    } cases[] = {
        {RES_FOOD, std::nullopt, "icon_Food.png"},
        {RES_FOOD, 200000, "icon_Food.png"},
        {RES_FOOD, 20000000, "icon_Food_1.png"},
        {RES_FOOD, 1e9, "icon_Food_2.png"},
        {RES_DIAMOND, 1000, "icon_Dimond_mine_1.png"},
        {RES_DOMINO, 1, "ui_icon_HonorCoin.png"},
        {RES_DOMINO, 1e9, "ui_icon_HonorCoin.png"},
        {RES_EXP, 1e9, "icon_Build_temple.png"},
        {RES_POWER, 1, "icon_Food.png"},
        {std::nullopt, 1, "icon_Food.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommUIFunc_GetBigIconByResType(c.kind, c.amount), c.picture)
            << c.kind.value_or(-1);
    }
}

TEST_F(CommonUIResources, SmallPicturesStarsAndGods) {
    EXPECT_EQ(CommUIFunc_GetSmallIconByResType(RES_IRON), "ui_icon_Iron.png");
    EXPECT_EQ(CommUIFunc_GetSmallIconByResType(RES_POWER), "ui_icon_Fight.png");
    EXPECT_EQ(CommUIFunc_GetSmallIconByResType(RES_DOMINO), "ui_icon_food.png");
    EXPECT_EQ(CommUIFunc_GetSmallIconByResType(RES_CREDIT), "ui_icon_food.png");

    const std::pair<int, const char*> stars[] = {{1, "ui_icon_star.png"},
                                                 {2, "ui_icon_star_2.png"},
                                                 {4, "ui_icon_star_4.png"},
                                                 {0, "ui_icon_star.png"},
                                                 {5, "ui_icon_star.png"}};
    for (const auto& [level, badge] : stars) {
        EXPECT_EQ(CommUIFunc_GetSoldierStartIconByStarLv(level), badge) << level;
    }
    const std::pair<int, const char*> gods[] = {{1, "icon_BelongGod_1.png"},
                                                {3, "icon_BelongGod_3.png"},
                                                {0, "icon_BelongGod_1.png"},
                                                {4, "icon_BelongGod_1.png"}};
    for (const auto& [god, icon] : gods) EXPECT_EQ(CommUIFunc_GetGodIconByID(god), icon) << god;
    EXPECT_EQ(g_CommUIFunc_GODIcon[enGodAres], "icon_BelongGod_2.png");
}

TEST_F(CommonUIResources, AmountHeldComesFromPowerOrTheScriptSideStore) {
    qorex::CAccountData::GetInstance()->SetInt64Param("Power", 9'000'000'000);
    AccountData_SetResNumByType(RES_WOOD, 1234);
    EXPECT_EQ(CommUIFunc_GetResNumByResType(RES_POWER), 9'000'000'000.0);
    EXPECT_EQ(CommUIFunc_GetResNumByResType(RES_WOOD), 1234);
    EXPECT_EQ(CommUIFunc_GetResNumByResType(RES_IRON), 0);
}

TEST_F(CommonUIResources, MenuBarWidgetsOnlyWhileTheBarIsOpen) {
    EXPECT_EQ(CommUIFunc_GetMainMenuBarResIconUI(RES_FOOD), nullptr);
    EXPECT_EQ(CommUIFunc_GetMainMenuResScreenPositionByResType(RES_FOOD), engine::Vec2(0, 0));

    engine::Widget* bar =
        UI_CreatePageLayerByFileName("ui_mainmenubar", EUIOpenAction_None, enZorderMainMenuBar);
    ASSERT_NE(bar, nullptr);
    // Each kind's icon and number label, found through its button where it has one.
    const struct {
        int kind, icon, number;
    } slots[] = {{RES_FOOD, 43, 48},   {RES_WOOD, 44, 49},    {RES_IRON, 46, 47},
                 {RES_COIN, 60, 61},   {RES_DIAMOND, 38, 41}, {RES_EXP, 68, 0},
                 {RES_POWER, 9999, 42}};
    for (const auto& s : slots) {
        engine::Widget* icon = CommUIFunc_GetMainMenuBarResIconUI(s.kind);
        ASSERT_NE(icon, nullptr) << s.kind;
        EXPECT_EQ(icon->getTag(), s.icon);
        // Experience flies to the player's head, a button of the bar; the others are images.
        if (s.kind != RES_EXP) {
            EXPECT_NE(dynamic_cast<engine::ImageView*>(icon), nullptr) << s.kind;
        }
        engine::TextBMFont* number = CommUIFunc_GetMainMenuBarResNumUI(s.kind);
        if (s.number == 0) {
            EXPECT_EQ(number, nullptr) << s.kind;
        } else {
            ASSERT_NE(number, nullptr) << s.kind;
            EXPECT_EQ(number->getTag(), s.number);
        }
    }
    EXPECT_EQ(CommUIFunc_GetMainMenuBarResIconUI(RES_DOMINO), nullptr);
    EXPECT_EQ(CommUIFunc_GetMainMenuBarResNumUI(RES_ITEM), nullptr);

    // The icon's anchor point in world space: panel at (0, 1076), wood button at (110, 20) in it,
    // icon at (20, 20) in the button.
    const engine::Vec2 wood = CommUIFunc_GetMainMenuResScreenPositionByResType(RES_WOOD);
    EXPECT_FLOAT_EQ(wood.x, 130);
    EXPECT_FLOAT_EQ(wood.y, 1116);
    UI_ClosePageLayerByName("ui_mainmenubar");
    EXPECT_EQ(CommUIFunc_GetMainMenuResScreenPositionByResType(RES_WOOD), engine::Vec2(0, 0));
}

TEST_F(CommonUIResources, BuildingNamesAreCachedOnlyWhenFound) {
    EXPECT_EQ(CommUIFunc_GetCityBuildingNameByType(MainCity_Type_Senate), "Senate");
    EXPECT_EQ(g_CommUIFunc_MainCityBuildingName().at(MainCity_Type_Senate), "Senate");
    // A cached name stands even when the table changes under it: here to a faulty table of the
    // test's own, without the watchtower's level-1 row and with a library name the texts lack.
    const auto loadFaulty = [] {
        return polis::test::loadFixtureTables(
            "commonui",
            {{DataFileCityBuildingData, "CityBuildingData.bin", qorex::enDateKeyType_twoKey}});
    };
    ASSERT_TRUE(loadFaulty());
    EXPECT_EQ(CommUIFunc_GetCityBuildingNameByType(MainCity_Type_Senate), "Senate");
    // No level-1 row: "" and nothing cached, every time.
    EXPECT_EQ(CommUIFunc_GetCityBuildingNameByType(MainCity_Type_Tower), "");
    EXPECT_EQ(CommUIFunc_GetCityBuildingNameByType(MainCity_Type_Tower), "");
    EXPECT_EQ(g_CommUIFunc_MainCityBuildingName().count(MainCity_Type_Tower), 0u);
    data()->ClearDataFile(DataFileCityBuildingData);  // without any table, the same
    EXPECT_EQ(CommUIFunc_GetCityBuildingNameByType(MainCity_Type_Senate), "Senate");
    EXPECT_EQ(CommUIFunc_GetCityBuildingNameByType(MainCity_Type_Tower), "");
    EXPECT_EQ(g_CommUIFunc_MainCityBuildingName().count(MainCity_Type_Tower), 0u);

    // A key the text table lacks is stored empty and looked up again next time.
    ASSERT_TRUE(loadFaulty());
    EXPECT_EQ(CommUIFunc_GetCityBuildingNameByType(MainCity_Type_Library), "");
    EXPECT_EQ(g_CommUIFunc_MainCityBuildingName().at(MainCity_Type_Library), "");

    // Loading the module again empties the cache.
    harness.loader().unload("other/CommonUIFunc");
    harness.loader().require("other/CommonUIFunc");
    EXPECT_TRUE(g_CommUIFunc_MainCityBuildingName().empty());
}

TEST_F(CommonUIResources, SelectionSoundsPlayOnceWithoutLooping) {
    CommUIFunc_PlayEffAudioByBuildingType(MainCity_Type_Treater);
    CommUIFunc_PlayEffAudioByBuildingType(MainCity_Type_Trade);  // the trading post: no sound
    CommUIFunc_PlayEffAudioByBuildingType(MainCity_Type_Barracks);
    CommUIFunc_PlayEffAudioByBuildingType(MainCity_Type_Walls);
    const auto& events = engine::Audio::instance().events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].file, "Sfx_Select_Trade.ogg");
    EXPECT_EQ(events[1].file, "Sfx_Select_Wall.ogg");
    for (const auto& e : events) {
        EXPECT_EQ(e.kind, engine::Audio::Kind::EffectPlay);
        EXPECT_FALSE(e.loop);
    }
}

TEST_F(CommonUIResources, ShopPriceFallsBackToTheFirstTier) {
    EXPECT_EQ(CommUIFunc_GetShopPrice(110), 40);  // "rename_card"
    EXPECT_EQ(CommUIFunc_GetShopPrice(2), 450);   // "food_50k", its tiers aside
    EXPECT_EQ(CommUIFunc_GetShopPrice(121), 0);   // no offer under either key
    EXPECT_EQ(CommUIFunc_GetShopPrice(999), 0);   // no item row
    // A shop table that lacks an item's own key (the fault shown) prices it at its first tier.
    ASSERT_TRUE(data()->LoadDataText(DataFileShop, "Key\tINT_ShopPrice\nspeedup_5m_1\t30\n",
                                     qorex::enDateKeyType_strKey, "first tier only"));
    EXPECT_EQ(CommUIFunc_GetShopPrice(202), 30);  // "speedup_5m"
    EXPECT_EQ(CommUIFunc_GetShopPrice(110), 0);
}

}  // namespace
