// The development server's two listeners and its one thread.
#include "devserver/Server.h"

#include "CProto1.pb.h"
#include "devserver/BoundedPortal.h"
#include "devserver/LogText.h"
#include "devserver/chat/ChatService.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "qorex/PacketFramer.h"
#include "script/Log.h"

#include <asio.hpp>

#include <array>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace devserver {

namespace {

// What one session may have queued for a client that does not read: past either bound it is
// cut off, so that a peer cannot grow the server or hold its one thread.
constexpr size_t kMaxQueuedBytes = 8u << 20;
constexpr size_t kMaxQueuedPackets = 4096;
// A failed accept (out of descriptors, say) leaves the connection queued: the next try waits a
// little instead of spinning on it.
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);
// On a wall clock, how often the work that has come due runs when no request comes.
constexpr auto kDueTick = std::chrono::seconds(1);
// A stopping server gives its sessions this long to read why before it closes them.
constexpr auto kStopGrace = std::chrono::seconds(1);

struct Session {
    int id = 0;
    int64_t userId = 0;
    std::string peer;         // the remote address
    int64_t connectedMs = 0;  // server clock
    // Told why it is closed (another login, the server stopping): closed once that is written,
    // reads nothing more and is nobody's session meanwhile.
    bool closing = false;
    bool toldBeforeLogin = false;  // a request before its login was logged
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
    // Connections not logged in yet, by session id (so the oldest first), in all and per peer,
    // the peers by how many they hold, and whether a bound was logged this time; and the lines
    // of the connections closed before their login, summed per peer.
    struct PendingPeer {
        std::set<int> ids;
        bool told = false;
    };
    std::map<std::string, PendingPeer> pendingPeers;
    std::set<std::pair<size_t, std::string>> pendingPeersBySize;
    std::set<int> pending;
    bool toldPending = false;
    SummedPeerLines closedBeforeLogin{"connections", "closed before their login"};
    asio::steady_timer acceptRetry{io};
    asio::steady_timer dueTick{io};
    asio::steady_timer stopGrace{io};
    bool acceptFailing = false;
    bool stopping = false;
    std::multimap<int64_t, std::pair<int, std::function<void(Context&)>>> due;
    int nextSession = 1;
    std::thread ioThread;
    std::thread::id ioThreadId;

    BoundedPortal portal;
    std::string portalPeer;  // of the portal request being served
    std::thread portalThread;

    std::map<int, Handler> handlers;
    std::vector<AreaCatalog::Push> loginPushes;
    std::map<std::string, PortalService> services;
    std::map<std::string, PortalGetService> getServices;

    mutable std::mutex countsMutex;
    std::map<int, int> received;

    explicit Impl(Server& s, const Options::Limits& limits)
        : owner(s),
          portal(BoundedPortal::Bounds{limits.portalBodyBytes,
                                       std::chrono::milliseconds(limits.portalHeadMs),
                                       std::chrono::milliseconds(limits.portalRequestMs),
                                       limits.portalRequestsPerPeer, limits.portalWorkers}) {}

    const Options::Limits& limits() const { return owner.options_.limits; }

    void accept() {
        auto session = std::make_shared<Session>(io);
        acceptor.async_accept(session->socket, [this, session](asio::error_code ec) {
            if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;  // stopped
            if (!ec && owner.failAccepts_ > 0) {
                --owner.failAccepts_;
                asio::error_code ignored;
                session->socket.close(ignored);
                ec = asio::error::no_descriptors;
            }
            if (ec) {
                // Out of descriptors: a connection that has not logged in makes room, as for a
                // newcomer of a peer that holds none, and the one waiting is taken at once.
                if ((ec == asio::error::no_descriptors ||
                     ec == asio::error_code(ENFILE, asio::system_category())) &&
                    closePendingFor(0, "the process is out of descriptors")) {
                    accept();
                    return;
                }
                acceptFailed(ec);
                return;
            }
            if (acceptFailing) script::log().info("devserver: accepting connections again");
            acceptFailing = false;
            admit(session);
            accept();
        });
    }

    // Any failure but the acceptor's own closing is passing: logged once, tried again.
    void acceptFailed(const asio::error_code& ec) {
        if (!acceptFailing)
            script::log().warn("devserver: a connection could not be accepted ({}); trying again",
                               ec.message());
        acceptFailing = true;
        acceptRetry.expires_after(kAcceptRetry);
        acceptRetry.async_wait([this](const asio::error_code& waited) {
            if (!waited && acceptor.is_open()) accept();
        });
    }

