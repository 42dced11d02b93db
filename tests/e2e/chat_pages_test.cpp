// The chat pages against the development server and its chat service: a red envelope dropped
// into the kingdom room and grabbed by two other players (the sender takes no share), a repeated
// grab refused, the grab list with the luckiest; and a private chat opened from the chat page,
// written, deleted, and gone after a new login.
#include "CProto1.pb.h"
#include "devserver/Server.h"
#include "devserver/chat/ChatService.h"
#include "devserver/chat/ProsodyRunner.h"
#include "engine/ScrollView.h"
#include "game/AccountData.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/chat/Chat_Main/Chat_Main.h"
#include "game/ui/chat/Chat_Private.h"
#include "game/ui/chat/Chat_RedBag.h"
#include "game/ui/common/ui_MiniRankList.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CChatManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CKZChatSdkHandler.h"
#include "qorex/ChatTransport.h"
#include "qorex/Cjson.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace polis::test {
namespace {

constexpr int64_t kPeer = 1002;

class ChatPagesEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        if (!devserver::chat::ProsodyRunner::shared().ensureStarted())
            GTEST_SKIP() << "prosody is not installed";
    }
    // In the city with the chat logged in and the clouds open: while they open, the waiting
    // page lies over the screen and takes every touch.
    bool inCityWithChat() {
        return e2e.runUntil([] {
            return qorex::CGameLogic::GetInstance()->GetCurrentStateType() ==
                       qorex::enGameState_MainCity &&
                   KZChat_IsLoggedIn() && !UI_HasPageLayer("UI/Waiting_connect");
        });
    }
    static protocol::GetRedBagAck grab(PeerClient& peer, int id) {
        protocol::GetRedBagReq req;
        req.set_id(id);
        peer.take(GET_RED_BAG_ACK);
        peer.send(GET_RED_BAG_REQ, req);
        protocol::GetRedBagAck ack;
        if (peer.waitFor(GET_RED_BAG_ACK)) ack = peer.last<protocol::GetRedBagAck>(GET_RED_BAG_ACK);
        return ack;
    }
    static int64_t diamonds(const protocol::ProGetDetail& d) {
        int64_t n = 0;
        for (const auto& r : d.res())
            if (r.type() == RES_DIAMOND) n += r.amount();
        return n;
    }

    EndToEnd e2e;
};

TEST_F(ChatPagesEndToEnd, ARedEnvelopeIsSplitBetweenTwoGrabbersAndGrabbedOnceEach) {
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(inCityWithChat());
    qorex::CChatManager* store = qorex::CChatManager::GetInstance();
    const std::string kingdom = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid;
    ASSERT_FALSE(kingdom.empty());
    ASSERT_TRUE(e2e.runUntil([&] { return store->GetChatChannel(kingdom) != nullptr; }));

    // The sender's own gift for the envelope reaches the bag.
    const int gifts = Util_GetItemCount(59);
    Chat_Window_SendRedBagReq(kingdom);
    ASSERT_TRUE(e2e.runUntil([&] { return !UI_HasPageLayer("UI/Waiting_connect"); }));
    ASSERT_TRUE(e2e.runUntil([&] { return Util_GetItemCount(59) == gifts + 1; }));
    EXPECT_TRUE(PageProbe::isOpen(kRewardItemPage));
    // The envelope reaches the room as a red-envelope message.
    std::string gift;
    ASSERT_TRUE(e2e.runUntil([&] {
        const qorex::CChatMessage* m = store->GetChatChannel(kingdom)->GetLatestMessage();
        if (m && m->GetSubParam()->GetInt("BodyType") == RED_BAG_CHAT_NTF)
            gift = m->GetSubParam()->GetChar("GiftID");
        return !gift.empty();
    }));
    const int id = std::stoi(gift);

    // The sender's own tap takes no share: the list of the grabs, none yet, and no diamonds.
    const int64_t held = AccountData_GetResNumByType(RES_DIAMOND);
    Chat_Window_GetRedBagReq(id);
    ASSERT_TRUE(e2e.runUntil([] { return MiniRankList_GetRankList() != nullptr; }));
    EXPECT_TRUE(MiniRankList_GetRankList()->getItems().empty());
    e2e.runFrames(10);
    EXPECT_EQ(AccountData_GetResNumByType(RES_DIAMOND), held);
    MiniRankList_ClosePage();

    PeerClient first(e2e.server()), second(e2e.server());
    ASSERT_TRUE(first.logIn("grabber-one"));
    ASSERT_TRUE(second.logIn("grabber-two"));
    const protocol::GetRedBagAck a = grab(first, id), b = grab(second, id);
    ASSERT_EQ(a.result(), GET_REDBAG_SUCCESS);
    ASSERT_EQ(b.result(), GET_REDBAG_SUCCESS);
    EXPECT_EQ(diamonds(a.detail()) + diamonds(b.detail()), 1000);

    // A second grab gives nothing more: the list of the grabs comes back instead.
    const protocol::GetRedBagAck again = grab(first, id);
    EXPECT_EQ(again.result(), ALREADY_GET_REDBAG);
    ASSERT_EQ(again.detaillist_size(), 2);
    EXPECT_EQ(again.detaillist(0).userid(), first.userId());

    // The sender comes too late: the list, the earlier of two equal shares the luckiest.
    Chat_Window_GetRedBagReq(id);
    ASSERT_TRUE(e2e.runUntil([] { return MiniRankList_GetRankList() != nullptr; }));
    engine::ListView* list = MiniRankList_GetRankList();
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_TRUE(UI_GetNode(list->getItem(0), 421)->isVisible());
    EXPECT_FALSE(UI_GetNode(list->getItem(1), 421)->isVisible());

    // Unknown envelopes are refused.
    const int before = e2e.server().receivedCount(GET_RED_BAG_REQ);
    protocol::GetRedBagReq unknown;
    unknown.set_id(id + 100);
    first.send(GET_RED_BAG_REQ, unknown);
    ASSERT_TRUE(first.waitFor(COMMON_ACK));
    EXPECT_EQ(first.last<protocol::CommonAckInfo>(COMMON_ACK).code(), 793);
    EXPECT_EQ(e2e.server().receivedCount(GET_RED_BAG_REQ), before + 1);

    // A red-envelope item bought in the shop pays for an envelope; the diamonds stay.
    protocol::BuyItemInfo buy;
    buy.set_itemid(599);
    buy.set_cnt(1);
    first.send(BUY_ITEM_REQ, buy);
    ASSERT_TRUE(first.waitFor(BUY_ITEM_ACK));
    protocol::SendRedBagReq send;
    send.set_jid(kingdom);
    first.take(ITEM_UPDATE_NTF);
    first.take(SYNC_RES_NTF);
    first.send(SEND_RED_BAG_REQ, send);
    ASSERT_TRUE(first.waitFor(SEND_RED_BAG_ACK));
    const auto update = first.last<protocol::UserItems>(ITEM_UPDATE_NTF);
    ASSERT_EQ(update.items_size(), 1);
    EXPECT_EQ(update.items(0).id(), 599);
    EXPECT_EQ(update.items(0).amount(), 0);
    EXPECT_TRUE(first.take(SYNC_RES_NTF).empty()) << "no diamonds were taken";
}

