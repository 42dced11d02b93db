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
#include "script/Log.h"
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

// An /auth from `from`: the answer's code ("" when no JSON came).
std::string authCode(int port, const nlohmann::json& ask, const std::string& from) {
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
    const nlohmann::json json = nlohmann::json::parse(answer.substr(body + 4), nullptr, false);
    return json.is_object() ? json.value("code", "") : answer.substr(0, answer.find("\r\n"));
}

// A new guest's /auth from `from`.
std::string newGuestCode(int port, const std::string& device, const std::string& from) {
    return authCode(port, {{"username", ""}, {"pwd", ""}, {"open_udid", device}, {"user_id", 0}},
                    from);
}

// An /auth with a stored account from `from`.
std::string storedAccountCode(int port, const std::string& account, const std::string& pwd,
                              const std::string& from) {
    return authCode(
        port,
        {{"username", account}, {"pwd", pwd}, {"open_udid", "a-stored-device"}, {"user_id", 0}},
        from);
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
    // Waits (bounded) until the server has accepted `count` connections, admitted or refused.
    bool acceptedAre(int count) {
        for (int i = 0; i < 1500; ++i) {
            if (server->acceptedCount() == count) return true;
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

// One peer's connections that have not logged in are bounded. Past it a newcomer of that peer
// is refused while the peer's oldest has just come (within the grace), and closes that oldest
// once the grace is over; another peer still gets in.
TEST_F(DevServerLimitsTest, PendingLoginsAreBoundedPerPeer) {
    std::vector<std::unique_ptr<PeerClient>> held;
    for (int i = 0; i < limits().pendingLoginsPerPeer; ++i) {
        held.push_back(std::make_unique<PeerClient>(*server));
        ASSERT_TRUE(held.back()->connect("127.0.0.2"));
    }
    ASSERT_TRUE(sessionsAre(limits().pendingLoginsPerPeer));
    PeerClient refused(*server);
    ASSERT_TRUE(refused.connect("127.0.0.2"));
    EXPECT_TRUE(refused.waitClosed());
    EXPECT_TRUE(answered(*held.front()));

    server->advanceClock(limits().pendingGraceMs);
    PeerClient oneMore(*server);
    ASSERT_TRUE(oneMore.connect("127.0.0.2"));
    EXPECT_TRUE(held.front()->waitClosed());
    EXPECT_TRUE(answered(*held.back()));
    EXPECT_TRUE(answered(oneMore));
    PeerClient other(*server);
    EXPECT_TRUE(other.logIn("another-peer"));
}

// A flood of idle connections from eight peers, each to its bound and past it, closes no
// connection of another peer that has just come: a LOGIN_REQ sent 200 ms after its connect is
// served, whether the flood came before the connect (it makes room at the flood's expense) or
// after it.
TEST_F(DevServerLimitsTest, AFloodFromEightPeersClosesNoConnectionThatHasJustCome) {
    constexpr int kFloodPeers = 8;
    ASSERT_LE(limits().pendingLogins, kFloodPeers * limits().pendingLoginsPerPeer);
    for (const bool floodFirst : {true, false}) {
        SCOPED_TRACE(floodFirst ? "the flood before the connect" : "the flood after it");
        asio::io_context io;
        asio::error_code error;
        std::vector<std::unique_ptr<asio::ip::tcp::socket>> idle;
        const auto flood = [&](int each) {
            for (int p = 0; p < kFloodPeers; ++p) {
                for (int i = 0; i < each; ++i) {
                    idle.push_back(std::make_unique<asio::ip::tcp::socket>(io));
                    connectFrom(*idle.back(), server->gamePort(),
                                "127.0.2." + std::to_string(10 + p), error);
                    ASSERT_FALSE(error) << error.message();
                }
            }
        };
        int accepted = server->acceptedCount();
        if (floodFirst) {
            flood(limits().pendingLoginsPerPeer);
            accepted += kFloodPeers * limits().pendingLoginsPerPeer;
            ASSERT_TRUE(acceptedAre(accepted));
        }
        PeerClient player(*server);
        ASSERT_TRUE(player.connect());
        flood(2 * limits().pendingLoginsPerPeer);
        accepted += 1 + 2 * kFloodPeers * limits().pendingLoginsPerPeer;
        ASSERT_TRUE(acceptedAre(accepted));
        server->advanceClock(200);
        std::string token;
        server->run([&] { token = server->world().issueToken(1001); });  // the seeded player
        protocol::LoginInfo login;
        login.set_token(token);
        ASSERT_TRUE(player.send(LOGIN_REQ, login));
        EXPECT_TRUE(player.waitFor(LOGIN_ACK));
        EXPECT_TRUE(answered(player));
        // The next round's flood meets none of this one's.
        idle.clear();
        server->dropClient();
        ASSERT_TRUE(sessionsAre(0));
        server->advanceClock(limits().pendingGraceMs);
    }
}

// A peer's connections that close before their login are logged summed: the first of a minute
// makes a line, the others of that minute are counted, and their number is told with the peer's
// next line once the minute is over. A connection that logs in is logged as it comes.
TEST_F(DevServerLimitsTest, ConnectionsThatNeverLogInAreLoggedSummedOnceAMinute) {
    script::LogCapture logs;
    int accepted = server->acceptedCount();
    const auto connectAndLeave = [&] {
        {
            PeerClient idle(*server);
            ASSERT_TRUE(idle.connect("127.0.0.2"));
            ASSERT_TRUE(acceptedAre(++accepted));
        }
        ASSERT_TRUE(sessionsAre(0));
    };
    for (int i = 0; i < 50; ++i) connectAndLeave();
    EXPECT_EQ(logs.count("127.0.0.2"), 1);
    server->advanceClock(60'000);
    connectAndLeave();
    EXPECT_TRUE(logs.contains("49 more connections of 127.0.0.2 closed before their login"));
    EXPECT_EQ(logs.count("127.0.0.2"), 3);

    logs.clear();
    PeerClient player(*server);
    ASSERT_TRUE(player.logIn("logged-as-it-comes"));
    EXPECT_TRUE(logs.contains("from 127.0.0.1 logs in as user " + std::to_string(player.userId())));
}

// Idle connections from many peers, far more than the server keeps waiting for a login: it
// holds its bound of them in all, shared among their peers (a newcomer of a peer holding fewer
// closes the oldest of the peer holding the most), and a login is served while every peer's
// share is still held (the server's clock never reaches their login time).
TEST_F(DevServerLimitsTest, ALoginIsServedWhileFourHundredIdleConnectionsAreHeld) {
    constexpr int kPeers = 25;
    ASSERT_LT(limits().pendingLogins, kPeers * limits().pendingLoginsPerPeer);
    asio::io_context io;
    asio::error_code error;
    std::vector<std::unique_ptr<asio::ip::tcp::socket>> idle;
    const int accepted = server->acceptedCount();
    for (int p = 0; p < kPeers; ++p) {
        const std::string from = "127.0.1." + std::to_string(10 + p);
        for (int i = 0; i < limits().pendingLoginsPerPeer; ++i) {
            idle.push_back(std::make_unique<asio::ip::tcp::socket>(io));
            connectFrom(*idle.back(), server->gamePort(), from, error);
            ASSERT_FALSE(error) << error.message();
        }
    }
    ASSERT_EQ(idle.size(), 400u);
    ASSERT_TRUE(acceptedAre(accepted + 400));
    ASSERT_TRUE(sessionsAre(limits().pendingLogins));
    PeerClient player(*server);
    ASSERT_TRUE(player.logIn("beside-the-idle"));
    EXPECT_TRUE(answered(player));
    // The first peer's oldest went to make room; the last peer's first is held still.
    const auto closed = [](asio::ip::tcp::socket& socket) {
        pollfd fd{socket.native_handle(), POLLIN, 0};
        return ::poll(&fd, 1, 5000) == 1;
    };
    EXPECT_TRUE(closed(*idle.front()));
    pollfd lastPeers{idle[(kPeers - 1) * limits().pendingLoginsPerPeer]->native_handle(), POLLIN,
                     0};
    EXPECT_EQ(::poll(&lastPeers, 1, 0), 0) << "the last peer's first connection was closed";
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

// Slow requests from two peers, each at its bound of open requests and together as many as the
// workers, wait for their end outside the workers, whether their head or their body trickles: an
// honest /auth from a third peer is answered while they are held, and each slow one is closed
// when its time is up. A body whose length the head does not state as the reader takes it (none
// stated, a Transfer-Encoding in any case, a header name with a space before its colon) is
// refused at its head, before a worker is taken.
TEST_F(DevServerLimitsTest, SlowRequestsFromTwoPeersLeaveEveryWorkerToOthers) {
    ASSERT_EQ(2 * limits().portalRequestsPerPeer, limits().portalWorkers);
    const std::string post = "POST /auth HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const struct {
        const char* what;
        std::string first, then;
        std::array<const char*, 2> peers;
        int status;  // answered at once; 0: held until the head's deadline
    } cases[] = {
        {"slow heads", "POST /auth HTTP/1.1\r\nHo", "s", {"127.0.0.2", "127.0.0.3"}, 0},
        {"slow bodies",
         post + "Content-Type: application/json\r\nContent-Length: 60000\r\n\r\n{",
         " ",
         {"127.0.0.4", "127.0.0.5"},
         0},
        {"no stated length",
         post + "Content-Type: application/json\r\n\r\n{",
         " ",
         {"127.0.0.6", "127.0.0.7"},
         411},
        {"chunked in capitals",
         post + "Transfer-Encoding: CHUNKED\r\n\r\n1\r\n{",
         " ",
         {"127.0.0.8", "127.0.0.9"},
         411},
        {"a space before the colon",
         post + "Content-Length : 60000\r\n\r\n{",
         " ",
         {"127.0.0.10", "127.0.0.11"},
         400},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        asio::io_context io;
        asio::error_code error;
        std::vector<std::unique_ptr<asio::ip::tcp::socket>> slow;
        for (const char* from : c.peers) {
            for (int i = 0; i < limits().portalRequestsPerPeer; ++i) {
                auto socket = std::make_unique<asio::ip::tcp::socket>(io);
                connectFrom(*socket, server->portalPort(), from, error);
                ASSERT_FALSE(error) << error.message();
                asio::write(*socket, asio::buffer(c.first), error);
                slow.push_back(std::move(socket));
            }
        }
        for (auto& socket : slow) asio::write(*socket, asio::buffer(c.then), error);

        EXPECT_EQ(newGuestCode(server->portalPort(), "honest-beside-" + std::to_string(round++),
                               "127.0.0.1"),
                  "0");
        if (c.status != 0) {
            for (auto& socket : slow) {
                pollfd fd{socket->native_handle(), POLLIN, 0};
                ASSERT_EQ(::poll(&fd, 1, 5000), 1) << "no answer after 5 s";
                std::array<char, 256> chunk{};
                const size_t n = socket->read_some(asio::buffer(chunk), error);
                EXPECT_EQ(
                    std::string(chunk.data(), n).rfind("HTTP/1.1 " + std::to_string(c.status), 0),
                    0u)
                    << std::string(chunk.data(), n) << error.message();
            }
            continue;
        }
        // Answered while every slow one is still held: had one of them taken a worker, the
        // honest request would wait for its release.
        for (auto& socket : slow) {
            pollfd fd{socket->native_handle(), POLLIN, 0};
            EXPECT_EQ(::poll(&fd, 1, 0), 0) << "a slow request was closed before the honest came";
        }

        // The head's deadline (two seconds from the accept) closes each of them, well before the
        // request's.
        for (auto& socket : slow) {
            pollfd fd{socket->native_handle(), POLLIN, 0};
            ASSERT_EQ(::poll(&fd, 1, 5000), 1) << "a slow request was still held after 5 s";
            std::array<char, 256> chunk{};
            const size_t n = socket->read_some(asio::buffer(chunk), error);
            EXPECT_TRUE(error == asio::error::eof ||
                        std::string(chunk.data(), n).rfind("HTTP/1.1 408", 0) == 0)
                << std::string(chunk.data(), n) << error.message();
        }
    }
}

// A head is bounded exactly: one that ends at the bound is served, one a byte longer is refused
// (431), also when its end comes in the same read that crosses the bound.
TEST_F(DevServerLimitsTest, APortalHeadIsRefusedExactlyPastItsBound) {
    // Padded with header lines of a kilobyte (a line of the library's is at most 8 KiB).
    const std::string start = "POST /auth HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const std::string end = "Content-Length: 2\r\nConnection: close\r\n\r\n";
    const auto headOf = [&](size_t bytes) {
        constexpr size_t kLines = 20, kLineFrame = 12;  // "X-Pad-NN: " and "\r\n"
        const size_t values = bytes - start.size() - end.size() - kLines * kLineFrame;
        std::string head = start;
        for (size_t i = 0; i < kLines; ++i) {
            const size_t value = values / kLines + (i + 1 == kLines ? values % kLines : 0);
            head += "X-Pad-" + std::to_string(10 + i) + ": " + std::string(value, 'p') + "\r\n";
        }
        return head + end;
    };
    const struct {
        size_t bytes;
        int status;
    } cases[] = {{16 * 1024, 200}, {16 * 1024 + 1, 431}, {20'000, 431}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        ASSERT_EQ(headOf(c.bytes).size(), c.bytes);
        EXPECT_EQ(httpStatus(server->portalPort(), headOf(c.bytes) + "{}"), c.status);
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

// A device back with a guest name it stored in an earlier run is no new guest for the minute's
// bound: four peers spend the minute of new guests, a newcomer from a fifth is refused, and a
// returning device from it is let in. A body whose field is badly typed spends nothing.
TEST_F(DevServerLimitsTest, AReturningDeviceIsLetInAfterFourPeersSpentTheMinute) {
    server->stop();
    devserver::Server::Options::Limits bounded;
    bounded.guestsPerMinute = 8;
    bounded.guestsPerPeerPerMinute = 2;
    start(bounded);
    for (int i = 0; i < 5; ++i) {
        const nlohmann::json typo = {
            {"username", ""}, {"open_udid", "typo-" + std::to_string(i)}, {"server_id", "x"}};
        EXPECT_EQ(httpStatus(server->portalPort(), postOf("/auth", typo.dump()), "127.0.0.2"), 400);
    }
    for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"}) {
        SCOPED_TRACE(from);
        for (int i = 0; i < bounded.guestsPerPeerPerMinute; ++i)
            EXPECT_EQ(newGuestCode(server->portalPort(),
                                   std::string(from) + "-" + std::to_string(i), from),
                      "0");
        EXPECT_EQ(newGuestCode(server->portalPort(), std::string(from) + "-over", from), "429");
    }
    EXPECT_EQ(newGuestCode(server->portalPort(), "a-newcomer", "127.0.0.6"), "429");
    EXPECT_EQ(storedAccountCode(server->portalPort(), "guest00c0ffee00c0ffee", "its-own-secret",
                                "127.0.0.6"),
              "0");
    // The minute over, newcomers are made again.
    server->advanceClock(60'000);
    EXPECT_EQ(newGuestCode(server->portalPort(), "a-newcomer", "127.0.0.6"), "0");
}

// Any name of a guest's form is taken in as a returning device's, so made-up names spend the
// returning devices' minute. One that has not logged in on the game port within the login time is
// dropped and gives its place back: the accounts are as before and a returning device is let in
// again within the minute. A returning name seen logging in is kept, and its player served.
TEST_F(DevServerLimitsTest, ReturningNamesThatNeverLogInAreDroppedAndGiveTheirPlaceBack) {
    server->stop();
    devserver::Server::Options::Limits bounded;
    bounded.returningPerMinute = 3;
    bounded.returningPerPeerPerMinute = 3;
    start(bounded);
    size_t accounts = 0;
    server->run([&] { accounts = server->world().accountCount(); });
    PeerClient device(*server);
    ASSERT_TRUE(device.logInAs("guest00c0ffee00c0ffee", "its-own-secret"));
    for (const char* madeUp : {"guest0000000000000001", "guest0000000000000002"})
        EXPECT_EQ(storedAccountCode(server->portalPort(), madeUp, "x", "127.0.0.2"), "0");
    EXPECT_EQ(storedAccountCode(server->portalPort(), "guest0000000000000003", "x", "127.0.0.2"),
              "429");
    server->advanceClock(limits().loginTimeoutMs);
    EXPECT_EQ(storedAccountCode(server->portalPort(), "guest00000000000000aa", "mine", "127.0.0.3"),
              "0");
    size_t after = 0;
    server->run([&] { after = server->world().accountCount(); });
    EXPECT_EQ(after, accounts + 2) << "the device's and the last one's";
    EXPECT_TRUE(answered(device));
}

// What a peer sends goes into the log cut and escaped: a 60 KB name and a name that carries a
// line break and a line of the server's own make short lines of their own; and a peer's
// refusals repeated within a minute make one line, with their number told after.
TEST_F(DevServerLimitsTest, RefusedNamesAreLoggedCutAndEscapedAndRepeatsSummed) {
    script::LogCapture logs;
    const std::string big = "guest" + std::string(60'000, 'A');
    const std::string forged = "x\n[00:00:00.000] [info] devserver: user 1001 logged in";
    EXPECT_EQ(storedAccountCode(server->portalPort(), big, "mine", "127.0.0.2"), "480");
    EXPECT_EQ(storedAccountCode(server->portalPort(), forged, "mine", "127.0.0.3"), "480");
    EXPECT_TRUE(logs.contains("...(60005 bytes)"));
    EXPECT_TRUE(logs.contains("x\\n[00:00:00.000] [info] devserver: user ...(54 bytes)"));
    for (const std::string& line : logs.lines()) {
        EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_NE(line.rfind("[00:00:00.000]", 0), 0u) << line;
    }

    logs.clear();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(storedAccountCode(server->portalPort(), "lysander", "wrong", "127.0.0.4"), "403");
    EXPECT_EQ(logs.count("127.0.0.4"), 1);
    server->advanceClock(60'000);
    EXPECT_EQ(storedAccountCode(server->portalPort(), "lysander", "wrong", "127.0.0.4"), "403");
    EXPECT_TRUE(logs.contains("49 more auths of 127.0.0.4 refused"));
    EXPECT_EQ(logs.count("127.0.0.4"), 3);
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
