// The chat window against the development server and its chat service (Prosody): the guest opens
// the kingdom window, sends from its input panel and sees its own bubble, sees another player's
// message as that player's bubble with its pop bar, pages older messages in from the top, and a
// too-fast sender gets muted by the server.
#include "CProto1.pb.h"
#include "devserver/Server.h"
#include "devserver/chat/ChatService.h"
#include "devserver/chat/ProsodyRunner.h"
#include "engine/EditBox.h"
#include "engine/RichText.h"
#include "engine/ScrollView.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/UISystem/TipsManager.h"
#include "game/Util/GameConstant.h"
#include "game/Util/Util.h"
#include "game/ui/chat/Chat_Main/Chat_Main.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CDataManager.h"
#include "qorex/ChatTransport.h"
#include "qorex/Cjson.h"
#include "tests/support/ChatPeerTest.h"
#include "tests/support/ChatWindowFixture.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

class ChatWindowEndToEnd : public ChatPeerTest {
  protected:
    engine::Node* window() {
        ChatWindowHandler h;
        return ChatWindowManager_GetChatWindowHandler(CHANNEL_TAG_WORLD, h) ? h.ptrUINode : nullptr;
    }
    engine::ListView* list() {
        return dynamic_cast<engine::ListView*>(UI_GetNode(window(), kChatWindowMessageList));
    }
    // The bubble showing `text`, its sub-bubble tag (121 others, 122 own); 0 when none shows it.
    int bubbleWith(const std::string& text, engine::Widget** frame = nullptr) {
        for (const auto& item : list()->getItems()) {
            for (int sub : {121, 122}) {
                engine::Node* b = UI_GetNode(item.get(), sub);
                engine::Node* panel = b && b->isVisible() ? UI_GetNode(b, 6) : nullptr;
                if (!panel || panel->getChildren().empty()) continue;
                auto* rich = dynamic_cast<engine::RichText*>(panel->getChildren().front().get());
                std::string shown;
                for (const auto& line : rich->getLines()) shown += line;
                if (shown != text) continue;
                if (frame) *frame = dynamic_cast<engine::Widget*>(item.get());
                return sub;
            }
        }
        return 0;
    }
};

TEST_F(ChatWindowEndToEnd, SendSeeTheReplyTapItAndPageInHistory) {
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(runUntil([] { return KZChat_IsLoggedIn(); }));
    const std::string kingdom = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid;
    ASSERT_FALSE(kingdom.empty());

    // The peer talks in the kingdom room before the guest looks.
    ASSERT_TRUE(connectPeer());
    peer->joinRoom(kingdom, "gateway|vyr|1002");
    for (int i = 1; i <= 8; ++i) peer->sendRoom(kingdom, peerBody("old " + std::to_string(i)));
    qorex::CChatManager* store = qorex::CChatManager::GetInstance();
    ASSERT_TRUE(runUntil([&] {
        const qorex::CChatChannel* room = store->GetChatChannel(kingdom);
        return room && room->GetMessageCount() >= 8;
    }));

    // The guest opens the chat page from the menu bar's strip (the page the city's loading
    // made from its shipped layout) and the kingdom tab: the last five show.
    // (A tap while the strip slides to a new message does nothing: the player taps
    // again.)
    ASSERT_TRUE(runUntil([] {
        PageProbe::tap(kMainMenuBarPage, {EUIMainMenuBar_ChatStrip, EUIMainMenuBar_ChatTouch});
        return PageProbe::page(kChatMainPage)->isVisible();
    }));
    ASSERT_TRUE(PageProbe::tap(kChatMainPage, {kChatMainTabPanel, kChatMainTabs[0].button}));
    ASSERT_TRUE(runUntil([&] { return list()->getItems().size() == 5; }));
    EXPECT_EQ(bubbleWith("old 4"), 121);

    // Typed and sent from the input panel, the text comes back as the guest's own bubble.
    auto* box = dynamic_cast<engine::EditBox*>(
        UI_GetNode(UI_GetNode(window(), kChatWindowInputPanel), kChatWindowEditBox));
    box->setText("hello from the window");
    EXPECT_TRUE(PageProbe::press(
        UI_GetNode(UI_GetNode(window(), kChatWindowInputPanel), kChatWindowSendButton)));
    EXPECT_EQ(box->getText(), "");
    ASSERT_TRUE(runUntil([&] { return bubbleWith("hello from the window") == 122; }));

    // The peer answers: another's bubble, whose tap opens the pop bar.
    peer->sendRoom(kingdom, peerBody("welcome <7>"));
    engine::Widget* frame = nullptr;
    ASSERT_TRUE(runUntil([&] { return bubbleWith("welcome ", &frame) == 121; }));
    EXPECT_TRUE(PageProbe::press(UI_GetNode(UI_GetNode(frame, 121), 174)));
    EXPECT_TRUE(UI_GetNode(window(), kChatWindowPopBar)->isVisible());

    // Scrolled to the top, the older messages come in from the store.
    Chat_Window_OnScrollViewEvent(CHANNEL_TAG_WORLD, ChatListScroll::ScrollToTop);
    Chat_Window_OnScrollViewEvent(CHANNEL_TAG_WORLD, ChatListScroll::ScrollEnded);
    ASSERT_TRUE(UI_HasPageLayer("UI/Waiting_connect"));
    // The page ends when the store has nothing older, and the waiting page goes with it.
    ASSERT_TRUE(runUntil([&] { return !UI_HasPageLayer("UI/Waiting_connect"); }));
    EXPECT_EQ(bubbleWith("old 1"), 121);
    EXPECT_EQ(list()->getItems().size(), 10u);
}

