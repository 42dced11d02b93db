// The chat service guards its rooms and loses nothing, against the development server and its
// Prosody: a failed login names what failed (the connection or the login), a room is entered
// under the own address nick alone, a body reaches readers under its sender's own name and
// pictures, an alliance room admits its members only and shuts on a kick, a presence carries no
// nick element, a muted player reaches no one until the mute ends (its presence reaches the room
// without a status), the stored accounts are the server's user's alone, a private message waits
// for an offline player and a bounced one is marked failed, a killed service is restarted by the
// server (holding none of the server's sockets) while what the player typed meanwhile goes out
// once, with nothing replayed as new, a shared report keeps its title and opens its 64-bit replay
// for the reader, a player who joins an alliance reads its room in the same session, another
// player's picture is downloaded and shown, and a post the server makes through a player's own
// account is that player's, takes none of the player's messages, and an envelope the room does
// not take costs nothing.
#include "devserver/Server.h"
#include "devserver/areas/mail.h"
#include "devserver/chat/ChatService.h"
#include "devserver/chat/ProsodyRunner.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/chat/Chat_Main/Chat_Main.h"
#include "game/ui/chat/Chat_Window/Chat_Window.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Fight.h"
#include "game/union/union/union.h"
#include "qorex/CAccountData.h"
#include "qorex/CChatManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CHeadIconCache.h"
#include "qorex/CUIManger.h"
#include "qorex/ChatTransport.h"
#include "qorex/Cjson.h"
#include "script/Log.h"
#include "tests/support/ChatPeerTest.h"
#include "tests/support/ChatWindowFixture.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"
#include "tests/support/PictureHost.h"
#include "tests/support/RawXmppPeer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace polis::test {
namespace {

using Kind = qorex::ChatTransportEvent::Kind;

// One more player's chat connection, with what it heard.
struct ChatWire {
    std::unique_ptr<qorex::ChatTransport> wire = qorex::MakeXmppTransport();
    std::vector<qorex::ChatTransportEvent> events;
    protocol::ProChatToken login;

