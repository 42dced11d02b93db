// The marches' test fixture: the harness on the world map with the shipped soldier, captain and
// advance tables and texts, the source layouts, and helpers for captains in the city, soldiers in
// the city, march notices and map groups.
#pragma once

#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace polis::test {

class MarchesTest : public ::testing::Test {
  protected:
    void SetUp() override;

    // Captains in the city as (id, advance level), in the order given.
    void setCaptains(const std::vector<std::pair<int, int>>& captains);
    // Soldiers in the city as (type, count), replacing what was there.
    void setCityTroops(const std::vector<std::pair<int, int64_t>>& troops);
    // Packets of one command sent so far.
    std::vector<std::string> sent(int command) const;

    // A MARCH_NTF of the player's own march, handed to its handlers.
    struct March {
        int marchId = 1;
        int marchType = 0;
        int dstX = 0, dstY = 0, dstTileType = 0;
        int64_t start = 0, end = 0;  // server ms
        int armyId = 0;
        int heroId = 1;
        int64_t userId = 0;  // 0: the player
        int64_t count = 100;
    };
    void injectMarch(const March& march);

    Harness harness;
    int64_t playerId = 1001;
};

}  // namespace polis::test
