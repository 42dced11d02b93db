// The menu bar's test fixture: a fresh layer with the bar's data tables, the account of one
// player, a scene of the state entered, and recorders for the calls the bar makes into
// subsystems it reaches by name.
#pragma once

#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qorex {
class CProgData;
}

namespace polis::test {

class MenuBarFixture : public ::testing::Test {
  protected:
    static constexpr int64_t kMe = 7001;

    void SetUp() override;
    void TearDown() override;

    // Enters the game state (with its scene) and opens the bar for it.
    void enter(int gameState);
    // Only the scene and the current state, without opening the bar.
    void enterState(int gameState);
    // Records each call of a void() name; `count(name)` reads it back.
    void record(const std::string& name);
    int calls(const std::string& name) const;
    // Sent packets of a command.
    int sent(int command) const;
    // A progress record of a kind, id and times; march records with a march type and user.
    qorex::CProgData* addProg(int type, int id, int64_t start, int64_t end, int marchType = 0,
                              int64_t userId = kMe);

    Harness harness;
    std::map<std::string, int> calls_;
};

}  // namespace polis::test
