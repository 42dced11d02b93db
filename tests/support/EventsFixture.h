// The events' test fixture: a fresh layer with the events' data and text tables, a game state
// to stand in, builders of event records and readers of the packets sent.
#pragma once

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace polis::test {

class EventsFixture : public ::testing::Test {
  protected:
    static constexpr int64_t kNow = 1'800'000'000'000;

    void SetUp() override;
    void TearDown() override;

    // Enters a game state (main city or world map) without the loading between them.
    void enterState(int gameState);
    // An event of a type that began `beganMs` ago, ready for `readyMs`, lasting `lastMs`.
    static protocol::EventInfo event(int id, int type, int64_t beganMs = 0, int64_t readyMs = 0,
                                     int64_t lastMs = 3'600'000);
    static protocol::SimpleEventInfo simple(int id, int type);
    void listNtf(const std::vector<protocol::EventInfo>& events, bool login);
    void readNtf(std::initializer_list<std::pair<int, bool>> flags);
    void inject(int command, const google::protobuf::MessageLite& message);
    // Ids of the held events, in order.
    static std::vector<int> heldIds();
    // Sent packets of a command, parsed.
    template <class M>
    std::vector<M> sent(int command) const {
        return harness.sentAs<M>(command);
    }
    int sentCount(int command) const;

    Harness harness;
};

}  // namespace polis::test
