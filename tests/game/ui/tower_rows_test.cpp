// The watchtower pages' rows: at most 30 list rows with the placeholder for unrevealed times and
// tiles, no detail on collisions; troop rows by star level, at most four to a row.
#include "game/Enum/const.h"
#include "game/ui/tower/Tower_Enemy/TowerRows.h"

#include <gtest/gtest.h>

namespace {

protocol::WarningInfo warning(int id, int type, int64_t start, int64_t end) {
    protocol::WarningInfo w;
    w.set_marchid(id);
    w.set_type(type);
    w.set_progstart(start);
    w.set_progend(end);
    return w;
}

TEST(TowerRows, ListTakesTheFirstThirtyWithTheirCountdowns) {
    std::vector<protocol::WarningInfo> warnings;
    for (int i = 1; i <= 35; ++i)
        warnings.push_back(warning(i, WARNING_TYPE_BE_ATTACK, 1000, 61000));
    warnings[1] = warning(2, WARNING_TYPE_COLLISION, 0, 61000);
    warnings[2] = warning(3, WARNING_TYPE_BE_SCOUT, 1000, 0);
    const auto rows = TowerRows_ListRows(warnings, 31000);
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[29].marchId, 30);
    EXPECT_TRUE(rows[0].countdown);
    EXPECT_EQ(rows[0].seconds, 30);
    EXPECT_FALSE(rows[1].countdown);
    EXPECT_FALSE(rows[1].detailButton);
    EXPECT_FALSE(rows[2].countdown);
    EXPECT_TRUE(rows[2].detailButton);
    EXPECT_TRUE(TowerRows_ListRows({}, 0).empty());
}

TEST(TowerRows, PositionShowsThePlaceholderWhenNotRevealed) {
    EXPECT_EQ(TowerRows_PositionText("Location", "?", 12, 30), "Location X:12 Y:30");
    EXPECT_EQ(TowerRows_PositionText("Location", "?", 0, 30), "Location ?");
    EXPECT_EQ(TowerRows_PositionText("Location", "?", 12, -1), "Location ?");
}

TEST(TowerRows, TroopsAreGroupedByStarLevelFourAtMost) {
    protocol::WarningInfo w;
    for (int type : {1, 2, 5, 6, 7, 8, 9, 13}) {
        protocol::ProArmyInfo* army = w.add_armylist();
        army->set_armytype(type);
        army->set_armycount(type * 10);
    }
    const std::vector<int> keys = {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    // four kinds to a tier: 13..16 level 4, 9..12 level 3, ...; tier 2 here made one level
    // of five kinds (5..9) to show the cut at four
    auto level = [](int type) { return type >= 13 ? 4 : type >= 5 ? 2 : 1; };
    const auto rows = TowerRows_TroopRows(w, keys, level);
    std::vector<std::vector<int>> types;
    for (const auto& row : rows) {
        types.emplace_back();
        for (const auto& army : row) types.back().push_back(army.armytype());
    }
    EXPECT_EQ(types, (std::vector<std::vector<int>>{{13}, {9, 8, 7, 6}, {5}, {2, 1}}));
}

}  // namespace
