// The portal's HTTP server with its bounds, and the reader of requests.
#include "devserver/BoundedPortal.h"

#include "script/Log.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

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

std::string portalPeerOf(socket_t sock, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return ::getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0
               ? portalAddressOf(address, port)
               : std::string();
}

// The most a head may hold before its end: far above any client's, and bounded so a peer that
// sends a head without end holds no more than this until its deadline.
constexpr size_t kPortalHeadBytes = 16 * 1024;

// Connections the kernel holds for the accepting thread: enough for every peer's bound at once.
constexpr int kPortalListenQueue = 256;

// Writes a short answer on a socket that has room for it, without waiting.
void portalAnswerAtOnce(socket_t sock, const char* answer, size_t size) {
    [[maybe_unused]] const ssize_t n = ::send(sock, answer, size, MSG_NOSIGNAL | MSG_DONTWAIT);
}

// A socket stream whose every read and write ends at one deadline, however the bytes trickle;
// it waits in short slices so that a stopping portal is not held by a connection either. What
// the head reader read of the request comes first.
class PortalDeadlineStream : public httplib::Stream {
  public:
    PortalDeadlineStream(socket_t sock, PortalClock::time_point deadline,
                         const std::atomic<bool>& stopping, std::string readAlready = {})
        : sock_(sock), deadline_(deadline), stopping_(stopping), buffer_(std::move(readAlready)) {}

    bool is_readable() const override { return pos_ < buffer_.size() || waitFor(POLLIN); }
    bool is_writable() const override { return waitFor(POLLOUT); }

    ssize_t read(char* ptr, size_t size) override {
        if (pos_ == buffer_.size()) {
            if (!waitFor(POLLIN)) return -1;
            char chunk[4096];
            const ssize_t n = ::recv(sock_, chunk, sizeof chunk, 0);
            if (n <= 0) return n;
            buffer_.assign(chunk, static_cast<size_t>(n));
            pos_ = 0;
        }
        const size_t n = std::min(size, buffer_.size() - pos_);
        std::memcpy(ptr, buffer_.data() + pos_, n);
        pos_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!waitFor(POLLOUT)) return -1;
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = portalPeerOf(sock_, port);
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
    std::string buffer_;
    size_t pos_ = 0;
};

// The length a Content-Length value announces; a text that is no number announces more than any
// bound.
size_t portalLengthOf(const std::string& text) {
    if (text.empty()) return 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    return *end == '\0' ? static_cast<size_t>(value) : SIZE_MAX;
}

// The first value of the header `name` (any case) in a head, without its edge spaces; "" when
// the head has none.
std::string portalHeadValue(std::string_view head, std::string_view name) {
    size_t line = head.find("\r\n");
    while (line != std::string_view::npos && line + 2 < head.size()) {
        const size_t from = line + 2;
        line = head.find("\r\n", from);
        const std::string_view text =
            head.substr(from, (line == std::string_view::npos ? head.size() : line) - from);
        const size_t colon = text.find(':');
        if (colon != name.size() ||
            !std::equal(name.begin(), name.end(), text.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            continue;
        std::string_view value = text.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
            value.remove_suffix(1);
        return std::string(value);
    }
    return {};
}

// Whether a header line names a header as the library reads it: a name, then at once its colon. A
// name with a space or tab in it (or none) the library would take under another name, or not at
// all.
bool portalHeaderLineSound(std::string_view line) {
    const size_t colon = line.find(':');
    return colon != 0 && colon != std::string_view::npos &&
           line.substr(0, colon).find_first_of(" \t") == std::string_view::npos;
}

// The answer a whole head gets at once, before a worker is taken, or 0 when its body is read: a
// header line the library would read otherwise (400); a body of no stated length (411), that is
// any Transfer-Encoding, or a request of a method with a body (POST, PUT, PATCH) and no
// Content-Length, which the library would read until the peer closes; a body over the bound (413).
int portalHeadRefusal(std::string_view head, size_t bodyBytes) {
    bool stated = false, encoded = false;
    size_t line = head.find("\r\n");
    const std::string_view method = head.substr(0, head.find(' '));
    while (line != std::string_view::npos && line + 2 < head.size()) {
        const size_t from = line + 2;
        line = head.find("\r\n", from);
        const std::string_view text =
            head.substr(from, (line == std::string_view::npos ? head.size() : line) - from);
        if (text.empty()) break;  // the head's end
        if (!portalHeaderLineSound(text)) return 400;
        const auto named = [&](std::string_view name) {
            return text.size() > name.size() && text[name.size()] == ':' &&
                   std::equal(name.begin(), name.end(), text.begin(), [](char a, char b) {
                       return std::tolower(static_cast<unsigned char>(a)) ==
                              std::tolower(static_cast<unsigned char>(b));
                   });
        };
        stated = stated || named("Content-Length");
        encoded = encoded || named("Transfer-Encoding");
    }
    if (encoded || (!stated && (method == "POST" || method == "PUT" || method == "PATCH")))
        return 411;
    if (portalLengthOf(portalHeadValue(head, "Content-Length")) > bodyBytes) return 413;
    return 0;
}

const char* portalStatusLine(int status) {
    switch (status) {
        case 400:
            return "400 Bad Request";
        case 411:
            return "411 Length Required";
        default:
            return "413 Payload Too Large";
    }
}

}  // namespace

BoundedPortal::BoundedPortal(const Bounds& bounds)
    : bounds_(bounds),
      workers_(
          std::make_unique<httplib::ThreadPool>(static_cast<size_t>(std::max(1, bounds.workers)))) {
    // The accepting thread only hands a connection over (process_and_close_socket), so it runs
    // there: no worker is taken before the head has come.
    struct HandOverAtOnce : httplib::TaskQueue {
        void enqueue(std::function<void()> fn) override { fn(); }
        void shutdown() override {}
    };
    new_task_queue = [] { return new HandOverAtOnce; };
    // The library's own options let another process bind the same port (SO_REUSEPORT), and
    // clients would be split between two worlds: the port is this server's alone. A port left
    // in TIME_WAIT by the run before is taken again at once, as the game port does.
    set_socket_options([this](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening_ = sock;
    });
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        script::log().error("devserver: the portal's head reader cannot start ({})",
                            std::strerror(errno));
        readerEnded_ = true;
    } else {
        headReader_ = std::thread(&BoundedPortal::readHeads, this);
    }
    // The head reader refuses a body over the bound at its header; the library's own bound is a
    // second line.
    set_payload_max_length(bounds.bodyBytes);
}

