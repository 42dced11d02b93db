// The troops' test fixture: a fresh layer and screen on the shipped tables and texts, buildings,
// resources, soldiers and wounded on demand, and the decoded requests sent.
#pragma once

#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct MessageBoxRecord;

namespace polis::test {

class TroopsFixture : public ::testing::Test {
  public:
    static constexpr int64_t kNow = 50'000'000;

  protected:
    void SetUp() override;
    void TearDown() override;

    // A number of a shipped table's row, read through the game's loader; a missing row fails the
    // test and reads 0.
    static int64_t cell(int table, int64_t key, const char* column, int64_t key2 = 0);
    static void addBuilding(int type, int level);
    static void setResources(double food, double wood, double iron, double coin);
    // Soldiers of a troop id, in all and in the city.
    static void ownTroops(int troopId, int64_t count);
    static void addWounded(int troopId, int count);
    // A running training of a building's attacker type with one troop entry.
    static void addTraining(int attackerType, int progId, int troopId, int count, int64_t start,
                            int64_t end);
    template <class M>
    std::vector<M> sent(int command) const {
        return harness.sentAs<M>(command);
    }
    // The box shown last, or nullptr.
    static const MessageBoxRecord* lastBox();

    Harness harness;
};

}  // namespace polis::test
