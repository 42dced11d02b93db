// The building information page: the panel per kind, a row per level, the highlight, the extra
// row at the last level only, and the display modes.
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/ui/city/BuildingInfo.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "tests/support/BuildPagesFixture.h"
#include "tests/support/PageProbe.h"

#include <string>
#include <vector>

using polis::test::PageProbe;

namespace {

class BuildingInfoPage : public polis::test::BuildingLvupFixture {
  protected:
    void SetUp() override {
        BuildingLvupFixture::SetUp();
        for (int table : {DataFileGranary, DataFileWalls, DataFileTower, DataFileDock})
            ASSERT_TRUE(polis::test::loadShippedTable(table)) << table;
    }
    static engine::ListView* list(int panel, int tag) {
        return static_cast<engine::ListView*>(PageProbe::widget(kBuildingInfoPage, {panel, tag}));
    }
};

TEST_F(BuildingInfoPage, ThePanelRowsHighlightAndExtraRowPerKind) {
    const auto levelsUpTo = [](int top, int first = 1) {
        std::vector<int> levels;
        for (int level = first; level <= top; ++level) levels.push_back(level);
        return levels;
    };
    struct Case {
        int type, level, panel, list;
        std::vector<int> levels;
        int highlight, extraHighlight;
        bool extraLast;  // the kind has an extra line: its last row is the extra row
        std::vector<int> cellTags;
        std::vector<std::string> firstRowCells;
        const char* ownRows = nullptr;  // building table rows of the test's own
    };
    const Case cases[] = {
        // Barracks: its 25 levels, no extra key; the level-2 row is highlighted.
        {MainCity_Type_Barracks,
         2,
         2000,
         2002,
         levelsUpTo(25),
         2010,
         250,
         false,
         {2007, 2008},
         {"1", "20"}},
        // Arena: hundredths of a percent, every digit of the shipped Arena 1 row (INT_AtkBuff
        // 25); its last row is the extra row.
        {MainCity_Type_Arena, 1, 2000, 2002, levelsUpTo(25), 2010, 250, true, {2008}, {"0.25%"}},
        // Dock: its 25 shipped levels, funds as written (the shipped Dock 1 row: INT_Funds
        // 1000000); no extra line.
        {MainCity_Type_Dock,
         3,
         2000,
         2002,
         levelsUpTo(25),
         2010,
         250,
         false,
         {2007, 2008},
         {"1", "1000000"}},
        // Market on panel 1; level 26 lies outside its table: no row is highlighted.
        {MainCity_Type_Market, 26, 1000, 1006, levelsUpTo(25), 1012, 236, true, {1009}, {"10000"}},
        // Granary on panel 4: food, wood and iron from one column, coin from its own; the shipped
        // Granary 1 row: INT_NormalCnt 5000, INT_CoinCnt 0.
        {MainCity_Type_Granary,
         1,
         4000,
         100,
         levelsUpTo(25),
         102,
         257,
         true,
         {103, 104, 105, 108, 107},
         {"1", "5000", "5000", "5000", "0"}},
        // The wall counts its levels from 0 (the shipped rows 0 to 25): at level 0 its first row
        // is highlighted; the shipped Walls 0 row: INT_DefBuff 0.
        {MainCity_Type_Walls,
         0,
         2000,
         2002,
         levelsUpTo(25, 0),
         2010,
         250,
         true,
         {2007, 2008},
         {"0", "0"}},
        // The tower's information is a text key, shown as its text; the shipped Tower 1 row:
        // LC_BUILD_Tower_info_1.
        {MainCity_Type_Tower,
         2,
         2000,
         2002,
         levelsUpTo(25),
         2010,
         250,
         false,
         {2008},
         {"Watchtower level 1 shows more of incoming marches"}},
        // Kind 19 reads the building table by kind and level, up to the kind's highest level
        // (21); the shipped Treasury 1 row: INT_ProductCnt 100, INT_Store 1000.
        {MainCity_Type_Treater,
         2,
         1000,
         1006,
         levelsUpTo(21),
         1012,
         236,
         true,
         {1008, 1009, 1010},
         {"1", "100", "1000"}},
        // Levels without a row are left out. The shipped table has a row for every level, so
        // these rows are the test's own; last, as they replace the table.
        {MainCity_Type_Treater,
         2,
         1000,
         1006,
         {1, 2, 21},
         1012,
         236,
         true,
         {1008, 1009, 1010},
         {"1", "60", "1000"},
         "ID\tID1\tINT_ProductCnt\tINT_Store\n19\t1\t60\t1000\n19\t2\t120\t2000\n"
         "19\t21\t900\t30000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        if (c.ownRows) {
            ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
                DataFileCityBuildingData, c.ownRows, qorex::enDateKeyType_twoKey,
                "CityBuildingData.bin"));
        }
        PageProbe::freshScreen();
        qorex::CAccountData::GetInstance()->ClearBuildingInfoScript();
        addBuilding(50 + c.type, c.type, c.level, 4);
        enterCity();
        BuildingInfo_OpenInfoPage(actorById(50 + c.type));
        ASSERT_TRUE(PageProbe::isOpen(kBuildingInfoPage));
        for (int p : {1000, 2000, 3000, 4000})
            EXPECT_EQ(PageProbe::visible(kBuildingInfoPage, p), p == c.panel) << p;
        engine::ListView* rows = list(c.panel, c.list);
        ASSERT_EQ(rows->getItems().size(), c.levels.size());
        for (size_t i = 0; i < c.levels.size(); ++i) {
            const engine::Widget* row = rows->getItem(static_cast<int>(i));
            EXPECT_EQ(row->getTag(), c.levels[i]);
            const engine::Node* hl = engine::findByTag(row, c.highlight);
            const engine::Node* ehl = engine::findByTag(row, c.extraHighlight);
            const bool highlighted = (hl && hl->isVisible()) || (ehl && ehl->isVisible());
            EXPECT_EQ(highlighted, c.levels[i] == c.level) << i;
            // Only the last row of a kind with an extra line is the extra row.
            EXPECT_EQ(ehl != nullptr, c.extraLast && i + 1 == c.levels.size());
        }
        for (size_t i = 0; i < c.cellTags.size(); ++i)
            EXPECT_EQ(PageProbe::textOf(engine::findByTag(rows->getItem(0), c.cellTags[i])),
                      c.firstRowCells[i])
                << c.cellTags[i];
    }
}

