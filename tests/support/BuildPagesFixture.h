// The building pages' test fixture: a fresh layer with the shipped item, shop, speed-up price,
// constant and text tables (for the upgrade page, the shipped building, price, troop building,
// market, arena and soldier tables too), progress records and owned items on demand, and the
// decoded requests sent.
#pragma once

#include "tests/support/CityFixture.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace qorex {
class CProgData;
}
struct MessageBoxRecord;

namespace polis::test {

class BuildPagesFixture : public ::testing::Test {
  public:
    static constexpr int64_t kNow = 10'000'000;

  protected:
    void SetUp() override;
    void TearDown() override;

    // A progress record of a kind and id running from `start` to `end` (server ms).
    qorex::CProgData* addProg(int type, int id, int64_t start, int64_t end);
    static void own(int itemId, int count);
    // The bodies of the packets sent with one command, parsed as M.
    template <class M>
    std::vector<M> sent(int command) const {
        return harness.sentAs<M>(command);
    }
    // The box shown last, or nullptr.
    static const MessageBoxRecord* lastBox();

    Harness harness;
};

// The upgrade page's: the city fixture's scene and recorders, with the shipped building, item,
// price and level tables, and the upgrade page's own functions in place of the
// recorders of them.
class BuildingLvupFixture : public CityFixture {
  protected:
    void SetUp() override;
    // The kinds of the requirement rows shown, from the rows' marks.
    static std::vector<int> rowKinds();
};

}  // namespace polis::test
