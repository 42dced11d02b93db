// The chat window's own widgets against the development server, by taps only: a red envelope
// sent from the emoji panel's send area reaches the room as the sender's own, and a tap on its
// bubble shows the sender the grab list (the sender takes no share of its own), an envelope
// sent after a change of alliance within the login goes to the new alliance's room,
// another player's envelope shows that player as its sender and is grabbed the same way, and a
// private chat opened from the pop bar of another player's message in the kingdom room.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Server.h"
#include "devserver/chat/ChatService.h"
#include "engine/ScrollView.h"
#include "game/AccountData.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/chat/Chat_Main/Chat_Main.h"
#include "game/ui/chat/Chat_Private.h"
#include "game/ui/chat/Chat_RedBag.h"
#include "game/ui/chat/Chat_Window/Chat_Window.h"
#include "game/ui/chat/Chat_Window_Helper.h"
#include "game/ui/common/ui_MiniRankList.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/union/union/union.h"
#include "qorex/CChatManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/Cjson.h"
#include "tests/support/ChatPeerTest.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace polis::test {
namespace {

// The kingdom and alliance windows' holders under the chat page.
constexpr int kKingdomWindow = kChatWindowNodeTags[0];
constexpr int kAllianceWindow = kChatWindowNodeTags[1];

class ChatTapsEndToEnd : public ChatPeerTest {
  protected:
    void openChatFromTheStrip() {
        ASSERT_TRUE(e2e.playToCity());
        ASSERT_TRUE(openChatByTheStrip());
    }
    engine::ListView* kingdomList() {
        return dynamic_cast<engine::ListView*>(
            PageProbe::widget(kChatMainPage, {kKingdomWindow, kChatWindowMessageList}));
    }
    // The tag of the latest bubble frame of that kind in the kingdom window (0: none) and the
    // sub-bubble that shows it.
    struct Shown {
        int frame = 0;
        int bubble = 0;
    };
    Shown latestBubble(int kind, int otherTag, int ownTag) {
        engine::ListView* list = kingdomList();
        if (!list) return {};
        for (auto it = list->getItems().rbegin(); it != list->getItems().rend(); ++it) {
            auto* frame = dynamic_cast<engine::Widget*>(it->get());
            if (!frame || frame->getUserInt() != kind) continue;
            for (int sub : {otherTag, ownTag}) {
                engine::Node* b = UI_GetNode(frame, sub);
                if (b && b->isVisible()) return {frame->getTag(), sub};
            }
        }
        return {};
    }
};

TEST_F(ChatTapsEndToEnd, ARedEnvelopeSentFromTheSendAreaShowsItsSenderTheGrabsOnATap) {
    openChatFromTheStrip();
    const double diamondsBefore = AccountData_GetResNumByType(RES_DIAMOND);
    ASSERT_GE(diamondsBefore, 500);
    // Another player in the kingdom room hears what the room hands on.
    const std::string kingdom = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid;
    ASSERT_TRUE(connectPeer());
    peer->joinRoom(kingdom, "gateway|vyr|1002");

    // The emoji panel of the kingdom window holds the send area, with the price.
    ASSERT_TRUE(PageProbe::tap(kChatMainPage,
                               {kKingdomWindow, kChatWindowInputPanel, kChatWindowEmojiButton}));
    ASSERT_TRUE(PageProbe::visible(kChatMainPage, {kKingdomWindow, kChatWindowEmojiPanel}));
    ASSERT_TRUE(PageProbe::visible(kChatMainPage,
                                   {kKingdomWindow, kChatWindowEmojiPanel, kRedBagSendButton}));
    EXPECT_TRUE(PageProbe::visible(kChatMainPage,
                                   {kKingdomWindow, kChatWindowEmojiPanel, kRedBagDescription}));
    EXPECT_EQ(
        PageProbe::text(kChatMainPage, {kKingdomWindow, kChatWindowEmojiPanel, kRedBagCostText}),
        "500");

    // Sent: the price leaves the diamonds and the envelope comes into the room as a bubble,
    // after any the room's history holds.
    const Shown earlier =
        latestBubble(RED_BAG_CHAT_NTF, kChatRedBagBubbleOther, kChatRedBagBubbleOwn);
    ASSERT_TRUE(
        PageProbe::tap(kChatMainPage, {kKingdomWindow, kChatWindowEmojiPanel, kRedBagSendButton}));
    Shown envelope;
    ASSERT_TRUE(runUntil([&] {
        envelope = latestBubble(RED_BAG_CHAT_NTF, kChatRedBagBubbleOther, kChatRedBagBubbleOwn);
        // The room's message and the game server's charge come over two connections: the
        // player reads the new diamonds once the charge has come too.
        return envelope.frame > earlier.frame && !UI_HasPageLayer("UI/Waiting_connect") &&
               AccountData_GetResNumByType(RES_DIAMOND) < diamondsBefore;
    }));
    EXPECT_EQ(AccountData_GetResNumByType(RES_DIAMOND), diamondsBefore - 500);
    // It came from the sender's own chat account: the sender's client shows it as its own, and
    // the other player's connection has it from the sender's address, under the sender's name.
    EXPECT_EQ(envelope.bubble, kChatRedBagBubbleOwn);
    const std::string me = qorex::CChatManager::GetInstance()->GetProperty()->GetChar("JID");
    std::optional<qorex::ChatTransportEvent> heard;
    ASSERT_TRUE(runUntil([&] {
        for (const auto& e : peerEvents)
            if (e.kind == qorex::ChatTransportEvent::Kind::RoomMessage && !e.delayed &&
                e.body.find("\"GiftID\"") != std::string::npos)
                heard = e;
        return heard.has_value();
    }));
    EXPECT_EQ(heard->sender, me);
    const auto body = qorex::Cjson::Create(heard->body);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetValueStr("JID"), me);
    EXPECT_EQ(body->GetValueStr("Uid"), std::to_string(kSeededPlayer));
    EXPECT_EQ(body->GetValueStr("Name"), "Lysander");

