// The development server's chat service: a Prosody XMPP server run as a child process on a free
// loopback port, with a configuration and data folder generated under a temporary folder. One
// per process, started on first use and stopped (its folder removed) when the process ends.
// Accounts are registered by writing them into the data folder, one per player and login.
#pragma once

#include <sys/types.h>
#include <string>

namespace devserver::chat {

class ProsodyRunner {
  public:
    static ProsodyRunner& shared();
    ~ProsodyRunner();

    // Starts the server when it is not running; false (with one log line per process) when
    // Prosody is not installed or does not come up.
    bool ensureStarted();
    bool running() const { return pid_ > 0; }
    // Stops the process and starts it again on the same port with the same data (tests of a
    // chat-service restart).
    bool restart();
    void stop();

    const std::string& host() const { return host_; }
    int port() const { return port_; }
    // The users' domain and the rooms' domain.
    const std::string& domain() const { return domain_; }
    const std::string& roomDomain() const { return roomDomain_; }

    // Makes (or replaces) the account `node`@domain with that password.
    bool registerAccount(const std::string& node, const std::string& password);

  private:
    ProsodyRunner() = default;
    bool spawn();
    bool waitUntilListening();

    std::string host_ = "127.0.0.1";
    std::string domain_ = "localhost";
    std::string roomDomain_ = "conference.localhost";
    std::string dir_;
    int port_ = 0;
    pid_t pid_ = -1;
    bool unavailable_ = false;
};

}  // namespace devserver::chat
