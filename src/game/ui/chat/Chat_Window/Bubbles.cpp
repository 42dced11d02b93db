// The chat window's bubbles: text and red-envelope bubbles with their taps, the translation
// switch and spinner, and the pop bar over another player's message (private chat, copy into
// the input box, block the sender).
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Tweens.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/UISystem/TipsManager.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/chat/Chat_Private.h"
#include "game/ui/chat/Chat_RedBag.h"
#include "game/ui/chat/Chat_Window/Chat_Window.h"
#include "game/ui/chat/Chat_Window/WindowState.h"
#include "game/ui/chat/Chat_Window_Helper.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Fight.h"
#include "game/union/union/union.h"
#include "game/union/union_rally.h"
#include "qorex/CChatManager.h"
#include "qorex/CKZChatSdkHandler.h"
#include "qorex/Cjson.h"
#include "script/Registry.h"

#include <algorithm>
#include <limits>

using chatwindow::find;

namespace {

// Looked up in the message's frame, not in the pop bar: it marks where the bar is placed.
constexpr int kPopBarAnchor = 654;
constexpr int kPopPrivateButton = 248;
constexpr int kPopPrivateImage = 246;
constexpr int kPopCopyButton = 249;
constexpr int kPopBlockButton = 1159;
constexpr int kPopBlockImage = 1158;
constexpr int kRedBagImage = 113;
// Tags an action, not a node, so that a running spinner can be found and stopped.
constexpr int kSpinnerTag = 9400;

engine::ListView* listOf(const engine::Node* window) {
    return find<engine::ListView>(window, kChatWindowMessageList);
}

// Frames in the list carry this id as their tag, which is how a message and its bubble find each
// other. A null message gives 0.
int localIdOf(const qorex::CChatMessage* m) {
    return m ? m->GetSubParam()->GetInt("local_id") : 0;
}

// A tap finds its message again at the moment of the tap: the channel may have let it go.
std::function<void()> onMessage(std::string jid, int localId,
                                std::function<void(qorex::CChatMessage*)> fn) {
    // Holds the jid and the id, not the message pointer, and does nothing when the look-up fails.
    return [jid = std::move(jid), localId, fn = std::move(fn)] {
        if (qorex::CChatMessage* m = Chat_Window_FindMessage(jid, localId)) fn(m);
    };
}

// The translate button gives way to the spinner, so the player cannot ask again from this bubble
// while an answer is awaited. A bubble may lack any of the three widgets.
void setTranslating(const UIBubbleWidgetTable& w) {
    if (w.buttonTrans) w.buttonTrans->setVisible(false);
    if (w.imageConvert) w.imageConvert->setVisible(false);
    if (!w.imageTrans) return;
    w.imageTrans->setVisible(true);
    // Without this a repeated call would add a second rotation to the first, and the icon would
    // turn faster.
    w.imageTrans->stopActionByTag(kSpinnerTag);
    // One round of the loop is 900 degrees in 3 seconds, or 300 degrees a second. It ends half a
    // turn from where it began, which shows no jump, because RotateBy goes on from the current
    // angle.
    auto spin = engine::RepeatForever::create(engine::RotateBy::create(3, 180 * 5));
    spin->setTag(kSpinnerTag);
    w.imageTrans->runAction(spin);
}

// Hides the spinner image without stopping its action; a later setTranslating removes that action
// by its tag before starting another.
void setIdle(const UIBubbleWidgetTable& w) {
    if (w.imageTrans) w.imageTrans->setVisible(false);
    if (w.buttonTrans) w.buttonTrans->setVisible(true);
    if (w.imageConvert) {
        w.imageConvert->loadTexture("ui_button_translate_2.png", engine::TextureResType::Plist);
        w.imageConvert->setVisible(true);
    }
}

// The image must not be null, which openPopBar checks before calling; the button may be. The
// disabled tint is a third of full brightness, 0x55 of 0xFF.
void greyed(engine::Widget* button, engine::ImageView* image, bool enabled) {
    if (button) {
        button->setVisible(true);
        button->setEnabled(enabled);
        button->setTouchEnabled(enabled);
    }
    image->setEnabled(enabled);
    image->setColor(enabled ? engine::Color3B{0xFF, 0xFF, 0xFF}
                            : engine::Color3B{0x55, 0x55, 0x55});
}

// The bubble of a message in a window's list: its frame by local id, then the sub-bubble.
bool bubbleWidgets(engine::Node* window, const qorex::CChatMessage* message,
                   UIBubbleWidgetTable& w) {
    engine::ListView* list = listOf(window);
    if (!list || !message) return false;
    // Stays null when the message has no frame in this window's list.
    engine::Widget* frame = nullptr;
    const int id = localIdOf(message);
    for (const auto& item : list->getItems())
        if (item->getTag() == id) frame = dynamic_cast<engine::Widget*>(item.get());
    const ChatBubble b = Chat_Window_Helper_GetChatBubble(
        frame, message->GetSubParam()->GetInt("BodyType"), Chat_Helper_IsMyChatMessage(message));
    // The widget table is meant to be used after a true result alone.
    return b && Chat_Window_Helper_GetUIBubbleWidgetTable(b.frame, b.bubble, w);
}

void openPrivateChat(int tag, const qorex::CChatMessage* message) {
    const ChatSenderInfo sender = Chat_Helper_GetSenderInfo(message);
    // With an unreadable sender nothing happens, and the bar stays open.
    if (!sender.ok) return;
    byname::Chat_Private_OpenWindow(sender.jid, sender.name, sender.icon);
    ChatWindowHandler h;
    if (ChatWindowManager_GetChatWindowHandler(tag, h))
        Chat_Window_CloseActiveChatBubblePopBar(h.ptrUINode);
}

// Gets the text as a copy made when the bar opened, so it works even if the message is gone by
// now.
void copyToInput(int tag, const std::string& text) {
    ChatWindowHandler h;
    if (!ChatWindowManager_GetChatWindowHandler(tag, h)) return;
    AppendEditBoxInputStr(h.ptrUINode, text);
    Chat_Window_CloseActiveChatBubblePopBar(h.ptrUINode);
}

void blockSender(int tag, const qorex::CChatMessage* message) {
    const ChatSenderInfo sender = Chat_Helper_GetSenderInfo(message);
    ChatWindowHandler h;
    if (!sender.ok || !ChatWindowManager_GetChatWindowHandler(tag, h)) return;
    // One JSON text serves both the local block list and KZ_Chat_DoBlockUser. All values go in as
    // strings, the icon number included.
    qorex::Cjson entry;
    entry.SetValueStr("name", sender.name);
    entry.SetValueStr("jid", sender.jid);
    entry.SetValueStr("headIcon", std::to_string(sender.icon));
    entry.SetValueStr("time", sender.recvTime);
    const std::string text = entry.toString();
    // The local list decides: if it does not take the entry, the block call, the tip and the
    // deletions below are left out and the bar just closes.
    if (!Chat_Helper_AddBlockUser(text, sender.jid)) {
        Chat_Window_CloseActiveChatBubblePopBar(h.ptrUINode);
        return;
    }
    KZ_Chat_DoBlockUser(text);
    TipsManager_ShowTips(
        GameTextStringReplace(GetGameTextChar("LC_CHAT_channe_Blocked_2"), sender.name, 1));
    // The stored conversation goes too, so a restart does not bring the blocked chat back.
    qorex::CKZChatSdkHandler::GetInstance()->DeleteLocalHistory(sender.jid);
    // The conversation is removed in one of two ways: through the private chat module when its
    // window shows this very sender, else straight from the chat store.
    ChatWindowHandler priv;
    if (ChatWindowManager_GetChatWindowHandler(CHANNEL_TAG_CUSTOM, priv) &&
        priv.ptrInfo->jid == sender.jid) {
        byname::Chat_Private_Delete(0);
    } else {
        qorex::CChatManager* store = qorex::CChatManager::GetInstance();
        store->DeleteDBChannelInfo(sender.jid);
        store->DeleteChannelByChannelID(sender.jid);
    }
    Chat_Window_CloseActiveChatBubblePopBar(h.ptrUINode);
}

// The window has one bar, reused for whichever message was tapped: it is hidden, its buttons are
// set up for this message, and it is shown again as the last step. A return in between leaves it
// hidden.
void openPopBar(int tag, qorex::CChatMessage* message, int frameTag) {
    ChatWindowHandler h;
    if (!message || !ChatWindowManager_GetChatWindowHandler(tag, h)) return;
    const qorex::CChatChannel* channel = Chat_Helper_GetChatChannel(h.ptrInfo->jid);
    engine::ListView* list = listOf(h.ptrUINode);
    if (!channel || !list) return;
    engine::Node* frame = nullptr;
    for (const auto& item : list->getItems())
        if (item->getTag() == frameTag) frame = item.get();
    if (!frame) return;
    Chat_Window_CloseActiveChatBubblePopBar(h.ptrUINode);
    auto* bar = find<engine::Widget>(h.ptrUINode, kChatWindowPopBar);
    engine::Node* anchor = UI_GetNode(frame, kPopBarAnchor);
    auto* privateImage = find<engine::ImageView>(bar, kPopPrivateImage);
    auto* blockImage = find<engine::ImageView>(bar, kPopBlockImage);
    // These parts are required. The three buttons may be missing and are checked where they are
    // used.
    if (!bar || !anchor || !privateImage || !blockImage) return;
    const std::string jid = h.ptrInfo->jid;
    const int id = localIdOf(message);
    auto* privateButton = find<engine::Widget>(bar, kPopPrivateButton);
    const bool privateWindow = channel->GetType() == qorex::CHANNEL_TYPE_PRIVATE;
    // Inside a private chat the button is greyed out, as the conversation it would open is already
    // there; being disabled for touches, it needs no handler.
    greyed(privateButton, privateImage, !privateWindow);
    if (!privateWindow && privateButton)
        UI_OnRelease(privateButton, onMessage(jid, id, [tag](qorex::CChatMessage* m) {
                         openPrivateChat(tag, m);
                     }));
    // The text the bubble shows at this moment, original or translation. Copying uses this
    // snapshot, while the other two buttons look the message up again at the tap.
    const std::string shown = Chat_Helper_GetChatTextMessage(
        message, message->GetSubParam()->GetBoolean("UseTranslationRes"));
    if (auto* copy = find<engine::Widget>(bar, kPopCopyButton)) {
        copy->setVisible(true);
        UI_OnRelease(copy, [tag, shown] { copyToInput(tag, shown); });
    }
    auto* blockButton = find<engine::Widget>(bar, kPopBlockButton);
    if (blockButton) blockButton->setVisible(true);
    const ChatSenderInfo sender = Chat_Helper_GetSenderInfo(message);
    // Without a readable sender there is nobody to block, and the bar is not shown at all.
    if (!sender.ok) return;
    // A sender already on the block list gets a greyed button and no new handler.
    const bool blocked = Chat_Helper_FindJidInBlacklist(sender.jid).first;
    greyed(blockButton, blockImage, !blocked);
    if (!blocked && blockButton)
        UI_OnRelease(blockButton,
                     onMessage(jid, id, [tag](qorex::CChatMessage* m) { blockSender(tag, m); }));
    // At the bubble's mark, moved in as far as the window and the screen need to show the bar
    // whole: past the window's top it would lie over the page's title. The bar, found inside the
    // window, always has a parent.
    engine::Node* parent = bar->getParent();
    const engine::Rect window = parent->getWorldBoundingBox();
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    // The usable area is where window and screen overlap, in world coordinates: a window from -20
    // to 700 on a screen 640 wide gives 0 to 640.
    const float left = std::max(0.0f, window.getMinX());
    const float bottom = std::max(0.0f, window.getMinY());
    const float right = std::min(screen.width, window.getMaxX());
    const float top = std::min(screen.height, window.getMaxY());
    const engine::Size size = bar->getContentSize();
    engine::Vec2 at = anchor->getWorldPosition();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. Between 0 and 640, a bar 300 wide wanted at 500 moves to 340; a bar 700 wide
    // would get an upper bound of -60, so it starts at 0.
    at.x = std::clamp(at.x, left, std::max(left, right - size.width));
    at.y = std::clamp(at.y, bottom, std::max(bottom, top - size.height));
    // The limits above are in world coordinates, while a node's position is relative to its
    // parent.
    bar->setPosition(parent->convertToNodeSpace(at));
    bar->setVisible(true);
}

}  // namespace

