// Another player of the seeded kingdom on the chat service, on its own XMPP connection: logged in
// with the login the development server issues it, writing as a client writes, its connection
// moved on while the client's frames run. The chat fixture and the page check's chat roads share
// it.
#pragma once

#include "CProto1.pb.h"
#include "devserver/Server.h"
#include "devserver/chat/ChatService.h"
#include "game/Enum/const.h"
#include "qorex/ChatTransport.h"
#include "qorex/Cjson.h"
#include "tests/support/EndToEnd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace polis::test {

// The body a client writes for a plain message of the player `user` (named `name`, of VIP level
// `vip`, with the own picture `avatar` when it has one: its address and stamp) whose chat address
// is `jid`.
inline std::string ChatPeerBody(const std::string& jid, int64_t user, const std::string& text,
                                const std::string& name = "Thalia", int vip = 0,
                                const std::string& avatar = "") {
    qorex::Cjson b;
    b.SetValueStr("type", std::to_string(NORMAL_MESSAGE));
    b.SetValueStr("JID", jid);
    b.SetValueStr("Name", name);
    b.SetValueStr("Uid", std::to_string(user));
    b.SetValueStr("Icon", "2");
    if (!avatar.empty()) b.SetValueStr("Avatar", avatar);
    b.SetValueStr("Msg", text);
    b.SetValueStr("VIP", std::to_string(vip));
    return b.toString();
}

// Runs the client's frames, moving the peer's connection on too, until `done`.
inline bool ChatPeerRunUntil(EndToEnd& e2e, qorex::ChatTransport& peer,
                             std::vector<qorex::ChatTransportEvent>& events,
                             const std::function<bool()>& done) {
    return e2e.runUntil([&] {
        peer.poll(events);
        return done();
    });
}

// Logs the player `user` in to the chat service with the login the server issues it (kept in
// `login`); false when it does not get in.
inline bool ChatPeerLogIn(EndToEnd& e2e, int64_t user, qorex::ChatTransport& peer,
                          protocol::ProChatToken& login,
                          std::vector<qorex::ChatTransportEvent>& events) {
    e2e.server().run([&] { login = *devserver::chat::IssueChatLogin(e2e.server().world(), user); });
    peer.connect({login.jid(), login.token(), login.host(), login.port()});
    return ChatPeerRunUntil(e2e, peer, events, [&] {
        for (const auto& e : events)
            if (e.kind == qorex::ChatTransportEvent::Kind::LoggedIn) return true;
        return false;
    });
}

// The peer as one object, for roads that hold no fixture.
struct ChatPeer {
    static constexpr int64_t kUser = 1002;  // a seeded player of the guest's kingdom

    // Thalia, of no VIP level, unless another seeded player is named.
    explicit ChatPeer(EndToEnd& e2e, int64_t user = kUser, std::string name = "Thalia", int vip = 0)
        : e2e(e2e), user(user), name(std::move(name)), vip(vip) {}
    bool logIn() { return ChatPeerLogIn(e2e, user, *transport, login, events); }
    std::string body(const std::string& text) const {
        return ChatPeerBody(login.jid(), user, text, name, vip, avatar);
    }
    bool runUntil(const std::function<bool()>& done) {
        return ChatPeerRunUntil(e2e, *transport, events, done);
    }

    EndToEnd& e2e;
    int64_t user;
    std::string name;
    int vip;
    std::string avatar;  // the own picture the peer's bodies name, none by default
    protocol::ProChatToken login;
    std::unique_ptr<qorex::ChatTransport> transport = qorex::MakeXmppTransport();
    std::vector<qorex::ChatTransportEvent> events;
};

}  // namespace polis::test
