// The module `ui/Chat_Window_Helper`: bubble frames by kind, their widgets, sender line, rich
// text and translation switch.
#include "game/ui/chat/Chat_Window_Helper.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/RichText.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatMarkup.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CChatManager.h"
#include "script/Module.h"
#include "script/ModuleState.h"

#include <algorithm>

namespace {

// Supplies, fills and sizes the widget that shows one chat message. A new message gets a frame
// from GetChatBubbleNode, which takes a cached or cloned one and shows the sub-bubble for its
// side; a frame already in a list is reached through GetChatBubble. GetUIBubbleWidgetTable then
// collects the sub-bubble's widgets, which the sender and rich text functions work on. Frames are
// recycled, so visibility and text left by an earlier message have to be set again. The only
// module state is the counter for rich text tags.
struct ChatWindowHelperState {
    int m_iBubbleTag = DEFUALT_BUBBLE_TAG;
};

// Created on first use, so the registrar's hook can rely on it whatever the order of static
// initialisation, and never deleted, so it outlives other statics at exit.
script::ModuleState<ChatWindowHelperState>& chatWindowHelperState() {
    static auto* s = new script::ModuleState<ChatWindowHelperState>();
    return *s;
}

script::ModuleRegistrar chatWindowHelperModule(
    {"ui/Chat_Window_Helper", {}, [] { chatWindowHelperState().reset(); }, nullptr});

constexpr int kMessageList = 110;
constexpr engine::Color4B kSenderColour{77, 53, 41, 255};
constexpr float kSenderFontSize = 18;
constexpr float kTextFontSize = 24;

// Sub-bubble tags (others, own) by body type; the types without a row have no bubble.
std::pair<int, int> bubbleTags(int bodyType) {
    // The president's messages need no row: their body type is NORMAL_MESSAGE and only the frame
    // differs, so they use the ordinary pair.
    switch (bodyType) {
        case SENATE_LEVELUP_CHAT_NTF:
        case JOIN_ALLIANCE_CHAT_NTF:
        case QUIT_ALLIANCE_CHAT_NTF:
        case NORMAL_MESSAGE:
        case SHARE_POS_MESSAGE:
        case RALLY_CHAT_NTF:
        case RECRUIT_NTF:
        case SHARE_MAIL_MESSAGE:
            return {kChatSubBubbleOther, kChatSubBubbleOwn};
        case RED_BAG_CHAT_NTF:
            return {kChatRedBagBubbleOther, kChatRedBagBubbleOwn};
        // Zero marks a type without a bubble; GetChatBubble tests the first value for it.
        default:
            return {0, 0};
    }
}

template <class T>
T* find(const engine::Node* parent, int tag) {
    // A node with the right tag but another type gives null, just like a missing one.
    return dynamic_cast<T*>(UI_GetNode(parent, tag));
}

// This and setHeight accept null, so the layout code can pass optional widgets without testing
// each.
void setY(engine::Node* node, float y) {
    if (node) node->setPositionY(y);
}

void setHeight(engine::Node* node, float h) {
    if (node) node->setContentSize({node->getContentSize().width, h});
}

void senderLabel(engine::Text* label, const std::string& text) {
    if (!label) return;
    label->setFontName("");
    label->setTextColor(kSenderColour);
    label->setFontSize(kSenderFontSize);
    label->setString(text);
}

}  // namespace

int Chat_Window_Helper_FrameKind(const qorex::CChatMessage* message) {
    if (!message) return NORMAL_MESSAGE;
    const qorex::QXProperty* bag = message->GetSubParam();
    const int type = bag->GetInt("BodyType");
    if (type == RED_BAG_CHAT_NTF) return RED_BAG_CHAT_NTF;
    // The president's frame is for ordinary text only; a position or mail shared by the president
    // gets the normal frame. The property is compared as the text "true".
    if (type == NORMAL_MESSAGE && bag->GetChar("President") == "true") return PRESIDENT_CHAT;
    return NORMAL_MESSAGE;
}