// Look the message up afresh for each later use instead of storing the pointer, as the channel may
// drop the message. Null covers both an unknown channel and an unknown id.
qorex::CChatMessage* Chat_Window_FindMessage(std::string_view jid, int localId) {
    const qorex::CChatChannel* channel = Chat_Helper_GetChatChannel(jid);
    return channel ? channel->GetMessageByID(localId) : nullptr;
}

// Builds the bubble in the normal message layout whatever the body type is; the type matters when
// the bubble is tapped. The message's property bag is written too, so the translation state
// outlives this widget.
std::shared_ptr<engine::Widget> CreateTextChatBubble(int tag, engine::Node* window,
                                                     const std::string& jid,
                                                     qorex::CChatMessage* message) {
    if (!window || !message) return nullptr;
    const bool own = Chat_Helper_IsMyChatMessage(message);
    NewChatBubble made = Chat_Window_Helper_GetChatBubbleNode(window, NORMAL_MESSAGE, own, message);
    UIBubbleWidgetTable w;
    if (!made || !Chat_Window_Helper_GetUIBubbleWidgetTable(made.frame.get(), made.bubble, w))
        return nullptr;
    qorex::QXProperty* bag = message->GetSubParam();
    const int kind = bag->GetInt("BodyType");
    const int id = localIdOf(message);
    if (w.buttonIcon)
        UI_OnRelease(w.buttonIcon, onMessage(jid, id, [tag, own, id](qorex::CChatMessage* m) {
                         Chat_Window_OnShowActorInfo(tag, own, m, id);
                     }));
    Chat_Window_Helper_SetUIBubbleSenderInfo(w, message);
    if (own) {
        if (w.panelRich) w.panelRich->setAnchorPoint({0, 0});
        // The player's own message counts as already translated, with its own words as the
        // translation, so the automatic translation below skips it.
        bag->SetChar("TranslationText", bag->GetChar("Msg"));
        bag->SetInt("TranslationStatus", qorex::MSG_TRANSLATE_DONE);
    }
    if (w.buttonTop) {
        w.buttonTop->setVisible(true);
        UI_OnRelease(w.buttonTop, onMessage(jid, id, [tag, kind, own, id](qorex::CChatMessage* m) {
                         Chat_Widnow_OnTextMessageClick(tag, kind, own, m, id);
                     }));
    }
    if (w.buttonTrans)
        UI_OnRelease(w.buttonTrans, onMessage(jid, id, [tag, jid, id](qorex::CChatMessage* m) {
                         Chat_Window_ToggleTranslation(tag, jid, m, id);
                     }));
    if (w.panelRich) w.panelRich->setVisible(true);
    // A true result from DoTranslation is taken as an answer still to come, hence the spinner;
    // with false nothing is awaited and the bubble stays idle.
    if (bag->GetInt("TranslationStatus") == qorex::MSG_NOT_TRANSLATE &&
        Chat_Helper_IsAutoTranslateOpen()) {
        if (Chat_Helper_DoTranslation(tag, jid, message))
            setTranslating(w);
        else
            setIdle(w);
    }
    // Read here and not earlier, because the steps above may have changed the status. A message
    // translated before opens with its translation.
    const bool translated = bag->GetInt("TranslationStatus") == qorex::MSG_TRANSLATE_DONE;
    // Remembers which text is on show: the translation switch flips from it, and the pop bar's
    // copy button follows it.
    bag->SetBoolean("UseTranslationRes", translated);
    Chat_Window_Helper_SetUIBubbleRichText(
        w, Chat_Helper_GetTextMessageStrAsRichTextFormat(message, translated), message);
    // The move is needed: return does not implicitly move a member out of a local object.
    return std::move(made.frame);
}

