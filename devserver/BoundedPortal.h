// The portal's HTTP server with its bounds: one request a connection, its port bound by this
// server alone; its head and its body read by one reader outside the workers within a short
// deadline, however slowly their bytes come, so a worker serves only a request that has come
// whole; a head or a body longer than its bound, or a body of no stated length, refused at its
// head; and a bound on the requests of one peer at once, so that slow or greedy clients hold
// neither the workers nor memory.
#pragma once

#include "devserver/LogText.h"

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
        // From the accept: the head (request line and headers) and the body within `headTime`,
        // read before a worker is taken; the answer written within `requestTime`.
        std::chrono::milliseconds headTime{2'000};
        std::chrono::milliseconds requestTime{10'000};
        int requestsPerPeer = 8;
        int workers = 16;
    };
    explicit BoundedPortal(const Bounds& bounds);
    ~BoundedPortal() override;
    // Binds `port` on `host` (a free one for 0), for this server alone: a port another process
    // listens on is refused, never shared. Listens with a queue long enough for a burst of
    // connects: the library's own holds five, past which a handshake is dropped and the peer
    // tries again only a second later. The port bound, or -1 (logged with the reason).
    int bindPort(const std::string& host, int port);
    // Stops listening, and ends the requests still open at once instead of at their deadline.
    void shutDown();

  private:
    using Clock = std::chrono::steady_clock;
    // A connection whose request is still coming: its head, then the body the head announces.
    struct Arriving {
        socket_t sock;
        std::string peer;
        std::string bytes;
        Clock::time_point accepted;
        // Once the head has come: the bytes the whole request holds (head and body).
        size_t whole = 0;
    };

    // Runs on the accepting thread: counts the connection to its peer and hands it to the head
    // reader, or answers 503 past the peer's bound.
    bool process_and_close_socket(socket_t sock) override;
    // The request reader: waits on every arriving connection at once and hands a connection
    // whose request has come whole to a worker (one refused at its header at once); one whose
    // request is late, whose head is too long, or which is cut is closed.
    void readHeads();
    // Takes `arrived` more bytes of a head still coming: once the head has come, the bytes the
    // whole request holds. False when the head is longer than its bound (431 answered) or its
    // body would not be read as it states (400, 411 or 413 answered).
    bool takeHead(Arriving& request, size_t arrived);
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
    void tellSlowRequest(const std::string& peer);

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
    // Heads refused at once, logged summed per peer (the head reader's alone).
    SummedPeerLines refusedHeads_{"heads", "refused at once"};

    std::mutex arrivingMutex_;
    std::vector<Arriving> handedOver_;  // taken by the head reader at its next wake
    bool readerEnded_ = false;
    int wake_[2] = {-1, -1};
    std::thread headReader_;
    std::unique_ptr<httplib::ThreadPool> workers_;
};

}  // namespace devserver
