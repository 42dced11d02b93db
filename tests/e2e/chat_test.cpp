// The chat against the development server and its chat service (Prosody): the guest logs into
// chat with the token its login brought, a second player talks to it over a connection of its
// own, a block stops that player's messages, a restart of the chat service is survived, and a
// room's members, the account's roster and following are asked of the service.
#include "devserver/Server.h"
#include "devserver/chat/ChatService.h"
#include "devserver/chat/ProsodyRunner.h"
#include "engine/Lookup.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/const.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CChatManager.h"
#include "qorex/CKZChatSdkHandler.h"
#include "qorex/ChatTransport.h"
#include "qorex/Cjson.h"
#include "script/Log.h"
#include "script/Registry.h"
#include "tests/support/ChatPeerTest.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/RawXmppPeer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace polis::test {
namespace {

class ChatEndToEnd : public ChatPeerTest {
  protected:
    bool peerGot(const std::string& text, const std::string& from) {
        for (const auto& e : peerEvents)
            if (e.body.find(text) != std::string::npos && e.sender == from) return true;
        return false;
    }
};

TEST_F(ChatEndToEnd, TwoPlayersTalkABlockSilencesAndARestartIsSurvived) {
    script::LogCapture logs;
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(runUntil([] { return KZChat_IsLoggedIn(); }));
    qorex::CChatManager* store = qorex::CChatManager::GetInstance();
    const std::string me = store->GetProperty()->GetChar("JID");
    const std::string myToken = store->GetProperty()->GetChar("Token");
    const std::string kingdom = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid;
    ASSERT_EQ(kingdom, "kingdom1@conference.localhost");

    ASSERT_TRUE(connectPeer());
    peer->joinRoom(kingdom, "gateway|vyr|1002");
    peer->sendRoom(kingdom, peerBody("hello kingdom"));
    peer->sendDirect(me, peerBody("hello you"));

    // Both reach the guest: the room's channel and the strip, the private channel and its count.
    ASSERT_TRUE(runUntil([&] {
        const qorex::CChatChannel* room = store->GetChatChannel(kingdom);
        return room && room->GetMessageCount() >= 1 && store->GetChatChannel(peerLogin.jid()) &&
               stripLine(CHANNEL_TAG_WORLD) == "hello kingdom";
    }));
    EXPECT_EQ(store->GetChatChannel(kingdom)->GetLatestMessage()->GetSubParam()->GetChar(
                  "sender_chataccount"),
              peerLogin.jid());
    EXPECT_EQ(store->GetAllCustormChannelNewMessageNum(), 1);

    // The guest answers in the room; the peer hears it from the guest's address.
    ASSERT_TRUE(Chat_Helper_SendTextMessage(kingdom, "hi all"));
    ASSERT_TRUE(runUntil([&] { return peerGot("hi all", me); }));

    // Blocked: the peer's further messages are dropped.
    const std::string entry = R"({"name":"Thalia","jid":")" + peerLogin.jid() + R"("})";
    ASSERT_TRUE(Chat_Helper_AddBlockUser(entry, peerLogin.jid()));
    KZ_Chat_DoBlockUser(entry);
    const int before = store->GetChatChannel(kingdom)->GetMessageCount();
    peer->sendRoom(kingdom, peerBody("you will not see this"));
    Chat_Helper_SendTextMessage(kingdom, "after the block");
    ASSERT_TRUE(
        runUntil([&] { return store->GetChatChannel(kingdom)->GetMessageCount() > before; }));
    e2e.runFrames(30);
    EXPECT_EQ(store->GetChatChannel(kingdom)->GetLatestMessage()->GetSubParam()->GetChar("Msg"),
              "after the block");

    // The chat service restarts: the guest reconnects by its back-off and rejoins the room.
    ASSERT_TRUE(devserver::chat::ProsodyRunner::shared().restart());
    ASSERT_TRUE(runUntil([] { return !KZChat_IsLoggedIn(); }));
    ASSERT_TRUE(runUntil([] { return KZChat_IsLoggedIn(); }));
    ASSERT_TRUE(Chat_Helper_SendTextMessage(kingdom, "still here"));
    ASSERT_TRUE(runUntil([&] {
        const auto* latest = store->GetChatChannel(kingdom)->GetLatestMessage();
        return latest && latest->GetSubParam()->GetChar("Msg") == "still here";
    }));

    // No log line carries a chat token.
    EXPECT_FALSE(logs.contains(myToken));
    EXPECT_FALSE(logs.contains(peerLogin.token()));
}

// The queries that reach the service: a room's members are those who entered it, as the room
// announced them, and the roster is the account's at the service (a contact put there by another
// client of the same account).
TEST_F(ChatEndToEnd, ARoomsMembersAndTheRosterAreTheServices) {
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(runUntil([] { return KZChat_IsLoggedIn(); }));
    qorex::CChatManager* store = qorex::CChatManager::GetInstance();
    const std::string me = store->GetProperty()->GetChar("JID");
    const std::string kingdom = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid;
    std::set<std::string> members;
    std::vector<std::string> roster;
    bool rosterCame = false;
    auto& r = script::Registry::instance();
    r.define(byname::KZ_Chat_OnRequestGroupMembers, [&](byname::ChatItems& list) {
        members.clear();
        for (const auto& b : list) members.insert(b->GetChar("name") + "=" + b->GetChar("jid"));
    });
    r.define(byname::KZ_Chat_OnRequestRosters, [&](byname::ChatItems& list) {
        rosterCame = true;
        roster.clear();
        for (const auto& b : list)
            roster.push_back(std::to_string(b->GetInt64("uid")) + "=" + b->GetChar("uname"));
    });

    ASSERT_TRUE(connectPeer());
    peer->joinRoom(kingdom, "gateway|vyr|1002");
    const std::string peerMember = "gateway|vyr|1002=" + peerLogin.jid();
    ASSERT_TRUE(runUntil([&] {
        if (members.count(peerMember)) return true;
        KZ_Chat_DoRequestGroupMembers(kingdom);
        return false;
    }));
    EXPECT_EQ(members, (std::set<std::string>{me.substr(0, me.find('@')) + "=" + me, peerMember}));

    // The roster starts empty; another client of the account adds the peer to it.
    KZ_Chat_DoRequestRosters();
    ASSERT_TRUE(runUntil([&] { return rosterCame; }));
    EXPECT_TRUE(roster.empty());
    RawXmppPeer other;
    other.connect(me, store->GetProperty()->GetChar("Token"), peerLogin.host(), peerLogin.port());
    ASSERT_TRUE(runUntil([&] {
        other.poll();
        return other.loggedIn();
    }));
    other.send(R"(<iq type="set" id="add1"><query xmlns="jabber:iq:roster"><item jid=")" +
               peerLogin.jid() + R"(" name="Thalia"/></query></iq>)");
    ASSERT_TRUE(runUntil([&] {
        other.poll();
        return other.heard({"add1", "result"});
    }));
    rosterCame = false;
    KZ_Chat_DoRequestRosters();
    ASSERT_TRUE(runUntil([&] { return rosterCame; }));
    EXPECT_EQ(roster, std::vector<std::string>{std::to_string(kPeer) + "=Thalia"});
}