std::shared_ptr<engine::Widget> CreateRedBagChatBubble(engine::Node* window, ChatWindowInfo* info,
                                                       qorex::CChatMessage* message) {
    if (!window || !message || !info) return nullptr;
    const bool own = Chat_Helper_IsMyChatMessage(message);
    NewChatBubble made =
        Chat_Window_Helper_GetChatBubbleNode(window, RED_BAG_CHAT_NTF, own, message);
    UIBubbleWidgetTable w;
    if (!made || !Chat_Window_Helper_GetUIBubbleWidgetTable(made.frame.get(), made.bubble, w))
        return nullptr;
    const qorex::QXProperty* bag = message->GetSubParam();
    const std::string& gift = bag->GetChar("GiftID");
    // The id goes out as the grab request's 32-bit ID: one that does not fit grabs nothing.
    int giftId = 0;
    // At most 18 digits keep std::stoll below its limit of 9223372036854775807, which has 19, so
    // it cannot throw. "2147483647" passes as it is, "2147483648" leaves 0, and so does a text
    // with a sign or a letter.
    if (!gift.empty() && gift.size() < 19 &&
        gift.find_first_not_of("0123456789") == std::string::npos) {
        const long long parsed = std::stoll(gift);
        if (parsed <= std::numeric_limits<int>::max()) giftId = static_cast<int>(parsed);
    }
    // The window's index serves as the channel tag by which the tap handler finds the window
    // again.
    const int tag = info->windowIndex;
    const int id = localIdOf(message);
    if (w.buttonIcon)
        UI_OnRelease(w.buttonIcon, onMessage(info->jid, id, [tag, own, id](qorex::CChatMessage* m) {
                         Chat_Window_OnShowActorInfo(tag, own, m, id);
                     }));
    Chat_Window_Helper_SetUIBubbleSenderInfo(w, message);
    if (auto* envelope = find<engine::ImageView>(made.bubble, kRedBagImage))
        envelope->loadTexture(Chat_Helper_GetRedBagInfoFromChatMessage(message),
                              engine::TextureResType::Plist);
    if (w.panelRich) w.panelRich->setVisible(true);
    // The tap carries the envelope's id itself, so unlike the tap on the icon it does not need the
    // message to be still in the channel.
    if (w.buttonTop)
        UI_OnRelease(w.buttonTop, [giftId] { byname::Chat_Window_GetRedBagReq(giftId); });
    // The false asks for the original text: envelopes take no part in translation.
    Chat_Window_Helper_SetUIBubbleRichText(
        w, Chat_Helper_GetTextMessageStrAsRichTextFormat(message, false), message);
    return std::move(made.frame);
}

