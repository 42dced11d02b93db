// The loopback host of players' own pictures.
#include "tests/support/PictureHost.h"

#include <httplib.h>

#include <map>
#include <mutex>
#include <thread>

namespace polis::test {

struct PictureHost::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::map<std::string, std::string> pictures;  // path -> bytes
};

PictureHost::PictureHost() : impl_(std::make_unique<Impl>()) {
    impl_->server.Get(R"(/p/\d+\.png)",
                      [this](const httplib::Request& req, httplib::Response& res) {
                          std::lock_guard<std::mutex> lock(impl_->mutex);
                          const auto it = impl_->pictures.find(req.path);
                          if (it == impl_->pictures.end()) {
                              res.status = 404;
                              return;
                          }
                          res.set_content(it->second, "image/png");
                      });
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    while (!impl_->server.is_running()) std::this_thread::yield();
}

PictureHost::~PictureHost() {
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string PictureHost::put(int64_t userId, std::string bytes) {
    const std::string path = "/p/" + std::to_string(userId) + ".png";
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->pictures[path] = std::move(bytes);
    }
    return "facebook|http://127.0.0.1:" + std::to_string(impl_->port) + path + "|17";
}

}  // namespace polis::test
