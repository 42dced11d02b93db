// The game socket over real loopback TCP: what goes out, what comes in, and how a broken or
// hostile stream ends.
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "qorex/CTimerManager.h"
#include "qorex/ClientSink.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>
#include <asio.hpp>

#include <random>

namespace {

using polis::test::Harness;
using polis::test::LoopbackServer;
using qorex::ClientSink;
using qorex::Packet;

// The handlers are script functions found by name in the registry, and they do no more than count
// or store. A test therefore checks what reached the script side, while LoopbackServer shows what
// reached the wire.
class Connection : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& r = script::Registry::instance();
        r.define<qorex::calls::Plain>("Gamelogic_SocketClosed", [this] { ++closedReports; });
        r.define<qorex::calls::Plain>("Login_SocketConnectFailed", [this] { ++connectFailures; });
        r.define<qorex::calls::PacketHandler>(
            "Test_OnPacket", [this](const std::string& body) { received.push_back(body); });
    }

    // Waits for both ends: the client may see the connection as up before the server has accepted
    // it, and the tests send from the server right afterwards.
    void connect() {
        sink->Connect(server.host(), server.port());
        ASSERT_TRUE(harness.pumpUntil([&] { return sink->IsConnected(); }));
        ASSERT_TRUE(server.waitForClient());
    }

    // Pumps until the server's bytes have had their effect: the connection is gone, or `done`.
    bool pumpUntilLost() {
        return harness.pumpUntil([&] { return !sink->IsConnected(); });
    }

    // Members are built in this order and destroyed in reverse, so the harness is set up before
    // the sink is fetched and outlives the server.
    Harness harness{{.boot = false, .network = Harness::Network::Socket}};
    LoopbackServer server;
    ClientSink* sink = ClientSink::GetInstance();
    int closedReports = 0;
    int connectFailures = 0;
    std::vector<std::string> received;
};

TEST_F(Connection, ARequestWithoutBodyGoesOutAsItsCommandAndLengthZero) {
    connect();
    sink->sendStringPacket(49, "", 0);
    sink->sendStringPacket(7, std::string("\x08\x01\x10\x02", 4));
    ASSERT_TRUE(server.waitForPackets(2));
    const std::string raw = server.rawReceived();
    // Length of what follows (the 4 command bytes only), then the command, big-endian.
    EXPECT_EQ(raw.substr(0, 8), std::string("\0\0\0\x04\0\0\0\x31", 8));
    // The first packet is 4 length bytes and 4 command bytes, 8 in all. The second adds its 4 body
    // bytes and makes 12.
    EXPECT_EQ(raw.size(), 8u + 12u);
    EXPECT_EQ(server.packets(),
              (std::vector<Packet>{{49, ""}, {7, std::string("\x08\x01\x10\x02", 4)}}));
}

TEST_F(Connection, APacketFromTheServerReachesItsHandlerByNameWithItsExactBytes) {
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(2001, "Test_OnPacket");
    connect();
    std::string binary;
    // Holds all 256 byte values, starting with zero, so handling the body as a zero-terminated
    // string would leave it empty.
    for (int i = 0; i < 256; ++i) binary.push_back(static_cast<char>(i));
    const std::string large(300 * 1024, '\xA5');  // arrives over many reads
    server.send(2001, binary);
    server.send(2001, "");
    // Command 2002 has no handler. It lies between two packets that do, so it has to be dropped
    // without upsetting the framing of the large one behind it; three of the four sent are
    // expected.
    server.send(2002, "not ours");
    server.send(2001, large);
    ASSERT_TRUE(harness.pumpUntil([&] { return received.size() == 3; }));
    EXPECT_EQ(received[0], binary);
    EXPECT_EQ(received[1], "");
    EXPECT_EQ(received[2], large);
    EXPECT_TRUE(sink->IsConnected());
    EXPECT_EQ(closedReports, 0);
}