// Stops at the player's own messages, since opening a private chat with oneself or blocking
// oneself has no use.
void Chat_Window_OnShowActorInfo(int tag, bool own, qorex::CChatMessage* message, int frameTag) {
    if (!message || own) return;
    openPopBar(tag, message, frameTag);
}

// The body type decides what a tap does; whose message it is matters for plain text alone. Types
// not listed do nothing.
void Chat_Widnow_OnTextMessageClick(int tag, int kind, bool own, qorex::CChatMessage* message,
                                    int frameTag) {
    if (!message) return;
    const qorex::QXProperty* bag = message->GetSubParam();
    switch (kind) {
        case NORMAL_MESSAGE:
            if (!own) {
                openPopBar(tag, message, frameTag);
            } else if (bag->GetInt("send_failed") == 1) {
                // A bounced message of the player's goes again with a tap on it.
                if (const ChatWindowInfo* info = ChatWindowManager_GetChatWindowInfo(tag))
                    KZ_Chat_ResendFailedMessage(info->jid, frameTag);
            }
            break;
        case SHARE_POS_MESSAGE:
            CommUIFunc_JumpToWorldMap(bag->GetInt("X"), bag->GetInt("Y"));
            break;
        case RALLY_CHAT_NTF:
            byname::union_rally_RALLY_LIST_REQ();
            break;
        case RECRUIT_NTF:
            // An id of 0 or less, as when the message names no alliance, sends no request.
            if (bag->GetInt("sender_allianceID") > 0)
                Union_RecruitReq(bag->GetInt("sender_allianceID"), true);
            break;
        case SHARE_MAIL_MESSAGE:
            // Read as 64 bits, unlike the other numbers here; a 32-bit read could cut a large id
            // off.
            Mail_Combat_List_Detail_Fight_OpenShareFightMail(bag->GetInt64("ReplayID"));
            break;
        default:
            break;
    }
}

