// Data tables and the text table: rows by their keys, typed columns by name, and what a miss
// or a bad file gives.
#include "qorex/CDataManager.h"
#include "script/Log.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using polis::test::Harness;
using qorex::CDataManager;

// Table numbers under which the files are loaded and later asked for. The four tables differ in
// their kind of key: one integer, two integers, a text, and three integers.
constexpr int kWarrior = 2, kBuilding = 4, kConst = 23, kCost = 90;

class Data : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reader's own small tables, the text table among them (its escapes): tests of the
        // reader, not of the game's data.
        dm->SetDataPath(polis::test::fixturePath("data"));
        // Tables and texts have separate folders, which happen to be the same one here.
        dm->SetTextPath(polis::test::fixturePath("data"));
        // The key type given at load decides which lookups can find a row afterwards: a one-key
        // table answers one integer, not two.
        ASSERT_TRUE(dm->LoadDataFile(kWarrior, "WarriorData.bin", qorex::enDateKeyType_oneKey));
        ASSERT_TRUE(
            dm->LoadDataFile(kBuilding, "CityBuildingData.bin", qorex::enDateKeyType_twoKey));
        ASSERT_TRUE(dm->LoadDataFile(kCost, "TroopCostData.bin", qorex::enDateKeyType_threeKey));
        ASSERT_TRUE(dm->LoadDataFile(kConst, "GdConstData.bin", qorex::enDateKeyType_strKey));
        ASSERT_TRUE(
            dm->LoadDataFile(qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text));
    }
    // A table file of the test's own, in a scratch folder that becomes the data folder.
    void writeTable(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(scratch);
        // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
        // closed before a load opens it. Binary mode keeps line ends exactly as the test wrote
        // them.
        std::ofstream(scratch / name, std::ios::binary) << text;
        // The new folder stays in force for the rest of the test, so later loads no longer look
        // among the fixtures.
        dm->SetDataPath(scratch.string());
    }
    // Runs after every test; remove_all on a folder that was never created is no error.
    void TearDown() override { std::filesystem::remove_all(scratch); }

    Harness harness{{.boot = false}};
    CDataManager* dm = CDataManager::GetInstance();
    // Process number and test name keep tests running at the same time out of each other's
    // folders.
    std::filesystem::path scratch =
        std::filesystem::temp_directory_path() /
        ("polis-data-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(Data, RowsByOneTwoAndThreeKeysAndByTextKey) {
    const auto* soldier = dm->GetGameData(kWarrior, 2);
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->GetInt("INT_Power"), 4);
    EXPECT_EQ(soldier->GetChar("STR_LC_T"), "LC_SOLDIER_Cavalry_1");

    const auto* senate2 = dm->GetGameData(kBuilding, 11, 2);
    ASSERT_NE(senate2, nullptr);
    EXPECT_EQ(senate2->GetInt("INT_Food"), 250);
    EXPECT_EQ(senate2->GetChar("Name"), "LC_BUILD_Senate");

    const auto* cost = dm->GetGameData(kCost, 1, 2, 1);
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->GetInt("INT_Food"), 30);

    const auto* boss = dm->GetGameDataStrKey(kConst, "Monster_BOSS_ID");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->GetInt("INT_value"), 4002);
    EXPECT_EQ(dm->GetGameDataStrKey(kConst, "Welcome")->GetChar("STR_value"), "hello");
}

