// The trading post's harvest answer: the reward table holds only the amounts above 0.
#include "game/ui/city/Harvest_Res/Harvest_Res.h"
#include "CProto.pb.h"
#include "game/Enum/const.h"

#include <gtest/gtest.h>

namespace {

TEST(HarvestRes, TheRewardTableHoldsOnlyAmountsAboveZero) {
    struct Case {
        int food, wood, iron, coin;
        RewardResTable table;
    };
    // The third case sets food to -5 and expects no food entry, so the filter has to test for
    // amounts above 0, not just for non-zero ones.
    const Case cases[] = {
        {500, 0, 20, 0, {{RES_FOOD, 500}, {RES_IRON, 20}}},
        {0, 0, 0, 0, {}},
        {-5, 1, 0, 3, {{RES_WOOD, 1}, {RES_COIN, 3}}},
    };
    for (const Case& c : cases) {
        protocol::HarvestResAckInfo info;
        info.set_foodnum(c.food);
        info.set_woodnum(c.wood);
        info.set_ironnum(c.iron);
        info.set_coinnum(c.coin);
        // Each case sets 2 here, yet the expected amounts equal the set ones, 500 food staying
        // 500, so the table must not be scaled by it.
        info.set_crit(2);
        EXPECT_EQ(Harvest_Res_RewardTable(info), c.table);
    }
}

}  // namespace