    // A first tap on the list puts the emoji panel away; a tap on the bubble then shows the
    // sender who took its envelope: no one yet, and no share for the sender itself.
    ASSERT_TRUE(PageProbe::tap(kChatMainPage, {kKingdomWindow, kChatWindowListCover}));
    ASSERT_FALSE(PageProbe::visible(kChatMainPage, {kKingdomWindow, kChatWindowEmojiPanel}));
    const auto tapBubble = [&] {
        return PageProbe::tap(kChatMainPage, {kKingdomWindow, kChatWindowMessageList,
                                              envelope.frame, envelope.bubble, 174});
    };
    ASSERT_TRUE(tapBubble());
    ASSERT_TRUE(runUntil([] { return MiniRankList_GetRankList() != nullptr; }));
    EXPECT_TRUE(MiniRankList_GetRankList()->getItems().empty());
    EXPECT_FALSE(PageProbe::isOpen(kRedBagShowPage)) << "no opening effect";
    PageProbe::tapAt({20, 20});  // beside the list, on the page's closing ground
    ASSERT_TRUE(runUntil([] { return !PageProbe::isOpen(kMiniRankPage); }));

    // Another player grabs it; tapped again, it shows that grab, the luckiest, and the sender's
    // diamonds are still the price short.
    PeerClient grabber(e2e.server());
    ASSERT_TRUE(grabber.logIn("envelope-grabber"));
    protocol::GetRedBagReq grab;
    grab.set_id(std::stoi(body->GetValueStr("GiftID")));
    grabber.send(GET_RED_BAG_REQ, grab);
    ASSERT_TRUE(grabber.waitFor(GET_RED_BAG_ACK));
    ASSERT_EQ(grabber.last<protocol::GetRedBagAck>(GET_RED_BAG_ACK).result(), GET_REDBAG_SUCCESS);
    ASSERT_TRUE(tapBubble());
    ASSERT_TRUE(runUntil([] {
        return MiniRankList_GetRankList() && !MiniRankList_GetRankList()->getItems().empty();
    }));
    engine::ListView* grabs = MiniRankList_GetRankList();
    ASSERT_EQ(grabs->getItems().size(), 1u);
    EXPECT_TRUE(UI_GetNode(grabs->getItem(0), 421)->isVisible()) << "the luckiest grab";
    EXPECT_FALSE(UI_GetNode(grabs->getItem(0), 79)->isVisible()) << "not the sender's";
    EXPECT_EQ(AccountData_GetResNumByType(RES_DIAMOND), diamondsBefore - 500);
}

