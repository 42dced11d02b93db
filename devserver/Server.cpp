// The development server's two listeners and its one thread.
#include "devserver/Server.h"

#include "devserver/chat/ChatService.h"
#include "qorex/PacketFramer.h"
#include "script/Log.h"

#include <httplib.h>
#include <asio.hpp>

#include <array>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace devserver {

namespace {

// What one session may have queued for a client that does not read: past either bound it is
// cut off, so that a peer cannot grow the server or hold its one thread.
constexpr size_t kMaxQueuedBytes = 8u << 20;
constexpr size_t kMaxQueuedPackets = 4096;

struct Session {
    int id = 0;
    int64_t userId = 0;
    asio::ip::tcp::socket socket;
    qorex::PacketFramer framer;
    std::array<char, 64 * 1024> readBuffer{};
    std::deque<std::string> outQueue;
    size_t queuedBytes = 0;
    bool writing = false;
    explicit Session(asio::io_context& io) : socket(io) {}
};

int64_t wallMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

struct Server::Impl {
    Server& owner;
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    asio::ip::tcp::acceptor acceptor{io};
    std::map<int, std::shared_ptr<Session>> sessions;
    std::multimap<int64_t, std::pair<int, std::function<void(Context&)>>> due;
    int nextSession = 1;
    std::thread ioThread;
    std::thread::id ioThreadId;

    httplib::Server portal;
    std::thread portalThread;

    std::map<int, Handler> handlers;
    std::vector<AreaCatalog::Push> loginPushes;
    std::map<std::string, PortalService> services;
    std::map<std::string, PortalGetService> getServices;

    mutable std::mutex countsMutex;
    std::map<int, int> received;

    explicit Impl(Server& s) : owner(s) {}

    void accept() {
        auto session = std::make_shared<Session>(io);
        acceptor.async_accept(session->socket, [this, session](const asio::error_code& ec) {
            if (ec) return;  // the acceptor closed
            asio::error_code ignored;
            session->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
            session->id = nextSession++;
            sessions[session->id] = session;
            ++owner.accepted_;
            script::log().info("devserver: session {} connected", session->id);
            if (owner.closeOnAccept_) {
                close(session->id);
                accept();
                return;
            }
            read(session);
            accept();
        });
    }

    void read(const std::shared_ptr<Session>& session) {
        session->socket.async_read_some(
            asio::buffer(session->readBuffer),
            [this, session](const asio::error_code& ec, size_t n) {
                if (!sessions.count(session->id)) return;
                if (n > 0) session->framer.feed(session->readBuffer.data(), n);
                int32_t command = 0;
                std::string_view body;
                for (;;) {
                    const auto r = session->framer.next(command, body);
                    if (r == qorex::PacketFramer::Result::Bad) {
                        script::log().warn("devserver: session {} broke the framing", session->id);
                        close(session->id);
                        return;
                    }
                    if (r != qorex::PacketFramer::Result::Packet) break;
                    dispatch(session->id, command, std::string(body));
                    if (!sessions.count(session->id)) return;  // a handler dropped it
                }
                if (ec) {
                    script::log().info("devserver: session {} closed", session->id);
                    close(session->id);
                    return;
                }
                read(session);
            });
    }

    void dispatch(int sessionId, int command, const std::string& body) {
        script::log().info("devserver: <- {} (session {})", owner.commandName(command), sessionId);
        {
            std::lock_guard lock(countsMutex);
            ++received[command];
        }
        auto it = handlers.find(command);
        if (it == handlers.end()) {
            script::log().info("devserver: no answer for command {}", command);
            return;
        }
        Context ctx(owner, sessionId);
        try {
            it->second(ctx, body);
        } catch (const std::exception& e) {
            script::log().error("devserver: handler of command {} failed: {}", command, e.what());
        }
        ++owner.handled_;
        owner.runDue();
    }

    void send(const std::shared_ptr<Session>& session, int command, const std::string& body) {
        script::log().info("devserver: -> {} (session {})", owner.commandName(command),
                           session->id);
        std::string packet = qorex::framing::encode(command, body);
        if (session->outQueue.size() >= kMaxQueuedPackets ||
            session->queuedBytes + packet.size() > kMaxQueuedBytes) {
            script::log().warn(
                "devserver: session {} reads nothing of {} queued answers ({} bytes); "
                "cut off",
                session->id, session->outQueue.size(), session->queuedBytes);
            close(session->id);
            return;
        }
        session->queuedBytes += packet.size();
        session->outQueue.push_back(std::move(packet));
        write(session);
    }

    void write(const std::shared_ptr<Session>& session) {
        if (session->writing || session->outQueue.empty()) return;
        session->writing = true;
        asio::async_write(session->socket, asio::buffer(session->outQueue.front()),
                          [this, session](const asio::error_code& ec, size_t) {
                              session->writing = false;
                              if (!sessions.count(session->id)) return;
                              if (ec) {
                                  close(session->id);
                                  return;
                              }
                              session->queuedBytes -= session->outQueue.front().size();
                              session->outQueue.pop_front();
                              write(session);
                          });
    }

