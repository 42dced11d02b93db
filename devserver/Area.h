// What an area file of the development server writes against: the request handlers it
// registers by command number, the portal services it serves, the notifications a first login
// gets from it, and the context a handler answers through. Everything here runs on the server's
// one thread, so a handler touches the world without locks.
#pragma once

#include "devserver/TextKey.h"

#include <google/protobuf/message_lite.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

class Server;
class World;

// The common answer's refusal code for a request whose login token is not (or no longer) valid.
inline constexpr int kCodeBadToken = 5;
// One day of the server clock, in ms.
inline constexpr int64_t kDayMs = 86'400'000;

// One client connection. `userId` is 0 until a LOGIN_REQ has been accepted on it.
struct SessionInfo {
    int id = 0;
    int64_t userId = 0;
};

// What a handler answers through. It is valid only during the call it is given to.
class Context {
  public:
    Context(Server& server, int sessionId) : server_(server), sessionId_(sessionId) {}
    // A context acting for `userId` whether or not that user is connected: its session is the
    // user's first connection (replies go nowhere when there is none), and work it schedules runs
    // for that user too. For what one player's request does to another's state.
    static Context forUser(Server& server, int64_t userId);

    World& world();
    // The server clock (milliseconds since the epoch), injected by whoever started the server.
    int64_t nowMs() const;
    // The session of the request; its user id once logged in.
    SessionInfo session() const;
    void bindUser(int64_t userId);

    // To the requesting session: a packet with a message body, or with no body.
    void reply(int command, const google::protobuf::MessageLite& body);
    void reply(int command);
    // The server's common answer to a request: its success (code 0), or its refusal with a code
    // the client answers with its boxes and the text key of what was refused, which the box
    // shows. A refusal always names one.
    void accept(int api);
    void refuse(int api, int code, TextKey why);
    // To every session of a logged-in user (no-op when the user is not connected).
    void push(int64_t userId, int command, const google::protobuf::MessageLite& body);
    // Runs `work` on the server thread once the server clock has reached `atMs` (at once when it
    // has already). The work gets a context of the session that scheduled it.
    void at(int64_t atMs, std::function<void(Context&)> work);

    Server& server() { return server_; }

  private:
    Server& server_;
    int sessionId_;
    int64_t user_ = 0;  // the acting user of forUser, else 0 (the session's own)
};

// A request handler: the body as received.
using Handler = std::function<void(Context&, const std::string& body)>;

// Parses a body into `message`; logs and returns false for a body that is no valid encoding.
bool parseBody(google::protobuf::MessageLite& message, const std::string& body,
               std::string_view what);

// One area's request handlers, registered at start-up by a static object in its file:
//   devserver::AreaRegistrar cityArea("city", {{BUILDING_UPGRADE_REQ, onUpgrade}});
// A command handled by two areas is an error reported at start; the first keeps it.
class AreaRegistrar {
  public:
    AreaRegistrar(const char* area, std::initializer_list<std::pair<int, Handler>> handlers);
};

// Notifications an area sends to a session whose LOGIN_REQ was accepted, after LOGIN_ACK and
// before CLIENT_CONFIG_NTF (which ends the client's login). Lower `order` runs first; ties by
// area name.
class LoginPushRegistrar {
  public:
    LoginPushRegistrar(const char* area, int order, std::function<void(Context&)> push);
};

// A portal service ("checkversion", "auth", "bind"): the request's JSON body in, the answer's
// JSON body and HTTP status out. Runs on the server thread like every handler.
struct PortalAnswer {
    int status = 200;
    nlohmann::json body = nlohmann::json::object();
};
using PortalService = std::function<PortalAnswer(Server&, const nlohmann::json& request)>;
class PortalRegistrar {
  public:
    PortalRegistrar(const char* service, PortalService serve);
};

// A portal service asked by GET ("google/translate"): the query's pairs (decoded; the first of
// a repeated key) in, the answer out.
using PortalQuery = std::map<std::string, std::string>;
using PortalGetService = std::function<PortalAnswer(Server&, const PortalQuery& query)>;
class PortalGetRegistrar {
  public:
    PortalGetRegistrar(const char* path, PortalGetService serve);
};

// The registrations of every area, as the server reads them.
struct AreaCatalog {
    struct Entry {
        std::string area;
        int command;
        Handler handler;
    };
    struct Push {
        std::string area;
        int order;
        std::function<void(Context&)> push;
    };
    std::vector<Entry> handlers;
    std::vector<Push> loginPushes;
    std::vector<std::pair<std::string, PortalService>> services;
    std::vector<std::pair<std::string, PortalGetService>> getServices;
    static AreaCatalog& global();
};

}  // namespace devserver