TEST_F(ChatWindowEndToEnd, TheServerMutesATooFastSender) {
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(runUntil([] { return KZChat_IsLoggedIn(); }));
    const std::string kingdom = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid;
    // A room the guest is not in is refused; its own room mutes it.
    protocol::MuteAccountReq req;
    req.set_jid("kingdom99@conference.localhost");
    Packet_Full(MUTE_ACCOUNT_REQ, req);
    e2e.runFrames(30);
    EXPECT_FALSE(Chat_Helper_GetAccountMuteStatus().first);
    EXPECT_TRUE(PageProbe::dismissBox());  // the refusal's box
    // The player opens the kingdom window from the menu bar's chat strip and sends as many texts
    // as the shipped rate allows in its window, at once.
    const int64_t presses = GameConstant_Int(gameconst::ChatProhibitNumber);
    ASSERT_GT(presses, 1) << "the shipped table mutes no one";
    ASSERT_TRUE(runUntil([] {
        PageProbe::tap(kMainMenuBarPage, {EUIMainMenuBar_ChatStrip, EUIMainMenuBar_ChatTouch});
        return PageProbe::page(kChatMainPage)->isVisible();
    })) << PageProbe::whyNotPressable(PageProbe::widget(kMainMenuBarPage,
                                                        {EUIMainMenuBar_ChatStrip,
                                                         EUIMainMenuBar_ChatTouch}));
    ASSERT_TRUE(PageProbe::tap(kChatMainPage, {kChatMainTabPanel, kChatMainTabs[0].button}));
    engine::Node* panel = UI_GetNode(window(), kChatWindowInputPanel);
    auto* box = dynamic_cast<engine::EditBox*>(UI_GetNode(panel, kChatWindowEditBox));
    ASSERT_NE(box, nullptr);
    for (int64_t i = 1; i <= presses; ++i) {
        EXPECT_FALSE(Chat_Helper_GetAccountMuteStatus().first) << "muted before press " << i;
        box->setText("text " + std::to_string(i));
        EXPECT_TRUE(PageProbe::press(UI_GetNode(panel, kChatWindowSendButton)));
    }
    ASSERT_TRUE(runUntil([] { return Chat_Helper_GetAccountMuteStatus().first; }));
    EXPECT_FALSE(kingdom.empty());
    // Muted, a send shows the tip and the text stays in the box.
    box->setText("let me talk");
    EXPECT_TRUE(PageProbe::press(UI_GetNode(panel, kChatWindowSendButton)));
    EXPECT_TRUE(UI_HasPageLayer(kTipsPage));
    EXPECT_EQ(box->getText(), "let me talk");
}

}  // namespace
}  // namespace polis::test