    void close(int sessionId) {
        auto it = sessions.find(sessionId);
        if (it == sessions.end()) return;
        asio::error_code ignored;
        it->second->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        it->second->socket.close(ignored);
        sessions.erase(it);
    }

    // A GET service's query may carry a token: the log names the path and the status only.
    void servePortalGet(const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.matches[1];
        PortalQuery query;
        for (const auto& [key, value] : req.params) query.emplace(key, value);
        PortalAnswer answer;
        bool found = false;
        owner.run([&] {
            auto it = getServices.find(path);
            if (it == getServices.end()) return;
            found = true;
            try {
                answer = it->second(owner, query);
            } catch (const std::exception& e) {
                script::log().error("devserver: portal \"{}\" failed: {}", path, e.what());
                answer = PortalAnswer{500, nlohmann::json::object()};
            }
        });
        if (!found) {
            res.status = 404;
            return;
        }
        script::log().info("devserver: portal \"{}\" answered {}", path, answer.status);
        res.status = answer.status;
        res.set_content(answer.body.dump(), "application/json");
    }

    void servePortal(const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        nlohmann::json request = nlohmann::json::parse(req.body, nullptr, false);
        if (request.is_discarded() || !request.is_object()) {
            script::log().warn("devserver: portal \"{}\" body is not a JSON object", name);
            res.status = 400;
            return;
        }
        PortalAnswer answer;
        bool found = false;
        owner.run([&] {
            auto it = services.find(name);
            if (it == services.end()) return;
            found = true;
            try {
                answer = it->second(owner, request);
            } catch (const std::exception& e) {
                script::log().error("devserver: portal \"{}\" failed: {}", name, e.what());
                answer = PortalAnswer{500, nlohmann::json::object()};
            }
        });
        if (!found) {
            script::log().info("devserver: no portal service \"{}\"", name);
            res.status = 404;
            return;
        }
        script::log().info("devserver: portal \"{}\" answered {}", name, answer.status);
        res.status = answer.status;
        res.set_content(answer.body.dump(), "application/json");
    }
};

Server::Server() : Server(Options{}) {}

Server::Server(Options options)
    : options_(std::move(options)), impl_(std::make_unique<Impl>(*this)) {}

Server::~Server() {
    stop();
}

bool Server::start() {
    if (running_) return true;
    if (!world_.load(options_.seedDir)) return false;
    if (options_.manualClockStartMs >= 0) clockOffset_ = options_.manualClockStartMs;

    AreaCatalog& catalog = AreaCatalog::global();
    for (const auto& entry : catalog.handlers) {
        if (!impl_->handlers.emplace(entry.command, entry.handler).second) {
            script::log().error("devserver: command {} of area {} is answered by another area",
                                entry.command, entry.area);
        }
    }
    impl_->loginPushes = catalog.loginPushes;
    std::stable_sort(impl_->loginPushes.begin(), impl_->loginPushes.end(),
                     [](const auto& a, const auto& b) {
                         return a.order != b.order ? a.order < b.order : a.area < b.area;
                     });
    for (const auto& [name, serve] : catalog.services) impl_->services.emplace(name, serve);
    for (const auto& [path, serve] : catalog.getServices) impl_->getServices.emplace(path, serve);
    // The chat service starts with the server, so no login waits for it.
    chat::StartChatService();

    try {
        const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(options_.host),
                                               static_cast<unsigned short>(options_.gamePort));
        impl_->acceptor.open(endpoint.protocol());
        impl_->acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
        impl_->acceptor.bind(endpoint);
        impl_->acceptor.listen();
        gamePort_ = impl_->acceptor.local_endpoint().port();
    } catch (const std::exception& e) {
        script::log().error("devserver: game port: {}", e.what());
        return false;
    }

    impl_->portal.Post(R"(/([A-Za-z_]+))",
                       [this](const httplib::Request& req, httplib::Response& res) {
                           impl_->servePortal(req, res);
                       });
    impl_->portal.Get(R"(/([A-Za-z_/]+))",
                      [this](const httplib::Request& req, httplib::Response& res) {
                          impl_->servePortalGet(req, res);
                      });
    portalPort_ =
        options_.portalPort > 0
            ? (impl_->portal.bind_to_port(options_.host, options_.portalPort) ? options_.portalPort
                                                                              : -1)
            : impl_->portal.bind_to_any_port(options_.host);
    if (portalPort_ <= 0) {
        script::log().error("devserver: the portal port could not be bound");
        return false;
    }

    impl_->accept();
    impl_->ioThread = std::thread([this] { impl_->io.run(); });
    impl_->ioThreadId = impl_->ioThread.get_id();
    impl_->portalThread = std::thread([this] { impl_->portal.listen_after_bind(); });
    // A stop before the listening loop runs would be missed and the join would never end.
    while (!impl_->portal.is_running()) std::this_thread::yield();
    running_ = true;
    script::log().info("devserver: portal at {}, game server at {}:{}", portalUrl(), options_.host,
                       gamePort_);
    return true;
}

