// The development server's bounds on what a peer may hold of it, over its real sockets: accepting
// goes on after a failed accept, connections that never log in are closed, packets and portal
// bodies past their bound are refused at their header, slow portal heads hold no worker and are
// closed at their deadline, one peer's flood leaves room for the others, a session is told why it
// is closed (another login, the server stopping), and a ranking's page is the server's size at
// most.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Server.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "qorex/PacketFramer.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <asio.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace polis::test {
namespace {

// A packet's header alone: the length field that counts the command and a body of `bodyBytes`.
std::string headerOf(int command, uint32_t bodyBytes) {
    std::string packet = qorex::framing::encode(command, "");
    const uint32_t length = bodyBytes + static_cast<uint32_t>(qorex::framing::kCommandBytes);
    for (int i = 0; i < 4; ++i) packet[i] = static_cast<char>(length >> (24 - 8 * i));
    return packet;
}

// Connects `socket` to the loopback port from the loopback address `from`.
void connectFrom(asio::ip::tcp::socket& socket, int port, const std::string& from,
                 asio::error_code& error) {
    socket.open(asio::ip::tcp::v4(), error);
    socket.bind(asio::ip::tcp::endpoint(asio::ip::make_address(from), 0), error);
    socket.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"),
                                           static_cast<unsigned short>(port)),
                   error);
}

// A plain HTTP exchange from the loopback address `from`: the request as written, the answer's
// status (0 when none came before the socket closed).
int httpStatus(int port, const std::string& request, const std::string& from = "127.0.0.1") {
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    asio::error_code error;
    connectFrom(socket, port, from, error);
    if (error) return 0;
    asio::write(socket, asio::buffer(request), error);
    std::string answer;
    std::array<char, 1024> chunk{};
    while (answer.find("\r\n") == std::string::npos) {
        const size_t n = socket.read_some(asio::buffer(chunk), error);
        if (error) break;
        answer.append(chunk.data(), n);
    }
    // "HTTP/1.1 413 Payload Too Large"
    return answer.size() > 12 ? std::atoi(answer.c_str() + 9) : 0;
}

std::string postOf(const std::string& path, const std::string& body) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

// A new guest's /auth from `from`: the answer's code ("" when no JSON came).
std::string newGuestCode(int port, const std::string& device, const std::string& from) {
    const nlohmann::json ask = {
        {"username", ""}, {"pwd", ""}, {"open_udid", device}, {"user_id", 0}};
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    asio::error_code error;
    connectFrom(socket, port, from, error);
    if (error) return "";
    asio::write(socket, asio::buffer(postOf("/auth", ask.dump())), error);
    std::string answer;
    std::array<char, 4096> chunk{};
    for (;;) {
        const size_t n = socket.read_some(asio::buffer(chunk), error);
        if (error) break;
        answer.append(chunk.data(), n);
    }
    const size_t body = answer.find("\r\n\r\n");
    if (body == std::string::npos) return "";
    return nlohmann::json::parse(answer.substr(body + 4), nullptr, false).value("code", "");
}

class DevServerLimitsTest : public ::testing::Test {
  protected:
    void SetUp() override { start(); }
    void start(const devserver::Server::Options::Limits& limits = {}) {
        devserver::Server::Options options;
        options.manualClockStartMs = 1'800'000'000'000;
        options.limits = limits;
        server = std::make_unique<devserver::Server>(options);
        ASSERT_TRUE(server->start());
    }
    const devserver::Server::Options::Limits& limits() const { return server->options().limits; }
    // Waits (bounded) until the server holds `count` connections.
    bool sessionsAre(int count) {
        for (int i = 0; i < 1500; ++i) {
            if (server->sessionCount() == count) return true;
            ::poll(nullptr, 0, 20);
        }
        return false;
    }
    // Whether the peer is still served: its TIME_REQ answered.
    static bool answered(PeerClient& peer) {
        peer.take(TIME_NTF);
        return peer.send(TIME_REQ) && peer.waitFor(TIME_NTF);
    }
    std::unique_ptr<devserver::Server> server;
};

// A failed accept (as when the process is out of descriptors) is passing: the next player is
// served.
TEST_F(DevServerLimitsTest, AcceptingGoesOnAfterFailedAccepts) {
    server->failNextAccepts(3);
    std::vector<std::unique_ptr<PeerClient>> refused;
    for (int i = 0; i < 3; ++i) {
        refused.push_back(std::make_unique<PeerClient>(*server));
        ASSERT_TRUE(refused.back()->connect());
        EXPECT_TRUE(refused.back()->waitClosed());
    }
    PeerClient next(*server);
    EXPECT_TRUE(next.logIn("after-failed-accepts"));
}