std::shared_ptr<engine::Widget> Chat_Window_Helper_GetChatBubbleTemplate(engine::Node* window,
                                                                         int kind) {
    // A recycled frame comes back as its last message left it, so the caller has to reset it.
    if (auto cached = qorex::CChatManager::GetInstance()->GetBubbleCache(kind)) return cached;
    const int tag = kind == RED_BAG_CHAT_NTF ? kChatBubbleTemplateRedBag
                    : kind == PRESIDENT_CHAT ? kChatBubbleTemplatePresident
                                             : kChatBubbleTemplateNormal;
    const auto* model = find<engine::Layout>(window, tag);
    // The clone leaves the window's template in place for the next message.
    return model ? UI_GetCloneLayout(model) : nullptr;
}

NewChatBubble Chat_Window_Helper_GetChatBubbleNode(engine::Node* window, int kind, bool own,
                                                   const qorex::CChatMessage* message) {
    if (!window || !message) return {};
    const qorex::QXProperty* bag = message->GetSubParam();
    // The kind passed in counts only for a red envelope. Otherwise it is worked out again from the
    // message, so PRESIDENT_CHAT for a message without the president mark still gives a normal
    // frame.
    const int frameKind =
        kind == RED_BAG_CHAT_NTF ? RED_BAG_CHAT_NTF
        : bag->GetInt("BodyType") == NORMAL_MESSAGE && bag->GetChar("President") == "true"
            ? PRESIDENT_CHAT
            : NORMAL_MESSAGE;
    std::shared_ptr<engine::Widget> frame =
        Chat_Window_Helper_GetChatBubbleTemplate(window, frameKind);
    if (!frame) return {};
    const bool redBag = frameKind == RED_BAG_CHAT_NTF;
    const int other = redBag ? kChatRedBagBubbleOther : kChatSubBubbleOther;
    const int mine = redBag ? kChatRedBagBubbleOwn : kChatSubBubbleOwn;
    auto* otherBubble = find<engine::Widget>(frame.get(), other);
    auto* ownBubble = find<engine::Widget>(frame.get(), mine);
    // Both sides are hidden first, as a recycled frame may still show the side its last message
    // used.
    if (otherBubble) otherBubble->setVisible(false);
    if (ownBubble) ownBubble->setVisible(false);
    engine::Widget* bubble = own ? ownBubble : otherBubble;
    if (!bubble) {
        // The frame has no sub-bubble for this side, so it goes to the cache under its kind and
        // can be used again, while the caller gets an empty result.
        qorex::CChatManager::GetInstance()->AddBubbleCache(frameKind, frame);
        return {};
    }
    frame->setTag(bag->GetInt("local_id"));
    // Keeps the frame's kind with it, so code holding only the widget can tell which kind it is.
    frame->setUserInt(frameKind);
    frame->setVisible(true);
    frame->setTouchEnabled(true);
    bubble->setVisible(true);
    bubble->setTouchEnabled(true);
    // The bubble is a plain pointer to a node inside the frame and stays valid only while the
    // frame is alive.
    return {std::move(frame), bubble};
}

ChatBubble Chat_Window_Helper_GetChatBubble(engine::Widget* frame, int bodyType, bool own) {
    if (!frame) return {};
    // The body type picks the pair of tags and own picks the side. A type without a row, or a
    // frame lacking that sub-bubble, gives an empty result.
    const auto [other, mine] = bubbleTags(bodyType);
    if (other == 0) return {};
    auto* bubble = find<engine::Widget>(frame, own ? mine : other);
    if (!bubble) return {};
    bubble->setVisible(true);
    frame->setVisible(true);
    return {frame, bubble};
}