    bool heard(Kind kind, const std::string& room = "", const std::string& text = "") const {
        for (const auto& e : events)
            if (e.kind == kind && (room.empty() || e.room == room) &&
                (text.empty() || e.body.find(text) != std::string::npos))
                return true;
        return false;
    }
    int count(Kind kind) const {
        int n = 0;
        for (const auto& e : events) n += e.kind == kind;
        return n;
    }
};

class ChatServiceEndToEnd : public ChatPeerTest {
  protected:
    // Runs frames, moving the wires on too, until `done`.
    bool until(std::initializer_list<ChatWire*> wires, const std::function<bool()>& done) {
        return e2e.runUntil([&] {
            for (ChatWire* w : wires) w->wire->poll(w->events);
            return done();
        });
    }
    // The local part of a chat address: the nick a client enters rooms under.
    static std::string localPart(const std::string& jid) { return jid.substr(0, jid.find('@')); }
    // Connects with the chat login a player's game login brought.
    bool connect(ChatWire& w, PeerClient& player) {
        if (!player.waitFor(CHAT_TOKEN_NTF)) return false;
        w.login = player.last<protocol::ProChatToken>(CHAT_TOKEN_NTF);
        return connect(w);
    }
    bool connect(ChatWire& w) {
        w.events.clear();
        w.wire->connect({w.login.jid(), w.login.token(), w.login.host(), w.login.port()});
        return until({&w}, [&] { return w.heard(Kind::LoggedIn); });
    }
    // A body as a client of that login writes it.
    static std::string bodyOf(const ChatWire& w, int64_t uid, const std::string& text) {
        qorex::Cjson b;
        b.SetValueStr("type", std::to_string(NORMAL_MESSAGE));
        b.SetValueStr("JID", w.login.jid());
        b.SetValueStr("Name", "Other");
        b.SetValueStr("Uid", std::to_string(uid));
        b.SetValueStr("Icon", "2");
        b.SetValueStr("Msg", text);
        return b.toString();
    }
    // A body written as XML text, as a stock client could send it: its sender's address and uid,
    // under `name` with another's pictures.
    static std::string bodyXml(const std::string& jid, int64_t uid, const std::string& name,
                               const std::string& text) {
        qorex::Cjson b;
        b.SetValueStr("type", std::to_string(NORMAL_MESSAGE));
        b.SetValueStr("JID", jid);
        b.SetValueStr("Name", name);
        b.SetValueStr("Uid", std::to_string(uid));
        b.SetValueStr("Icon", "77");
        b.SetValueStr("Avatar", "https://elsewhere.example/x.png|1");
        b.SetValueStr("Msg", text);
        std::string xml;
        for (char c : b.toString()) {
            if (c == '<')
                xml += "&lt;";
            else if (c == '&')
                xml += "&amp;";
            else
                xml += c;
        }
        return xml;
    }
    static int countOf(const qorex::CChatChannel* channel, const std::string& text) {
        int n = 0;
        if (!channel) return 0;
        for (const auto* m : channel->GetTailMessageFromCache(channel->GetMessageCount()))
            n += m->GetSubParam()->GetChar("Msg") == text;
        return n;
    }
    qorex::CChatManager* store() { return qorex::CChatManager::GetInstance(); }
    // The sockets a process holds open, by inode.
    static std::set<std::string> socketsOf(const std::string& pid) {
        std::set<std::string> out;
        std::error_code ec;
        for (const auto& fd : std::filesystem::directory_iterator("/proc/" + pid + "/fd", ec)) {
            const std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
            if (!ec && target.rfind("socket:", 0) == 0) out.insert(target);
        }
        return out;
    }
    // Opens the kingdom's window on the chat page; its node.
    engine::Node* openWorldWindow() {
        qorex::CUIManger::GetInstance()->SetLayoutFolder(
            ChatWindowLayoutFolder(e2e.client().writablePath()));
        if (!UI_GetPageLayerByName(kChatMainPage)) UI_CreatePageLayerByFileName(kChatMainPage);
        Chat_Window_InitUIPageInfo(CHANNEL_TAG_WORLD);
        Chat_Window_Open(CHANNEL_TAG_WORLD, true);
        ChatWindowHandler h;
        return ChatWindowManager_GetChatWindowHandler(CHANNEL_TAG_WORLD, h) ? h.ptrUINode : nullptr;
    }
};

// A new guest is no member of the seeded alliance: its login names no alliance room, and a stock
// client with its token is turned away at alliance 7's door, while the seeded member enters.
TEST_F(ChatServiceEndToEnd, ANewGuestsTokenIsRefusedAtTheSeededAlliancesRoom) {
    PeerClient guest(e2e.server()), member(e2e.server());
    ASSERT_TRUE(guest.logIn("room-newcomer", {}, PeerClient::Start::Newcomer));
    ASSERT_TRUE(member.logInAs(kSeededAccount, kSeededPassword));
    ChatWire g, m;
    ASSERT_TRUE(connect(g, guest));
    ASSERT_TRUE(connect(m, member));
    EXPECT_TRUE(g.login.allianceroomjid().empty());
    const std::string room = "alliance7@conference.localhost";
    ASSERT_EQ(m.login.allianceroomjid(), room);
    g.wire->joinRoom(room, localPart(g.login.jid()));
    m.wire->joinRoom(room, localPart(m.login.jid()));
    ASSERT_TRUE(until({&g, &m}, [&] { return g.heard(Kind::RoomRefused, room); }));
    m.wire->sendRoom(room, bodyOf(m, member.userId(), "for the members"));
    ASSERT_TRUE(
        until({&g, &m}, [&] { return m.heard(Kind::RoomMessage, room, "for the members"); }));
    EXPECT_FALSE(g.heard(Kind::RoomMessage, room));
}

// A room is entered under the own address nick alone: another member who enters first under a
// member's nick, the next newcomer's (user ids count up) or a player's display name is refused,
// and the owners of those nicks enter under them after.
TEST_F(ChatServiceEndToEnd, NoOneEntersARoomUnderANickNotItsOwn) {
    PeerClient owner(e2e.server()), taker(e2e.server());
    ASSERT_TRUE(owner.logIn("nick-owner"));
    ASSERT_TRUE(taker.logIn("nick-taker"));
    ChatWire o, t;
    ASSERT_TRUE(connect(o, owner));
    ASSERT_TRUE(connect(t, taker));
    const std::string kingdom = o.login.kingdomroomjid();
    ASSERT_EQ(t.login.kingdomroomjid(), kingdom);
    const std::string next = "gateway|vyr|" + std::to_string(taker.userId() + 1);
    const struct {
        std::string nick;
        const char* whose;
    } taken[] = {{localPart(o.login.jid()), "a member's"},
                 {next, "the next newcomer's"},
                 {o.login.nick(), "a display name"},
                 {"Lysander", "the seeded player's display name"}};
    for (const auto& c : taken) {
        SCOPED_TRACE(c.whose);
        const int refusals = t.count(Kind::RoomRefused);
        t.wire->joinRoom(kingdom, c.nick);
        ASSERT_TRUE(until({&t}, [&] { return t.count(Kind::RoomRefused) > refusals; }));
    }
    o.wire->joinRoom(kingdom, localPart(o.login.jid()));
    o.wire->sendRoom(kingdom, bodyOf(o, owner.userId(), "my own seat"));
    ASSERT_TRUE(until({&o}, [&] { return o.heard(Kind::RoomMessage, kingdom, "my own seat"); }));
    EXPECT_FALSE(o.heard(Kind::RoomRefused, kingdom));

    // The newcomer whose nick was tried enters under it.
    PeerClient newcomer(e2e.server());
    ASSERT_TRUE(newcomer.logIn("nick-newcomer"));
    ChatWire n;
    ASSERT_TRUE(connect(n, newcomer));
    ASSERT_EQ(localPart(n.login.jid()), next);
    n.wire->joinRoom(kingdom, next);
    n.wire->sendRoom(kingdom, bodyOf(n, newcomer.userId(), "mine after all"));
    ASSERT_TRUE(until({&n}, [&] { return n.heard(Kind::RoomMessage, kingdom, "mine after all"); }));
    EXPECT_FALSE(n.heard(Kind::RoomRefused, kingdom));
}

// What readers see of a sender is what the server holds of it: a body that names another
// player, and another's portrait, picture and alliance tag, reaches the room under the sender's
// own name and pictures.
TEST_F(ChatServiceEndToEnd, ABodyUnderAnotherPlayersNameAndPicturesReachesTheRoomAsTheSenders) {
    PeerClient sender(e2e.server()), reader(e2e.server());
    ASSERT_TRUE(sender.logIn("name-sender"));
    ASSERT_TRUE(reader.logIn("name-reader"));
    ChatWire s, r;
    ASSERT_TRUE(connect(s, sender));
    ASSERT_TRUE(connect(r, reader));
    const std::string kingdom = s.login.kingdomroomjid();
    s.wire->joinRoom(kingdom, localPart(s.login.jid()));
    r.wire->joinRoom(kingdom, localPart(r.login.jid()));
    // bodyOf names its sender "Other"; the pictures are the seeded player's and a stranger's.
    std::unique_ptr<qorex::Cjson> forged =
        qorex::Cjson::Create(bodyOf(s, sender.userId(), "believe me"));
    ASSERT_TRUE(forged);
    forged->SetValueStr("Icon", "77");
    forged->SetValueStr("Avatar", "https://elsewhere.example/x.png|1");
    forged->SetValueStr("AllianceName", "OLY");
    s.wire->sendRoom(kingdom, forged->toString());
    ASSERT_TRUE(until({&s, &r}, [&] { return r.heard(Kind::RoomMessage, kingdom, "believe me"); }));
    nlohmann::json shown;
    for (const auto& e : r.events)
        if (e.kind == Kind::RoomMessage && e.body.find("believe me") != std::string::npos)
            shown = nlohmann::json::parse(e.body, nullptr, false);
    int icon = 0;
    e2e.server().run(
        [&] { icon = e2e.server().world().player(sender.userId())->value("Icon", 0); });
    EXPECT_EQ(shown.value("Name", ""), s.login.nick());
    EXPECT_EQ(shown.value("Name", ""), "Guest" + std::to_string(sender.userId()));
    EXPECT_EQ(shown.value("Icon", ""), std::to_string(icon));
    EXPECT_EQ(shown.value("Avatar", ""), "");        // no picture of its own
    EXPECT_EQ(shown.value("AllianceName", ""), "");  // in no alliance
    EXPECT_EQ(shown.value("Msg", ""), "believe me");
}

// A reader takes the first child named body, in any namespace, and its text around any child
// element. A message whose body the guard could not vouch in that same form (another namespace's
// body first, such a body alone, a body with a child element, one it cannot read as a JSON
// object) reaches no reader, in a room or privately; its sender is told. Each shape is followed by
// a plain body: once that has come, the shape would have come before it.
TEST_F(ChatServiceEndToEnd, OnlyABodyReadersTakeAsTheGuardDoesIsVouched) {
    PeerClient sender(e2e.server()), reader(e2e.server());
    ASSERT_TRUE(sender.logIn("shape-sender"));
    ASSERT_TRUE(reader.logIn("shape-reader"));
    ASSERT_TRUE(sender.waitFor(CHAT_TOKEN_NTF));
    const auto t = sender.last<protocol::ProChatToken>(CHAT_TOKEN_NTF);
    ChatWire r;
    ASSERT_TRUE(connect(r, reader));
    const std::string kingdom = r.login.kingdomroomjid();
    RawXmppPeer s;
    s.connect(t.jid(), t.token(), t.host(), t.port());
    const auto until = [&](const std::function<bool()>& done) {
        return e2e.runUntil([&] {
            s.poll();
            r.wire->poll(r.events);
            return done();
        });
    };
    ASSERT_TRUE(until([&] { return s.loggedIn(); }));
    r.wire->joinRoom(kingdom, localPart(r.login.jid()));
    s.send("<presence to='" + kingdom + "/" + localPart(t.jid()) +
           "'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
    ASSERT_TRUE(until([&] { return s.heard({kingdom + "/" + localPart(r.login.jid())}); }));

    const auto body = [&](const std::string& name, const std::string& text) {
        return bodyXml(t.jid(), sender.userId(), name, text);
    };
    const struct {
        const char* what;
        std::string forged;
    } shapes[] = {
        {"another namespace's body first", "<body xmlns='urn:elsewhere'>" +
                                               body("Lysander", "forged-first") + "</body><body>" +
                                               body(t.nick(), "forged-first-clean") + "</body>"},
        {"another namespace's body alone",
         "<body xmlns='urn:elsewhere'>" + body("Lysander", "forged-alone") + "</body>"},
        {"a body with a child element",
         "<body>" + body("Lysander", "forged-child") + "<x/></body>"},
        // Bodies the guard cannot read as a JSON object, which a reader may still take.
        {"a byte-order mark first",
         "<body>\xEF\xBB\xBF" + body("Lysander", "forged-bom") + "</body>"},
        {"a space first", "<body> " + body("Lysander", "forged-space") + "</body>"},
        {"an array", "<body>[" + body("Lysander", "forged-array") + "]</body>"},
        {"no JSON", "<body>forged-text</body>"},
    };
    int n = 0;
    for (const auto& shape : shapes) {
        for (const bool inRoom : {true, false}) {
            SCOPED_TRACE(std::string(shape.what) + (inRoom ? ", in the room" : ", privately"));
            const std::string id = "shape-" + std::to_string(n++);
            const std::string to = inRoom ? kingdom : r.login.jid();
            const std::string head =
                "<message to='" + to + "' type='" + (inRoom ? "groupchat" : "chat") + "' id='";
            s.send(head + id + "'>" + shape.forged + "</message>");
            s.send(head + id + "-plain'><body>" + body("Lysander", id + " plain") +
                   "</body></message>");
            const Kind kind = inRoom ? Kind::RoomMessage : Kind::DirectMessage;
            ASSERT_TRUE(until([&] { return r.heard(kind, "", id + " plain"); }));
            EXPECT_TRUE(until([&] {
                return s.heard({"id='" + id + "'", "not-acceptable"}) ||
                       s.heard({"id=\"" + id + "\"", "not-acceptable"});
            })) << "the sender was not told";
            for (const auto& e : r.events) {
                EXPECT_EQ(e.body.find("forged-"), std::string::npos) << e.body;
                if (e.body.find(id + " plain") == std::string::npos) continue;
                const nlohmann::json shown = nlohmann::json::parse(e.body, nullptr, false);
                EXPECT_EQ(shown.value("Name", ""), t.nick());  // the plain body is vouched
            }
        }
    }
}

// A chat service restarted under its players knows the faces the server held when it started
// (written for it before each start), before the server has told it anything: a body posted the
// moment it listens goes on under its sender's own name. A body of a sender it has no face for
// cannot be vouched and is refused until the server has told it the faces (its sender told to
// send again); then it goes on without pictures.
TEST_F(ChatServiceEndToEnd, ARestartedServiceVouchesBodiesBeforeTheServerHasToldItTheFaces) {
    PeerClient sender(e2e.server()), reader(e2e.server());
    ASSERT_TRUE(sender.logIn("window-sender"));
    ASSERT_TRUE(reader.logIn("window-reader"));
    ASSERT_TRUE(sender.waitFor(CHAT_TOKEN_NTF));
    const auto t = sender.last<protocol::ProChatToken>(CHAT_TOKEN_NTF);
    ChatWire r;
    ASSERT_TRUE(connect(r, reader));
    const std::string kingdom = r.login.kingdomroomjid();
    devserver::chat::ProsodyRunner& service = devserver::chat::ProsodyRunner::shared();
    // An account the server has given no face (none of its players).
    const std::string faceless = "gateway|vyr|990001";
    ASSERT_TRUE(service.registerAccount(faceless, "faceless-secret"));

    service.holdReplay(true);
    struct Release {
        devserver::chat::ProsodyRunner& service;
        ~Release() { service.holdReplay(false); }
    } release{service};
    const pid_t dead = service.pid();
    ASSERT_GT(dead, 0);
    ::kill(dead, SIGKILL);
    ASSERT_TRUE(until({&r}, [&] { return r.heard(Kind::Disconnected); }));

    // The new service listens and has been told nothing yet: the sender and the faceless
    // account log in, the reader enters. A try at a port that does not listen yet fails, and is
    // made again.
    std::unique_ptr<RawXmppPeer> s, f;
    const auto logIn = [&](std::unique_ptr<RawXmppPeer>& w, const std::string& jid,
                           const std::string& secret) {
        if (w) w->poll();
        if (w && w->loggedIn()) return true;
        if (w && w->ended()) w.reset();
        if (!w && service.pid() > 0 && service.pid() != dead) {
            w = std::make_unique<RawXmppPeer>();
            w->connect(jid, secret, t.host(), t.port());
        }
        return false;
    };
    ASSERT_TRUE(until({}, [&] {
        const bool a = logIn(s, t.jid(), t.token());
        const bool b = logIn(f, faceless + "@localhost", "faceless-secret");
        return a && b;
    }));
    ASSERT_TRUE(connect(r));
    const auto all = [&](const std::function<bool()>& done) {
        return until({&r}, [&] {
            s->poll();
            f->poll();
            return done();
        });
    };
    r.wire->joinRoom(kingdom, localPart(r.login.jid()));
    s->send("<presence to='" + kingdom + "/" + localPart(t.jid()) +
            "'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
    ASSERT_TRUE(all([&] { return s->heard({kingdom + "/" + localPart(r.login.jid())}); }));
    s->send("<message to='" + kingdom + "' type='groupchat' id='window-face'><body>" +
            bodyXml(t.jid(), sender.userId(), "Lysander", "in the window") + "</body></message>");
    ASSERT_TRUE(all([&] { return r.heard(Kind::RoomMessage, kingdom, "in the window"); }));
    const std::string unvouched = "<message to='" + r.login.jid() + "' type='chat' id='";
    f->send(unvouched + "faceless-early'><body>" +
            bodyXml(faceless + "@localhost", 990001, "Lysander", "faceless early") +
            "</body></message>");
    ASSERT_TRUE(all([&] { return f->heard({"faceless-early", "resource-constraint"}); }));
    EXPECT_FALSE(service.running());

    service.holdReplay(false);
    ASSERT_TRUE(all([&] { return service.running(); }));
    f->send(unvouched + "faceless-late'><body>" +
            bodyXml(faceless + "@localhost", 990001, "Lysander", "faceless late") +
            "</body></message>");
    ASSERT_TRUE(all([&] { return r.heard(Kind::DirectMessage, "", "faceless late"); }));
    for (const auto& e : r.events) {
        EXPECT_EQ(e.body.find("faceless early"), std::string::npos) << "refused, it came";
        const nlohmann::json shown = nlohmann::json::parse(e.body, nullptr, false);
        if (e.body.find("in the window") != std::string::npos) {
            EXPECT_EQ(shown.value("Name", ""), t.nick());
        }
        if (e.body.find("faceless late") != std::string::npos) {
            EXPECT_EQ(shown.value("Icon", ""), "") << "a picture no one vouched";
        }
    }
}

// A chat service that moved (a restarted server listens elsewhere): the client's retries at the
// old address fail, and the chat login of its next game login takes it to the new address at
// once, not after the retries' growing delay.
TEST_F(ChatServiceEndToEnd, AClientWhoseChatServiceMovedLogsInAtTheAddressOfItsNextLogin) {
    script::LogCapture logs;
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return KZChat_IsLoggedIn(); }));
    const int64_t me = qorex::CAccountData::GetInstance()->GetPlayerUserID();
    protocol::ProChatToken moved;
    e2e.server().run([&] { moved = *devserver::chat::IssueChatLogin(e2e.server().world(), me); });
    protocol::ProChatToken old = moved;
    old.set_port(devserver::chat::FreeLoopbackPort());  // nothing listens there
    e2e.server().push(me, CHAT_TOKEN_NTF, old);
    e2e.runFrames(5);
    auto& service = devserver::chat::ProsodyRunner::shared();
    ASSERT_TRUE(service.dropConnections(localPart(moved.jid())));
    ASSERT_TRUE(e2e.runUntil([&] { return logs.count("chat: login failed") >= 2; }));
    ASSERT_FALSE(KZChat_IsLoggedIn());

