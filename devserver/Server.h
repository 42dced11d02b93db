// The development server: a login portal over HTTP and a game server over TCP, both on the
// loopback interface, sharing one world and one clock. Requests of both, and every call below,
// run on the server's own thread one at a time; the calls wait for their work to be done.
#pragma once

#include "devserver/Area.h"
#include "devserver/SeedDir.h"
#include "devserver/World.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

class Server {
  public:
    struct Options {
        std::string seedDir = builtInSeedDir();
        std::string host = "127.0.0.1";  // loopback only
        int portalPort = 0;              // 0: a free port
        int gamePort = 0;                // 0: a free port
        // The server clock: the wall clock unless a start is given, from which it moves only by
        // advanceClock (tests).
        int64_t manualClockStartMs = -1;
        // Names of command numbers for the log of packets in and out (numbers when not given).
        std::function<std::string(int)> commandName;
        // What peers may hold of the server. A peer is a remote address; whatever a bound refuses
        // is logged once, with the peer, not once per packet or connection.
        struct Limits {
            // A game connection that has not logged in within this much of the server clock is
            // closed; until then a packet's command and body may be at most
            // `preLoginPacketBytes` (a login is a few hundred), and after it `packetBytes`. A
            // longer packet closes the session once one read past the bound has come.
            int64_t loginTimeoutMs = 15'000;
            uint32_t preLoginPacketBytes = 4096;
            uint32_t packetBytes = 1u << 20;
            // Game connections not logged in yet, of one peer and in all. Past the peer's bound
            // its oldest is closed for a new one of it; past the bound in all (and when the
            // process runs out of descriptors) the oldest of the peer holding the most, when that
            // peer holds more than the newcomer's would. Otherwise none is closed that came
            // within the grace: while all have, the new one is refused. So no crowd from other
            // peers closes a connection that has just come, and a login is served however many
            // idle connections are held.
            int pendingLoginsPerPeer = 16;
            int pendingLogins = 128;
            int64_t pendingGraceMs = 1'000;
            // The portal: the largest request body (refused at its header, 413), the wall time
            // a connection has for its request's head and body (both read before a worker
            // serves it) and for its whole exchange, the requests of one peer at once, and the
            // workers that serve them.
            size_t portalBodyBytes = 64 * 1024;
            int portalHeadMs = 2'000;
            int portalRequestMs = 10'000;
            int portalRequestsPerPeer = 8;
            int portalWorkers = 16;
            // New guests a minute of the server clock, over every peer and of one peer (a
            // twelfth, so a few peers cannot spend the minute for everyone); devices back with a
            // guest name stored in an earlier run, under bounds of their own; and the accounts
            // kept (none taken in past it).
            int guestsPerMinute = 120;
            int guestsPerPeerPerMinute = 10;
            int returningPerMinute = 600;
            int returningPerPeerPerMinute = 120;
            size_t maxAccounts = 20'000;
            // The rows of one page of a ranking, whatever count the client asks for (the
            // rankings page shows 100).
            int rankPageRows = 100;
        };
        Limits limits;
    };

    Server();
    explicit Server(Options options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Loads the seed and starts listening; false (logged) when the seed or a port fails.
    bool start();
    void stop();
    bool running() const { return running_; }

    // "http://127.0.0.1:<port>/": the base address a service name is appended to.
    std::string portalUrl() const;
    const std::string& host() const { return options_.host; }
    const Options& options() const { return options_; }
    int gamePort() const { return gamePort_; }
    int portalPort() const { return portalPort_; }

    // Runs `work` on the server thread and waits for it.
    void run(const std::function<void()>& work);

    // The server clock.
    int64_t nowMs() const;
    // Moves a manual clock on (a wall clock gets an offset) and runs the work that has come due.
    void advanceClock(int64_t ms);

    // For tests: a packet to every session of a user (or of every session with userId 0).
    void push(int64_t userId, int command, const google::protobuf::MessageLite& body);
    void pushRaw(int64_t userId, int command, const std::string& body);
    // Closes the connections of a user (0: every connection) without a word.
    void dropClient(int64_t userId = 0);
    // For tests: while set, every new connection is closed the moment it is accepted.
    void setCloseOnAccept(bool on) { closeOnAccept_ = on; }
    // For tests: the next `count` accepts fail as when the process is out of descriptors.
    void failNextAccepts(int count) { failAccepts_ = count; }
    // Connections open now (logged in or not).
    int sessionCount();
    // Connections accepted so far (admitted or refused at once), and requests handled so far.
    int acceptedCount() const { return accepted_; }
    int handledCount() const { return handled_; }
    // Packets received of one command so far.
    int receivedCount(int command) const;
    // For fuzzing: the commands the server answers, and a request handled on the server thread
    // as if the session had sent it (nothing when the session is gone).
    std::vector<int> answeredCommands() const;
    void handleAs(int sessionId, int command, const std::string& body);

    // Used by Context (server thread only).
    World& world() { return world_; }
    SessionInfo session(int sessionId) const;
    // The first session bound to the user, or 0 when the user is not connected.
    int sessionOfUser(int64_t userId) const;
    void bindUser(int sessionId, int64_t userId);
    void sendTo(int sessionId, int command, const std::string& body);
    void sendToUser(int64_t userId, int command, const std::string& body);
    void schedule(int sessionId, int64_t atMs, std::function<void(Context&)> work);
    // Every area's first-login notifications, in their order.
    void runLoginPushes(Context& ctx);
    // The remote address of the portal request being served (server thread, during a service).
    const std::string& portalPeer() const;

    struct Impl;
    std::string commandName(int command) const;

  private:
    void runDue();
    // A player's presence as the alliance's member list shows it (LastOfflineTime on the player's
    // record): 0 while a session of the player is logged in, else when the last one closed.
    void markPresence(int64_t userId, bool online);

    Options options_;
    World world_;
    std::unique_ptr<Impl> impl_;
    std::atomic<bool> running_{false};
    std::atomic<int64_t> clockOffset_{0};
    std::atomic<int> accepted_{0};
    std::atomic<bool> closeOnAccept_{false};
    std::atomic<int> failAccepts_{0};
    std::atomic<int> handled_{0};
    int gamePort_ = 0;
    int portalPort_ = 0;
};

}  // namespace devserver
