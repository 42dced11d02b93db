// The portal's HTTP server with its bounds: one request a connection; its head read by one
// reader outside the workers within a short deadline, the rest within a longer one, however
// slowly its bytes come; a body longer than the bound refused at its header; and a bound on the
// requests of one peer at once, so that slow or greedy clients hold neither the workers nor
// memory.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devserver {

class BoundedPortal : public httplib::Server {
  public:
    struct Bounds {
        size_t bodyBytes = 64 * 1024;
        // From the accept: the head (request line and headers) within `headTime`, read before a
        // worker is taken; the whole request within `requestTime`.
        std::chrono::milliseconds headTime{2'000};
        std::chrono::milliseconds requestTime{10'000};
        int requestsPerPeer = 8;
        int workers = 16;
    };
    explicit BoundedPortal(const Bounds& bounds);
    ~BoundedPortal() override;
    // Binds `port` on `host` (a free one for 0) and listens with a queue long enough for a burst
    // of connects: the library's own holds five, past which a handshake is dropped and the peer
    // tries again only a second later. The port bound, or -1.
    int bindPort(const std::string& host, int port);
    // Stops listening, and ends the requests still open at once instead of at their deadline.
    void shutDown();

  private:
    using Clock = std::chrono::steady_clock;
    // A connection whose head is still coming.
    struct Arriving {
        socket_t sock;
        std::string peer;
        std::string bytes;
        Clock::time_point accepted;
    };

    // Runs on the accepting thread: counts the connection to its peer and hands it to the head
    // reader, or answers 503 past the peer's bound.
    bool process_and_close_socket(socket_t sock) override;
    // The head reader: waits on every arriving connection at once and hands a connection whose
    // head is complete to a worker; one whose head is late, too long or cut is closed.
    void readHeads();
    void serve(Arriving request);
    // Closes the connection and ends its count to its peer.
    void finish(Arriving& request);
    void wakeHeadReader();
    void endHeadReader();
    // Counts the peer's open request; false (logged once while it stays at the bound) when it
    // has as many as it may.
    bool enter(const std::string& peer);
    void leave(const std::string& peer);
    // Logs once per peer while it has requests open.
    void tellSlowHead(const std::string& peer);

    struct PeerState {
        int open = 0;
        bool told = false;
        bool toldSlow = false;
    };
    Bounds bounds_;
    socket_t listening_ = INVALID_SOCKET;  // the socket the library binds, seen as it is made
    std::atomic<bool> stopping_{false};
    std::mutex peersMutex_;
    std::map<std::string, PeerState> peers_;

    std::mutex arrivingMutex_;
    std::vector<Arriving> handedOver_;  // taken by the head reader at its next wake
    bool readerEnded_ = false;
    int wake_[2] = {-1, -1};
    std::thread headReader_;
    std::unique_ptr<httplib::ThreadPool> workers_;
};

}  // namespace devserver