// Switches a bubble between original and translation, or asks for the translation when there is
// none yet. In any other status a tap changes nothing.
void Chat_Window_ToggleTranslation(int tag, const std::string& jid, qorex::CChatMessage* message,
                                   int frameTag) {
    ChatWindowHandler h;
    if (!message || !ChatWindowManager_GetChatWindowHandler(tag, h)) return;
    UIBubbleWidgetTable w;
    // The frame's tag is the message's local id, so a mismatch means the tap belongs to another
    // bubble.
    if (localIdOf(message) != frameTag || !bubbleWidgets(h.ptrUINode, message, w)) return;
    qorex::QXProperty* bag = message->GetSubParam();
    switch (bag->GetInt("TranslationStatus")) {
        case qorex::MSG_TRANSLATE_DONE:
            // Asks for the text that is not on show: while the translation is shown it passes
            // false, and the original comes back.
            Chat_Window_Helper_UpdateChatBubbleTextInfo(h.ptrUINode, w, message,
                                                        !bag->GetBoolean("UseTranslationRes"));
            break;
        case qorex::MSG_NOT_TRANSLATE:
            if (Chat_Helper_DoTranslation(tag, jid, message)) {
                setTranslating(w);
            } else {
                setIdle(w);
                // No later answer is awaited in this branch, so the window is updated at once.
                Chat_Helper_UpdateChatWindowWithTranslate(tag, jid, message);
            }
            break;
        default:
            break;
    }
}

