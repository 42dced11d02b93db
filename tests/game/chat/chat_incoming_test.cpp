// Incoming messages: stored in their room or private channel, blocked and forged senders
// dropped, the private unread total raised only by others' messages; and the channel model
// they land in.
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "qorex/CKZChatSdkHandler.h"
#include "tests/game/chat/ChatFixture.h"

namespace polis::test {
namespace {

using ChatIncoming = ChatTest;

TEST_F(ChatIncoming, ARoomMessageIsStoredInItsChannelAndMarksTheStrip) {
    logIn();
    qorex::CChatManager::GetInstance()->GetProperty()->SetInt("AutoTranslate", 0);
    wire->roomMessage(kKingdom, kPeerJid, body(NORMAL_MESSAGE, "hello"));
    // The own message comes back as any room message and counts as new too.
    wire->roomMessage(kKingdom, kMeJid, body(NORMAL_MESSAGE, "mine", kMe, kMeJid));
    // A room that is not bound drops its messages.
    wire->roomMessage("faith9@conference.localhost", kPeerJid, body(NORMAL_MESSAGE, "x"));
    harness.runFrames(1);
    ASSERT_EQ(channel(kKingdom)->GetMessageCount(), 2);
    EXPECT_EQ(channel(kKingdom)->GetNewMsgNum(), 2);
    EXPECT_EQ(channel(kKingdom)->GetLatestMessage()->GetSubParam()->GetChar("Msg"), "mine");
    EXPECT_EQ(Chat_Helper_GetDirtyFlag(), 1);
    EXPECT_EQ(qorex::CChatManager::GetInstance()->GetAllCustormChannelNewMessageNum(), 0);
}

TEST_F(ChatIncoming, APrivateMessageMakesItsChannelWithThePeer) {
    logIn();
    wire->directMessage(kPeerJid, body(NORMAL_MESSAGE, "psst"));
    harness.runFrames(1);
    qorex::CChatChannel* c = channel(kPeerJid);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetType(), qorex::CHANNEL_TYPE_PRIVATE);
    EXPECT_EQ(c->GetChannelIndex(), CHANNEL_TAG_CUSTOM);  // routed as every private chat
    EXPECT_EQ(c->GetChannelInfo()->GetChar("nick"), "Thalia");
    EXPECT_EQ(c->GetChannelInfo()->GetInt("icon"), 4);
    // Stamped at once, in milliseconds of server time.
    EXPECT_GT(c->GetChannelInfo()->GetInt64("chgTime"), 1'700'000'000'000);
    EXPECT_TRUE(qorex::CChatManager::GetInstance()->IsP2PUserInfoMarked(kPeerJid));
    EXPECT_EQ(qorex::CChatManager::GetInstance()->GetAllCustormChannelNewMessageNum(), 1);
    EXPECT_EQ(Chat_Helper_GetDirtyFlag(), 0);  // private messages never mark the strip

