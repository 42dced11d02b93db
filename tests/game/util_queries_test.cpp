// Game-state queries over the account data, the progress manager and the data tables.
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Util/Util.h"
#include "tests/support/Harness.h"

#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CProgManager.h"

#include <gtest/gtest.h>

namespace {

// Checks the game-state queries by loading data tables, filling the account data and the progress
// manager, and comparing the answers. Every test starts from the shipped tables; those about
// missing or different constants then clear or replace the constants table. Most queries follow
// their data at once, but the hero's maximum level keeps its first answer until the Util unit is
// reloaded, so the order of calls matters there.
class UtilQueries : public ::testing::Test {
  protected:
    void SetUp() override {
        // The constants are looked up by string, so this table states its file and key type, while
        // the others rely on the loader's defaults.
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileGdConst, "GdConstData.bin",
                                                  qorex::enDateKeyType_strKey));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileSenate));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileItem));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileShop));
    }
    // The constants table of tests/fixtures/util, of the tests that say why they load it.
    static void loadOwnConstants() {
        ASSERT_TRUE(polis::test::loadFixtureTables(
            "util", {{DataFileGdConst, "GdConstData.bin", qorex::enDateKeyType_strKey}}));
    }
    static qorex::CDataManager* data() { return qorex::CDataManager::GetInstance(); }
    static qorex::CAccountData* account() { return qorex::CAccountData::GetInstance(); }
    static qorex::CProgManager* progs() { return qorex::CProgManager::GetInstance(); }
    static void addBuilding(int64_t id, int type, int level) {
        // The id is passed as the fifth argument too, so buildings with different ids also differ
        // there.
        account()->AddBuildingInfoScript(id, type, 0, level, static_cast<int>(id), 0, 0, 0);
    }
    static void addProg(int type, int id, std::string_view key, int value) {
        // The record is filled completely before it is added, because adding it moves it away.
        auto record = qorex::CProgData::create();
        record->GetSubParam()->SetInt("ProgType", type);
        record->GetSubParam()->SetInt("ProgID", id);
        record->GetSubParam()->SetInt(key, value);
        ASSERT_TRUE(progs()->AddProgData(std::move(record)));
    }

    polis::test::Harness harness;
};

TEST_F(UtilQueries, WithoutSenate) {
    EXPECT_EQ(GetSenateBuildLevel(), 0);
    // Without a Senate the two level queries differ, 0 against -1, so a caller cannot swap one for
    // the other.
    EXPECT_EQ(Util_GetMainLevel(), -1);
    EXPECT_EQ(Util_GetMaxMarchProgCnt(), 1);  // no row for level 0
    EXPECT_EQ(Util_getMainCityBuildingLvByType(MainCity_Type_Barracks), 0);
}

TEST_F(UtilQueries, SenateAndBuildingLevels) {
    addBuilding(1, MainCity_Type_Senate, 10);
    addBuilding(2, MainCity_Type_Barracks, 7);
    EXPECT_EQ(GetSenateBuildLevel(), 10);
    EXPECT_EQ(Util_GetMainLevel(), 10);
    EXPECT_EQ(Util_GetMaxMarchProgCnt(), 3);  // the shipped Senate 10 row: INT_MarchProgCnt 3
    EXPECT_EQ(Util_getMainCityBuildingLvByType(MainCity_Type_Barracks), 7);
    // The id is that of the Senate added above, and the query now sees level 26. Having no row, it
    // gets the same answer of 1 as level 0.
    addBuilding(1, MainCity_Type_Senate, 26);  // above the shipped table's 25 levels
    EXPECT_EQ(Util_GetMaxMarchProgCnt(), 1);
}

TEST_F(UtilQueries, ResourceShowFlagsFromTheOpeningLevels) {
    // The shipped levels: wood from 1, iron from 5, coin from 10.
    const struct {
        // The levels sit on both sides of each opening level: 4 and 5 for iron, 9 and 10 for coin.
        // Level 40 shows that a resource stays visible far above them.
        int level;
        bool wood, iron, coin;
    } cases[] = {{0, false, false, false}, {1, true, false, false}, {4, true, false, false},
                 {5, true, true, false},   {9, true, true, false},  {10, true, true, true},
                 {40, true, true, true}};
    for (const auto& c : cases) {
        const ResourceShowFlags f = GetResourceShowFlag(c.level);
        // Food has no opening level to reach and shows even at level 0.
        EXPECT_TRUE(f.food) << c.level;
        EXPECT_EQ(f.wood, c.wood) << c.level;
        EXPECT_EQ(f.iron, c.iron) << c.level;
        EXPECT_EQ(f.coin, c.coin) << c.level;
    }
}

// A table without the coin's level (a faulty table): coin is never shown.
TEST_F(UtilQueries, ResourceShowFlagsWithoutAnOpeningLevel) {
    loadOwnConstants();
    EXPECT_FALSE(GetResourceShowFlag(40).coin);
    // Iron still shows at level 40, so the missing coin comes from its own absent level and not
    // from a table that failed to load.
    EXPECT_TRUE(GetResourceShowFlag(40).iron);
}

