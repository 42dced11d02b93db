// The loopback picture host of the tests.
#include "tests/support/PictureHost.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace polis::test {

struct PictureHost::Impl {
    httplib::Server server;
    std::thread thread;
    std::string path;
    std::string bytes;
    int port = 0;
    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
};

PictureHost::PictureHost(std::string path, std::string bytes) : impl_(std::make_unique<Impl>()) {
    impl_->path = std::move(path);
    impl_->bytes = std::move(bytes);
    impl_->server.Get(impl_->path, [this](const httplib::Request&, httplib::Response& res) {
        std::unique_lock<std::mutex> lock(impl_->mutex);
        impl_->released.wait(lock, [this] { return !impl_->held; });
        res.set_content(impl_->bytes, "image/png");
    });
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    while (!impl_->server.is_running()) std::this_thread::yield();
}

PictureHost::~PictureHost() {
    release();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string PictureHost::address() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + impl_->path;
}

const std::string& PictureHost::bytes() const {
    return impl_->bytes;
}

void PictureHost::hold() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->held = true;
}

void PictureHost::release() {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->held = false;
    }
    impl_->released.notify_all();
}

}  // namespace polis::test