// A connection that does not log in within the login time is closed; a logged-in one stays.
TEST_F(DevServerLimitsTest, ConnectionsThatNeverLogInAreClosedAfterTheLoginTime) {
    PeerClient idle(*server), player(*server);
    ASSERT_TRUE(player.logIn("stays-in"));
    ASSERT_TRUE(idle.connect());
    ASSERT_TRUE(sessionsAre(2));
    server->advanceClock(limits().loginTimeoutMs - 1);
    EXPECT_EQ(server->sessionCount(), 2);
    server->advanceClock(1);
    EXPECT_TRUE(idle.waitClosed());
    EXPECT_TRUE(answered(player));
}

// The largest packet a session may send, before and after its login: one at the bound is
// taken, one a byte longer closes the session, and so does the head of the largest packet the
// framing allows, once a little more than the bound of it has come.
TEST_F(DevServerLimitsTest, PacketsPastTheirBoundAreRefusedAtTheirHeader) {
    struct Case {
        const char* what;
        bool loggedIn;
        uint32_t bodyBytes;
        bool taken;
    };
    const uint32_t before = limits().preLoginPacketBytes - 4, after = limits().packetBytes - 4;
    const std::vector<Case> cases = {{"before login, at the bound", false, before, true},
                                     {"before login, past it", false, before + 1, false},
                                     {"the client's largest before login", false, 16u << 20, false},
                                     {"logged in, at the bound", true, after, true},
                                     {"logged in, past it", true, after + 1, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PeerClient peer(*server);
        ASSERT_TRUE(c.loggedIn ? peer.logIn("packets-" + std::to_string(n++)) : peer.connect());
        if (c.taken) {
            peer.take(TIME_NTF);
            ASSERT_TRUE(
                peer.sendRaw(qorex::framing::encode(TIME_REQ, std::string(c.bodyBytes, 'x'))));
            EXPECT_TRUE(peer.waitFor(TIME_NTF));
        } else {
            // The header and as much of the body as a bound of 1 MiB lets through, at most.
            peer.sendRaw(headerOf(TIME_REQ, c.bodyBytes) +
                         std::string(std::min(c.bodyBytes, (1u << 20) + 1), 'x'));
            EXPECT_TRUE(peer.waitClosed());
        }
    }
}

// One peer's connections that have not logged in are bounded; past it a new one of that peer is
// closed, and another peer still gets in.
TEST_F(DevServerLimitsTest, PendingLoginsAreBoundedPerPeer) {
    std::vector<std::unique_ptr<PeerClient>> held;
    for (int i = 0; i < limits().pendingLoginsPerPeer; ++i) {
        held.push_back(std::make_unique<PeerClient>(*server));
        ASSERT_TRUE(held.back()->connect("127.0.0.2"));
    }
    ASSERT_TRUE(sessionsAre(limits().pendingLoginsPerPeer));
    PeerClient oneMore(*server);
    ASSERT_TRUE(oneMore.connect("127.0.0.2"));
    EXPECT_TRUE(oneMore.waitClosed());
    PeerClient other(*server);
    EXPECT_TRUE(other.logIn("another-peer"));
}

// Before its login a session is answered nothing but its login and the time: no map, no names.
TEST_F(DevServerLimitsTest, NothingButTheLoginIsAnsweredBeforeIt) {
    PeerClient stranger(*server);
    ASSERT_TRUE(stranger.connect());
    protocol::GridViewReq view;
    view.mutable_pos()->set_xpos(200);
    view.mutable_pos()->set_ypos(180);
    stranger.send(GRID_VIEW_REQ, view);
    protocol::TilePos at;
    at.set_xpos(200);
    at.set_ypos(180);
    stranger.send(TILE_INFO_REQ, at);
    stranger.send(SIMPLE_GRID_VIEW_REQ, at);
    ASSERT_TRUE(answered(stranger));  // answered in order: the map requests were read before
    for (const auto& packet : stranger.received())
        EXPECT_EQ(packet.command, TIME_NTF) << "answered before login: " << packet.command;
}

// A second login of an account tells the first session so and closes it; the second is served.
TEST_F(DevServerLimitsTest, ASecondLoginTellsTheFirstSessionAndClosesIt) {
    PeerClient first(*server), second(*server);
    ASSERT_TRUE(first.logIn("one-device"));
    std::string token;
    server->run([&] { token = server->world().issueToken(first.userId()); });
    ASSERT_TRUE(second.logInWithToken(token));
    ASSERT_EQ(second.userId(), first.userId());
    ASSERT_TRUE(first.waitFor(CONNECT_KICK_NTF));
    EXPECT_EQ(first.last<protocol::KickConnection>(CONNECT_KICK_NTF).action(),
              CONNECT_KICK_ACTION_REPEAT_LOGIN);
    EXPECT_TRUE(first.waitClosed());
    EXPECT_TRUE(answered(second));
    EXPECT_TRUE(second.take(CONNECT_KICK_NTF).empty());
}

// A stopping server tells every logged-in session before it closes it.
TEST_F(DevServerLimitsTest, AStoppingServerTellsItsSessions) {
    PeerClient a(*server), b(*server);
    ASSERT_TRUE(a.logIn("stop-a"));
    ASSERT_TRUE(b.logIn("stop-b"));
    server->stop();
    for (PeerClient* peer : {&a, &b}) {
        ASSERT_TRUE(peer->waitFor(CONNECT_KICK_NTF));
        EXPECT_EQ(peer->last<protocol::KickConnection>(CONNECT_KICK_NTF).action(),
                  CONNECT_KICK_ACTION_SERVER_STOP);
        EXPECT_TRUE(peer->waitClosed());
    }
}

// A portal body past its bound is refused on its header alone, before a byte of it is sent.
TEST_F(DevServerLimitsTest, APortalBodyPastItsBoundIsRefusedAtItsHeader) {
    const std::string head =
        "POST /auth HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Content-Length: 300000000\r\n\r\n";
    EXPECT_EQ(httpStatus(server->portalPort(), head), 413);
    EXPECT_EQ(
        httpStatus(server->portalPort(),
                   "POST /auth HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n"),
        411);
    EXPECT_EQ(newGuestCode(server->portalPort(), "after-a-large-body", "127.0.0.1"), "0");
}

// Clients that hold portal connections open without finishing a request take at most their
// peer's share of the workers: an /auth from another peer is answered meanwhile.
TEST_F(DevServerLimitsTest, SlowPortalClientsLeaveWorkersForOthers) {
    asio::io_context io;
    std::vector<std::unique_ptr<asio::ip::tcp::socket>> slow;
    for (int i = 0; i < 40; ++i) {
        auto socket = std::make_unique<asio::ip::tcp::socket>(io);
        asio::error_code error;
        socket->open(asio::ip::tcp::v4(), error);
        socket->bind(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.2"), 0), error);
        socket->connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"),
                                                static_cast<unsigned short>(server->portalPort())),
                        error);
        ASSERT_FALSE(error);
        asio::write(*socket, asio::buffer(std::string("P")), error);  // one byte of a header
        slow.push_back(std::move(socket));
    }
    EXPECT_EQ(newGuestCode(server->portalPort(), "honest-meanwhile", "127.0.0.1"), "0");
}