void Server::stop() {
    if (impl_->portalThread.joinable()) {
        impl_->portal.stop();
        impl_->portalThread.join();
    }
    if (impl_->ioThread.joinable()) {
        asio::post(impl_->io, [this] {
            asio::error_code ignored;
            impl_->acceptor.close(ignored);
            std::vector<int> ids;
            for (const auto& [id, s] : impl_->sessions) ids.push_back(id);
            for (int id : ids) impl_->close(id);
            impl_->work.reset();
        });
        impl_->ioThread.join();
    }
    running_ = false;
}

std::string Server::commandName(int command) const {
    if (options_.commandName) {
        std::string name = options_.commandName(command);
        if (!name.empty()) return name;
    }
    return std::to_string(command);
}

std::string Server::portalUrl() const {
    return "http://" + options_.host + ":" + std::to_string(portalPort_) + "/";
}

void Server::run(const std::function<void()>& work) {
    if (!impl_->ioThread.joinable() || std::this_thread::get_id() == impl_->ioThreadId) {
        work();
        return;
    }
    std::promise<void> done;
    asio::post(impl_->io, [&] {
        try {
            work();
        } catch (const std::exception& e) {
            script::log().error("devserver: {}", e.what());
        }
        done.set_value();
    });
    done.get_future().wait();
}

int64_t Server::nowMs() const {
    return (options_.manualClockStartMs >= 0 ? 0 : wallMs()) + clockOffset_.load();
}

void Server::advanceClock(int64_t ms) {
    clockOffset_ += ms;
    run([this] { runDue(); });
}

void Server::runDue() {
    while (!impl_->due.empty() && impl_->due.begin()->first <= nowMs()) {
        auto node = impl_->due.extract(impl_->due.begin());
        Context ctx(*this, node.mapped().first);
        try {
            node.mapped().second(ctx);
        } catch (const std::exception& e) {
            script::log().error("devserver: scheduled work failed: {}", e.what());
        }
    }
}

void Server::push(int64_t userId, int command, const google::protobuf::MessageLite& body) {
    pushRaw(userId, command, body.SerializePartialAsString());
}

void Server::pushRaw(int64_t userId, int command, const std::string& body) {
    run([&] { sendToUser(userId, command, body); });
}

void Server::dropClient(int64_t userId) {
    run([&] {
        std::vector<int> ids;
        for (const auto& [id, s] : impl_->sessions) {
            if (userId == 0 || s->userId == userId) ids.push_back(id);
        }
        for (int id : ids) impl_->close(id);
    });
}

int Server::receivedCount(int command) const {
    std::lock_guard lock(impl_->countsMutex);
    auto it = impl_->received.find(command);
    return it == impl_->received.end() ? 0 : it->second;
}

SessionInfo Server::session(int sessionId) const {
    auto it = impl_->sessions.find(sessionId);
    if (it == impl_->sessions.end()) return {sessionId, 0};
    return {sessionId, it->second->userId};
}

int Server::sessionOfUser(int64_t userId) const {
    for (const auto& [id, s] : impl_->sessions)
        if (userId != 0 && s->userId == userId) return id;
    return 0;
}

std::vector<int> Server::answeredCommands() const {
    std::vector<int> out;
    out.reserve(impl_->handlers.size());
    for (const auto& entry : impl_->handlers) out.push_back(entry.first);
    return out;
}

void Server::handleAs(int sessionId, int command, const std::string& body) {
    run([&] {
        if (impl_->sessions.count(sessionId)) impl_->dispatch(sessionId, command, body);
    });
}

void Server::bindUser(int sessionId, int64_t userId) {
    auto it = impl_->sessions.find(sessionId);
    if (it != impl_->sessions.end()) it->second->userId = userId;
}

void Server::sendTo(int sessionId, int command, const std::string& body) {
    auto it = impl_->sessions.find(sessionId);
    if (it != impl_->sessions.end()) impl_->send(it->second, command, body);
}

void Server::sendToUser(int64_t userId, int command, const std::string& body) {
    // A send may cut a session off, which erases it: collect first.
    std::vector<std::shared_ptr<Session>> targets;
    for (const auto& [id, s] : impl_->sessions) {
        if (s->userId == userId) targets.push_back(s);
    }
    for (const auto& s : targets) {
        if (impl_->sessions.count(s->id)) impl_->send(s, command, body);
    }
}

void Server::schedule(int sessionId, int64_t atMs, std::function<void(Context&)> work) {
    impl_->due.emplace(atMs, std::make_pair(sessionId, std::move(work)));
}

void Server::runLoginPushes(Context& ctx) {
    for (const auto& p : impl_->loginPushes) p.push(ctx);
}

}  // namespace devserver