int BoundedPortal::bindPort(const std::string& host, int port) {
    errno = 0;
    const int bound = port > 0 ? (bind_to_port(host, port) ? port : -1) : bind_to_any_port(host);
    if (bound <= 0) {
        const int why = errno;
        script::log().error("devserver: the portal port {}:{} could not be bound ({})", host, port,
                            why != 0 ? std::strerror(why) : "no address");
        return -1;
    }
    if (::listen(listening_, kPortalListenQueue) != 0)
        script::log().warn("devserver: the portal keeps the library's short listen queue ({})",
                           std::strerror(errno));
    return bound;
}

BoundedPortal::~BoundedPortal() {
    shutDown();
    for (int fd : wake_)
        if (fd >= 0) ::close(fd);
}

void BoundedPortal::shutDown() {
    if (stopping_.exchange(true)) return;
    stop();
    endHeadReader();
    workers_->shutdown();
}

void BoundedPortal::wakeHeadReader() {
    // A full pipe has a wake waiting already.
    if (wake_[1] < 0) return;
    [[maybe_unused]] const ssize_t n = ::write(wake_[1], "x", 1);
}

void BoundedPortal::endHeadReader() {
    wakeHeadReader();
    if (headReader_.joinable()) headReader_.join();
}

bool BoundedPortal::process_and_close_socket(socket_t sock) {
    int port = 0;
    Arriving request{sock, portalPeerOf(sock, port), {}, Clock::now()};
    if (!enter(request.peer)) {
        static constexpr char kBusy[] =
            "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        portalAnswerAtOnce(sock, kBusy, sizeof kBusy - 1);
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return false;
    }
    {
        std::lock_guard lock(arrivingMutex_);
        if (!readerEnded_ && !stopping_) {
            handedOver_.push_back(std::move(request));
            wakeHeadReader();
            return true;
        }
    }
    finish(request);
    return false;
}

