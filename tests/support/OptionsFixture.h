// The player options' test fixture: a fresh layer with the options' data and text tables, the
// account of one player, a recorder of calls by name and readers of the packets sent.
#pragma once

#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace polis::test {

class OptionsFixture : public ::testing::Test {
  protected:
    static constexpr int64_t kMe = 1234567890123LL;

    void SetUp() override;
    void TearDown() override;

    // Records each call of a void() name; `calls(name)` reads it back.
    void record(const std::string& name);
    int calls(const std::string& name) const;
    // Bodies of the sent packets of a command, oldest first.
    std::vector<std::string> sent(int command) const;
    // The last sent packet of a command parsed as `Message`; false when none was sent.
    template <class Message>
    bool lastSent(int command, Message& message) const {
        const std::vector<std::string> bodies = sent(command);
        return !bodies.empty() && message.ParsePartialFromString(bodies.back());
    }
    // Lets the pages' open and close movements end.
    void settle();

    Harness harness;
    std::map<std::string, int> calls_;
};

}  // namespace polis::test
