// Diamond prices of durations and resource shortfalls, and the free-finish time.
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Util/Util.h"
#include "tests/support/Harness.h"

#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"

#include <gtest/gtest.h>

namespace {

// The shipped price tables: SuexchgData (30 rows, 60 s for 1 up to 864000 s for 5200) and
// ResexchgData (9 rows, food 1000 / wood 800 / iron 500 / coin 100 for 5 up to 81000 / 64800 /
// 40500 / 8100 for 405).
class UtilDiamond : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileSuexchg));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileResexchg));
    }
    static qorex::CDataManager* data() { return qorex::CDataManager::GetInstance(); }

    polis::test::Harness harness;
};

TEST_F(UtilDiamond, TimePriceSteps) {
    const struct {
        double seconds;
        int diamonds;
    } cases[] = {
        {600, 9},                        // exactly row 5's threshold (600 s for 9)
        {601, 13},                       // one second more: row 6 (900 s for 13)
        {599, 9},                        // one second less, above row 4's 300 s: still row 5
        {540.5, 9},                      // a fraction never equals a threshold: the row above
        {0.5, 1},                        // below row 1's threshold (60 s for 1)
        {60, 1},        {864000, 5200},  // the ends: rows 1 and 30
        {864001, 5200}, {1e12, 5200},    // beyond the top: the top row's price, never more
        {0, 0},         {-5, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeConvertToDiamond(c.seconds), c.diamonds) << c.seconds;
}

TEST_F(UtilDiamond, ResourcePriceStepsPerColumn) {
    const struct {
        const char* column;
        double amount;
        int diamonds;
    } cases[] = {
        {"INT_Food", 500, 5},     {"INT_Coin", 500, 45},   // same shortfall, own thresholds
        {"INT_Food", 4000, 20},   {"INT_Food", 4001, 45},  // row 2 exactly, then row 3
        {"INT_Iron", 4499, 45},                            // one less than row 3's 4500
        {"INT_Wood", 64800, 405}, {"INT_Wood", 64801, 405}, {"INT_Coin", 1e9, 405},  // the top
        {"INT_Food", 0, 0},       {"INT_Coin", -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResConvertToDiamond(c.column, c.amount), c.diamonds)
            << c.column << " " << c.amount;
    }
}

TEST_F(UtilDiamond, MissingRowsNeverMakeTimeFree) {
    // A faulty table of this test's own: the shipped one has every row.
    ASSERT_TRUE(polis::test::loadFixtureTables(
        "util", {{DataFileSuexchg, "SuexchgGapData.bin", qorex::enDateKeyType_oneKey}}));
    // Row 10 (600 s) is missing: between rows 9 and 11 the nearest row above is charged.
    EXPECT_EQ(TimeConvertToDiamond(570), 22);
    EXPECT_EQ(TimeConvertToDiamond(660), 22);
    EXPECT_EQ(TimeConvertToDiamond(540), 18);
    data()->ClearDataFile(DataFileSuexchg);
    EXPECT_EQ(TimeConvertToDiamond(600), 0);  // no table at all: no price to show
}

TEST_F(UtilDiamond, FreeTimeFallsBackWhileTheServerSentNone) {
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    const struct {
        int64_t serverValue;
        int64_t freeTime;
    } cases[] = {
        {0, BASE_FREE_TIME},
        {-1000, BASE_FREE_TIME},
        {1, 1},
        {420'000, 420'000},
    };
    for (const auto& c : cases) {
        account->SetInt64Param("MaxFreeTime", c.serverValue);
        EXPECT_EQ(GetUserFreeTime(), c.freeTime) << c.serverValue;
    }
}

}  // namespace