TEST_F(BuildingInfoPage, DisplayModes) {
    struct Case {
        int mode;
        const char* column;
        const char* text;
    };
    // The shipped arena at level 2: INT_Limit 1, INT_AtkBuff 50.
    const qorex::CDataRow* row = qorex::CDataManager::GetInstance()->GetGameData(DataFileArena, 2);
    ASSERT_NE(row, nullptr);
    for (const Case& c : {Case{0, "INT_Limit", "1"}, Case{2, "INT_Limit", "1%"},
                          Case{4, "INT_AtkBuff", "0.5%"}, Case{1, "INT_Limit", "1"}})
        EXPECT_EQ(BuildInfo_CellText(*row, c.column, c.mode), std::string(c.text)) << c.mode;
    // Mode 4 keeps the second decimal: the shipped arena at level 3, INT_AtkBuff 75.
    const qorex::CDataRow* arena3 =
        qorex::CDataManager::GetInstance()->GetGameData(DataFileArena, 3);
    ASSERT_NE(arena3, nullptr);
    EXPECT_EQ(BuildInfo_CellText(*arena3, "INT_AtkBuff", 4), "0.75%");
    // Mode 3: the column holds a text key, shown as its text (the shipped Tower 3 row:
    // LC_BUILD_Tower_info_3); a level that shows nothing new ("-1", the Tower 2 row) shows no text.
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* tower = data->GetGameData(DataFileTower, 3);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(BuildInfo_CellText(*tower, "STR_Info", 3),
              "Watchtower level 3 shows more of incoming marches");
    const qorex::CDataRow* nothingNew = data->GetGameData(DataFileTower, 2);
    ASSERT_NE(nothingNew, nullptr);
    EXPECT_EQ(BuildInfo_CellText(*nothingNew, "STR_Info", 3), "");
}

TEST(BuildingInfoTable, NineteenKindsWithTheirPanels) {
    const auto& t = g_BuildInfo_Type();
    ASSERT_EQ(t.size(), 20u);
    EXPECT_EQ(t[MainCity_Type_Temple].panel, -1);
    EXPECT_EQ(t[MainCity_Type_Granary].panel, 4);
    EXPECT_TRUE(t[MainCity_Type_Agora].fromZero);
    EXPECT_TRUE(t[MainCity_Type_Walls].fromZero);
    for (size_t k = 1; k < t.size(); ++k)
        if (t[k].panel > 0) {
            EXPECT_EQ(t[k].titles.size(), t[k].columns.size()) << k;
        }
}

}  // namespace