    void admit(const std::shared_ptr<Session>& session) {
        ++owner.accepted_;
        asio::error_code ignored;
        session->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        const auto remote = session->socket.remote_endpoint(ignored);
        session->peer = ignored ? std::string("?") : remote.address().to_string();
        if (!makeRoomFor(session->peer)) {
            session->socket.close(ignored);
            tellClosedBeforeLogin(session->peer, "refused at once: no room");
            return;
        }
        session->id = nextSession++;
        session->connectedMs = owner.nowMs();
        PendingPeer& peer = pendingPeers[session->peer];
        pendingPeersBySize.erase({peer.ids.size(), session->peer});
        peer.ids.insert(session->id);
        pendingPeersBySize.insert({peer.ids.size(), session->peer});
        pending.insert(session->id);
        sessions[session->id] = session;
        if (owner.closeOnAccept_) {
            close(session->id);
            return;
        }
        const int id = session->id;
        owner.schedule(id, owner.nowMs() + limits().loginTimeoutMs, [this, id](Context&) {
            auto it = sessions.find(id);
            if (it == sessions.end() || it->second->userId != 0) return;
            close(id, "it did not log in in time");
        });
        read(session);
    }

    // A connection that closes before its login, logged summed per peer (a crowd of them writes
    // a line a minute).
    void tellClosedBeforeLogin(const std::string& peer, const char* why) {
        if (closedBeforeLogin.first(peer, owner.nowMs()))
            script::log().info("devserver: a connection of {} closed before its login ({})", peer,
                               why);
    }

    // Room for a newcomer of `peer` among the connections that have not logged in: past the
    // peer's bound its own oldest goes, past the bound in all closePendingFor decides; false when
    // none may go, and the newcomer is refused.
    bool makeRoomFor(const std::string& peer) {
        auto it = pendingPeers.find(peer);
        const size_t held = it == pendingPeers.end() ? 0 : it->second.ids.size();
        if (static_cast<int>(held) >= limits().pendingLoginsPerPeer) {
            if (!std::exchange(it->second.told, true))
                script::log().warn(
                    "devserver: {} holds {} connections that have not logged in; for each new "
                    "one its oldest is closed, or the new one refused while that has just come",
                    peer, held);
            const int oldest = *it->second.ids.begin();
            if (justCame(oldest)) return false;
            close(oldest, "its peer's newer connection took its place");
            return true;
        }
        if (static_cast<int>(pending.size()) < limits().pendingLogins) return true;
        return closePendingFor(held, "connections that have not logged in are at their bound");
    }

    bool justCame(int sessionId) const {
        auto it = sessions.find(sessionId);
        return it != sessions.end() &&
               owner.nowMs() - it->second->connectedMs < limits().pendingGraceMs;
    }

    // A session leaves the connections not logged in (at its login or close).
    void leavePending(Session& session) {
        pending.erase(session.id);
        if (pending.empty()) toldPending = false;
        auto it = pendingPeers.find(session.peer);
        if (it == pendingPeers.end() || !it->second.ids.count(session.id)) return;
        pendingPeersBySize.erase({it->second.ids.size(), session.peer});
        it->second.ids.erase(session.id);
        if (it->second.ids.empty())
            pendingPeers.erase(it);
        else
            pendingPeersBySize.insert({it->second.ids.size(), session.peer});
    }

    // Makes room for a newcomer of a peer that holds `held` connections not logged in: closes the
    // oldest of the peer holding the most when that holds more than the newcomer's peer would,
    // else the oldest of all once the grace is over (logged once while they keep coming); false
    // when none may go.
    bool closePendingFor(size_t held, const char* why) {
        int chosen = 0;
        if (!pendingPeersBySize.empty() && pendingPeersBySize.rbegin()->first > held + 1)
            chosen = *pendingPeers[pendingPeersBySize.rbegin()->second].ids.begin();
        else if (!pending.empty() && !justCame(*pending.begin()))
            chosen = *pending.begin();
        if (!std::exchange(toldPending, true))
            script::log().warn(
                "devserver: {} ({} open); for each new one the oldest of the peer holding the "
                "most, or the oldest past the grace, is closed, or else the new one refused",
                why, pending.size());
        if (chosen == 0) return false;
        close(chosen, "a newcomer of a peer holding fewer took its place");
        return true;
    }

    // Tells the session why it is closed (CONNECT_KICK_NTF) and closes it once that is written,
    // or after the login time when its peer does not read.
    void kick(const std::shared_ptr<Session>& session, int action) {
        if (session->closing) return;
        protocol::KickConnection why;
        why.set_action(action);
        send(session, CONNECT_KICK_NTF, why.SerializeAsString());
        if (!sessions.count(session->id)) return;  // its queue was full: cut off already
        session->closing = true;
        const int id = session->id;
        owner.schedule(id, owner.nowMs() + limits().loginTimeoutMs,
                       [this, id](Context&) { close(id); });
    }