    // The own answer goes out, comes back into the same channel and raises nothing.
    wire->sent.clear();
    EXPECT_TRUE(Chat_Helper_SendTextMessage(kPeerJid, "hi back"));
    ASSERT_EQ(wire->sent.size(), 1u);
    EXPECT_EQ(wire->sent[0].kind, "direct");
    harness.runFrames(1);
    EXPECT_EQ(c->GetMessageCount(), 2);
    EXPECT_EQ(qorex::CChatManager::GetInstance()->GetAllCustormChannelNewMessageNum(), 1);
}

TEST_F(ChatIncoming, BlockedForgedAndUndecodableMessagesLeaveNoTrace) {
    logIn();
    Chat_Helper_AddBlockUser(R"({"jid":"gateway|vyr|2002@localhost","name":"Thalia"})", kPeerJid);
    struct Case {
        std::string sender;
        std::string body;
        const char* why;
    } cases[] = {
        {kPeerJid, body(NORMAL_MESSAGE, "blocked"), "a blocked sender"},
        // A blocked player cannot dodge the block by naming someone else in the body.
        {kPeerJid, body(NORMAL_MESSAGE, "x", 3003, "gateway|vyr|3003@localhost"), "forged JID"},
        {"gateway|vyr|3003@localhost", body(NORMAL_MESSAGE, "x", kMe, "gateway|vyr|3003@localhost"),
         "forged Uid posing as me"},
        {"", body(NORMAL_MESSAGE, "x"), "no authenticated sender"},
        {"gateway|vyr|3003@localhost", "{broken", "no body"},
    };
    for (const Case& c : cases) {
        wire->roomMessage(kKingdom, c.sender, c.body);
        wire->directMessage(c.sender, c.body);
        harness.runFrames(1);
        EXPECT_EQ(channel(kKingdom)->GetMessageCount(), 0) << c.why;
        EXPECT_EQ(channel(c.sender), nullptr) << c.why;
    }
    EXPECT_EQ(qorex::CChatManager::GetInstance()->GetAllCustormChannelNewMessageNum(), 0);
}

TEST_F(ChatIncoming, RoomHistoryIsShownOnceAndNeverCountsAsNew) {
    logIn();
    qorex::CChatManager::GetInstance()->GetProperty()->SetInt("AutoTranslate", 0);
    wire->roomMessage(kKingdom, kPeerJid, body(NORMAL_MESSAGE, "live"));
    wire->pending.back().id = "m1";
    harness.runFrames(1);
    ASSERT_EQ(channel(kKingdom)->GetNewMsgNum(), 1);
    // After a reconnect the room hands on what it kept: the message heard already is dropped,
    // one not heard yet is shown as history, not new, and no mark is lit for it.
    wire->roomHistory(kKingdom, kPeerJid, body(NORMAL_MESSAGE, "live"), "m1");
    wire->roomHistory(kKingdom, kPeerJid, body(RED_BAG_CHAT_NTF, "", 2002, kPeerJid), "m0");
    wire->pending.back().body = R"({"type":")" + std::to_string(RED_BAG_CHAT_NTF) +
                                R"(","JID":"gateway|vyr|2002@localhost","Name":"Thalia",)"
                                R"("Uid":"2002","Icon":"4","GiftID":"9","Img":"bag.png"})";
    wire->roomHistory(kKingdom, kPeerJid, body(NORMAL_MESSAGE, "again"), "m0");
    harness.runFrames(1);
    EXPECT_EQ(channel(kKingdom)->GetMessageCount(), 2);
    EXPECT_EQ(channel(kKingdom)->GetNewMsgNum(), 1);
    EXPECT_EQ(ChatWidnowManager_GetRedBagExpiredSec(CHANNEL_TAG_WORLD), 0);
    // Kept history is not stored a second time.
    EXPECT_EQ(
        qorex::CKZChatSdkHandler::GetInstance()->GetLocalHistory(kKingdom, "P2G", 0, 10).size(),
        1u);
}

TEST_F(ChatIncoming, OnlyRoomsEnteredSpeakAndARefusedRoomIsEnteredAgainLater) {
    logIn();
    wire->roomMessage("alliance4@conference.localhost", kPeerJid, body(NORMAL_MESSAGE, "x"));
    wire->pending.push_back({qorex::ChatTransportEvent::Kind::RoomRefused,
                             {},
                             kAllianceRoom,
                             {},
                             "registration-required"});
    harness.runFrames(1);
    EXPECT_EQ(channel("alliance4@conference.localhost"), nullptr);
    // A refused room is not heard, and the next token asks for it again.
    wire->roomMessage(kAllianceRoom, kPeerJid, body(NORMAL_MESSAGE, "not yours"));
    harness.runFrames(1);
    EXPECT_EQ(channel(kAllianceRoom)->GetMessageCount(), 0);
    wire->joins.clear();
    token();
    harness.runFrames(1);
    EXPECT_EQ(wire->joins,
              (std::vector<std::string>{std::string(kAllianceRoom) + "/gateway|vyr|1001"}));
}

TEST_F(ChatIncoming, ABouncedPrivateMessageIsMarkedFailedAndATapSendsItAgain) {
    logIn();
    wire->directMessage(kPeerJid, body(NORMAL_MESSAGE, "psst"));
    harness.runFrames(1);
    ASSERT_TRUE(Chat_Helper_SendTextMessage(kPeerJid, "are you there"));
    ASSERT_EQ(wire->sent.size(), 1u);
    const std::string id = wire->sent[0].id;
    ASSERT_FALSE(id.empty());
    harness.runFrames(1);
    qorex::CChatChannel* c = channel(kPeerJid);
    ASSERT_NE(c, nullptr);
    qorex::CChatMessage* m = c->GetLatestMessage();
    EXPECT_EQ(m->GetSubParam()->GetInt("send_failed"), 0);
    wire->bounce(kPeerJid, "some-other-id");
    harness.runFrames(1);
    EXPECT_EQ(m->GetSubParam()->GetInt("send_failed"), 0);
    wire->bounce(kPeerJid, id);
    harness.runFrames(1);
    EXPECT_EQ(m->GetSubParam()->GetInt("send_failed"), 1);
    const int localId = m->GetSubParam()->GetInt("local_id");
    ASSERT_TRUE(KZ_Chat_ResendFailedMessage(kPeerJid, localId));
    ASSERT_EQ(wire->sent.size(), 2u);
    EXPECT_EQ(wire->sent[1].body, wire->sent[0].body);
    EXPECT_NE(wire->sent[1].id, id);
    EXPECT_EQ(m->GetSubParam()->GetInt("send_failed"), 0);
    EXPECT_EQ(c->GetMessageCount(), 2);  // sent again in the same bubble
    EXPECT_FALSE(KZ_Chat_ResendFailedMessage(kPeerJid, localId));
}

