// Sending requests and running functions later through the engine's scheduler.
#include "game/Enum/Cmd.h"
#include "game/Util/Util.h"
#include "tests/support/Harness.h"

#include "CProto.pb.h"
#include "qorex/ClientSink.h"
#include "script/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Drives the sending and scheduling helpers through the harness: a test sends or schedules
// something, lets frames pass, then reads the recorded packets or counts its own callbacks. The
// two sending tests call connect() first, which also empties the packet record, so their packets
// start at index 0. Each test gets a fixture and harness of its own.
class UtilRequests : public ::testing::Test {
  protected:
    // Connects the harness's virtual server: connects complete on the next frame.
    void connect() {
        qorex::ClientSink* sink = qorex::ClientSink::GetInstance();
        sink->Connect("127.0.0.1", 1);
        harness.runFrames(1);
        ASSERT_TRUE(sink->IsConnected());
        harness.clearSentPackets();
    }

    polis::test::Harness harness;
};

TEST_F(UtilRequests, EmptyMessageAndCmdSendTheSameEmptyBody) {
    connect();
    protocol::SingleInt32 unset;  // its one field is required and left unset
    Packet_Full(TIME_REQ, unset);
    Packet_Cmd(TIME_REQ);
    const std::vector<qorex::Packet>& sent = harness.sentPackets();
    ASSERT_EQ(sent.size(), 2u);
    // The unset required field does not stop the send; the packet goes out with an empty body.
    EXPECT_EQ(sent[0], (qorex::Packet{TIME_REQ, ""}));
    EXPECT_EQ(sent[1], sent[0]);
}

TEST_F(UtilRequests, FullSendsTheSerialisedBody) {
    connect();
    protocol::TilePos pos;
    pos.set_xpos(300);
    pos.set_ypos(-1);
    Packet_Full(LOGIN_REQ, pos);
    ASSERT_EQ(harness.sentPackets().size(), 1u);
    const qorex::Packet& packet = harness.sentPackets()[0];
    EXPECT_EQ(packet.command, LOGIN_REQ);
    EXPECT_EQ(packet.body, pos.SerializeAsString());
    protocol::TilePos back;
    ASSERT_TRUE(back.ParseFromString(packet.body));
    EXPECT_EQ(back.xpos(), 300);
    EXPECT_EQ(back.ypos(), -1);
}

TEST_F(UtilRequests, RepeatCountZeroCallsOnceAfterOneInterval) {
    std::vector<double> calls;
    const int64_t id = AddSchedule([&](double elapsed) { calls.push_back(elapsed); }, 5, 0);
    ASSERT_NE(id, 0);
    // The total is in milliseconds and the frame length in seconds, so this stops 0.1 s short of
    // the interval and the next 200 ms cross it.
    harness.advance(4'900, 0.1);
    EXPECT_TRUE(calls.empty());
    harness.advance(200, 0.1);
    ASSERT_EQ(calls.size(), 1u);
    // The function gets the time really elapsed, which may be off by a frame, hence the tolerance
    // of just over 0.1.
    EXPECT_NEAR(calls[0], 5.0, 0.11);
    harness.advance(20'000, 0.1);
    EXPECT_EQ(calls.size(), 1u);
    RemoveSchedule(id);  // run out: ignored
    RemoveSchedule(0);
}

TEST_F(UtilRequests, RepeatCountsAndRemoval) {
    // A count of n means n repeats after the first call, so 2 gives 3 calls. An absent or negative
    // count goes on until removed: 10 calls in 10 s.
    const struct {
        std::optional<int> repeat;
        size_t callsIn10s;
    } cases[] = {{std::nullopt, 10}, {0, 1}, {2, 3}, {-7, 10}};
    for (const auto& c : cases) {
        int calls = 0;
        const int64_t id = AddSchedule([&](double) { ++calls; }, 1, c.repeat);
        harness.advance(10'050, 0.05);
        EXPECT_EQ(static_cast<size_t>(calls), c.callsIn10s) << c.repeat.value_or(-100);
        // For the endless cases this removal is what stops the calls.
        RemoveSchedule(id);
        harness.advance(3'000, 0.05);
        EXPECT_EQ(static_cast<size_t>(calls), c.callsIn10s);
    }
}

TEST_F(UtilRequests, NothingScheduledWithoutFunctionOrInterval) {
    // An id of 0 means that nothing was scheduled.
    EXPECT_EQ(AddSchedule(nullptr, 1), 0);
    EXPECT_EQ(AddSchedule([](double) {}, -1), 0);
    // NaN fails every ordered comparison, so a bare check for a negative interval would let it
    // through.
    EXPECT_EQ(AddSchedule([](double) {}, std::nan("")), 0);
}

TEST_F(UtilRequests, DisplayFormatsComeFromTheGameLogic) {
    EXPECT_EQ(GetFormatNumberString(1234567), GetFormatNumberString(1234567, false));
    EXPECT_NE(GetFormatNumberString(1234567, true), GetFormatNumberString(1234567, false));
    EXPECT_FALSE(GetFormatTimeString(3725).empty());
    // Callers split the date at "/".
    EXPECT_EQ(StringSplite(GetFormatTimeYMDHMString(1'700'000'000, "/"), "/").size(), 3u);
}

TEST_F(UtilRequests, CollectionLeavesStateAndLogsMemory) {
    script::LogCapture log;
    Util_GCScriptMemory();
    EXPECT_TRUE(log.contains("memory in use"));
}

}  // namespace