TEST_F(UtilQueries, ScoutsCountOutgoingAndReturningScouts) {
    EXPECT_EQ(Util_GetCurrentScoutCnt(), 0);
    // The first, second and fifth entries count, one of them a returning scout, which gives 3.
    const int types[] = {MARCH_SCOUT, MARCH_SCOUT_BACK, MARCH_RALLY, MARCH_OCCUPY, MARCH_SCOUT};
    int id = 1;
    for (int type : types) addProg(qorex::enProgType_March, id++, "MarchType", type);
    // It carries a scout's march type under another progress type, so a count that looked at
    // MarchType alone would reach 4.
    addProg(qorex::enProgType_Troops, 1, "MarchType", MARCH_SCOUT);  // not a march
    EXPECT_EQ(Util_GetCurrentScoutCnt(), 3);
}

TEST_F(UtilQueries, TroopTrainingByAttackerType) {
    addProg(qorex::enProgType_Troops, 1, "AttackerType", TROOP_CAVALRY);
    EXPECT_TRUE(HasTroopProgsBySoldierAttackType(TROOP_CAVALRY));
    EXPECT_FALSE(HasTroopProgsBySoldierAttackType(TROOP_ARCHER));
}

TEST_F(UtilQueries, ItemsAndTheirShopRows) {
    account()->AddProItemDataScript(110, 4);
    EXPECT_EQ(Util_GetItemCount(110), 4);
    // An item the account never received counts as 0.
    EXPECT_EQ(Util_GetItemCount(116), 0);

    // The result is null when either the shop row or the item row is missing, so a caller must
    // check it before reading a price.
    const qorex::CDataRow* rename = Util_GetShopItemConfByItemId(110);
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->GetChar("Key"), "rename_card");
    EXPECT_EQ(rename->GetInt("INT_ShopPrice"), 40);
    EXPECT_EQ(Util_GetShopItemConfByItemId(121), nullptr);  // the shop does not sell it
    EXPECT_EQ(Util_GetShopItemConfByItemId(999), nullptr);  // no item row
}

TEST_F(UtilQueries, HeroMaxLevelIsReadOnce) {
    EXPECT_EQ(Util_HeroMaxLevel(), 21);
    // With the table gone, the second call cannot read the constant again and has to answer from
    // what the first one kept.
    data()->ClearDataFile(DataFileGdConst);
    EXPECT_EQ(Util_HeroMaxLevel(), 21);
}

// Without the constants table, the fallback; the fixture's table (a level of 30, apart from the
// fallback) read after a reload shows that the first answer was kept until then.
TEST_F(UtilQueries, HeroMaxLevelWithoutTheConstant) {
    data()->ClearDataFile(DataFileGdConst);
    EXPECT_EQ(Util_HeroMaxLevel(), 21);
    loadOwnConstants();
    EXPECT_EQ(Util_HeroMaxLevel(), 21);  // the first answer is kept
    // The kept level belongs to the Util unit, so unloading and requiring it drops the 21 and the
    // next call reads 30 from the table now loaded.
    harness.loader().unload("Util");
    harness.loader().require("Util");
    EXPECT_EQ(Util_HeroMaxLevel(), 30);  // a reload reads it afresh
}

TEST_F(UtilQueries, ReducedStoreBuildIsChannel101Only) {
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    // The first pair fixes the element type for the braces that follow. Channels 100 and 102 show
    // that only the exact number matters, not a range.
    for (const auto& [channel, reduced] :
         {std::pair{100, false}, {101, true}, {102, false}, {0, false}}) {
        logic->SetGameChannelID(channel);
        EXPECT_EQ(Util_IsGooglePlay_PlanB(), reduced) << channel;
    }
}

TEST_F(UtilQueries, BuildingIcons) {
    EXPECT_EQ(Util_GetBuildingIconByType(MainCity_Type_Agora), "icon_U_Market.png");
    EXPECT_EQ(Util_GetBuildingIconByType(MainCity_Type_Hospital), "icon_Hospital.png");
    EXPECT_EQ(Util_GetBuildingIconByType(MainCity_Type_Senate), "icon_Build_Senate.png");
    EXPECT_EQ(Util_GetBuildingIconByType(MainCity_Type_Walls), "icon_Build_Wall.png");
    EXPECT_EQ(Util_GetBuildingIconByType(14), "");
    EXPECT_EQ(Util_GetBuildingIconByType(19), "");
    // Types 0 and 20 have no entry and yield no value at all, so a caller has to test the optional
    // before using the name.
    EXPECT_EQ(Util_GetBuildingIconByType(0), std::nullopt);
    EXPECT_EQ(Util_GetBuildingIconByType(20), std::nullopt);
}

}  // namespace
