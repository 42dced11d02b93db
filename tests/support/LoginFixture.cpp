// The login's fixture.
#include "tests/support/LoginFixture.h"

#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/login/LoginAccount.h"
#include "game/main.h"
#include "qorex/CDataManager.h"
#include "qorex/CHttpClient.h"
#include "tests/support/SourceDir.h"

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <thread>

namespace polis::test {

// Answers HTTP posts on a server thread with the replies a test has set, and boots the layer with
// the login's settings and texts so that the test can run frames against it. The test thread and
// the request handlers share the reply and body maps and the silent and stopping flags, all under
// one mutex. A request's body is recorded first; then its reply is looked up by the service name
// in the path.
struct PortalStub::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable released;
    bool silent = false;
    bool stopping = false;
    std::map<std::string, Reply> replies;
    std::map<std::string, std::vector<nlohmann::json>> bodies;
};

PortalStub::PortalStub() : impl_(std::make_unique<Impl>()) {
    impl_->server.Post(
        R"(/([A-Za-z_]+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(impl_->mutex);
            const std::string service = req.matches[1];
            // With exceptions off, text that is not JSON parses to a discarded value instead of
            // throwing, so the request is still recorded; is_discarded() tells it apart.
            impl_->bodies[service].push_back(nlohmann::json::parse(req.body, nullptr, false));
            if (impl_->silent) {
                // The wait gives up the mutex, so the test can still call received() or answer()
                // meanwhile. Only the destructor ends it: setSilent(false) changes later requests,
                // not the ones already held here.
                impl_->released.wait(lock, [this] { return impl_->stopping; });
                return;
            }
            auto it = impl_->replies.find(service);
            if (it == impl_->replies.end()) {
                res.status = 404;
                return;
            }
            res.status = it->second.status;
            if (!it->second.chunked) {
                res.set_content(it->second.body, "application/json");
                return;
            }
            // The provider runs after this handler has returned and released the mutex, so it
            // holds a copy that a later answer() cannot replace.
            auto body = std::make_shared<std::string>(it->second.body);
            res.set_chunked_content_provider(
                "application/json", [body](size_t offset, httplib::DataSink& sink) {
                    // A body of 150,000 bytes goes out as 65,536, 65,536 and 18,928; an empty one
                    // reaches done() at once with nothing written.
                    const size_t n = std::min<size_t>(64 * 1024, body->size() - offset);
                    if (n > 0) sink.write(body->data() + offset, n);
                    if (offset + n >= body->size()) sink.done();
                    return true;
                });
        });
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // A stop before the listening loop runs would be missed and the join would never end.
    while (!impl_->server.is_running()) std::this_thread::yield();
}

PortalStub::~PortalStub() {
    {
        std::lock_guard lock(impl_->mutex);
        // Set before stop() and the join, because a handler still held by silent mode would keep
        // the server thread from finishing.
        impl_->stopping = true;
    }
    impl_->released.notify_all();
    impl_->server.stop();
    impl_->thread.join();
}

std::string PortalStub::url() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + "/";
}

void PortalStub::answer(const std::string& service, Reply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->replies[service] = std::move(reply);
}

void PortalStub::answerJson(const std::string& service, const nlohmann::json& body, int status) {
    answer(service, Reply{status, body.dump()});
}

void PortalStub::setSilent(bool on) {
    std::lock_guard lock(impl_->mutex);
    impl_->silent = on;
}

std::vector<nlohmann::json> PortalStub::received(const std::string& service) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->bodies.find(service);
    return it == impl_->bodies.end() ? std::vector<nlohmann::json>{} : it->second;
}

LoginFixture::LoginFixture(Harness::Network network) {
    Harness::Options options;
    // The harness leaves the layer unbooted, so the settings file can be named before bootLayer()
    // runs below.
    options.boot = false;
    options.network = network;
    harness_ = std::make_unique<Harness>(options);
    PortalSettings_SetDefaultsFile(polis::test::sourceDir() +
                                   "/assets/settings/PortalSettings.json");
    game::bootLayer(harness_->loader());
    auto* data = qorex::CDataManager::GetInstance();
    data->SetTextPath(polis::test::sourceDir() + "/assets/text");
    data->LoadDataFile(qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text);
}

bool LoginFixture::runUntil(const std::function<bool()>& done, int maxFrames) {
    auto* http = qorex::CHttpClient::GetInstance();
    // `done` is checked after each frame, so one frame runs even if it already holds. The default
    // 300 frames move the clock 10 s; real time is spent waiting only while a request is pending.
    for (int i = 0; i < maxFrames; ++i) {
        harness_->runFrames(1);
        if (done()) return true;
        if (http->Pending() > 0) http->waitForActivity(std::chrono::milliseconds(20));
    }
    return false;
}

const MessageBoxRecord* LoginFixture::lastBox() {
    // The count itself serves as the index of the newest record.
    return MessageBox_GetRecord(MessageBox_GetMessagesLen());
}

void LoginFixture::press(const std::string& button) {
    const MessageBoxRecord* box = lastBox();
    if (!box) return;
    // Any name other than "left" or "right" selects the middle button, here and for the parameters
    // below.
    const MessageBoxFunc& f = button == "left"    ? box->leftFun
                              : button == "right" ? box->rightFun
                                                  : box->midFun;
    const MessageBoxParam& p = button == "left"    ? box->leftParams
                               : button == "right" ? box->rightParams
                                                   : box->midParams;
    if (f) f(p);
}

}  // namespace polis::test
