// The handler context and the registrars of the areas.
#include "devserver/Area.h"

#include "CProto.pb.h"
#include "devserver/Server.h"
#include "game/Enum/Cmd.h"
#include "script/Log.h"

namespace devserver {

// Collects what the areas register and gives their handlers a context to act through. Registrar
// objects append commands, login pushes and portal services to one shared catalog as they are
// constructed. A Context ties a server to a session and, optionally, to a fixed user; replies go
// to the session, while pushes name a user. Delayed work goes through the server's schedule and
// receives a context again when it runs.
AreaCatalog& AreaCatalog::global() {
    // Built on first use, so a registrar constructed during static initialization finds the
    // catalog ready whatever the order of the source files.
    static AreaCatalog catalog;
    return catalog;
}

AreaRegistrar::AreaRegistrar(const char* area,
                             std::initializer_list<std::pair<int, Handler>> handlers) {
    // Entries are appended without a check for duplicates, so a command registered twice is in the
    // list twice.
    for (const auto& [command, handler] : handlers) {
        AreaCatalog::global().handlers.push_back({area, command, handler});
    }
}

LoginPushRegistrar::LoginPushRegistrar(const char* area, int order,
                                       std::function<void(Context&)> push) {
    AreaCatalog::global().loginPushes.push_back({area, order, std::move(push)});
}

PortalRegistrar::PortalRegistrar(const char* service, PortalService serve) {
    AreaCatalog::global().services.emplace_back(service, std::move(serve));
}

PortalGetRegistrar::PortalGetRegistrar(const char* path, PortalGetService serve) {
    AreaCatalog::global().getServices.emplace_back(path, std::move(serve));
}

// Missing required fields are accepted, and so is an empty body; only malformed data fails. After
// false the message may be partly filled, so callers should not use it.
bool parseBody(google::protobuf::MessageLite& message, const std::string& body,
               std::string_view what) {
    if (message.ParsePartialFromString(body)) return true;
    script::log().warn("devserver: {} body is not a valid {} ({} bytes)", what,
                       message.GetTypeName(), body.size());
    return false;
}

World& Context::world() {
    return server_.world();
}

int64_t Context::nowMs() const {
    return server_.nowMs();
}

Context Context::forUser(Server& server, int64_t userId) {
    Context ctx(server, server.sessionOfUser(userId));
    ctx.user_ = userId;
    return ctx;
}

SessionInfo Context::session() const {
    SessionInfo s = server_.session(sessionId_);
    // A context made by forUser reports its own user, whatever user the server has stored for the
    // session.
    if (user_ != 0) s.userId = user_;
    return s;
}

void Context::bindUser(int64_t userId) {
    server_.bindUser(sessionId_, userId);
}

void Context::reply(int command, const google::protobuf::MessageLite& body) {
    server_.sendTo(sessionId_, command, body.SerializePartialAsString());
}

void Context::reply(int command) {
    server_.sendTo(sessionId_, command, std::string());
}

void Context::accept(int api) {
    protocol::CommonAckInfo ack;
    ack.set_api(api);
    ack.set_code(0);
    reply(COMMON_ACK, ack);
}

// Code 0 is what accept sends, so a refusal needs another value for the two to be told apart by
// code.
void Context::refuse(int api, int code, TextKey why) {
    protocol::CommonAckInfo ack;
    ack.set_api(api);
    ack.set_code(code);
    ack.set_msg(why.c_str());
    reply(COMMON_ACK, ack);
}

void Context::push(int64_t userId, int command, const google::protobuf::MessageLite& body) {
    server_.sendToUser(userId, command, body.SerializePartialAsString());
}

void Context::at(int64_t atMs, std::function<void(Context&)> work) {
    if (user_ == 0) {
        server_.schedule(sessionId_, atMs, std::move(work));
        return;
    }
    // The user id is captured, not this context, which may be gone by the time the work runs. The
    // session is looked up again at that moment: if user 7 was on session 3 when scheduling and
    // the server now gives session 5, the work replies to session 5.
    server_.schedule(sessionId_, atMs, [user = user_, work = std::move(work)](Context& later) {
        Context acting = forUser(later.server(), user);
        work(acting);
    });
}

}  // namespace devserver