TEST_F(Connection, AHandlerThatClosesTheConnectionLeavesTheBodyWholeForTheNextHandler) {
    auto* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    std::vector<std::string> seen;
    auto& r = script::Registry::instance();
    // The handlers get a view, not a copy of their own. This one closes the connection while the
    // second handler is still to be called with the same view, so the bytes behind it have to
    // outlive Close.
    r.define<qorex::calls::PacketView>("Test_ClosesFirst", [&](std::string_view body) {
        seen.emplace_back(body);
        sink->Close();
    });
    r.define<qorex::calls::PacketView>("Test_ReadsAfter",
                                       [&](std::string_view body) { seen.emplace_back(body); });
    callbacks->RegisterScriptFunc(2001, "Test_ClosesFirst");
    callbacks->RegisterScriptFunc(2001, "Test_ReadsAfter");
    connect();
    std::string body(200 * 1024, '\0');
    // Since 7 is odd, the pattern repeats only after 256 bytes; at i = 37 it wraps, 259 becoming
    // 3. Shifted, cleared or overwritten bytes show up in the comparison.
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
    server.send(2001, body);
    server.send(2001, "after the close");
    ASSERT_TRUE(harness.pumpUntil([&] { return !seen.empty(); }));
    // The pump above stops at the first handler call. These frames give the second packet its
    // chance to arrive wrongly.
    harness.runFrames(2);
    ASSERT_EQ(seen.size(), 2u) << "the packet after the close reaches no handler";
    EXPECT_EQ(seen[0], body);
    EXPECT_EQ(seen[1], body);
    EXPECT_FALSE(sink->IsConnected());
    EXPECT_EQ(closedReports, 0);
}

struct BrokenStream {
    const char* name;
    std::string bytes;
    bool serverCloses;
};