    // Runs the work that has come due on a wall clock, requests or not.
    void tick() {
        dueTick.expires_after(kDueTick);
        dueTick.async_wait([this](const asio::error_code& ec) {
            if (ec) return;
            owner.runDue();
            tick();
        });
    }

    // The stop: no new connection, every logged-in session told, closed once it has read that
    // (the rest at once), and at most kStopGrace later whatever is left.
    void beginStop() {
        stopping = true;
        asio::error_code ignored;
        acceptor.close(ignored);
        acceptRetry.cancel();
        dueTick.cancel();
        std::vector<std::shared_ptr<Session>> open;
        for (const auto& [id, s] : sessions) open.push_back(s);
        for (const auto& s : open) {
            if (s->userId != 0 && !s->closing)
                kick(s, CONNECT_KICK_ACTION_SERVER_STOP);
            else if (!s->closing)
                close(s->id);
        }
        stopGrace.expires_after(kStopGrace);
        stopGrace.async_wait([this](const asio::error_code&) { endStop(); });
        if (sessions.empty()) stopGrace.cancel();
    }

    void endStop() {
        std::vector<int> ids;
        for (const auto& [id, s] : sessions) ids.push_back(id);
        for (int id : ids) close(id);
        work.reset();
    }

    void read(const std::shared_ptr<Session>& session) {
        session->socket.async_read_some(
            asio::buffer(session->readBuffer),
            [this, session](const asio::error_code& ec, size_t n) {
                if (!sessions.count(session->id)) return;
                if (n > 0 && !session->closing) session->framer.feed(session->readBuffer.data(), n);
                int32_t command = 0;
                std::string_view body;
                while (!session->closing) {
                    const auto r = session->framer.next(command, body);
                    if (r == qorex::PacketFramer::Result::Bad) {
                        script::log().warn("devserver: session {} ({}) broke the framing",
                                           session->id, session->peer);
                        close(session->id);
                        return;
                    }
                    if (r != qorex::PacketFramer::Result::Packet) break;
                    if (body.size() + qorex::framing::kCommandBytes > packetBound(*session)) {
                        refuseLongPacket(*session);
                        close(session->id);
                        return;
                    }
                    dispatch(session->id, command, std::string(body));
                    if (!sessions.count(session->id)) return;  // a handler dropped it
                }
                // What is left is one packet still coming: once more of it has come than a
                // packet within the bound holds, it is refused, so that no more than the bound
                // and one read are ever held for it.
                if (session->framer.pending() > 4 + packetBound(*session)) {
                    refuseLongPacket(*session);
                    close(session->id);
                    return;
                }
                if (ec) {
                    if (session->userId != 0)
                        script::log().info("devserver: session {} closed", session->id);
                    close(session->id, "its peer closed it");
                    return;
                }
                read(session);
            });
    }

    // The longest command and body a session may send: small until its login.
    size_t packetBound(const Session& session) const {
        return session.userId ? limits().packetBytes : limits().preLoginPacketBytes;
    }

    void refuseLongPacket(const Session& session) {
        script::log().warn(
            "devserver: session {} ({}) sends a packet longer than the {} bytes a "
            "session {} may; closed",
            session.id, session.peer, packetBound(session),
            session.userId ? "logged in" : "not logged in");
    }