TEST_F(ChatTapsEndToEnd, AnEnvelopeSentAfterAChangeOfAllianceGoesToTheNewRoom) {
    openChatFromTheStrip();
    const double diamondsBefore = AccountData_GetResNumByType(RES_DIAMOND);
    ASSERT_GE(diamondsBefore, 500);
    // The alliance tab's emoji panel is built once for the seeded alliance's room.
    ASSERT_TRUE(PageProbe::tap(kChatMainPage, {kChatMainTabPanel, kChatMainTabs[1].button}));
    ASSERT_TRUE(PageProbe::tap(kChatMainPage,
                               {kAllianceWindow, kChatWindowInputPanel, kChatWindowEmojiButton}));
    ASSERT_TRUE(PageProbe::visible(kChatMainPage,
                                   {kAllianceWindow, kChatWindowEmojiPanel, kRedBagSendButton}));
    ASSERT_TRUE(PageProbe::tap(kChatMainPage, {kAllianceWindow, kChatWindowListCover}));

    // Within the login the guest leaves the alliance and joins one another player founds.
    ASSERT_NE(Union_GetMyAllianceID(), 0);
    Union_sendLeaveMsg();
    ASSERT_TRUE(runUntil([] { return Union_GetMyAllianceID() == 0; }));
    PeerClient founder(e2e.server());
    ASSERT_TRUE(founder.logIn("envelope-room-host"));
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

    // The panel shown again offers the new room: the envelope goes there and shows in the tab.
    ASSERT_TRUE(PageProbe::tap(kChatMainPage, {kChatMainTabPanel, kChatMainTabs[1].button}));
    ASSERT_TRUE(PageProbe::tap(kChatMainPage,
                               {kAllianceWindow, kChatWindowInputPanel, kChatWindowEmojiButton}));
    ASSERT_TRUE(
        PageProbe::tap(kChatMainPage, {kAllianceWindow, kChatWindowEmojiPanel, kRedBagSendButton}));
    ASSERT_TRUE(runUntil([&] {
        const qorex::CChatChannel* c = Chat_Helper_GetChatChannel(room);
        return c && c->GetLatestMessage() &&
               c->GetLatestMessage()->GetSubParam()->GetInt("BodyType") == RED_BAG_CHAT_NTF &&
               !UI_HasPageLayer("UI/Waiting_connect") &&
               AccountData_GetResNumByType(RES_DIAMOND) < diamondsBefore;
    }));
    EXPECT_EQ(AccountData_GetResNumByType(RES_DIAMOND), diamondsBefore - 500);
    const auto sent = e2e.client().sentAs<protocol::SendRedBagReq>(SEND_RED_BAG_REQ);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].jid(), room);
}

