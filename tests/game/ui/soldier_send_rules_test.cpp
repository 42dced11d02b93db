// The march rules: the captain maximum without double floors, load and totals, the formation
// text, the march time estimate step by step and the speed factors.
#include "game/Enum/const.h"
#include "game/ui/marches/Soldier_Send/MarchRules.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "tests/support/Harness.h"

#include "qorex/CAccountData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace {

TEST(MarchRules, MaximumIsAWholeNumberProduct) {
    struct Case {
        int armyCnt;
        double factor;
        int max;
    } cases[] = {
        {1000, 1.1, 1100},
        {333, 1.05, 349},
        {1000, static_cast<double>(1.15f), 1150},
        {200, 1.13, 226},
        {1000, 1.0, 1000},
        {0, 1.5, 0},
        {1000, 0.0, 0},
        {-5, 1.1, 0},
        // factors finer than hundredths, and factors that are no number
        {1000, 1.125, 1125},
        {7000, 1.0125, 7087},
        {1000, std::nan(""), 0},
        {1000, HUGE_VAL, 0},
        {1000, 1e30, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarchRules_MaxSendNum(c.armyCnt, c.factor), c.max)
            << c.armyCnt << " x " << c.factor;
}

TEST(MarchRules, TotalsCountAbsentLoadsAsZero) {
    const std::vector<MarchRow> loads = {{16, 10}, {13, 3}};
    const MarchTotals totals = MarchRules_Totals({{16, 5}, {13, 100}, {2, 40}}, loads);
    EXPECT_EQ(totals.count, 145);
    EXPECT_EQ(totals.load, 5 * 10 + 100 * 3);
}

TEST(MarchRules, FormationTextKeepsZeros) {
    EXPECT_EQ(MarchRules_EncodeFormation({{16, 0}, {13, 250}}), "16#0#13#250");
    EXPECT_EQ(MarchRules_EncodeFormation({}), "");
}

TEST(MarchRules, FormationIsAppliedWholeOrNotAtAll) {
    // rows: type and the soldiers of that type in the city
    const std::vector<MarchRow> rows = {{5, 200}, {4, 50}};
    struct Case {
        const char* text;
        int maximum;
        std::vector<int> counts;
    } cases[] = {
        {"5#300", 1000, {200, 0}},  // cut to the city's soldiers
        {"5#300#6", 1000, {0, 0}},  // odd pieces: ignored
        {"5#100#4#40", 1000, {100, 40}},
        {"5#100#5#30", 1000, {30, 0}},  // a later pair overrides
        {"5#150#4#40", 150, {0, 0}},    // over the maximum: all zero, never scaled
        {"", 1000, {0, 0}},
        {"5#x#4#1e30", 1000, {0, 50}},  // damaged numbers stay in range
        {"5#-7", 1000, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarchRules_ApplyFormation(c.text, rows, c.maximum), c.counts) << c.text;
}

TEST(MarchRules, MarchTimeSteps) {
    MarchTimeInput base;
    // A pace of 100 hundredths: one tile a second without bonus.
    base.srcX = 10, base.srcY = 10, base.total = 100, base.slowestSpeed = 100, base.speedBonus = 0;
    struct Case {
        const char* what;
        void (*set)(MarchTimeInput&);
        double seconds;
    } cases[] = {
        {"nothing chosen", [](MarchTimeInput& in) { in.total = 0; }, 0},
        {"same tile", [](MarchTimeInput& in) { in.dstX = 10, in.dstY = 10; }, 0},
        {"neighbour is half a tile", [](MarchTimeInput& in) { in.dstX = 11, in.dstY = 10; }, 0.5},
        {"3-4-5", [](MarchTimeInput& in) { in.dstX = 13, in.dstY = 14; }, 4.5},
        {"a 50 % bonus", [](MarchTimeInput& in) { in.dstX = 13, in.dstY = 14, in.speedBonus = 50; },
         3},
        {"no speed is 0.1",
         [](MarchTimeInput& in) { in.dstX = 11, in.dstY = 10, in.slowestSpeed = -1; }, 5},
        {"ruin end", [](MarchTimeInput& in) { in.dstX = 13, in.dstY = 14, in.ruinEnd = true; },
         0.9},
        {"same tile boss gets the shortest",
         [](MarchTimeInput& in) {
             in.dstX = 10, in.dstY = 10, in.worldBoss = true, in.bossMaxMs = 60000,
             in.bossMinMs = 20000;
         },
         20},
        {"far boss gets the longest",
         [](MarchTimeInput& in) {
             in.dstX = 100, in.dstY = 10, in.worldBoss = true, in.bossMaxMs = 60000,
             in.bossMinMs = 20000;
         },
         60},
        {"too far", [](MarchTimeInput& in) { in.dstX = 100000, in.slowestSpeed = 1; }, -1},
        {"too far even for a boss",
         [](MarchTimeInput& in) {
             in.dstX = 100000, in.slowestSpeed = 1, in.worldBoss = true, in.bossMaxMs = 60000;
         },
         -1},
    };
    for (const Case& c : cases) {
        MarchTimeInput in = base;
        c.set(in);
        EXPECT_DOUBLE_EQ(MarchRules_MarchTime(in), c.seconds) << c.what;
    }
}

TEST(MarchRules, RuinDelayMakesMarchesFiveTimesFaster) {
    for (auto [dx, dy, speed] : {std::tuple{1, 0, 1}, {3, 4, 1}, {30, 40, 7}, {200, 150, 3}}) {
        MarchTimeInput in;
        in.srcX = 10, in.srcY = 10, in.dstX = 10 + dx, in.dstY = 10 + dy, in.total = 100;
        in.slowestSpeed = speed, in.speedBonus = 100;
        const double plain = MarchRules_MarchTime(in);
        in.ruinEnd = true;
        EXPECT_GT(plain, 0) << dx << "," << dy;
        // A fifth of the plain time in whole milliseconds, rounded down.
        const int64_t plainMs = std::llround(plain * 1000);
        EXPECT_DOUBLE_EQ(MarchRules_MarchTime(in), static_cast<double>(plainMs / 5) / 1000)
            << dx << "," << dy;
    }
    // The limit is taken before the ruin's delay: a march too long stays refused to a ruin,
    // though a fifth of its time would fit.
    MarchTimeInput far;
    far.srcX = 10, far.srcY = 10, far.dstX = 100000, far.dstY = 10, far.total = 100;
    far.slowestSpeed = 1, far.speedBonus = 0;
    EXPECT_EQ(MarchRules_MarchTime(far), -1);
    far.ruinEnd = true;
    EXPECT_EQ(MarchRules_MarchTime(far), -1);
}

TEST(MarchRules, SpeedPercents) {
    polis::test::Harness harness;
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    account->SetMarchSpeed(20);
    account->SetRebelMarchSpeed(10);
    EXPECT_DOUBLE_EQ(Soldier_Send_GetMarchSpeedPercent(), 1.2);
    EXPECT_DOUBLE_EQ(Soldier_Send_GetRebelSpeedPercent(), 1.3);
    EXPECT_DOUBLE_EQ(Soldier_Send_GetUserMarchSpeedPercent(5), 1.25);
    EXPECT_DOUBLE_EQ(Soldier_Send_ChangeBaseByMit(200, 50), 300);
}

}  // namespace

namespace {

TEST(MarchRules, CountsKeepTheTotalWithinTheMaximum) {
    const std::vector<MarchRow> rows = {{5, 0}, {4, 200}};
    struct Case {
        int64_t value;
        int rowMax, maximum, count;
    } cases[] = {
        {999999, 500, 500, 300},  // room for 300 under the maximum
        {100, 500, 500, 100},    {-4, 500, 500, 0},
        {400, 350, 1000, 350},  // cut to the city's soldiers
        {50, 500, 150, 0},      // the other rows already pass the maximum
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarchRules_ClampRowCount(rows, 0, c.value, c.rowMax, c.maximum), c.count)
            << c.value;
}

TEST(MarchRules, MaxButtonFillsRowAfterRow) {
    std::vector<MarchRow> rows = {{5, 10}, {4, 0}, {3, 0}};
    MarchRules_FillToMax(rows, {50, 30, 100}, 100);
    EXPECT_EQ(rows[0].count, 50);
    EXPECT_EQ(rows[1].count, 30);
    EXPECT_EQ(rows[2].count, 20);
    MarchRules_FillToMax(rows, {50, 30, 100}, 100);  // already full: unchanged
    EXPECT_EQ(rows[2].count, 20);
    std::vector<MarchRow> all = {{5, 0}, {4, 0}};
    MarchRules_FillToMax(all, {5, 7}, 1000);
    EXPECT_EQ(all[0].count + all[1].count, 12);
}

TEST(MarchRules, SendNeedsSoldiersAndAMarchThatIsNotTooFar) {
    EXPECT_TRUE(MarchRules_CanSend(10, 30));
    EXPECT_TRUE(MarchRules_CanSend(10, 0));
    EXPECT_FALSE(MarchRules_CanSend(0, 30));
    EXPECT_FALSE(MarchRules_CanSend(10, -1));
}

}  // namespace