TEST_F(Connection, ABrokenStreamEndsInOneLostSocketReportAndNoHandlerCall) {
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(9, "Test_OnPacket");
    const std::string whole = qorex::framing::encode(9, "whole");
    // Every stream starts with a good packet, which has to be handed out before the end. The body
    // cut keeps 12 of 18 bytes, the header and 4 of 10 body bytes. The length 01 00 00 01 is 16
    // MiB plus one, and a length of 3 cannot even hold the 4 command bytes. A close at a packet
    // boundary is a loss too, as the client did not ask for it.
    const std::vector<BrokenStream> cases = {
        {"cut inside the header", whole + std::string("\0\0\0", 3), true},
        {"cut inside the body", whole + qorex::framing::encode(9, "0123456789").substr(0, 12),
         true},
        {"length over 16 MiB", whole + std::string("\x01\0\0\x01\0\0\0\x09", 8), false},
        {"length below the command", whole + std::string("\0\0\0\x03\0\0\0\x09", 8), false},
        {"closed at a packet boundary", whole, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all cases, so the counts start afresh. The sink is shared as
        // well: bytes left from the previous broken stream would spoil the first packet of the
        // next connection.
        closedReports = 0;
        received.clear();
        connect();
        server.sendRaw(c.bytes);
        // In the two bad length cases the server stays connected, so the client has to end the
        // connection itself, on the header alone.
        if (c.serverCloses) server.closeClient();
        ASSERT_TRUE(pumpUntilLost());
        // Further frames, so that a second report of the same loss would be counted.
        harness.runFrames(3);
        EXPECT_EQ(closedReports, 1);
        EXPECT_EQ(received, std::vector<std::string>{"whole"});  // the packet before the break
        EXPECT_FALSE(sink->IsConnected());
        EXPECT_TRUE(server.waitForDisconnect());
    }
}

TEST_F(Connection, ClosingOnTheClientsOwnWishReportsNothing) {
    connect();
    sink->Close();
    EXPECT_TRUE(server.waitForDisconnect());
    // A loss is reported from a later frame, so the count means something only after some have
    // run.
    harness.runFrames(3);
    EXPECT_EQ(closedReports, 0);
    sink->sendStringPacket(1, "late");  // dropped, no crash
    EXPECT_FALSE(sink->IsConnected());
}

TEST_F(Connection, AMarkedCommandReachesNoHandlerAndWaitsForTheMap) {
    auto* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    callbacks->RegisterScriptFunc(300, "Test_OnPacket");
    callbacks->RegisterScriptFunc(301, "Test_OnPacket");
    // Command 300 has both a handler and the mark, and the mark wins: its packet is kept for
    // TakeMapPackets instead.
    qorex::CQXUtils::SetSecialProcessPacketValue(300, true);
    connect();
    server.send(300, "tiles");
    server.send(301, "after");
    // TCP keeps the order, so once 301 has been handled, 300 has already been dealt with.
    ASSERT_TRUE(harness.pumpUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received, std::vector<std::string>{"after"});
    EXPECT_EQ(callbacks->TakeMapPackets(), (std::vector<Packet>{{300, "tiles"}}));
}

TEST_F(Connection, ARefusedConnectIsReportedOnceAndAReconnectWorks) {
    // A port that is bound but not listening refuses at once.
    asio::io_context io;
    asio::ip::tcp::acceptor bound(io);
    bound.open(asio::ip::tcp::v4());
    // Port 0 lets the system pick a free port. Holding it bound keeps another program from
    // listening there during the test.
    bound.bind({asio::ip::make_address("127.0.0.1"), 0});
    sink->Connect("127.0.0.1", bound.local_endpoint().port());
    ASSERT_TRUE(harness.pumpUntil([&] { return connectFailures > 0; }));
    harness.runFrames(3);
    EXPECT_EQ(connectFailures, 1);
    EXPECT_EQ(closedReports, 0);

    // These targets fail without any network wait, within one frame, and through the same report
    // as a refusal. The highest port is 65535; 70000 cut to 16 bits would quietly become 4464.
    for (const auto& [host, port] : std::vector<std::pair<std::string, int>>{
             {"", 80}, {"127.0.0.1", 0}, {"127.0.0.1", 70000}}) {
        connectFailures = 0;
        sink->Connect(host, port);
        harness.runFrames(1);
        EXPECT_EQ(connectFailures, 1) << host << ":" << port;
    }
    connect();
    // Shows that no failed attempt above reached this server or was tried again behind the test's
    // back.
    EXPECT_EQ(server.acceptedCount(), 1);
}

TEST_F(Connection, RandomBytesFromTheServerNeverCrashAndChangeNoState) {
    auto* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    // Handlers exist for commands 0 to 15 while the framed packets below use 0 to 19, so both
    // known and unknown commands turn up.
    for (int command = 0; command < 16; ++command)
        callbacks->RegisterScriptFunc(command, "Test_OnPacket");
    auto* account = qorex::CAccountData::GetInstance();
    account->SetInt64Param("ID", 42);
    const int stateBefore = qorex::CGameLogic::GetInstance()->GetCurrentStateType();
    // Fixed seeds give the same bytes on each run, and the trace names the seed of a failure.
    for (unsigned seed : {1u, 7u, 2024u, 99991u}) {
        SCOPED_TRACE(seed);
        closedReports = 0;
        connect();
        std::mt19937 random(seed);
        std::string noise;
        for (int chunk = 0; chunk < 8; ++chunk) {
            std::string part(random() % 4096, '\0');
            for (char& c : part) c = static_cast<char>(random());
            // Now and then a small length, so some packets frame and reach handlers.
            if (random() % 2 == 0)
                part = qorex::framing::encode(static_cast<int32_t>(random() % 20),
                                              part.substr(0, 64)) +
                       part;
            noise += part;
        }
        server.sendRaw(noise);
        server.closeClient();
        ASSERT_TRUE(pumpUntilLost());
        harness.runFrames(2);
        // Either the client gives up on a bad length or the server's close ends the stream; both
        // must come to a single report.
        EXPECT_EQ(closedReports, 1);
        EXPECT_EQ(qorex::CGameLogic::GetInstance()->GetCurrentStateType(), stateBefore);
        EXPECT_EQ(account->GetInt64Param("ID"), 42);
        EXPECT_EQ(qorex::CTimerManager::GetInstance()->GetTimerCount(), 0);
    }
}

TEST(VirtualConnection, ConnectsOnTheNextFrameRecordsSendsAndReportsADrop) {
    Harness harness({.boot = false});
    int closed = 0, failed = 0;
    auto& r = script::Registry::instance();
    r.define<qorex::calls::Plain>("Gamelogic_SocketClosed", [&] { ++closed; });
    r.define<qorex::calls::Plain>("Login_SocketConnectFailed", [&] { ++failed; });
    auto* sink = ClientSink::GetInstance();
    sink->Connect("gate.example", 9000);
    // Connect takes effect on the next frame even without a socket, so callers cannot rely on
    // being connected when it returns.
    EXPECT_FALSE(sink->IsConnected());
    harness.runFrames(1);
    EXPECT_TRUE(sink->IsConnected());
    sink->sendStringPacket(1, "login");
    EXPECT_EQ(harness.sentPackets(), (std::vector<Packet>{{1, "login"}}));
    sink->DropVirtualConnection();
    harness.runFrames(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(sink->IsConnected());

    // A failed connect uses the other report, the one for a connection that never came up, and
    // leaves the sink unconnected.
    sink->SetVirtualConnectSucceeds(false);
    sink->Connect("gate.example", 9000);
    harness.runFrames(2);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(sink->IsConnected());
}

}  // namespace
