// The portal's HTTP server with its bounds.
#include "devserver/BoundedPortal.h"

#include "script/Log.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace devserver {
namespace {

using PortalClock = std::chrono::steady_clock;

std::string portalAddressOf(const sockaddr_storage& address, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        port = ntohs(in.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        port = ntohs(in6.sin6_port);
    }
    return text;
}

// A socket stream whose every read and write ends at one deadline, however the bytes trickle;
// it waits in short slices so that a stopping portal is not held by a connection either.
class PortalDeadlineStream : public httplib::Stream {
  public:
    PortalDeadlineStream(socket_t sock, PortalClock::time_point deadline,
                         const std::atomic<bool>& stopping)
        : sock_(sock), deadline_(deadline), stopping_(stopping) {}

    bool is_readable() const override { return pos_ < size_ || waitFor(POLLIN); }
    bool is_writable() const override { return waitFor(POLLOUT); }

    ssize_t read(char* ptr, size_t size) override {
        if (pos_ == size_) {
            if (!waitFor(POLLIN)) return -1;
            const ssize_t n = ::recv(sock_, buffer_, sizeof buffer_, 0);
            if (n <= 0) return n;
            size_ = static_cast<size_t>(n);
            pos_ = 0;
        }
        const size_t n = std::min(size, size_ - pos_);
        std::memcpy(ptr, buffer_ + pos_, n);
        pos_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!waitFor(POLLOUT)) return -1;
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        ip = ::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0
                 ? portalAddressOf(address, port)
                 : std::string();
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        ip = ::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0
                 ? portalAddressOf(address, port)
                 : std::string();
    }
    socket_t socket() const override { return sock_; }

  private:
    bool waitFor(short events) const {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline_ - PortalClock::now());
            if (left.count() <= 0 || stopping_) return false;
            pollfd fd{sock_, events, 0};
            const int r = ::poll(&fd, 1, static_cast<int>(std::min<int64_t>(left.count(), 100)));
            if (r > 0) return true;  // ready, or an error the call that follows reports
            if (r < 0 && errno != EINTR) return false;
        }
    }

    socket_t sock_;
    PortalClock::time_point deadline_;
    const std::atomic<bool>& stopping_;
    char buffer_[4096];
    size_t pos_ = 0;
    size_t size_ = 0;
};

// The length a request announces; a text that is no number announces more than any bound.
size_t portalAnnouncedLength(const httplib::Request& req) {
    const std::string text = req.get_header_value("Content-Length");
    if (text.empty()) return 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    return *end == '\0' ? static_cast<size_t>(value) : SIZE_MAX;
}

}  // namespace

BoundedPortal::BoundedPortal(const Bounds& bounds) : bounds_(bounds) {
    new_task_queue = [workers = std::max(1, bounds.workers)] {
        return new httplib::ThreadPool(static_cast<size_t>(workers));
    };
    set_payload_max_length(bounds.bodyBytes);
    // Before the body is read: a body over the bound, or one of no stated length, is refused on
    // its header alone, and the connection closes without reading it.
    set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("Transfer-Encoding").find("chunked") != std::string::npos) {
            script::log().warn("devserver: portal refused a body of no stated length from {}",
                               req.remote_addr);
            res.status = 411;
            return HandlerResponse::Handled;
        }
        const size_t length = portalAnnouncedLength(req);
        if (length > bounds_.bodyBytes) {
            script::log().warn("devserver: portal refused a body of {} bytes from {} (at most {})",
                               length, req.remote_addr, bounds_.bodyBytes);
            res.status = 413;
            return HandlerResponse::Handled;
        }
        return HandlerResponse::Unhandled;
    });
}

void BoundedPortal::shutDown() {
    stopping_ = true;
    stop();
}

bool BoundedPortal::process_and_close_socket(socket_t sock) {
    PortalDeadlineStream stream(sock, PortalClock::now() + bounds_.requestTime, stopping_);
    std::string peer;
    int port = 0;
    stream.get_remote_ip_and_port(peer, port);
    bool served = false;
    if (enter(peer)) {
        bool closed = false;
        served = process_request(stream, true, closed, nullptr);
        leave(peer);
    } else {
        static constexpr char kBusy[] =
            "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        stream.write(kBusy, sizeof kBusy - 1);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

bool BoundedPortal::enter(const std::string& peer) {
    std::lock_guard lock(peersMutex_);
    PeerState& state = peers_[peer];
    if (state.open >= bounds_.requestsPerPeer) {
        if (!state.told)
            script::log().warn("devserver: portal refuses {}: {} requests of it are open already",
                               peer, state.open);
        state.told = true;
        return false;
    }
    ++state.open;
    return true;
}

void BoundedPortal::leave(const std::string& peer) {
    std::lock_guard lock(peersMutex_);
    auto it = peers_.find(peer);
    if (it == peers_.end()) return;
    if (--it->second.open == 0) peers_.erase(it);  // the map holds peers with requests open
}

}  // namespace devserver
