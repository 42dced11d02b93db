// One march-time rule: the send page's estimate, an army's own march time and the development
// server's march agree, march for march, with and without bonuses.
#include "devserver/areas/marches.h"
#include "game/Enum/const.h"
#include "game/actor/Army/Army.h"
#include "game/ui/marches/Soldier_Send/MarchRules.h"
#include "game/ui/marches/Soldier_Send/MarchTime.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using polis::test::WorldMapTest;

// The sample table's paces (INT_Speed) of the two soldier types the cases send.
constexpr int kCatapult = 1, kCatapultSpeed = 30;
constexpr int kRider = 2;  // 80, faster

class MarchTime : public WorldMapTest {};

TEST_F(MarchTime, PageArmyAndServerAgree) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int64_t>> troops;
        int srcX, srcY, dstX, dstY;
        double march, rebel;  // the player's bonuses, percent
        bool rebelTarget;
        int64_t ms;
    };
    const Case cases[] = {
        {"same tile", {{kCatapult, 100}}, 10, 10, 10, 10, 0, 0, false, 0},
        {"neighbouring tile: half a tile", {{kCatapult, 100}}, 10, 10, 11, 10, 0, 0, false, 1666},
        {"9.5 tiles at 0.3 a second", {{kCatapult, 100}}, 0, 0, 6, 8, 0, 0, false, 31666},
        {"with a 25 % bonus", {{kCatapult, 100}}, 0, 0, 6, 8, 25, 0, false, 25333},
        {"the slowest soldier sets the pace",
         {{kRider, 100}, {kCatapult, 1}},
         0,
         0,
         6,
         8,
         0,
         0,
         false,
         31666},
        {"the rebel bonus toward rebels", {{kCatapult, 100}}, 20, 30, 26, 38, 20, 10, true, 24358},
        {"the rebel bonus only toward rebels",
         {{kCatapult, 100}},
         0,
         0,
         6,
         8,
         20,
         10,
         false,
         26388},
        {"too far", {{kCatapult, 100}}, 0, 0, 600, 800, -99, 0, false, -1},
    };
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    int nextArmy = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        account->SetMarchSpeed(c.march);
        account->SetRebelMarchSpeed(c.rebel);
        if (c.rebelTarget) add(polis::test::rebelTile(c.dstX, c.dstY, 901, 1, 0, 100, 100));
        const double bonus = Soldier_Send_GetMarchBonus(c.rebelTarget);

        MarchTimeInput page;
        page.srcX = c.srcX, page.srcY = c.srcY, page.dstX = c.dstX, page.dstY = c.dstY;
        page.total = 0;
        for (const auto& [type, count] : c.troops) page.total += count;
        page.slowestSpeed = kCatapultSpeed;
        page.speedBonus = bonus;
        const double seconds = MarchRules_MarchTime(page);
        EXPECT_EQ(seconds < 0 ? -1 : static_cast<int64_t>(seconds * 1000 + 0.5), c.ms);

        qorex::CArmy* army = qorex::CActorManger::GetInstance()->CreateArmy(nextArmy++);
        army->SetIntParam("MarchSpeed", kCatapultSpeed);
        // The army's estimate is of a return: a march of no length is none (-1 or 0 both stop it).
        const int64_t armyMs = Army_CalculateMarchTime(army, c.srcX, c.srcY, c.dstX, c.dstY);
        EXPECT_EQ(armyMs, c.ms);

        EXPECT_EQ(devserver::marchesDurationMs(c.troops, c.srcX, c.srcY, c.dstX, c.dstY, bonus),
                  c.ms);
    }
}

TEST(MarchTimeRule, ExactFloorsRuinsAndBounds) {
    // 9.5 tiles at 0.625 tiles a second is 15,200 ms exactly, not 15,199.
    EXPECT_EQ(MarchTime_Ms(6, 8, 50, 25, false), 15200);
    EXPECT_EQ(MarchTime_Ms(6, 8, 50, 0, false), 19000);
    // The ruins' factor after the bound.
    EXPECT_EQ(MarchTime_Ms(6, 8, 50, 0, true), 19000 * RUIN_DELAY_PARAM / 100);
    // No pace, or a bonus that stops the march, walks at 0.1 tiles a second.
    EXPECT_EQ(MarchTime_Ms(6, 8, 0, 0, false), 95000);
    EXPECT_EQ(MarchTime_Ms(6, 8, 50, -100, false), 95000);
    EXPECT_EQ(MarchTime_Ms(6, 8, 50, std::numeric_limits<double>::quiet_NaN(), false), 95000);
    EXPECT_EQ(MarchTime_Ms(-6, -8, 50, 0, false), 19000);
    EXPECT_EQ(MarchTime_Ms(100000, 100000, 1, -99, false), -1);
}

}  // namespace
