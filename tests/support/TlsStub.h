// An HTTPS server on the loopback interface with a certificate it signed itself (made fresh at
// start): a client that checks certificates must refuse it. It answers any request it gets
// through a completed handshake with "200" and a small body, so a client that does not check
// would be seen to get an answer.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace polis::test {

class SelfSignedTlsServer {
  public:
    SelfSignedTlsServer();
    ~SelfSignedTlsServer();
    SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
    SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

    std::string address() const;  // "https://127.0.0.1:<port>"
    int connections() const { return connections_; }
    int completedHandshakes() const { return handshakes_; }

  private:
    void serve();
    struct Tls;
    std::unique_ptr<Tls> tls_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::atomic<int> handshakes_{0};
    std::thread thread_;
};

}  // namespace polis::test