// Ends the wait begun by setTranslating: the spinner goes, the button returns and the translation
// becomes the shown text. Nothing happens when the message has no bubble in this window.
void Chat_Window_UpdateTextChatBubbleWithTranslateRes(engine::Node* window,
                                                      qorex::CChatMessage* message) {
    UIBubbleWidgetTable w;
    if (!window || !message || !bubbleWidgets(window, message, w)) return;
    if (w.imageTrans) {
        // Hiding alone would leave the endless rotation running on an image nobody sees.
        w.imageTrans->stopAllActions();
        w.imageTrans->setVisible(false);
    }
    if (w.buttonTrans) w.buttonTrans->setVisible(true);
    Chat_Window_Helper_UpdateChatBubbleTextInfo(window, w, message, true);
}

// Redoes the sender part of the bubble and leaves its text alone. The loop relies on the channel
// tags being consecutive, and it goes on after a hit, so all windows with this jid are covered.
void Chat_Window_RefreshMessage(std::string_view jid, int localId) {
    for (int tag = CHANNEL_TAG_WORLD; tag <= CHANNEL_TAG_CUSTOM; ++tag) {
        ChatWindowHandler h;
        if (!ChatWindowManager_GetChatWindowHandler(tag, h) || h.ptrInfo->jid != jid) continue;
        qorex::CChatMessage* message = Chat_Window_FindMessage(jid, localId);
        UIBubbleWidgetTable w;
        if (message && bubbleWidgets(h.ptrUINode, message, w))
            Chat_Window_Helper_SetUIBubbleSenderInfo(w, message);
    }
}

// Just hides the bar; the handlers on its buttons stay until openPopBar sets new ones. A window
// without a bar is left as it is.
void Chat_Window_CloseActiveChatBubblePopBar(engine::Node* window) {
    if (auto* bar = find<engine::Node>(window, kChatWindowPopBar)) bar->setVisible(false);
}
