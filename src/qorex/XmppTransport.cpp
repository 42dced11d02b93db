// The chat transport over XMPP (libstrophe): a client connection logged in with the player's
// chat address and token, multi-user chat rooms for the rooms, chat messages for private talk,
// XMPP pings, the roster, and presence subscriptions for follows. Polled from the frame with a zero
// time-out, so a frame never waits on the network. A room message's sender is the occupant's real
// address as the room announced it (rooms show real addresses); an occupant the room did not
// announce gives no sender. Room messages and presences count only from rooms this connection
// entered; the resource is random per connection, so a second client of the same account does not
// take this one's place.
#include "qorex/ChatTransport.h"

#include <strophe.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <string_view>

namespace qorex {
namespace {

constexpr const char* kMucNs = "http://jabber.org/protocol/muc";
constexpr const char* kMucUserNs = "http://jabber.org/protocol/muc#user";
constexpr const char* kPingNs = "urn:xmpp:ping";
constexpr const char* kDelayNs = "urn:xmpp:delay";
constexpr const char* kRosterNs = "jabber:iq:roster";
// Room history a fresh entry asks for, so a client that reconnects sees the recent talk again.
constexpr const char* kRoomHistory = "20";

// Subscription presences, by type: how another account answers or asks a follow.
const std::map<std::string, ChatTransportEvent::Kind, std::less<>> kFollowPresences = {
    {"subscribe", ChatTransportEvent::Kind::FollowAsked},
    {"subscribed", ChatTransportEvent::Kind::FollowAccepted},
    {"unsubscribed", ChatTransportEvent::Kind::FollowRefused},
    {"unsubscribe", ChatTransportEvent::Kind::Unfollowed}};

bool loopbackHost(std::string_view host) {
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

std::string bareOf(std::string_view jid) {
    return std::string(jid.substr(0, jid.find('/')));
}

std::string resourceOf(std::string_view jid) {
    const size_t slash = jid.find('/');
    return slash == std::string_view::npos ? std::string() : std::string(jid.substr(slash + 1));
}

std::string attr(xmpp_stanza_t* stanza, const char* name) {
    const char* v = stanza ? xmpp_stanza_get_attribute(stanza, name) : nullptr;
    return v ? std::string(v) : std::string();
}

std::string randomHex(int digits) {
    static std::random_device device;
    std::string out;
    for (int i = 0; i < digits; ++i) out += "0123456789abcdef"[device() % 16];
    return out;
}

// The first child element's name of an error stanza's <error/>: the service's reason.
std::string errorCondition(xmpp_stanza_t* stanza) {
    xmpp_stanza_t* error = xmpp_stanza_get_child_by_name(stanza, "error");
    for (xmpp_stanza_t* c = error ? xmpp_stanza_get_children(error) : nullptr; c;
         c = xmpp_stanza_get_next(c)) {
        const char* name = xmpp_stanza_get_name(c);
        if (name && std::string_view(name) != "text") return name;
    }
    return "refused";
}

class XmppTransport final : public ChatTransport {
  public:
    XmppTransport() {
        static std::once_flag once;
        std::call_once(once, [] { xmpp_initialize(); });
        ctx_ = xmpp_ctx_new(nullptr, nullptr);  // no logger: the stream carries the token
    }
    ~XmppTransport() override {
        drop();
        xmpp_ctx_free(ctx_);
    }

    void connect(const ChatLogin& login) override {
        drop();
        dead_ = false;
        conn_ = xmpp_conn_new(ctx_);
        // Off the loopback interface the token travels only inside TLS.
        xmpp_conn_set_flags(conn_, loopbackHost(login.host) ? XMPP_CONN_FLAG_DISABLE_TLS
                                                            : XMPP_CONN_FLAG_MANDATORY_TLS);
        const std::string full = login.jid + "/polis-" + randomHex(8);
        xmpp_conn_set_jid(conn_, full.c_str());
        xmpp_conn_set_pass(conn_, login.token.c_str());
        xmpp_handler_add(conn_, onMessage, nullptr, "message", nullptr, this);
        xmpp_handler_add(conn_, onPresence, nullptr, "presence", nullptr, this);
        connected_ = reached_ = false;
        present_ = login.present;
        if (login.port <= 0 || login.port > 65535 ||
            xmpp_connect_client(conn_, login.host.c_str(), static_cast<unsigned short>(login.port),
                                onConnection, this) != XMPP_EOK) {
            events_.push_back({ChatTransportEvent::Kind::LoginFailed, {}, {}, {}, "no connection"});
            dead_ = true;
        }
    }

    void disconnect() override { drop(); }

    void joinRoom(const std::string& room, const std::string& nick) override {
        if (!connected_) return;
        rooms_[room] = nick;
        xmpp_stanza_t* p = xmpp_presence_new(ctx_);
        const std::string to = room + "/" + nick;
        xmpp_stanza_set_to(p, to.c_str());
        xmpp_stanza_t* x = child(p, "x", kMucNs);
        xmpp_stanza_t* history = child(x, "history", nullptr);
        xmpp_stanza_set_attribute(history, "maxstanzas", kRoomHistory);
        xmpp_send(conn_, p);
        xmpp_stanza_release(p);
    }

    void sendRoom(const std::string& room, const std::string& body,
                  const std::string& id) override {
        send("groupchat", room, body, id);
    }
    void sendDirect(const std::string& to, const std::string& body,
                    const std::string& id) override {
        send("chat", to, body, id);
    }

    void ping(const std::string& to) override {
        if (!connected_) return;
        xmpp_stanza_t* iq = xmpp_iq_new(ctx_, "get", nextId().c_str());
        xmpp_stanza_set_to(iq, to.c_str());
        child(iq, "ping", kPingNs);
        xmpp_send(conn_, iq);
        xmpp_stanza_release(iq);
    }

    std::vector<std::pair<std::string, std::string>> occupants(
        const std::string& room) const override {
        std::vector<std::pair<std::string, std::string>> out;
        const auto it = occupants_.find(room);
        if (it != occupants_.end()) out.assign(it->second.begin(), it->second.end());
        return out;
    }

    void requestRoster() override { askRoster(true); }

    void follow(const std::string& to) override { presence(to, "subscribe"); }
    void answerFollow(const std::string& to, bool agree) override {
        presence(to, agree ? "subscribed" : "unsubscribed");
    }
    void unfollow(const std::string& to) override {
        if (!connected_) return;
        // The service tells the contact and ends the subscriptions both ways.
        xmpp_stanza_t* iq = xmpp_iq_new(ctx_, "set", nextId().c_str());
        xmpp_stanza_t* item = child(child(iq, "query", kRosterNs), "item", nullptr);
        xmpp_stanza_set_attribute(item, "jid", to.c_str());
        xmpp_stanza_set_attribute(item, "subscription", "remove");
        xmpp_send(conn_, iq);
        xmpp_stanza_release(iq);
    }

    void poll(std::vector<ChatTransportEvent>& out) override {
        if (conn_ && !dead_) xmpp_run_once(ctx_, 0);
        // The socket reached the service (checked only until it has).
        if (conn_ && !dead_ && !reached_) reached_ = xmpp_conn_is_connected(conn_) != 0;
        if (dead_ && conn_) {
            xmpp_conn_release(conn_);
            conn_ = nullptr;
            occupants_.clear();
            rooms_.clear();
        }
        for (auto& e : events_) out.push_back(std::move(e));
        events_.clear();
    }

  private:
    xmpp_stanza_t* child(xmpp_stanza_t* parent, const char* name, const char* ns) {
        xmpp_stanza_t* c = xmpp_stanza_new(ctx_);
        xmpp_stanza_set_name(c, name);
        if (ns) xmpp_stanza_set_ns(c, ns);
        xmpp_stanza_add_child(parent, c);
        xmpp_stanza_release(c);  // the parent holds it
        return c;
    }

    // Ids unique beyond this connection: a room's history is told apart by them.
    std::string nextId() { return idPrefix_ + std::to_string(++ids_); }

    void send(const char* type, const std::string& to, const std::string& body,
              const std::string& id) {
        if (!connected_) return;
        const std::string stanzaId = id.empty() ? nextId() : id;
        xmpp_stanza_t* m = xmpp_message_new(ctx_, type, to.c_str(), stanzaId.c_str());
        xmpp_message_set_body(m, body.c_str());
        xmpp_send(conn_, m);
        xmpp_stanza_release(m);
    }

    // Asks for the roster; `answer`: its answer becomes a Roster event.
    void askRoster(bool answer) {
        if (!connected_) return;
        const std::string id = nextId();
        xmpp_stanza_t* iq = xmpp_iq_new(ctx_, "get", id.c_str());
        child(iq, "query", kRosterNs);
        if (answer) xmpp_id_handler_add(conn_, onRoster, id.c_str(), this);
        xmpp_send(conn_, iq);
        xmpp_stanza_release(iq);
    }

    void presence(const std::string& to, const char* type) {
        if (!connected_ || to.empty()) return;
        xmpp_stanza_t* p = xmpp_presence_new(ctx_);
        xmpp_stanza_set_to(p, to.c_str());
        xmpp_stanza_set_type(p, type);
        xmpp_send(conn_, p);
        xmpp_stanza_release(p);
    }

    // Ends the connection quietly: what the close reports is not an event of ours.
    void drop() {
        if (!conn_) return;
        closing_ = true;
        if (!dead_) {
            xmpp_disconnect(conn_);
            xmpp_run_once(ctx_, 0);
        }
        xmpp_conn_release(conn_);
        conn_ = nullptr;
        closing_ = false;
        dead_ = false;
        connected_ = false;
        occupants_.clear();
        rooms_.clear();
    }

    // Why a connection ended: the socket's own failure is told apart from the service's refusal
    // (a connect that never reached the peer reports no error of its own).
    std::string endReason(bool wasLoggedIn, int error) const {
        if (error == ECONNRESET || error == EPIPE) return "connection closed";
        if (error != 0) return std::string("connection failed: ") + std::strerror(error);
        if (wasLoggedIn) return "connection lost";
        return reached_ ? "login refused" : "connection refused";
    }

    static void onConnection(xmpp_conn_t*, xmpp_conn_event_t event, int error, xmpp_stream_error_t*,
                             void* self) {
        auto* t = static_cast<XmppTransport*>(self);
        if (t->closing_) return;
        if (event == XMPP_CONN_CONNECT) {
            t->connected_ = true;
            if (t->present_) {
                xmpp_stanza_t* p = xmpp_presence_new(t->ctx_);
                xmpp_send(t->conn_, p);
                xmpp_stanza_release(p);
                // The service hands follows' answers and unfollows only to a connection that
                // asked for its roster.
                t->askRoster(false);
            }
            t->events_.push_back({ChatTransportEvent::Kind::LoggedIn, {}, {}, {}, {}});
            return;
        }
        if (event == XMPP_CONN_RAW_CONNECT) return;
        const bool was = t->connected_;
        t->connected_ = false;
        t->dead_ = true;
        t->events_.push_back(
            {was ? ChatTransportEvent::Kind::Disconnected : ChatTransportEvent::Kind::LoginFailed,
             {},
             {},
             {},
             t->endReason(was, error)});
    }

    static int onPresence(xmpp_conn_t*, xmpp_stanza_t* stanza, void* self) {
        auto* t = static_cast<XmppTransport*>(self);
        const std::string from = attr(stanza, "from");
        const std::string type = attr(stanza, "type");
        if (const auto follow = kFollowPresences.find(type);
            follow != kFollowPresences.end() && !from.empty()) {
            t->events_.push_back({follow->second, bareOf(from)});
            return 1;
        }
        xmpp_stanza_t* x = xmpp_stanza_get_child_by_name_and_ns(stanza, "x", kMucUserNs);
        const std::string room = bareOf(from), nick = resourceOf(from);
        const auto entered = t->rooms_.find(room);
        if (from.empty() || entered == t->rooms_.end()) return 1;
        if (type == "error" || (type == "unavailable" && nick == entered->second)) {
            // Refused at the door, or removed (kicked, membership taken away).
            t->rooms_.erase(entered);
            t->occupants_.erase(room);
            t->events_.push_back({ChatTransportEvent::Kind::RoomRefused,
                                  {},
                                  room,
                                  {},
                                  type == "error" ? errorCondition(stanza) : "removed"});
            return 1;
        }
        if (!x) return 1;
        if (type == "unavailable") {
            t->occupants_[room].erase(nick);
            return 1;
        }
        const std::string real = attr(xmpp_stanza_get_child_by_name(x, "item"), "jid");
        if (!real.empty()) t->occupants_[room][nick] = bareOf(real);
        return 1;
    }

    // The roster's answer (an error answers with an empty one); the handler is used once.
    static int onRoster(xmpp_conn_t*, xmpp_stanza_t* stanza, void* self) {
        auto* t = static_cast<XmppTransport*>(self);
        ChatTransportEvent e(ChatTransportEvent::Kind::Roster);
        xmpp_stanza_t* query = xmpp_stanza_get_child_by_name_and_ns(stanza, "query", kRosterNs);
        for (xmpp_stanza_t* c = query ? xmpp_stanza_get_children(query) : nullptr; c;
             c = xmpp_stanza_get_next(c)) {
            const char* name = xmpp_stanza_get_name(c);
            if (name && std::string_view(name) == "item" && !attr(c, "jid").empty())
                e.items.emplace_back(bareOf(attr(c, "jid")), attr(c, "name"));
        }
        t->events_.push_back(std::move(e));
        return 0;
    }

    static int onMessage(xmpp_conn_t*, xmpp_stanza_t* stanza, void* self) {
        auto* t = static_cast<XmppTransport*>(self);
        const std::string type = attr(stanza, "type");
        const std::string from = attr(stanza, "from");
        if (type == "error") {
            t->events_.push_back({ChatTransportEvent::Kind::SendFailed,
                                  {},
                                  bareOf(from),
                                  {},
                                  errorCondition(stanza),
                                  attr(stanza, "id")});
            return 1;
        }
        char* text = xmpp_message_get_body(stanza);
        if (!text) return 1;
        ChatTransportEvent e;
        e.body = text;
        xmpp_free(t->ctx_, text);
        e.id = attr(stanza, "id");
        if (type == "groupchat") {
            e.kind = ChatTransportEvent::Kind::RoomMessage;
            e.room = bareOf(from);
            if (!t->rooms_.count(e.room)) return 1;  // only rooms entered speak
            e.delayed = xmpp_stanza_get_child_by_name_and_ns(stanza, "delay", kDelayNs) != nullptr;
            const auto room = t->occupants_.find(e.room);
            if (room != t->occupants_.end()) {
                const auto who = room->second.find(resourceOf(from));
                if (who != room->second.end()) e.sender = who->second;
            }
        } else {
            e.kind = ChatTransportEvent::Kind::DirectMessage;
            e.sender = bareOf(from);
        }
        t->events_.push_back(std::move(e));
        return 1;
    }

    xmpp_ctx_t* ctx_ = nullptr;
    xmpp_conn_t* conn_ = nullptr;
    bool connected_ = false;
    bool dead_ = false;
    bool closing_ = false;
    bool present_ = true;
    bool reached_ = false;  // this connection's socket reached the service
    long ids_ = 0;
    const std::string idPrefix_ = randomHex(12) + "-";
    std::vector<ChatTransportEvent> events_;
    std::map<std::string, std::map<std::string, std::string>> occupants_;  // room → nick → jid
    std::map<std::string, std::string> rooms_;  // rooms entered → own nick
};

}  // namespace

std::unique_ptr<ChatTransport> MakeXmppTransport() {
    return std::make_unique<XmppTransport>();
}

}  // namespace qorex