TEST_F(ChatPagesEndToEnd, APrivateChatOpenedWrittenAndDeletedDoesNotComeBack) {
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(inCityWithChat());
    qorex::CChatManager* store = qorex::CChatManager::GetInstance();
    const std::string me = store->GetProperty()->GetChar("JID");

    protocol::ProChatToken login;
    e2e.server().run(
        [&] { login = *devserver::chat::IssueChatLogin(e2e.server().world(), kPeer); });
    auto peer = qorex::MakeXmppTransport();
    std::vector<qorex::ChatTransportEvent> events;
    peer->connect({login.jid(), login.token(), login.host(), login.port()});
    auto run = [&](const std::function<bool()>& done) {
        return e2e.runUntil([&] {
            peer->poll(events);
            return done();
        });
    };
    ASSERT_TRUE(run([&] {
        for (const auto& e : events)
            if (e.kind == qorex::ChatTransportEvent::Kind::LoggedIn) return true;
        return false;
    }));
    qorex::Cjson body;
    body.SetValueStr("type", std::to_string(NORMAL_MESSAGE));
    body.SetValueStr("JID", login.jid());
    body.SetValueStr("Name", "Thalia");
    body.SetValueStr("Uid", std::to_string(kPeer));
    body.SetValueStr("Icon", "2");
    body.SetValueStr("Msg", "hello you");
    peer->sendDirect(me, body.toString());
    ASSERT_TRUE(run([&] { return store->GetChatChannel(login.jid()) != nullptr; }));

    // From the menu bar's chat strip to the chat page, whose custom tab's row opens the private
    // chat.
    // (A tap while the strip slides to a new message does nothing: the player taps
    // again.)
    ASSERT_TRUE(e2e.runUntil([] {
        PageProbe::tap(kMainMenuBarPage, {EUIMainMenuBar_ChatStrip, EUIMainMenuBar_ChatTouch});
        return PageProbe::page(kChatMainPage)->isVisible();
    }));
    ASSERT_TRUE(PageProbe::page(kChatMainPage)->isVisible());
    ASSERT_TRUE(PageProbe::tap(kChatMainPage, {163, 1924}));
    ASSERT_TRUE(
        PageProbe::tap(kChatMainPage, {kChatMainCustomList, kChatRowPrivate, kChatRowButton}));
    ASSERT_TRUE(PageProbe::isOpen(kChatPrivatePage));
    EXPECT_EQ(store->GetAllCustormChannelNewMessageNum(), 0);
    ASSERT_TRUE(Chat_Helper_SendTextMessage(login.jid(), "hello back"));
    ASSERT_TRUE(run([&] {
        for (const auto& e : events)
            if (e.body.find("hello back") != std::string::npos && e.sender == me) return true;
        return false;
    }));

    ASSERT_TRUE(PageProbe::tap(kChatPrivatePage, kChatPrivateOptions));
    ASSERT_TRUE(PageProbe::tap(kChatMiscPage, 1061));
    e2e.runFrames(2);
    EXPECT_FALSE(PageProbe::isOpen(kChatPrivatePage));
    EXPECT_EQ(store->GetChatChannel(login.jid()), nullptr);

    // A new login restores the private chats the device keeps: not this one.
    Gamelogic_Logout();
    ASSERT_TRUE(e2e.runUntil([] { return !KZChat_IsLoggedIn(); }));
    ASSERT_TRUE(inCityWithChat());
    e2e.runFrames(10);
    EXPECT_EQ(store->GetChatChannel(login.jid()), nullptr);
    EXPECT_TRUE(qorex::CKZChatSdkHandler::GetInstance()
                    ->GetLastP2PChatMessage(me, login.jid(), 50)
                    .empty());
    peer->disconnect();
}

}  // namespace
}  // namespace polis::test