    void dispatch(int sessionId, int command, const std::string& body) {
        script::log().info("devserver: <- {} (session {})", owner.commandName(command), sessionId);
        {
            std::lock_guard lock(countsMutex);
            ++received[command];
        }
        // Before its login a session is answered its login and the time only.
        if (auto s = sessions.find(sessionId); s != sessions.end() && s->second->userId == 0 &&
                                               command != LOGIN_REQ && command != TIME_REQ) {
            if (!s->second->toldBeforeLogin)
                script::log().info("devserver: session {} ({}) asks before its login; not answered",
                                   sessionId, s->second->peer);
            s->second->toldBeforeLogin = true;
            return;
        }
        auto it = handlers.find(command);
        if (it == handlers.end()) {
            script::log().info("devserver: no answer for command {}", command);
            return;
        }
        // On a wall clock the tick may not have run what came due since: the answer is given
        // from the world as it stands now, as after every request.
        owner.runDue();
        Context ctx(owner, sessionId);
        try {
            it->second(ctx, body);
        } catch (const std::exception& e) {
            // The client waits for an answer: it gets the common refusal.
            script::log().error("devserver: handler of command {} failed: {}", command, e.what());
            ctx.refuse(command, 1, "LC_COMMON_Error");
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
                              if (session->closing && session->outQueue.empty()) {
                                  close(session->id);
                                  return;
                              }
                              write(session);
                          });
    }

    // Closes a session; `why` goes to the summed line of one that has not logged in.
    void close(int sessionId, const char* why = "closed by the server") {
        auto it = sessions.find(sessionId);
        if (it == sessions.end()) return;
        asio::error_code ignored;
        it->second->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        it->second->socket.close(ignored);
        const int64_t userId = it->second->userId;
        if (userId == 0) {
            leavePending(*it->second);
            tellClosedBeforeLogin(it->second->peer, why);
        }
        sessions.erase(it);
        if (userId != 0 && owner.sessionOfUser(userId) == 0) owner.markPresence(userId, false);
        if (stopping && sessions.empty()) stopGrace.cancel();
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
            script::log().warn("devserver: portal \"{}\" body is not a JSON object",
                               loggedInput(name));
            res.status = 400;
            return;
        }
        PortalAnswer answer;
        bool found = false;
        owner.run([&] {
            auto it = services.find(name);
            if (it == services.end()) return;
            portalPeer = req.remote_addr;
            found = true;
            try {
                answer = it->second(owner, request);
            } catch (const nlohmann::json::type_error& e) {
                // A field of the wrong type is the sender's fault: refused as a bad request.
                script::log().warn("devserver: portal \"{}\" body has a field of the wrong type",
                                   name);
                answer = PortalAnswer{400, nlohmann::json::object()};
            } catch (const std::exception& e) {
                script::log().error("devserver: portal \"{}\" failed: {}", name, e.what());
                answer = PortalAnswer{500, nlohmann::json::object()};
            }
        });
        if (!found) {
            script::log().info("devserver: no portal service \"{}\"", loggedInput(name));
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
    : options_(std::move(options)), impl_(std::make_unique<Impl>(*this, options_.limits)) {}

Server::~Server() {
    stop();
}

bool Server::start() {
    if (running_) return true;
    if (!world_.load(options_.seedDir)) return false;
    if (options_.manualClockStartMs >= 0) clockOffset_ = options_.manualClockStartMs;
    // Nobody is online at the start: a seeded player is last seen now, until a login.
    if (nlohmann::json& players = world_.doc("players")["players"]; players.is_array())
        for (nlohmann::json& p : players)
            if (!p.contains("LastOfflineTime")) p["LastOfflineTime"] = nowMs();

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
    portalPort_ = impl_->portal.bindPort(options_.host, options_.portalPort);
    if (portalPort_ <= 0) return false;  // logged with its reason

    impl_->accept();
    if (options_.manualClockStartMs < 0) impl_->tick();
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
        impl_->portal.shutDown();
        impl_->portalThread.join();
    }
    if (impl_->ioThread.joinable()) {
        asio::post(impl_->io, [this] { impl_->beginStop(); });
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
        if (userId != 0 && s->userId == userId && !s->closing) return id;
    return 0;
}

int Server::sessionCount() {
    int count = 0;
    run([&] { count = static_cast<int>(impl_->sessions.size()); });
    return count;
}

const std::string& Server::portalPeer() const {
    return impl_->portalPeer;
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
    if (it == impl_->sessions.end()) return;
    Session& session = *it->second;
    if (session.userId == 0) {
        impl_->leavePending(session);
        script::log().info("devserver: session {} from {} logs in as user {}", sessionId,
                           session.peer, userId);
    }
    session.userId = userId;
    markPresence(userId, true);
    // One session an account: the one before is told of this login and closed.
    std::vector<std::shared_ptr<Session>> before;
    for (const auto& [id, s] : impl_->sessions)
        if (id != sessionId && s->userId == userId && !s->closing) before.push_back(s);
    for (const auto& s : before) {
        script::log().info("devserver: user {} logged in again; session {} is closed", userId,
                           s->id);
        impl_->kick(s, CONNECT_KICK_ACTION_REPEAT_LOGIN);
    }
}

void Server::markPresence(int64_t userId, bool online) {
    if (nlohmann::json* p = world_.player(userId)) (*p)["LastOfflineTime"] = online ? 0 : nowMs();
}

void Server::sendTo(int sessionId, int command, const std::string& body) {
    auto it = impl_->sessions.find(sessionId);
    if (it != impl_->sessions.end()) impl_->send(it->second, command, body);
}

void Server::sendToUser(int64_t userId, int command, const std::string& body) {
    // A send may cut a session off, which erases it: collect first.
    std::vector<std::shared_ptr<Session>> targets;
    for (const auto& [id, s] : impl_->sessions) {
        if (s->userId == userId && !s->closing) targets.push_back(s);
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
