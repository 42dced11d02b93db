// A fast or hostile server over real loopback TCP: every frame reads and hands out a bounded
// share, the stream held never outgrows one largest packet and one read, a bad length ends the
// connection before its body is read, and a server that falls silent counts as lost.
#include "qorex/ClientSink.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

namespace {

using polis::test::Harness;
using polis::test::LoopbackServer;
using qorex::ClientSink;

class ConnectionFlood : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& r = script::Registry::instance();
        r.define<qorex::calls::Plain>("Gamelogic_SocketClosed", [this] { ++closedReports; });
        r.define<qorex::calls::PacketHandler>("Test_OnFlood", [this](const std::string& body) {
            ++handled;
            if (body.size() != kBody || body.front() != static_cast<char>(handled % 251))
                ++outOfOrder;
        });
        qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(kCommand, "Test_OnFlood");
        sink->Connect(server.host(), server.port());
        ASSERT_TRUE(harness.pumpUntil([&] { return sink->IsConnected(); }));
        ASSERT_TRUE(server.waitForClient());
    }

    // One burst of `count` packets, each body starting with its number in the burst (mod 251).
    static std::string burst(int count) {
        std::string bytes;
        for (int i = 1; i <= count; ++i) {
            std::string body(kBody, 'x');
            body.front() = static_cast<char>(i % 251);
            qorex::framing::append(bytes, kCommand, body);
        }
        return bytes;
    }

    static constexpr int kCommand = 4242;
    static constexpr size_t kBody = 1000;
    Harness harness{{.boot = false, .network = Harness::Network::Socket}};
    LoopbackServer server;
    ClientSink* sink = ClientSink::GetInstance();
    int closedReports = 0;
    int handled = 0;
    int outOfOrder = 0;
};

TEST_F(ConnectionFlood, ABadLengthEndsTheConnectionBeforeItsBodyIsRead) {
    // A length past 16 MiB, then 64 MiB of whatever: nothing after the header is kept.
    server.sendRaw(qorex::framing::encode(kCommand, std::string(kBody, '\1')) +
                   std::string("\x7f\0\0\0\0\0\x10\x92", 8));
    server.sendRepeated(std::string(256 * 1024, '\xEE'), 256);
    ASSERT_TRUE(harness.pumpUntil([&] { return !sink->IsConnected(); }));
    harness.runFrames(3);
    EXPECT_EQ(closedReports, 1);
    EXPECT_EQ(handled, 1) << "the packet before the bad header is handed out";
    const auto& stats = sink->GetStats();
    EXPECT_LE(stats.bytesIn, 4 * ClientSink::kReadChunk);
    EXPECT_LE(stats.peakBuffered, 4 * ClientSink::kReadChunk);
    EXPECT_TRUE(server.waitForDisconnect());
}

TEST_F(ConnectionFlood, EachFrameReadsAndHandsOutItsShareAndTheRestWaits) {
    const ClientSink::Limits limits{.readBytesPerFrame = 100 * 1024, .packetsPerFrame = 50};
    sink->SetLimits(limits);
    constexpr int kPerBurst = 2008;  // 251 x 8, so every burst numbers its packets the same
    constexpr int kBursts = 10;      // about 20 MB in all
    server.sendRepeated(burst(kPerBurst), kBursts);
    int frames = 0;
    uint64_t before = 0;
    ASSERT_TRUE(harness.pumpUntil(
        [&] {
            ++frames;
            EXPECT_LE(sink->GetStats().packetsIn - before, 50u);
            before = sink->GetStats().packetsIn;
            return handled == kPerBurst * kBursts;
        },
        std::chrono::seconds(60)));
    const auto& stats = sink->GetStats();
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(stats.maxFramePacketsIn, 50u);
    EXPECT_LE(stats.maxFrameBytesIn, limits.readBytesPerFrame);
    EXPECT_GE(frames, kPerBurst * kBursts / 50);
    EXPECT_TRUE(sink->IsConnected());
    EXPECT_EQ(closedReports, 0);
}

TEST_F(ConnectionFlood, TheStreamHeldNeverOutgrowsOneLargestPacketAndOneRead) {
    // Handlers slower than the wire: one packet a frame, while 40 MB pour in.
    sink->SetLimits({.readBytesPerFrame = 4u << 20, .packetsPerFrame = 1});
    constexpr int kPerBurst = 2008;
    server.sendRepeated(burst(kPerBurst), 20);
    ASSERT_TRUE(harness.pumpUntil([&] { return sink->GetStats().bytesIn >= 18u << 20; },
                                  std::chrono::seconds(30)));
    // Full: reading has stopped, and the stream held stays where it is.
    for (int i = 0; i < 20; ++i) {
        harness.runFrames(1, 0);
        sink->waitForNetwork(std::chrono::milliseconds(1));
    }
    const auto& stats = sink->GetStats();
    EXPECT_LE(stats.bytesIn - static_cast<uint64_t>(handled) * (kBody + 8),
              ClientSink::kMaxBuffered);
    EXPECT_LE(stats.peakBuffered, 2 * ClientSink::kMaxBuffered);  // a vector's growth at most
    EXPECT_EQ(outOfOrder, 0);

    // Handlers catch up: everything arrives, in order.
    sink->SetLimits({});
    ASSERT_TRUE(
        harness.pumpUntil([&] { return handled == kPerBurst * 20; }, std::chrono::seconds(60)));
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(closedReports, 0);
}

TEST_F(ConnectionFlood, AServerSilentForTheLimitAfterARequestCountsAsLost) {
    EXPECT_TRUE(sink->KeepAliveEnabled());
    const int64_t limit = sink->GetLimits().silenceMs;
    harness.advance(limit * 2);  // nothing asked: a quiet server is no fault
    EXPECT_TRUE(sink->IsConnected());

    sink->sendStringPacket(1, "heartbeat");
    ASSERT_TRUE(server.waitForPackets(1));
    harness.advance(limit - 1000);
    server.send(kCommand, std::string(kBody, '\1'));  // an answer: the wait starts again
    ASSERT_TRUE(harness.pumpUntil([&] { return handled == 1; }));
    sink->sendStringPacket(1, "heartbeat");
    harness.advance(limit - 1000);
    EXPECT_TRUE(sink->IsConnected());
    harness.advance(2000);
    EXPECT_FALSE(sink->IsConnected());
    EXPECT_EQ(closedReports, 1);
    EXPECT_TRUE(server.waitForDisconnect());
}

}  // namespace
