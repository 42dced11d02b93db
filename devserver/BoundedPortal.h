// The portal's HTTP server with its bounds: one request a connection, read and written within a
// wall-time deadline however slowly its bytes come, a body longer than the bound refused at its
// header, and a bound on the requests of one peer at once, so that slow or greedy clients hold
// neither the workers nor memory.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace devserver {

class BoundedPortal : public httplib::Server {
  public:
    struct Bounds {
        size_t bodyBytes = 64 * 1024;
        std::chrono::milliseconds requestTime{10'000};
        int requestsPerPeer = 8;
        int workers = 16;
    };
    explicit BoundedPortal(const Bounds& bounds);
    // Stops listening, and ends the requests still open at once instead of at their deadline.
    void shutDown();

  private:
    bool process_and_close_socket(socket_t sock) override;
    // Counts the peer's open request; false (logged once while it stays at the bound) when it
    // has as many as it may.
    bool enter(const std::string& peer);
    void leave(const std::string& peer);

    struct PeerState {
        int open = 0;
        bool told = false;
    };
    Bounds bounds_;
    std::atomic<bool> stopping_{false};
    std::mutex peersMutex_;
    std::map<std::string, PeerState> peers_;
};

}  // namespace devserver