// Following is the service's subscription: the peer accepts the guest's follow and is on the
// guest's roster, the peer's own follow of the guest is declined (the client answers no one), and
// the guest's unfollow tells the peer and takes the peer off the roster.
TEST_F(ChatEndToEnd, AFollowTheOtherAcceptsIsOnTheRosterUntilTheUnfollowThatTellsThem) {
    using Kind = qorex::ChatTransportEvent::Kind;
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(runUntil([] { return KZChat_IsLoggedIn(); }));
    const std::string me = qorex::CChatManager::GetInstance()->GetProperty()->GetChar("JID");
    std::vector<std::string> results, roster;
    bool rosterCame = false;
    auto& r = script::Registry::instance();
    r.define(byname::KZ_Chat_OnFollowResult, [&](std::string who, bool accepted) {
        results.push_back((accepted ? "accepted by " : "refused by ") + who);
    });
    r.define(byname::KZ_Chat_OnRequestRosters, [&](byname::ChatItems& list) {
        rosterCame = true;
        roster.clear();
        for (const auto& b : list) roster.push_back(std::to_string(b->GetInt64("uid")));
    });
    const auto rosterNow = [&] {
        rosterCame = false;
        KZ_Chat_DoRequestRosters();
        return runUntil([&] { return rosterCame; });
    };
    const auto peerHeard = [&](Kind kind) {
        return runUntil([&] {
            for (const auto& e : peerEvents)
                if (e.kind == kind && e.sender == me) return true;
            return false;
        });
    };

    ASSERT_TRUE(connectPeer());
    KZ_Chat_DoFollowUser(peerLogin.jid());
    ASSERT_TRUE(peerHeard(Kind::FollowAsked));
    peer->answerFollow(me, true);
    ASSERT_TRUE(runUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<std::string>{"accepted by " + peerLogin.jid()});
    ASSERT_TRUE(rosterNow());
    EXPECT_EQ(roster, std::vector<std::string>{std::to_string(kPeer)});

    peer->follow(me);
    ASSERT_TRUE(peerHeard(Kind::FollowRefused));

    KZ_Chat_DoUnFollowUser(peerLogin.jid());
    ASSERT_TRUE(peerHeard(Kind::Unfollowed));
    ASSERT_TRUE(rosterNow());
    EXPECT_TRUE(roster.empty());
}

}  // namespace
}  // namespace polis::test