TEST_F(ChatIncoming, BindingKeepsOrDropsTheChannelByAddress) {
    logIn();
    wire->roomMessage(kKingdom, kPeerJid, body(NORMAL_MESSAGE, "hello"));
    harness.runFrames(1);
    Chat_Helper_BindPublicChatChannel(CHANNEL_TAG_WORLD, kKingdom);  // same: kept
    EXPECT_EQ(channel(kKingdom)->GetMessageCount(), 1);
    Chat_Helper_BindPublicChatChannel(CHANNEL_TAG_WORLD, "kingdom2@conference.localhost");
    EXPECT_EQ(channel(kKingdom), nullptr);
    ASSERT_NE(channel("kingdom2@conference.localhost"), nullptr);
    EXPECT_EQ(ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid,
              "kingdom2@conference.localhost");
    // A token without an alliance room unbinds the alliance tab.
    token("", "");
    EXPECT_EQ(channel(kAllianceRoom), nullptr);
    EXPECT_EQ(ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_CLUB)->jid, "");
    EXPECT_EQ(ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid,
              "kingdom2@conference.localhost");  // an empty kingdom keeps the binding
    // An address with a channel is given back whatever the tag and type asked.
    const auto [isNew, c] = Chat_Helper_AllocChatChannel(
        CHANNEL_TAG_CUSTOM, "kingdom2@conference.localhost", qorex::CHANNEL_TYPE_PRIVATE, 100);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(c->GetType(), qorex::CHANNEL_TYPE_PUBLIC);
}

TEST_F(ChatIncoming, BlacklistAddsOnceFindsAndRemovesInOrder) {
    const std::string a = R"({"jid":"a@x","name":"A"})", b = R"({"jid":"b@x","name":"B"})";
    EXPECT_TRUE(Chat_Helper_AddBlockUser(a, "a@x"));
    EXPECT_TRUE(Chat_Helper_AddBlockUser(b, "b@x"));
    EXPECT_FALSE(Chat_Helper_AddBlockUser(a, "a@x"));
    EXPECT_EQ(Chat_Helper_FindJidInBlacklist("b@x"), std::make_pair(true, 2));
    EXPECT_EQ(Chat_Helper_RemoveBlockUser("a@x"), a);
    EXPECT_EQ(Chat_Helper_FindJidInBlacklist("b@x"), std::make_pair(true, 1));
    EXPECT_EQ(Chat_Helper_RemoveBlockUser("c@x"), std::nullopt);
    EXPECT_EQ(g_blacklist(), (std::vector<std::string>{b}));
}

TEST_F(ChatIncoming, PrivateRegistryDefaultsAndMarksOnlyOnChange) {
    qorex::CChatManager* store = qorex::CChatManager::GetInstance();
    qorex::CChatChannel* c = Chat_Helper_RegistPrivateChatInfo(kPeerJid, "Thalia", 0, std::nullopt);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetChannelInfo()->GetInt64("chgTime"), 1'800'000'000'000);  // server ms now
    EXPECT_TRUE(store->IsP2PUserInfoMarked(kPeerJid));
    store->SyncP2PUserInfo();
    harness.clock().advance(5000);
    // Known: the stored time is kept and nothing changed, so no mark.
    Chat_Helper_RegistPrivateChatInfo(kPeerJid, "Thalia", 0, std::nullopt);
    EXPECT_EQ(c->GetChannelInfo()->GetInt64("chgTime"), 1'800'000'000'000);
    EXPECT_FALSE(store->IsP2PUserInfoMarked(kPeerJid));
    Chat_Helper_SyncPrivateChannelInfo(c, kPeerJid, "", 0, 1);  // empty nick: logged only
    EXPECT_EQ(c->GetChannelInfo()->GetChar("nick"), "Thalia");
    Chat_Helper_RegistPrivateChatInfo(kPeerJid, "Thalia II", 0, std::nullopt);
    EXPECT_TRUE(store->IsP2PUserInfoMarked(kPeerJid));
    // Tab counts: an unbound public tab reads 0, the private tab the store's total.
    EXPECT_EQ(Chat_Helper_GetTabNewMessage(CHANNEL_TAG_CLUB), 0);
    store->ChgAllCustormChannelNewMessageNum(3);
    EXPECT_EQ(Chat_Helper_GetTabNewMessage(CHANNEL_TAG_CUSTOM), 3);
}

}  // namespace
}  // namespace polis::test