TEST_F(Data, AMissGivesNoRow) {
    struct Case {
        const char* what;
        const qorex::CDataRow* row;
    };
    // Several of these ask for keys that do exist in part, such as warrior 1 or building 11, so it
    // is the number or kind of keys that makes them miss. A partial key does not fall back to a
    // first match.
    const std::vector<Case> cases = {
        {"missing key", dm->GetGameData(kWarrior, 99)},
        {"second key missing", dm->GetGameData(kBuilding, 11, 3)},
        {"two keys on a one-key table", dm->GetGameData(kWarrior, 1, 1)},
        {"one key on a two-key table", dm->GetGameData(kBuilding, 11)},
        {"third key differs", dm->GetGameData(kCost, 1, 1, 3)},
        {"table not loaded", dm->GetGameData(17, 1)},
        {"missing text key", dm->GetGameDataStrKey(kConst, "CoinOpenLv")},
        {"text key on an integer table", dm->GetGameDataStrKey(kWarrior, "1")},
        {"integer keys on a text table", dm->GetGameData(kConst, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.row, nullptr) << c.what;
}

TEST_F(Data, ColumnsReadByNameWithNeutralValuesForWhatIsMissing) {
    const auto* archer = dm->GetGameData(kWarrior, 3);
    ASSERT_NE(archer, nullptr);
    EXPECT_EQ(archer->GetInt("INT_Missing"), 0);
    EXPECT_EQ(archer->GetChar("STR_Missing"), "");
    EXPECT_EQ(archer->GetInt("INT_Speed"), 0);  // empty cell
    EXPECT_EQ(archer->GetInt("Icon"), 0);       // a text read as a number
    // A numeric column read as text gives the cell as written.
    EXPECT_EQ(archer->GetChar("INT_Power"), "3");
    EXPECT_DOUBLE_EQ(dm->GetGameData(kWarrior, 1)->GetFloat("INT_Speed"), 1.5);
    // The same cell, 1.5, read as an integer is cut to 1.
    EXPECT_EQ(dm->GetGameData(kWarrior, 1)->GetInt("INT_Speed"), 1);
    EXPECT_TRUE(archer->HasColumn("Icon"));
    EXPECT_FALSE(archer->HasColumn("icon"));  // names match in exact case
}

TEST_F(Data, TextsOfTheLoadedLanguageWithEmptyForAMissingKey) {
    EXPECT_EQ(dm->GetTextChar("LC_COMMON_Ok"), "OK");
    // The escapes for newline, tab and backslash come out of the table as the real characters.
    EXPECT_EQ(dm->GetTextChar("LC_TEST_Escapes"), "line one\nline two\tend \\ done");
    EXPECT_EQ(dm->GetTextChar("LC_NOT_THERE"), "");
    EXPECT_EQ(dm->GetTextChar(""), "");
    // Clearing the table takes the texts with it, so a lookup may not answer from an older copy.
    dm->ClearDataFile(qorex::kDataFileText);
    EXPECT_EQ(dm->GetTextChar("LC_COMMON_Ok"), "");
}

TEST_F(Data, RowsInFileOrderByIndex) {
    EXPECT_EQ(dm->GetGameDataCount(kBuilding), 3);
    EXPECT_EQ(dm->GetGameDataByIndex(kBuilding, 2)->GetInt("INT_Type"), 7);
    // Three rows make 0 to 2 the valid indexes; one past the end and a negative index both give no
    // row.
    EXPECT_EQ(dm->GetGameDataByIndex(kBuilding, 3), nullptr);
    EXPECT_EQ(dm->GetGameDataByIndex(kBuilding, -1), nullptr);
}

TEST_F(Data, AFileThatCannotServeLeavesTheHeldRowsAsTheyWere) {
    struct Case {
        const char* what;
        std::string fileName;
        std::string content;  // written when not empty
    };
    const std::vector<Case> cases = {
        {"path outside the folder", "../WarriorData.bin", ""},
        {"absolute path", "/etc/passwd", ""},
        {"hidden name", ".WarriorData.bin", ""},
        {"missing file", "Nothing.bin", ""},
        {"no header", "Empty.bin", "# only a comment\n\n"},
    };
    // Only the last case has content, and writing it moves the data folder to the scratch one. A
    // case placed after it would be looked up there and not among the fixtures.
    for (const auto& c : cases) {
        if (!c.content.empty()) writeTable(c.fileName, c.content);
        // A new capture for each case, so every refusal has to log something itself.
        script::LogCapture log;
        EXPECT_FALSE(dm->LoadDataFile(kWarrior, c.fileName, qorex::enDateKeyType_oneKey)) << c.what;
        EXPECT_FALSE(log.lines().empty()) << c.what;
        // Row 2 comes from SetUp, so a refused load must not have emptied the table before finding
        // out that the file is no good.
        ASSERT_NE(dm->GetGameData(kWarrior, 2), nullptr) << c.what;
    }
}

TEST_F(Data, RowsWithUnusableKeysAreSkippedAndTheFirstOfARepeatedKeyStays) {
    // Of eight rows four stay: 1, -3, 4 and 5. The second 1, the x, the empty key and 2.5 are
    // dropped; 2.5 is not cut to 2. The header ends in a carriage return and newline, so a return
    // left on the name would make INT_V unfindable and its values read 0.
    writeTable("Odd.bin",
               "INT_ID\tINT_V\r\n"
               "1\t10\r\n"
               "1\t11\r\n"
               "x\t12\r\n"
               "\t13\r\n"
               "2.5\t14\r\n"
               "-3\t15\n"
               "4\n"
               "5\t16\textra\n");
    ASSERT_TRUE(dm->LoadDataFile(kWarrior, "Odd.bin", qorex::enDateKeyType_oneKey));
    EXPECT_EQ(dm->GetGameDataCount(kWarrior), 4);
    EXPECT_EQ(dm->GetGameData(kWarrior, 1)->GetInt("INT_V"), 10);
    EXPECT_EQ(dm->GetGameData(kWarrior, -3)->GetInt("INT_V"), 15);
    EXPECT_EQ(dm->GetGameData(kWarrior, 4)->GetInt("INT_V"), 0);  // a short row
    // The surplus third cell is ignored and does not cost the row its place.
    EXPECT_EQ(dm->GetGameData(kWarrior, 5)->GetInt("INT_V"), 16);
    EXPECT_EQ(dm->GetGameData(kWarrior, 2), nullptr);  // replaced by the new file
}

TEST_F(Data, ATextTableOfOneColumnGivesNoText) {
    // Keyed by text but without a second column: nothing beyond the row may be read.
    writeTable("one_column.bin", "key\nLC_A\nLC_B\n");
    // Loaded as an ordinary text-keyed table, a single column is accepted, so it is the text
    // lookup that has to notice the absent second cell. Both keys exist, yet they answer like
    // unknown ones.
    ASSERT_TRUE(
        dm->LoadDataFile(qorex::kDataFileText, "one_column.bin", qorex::enDateKeyType_strKey));
    EXPECT_EQ(dm->GetTextChar("LC_A"), "");
    EXPECT_EQ(dm->GetTextChar("LC_B"), "");
}

}  // namespace