TEST_F(ChatTapsEndToEnd, AnotherPlayersEnvelopeShowsThemAsSenderAndIsGrabbedByATapOnItsBubble) {
    openChatFromTheStrip();
    const std::string kingdom = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid;
    const double diamondsBefore = AccountData_GetResNumByType(RES_DIAMOND);

    // Another player of the kingdom, with the chat account the server gave at the login, drops
    // an envelope into the kingdom room (the request the send area makes).
    PeerClient sender(e2e.server());
    ASSERT_TRUE(sender.logIn("envelope-sender", [&](int64_t user) {
        e2e.server().run([&] {
            nlohmann::json& p = *e2e.server().world().player(user);
            p["Name"] = "Corinna";
            p["resources"]["6"] = 500;
        });
    }));
    ASSERT_TRUE(sender.waitFor(CHAT_TOKEN_NTF));
    ASSERT_EQ(sender.last<protocol::ProChatToken>(CHAT_TOKEN_NTF).kingdomroomjid(), kingdom);
    const Shown earlier =
        latestBubble(RED_BAG_CHAT_NTF, kChatRedBagBubbleOther, kChatRedBagBubbleOwn);
    protocol::SendRedBagReq send;
    send.set_jid(kingdom);
    sender.send(SEND_RED_BAG_REQ, send);
    ASSERT_TRUE(sender.waitFor(SEND_RED_BAG_ACK));

    // The guest's kingdom window shows it as the other player's, under that player's name (with
    // no alliance's abbreviation: the new player is in none).
    Shown envelope;
    ASSERT_TRUE(runUntil([&] {
        envelope = latestBubble(RED_BAG_CHAT_NTF, kChatRedBagBubbleOther, kChatRedBagBubbleOwn);
        return envelope.frame > earlier.frame;
    }));
    EXPECT_EQ(envelope.bubble, kChatRedBagBubbleOther);
    EXPECT_EQ(PageProbe::text(kChatMainPage, {kKingdomWindow, kChatWindowMessageList,
                                              envelope.frame, envelope.bubble, 2}),
              "Corinna");

    // A press on the bubble grabs a share: the opening effect, then half of the 1,000 diamonds
    // in the guest's diamonds, as the menu bar shows them.
    ASSERT_TRUE(PageProbe::press(kChatMainPage, {kKingdomWindow, kChatWindowMessageList,
                                                 envelope.frame, envelope.bubble, 174}));
    ASSERT_TRUE(runUntil([] { return PageProbe::isOpen(kRedBagShowPage); }));
    ASSERT_TRUE(
        runUntil([&] { return AccountData_GetResNumByType(RES_DIAMOND) == diamondsBefore + 500; }));
    ASSERT_TRUE(runUntil([] { return !PageProbe::isOpen(kRedBagShowPage); }));
    ASSERT_EQ(diamondsBefore + 500, 1000);
    EXPECT_TRUE(runUntil([] {
        return PageProbe::text(kMainMenuBarPage, {EUIMainMenuBar_TopPanel, 41}) == "1K";
    })) << PageProbe::text(kMainMenuBarPage, {EUIMainMenuBar_TopPanel, 41});

    // Pressed again, the grab list is the sender's envelope with the guest's grab in it.
    ASSERT_TRUE(PageProbe::press(kChatMainPage, {kKingdomWindow, kChatWindowMessageList,
                                                 envelope.frame, envelope.bubble, 174}));
    ASSERT_TRUE(runUntil([] { return MiniRankList_GetRankList() != nullptr; }));
    EXPECT_EQ(PageProbe::text(kMiniRankPage, kMiniRankTitle), "Corinna's red envelope");
    ASSERT_EQ(MiniRankList_GetRankList()->getItems().size(), 1u);
    EXPECT_TRUE(UI_GetNode(MiniRankList_GetRankList()->getItem(0), 79)->isVisible())
        << "the guest's own grab";
}

TEST_F(ChatTapsEndToEnd, APrivateChatOpensFromThePopBarOfARoomMessage) {
    openChatFromTheStrip();
    const std::string kingdom = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid;
    ASSERT_TRUE(connectPeer());
    peer->joinRoom(kingdom, "gateway|vyr|1002");
    const Shown earlier = latestBubble(NORMAL_MESSAGE, kChatSubBubbleOther, kChatSubBubbleOwn);
    peer->sendRoom(kingdom, peerBody("anyone for a trade?"));
    Shown said;
    ASSERT_TRUE(runUntil([&] {
        said = latestBubble(NORMAL_MESSAGE, kChatSubBubbleOther, kChatSubBubbleOwn);
        return said.frame > earlier.frame;
    }));
    ASSERT_EQ(said.bubble, kChatSubBubbleOther);

    // The sender's head opens the pop bar; its private-chat button opens the private page on
    // the sender.
    ASSERT_TRUE(PageProbe::tap(
        kChatMainPage, {kKingdomWindow, kChatWindowMessageList, said.frame, said.bubble, 5}));
    ASSERT_TRUE(PageProbe::visible(kChatMainPage, {kKingdomWindow, kChatWindowPopBar}));
    ASSERT_TRUE(PageProbe::tap(kChatMainPage, {kKingdomWindow, kChatWindowPopBar, 248}));
    ASSERT_TRUE(runUntil([] { return PageProbe::isOpen(kChatPrivatePage); }));
    EXPECT_EQ(PageProbe::text(kChatPrivatePage, kChatPrivateTitle), "Thalia");
    EXPECT_EQ(ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_CUSTOM)->jid, peerLogin.jid());
    EXPECT_FALSE(PageProbe::visible(kChatMainPage, {kKingdomWindow, kChatWindowPopBar}));
    peer->disconnect();
}

}  // namespace
}  // namespace polis::test