// Slow heads from two peers, each at its bound of open requests and together as many as the
// workers, wait for their end outside the workers: an honest /auth from a third peer is answered
// while they are held, and each slow one is closed when its head's time is up.
TEST_F(DevServerLimitsTest, SlowHeadsFromTwoPeersLeaveEveryWorkerToOthers) {
    ASSERT_EQ(2 * limits().portalRequestsPerPeer, limits().portalWorkers);
    asio::io_context io;
    asio::error_code error;
    std::vector<std::unique_ptr<asio::ip::tcp::socket>> slow;
    for (const char* from : {"127.0.0.2", "127.0.0.3"}) {
        for (int i = 0; i < limits().portalRequestsPerPeer; ++i) {
            auto socket = std::make_unique<asio::ip::tcp::socket>(io);
            connectFrom(*socket, server->portalPort(), from, error);
            ASSERT_FALSE(error) << error.message();
            asio::write(*socket, asio::buffer(std::string("POST /auth HTTP/1.1\r\nHo")), error);
            slow.push_back(std::move(socket));
        }
    }
    for (auto& socket : slow) asio::write(*socket, asio::buffer(std::string("s")), error);

    EXPECT_EQ(newGuestCode(server->portalPort(), "honest-beside-slow-heads", "127.0.0.1"), "0");
    // Answered while every slow head is still held: had one of them taken a worker, the honest
    // request would wait for its release.
    for (auto& socket : slow) {
        pollfd fd{socket->native_handle(), POLLIN, 0};
        EXPECT_EQ(::poll(&fd, 1, 0), 0) << "a slow head was closed before the honest /auth came";
    }

    // The head's deadline (two seconds from the accept) closes each of them, well before the
    // request's.
    for (auto& socket : slow) {
        pollfd fd{socket->native_handle(), POLLIN, 0};
        ASSERT_EQ(::poll(&fd, 1, 5000), 1) << "a slow head was still held after 5 s";
        std::array<char, 256> chunk{};
        const size_t n = socket->read_some(asio::buffer(chunk), error);
        EXPECT_TRUE(error == asio::error::eof ||
                    std::string(chunk.data(), n).rfind("HTTP/1.1 408", 0) == 0)
            << std::string(chunk.data(), n) << error.message();
    }
}

