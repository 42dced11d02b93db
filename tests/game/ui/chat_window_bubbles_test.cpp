// Chat bubbles: frames by kind and their reuse, the sender line, the layout around the text,
// rich-text tags, the translation switch, the pop bar with its private chat, copy and block.
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/RichText.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/TextMetrics.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Util/Util.h"
#include "game/ui/chat/Chat_Private.h"
#include "game/ui/chat/Chat_Window_Helper.h"
#include "qorex/CKZChatSdkHandler.h"
#include "tests/support/ChatWindowFixture.h"
#include "tests/support/ScreenFit.h"

#include <algorithm>

namespace polis::test {
namespace {

// Drives chat bubbles through the window helpers and reads the result back from the widgets. Most
// tests store a message in a channel, let the per-frame loader put it in the window's list, then
// find its frame by message id and collect the widgets of the sub-bubble on show. Others ask the
// helper for a frame directly, to see which kind is built or reused. Taps on those widgets then
// lead to the translation switch and the pop bar. Each test starts with the world window open, and
// a message's properties must be set before the loader runs if its bubble is to show them.
class ChatBubbles : public ChatWindowTest {
  protected:
    void SetUp() override {
        ChatWindowTest::SetUp();
        Chat_Window_Open(CHANNEL_TAG_WORLD, true);
    }
    // The pointer belongs to the channel, so the helper looks it up afresh by id on each call.
    qorex::CChatMessage* message(int id, const std::string& jid = kKingdom) {
        return channel(jid)->GetMessageByID(id);
    }
    // The frame of a message in the world list and the sub-bubble that shows.
    engine::Widget* frameOf(int id, int tag = CHANNEL_TAG_WORLD) {
        // A list item carries its message's id as its tag, which is how a frame is matched to a
        // message. The result is null when the message has not been loaded into the list yet.
        for (const auto& item : list(tag)->getItems())
            if (item->getTag() == id) return dynamic_cast<engine::Widget*>(item.get());
        return nullptr;
    }
    // Picks the sub-bubble by the message's body type and by whether the player sent it, then
    // gathers that sub-bubble's widgets. The message must already have a frame in the list. Call
    // it again after anything that may redraw the bubble, since the table holds plain pointers
    // from the moment of the call.
    UIBubbleWidgetTable widgets(int id, int tag = CHANNEL_TAG_WORLD,
                                const std::string& jid = kKingdom) {
        qorex::CChatMessage* m = message(id, jid);
        const ChatBubble b = Chat_Window_Helper_GetChatBubble(
            frameOf(id, tag), m->GetSubParam()->GetInt("BodyType"), Chat_Helper_IsMyChatMessage(m));
        UIBubbleWidgetTable w;
        Chat_Window_Helper_GetUIBubbleWidgetTable(b.frame, b.bubble, w);
        return w;
    }
    // Joins the laid-out lines without a separator, so a text that wrapped reads as one string. It
    // takes the first child of the rich panel as the text and needs that child to be present.
    std::string shownText(const UIBubbleWidgetTable& w) {
        auto* rich = dynamic_cast<engine::RichText*>(w.panelRich->getChildren().front().get());
        std::string out;
        for (const auto& line : rich->getLines()) out += line;
        return out;
    }
    engine::Node* popBar(int tag = CHANNEL_TAG_WORLD) {
        return UI_GetNode(window(tag), kChatWindowPopBar);
    }
    static void tap(engine::Node* w) { PageProbe::press(w); }
};

// The body type is weighed before the sender's rank: only a normal message from the president gets
// the president's frame, while a red envelope keeps its own frame and a shared position or a rally
// stays normal even when the president sent it.
TEST_F(ChatBubbles, FrameKindAndSubBubblePerMessage) {
    struct Case {
        int type;
        bool president;
        int64_t sender;
        int kind;
        // Tags of the two sub-bubbles inside one frame. In normal and president frames 122 is the
        // player's own side and 121 the other side; in red envelope frames these are 105 and 95.
        int shown, hidden;
    };
    const std::vector<Case> cases = {
        {NORMAL_MESSAGE, true, kMe, PRESIDENT_CHAT, 122, 121},
        {NORMAL_MESSAGE, true, 2002, PRESIDENT_CHAT, 121, 122},
        {RED_BAG_CHAT_NTF, true, 2002, RED_BAG_CHAT_NTF, 95, 105},
        {RED_BAG_CHAT_NTF, false, kMe, RED_BAG_CHAT_NTF, 105, 95},
        {SHARE_POS_MESSAGE, true, 2002, NORMAL_MESSAGE, 121, 122},
        {RALLY_CHAT_NTF, true, kMe, NORMAL_MESSAGE, 122, 121},
        {NORMAL_MESSAGE, false, 2002, NORMAL_MESSAGE, 121, 122},
    };
    for (const Case& c : cases) {
        const int id = store(kKingdom, c.type, "x", c.sender, c.president);
        // The caller passes only red envelope or normal, so in the first two rows the president's
        // kind has to come from the message itself.
        const NewChatBubble b = Chat_Window_Helper_GetChatBubbleNode(
            window(), c.type == RED_BAG_CHAT_NTF ? RED_BAG_CHAT_NTF : NORMAL_MESSAGE,
            c.sender == kMe, message(id));
        ASSERT_TRUE(b) << c.type;
        EXPECT_EQ(b.frame->getUserInt(), c.kind) << c.type;
        EXPECT_EQ(Chat_Window_Helper_FrameKind(message(id)), c.kind) << c.type;
        EXPECT_EQ(b.frame->getTag(), id);
        EXPECT_EQ(b.bubble->getTag(), c.shown);
        // Both sub-bubbles exist in every frame, so showing one is not enough: the other must be
        // hidden as well or the two would overlap.
        EXPECT_TRUE(UI_GetNode(b.frame.get(), c.shown)->isVisible());
        EXPECT_FALSE(UI_GetNode(b.frame.get(), c.hidden)->isVisible());
    }
}

// Files a president's frame, asks for a normal one, then for a president's one again. Only the
// last request may return the filed frame, since frames of different kinds are not
// interchangeable.
TEST_F(ChatBubbles, AFiledFrameIsHandedOutAgainOnlyForItsKind) {
    const int decree = store(kKingdom, NORMAL_MESSAGE, "decree", 2002, true);
    NewChatBubble first =
        Chat_Window_Helper_GetChatBubbleNode(window(), NORMAL_MESSAGE, false, message(decree));
    // The address is kept for comparison only and is not followed after the frame has been filed.
    engine::Widget* made = first.frame.get();
    recycleOneChatBubble(first.frame);
    // Drops the test's own hold on the frame, so that from here on it is in use by nobody but the
    // cache.
    first = {};
    const int plain = store(kKingdom, NORMAL_MESSAGE, "plain");
    const NewChatBubble other =
        Chat_Window_Helper_GetChatBubbleNode(window(), NORMAL_MESSAGE, false, message(plain));
    EXPECT_NE(other.frame.get(), made);
    const int again = store(kKingdom, NORMAL_MESSAGE, "again", 2002, true);
    const NewChatBubble reused =
        Chat_Window_Helper_GetChatBubbleNode(window(), NORMAL_MESSAGE, true, message(again));
    EXPECT_EQ(reused.frame.get(), made);
    EXPECT_EQ(reused.frame->getTag(), again);
    // The first use asked for the other player's side and this one asks for the own side, so a
    // reused frame must switch its sub-bubble and take the new message's id as its tag.
    EXPECT_EQ(reused.bubble->getTag(), kChatSubBubbleOwn);
    // A frame of no message is not filed.
    recycleOneChatBubble(engine::Layout::create());
    EXPECT_EQ(qorex::CChatManager::GetInstance()->BubbleCacheCount(NORMAL_MESSAGE), 0u);
}

// A reused frame still carries the look of its previous sender. Each sender field must therefore
// be set or hidden again; the head picture alone stays when the new sender has no icon.
TEST_F(ChatBubbles, SenderLineAndAReusedFramesHead) {
    const int vip = store(kKingdom, NORMAL_MESSAGE, "hi");
    message(vip)->GetSubParam()->SetInt("VIP", 6);
    message(vip)->GetSubParam()->SetInt("GodID", 2);
    message(vip)->GetSubParam()->SetChar("sender_allianceName", "SPQR");
    Chat_Window_LoadNewMsgEveryFrame(CHANNEL_TAG_WORLD);
    UIBubbleWidgetTable w = widgets(vip);
    // The alliance goes in brackets before the name, and a sender without one gets the bare name,
    // as the last check of this test shows.
    EXPECT_EQ(w.txtNameNode->getString(), "(SPQR)Thalia");
    EXPECT_EQ(w.txtTimeNode->getString(), "12:00");
    EXPECT_EQ(w.imageHeadNode->getTextureFile(), Util_GetIconImageFile(4));
    EXPECT_TRUE(w.imgGod->isVisible());
    EXPECT_TRUE(w.imgVip->isVisible());
    EXPECT_EQ(w.txtVip->getString(), "6");
    EXPECT_TRUE(w.txtVip->isVisible());

    // The frame goes back to the cache and comes out again for a sender without an icon.
    Chat_Window_ClearListView(window());
    const int plain = store(kKingdom, NORMAL_MESSAGE, "hello");
    message(plain)->GetSubParam()->SetInt("sender_icon", 0);
    const NewChatBubble b =
        Chat_Window_Helper_GetChatBubbleNode(window(), NORMAL_MESSAGE, false, message(plain));
    ASSERT_TRUE(Chat_Window_Helper_GetUIBubbleWidgetTable(b.frame.get(), b.bubble, w));
    // Called directly because this frame came straight from the helper and not through the list
    // loader. The message has neither VIP nor GodID, so the marks left by the first sender must
    // disappear.
    Chat_Window_Helper_SetUIBubbleSenderInfo(w, message(plain));
    EXPECT_EQ(w.imageHeadNode->getTextureFile(), Util_GetIconImageFile(4));  // kept
    EXPECT_FALSE(w.imgGod->isVisible());
    EXPECT_FALSE(w.imgVip->isVisible());
    EXPECT_FALSE(w.txtVip->isVisible());
    EXPECT_EQ(w.txtNameNode->getString(), "Thalia");
}

// All heights grow from the height of one text line. With a line of 30 and a head of 90, for
// example, the bubble is 30 + 50 = 80, the frame 80 + 45 + 10 = 135, the head stands at 90 and the
// name at 85.
TEST_F(ChatBubbles, TheBubbleIsLaidOutAroundItsText) {
    const int id = store(kKingdom, NORMAL_MESSAGE, "hello");
    Chat_Window_LoadNewMsgEveryFrame(CHANNEL_TAG_WORLD);
    const UIBubbleWidgetTable w = widgets(id);
    const float h = engine::text::lineHeight(24);
    const float b = h + 50;
    const float head = w.imageHeadNode->getContentSize().height;
    EXPECT_FLOAT_EQ(w.panelRich->getContentSize().height, h);
    EXPECT_FLOAT_EQ(w.imageBackgroud->getContentSize().height, b);
    EXPECT_FLOAT_EQ(w.buttonTop->getContentSize().height, b);
    EXPECT_FLOAT_EQ(w.boubleNode->getContentSize().height, b + head / 2 + 10);
    EXPECT_FLOAT_EQ(w.bounderNode->getContentSize().height, b + head / 2 + 10);
    // The translate button keeps its size, centred on its 32-point icon at h + 30.
    const float button = w.buttonTrans->getContentSize().height;
    EXPECT_FLOAT_EQ(button, 50);
    // With the button 50 high, (50 - 32) / 2 is 9, so it stands at h + 21.
    EXPECT_FLOAT_EQ(w.buttonTrans->getPositionY(), h + 30 - (button - 32) / 2);
    // The head hangs from the bubble's top, but a one-line bubble is lower than the head: it
    // hangs from the head's own height, inside the frame.
    EXPECT_FLOAT_EQ(w.imageHeadNode->getPositionY(), std::max(b, head));
    EXPECT_FLOAT_EQ(w.txtNameNode->getPositionY(), b + 5);
    EXPECT_EQ(shownText(w), "hello");
}

TEST_F(ChatBubbles, RichTextsTakeConsecutiveTagsAndPeerMarkupStaysText) {
    // Three kinds of markup from another player: an icon, a colour code and a link. Each must come
    // out as plain text elements, or a message could place pictures and links in other players'
    // chat.
    const int a = store(kKingdom, NORMAL_MESSAGE, "ICON{x.png#9#9} //1red/ <a href=\"x\">y</a>");
    const int b = store(kKingdom, NORMAL_MESSAGE, "second");
    Chat_Window_LoadNewMsgEveryFrame(CHANNEL_TAG_WORLD);
    auto first = [&](int id) {
        const UIBubbleWidgetTable w = widgets(id);
        return dynamic_cast<engine::RichText*>(w.panelRich->getChildren().front().get());
    };
    // The tag counter runs on across messages, so the second bubble's text gets the next number
    // and elements of different bubbles can be told apart.
    EXPECT_EQ(first(a)->getElements().front().tag, DEFUALT_BUBBLE_TAG + 1);
    EXPECT_EQ(first(b)->getElements().front().tag, DEFUALT_BUBBLE_TAG + 2);
    for (const auto& e : first(a)->getElements())
        EXPECT_EQ(e.type, engine::RichElement::Type::Text);
    EXPECT_TRUE(first(a)->getLinks().empty());
}

// Runs the same switch for a normal message and a shared mail. A finished translation is shown
// from the start; the first tap returns to the original and the second brings the translation
// back.
TEST_F(ChatBubbles, TranslationToggleFlipsTheText) {
    for (int type : {NORMAL_MESSAGE, SHARE_MAIL_MESSAGE}) {
        const int id = store(kKingdom, type, "hello");
        qorex::QXProperty* bag = message(id)->GetSubParam();
        // Status and translated text go into the message before the loader runs, because loading
        // is what turns UseTranslationRes on for a finished translation.
        bag->SetInt("TranslationStatus", qorex::MSG_TRANSLATE_DONE);
        bag->SetChar("TranslationText", "bonjour");
        Chat_Window_LoadNewMsgEveryFrame(CHANNEL_TAG_WORLD);
        UIBubbleWidgetTable w = widgets(id);
        EXPECT_TRUE(bag->GetBoolean("UseTranslationRes"));
        EXPECT_NE(shownText(w).find("bonjour"), std::string::npos);
        tap(w.buttonTrans);
        // The widgets are collected again after the tap, so the checks read the bubble as it
        // stands now and not pointers from before the change.
        w = widgets(id);
        EXPECT_FALSE(bag->GetBoolean("UseTranslationRes")) << type;
        EXPECT_NE(shownText(w).find("hello"), std::string::npos) << type;
        EXPECT_EQ(w.imageConvert->getTextureFile(), "ui_button_translate_1.png");
        tap(w.buttonTrans);
        w = widgets(id);
        EXPECT_TRUE(bag->GetBoolean("UseTranslationRes"));
        EXPECT_EQ(w.imageConvert->getTextureFile(), "ui_button_translate_2.png");
    }
    // Without the message list nothing changes.
    const int id = store(kKingdom, NORMAL_MESSAGE, "hi");
    auto bare = engine::Layout::create();
    Chat_Window_Helper_UpdateChatBubbleTextInfo(bare.get(), {}, message(id), true);
    // Checks that the flag is absent and not merely false: an update that finds no list must not
    // write to the message at all.
    EXPECT_FALSE(message(id)->GetSubParam()->Has("UseTranslationRes"));
}

// Follows one pop bar through its uses: it stays shut for the player's own message, opens from
// another player's bubble or head, hides on scrolling, and leads to a private chat and to copying.
TEST_F(ChatBubbles, PopBarOverAnotherPlayersMessage) {
    const int mine = store(kKingdom, NORMAL_MESSAGE, "me", kMe);
    const int theirs = store(kKingdom, NORMAL_MESSAGE, "them");
    Chat_Window_LoadNewMsgEveryFrame(CHANNEL_TAG_WORLD);
    // Neither the bubble nor the head of the player's own message opens the bar, so both are tried
    // before the single check.
    tap(widgets(mine).buttonTop);
    tap(widgets(mine).buttonIcon);
    EXPECT_FALSE(popBar()->isVisible());
    tap(widgets(theirs).buttonTop);
    ASSERT_TRUE(popBar()->isVisible());
    // The bar shows whole on the screen, however near its edge the bubble's mark stands.
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    EXPECT_TRUE(polis::test::FitInside(popBar()->getWorldBoundingBox(),
                                       engine::Rect(0, 0, screen.width, screen.height)))
        << polis::test::FitDescribe(popBar()->getWorldBoundingBox());
    // In the pop bar 248 is the private chat button, 1159 blocks the sender and 249 copies the
    // text.
    auto* privateButton = dynamic_cast<engine::Widget*>(UI_GetNode(popBar(), 248));
    auto* blockButton = dynamic_cast<engine::Widget*>(UI_GetNode(popBar(), 1159));
    EXPECT_TRUE(privateButton->isEnabled());
    EXPECT_TRUE(blockButton->isEnabled());
    // Scrolling hides it.
    Chat_Window_OnScrollViewEvent(CHANNEL_TAG_WORLD, ChatListScroll::Scrolling);
    EXPECT_FALSE(popBar()->isVisible());

    // Private chat from the bar opens the private page on the sender, through the page's own
    // module.
    ASSERT_FALSE(UI_GetPageLayerByName(kChatPrivatePage));
    // Scrolling has just hidden the bar, so it is opened again, this time from the head, to cover
    // the second way in.
    tap(widgets(theirs).buttonIcon);
    tap(privateButton);
    engine::Widget* privatePage = UI_GetPageLayerByName(kChatPrivatePage);
    ASSERT_NE(privatePage, nullptr);
    auto* title = dynamic_cast<engine::Text*>(UI_GetNode(privatePage, kChatPrivateTitle));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Thalia");
    ChatWindowHandler custom;
    ASSERT_TRUE(ChatWindowManager_GetChatWindowHandler(CHANNEL_TAG_CUSTOM, custom));
    // The custom window now belongs to the sender's conversation, and the private channel takes
    // over the sender's icon from the message.
    EXPECT_EQ(custom.ptrInfo->jid, kPeerJid);
    qorex::CChatChannel* privateChannel = Chat_Helper_GetChatChannel(kPeerJid);
    ASSERT_NE(privateChannel, nullptr);
    EXPECT_EQ(privateChannel->GetChannelInfo()->GetInt("icon"), 4);
    EXPECT_FALSE(popBar()->isVisible());
    // Closes the private page so that the copy step below works on the world window again.
    UI_ClosePageLayerByName(kChatPrivatePage);

    // Copy appends the text on view (the translation when it shows) to what is typed.
    auto* box = dynamic_cast<engine::EditBox*>(
        UI_GetNode(UI_GetNode(window(), kChatWindowInputPanel), kChatWindowEditBox));
    box->setText("re: ");
    message(theirs)->GetSubParam()->SetChar("TranslationText", "eux");
    // The flag is set on the message without a redraw, so copy has to read the message's state at
    // the moment of the press. The original text is \"them\", which would give \"re: them\" if the
    // flag were ignored.
    message(theirs)->GetSubParam()->SetBoolean("UseTranslationRes", true);
    tap(widgets(theirs).buttonTop);
    tap(UI_GetNode(popBar(), 249));
    EXPECT_EQ(box->getText(), "re: eux");
}

// Two conditions meet here: the window is already a private one, and its peer is on the blacklist.
// Starting a private chat and blocking must both be disabled.
TEST_F(ChatBubbles, PopBarInAPrivateWindowAndForABlockedSender) {
    ASSERT_TRUE(UI_CreatePageLayerByFileName(kChatPrivatePage));
    // The private window is brought up by hand: the page exists first, then the channel, and the
    // window is given its jid before it is initialised and opened. The message comes last, when
    // there is a list to load it into.
    Chat_Helper_AllocChatChannel(CHANNEL_TAG_CUSTOM, kPeerJid, qorex::CHANNEL_TYPE_PRIVATE, 100);
    ChatWindowManager_SetChatWindowJid(info(CHANNEL_TAG_CUSTOM), kPeerJid);
    Chat_Window_InitUIPageInfo(CHANNEL_TAG_CUSTOM);
    Chat_Window_Open(CHANNEL_TAG_CUSTOM);
    const int id = store(kPeerJid, NORMAL_MESSAGE, "psst");
    Chat_Window_LoadNewMsgEveryFrame(CHANNEL_TAG_CUSTOM);
    Chat_Helper_AddBlockUser("{\"jid\":\"" + std::string(kPeerJid) + "\"}", kPeerJid);
    // The window as the private page shows it below its title in the game: its one bubble's
    // mark stands above the window's top.
    window(CHANNEL_TAG_CUSTOM)->setContentSize({640, 900});
    tap(widgets(id, CHANNEL_TAG_CUSTOM, kPeerJid).buttonTop);
    engine::Node* bar = popBar(CHANNEL_TAG_CUSTOM);
    ASSERT_TRUE(bar->isVisible());
    // The bar keeps inside the window, clear of the page's title above it.
    EXPECT_TRUE(polis::test::FitInside(bar->getWorldBoundingBox(),
                                       window(CHANNEL_TAG_CUSTOM)->getWorldBoundingBox()))
        << polis::test::FitDescribe(bar->getWorldBoundingBox());
    auto* privateImage = dynamic_cast<engine::ImageView*>(UI_GetNode(bar, 246));
    EXPECT_FALSE(dynamic_cast<engine::Widget*>(UI_GetNode(bar, 248))->isEnabled());
    // A disabled button is also shown by its picture, which is tinted dark grey.
    EXPECT_EQ(privateImage->getColor(), (engine::Color3B{0x55, 0x55, 0x55}));
    EXPECT_FALSE(dynamic_cast<engine::Widget*>(UI_GetNode(bar, 1159))->isEnabled());
}

// Blocking from a world bubble must reach beyond the blacklist: the stored private messages and
// the open private channel with that player go as well.
TEST_F(ChatBubbles, BlockingFromABubbleForgetsTheConversation) {
    // A private chat with the peer, kept on the device.
    Chat_Helper_AllocChatChannel(CHANNEL_TAG_CUSTOM, kPeerJid, qorex::CHANNEL_TYPE_PRIVATE, 100);
    // Sending leaves a stored private message. The check after it makes sure there is something to
    // delete, as otherwise the empty history at the end would prove nothing.
    ASSERT_TRUE(Chat_Helper_SendTextMessage(kPeerJid, "see you"));
    auto* handler = qorex::CKZChatSdkHandler::GetInstance();
    ASSERT_FALSE(handler->GetLastP2PChatMessage(kMeJid, kPeerJid, 10).empty());

    const int id = store(kKingdom, NORMAL_MESSAGE, "spam");
    Chat_Window_LoadNewMsgEveryFrame(CHANNEL_TAG_WORLD);
    tap(widgets(id).buttonTop);
    tap(UI_GetNode(popBar(), 1159));
    EXPECT_TRUE(Chat_Helper_FindJidInBlacklist(kPeerJid).first);
    // The block is looked up in the list in memory and also in the stored entries, so it is known
    // to have been saved.
    EXPECT_EQ(handler->LoadBlockedEntries().size(), 1u);
    EXPECT_TRUE(handler->GetLastP2PChatMessage(kMeJid, kPeerJid, 10).empty());
    EXPECT_EQ(channel(kPeerJid), nullptr);
    EXPECT_FALSE(popBar()->isVisible());
    // Blocking again only closes the bar.
    tap(widgets(id).buttonTop);
    EXPECT_FALSE(dynamic_cast<engine::Widget*>(UI_GetNode(popBar(), 1159))->isEnabled());
}

}  // namespace
}  // namespace polis::test
