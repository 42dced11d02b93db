// The loopback translation proxies of the tests.
#include "tests/support/TranslateStub.h"

#include "qorex/CHttpClient.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace polis::test {

// Gives translation tests their servers and a way to wait for the client. TranslateStub answers on
// httplib's threads and shares its request log and preset answer with the test under one mutex.
// SilentServer listens but never accepts, so a client can connect and then gets no reply.
// pumpHttpUntil drives the game's HTTP client from the calling thread while the test waits on
// either.
struct TranslateStub::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::vector<Request> requests;
    int status = 0;  // 0: translate
    std::string body;
};

TranslateStub::TranslateStub() : impl_(std::make_unique<Impl>()) {
    impl_->server.Get("/google/translate", [this](const httplib::Request& req,
                                                  httplib::Response& res) {
        Request r;
        r.path = req.path;
        const size_t q = req.target.find('?');
        // Kept as sent, beside the decoded params: "?q=a%20b" gives rawQuery "q=a%20b" and a `q`
        // of "a b".
        r.rawQuery = q == std::string::npos ? "" : req.target.substr(q + 1);
        for (const auto& [key, value] : req.params) r.params.emplace(key, value);
        std::lock_guard<std::mutex> lock(impl_->mutex);
        // Logged before the status is looked at, so requests that get a preset answer are counted
        // too.
        impl_->requests.push_back(r);
        if (impl_->status != 0) {
            res.status = impl_->status;
            res.set_content(impl_->body, "application/json");
            return;
        }
        // Target "de" with q "Hello" gives "[de] Hello"; a missing parameter counts as empty text.
        const std::string text = "[" + r.params["target"] + "] " + r.params["q"];
        nlohmann::json answer = {
            {"data",
             {{"translations", {{{"translatedText", text}, {"detectedSourceLanguage", "en"}}}}}}};
        res.set_content(answer.dump(), "application/json");
    });
    // Bound before the thread starts, so the port is known, and the constructor returns only once
    // the server runs.
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    while (!impl_->server.is_running()) std::this_thread::yield();
}

TranslateStub::~TranslateStub() {
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string TranslateStub::address() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

std::vector<TranslateStub::Request> TranslateStub::requests() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->requests;
}

void TranslateStub::answer(int status, std::string body) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Status 0 goes back to translating, and the body is then unused.
    impl_->status = status;
    impl_->body = std::move(body);
}

SilentServer::SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Zero asks the system for a free port, read back below.
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 64);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
}

SilentServer::~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
}

std::string SilentServer::address() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

bool pumpHttpUntil(const std::function<bool()>& done, int maxMs) {
    qorex::CHttpClient* http = qorex::CHttpClient::GetInstance();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (std::chrono::steady_clock::now() < end) {
        http->pump();
        if (done()) return true;
        // Waits at most 20 ms at a time, so `done` is checked again even when the network is
        // quiet.
        http->waitForActivity(std::chrono::milliseconds(20));
    }
    // One last pump after the deadline: even a maxMs of 0 pumps and checks once.
    http->pump();
    return done();
}

}  // namespace polis::test
