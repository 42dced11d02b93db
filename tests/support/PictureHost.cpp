// A picture host on the loopback interface for the roads that show players' own pictures.
#include "tests/support/PictureHost.h"

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace polis::test {

// Answers HTTP requests for pictures on a thread of its own, while the test's thread changes what
// is served. The picture map and the held flag are shared between them and guarded by one mutex; a
// held request sleeps on the condition variable until release.
struct PictureHost::Impl {
    httplib::Server server;
    std::thread serving;
    int port = 0;
    std::mutex mutex;
    std::map<std::string, std::string> pictures;
    std::condition_variable released;
    bool held = false;
};

PictureHost::PictureHost() : impl_(std::make_unique<Impl>()) {
    Impl& i = *impl_;
    i.server.Get(".*", [&i](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(i.mutex);
        // The wait gives up the mutex, so serve and release can go on meanwhile. The lookup comes
        // after it, so a picture added during the hold is found.
        i.released.wait(lock, [&i] { return !i.held; });
        const auto it = i.pictures.find(req.path);
        if (it == i.pictures.end()) {
            res.status = 404;
            return;
        }
        res.set_content(it->second, "image/png");
    });
    // Bound before the thread starts, so origin has its port once the constructor returns.
    i.port = i.server.bind_to_any_port("127.0.0.1");
    i.serving = std::thread([&i] { i.server.listen_after_bind(); });
}

PictureHost::~PictureHost() {
    // A request still held would never finish, and the join below would hang.
    release();
    impl_->server.stop();
    if (impl_->serving.joinable()) impl_->serving.join();
}

std::string PictureHost::origin() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

void PictureHost::serve(const std::string& path, std::string bytes) {
    std::lock_guard lock(impl_->mutex);
    impl_->pictures[path] = std::move(bytes);
}

void PictureHost::hold() {
    std::lock_guard lock(impl_->mutex);
    impl_->held = true;
}

void PictureHost::release() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->held = false;
    }
    impl_->released.notify_all();
}

}  // namespace polis::test