bool Chat_Window_Helper_GetUIBubbleWidgetTable(engine::Widget* frame, engine::Widget* bubble,
                                               UIBubbleWidgetTable& w) {
    if (!frame || !bubble) return false;
    // Clears pointers from an earlier use of the table. True means only that frame and bubble were
    // given: any single widget may still be null, and the pointers don't keep the widgets alive.
    w = {};
    w.txtTimeNode = find<engine::Text>(bubble, 3);
    w.txtNameNode = find<engine::Text>(bubble, 2);
    w.imageHeadNode = find<engine::ImageView>(bubble, 1);
    w.imageBackgroud = find<engine::ImageView>(bubble, 7);
    w.imageTrans = find<engine::ImageView>(bubble, 94);
    w.imageConvert = find<engine::ImageView>(bubble, 155);
    w.buttonTrans = find<engine::Button>(bubble, 4);
    w.buttonIcon = find<engine::Button>(bubble, 5);
    w.panelRich = find<engine::Layout>(bubble, 6);
    w.buttonTop = find<engine::Button>(bubble, 174);
    w.boubleNode = bubble;
    w.bounderNode = frame;
    w.imgGod = find<engine::ImageView>(bubble, 100);
    // The VIP badge and its number are children of the head image, so without a head both stay
    // null.
    if (w.imageHeadNode) {
        w.imgVip = find<engine::ImageView>(w.imageHeadNode, 102);
        w.txtVip = find<engine::TextBMFont>(w.imageHeadNode, 101);
    }
    return true;
}

void Chat_Window_Helper_SetUIBubbleSenderInfo(const UIBubbleWidgetTable& w,
                                              const qorex::CChatMessage* message) {
    if (!message) return;
    const qorex::QXProperty* bag = message->GetSubParam();
    // A message the service bounced says so where its time stands, until it is sent again.
    senderLabel(w.txtTimeNode, bag->GetInt("send_failed") == 1
                                   ? GetGameTextChar("LC_CHAT_send_failed")
                                   : bag->GetChar("recv_time"));
    senderLabel(w.txtNameNode, Chat_Helper_GetChatMessageSenderName(message));
    const int icon = bag->GetInt("sender_icon");
    if (w.imageHeadNode && icon > 0) {
        const std::string& avatar = bag->GetChar("sender_avatar");
        const int64_t sender = bag->GetInt64("sender_id");
        bool downloaded = false;
        // The download is asked for and its readiness tested at once. Until the texture is ready,
        // or when there is no avatar, the built-in picture for the icon number is shown.
        if (!avatar.empty()) {
            Chat_Helper_GetIcon(sender, avatar);
            downloaded = Chat_Helper_GetIconTextureReady(sender);
        }
        if (downloaded)
            w.imageHeadNode->loadTexture(Chat_Helper_GetIconTexture(sender),
                                         engine::TextureResType::Local);
        else
            w.imageHeadNode->loadTexture(Util_GetIconImageFile(icon),
                                         engine::TextureResType::Plist);
    }
    if (w.imgGod) {
        const int god = bag->GetInt("GodID");
        if (god > 0)
            w.imgGod->loadTexture(CommUIFunc_GetGodIconByID(god), engine::TextureResType::Plist);
        // Set in both cases, so a recycled frame doesn't keep the god icon of an earlier sender.
        // The VIP badge and number below follow the same rule.
        w.imgGod->setVisible(god > 0);
    }
    const int vip = bag->GetInt("VIP");
    if (w.imgVip) w.imgVip->setVisible(vip > 0);
    if (w.txtVip) {
        if (vip > 0) w.txtVip->setString(std::to_string(vip));
        w.txtVip->setVisible(vip > 0);
    }
}

int Chat_Window_Helper_AllocBubbleRichTxtTag() {
    // A reference into the module state, so the increment lasts beyond this call. A value of 0 or
    // less starts again from the base, and the first tag handed out is 10001.
    int& tag = chatWindowHelperState()->m_iBubbleTag;
    if (tag <= 0) tag = DEFUALT_BUBBLE_TAG;
    return ++tag;
}

