// A picture host on the loopback interface for the roads that show players' own pictures.
#include "tests/support/PictureHost.h"

#include <httplib.h>

#include <map>
#include <mutex>
#include <thread>

namespace polis::test {

struct PictureHost::Impl {
    httplib::Server server;
    std::thread serving;
    int port = 0;
    std::mutex mutex;
    std::map<std::string, std::string> pictures;
};

PictureHost::PictureHost() : impl_(std::make_unique<Impl>()) {
    Impl& i = *impl_;
    i.server.Get(".*", [&i](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(i.mutex);
        const auto it = i.pictures.find(req.path);
        if (it == i.pictures.end()) {
            res.status = 404;
            return;
        }
        res.set_content(it->second, "image/png");
    });
    i.port = i.server.bind_to_any_port("127.0.0.1");
    i.serving = std::thread([&i] { i.server.listen_after_bind(); });
}

PictureHost::~PictureHost() {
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

}  // namespace polis::test