// The guest bound is per peer as well: one peer's flood of new devices leaves an honest newcomer
// of another peer its place; and a refused /auth makes no guest.
TEST_F(DevServerLimitsTest, OnePeersGuestFloodLeavesRoomForANewcomer) {
    int made = 0;
    while (made < 1000 &&
           newGuestCode(server->portalPort(), "flood-" + std::to_string(made), "127.0.0.2") == "0")
        ++made;
    EXPECT_EQ(made, limits().guestsPerPeerPerMinute);
    EXPECT_EQ(newGuestCode(server->portalPort(), "honest-newcomer", "127.0.0.1"), "0");

    size_t accounts = 0;
    server->run([&] { accounts = server->world().accountCount(); });
    const nlohmann::json ask = {
        {"username", "never-seen"}, {"pwd", "x"}, {"open_udid", "never-seen"}, {"user_id", 1001}};
    EXPECT_EQ(httpStatus(server->portalPort(), postOf("/auth", ask.dump())), 200);
    size_t after = 0;
    server->run([&] { after = server->world().accountCount(); });
    EXPECT_EQ(after, accounts) << "a refused /auth made an account";
}

// The accounts kept are bounded: past the bound no new guest is made, whoever asks.
TEST_F(DevServerLimitsTest, TheAccountsKeptAreBounded) {
    size_t accounts = 0;
    server->run([&] { accounts = server->world().accountCount(); });
    server->stop();
    devserver::Server::Options::Limits bounded;
    bounded.maxAccounts = accounts + 2;
    start(bounded);
    EXPECT_EQ(newGuestCode(server->portalPort(), "kept-1", "127.0.0.1"), "0");
    EXPECT_EQ(newGuestCode(server->portalPort(), "kept-2", "127.0.0.3"), "0");
    EXPECT_EQ(newGuestCode(server->portalPort(), "kept-3", "127.0.0.4"), "429");
}

// A ranking's page is the server's page size at most, whatever start and count are asked.
TEST_F(DevServerLimitsTest, ARankingsPageIsBoundedWhateverTheClientAsks) {
    server->stop();
    devserver::Server::Options::Limits bounded;
    bounded.rankPageRows = 2;
    start(bounded);
    PeerClient player(*server);
    ASSERT_TRUE(player.logIn("rank-pager"));
    const struct {
        int start, count, rows;
    } pages[] = {
        {1, 100, 2},       {1, INT_MAX, 2}, {2, 1, 1},       {0, 2, 2},
        {INT_MAX, 100, 0}, {1, -5, 0},      {INT_MIN, 2, 2}, {1'000, 2, 0},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE("start " + std::to_string(p.start) + " count " + std::to_string(p.count));
        protocol::CommonOneRankReq ask;
        ask.set_type(USER_POWER_RANK);
        ask.set_start(p.start);
        ask.set_count(p.count);
        player.take(DETAIL_RANKLIST_ACK);
        player.send(DETAIL_RANKLIST_REQ, ask);
        ASSERT_TRUE(player.waitFor(DETAIL_RANKLIST_ACK));
        const auto list = player.last<protocol::OneRankList>(DETAIL_RANKLIST_ACK);
        EXPECT_EQ(list.list_size(), p.rows);
        EXPECT_TRUE(list.has_myinfo()) << "the asker's own row comes with every page";
    }
}

}  // namespace
}  // namespace polis::test