void BoundedPortal::readHeads() {
    std::vector<Arriving> heads;
    std::vector<pollfd> fds;
    for (;;) {
        {
            std::lock_guard lock(arrivingMutex_);
            if (stopping_) {
                readerEnded_ = true;
                for (Arriving& a : handedOver_) heads.push_back(std::move(a));
                handedOver_.clear();
                break;
            }
            for (Arriving& a : handedOver_) heads.push_back(std::move(a));
            handedOver_.clear();
        }
        const Clock::time_point now = Clock::now();
        Clock::time_point next = now + std::chrono::seconds(1);
        fds.assign(1, pollfd{wake_[0], POLLIN, 0});
        for (const Arriving& a : heads) {
            fds.push_back(pollfd{a.sock, POLLIN, 0});
            next = std::min(next, a.accepted + bounds_.headTime);
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now);
        const int ready = ::poll(fds.data(), fds.size(),
                                 static_cast<int>(std::max<int64_t>(0, wait.count() + 1)));
        if (ready < 0 && errno != EINTR) {
            script::log().error("devserver: the portal's head reader failed ({})",
                                std::strerror(errno));
            std::lock_guard lock(arrivingMutex_);
            readerEnded_ = true;
            break;
        }
        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (::read(wake_[0], drain, sizeof drain) > 0) {
            }
        }
        const Clock::time_point after = Clock::now();
        size_t kept = 0;
        for (size_t i = 0; i < heads.size(); ++i) {
            Arriving& a = heads[i];
            bool done = false, cut = false;
            if (fds[i + 1].revents != 0) {
                char chunk[4096];
                const ssize_t n = ::recv(a.sock, chunk, sizeof chunk, MSG_DONTWAIT);
                if (n > 0) {
                    a.bytes.append(chunk, static_cast<size_t>(n));
                    if (a.whole == 0) cut = !takeHead(a, static_cast<size_t>(n));
                    done = !cut && a.whole > 0 && a.bytes.size() >= a.whole;
                } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                    cut = true;
                }
            }
            if (!done && !cut && after >= a.accepted + bounds_.headTime) {
                static constexpr char kLate[] =
                    "HTTP/1.1 408 Request Timeout\r\nContent-Length: 0\r\nConnection: "
                    "close\r\n\r\n";
                tellSlowRequest(a.peer);
                portalAnswerAtOnce(a.sock, kLate, sizeof kLate - 1);
                cut = true;
            }
            if (done) {
                workers_->enqueue(
                    [this, request = std::move(a)]() mutable { serve(std::move(request)); });
            } else if (cut) {
                finish(a);
            } else {
                if (kept != i) heads[kept] = std::move(a);
                ++kept;
            }
        }
        heads.resize(kept);
    }
    for (Arriving& a : heads) finish(a);
}

bool BoundedPortal::takeHead(Arriving& request, size_t arrived) {
    const size_t before = request.bytes.size() - arrived;
    const size_t from = before < 3 ? 0 : before - 3;
    const size_t end = request.bytes.find("\r\n\r\n", from);
    const size_t headBytes = end == std::string::npos ? request.bytes.size() : end + 4;
    if (headBytes > kPortalHeadBytes) {
        static constexpr char kTooLong[] =
            "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: "
            "0\r\nConnection: close\r\n\r\n";
        script::log().warn("devserver: portal refused a head of over {} bytes from {}",
                           kPortalHeadBytes, request.peer);
        portalAnswerAtOnce(request.sock, kTooLong, sizeof kTooLong - 1);
        return false;
    }
    if (end == std::string::npos) return true;
    // The body the head announces is read here too, and a head whose body would not be read as
    // it states is answered at once: no worker is taken for it.
    const std::string_view head(request.bytes.data(), headBytes);
    if (const int status = portalHeadRefusal(head, bounds_.bodyBytes)) {
        const std::string answer = std::string("HTTP/1.1 ") + portalStatusLine(status) +
                                   "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        const auto now =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch());
        if (refusedHeads_.first(request.peer, now.count()))
            script::log().warn("devserver: portal refused a head of {} at once ({})", request.peer,
                               portalStatusLine(status));
        portalAnswerAtOnce(request.sock, answer.data(), answer.size());
        return false;
    }
    request.whole = headBytes + portalLengthOf(portalHeadValue(head, "Content-Length"));
    return true;
}

void BoundedPortal::serve(Arriving request) {
    if (!stopping_) {
        PortalDeadlineStream stream(request.sock, request.accepted + bounds_.requestTime, stopping_,
                                    std::move(request.bytes));
        bool closed = false;
        process_request(stream, true, closed, nullptr);
    }
    finish(request);
}

void BoundedPortal::finish(Arriving& request) {
    ::shutdown(request.sock, SHUT_RDWR);
    ::close(request.sock);
    leave(request.peer);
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

void BoundedPortal::tellSlowRequest(const std::string& peer) {
    std::lock_guard lock(peersMutex_);
    auto it = peers_.find(peer);
    if (it == peers_.end() || std::exchange(it->second.toldSlow, true)) return;
    script::log().warn(
        "devserver: portal closed a request of {} that did not come whole within {} ms", peer,
        bounds_.headTime.count());
}

void BoundedPortal::leave(const std::string& peer) {
    std::lock_guard lock(peersMutex_);
    auto it = peers_.find(peer);
    if (it == peers_.end()) return;
    if (--it->second.open == 0) peers_.erase(it);  // the map holds peers with requests open
}

}  // namespace devserver