void Chat_Window_Helper_SetUIBubbleRichText(const UIBubbleWidgetTable& w, std::string_view markup,
                                            const qorex::CChatMessage* message) {
    // These four carry the layout; the other widgets are optional and are skipped when null.
    if (!w.panelRich || !w.imageBackgroud || !w.boubleNode || !w.bounderNode) return;
    // Removes the former text, since a switch of translation lays out the same bubble again.
    w.panelRich->removeAllChildren();
    const float width = w.panelRich->getContentSize().width;
    auto rich = engine::RichText::create();
    // Fixes the width to the panel's, so that long text wraps and only the height depends on the
    // content.
    rich->ignoreContentAdaptWithSize(false);
    rich->setContentSize({width, 0});
    rich->setAnchorPoint({0, 0});
    rich->setPosition(0, 0);
    ChatMarkup_Push(*rich, markup, Chat_Window_Helper_AllocBubbleRichTxtTag(), {0, 0, 0},
                    kTextFontSize);
    // The text has to be laid out before its height can be read below; all later sizes follow from
    // that height.
    rich->formatText();
    rich->setTouchEnabled(false);
    const float h = rich->getVirtualRendererSize().height;
    rich->setContentSize({width, h});
    setHeight(w.panelRich, h);
    w.panelRich->addChild(rich);
    w.panelRich->setTouchEnabled(false);
    // The background is 50 higher than the text: a text height of 60 gives 110.
    setHeight(w.imageBackgroud, h + 50);
    setHeight(w.buttonTop, h + 50);
    const float b = w.imageBackgroud->getContentSize().height;
    const float head = w.imageHeadNode ? w.imageHeadNode->getContentSize().height : 0;
    // Room for the background, half a head and a margin of 10. With a background of 110 and a head
    // of 80 the total is 110 + 40 + 10 = 160.
    const float total = b + head / 2 + 10;
    w.boubleNode->setContentSize({w.boubleNode->getContentSize().width, total});
    // The frame takes the sub-bubble's size, because the list spaces its rows by the frame.
    w.bounderNode->setContentSize({w.boubleNode->getContentSize().width, total});
    // The head hangs from the bubble's top; below a short bubble it would leave the frame.
    setY(w.imageHeadNode, std::max(b, head));
    setY(w.buttonIcon, std::max(b, head));
    // The translate button stays the size of its icon, centred on it: grown with the bubble it
    // would lie over the bubble above and take the taps meant for that one's button.
    setY(w.buttonTrans,
         h + 30 - (w.buttonTrans ? (w.buttonTrans->getContentSize().height - 32) / 2 : 0));
    setY(w.imageTrans, h + 30);
    setY(w.imageConvert, h + 30);
    setY(w.txtNameNode, b + 5);
    setY(w.txtTimeNode, b + 5);
    setY(w.imgGod, b + 5);
    // Only hides the spinner, once the translation is done; in any other state its visibility is
    // left as it was.
    if (w.imageTrans && message &&
        message->GetSubParam()->GetInt("TranslationStatus") == qorex::MSG_TRANSLATE_DONE)
        w.imageTrans->setVisible(false);
}

void Chat_Window_Helper_UpdateChatBubbleTextInfo(engine::Node* window, const UIBubbleWidgetTable& w,
                                                 qorex::CChatMessage* message, bool translation) {
    auto* list = window ? find<engine::ListView>(window, kMessageList) : nullptr;
    // Leaves before anything is changed, so the message's translation mark isn't switched without
    // its bubble.
    if (!list || !message) return;
    const std::string markup = Chat_Helper_GetTextMessageStrAsRichTextFormat(message, translation);
    // Stores on the message which text its bubble now shows, so the choice doesn't live in the
    // widget alone.
    message->GetSubParam()->SetBoolean("UseTranslationRes", translation);
    if (w.imageConvert) {
        w.imageConvert->loadTexture(
            translation ? "ui_button_translate_2.png" : "ui_button_translate_1.png",
            engine::TextureResType::Plist);
        w.imageConvert->setVisible(true);
    }
    if (w.buttonTrans) w.buttonTrans->setVisible(true);
    Chat_Window_Helper_SetUIBubbleRichText(w, markup, message);
    // The new text can change the bubble's height, so the list has to place its rows again.
    list->doLayout();
}
