// The chat connection: login only in the main city or on the map, a second token only rejoins
// the rooms, the back-off of failed logins and broken connections, the logouts, and the end of
// the game session, after which chat waits for the next login's token.
#include "CProto1.pb.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/const.h"
#include "game/GameRecord.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "qorex/CChatManager.h"
#include "qorex/CKZChatSdkHandler.h"
#include "script/Registry.h"
#include "tests/game/chat/ChatFixture.h"

namespace polis::test {
namespace {

using ChatConnection = ChatTest;

TEST_F(ChatConnection, LogsInOnlyOnceInTheMainCityOrOnTheMap) {
    // A token that comes before the game is entered keeps its request armed.
    token();
    harness.runFrames(3);
    EXPECT_TRUE(wire->logins.empty());
    for (int state : {enGameState_MainCity, enGameState_WildMap}) {
        wire->logins.clear();
        KZChat_SetLoggedIn(false);
        token();
        enterState(state);
        harness.runFrames(2);
        ASSERT_EQ(wire->logins.size(), 1u) << state;
        // The login's arguments, from the token; the request is spent.
        EXPECT_EQ(wire->logins[0].jid, kMeJid);
        EXPECT_EQ(wire->logins[0].token, "s3cret-token");
        EXPECT_EQ(wire->logins[0].host, "127.0.0.1");
        EXPECT_EQ(wire->logins[0].port, 5222);
        harness.runFrames(2);
        EXPECT_EQ(wire->logins.size(), 1u);
        wire->acceptLogin();
        harness.runFrames(1);
        EXPECT_TRUE(KZChat_IsLoggedIn());
    }
}

TEST_F(ChatConnection, TheLoginJoinsTheRoomsAndASecondTokenOnlyRejoins) {
    logIn();
    EXPECT_EQ(wire->joins,
              (std::vector<std::string>{std::string(kAllianceRoom) + "/gateway|vyr|1001",
                                        std::string(kKingdom) + "/gateway|vyr|1001"}));
    // A new alliance room comes with the next token: joined, no new login.
    token(kKingdom, "alliance9@conference.localhost");
    harness.runFrames(1);
    EXPECT_EQ(wire->logins.size(), 1u);
    EXPECT_EQ(wire->joins.back(), "alliance9@conference.localhost/gateway|vyr|1001");
    EXPECT_EQ(wire->joins.size(), 3u);  // rooms joined already are not joined twice
}

// The automatic translation is read from the device record once per login: on when none is
// stored (and "1" is written), else the record read as a number, a text that is none off.
TEST_F(ChatConnection, TheAutomaticTranslationComesFromTheDeviceRecord) {
    const struct {
        const char* stored;
        int on;
        const char* written;
    } cases[] = {{"", 1, "1"}, {"1", 1, "1"}, {"0", 0, "0"}, {"1x", 0, "1x"}, {"on", 0, "on"}};
    for (const auto& c : cases) {
        SetGameRecordConf("AutoTranslate", c.stored);
        qorex::CChatManager::GetInstance()->SetInitFin(false);
        qorex::CChatManager::GetInstance()->GetProperty()->SetInt("AutoTranslate", -1);
        token();
        EXPECT_EQ(qorex::CChatManager::GetInstance()->GetProperty()->GetInt("AutoTranslate"), c.on)
            << c.stored;
        EXPECT_EQ(GetGameRecordConf("AutoTranslate"), c.written) << c.stored;
    }
}

TEST_F(ChatConnection, AFailingLoginBacksOffFromOneSecondDoublingToAMinute) {
    token();
    enterState(enGameState_MainCity);
    harness.runFrames(1);
    std::vector<int64_t> delays;
    for (int attempt = 0; attempt < 9; ++attempt) {
        ASSERT_EQ(wire->logins.size(), static_cast<size_t>(attempt + 1));
        wire->refuseLogin();
        harness.runFrames(1, 0.0);
        EXPECT_FALSE(KZChat_IsLoggedIn());
        const int64_t delay = KZChat_GetRetryDelayMs();
        delays.push_back(delay);
        // Nothing before the delay is over, one login when it is.
        harness.clock().advance(delay - 1);
        harness.runFrames(1, 0.0);
        EXPECT_EQ(wire->logins.size(), static_cast<size_t>(attempt + 1));
        harness.clock().advance(1);
        harness.runFrames(1, 0.0);
    }
    EXPECT_EQ(delays,
              (std::vector<int64_t>{1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000, 60000}));
    // Success resets the back-off: the next break starts at one second again.
    wire->acceptLogin();
    harness.runFrames(1);
    EXPECT_TRUE(KZChat_IsLoggedIn());
    wire->breakConnection();
    harness.runFrames(1);
    EXPECT_FALSE(KZChat_IsLoggedIn());
    EXPECT_EQ(KZChat_GetRetryDelayMs(), 1000);
    const size_t before = wire->logins.size();
    harness.clock().advance(1000);
    harness.runFrames(1);
    EXPECT_EQ(wire->logins.size(), before + 1);
}

TEST_F(ChatConnection, ABrokenConnectionClearsRoomMessagesButKeepsBindings) {
    logIn();
    wire->roomMessage(kKingdom, kPeerJid, body(NORMAL_MESSAGE, "hello"));
    harness.runFrames(1);
    ASSERT_EQ(channel(kKingdom)->GetMessageCount(), 1);
    wire->breakConnection();
    harness.runFrames(1);
    ASSERT_NE(channel(kKingdom), nullptr);
    EXPECT_EQ(channel(kKingdom)->GetMessageCount(), 0);
    EXPECT_EQ(ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid, kKingdom);
}

TEST_F(ChatConnection, GameLogoutAndGameServerReconnectLogTheChatOut) {
    logIn();
    script::Registry::instance().call<void()>("Chat_Helper_ReconnectWhileGSDisConnect");
    EXPECT_EQ(wire->disconnects, 1);
    EXPECT_FALSE(KZChat_IsLoggedIn());
    EXPECT_EQ(ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid, kKingdom);
    // No login before the next token.
    harness.runFrames(3);
    EXPECT_EQ(wire->logins.size(), 1u);
    token();
    harness.runFrames(1);
    EXPECT_EQ(wire->logins.size(), 2u);
    wire->acceptLogin();
    harness.runFrames(1);

    script::Registry::instance().call<void()>("Chat_Helper_DoLogOut");
    EXPECT_EQ(wire->disconnects, 2);
    EXPECT_FALSE(KZChat_IsLoggedIn());
    EXPECT_EQ(channel(kKingdom), nullptr);
    EXPECT_EQ(ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid, "");
    EXPECT_FALSE(qorex::CChatManager::GetInstance()->InitFin());
    harness.runFrames(3);
    EXPECT_EQ(wire->logins.size(), 2u);
}

TEST_F(ChatConnection, PingsGoToTheKingdomRoomOnlyOnceItIsKnown) {
    KZ_Chat_OnPingChannelMsg();
    EXPECT_TRUE(wire->pings.empty());
    logIn();
    KZ_Chat_OnPingChannelMsg();
    EXPECT_EQ(wire->pings, (std::vector<std::string>{kKingdom}));
}

TEST_F(ChatConnection, WhatWaitsOutlivesALogoutButNeverGoesFromAnotherAccount) {
    logIn();
    wire->breakConnection();
    harness.runFrames(1);
    ASSERT_TRUE(Chat_Helper_SendTextMessage(kKingdom, "still mine"));
    // The game's reconnect logs chat out; the next login of the same address sends the text.
    KZ_Chat_DoLoginOut();
    wire->sent.clear();
    logIn();
    ASSERT_EQ(wire->sent.size(), 1u);
    EXPECT_NE(wire->sent[0].body.find("still mine"), std::string::npos);

    // A text waiting when another account logs in is dropped, not sent under its name.
    wire->breakConnection();
    harness.runFrames(1);
    ASSERT_TRUE(Chat_Helper_SendTextMessage(kKingdom, "from the first account"));
    KZ_Chat_DoLoginOut();
    wire->sent.clear();
    qorex::CKZChatSdkHandler::GetInstance()->Login("gateway|vyr|3003@localhost", "t", "n",
                                                   "127.0.0.1", 5222, "", "", "");
    wire->acceptLogin();
    harness.runFrames(1);
    qorex::CKZChatSdkHandler::GetInstance()->JoinRoom(kKingdom);
    EXPECT_TRUE(wire->sent.empty());
    EXPECT_EQ(qorex::CKZChatSdkHandler::GetInstance()->PendingCount(), 0u);
}

// The server stops (its notice, or the socket lost with no word): chat retries its old address no
// more, and the next login's token, with the service at another port, logs it in there.
TEST_F(ChatConnection, AnEndedGameSessionStopsChatUntilTheNextLoginsToken) {
    const struct {
        const char* name;
        bool notice;
    } cases[] = {{"kicked by the server's stop", true}, {"the socket lost", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KZ_Chat_DoLoginOut();
        wire->logins.clear();
        logIn();
        // The service went first: a retry is due in a second.
        wire->breakConnection();
        harness.runFrames(1);
        ASSERT_EQ(KZChat_GetRetryDelayMs(), 1000);
        if (c.notice) {
            protocol::KickConnection kick;
            kick.set_action(CONNECT_KICK_ACTION_SERVER_STOP);
            harness.injectPacket(CONNECT_KICK_NTF, kick.SerializeAsString());
        }
        Gamelogic_SocketClosed();
        harness.advance(2 * kMinute);
        EXPECT_EQ(wire->logins.size(), 1u);
        EXPECT_EQ(KZChat_GetRetryDelayMs(), 0);

        protocol::ProChatToken next;
        ASSERT_TRUE(next.ParseFromString(tokenBody()));
        next.set_port(6222);
        harness.injectPacket(CHAT_TOKEN_NTF, next.SerializeAsString());
        harness.runFrames(1);
        ASSERT_EQ(wire->logins.size(), 2u);
        EXPECT_EQ(wire->logins.back().port, 6222);
    }
}

}  // namespace
}  // namespace polis::test
