// The login's fixture: the layer booted with the project's portal settings and the login's
// text table, and a programmable portal on the loopback interface (its answers, a silent mode
// for time-outs, the bodies it received).
#pragma once

#include "game/UISystem/MessageBox/MessageBox.h"
#include "tests/support/Harness.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace polis::test {

class PortalStub {
  public:
    struct Reply {
        int status = 200;
        std::string body;      // as sent; "" is an empty answer
        bool chunked = false;  // sent in chunks, without a length
    };
    PortalStub();
    ~PortalStub();
    std::string url() const;  // "http://127.0.0.1:PORT/"
    // The answer of a service ("checkversion", "auth"); a service without one gets 404.
    void answer(const std::string& service, Reply reply);
    void answerJson(const std::string& service, const nlohmann::json& body, int status = 200);
    // While set, requests get no answer at all until the stub goes (for time-outs).
    void setSilent(bool on);
    // Bodies received per service, parsed (null when not JSON), in order.
    std::vector<nlohmann::json> received(const std::string& service) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class LoginFixture {
  public:
    explicit LoginFixture(Harness::Network network = Harness::Network::Virtual);
    Harness& harness() { return *harness_; }
    // Runs frames (moving the clock by the frame time) until `done`, waiting on the HTTP client
    // between frames; false after `maxFrames`.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 300);

    // The last message box shown, or nullptr.
    static const MessageBoxRecord* lastBox();
    // Presses a button of the last box ("left", "right", "mid").
    static void press(const std::string& button);

  private:
    std::unique_ptr<Harness> harness_;
};

}  // namespace polis::test