    e2e.server().run([&] { moved = *devserver::chat::IssueChatLogin(e2e.server().world(), me); });
    e2e.server().push(me, CHAT_TOKEN_NTF, moved);
    // With the client's clock held, no retry falls due: the new login alone takes it there.
    EXPECT_TRUE(e2e.client().pumpUntil([] { return KZChat_IsLoggedIn(); }));
}

// A failed chat login says what failed: a port where nothing listens, a peer that closes the
// connection unanswered, and the service refusing the token.
TEST_F(ChatServiceEndToEnd, AFailedLoginSaysWhetherTheConnectionOrTheLoginWasRefused) {
    // A listener that takes each connection and closes it at once.
    const int closer = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(closer, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    ASSERT_EQ(::bind(closer, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(::listen(closer, 4), 0);
    ASSERT_EQ(::getsockname(closer, reinterpret_cast<sockaddr*>(&at), &size), 0);
    protocol::ProChatToken login;
    e2e.server().run(
        [&] { login = *devserver::chat::IssueChatLogin(e2e.server().world(), kPeer); });
    const struct {
        const char* name;
        int port;
        std::string token;
        const char* reason;
    } cases[] = {
        {"nothing listens", devserver::chat::FreeLoopbackPort(), login.token(),
         "connection refused"},
        {"the peer closes", ntohs(at.sin_port), login.token(), "connection closed"},
        {"a wrong token", login.port(), "not-the-token", "login refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChatWire w;
        w.wire->connect({login.jid(), c.token, login.host(), c.port});
        ASSERT_TRUE(until({&w}, [&] {
            if (const int fd = ::accept(closer, nullptr, nullptr); fd >= 0) ::close(fd);
            return w.heard(Kind::LoginFailed) || w.heard(Kind::LoggedIn);
        }));
        ASSERT_EQ(w.count(Kind::LoginFailed), 1);
        for (const auto& e : w.events) {
            if (e.kind == Kind::LoginFailed) {
                EXPECT_EQ(e.error, c.reason);
            }
        }
    }
    ::close(closer);
}

TEST_F(ChatServiceEndToEnd, AnAllianceRoomAdmitsOnlyItsMembersAndAKickShutsIt) {
    ASSERT_TRUE(e2e.playToCity());  // the guest's seat is taken; the two players are new
    PeerClient founder(e2e.server()), member(e2e.server());
    ASSERT_TRUE(founder.logIn("room-founder"));
    ASSERT_TRUE(member.logIn("room-member"));
    ChatWire f, m;
    ASSERT_TRUE(connect(f, founder));
    ASSERT_TRUE(connect(m, member));
    const int id = founder.foundAlliance("Phalanx", "PHX", 4);
    ASSERT_GT(id, 0);
    const std::string room = "alliance" + std::to_string(id) + "@conference.localhost";

    // An outsider is turned away at the door and hears nothing of the room; a room the server
    // has not made cannot be made by a player.
    f.wire->joinRoom(room, localPart(f.login.jid()));
    m.wire->joinRoom(room, localPart(m.login.jid()));
    const std::string made = "alliance999@conference.localhost";
    m.wire->joinRoom(made, localPart(m.login.jid()));
    ASSERT_TRUE(until({&f, &m}, [&] {
        return m.heard(Kind::RoomRefused, room) && m.heard(Kind::RoomRefused, made);
    }));
    f.wire->sendRoom(room, bodyOf(f, founder.userId(), "members only"));
    ASSERT_TRUE(until({&f, &m}, [&] { return f.heard(Kind::RoomMessage, room, "members only"); }));
    EXPECT_FALSE(m.heard(Kind::RoomMessage, room));

    // Joined, the member enters and reads the room.
    protocol::ApplyJoinAllianceReqInfo join;
    join.set_allianceid(id);
    member.send(JOIN_ALLIANCE_REQ, join);
    ASSERT_TRUE(member.waitFor(JOIN_ALLIANCE_ACK));
    m.events.clear();
    m.wire->joinRoom(room, localPart(m.login.jid()));
    f.wire->sendRoom(room, bodyOf(f, founder.userId(), "welcome"));
    ASSERT_TRUE(until({&f, &m}, [&] { return m.heard(Kind::RoomMessage, room, "welcome"); }));
    EXPECT_FALSE(m.heard(Kind::RoomRefused, room));

    // Kicked, the member is put out of the room and reads no more of it, nor gets back in.
    protocol::AllianceSpecUser kick;
    kick.set_targetid(member.userId());
    founder.send(KICK_ALLIANCE_REQ, kick);
    ASSERT_TRUE(until({&f, &m}, [&] { return m.heard(Kind::RoomRefused, room); }));
    m.wire->joinRoom(room, localPart(m.login.jid()));
    f.wire->sendRoom(room, bodyOf(f, founder.userId(), "after the kick"));
    ASSERT_TRUE(until({&f, &m}, [&] {
        return f.heard(Kind::RoomMessage, room, "after the kick") &&
               m.count(Kind::RoomRefused) >= 2;
    }));
    e2e.runFrames(20);
    m.wire->poll(m.events);
    EXPECT_FALSE(m.heard(Kind::RoomMessage, room, "after the kick"));
}

TEST_F(ChatServiceEndToEnd, AMutedPlayersMessagesReachNoOneUntilTheMuteEnds) {
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(runUntil([] { return KZChat_IsLoggedIn(); }));
    const std::string me = store()->GetProperty()->GetChar("JID");
    const std::string kingdom = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid;
    PeerClient talker(e2e.server());
    ASSERT_TRUE(talker.logIn("loud-talker"));
    ChatWire t;
    ASSERT_TRUE(connect(t, talker));
    ASSERT_EQ(t.login.kingdomroomjid(), kingdom);
    t.wire->joinRoom(kingdom, localPart(t.login.jid()));

    // The talker's own client asks for the mute (it sent too fast); a client that ignores it
    // finds its messages refused by the service, in the room and privately.
    protocol::MuteAccountReq mute;
    mute.set_jid(kingdom);
    talker.take(SYNC_MISC);  // the login's own: the wait is for the mute's answer
    talker.send(MUTE_ACCOUNT_REQ, mute);
    ASSERT_TRUE(talker.waitFor(SYNC_MISC));
    EXPECT_GT(talker.last<protocol::SyncMisc>(SYNC_MISC).muteexpiredms(), 0);
    t.wire->sendRoom(kingdom, bodyOf(t, talker.userId(), "muted words"));
    t.wire->sendDirect(me, bodyOf(t, talker.userId(), "muted whisper"));
    ASSERT_TRUE(until({&t}, [&] { return t.count(Kind::SendFailed) >= 2; })) << [&] {
        std::string all;
        for (const auto& e : t.events)
            all += std::to_string(static_cast<int>(e.kind)) + " " + e.room + " " + e.error + "; ";
        return all;
    }();
    e2e.runFrames(20);
    EXPECT_EQ(countOf(store()->GetChatChannel(kingdom), "muted words"), 0);
    EXPECT_EQ(store()->GetChatChannel(t.login.jid()), nullptr);

    // Ten minutes on, the mute has ended and the talker is heard again.
    e2e.server().advanceClock(10 * 60 * 1000);
    t.wire->sendRoom(kingdom, bodyOf(t, talker.userId(), "free again"));
    ASSERT_TRUE(
        until({&t}, [&] { return countOf(store()->GetChatChannel(kingdom), "free again"); }));
}

// A presence reaches the room without a nick element, a muted player's without its status too.
TEST_F(ChatServiceEndToEnd, APresenceReachesTheRoomWithoutANickAndAMutedOneWithoutItsStatus) {
    PeerClient talker(e2e.server()), listener(e2e.server());
    ASSERT_TRUE(talker.logIn("status-talker"));
    ASSERT_TRUE(listener.logIn("status-listener"));
    ASSERT_TRUE(talker.waitFor(CHAT_TOKEN_NTF));
    ASSERT_TRUE(listener.waitFor(CHAT_TOKEN_NTF));
    const auto t = talker.last<protocol::ProChatToken>(CHAT_TOKEN_NTF);
    const auto l = listener.last<protocol::ProChatToken>(CHAT_TOKEN_NTF);
    const std::string kingdom = l.kingdomroomjid();
    ASSERT_EQ(t.kingdomroomjid(), kingdom);
    // A stock client's presences, which the game's own never sends.
    RawXmppPeer tw, lw;
    tw.connect(t.jid(), t.token(), t.host(), t.port());
    lw.connect(l.jid(), l.token(), l.host(), l.port());
    const auto until = [&](const std::function<bool()>& done) {
        return e2e.runUntil([&] {
            tw.poll();
            lw.poll();
            return done();
        });
    };
    ASSERT_TRUE(until([&] { return tw.loggedIn() && lw.loggedIn(); }));
    const auto nickOf = [](const std::string& jid) { return jid.substr(0, jid.find('@')); };
    const std::string seat = kingdom + "/" + nickOf(t.jid());
    const auto enter = [&](RawXmppPeer& w, const std::string& nick, const std::string& payload) {
        w.send("<presence to='" + kingdom + "/" + nick +
               "'><x xmlns='http://jabber.org/protocol/muc'/>" + payload + "</presence>");
    };
    enter(lw, nickOf(l.jid()), "");
    ASSERT_TRUE(until([&] { return lw.heard({kingdom + "/" + nickOf(l.jid())}); }));

    // Free, the talker's status reaches the room, but not a nick of its choosing.
    enter(tw, nickOf(t.jid()),
          "<show>away</show><status>free words</status>"
          "<nick xmlns='http://jabber.org/protocol/nick'>free nick</nick>");
    ASSERT_TRUE(until([&] { return lw.heard({seat, "free words"}); }));
    EXPECT_FALSE(lw.heard({"free nick"}));

    // Muted, its presence still tells the room it is busy, and says nothing more.
    auto& service = devserver::chat::ProsodyRunner::shared();
    service.setMuted(t.jid(), true);
    enter(tw, nickOf(t.jid()),
          "<show>dnd</show><status>muted words</status>"
          "<nick xmlns='http://jabber.org/protocol/nick'>muted nick</nick>");
    ASSERT_TRUE(until([&] { return lw.heard({seat, "dnd"}); }));
    service.setMuted(t.jid(), false);
    EXPECT_FALSE(lw.heard({"muted words"}));
    EXPECT_FALSE(lw.heard({"muted nick"}));
}

// The service's data folder holds every player's chat password: none of it is open to the
// machine's other users.
TEST_F(ChatServiceEndToEnd, TheServicesAccountFilesAreTheServersAlone) {
    PeerClient player(e2e.server());
    ASSERT_TRUE(player.logIn("private-files"));
    ASSERT_TRUE(player.waitFor(CHAT_TOKEN_NTF));
    namespace fs = std::filesystem;
    const std::string prefix = "polis-chat-" + std::to_string(::getpid()) + "-";
    const fs::perms others = fs::perms::group_all | fs::perms::others_all;
    int accounts = 0;
    for (const auto& folder : fs::directory_iterator(fs::temp_directory_path())) {
        if (folder.path().filename().string().rfind(prefix, 0) != 0) continue;
        for (const auto& e : fs::recursive_directory_iterator(folder.path() / "data")) {
            EXPECT_EQ(e.status().permissions() & others, fs::perms::none) << e.path();
            accounts += e.path().parent_path().filename() == "accounts";
        }
        EXPECT_EQ(fs::status(folder.path() / "data").permissions() & others, fs::perms::none);
    }
    EXPECT_GT(accounts, 0);
}

TEST_F(ChatServiceEndToEnd, APrivateMessageWaitsForAnOfflinePlayerAndABounceIsMarkedFailed) {
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(runUntil([] { return KZChat_IsLoggedIn(); }));
    const std::string me = store()->GetProperty()->GetChar("JID");
    PeerClient pal(e2e.server());
    ASSERT_TRUE(pal.logIn("pen-pal"));
    const std::string service = std::to_string(devserver::chat::ProsodyRunner::shared().pid());
    const std::set<std::string> before = socketsOf(service);
    ChatWire p;
    ASSERT_TRUE(connect(p, pal));
    std::set<std::string> palSockets;
    for (const std::string& socket : socketsOf(service))
        if (!before.contains(socket)) palSockets.insert(socket);
    ASSERT_FALSE(palSockets.empty());
    p.wire->sendDirect(me, bodyOf(p, pal.userId(), "write to me"));
    ASSERT_TRUE(until({&p}, [&] { return store()->GetChatChannel(p.login.jid()) != nullptr; }));

    // The pal goes offline; the guest's answer waits at the service and comes at the next login.
    // The service ends the pal's session when it has read the close, on its own time: an answer
    // that came first would go to the closing session and be lost. Its socket closes with the
    // session.
    p.wire->disconnect();
    ASSERT_TRUE(until({}, [&] {
        const std::set<std::string> held = socketsOf(service);
        for (const std::string& socket : palSockets)
            if (held.contains(socket)) return false;
        return true;
    }));
    ASSERT_TRUE(Chat_Helper_SendTextMessage(p.login.jid(), "while you were away"));
    e2e.runFrames(20);
    ASSERT_TRUE(connect(p));
    ASSERT_TRUE(until({&p}, [&] {
        for (const auto& e : p.events)
            if (e.kind == Kind::DirectMessage && e.sender == me &&
                e.body.find("while you were away") != std::string::npos)
                return true;
        return false;
    }));

    // To an address the service does not know, the message is bounced: its bubble says failed.
    const std::string nobody = "gateway|vyr|424242@localhost";
    Chat_Helper_AllocChatChannel(CHANNEL_TAG_CUSTOM, nobody, qorex::CHANNEL_TYPE_PRIVATE, 100);
    ASSERT_TRUE(Chat_Helper_SendTextMessage(nobody, "anyone there"));
    ASSERT_TRUE(runUntil([&] {
        const qorex::CChatChannel* c = store()->GetChatChannel(nobody);
        const qorex::CChatMessage* m = c ? c->GetLatestMessage() : nullptr;
        return m && m->GetSubParam()->GetInt("send_failed") == 1;
    }));
}

TEST_F(ChatServiceEndToEnd, AKilledServiceIsRestartedAndWhatWasTypedMeanwhileGoesOutOnce) {
    script::LogCapture logs;
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(runUntil([] { return KZChat_IsLoggedIn(); }));
    const std::string me = store()->GetProperty()->GetChar("JID");
    const std::string kingdom = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid;
    ChatWire p;
    e2e.server().run(
        [&] { p.login = *devserver::chat::IssueChatLogin(e2e.server().world(), kPeer); });
    ASSERT_TRUE(connect(p));
    p.wire->joinRoom(kingdom, "gateway|vyr|1002");
    p.wire->sendRoom(kingdom, bodyOf(p, kPeer, "before"));
    ASSERT_TRUE(
        until({&p}, [&] { return countOf(store()->GetChatChannel(kingdom), "before") == 1; }));

    // The player opens the kingdom's window as it does, by the menu bar's chat strip.
    ASSERT_TRUE(openChatByTheStrip());
    engine::Node* window = PageProbe::widget(kChatMainPage, kChatWindowNodeTags[0]);
    ASSERT_TRUE(window);
    engine::Node* panel = UI_GetNode(window, kChatWindowInputPanel);
    auto* box = dynamic_cast<engine::EditBox*>(UI_GetNode(panel, kChatWindowEditBox));
    auto* send = dynamic_cast<engine::Widget*>(UI_GetNode(panel, kChatWindowSendButton));
    ASSERT_TRUE(box && send);

    // The service dies; the server notices and starts it again.
    devserver::chat::ProsodyRunner& service = devserver::chat::ProsodyRunner::shared();
    const pid_t dead = service.pid();
    ASSERT_GT(dead, 0);
    ::kill(dead, SIGKILL);
    ASSERT_TRUE(runUntil([] { return !KZChat_IsLoggedIn(); }));

    // Typed while chat is away: 200 Greek letters wait in full for the next login.
    std::string greek;
    for (int i = 0; i < 200; ++i) greek += "\xCE\xB1";
    box->setText(greek);
    PageProbe::press(send);
    EXPECT_EQ(box->getText(), "");
    ASSERT_TRUE(runUntil([&] { return service.running() && KZChat_IsLoggedIn(); }));
    EXPECT_NE(service.pid(), dead);
    EXPECT_TRUE(logs.contains("prosody ended"));
    // Started again while the game server listens and serves: it holds none of those sockets.
    const std::set<std::string> ours = socketsOf("self");
    ASSERT_FALSE(ours.empty());
    for (const std::string& socket : socketsOf(std::to_string(service.pid())))
        EXPECT_EQ(ours.count(socket), 0u) << socket;
    ASSERT_TRUE(runUntil([&] { return countOf(store()->GetChatChannel(kingdom), greek) == 1; }));

    // The peer comes back and reads it whole.
    ASSERT_TRUE(connect(p));
    p.wire->joinRoom(kingdom, "gateway|vyr|1002");
    ASSERT_TRUE(until({&p}, [&] { return p.heard(Kind::RoomMessage, kingdom, greek); }));

    // The player leaves the chat page by its back button, so what arrives now counts as new.
    ASSERT_TRUE(PageProbe::press(kChatMainPage, {kChatMainBackPanel, kChatMainBackButton}));
    ASSERT_TRUE(runUntil([] {
        const engine::Widget* page = PageProbe::page(kChatMainPage);
        return !page || !page->isVisible();
    }));
    // A broken connection and a new entry: the room hands its recent talk on again, and none of
    // it is shown twice or counts as new.
    const int fresh = store()->GetChatChannel(kingdom)->GetNewMsgNum();
    ASSERT_TRUE(service.dropConnections("gateway|vyr|1001"));
    ASSERT_TRUE(runUntil([] { return !KZChat_IsLoggedIn(); }));
    // Entered again: the room's kept talk is back in the channel, once, as history.
    ASSERT_TRUE(runUntil([&] {
        const qorex::CChatChannel* c = store()->GetChatChannel(kingdom);
        const qorex::CChatMessage* last = c ? c->GetLatestMessage() : nullptr;
        return KZChat_IsLoggedIn() && last && last->GetSubParam()->GetInt("is_history") == 1;
    }));
    p.wire->sendRoom(kingdom, bodyOf(p, kPeer, "after"));
    ASSERT_TRUE(
        until({&p}, [&] { return countOf(store()->GetChatChannel(kingdom), "after") == 1; }));
    const qorex::CChatChannel* room = store()->GetChatChannel(kingdom);
    EXPECT_EQ(countOf(room, greek), 1);
    EXPECT_LE(countOf(room, "before"), 1);
    EXPECT_EQ(room->GetNewMsgNum(), fresh + 1);  // "after" only
}

TEST_F(ChatServiceEndToEnd, ASecondPlayersPictureIsShownAfterItsDownload) {
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(runUntil([] { return KZChat_IsLoggedIn(); }));
    qorex::CHeadIconCache::GetInstance()->SetDownloading(true);
    const std::string kingdom = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid;

    // The other player's uploaded picture, on a picture host of its own.
    const std::string picture = "the bytes of Thalia's picture";
    PictureHost host;
    host.serve("/p/1002.png", picture);

    // The picture is the player's own as the server holds it, so the service lets it through.
    const std::string avatar = host.origin() + "/p/1002.png|17";
    ChatWire p;
    e2e.server().run([&] {
        (*e2e.server().world().player(kPeer))["Avatar"] = "facebook|" + avatar;
        p.login = *devserver::chat::IssueChatLogin(e2e.server().world(), kPeer);
    });
    ASSERT_TRUE(connect(p));
    p.wire->joinRoom(kingdom, "gateway|vyr|1002");
    qorex::Cjson b;
    b.SetValueStr("type", std::to_string(NORMAL_MESSAGE));
    b.SetValueStr("JID", p.login.jid());
    b.SetValueStr("Name", "Thalia");
    b.SetValueStr("Uid", std::to_string(kPeer));
    b.SetValueStr("Icon", "2");
    b.SetValueStr("Avatar", avatar);
    b.SetValueStr("Msg", "look at me");
    p.wire->sendRoom(kingdom, b.toString());
    ASSERT_TRUE(
        until({&p}, [&] { return countOf(store()->GetChatChannel(kingdom), "look at me"); }));

    // The window shows the system icon first, then the downloaded picture.
    engine::Node* window = openWorldWindow();
    ASSERT_TRUE(window);
    auto* list = dynamic_cast<engine::ListView*>(UI_GetNode(window, kChatWindowMessageList));
    auto head = [&]() -> engine::ImageView* {
        for (const auto& item : list->getItems())
            if (auto* bubble = UI_GetNode(item.get(), 121); bubble && bubble->isVisible())
                return dynamic_cast<engine::ImageView*>(UI_GetNode(bubble, 1));
        return nullptr;
    };
    ASSERT_TRUE(runUntil([&] {
        const std::string ready = Chat_Helper_GetIconTexture(kPeer);
        return head() && !ready.empty() && head()->getTextureFile() == ready;
    }));
    std::ifstream file(Chat_Helper_GetIconTexture(kPeer), std::ios::binary);
    std::stringstream kept;
    kept << file.rdbuf();
    EXPECT_EQ(kept.str(), picture);
}

TEST_F(ChatServiceEndToEnd, AReportSharedWithAHashInItsTitleOpensItsReplayForTheReader) {
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(runUntil([] { return KZChat_IsLoggedIn(); }));
    const std::string kingdom = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid;

    // Another player of the kingdom shares a battle report: the server gives it a replay id past
    // 32 bits.
    PeerClient sharer(e2e.server());
    ASSERT_TRUE(sharer.logIn("report-sharer"));
    ChatWire s;
    ASSERT_TRUE(connect(s, sharer));
    ASSERT_EQ(s.login.kingdomroomjid(), kingdom);
    devserver::mailBattle(e2e.server(), sharer.userId(), kKleon, kKleonX, kKleonY, 200, 180, 100,
                          true);
    std::vector<int64_t> reports;
    e2e.server().run(
        [&] { reports = devserver::mailIds(e2e.server(), sharer.userId(), COMBAT_REPORT); });
    ASSERT_EQ(reports.size(), 1u);
    protocol::ShareFightReportInfo share;
    share.set_mailid(reports[0]);
    sharer.send(SHARE_FIGHT_REPORT_REQ, share);
    ASSERT_TRUE(sharer.waitFor(SHARE_FIGHT_REPORT_ACK));
    const int64_t replay = sharer.last<protocol::ReplayInfo>(SHARE_FIGHT_REPORT_ACK).replayid();
    ASSERT_EQ(replay, 5'000'000'001);

    s.wire->joinRoom(kingdom, localPart(s.login.jid()));
    qorex::Cjson b;
    b.SetValueStr("type", std::to_string(SHARE_MAIL_MESSAGE));
    b.SetValueStr("JID", s.login.jid());
    b.SetValueStr("Name", "Thalia");
    b.SetValueStr("Uid", std::to_string(sharer.userId()));
    b.SetValueStr("Icon", "2");
    b.SetValueStr("Msg", "see this battle");
    b.SetValueStr("ExpandData", "#1 Thalia VS Ajax#2#" + std::to_string(replay));
    s.wire->sendRoom(kingdom, b.toString());
    ASSERT_TRUE(
        until({&s}, [&] { return countOf(store()->GetChatChannel(kingdom), "see this battle"); }));

    // The reader opens the chat page from the menu bar's strip and taps the shared report in the
    // kingdom's window: its battle page opens, read only.
    ASSERT_TRUE(runUntil([] {
        return qorex::CGameLogic::GetInstance()->GetCurrentStateType() ==
                   qorex::enGameState_MainCity &&
               !UI_HasPageLayer(kWaitingPage);
    }));
    ASSERT_TRUE(
        PageProbe::tap(kMainMenuBarPage, {EUIMainMenuBar_ChatStrip, EUIMainMenuBar_ChatTouch}));
    ASSERT_TRUE(runUntil([] { return PageProbe::isOpen(kChatMainPage); }));
    auto* list = dynamic_cast<engine::ListView*>(
        PageProbe::widget(kChatMainPage, {kChatWindowNodeTags[0], kChatWindowMessageList}));
    ASSERT_TRUE(list);
    engine::Widget* open = nullptr;
    ASSERT_TRUE(runUntil([&] {
        for (const auto& item : list->getItems())
            if (auto* bubble = UI_GetNode(item.get(), 121); bubble && bubble->isVisible())
                open = dynamic_cast<engine::Widget*>(UI_GetNode(bubble, 174));
        return open != nullptr;
    }));
    const qorex::CChatMessage* shared = store()->GetChatChannel(kingdom)->GetLatestMessage();
    EXPECT_EQ(shared->GetSubParam()->GetChar("MailInfo"), "#1 Thalia VS Ajax#2");
    ASSERT_TRUE(PageProbe::press(open));
    ASSERT_TRUE(runUntil([] { return PageProbe::isOpen(kMailFightPage); }));
    EXPECT_FALSE(PageProbe::visible(kMailFightPage, kMailFightShare));
    const auto asked = e2e.client().sentAs<protocol::ReadReplayInfo>(READ_REPLAY_REQ);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].replayid(), 5'000'000'001);
}

TEST_F(ChatServiceEndToEnd, APlayerWhoJoinsAnAllianceReadsItsRoomWithoutANewLogin) {
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(runUntil([] { return KZChat_IsLoggedIn(); }));
    const size_t logins = e2e.client().sentAs<protocol::LoginInfo>(LOGIN_REQ).size();

    // The guest leaves the seeded alliance: its tab lets the room go at once.
    ASSERT_NE(Union_GetMyAllianceID(), 0);
    ASSERT_FALSE(ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_CLUB)->jid.empty());
    Union_sendLeaveMsg();
    ASSERT_TRUE(runUntil([] {
        return Union_GetMyAllianceID() == 0 &&
               ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_CLUB)->jid.empty();
    }));

    // Another player founds an alliance and the guest joins it, in the same session.
    PeerClient founder(e2e.server());
    ASSERT_TRUE(founder.logIn("room-host"));
    ChatWire f;
    ASSERT_TRUE(connect(f, founder));
    const int id = founder.foundAlliance("Phalanx", "PHX", 4);
    ASSERT_GT(id, 0);
    const std::string room = "alliance" + std::to_string(id) + "@conference.localhost";
    protocol::ApplyJoinAllianceReqInfo join;
    join.set_allianceid(id);
    Packet_Full(JOIN_ALLIANCE_REQ, join);
    ASSERT_TRUE(runUntil([&] {
        return Union_GetMyAllianceID() == id &&
               ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_CLUB)->jid == room;
    }));

    // The founder speaks in the room; the guest reads it, still on the first login.
    f.wire->joinRoom(room, localPart(f.login.jid()));
    f.wire->sendRoom(room, bodyOf(f, founder.userId(), "welcome aboard"));
    ASSERT_TRUE(
        until({&f}, [&] { return countOf(store()->GetChatChannel(room), "welcome aboard") == 1; }));
    EXPECT_TRUE(KZChat_IsLoggedIn());
    EXPECT_EQ(e2e.client().sentAs<protocol::LoginInfo>(LOGIN_REQ).size(), logins);
}

TEST_F(ChatServiceEndToEnd, APostThroughAPlayersAccountIsTheirsAndTakesNoneOfTheirMessages) {
    using devserver::chat::PlayerPost;
    // A post through the player's account, made on the server's thread as its areas make it.
    const auto PostAsPlayer = [&](int64_t user, const std::string& room, const std::string& body) {
        PlayerPost posted = PlayerPost::NoAccount;
        e2e.server().run([&] {
            posted = devserver::chat::PostAsPlayer(e2e.server().world(), user, room, body);
        });
        return posted;
    };
    PeerClient poster(e2e.server()), reader(e2e.server());
    ASSERT_TRUE(poster.logIn("post-author"));
    ASSERT_TRUE(reader.logIn("post-reader"));
    ChatWire r, own;
    ASSERT_TRUE(connect(r, reader));
    ASSERT_TRUE(poster.waitFor(CHAT_TOKEN_NTF));
    own.login = poster.last<protocol::ProChatToken>(CHAT_TOKEN_NTF);
    const std::string kingdom = r.login.kingdomroomjid();
    ASSERT_EQ(own.login.kingdomroomjid(), kingdom);
    r.wire->joinRoom(kingdom, localPart(r.login.jid()));

    // A private message waits for the author, whose client is not on the chat yet; the reader's
    // own room message after it tells that the service has stored it.
    r.wire->sendDirect(own.login.jid(), bodyOf(r, reader.userId(), "read me later"));
    r.wire->sendRoom(kingdom, bodyOf(r, reader.userId(), "stored"));
    ASSERT_TRUE(until({&r}, [&] { return r.heard(Kind::RoomMessage, kingdom, "stored"); }));

    // Posted through the author's account, the room hands it on as the author's.
    ASSERT_EQ(PostAsPlayer(poster.userId(), kingdom, bodyOf(own, poster.userId(), "first post")),
              PlayerPost::Posted);
    const auto senderOf = [&](const ChatWire& w, const std::string& text) {
        for (const auto& e : w.events)
            if (e.kind == Kind::RoomMessage && e.body.find(text) != std::string::npos)
                return e.sender;
        return std::string("(not heard)");
    };
    ASSERT_TRUE(until({&r}, [&] { return r.heard(Kind::RoomMessage, kingdom, "first post"); }));
    EXPECT_EQ(senderOf(r, "first post"), own.login.jid());

    // The post's connection took nothing of the author's: the waiting message comes to the
    // author's own client at its login.
    ASSERT_TRUE(connect(own));
    ASSERT_TRUE(until({&own}, [&] { return own.heard(Kind::DirectMessage, "", "read me later"); }));

    // With the author's client in the room under the account's nick, a post shares its seat:
    // the client hears it as its own and stays in the room.
    const std::string nick = own.login.jid().substr(0, own.login.jid().find('@'));
    own.wire->joinRoom(kingdom, nick);
    r.wire->sendRoom(kingdom, bodyOf(r, reader.userId(), "hello author"));
    ASSERT_TRUE(
        until({&r, &own}, [&] { return own.heard(Kind::RoomMessage, kingdom, "hello author"); }));
    ASSERT_EQ(PostAsPlayer(poster.userId(), kingdom, bodyOf(own, poster.userId(), "second post")),
              PlayerPost::Posted);
    r.wire->sendRoom(kingdom, bodyOf(r, reader.userId(), "still with us?"));
    ASSERT_TRUE(until({&r, &own}, [&] {
        return own.heard(Kind::RoomMessage, kingdom, "still with us?") &&
               r.heard(Kind::RoomMessage, kingdom, "second post");
    }));
    EXPECT_EQ(senderOf(own, "second post"), own.login.jid());
    EXPECT_EQ(senderOf(r, "second post"), own.login.jid());
    EXPECT_FALSE(own.heard(Kind::RoomRefused));

    // Nothing is posted for a player without a chat account, into a room the player does not
    // belong to, or while the service refuses the player's messages.
    const std::string address = own.login.jid();
    auto& service = devserver::chat::ProsodyRunner::shared();
    const struct {
        const char* what;
        int64_t user;
        std::string room;
        bool muted;
        PlayerPost expected;
    } refusals[] = {
        {"no chat account", 1003, kingdom, false, PlayerPost::NoAccount},
        {"not a member", poster.userId(), "alliance999@conference.localhost", false,
         PlayerPost::NotMember},
        {"muted", poster.userId(), kingdom, true, PlayerPost::NotTaken},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.what);
        if (c.muted) service.setMuted(address, true);
        EXPECT_EQ(PostAsPlayer(c.user, c.room, bodyOf(own, c.user, std::string("no ") + c.what)),
                  c.expected);
        if (c.muted) service.setMuted(address, false);
    }

    // A red envelope the room does not take is refused and costs the sender nothing.
    service.setMuted(address, true);
    protocol::SendRedBagReq send;
    send.set_jid(kingdom);
    poster.clearReceived();
    poster.send(SEND_RED_BAG_REQ, send);
    ASSERT_TRUE(poster.waitFor(COMMON_ACK));
    service.setMuted(address, false);
    const auto refused = poster.last<protocol::CommonAckInfo>(COMMON_ACK);
    EXPECT_EQ(refused.api(), SEND_RED_BAG_REQ);
    EXPECT_NE(refused.code(), 0);
    EXPECT_EQ(refused.msg(), "LC_CHAT_not_connected");
    EXPECT_TRUE(poster.take(SEND_RED_BAG_ACK).empty());
    EXPECT_TRUE(poster.take(SYNC_RES_NTF).empty()) << "no diamonds were taken";
    EXPECT_TRUE(poster.take(ITEM_UPDATE_NTF).empty()) << "no gift was paid";

    r.wire->sendRoom(kingdom, bodyOf(r, reader.userId(), "the last word"));
    ASSERT_TRUE(until({&r}, [&] { return r.heard(Kind::RoomMessage, kingdom, "the last word"); }));
    for (const auto& c : refusals) EXPECT_FALSE(r.heard(Kind::RoomMessage, "", c.what));
    EXPECT_FALSE(r.heard(Kind::RoomMessage, "", "GiftID"));
}

}  // namespace
}  // namespace polis::test
