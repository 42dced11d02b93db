// Diamond prices of durations and resource shortfalls, and the free-finish time.
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Util/Util.h"
#include "tests/support/Harness.h"

#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"

#include <gtest/gtest.h>

namespace {

// Fixture tables: time row i has the threshold i × 60 s and costs 2 × i; resource row i has the
// thresholds food i × 1000, wood i × 800, iron i × 500, coin i × 100 and costs 5 × i.
class UtilDiamond : public ::testing::Test {
  protected:
    void SetUp() override {
        data()->SetDataPath(polis::test::fixturePath("util"));
        ASSERT_TRUE(
            data()->LoadDataFile(DataFileSuexchg, "SuexchgData.bin", qorex::enDateKeyType_oneKey));
        ASSERT_TRUE(data()->LoadDataFile(DataFileResexchg, "ResexchgData.bin",
                                         qorex::enDateKeyType_oneKey));
    }
    static qorex::CDataManager* data() { return qorex::CDataManager::GetInstance(); }

    polis::test::Harness harness;
};

TEST_F(UtilDiamond, TimePriceSteps) {
    const struct {
        double seconds;
        int diamonds;
    } cases[] = {
        {600, 20},                // exactly row 10's threshold
        {601, 22},                // one second more: row 11
        {599, 20},                // one second less, above row 9's threshold: still row 10
        {540.5, 20},              // a fraction never equals a threshold: the row above
        {0.5, 2},                 // below row 1's threshold
        {60, 2},     {1800, 60},  // the ends
        {1801, 60},  {1e12, 60},  // beyond the top: the top row's price, never more
        {0, 0},      {-5, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeConvertToDiamond(c.seconds), c.diamonds) << c.seconds;
}

TEST_F(UtilDiamond, ResourcePriceStepsPerColumn) {
    const struct {
        const char* column;
        double amount;
        int diamonds;
    } cases[] = {
        {"INT_Food", 500, 5},   {"INT_Coin", 500, 25},  // same shortfall, own thresholds
        {"INT_Food", 3000, 15}, {"INT_Food", 3001, 20}, {"INT_Iron", 2999, 30},
        {"INT_Wood", 7200, 45}, {"INT_Wood", 7201, 45}, {"INT_Coin", 1e9, 45},
        {"INT_Food", 0, 0},     {"INT_Coin", -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResConvertToDiamond(c.column, c.amount), c.diamonds)
            << c.column << " " << c.amount;
    }
}

TEST_F(UtilDiamond, MissingRowsNeverMakeTimeFree) {
    ASSERT_TRUE(
        data()->LoadDataFile(DataFileSuexchg, "SuexchgGapData.bin", qorex::enDateKeyType_oneKey));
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
