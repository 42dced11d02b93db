// The chat window's input area: its one status for all windows, the per-window flags that keep
// the emoji panel and the keyboard apart, lifting the panel over either, the edit box's events,
// and sending with the spam rule.
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/UISystem/TipsManager.h"
#include "game/Util/GameConstant.h"
#include "game/Util/Saturating.h"
#include "game/Util/Util.h"
#include "game/ui/chat/Chat_Window/Chat_Window.h"
#include "game/ui/chat/Chat_Window/WindowState.h"
#include "qorex/CDataManager.h"
#include "qorex/CKZChatSdkHandler.h"
#include "qorex/CQXUtils.h"
#include "script/Log.h"

#include "CProto1.pb.h"

using chatwindow::find;

namespace {

// Moves the input area between closed, keyboard and emoji panel, and sends the typed text. Button
// and edit box handlers find their window by tag, set the status, shift the layout through
// AdjustInputPanelPos and then open or close the keyboard. The status is shared by all windows,
// while the flags and the current lift height belong to each window's ChatWindowInfo. Closing the
// keyboard can raise an "ended" event, so status and flags have to be right before the keyboard is
// closed. A lift hides the emoji panel, so showing it comes after the lift.
engine::Node* inputPanel(const engine::Node* window) {
    return window ? UI_GetNode(window, kChatWindowInputPanel) : nullptr;
}

engine::EditBox* editBox(const engine::Node* window) {
    return find<engine::EditBox>(inputPanel(window), kChatWindowEditBox);
}

// Takes back whatever lift is remembered. A second call in a row moves nothing, because the
// remembered height is already 0.
void lowerPanel(const ChatWindowHandler& h) {
    AdjustInputPanelPos(h.ptrInfo, h.ptrUINode, 0, false);
}

// The height is the total lift above the resting place, not a step added to the present one.
void liftPanel(const ChatWindowHandler& h, float height) {
    AdjustInputPanelPos(h.ptrInfo, h.ptrUINode, height, true);
}

// Counts a press that sent a text; the N-th within L seconds of the first asks the server to
// mute the account. Without a usable N (missing, or 1 or less) the rule is off.
void countPress(ChatWindowInfo* info) {
    const int limit = GameConstant_Int(gameconst::ChatLimitTime);
    const int presses = GameConstant_Int(gameconst::ChatProhibitNumber);
    if (presses <= 1) return;
    // The server time is divided by 1000 so that it can be compared with the limit in seconds.
    const int64_t now = GetCurrServerTime() / 1000;
    ++info->count;
    // A zero timestamp means no run of presses is open, so this press starts one and its elapsed
    // time is 0.
    if (info->timestamp == 0) info->timestamp = now;
    const int64_t elapsed = game::util::SaturatingSub(now, info->timestamp);
    // With a limit of 10 seconds and 5 presses, sends at 0, 2, 4, 6 and 8 seconds reach the count
    // on the fifth, with 8 elapsed. The request goes out and counting starts afresh.
    if (elapsed <= limit && info->count >= presses) {
        protocol::MuteAccountReq req;
        req.set_jid(info->jid);
        Packet_Full(MUTE_ACCOUNT_REQ, req);
        info->timestamp = 0;
        info->count = 0;
    } else if (elapsed > limit) {
        // The run has outlasted the limit, so it is dropped without a request; the next press that
        // sends a text opens a new one.
        info->timestamp = 0;
        info->count = 0;
    }
}

}  // namespace

void SetInputPanelStatus(engine::Node* window, int status, bool keepPlaceHolder) {
    if (!window) return;
    // Stored before the widgets are looked up, so the status changes even when the layout lacks
    // the edit box or the button.
    chatwindow::chatWindowState()->m_iInputPanelStatus = status;
    engine::Node* panel = inputPanel(window);
    auto* box = find<engine::EditBox>(panel, kChatWindowEditBox);
    auto* toggle = find<engine::Button>(panel, kChatWindowEmojiButton);
    if (!box || !toggle) return;
    // The button shows where a press leads: back to the keyboard while the emoji panel is up,
    // otherwise to the emoji panel.
    toggle->loadTextures(
        status == g_TOUCH_PANEL_EMOJI ? "ui_button_keyboard.png" : "ui_button_look.png", "", "",
        engine::TextureResType::Plist);
    // Closing brings the hint text back unless the caller asks to keep what is there, and leaves
    // the list's scroll position alone.
    if (status == g_TOUCH_PANEL_CLOSE) {
        if (!keepPlaceHolder)
            box->setPlaceHolder(GetGameTextChar("LC_ALLIANCE_Create_title_choosename"));
        return;
    }
    box->setPlaceHolder("");
    Chat_Window_JumpToButtom(window);
}

int GetInputPanelStatus() {
    return chatwindow::chatWindowState()->m_iInputPanelStatus;
}

// Set when the panel was lifted by the default height because the real one was unknown; the next
// height event then corrects the lift and clears the flag.
void SetKeyboardAdjustPosFlag(ChatWindowInfo* info, bool flag) {
    if (info) info->bKeyboardAdjustFlag = flag;
}
bool GetKeyboardAdjustPosFlag(const ChatWindowInfo* info) {
    return info && info->bKeyboardAdjustFlag;
}
void SetEmojiPanelShowFlag(ChatWindowInfo* info, bool flag) {
    if (info) info->bEmojiPanelShow = flag;
}
bool GetEmojiPanelShowFlag(const ChatWindowInfo* info) {
    return info && info->bEmojiPanelShow;
}
// Tells the "ended" event whether it may take down a shown emoji panel. It is cleared while
// switching from keyboard to emoji, when the panel must survive that event.
void SetHideEmojiPanelFlag(ChatWindowInfo* info, bool flag) {
    if (info) info->bNeedHideEmojiPanel = flag;
}
bool GetHideEmojiPanelFlag(const ChatWindowInfo* info) {
    return info && info->bNeedHideEmojiPanel;
}
// Remembers the present lift; AdjustInputPanelPos works out its next move from it.
void SetInputPanelHeight(ChatWindowInfo* info, float height) {
    if (info) info->inputPanelHeight = height;
}
float GetInputPanelHeight(const ChatWindowInfo* info) {
    return info ? info->inputPanelHeight : 0;
}

void AdjustInputPanelPos(ChatWindowInfo* info, engine::Node* window, float height, bool lift) {
    auto* emoji = find<engine::Widget>(window, kChatWindowEmojiPanel);
    auto* list = find<engine::ListView>(window, kChatWindowMessageList);
    auto* through = find<engine::Widget>(window, kChatWindowListTouchThrough);
    auto* cover = find<engine::Widget>(window, kChatWindowListCover);
    engine::Node* panel = inputPanel(window);
    // Nothing moves unless every part is there, so the remembered height can't drift from the real
    // position.
    if (!info || !emoji || !list || !through || !cover || !panel) return;
    // The difference from the present lift. Going from a lift of 300 to 250 gives -50: the input
    // goes down by 50 and the list gains 50. When lowering, height is 0 and d is minus the
    // remembered lift.
    const float d = height - GetInputPanelHeight(info);
    if (lift) {
        panel->setPositionY(panel->getPositionY() + d);
        SetInputPanelHeight(info, height);
        // The cover over the list takes touches only while the input is lifted.
        cover->setTouchEnabled(true);
    } else {
        panel->setPositionY(panel->getPositionY() - GetInputPanelHeight(info));
        SetInputPanelHeight(info, 0);
        cover->setTouchEnabled(false);
    }
    // Each of the three loses d in height and rises by d, so y plus height stays the same. At y
    // 100 and height 800, a d of 300 gives y 400 and height 500, with the sum still 900. The cast
    // gives the braced list a single element type.
    for (engine::Widget* w : {static_cast<engine::Widget*>(list), through, cover}) {
        const engine::Size s = w->getContentSize();
        w->setContentSize({s.width, s.height - d});
        w->setPositionY(w->getPositionY() + d);
    }
    // The list is laid out at its new size before the jump below, which needs the new bounds to
    // find the bottom.
    list->doLayout();
    emoji->setVisible(false);
    list->jumpToBottom();
}

// The lowering already hides the panel's widget; the second call is still needed to clear the
// window's show flag.
void CloseEmojiPanel(const ChatWindowHandler& h) {
    lowerPanel(h);
    SetEmojiPanelVisibale(h, false);
}

void Chat_Window_Close_AllPopUpPanel(int tag) {
    ChatWindowHandler h;
    if (!ChatWindowManager_GetChatWindowHandler(tag, h)) return;
    Chat_Window_CloseActiveChatBubblePopBar(h.ptrUINode);
    if (GetEmojiPanelShowFlag(h.ptrInfo)) CloseEmojiPanel(h);
    // Read before SetInputPanelStatus below overwrites it. If closing the keyboard has already
    // lowered the panel through "ended", lowerPanel finds a lift of 0 and shifts nothing.
    if (GetInputPanelStatus() == g_TOUCH_PANEL_KEYBOARD) {
        if (auto* box = editBox(h.ptrUINode)) {
            box->closeKeyboard();
            lowerPanel(h);
        }
    }
    SetInputPanelStatus(h.ptrUINode, g_TOUCH_PANEL_CLOSE);
    SetHideEmojiPanelFlag(h.ptrInfo, true);
    // Drops a pending height correction, so that a late height event can't lift an input area that
    // is now closed.
    SetKeyboardAdjustPosFlag(h.ptrInfo, false);
}

void RefreshInputPanel(engine::Node* window) {
    engine::Node* panel = inputPanel(window);
    if (auto* voice = find<engine::Widget>(panel, kChatWindowVoiceButton)) {
        voice->setTouchEnabled(false);
        voice->setVisible(false);
    }
    if (auto* image = find<engine::ImageView>(panel, kChatWindowInputMethodImage)) {
        image->setVisible(false);
        image->setContentSize({45, 35});
    }
}

void OnEmojiBtnTouchEvent(int tag) {
    ChatWindowHandler h;
    if (!ChatWindowManager_GetChatWindowHandler(tag, h)) return;
    Chat_Window_CloseActiveChatBubblePopBar(h.ptrUINode);
    engine::EditBox* box = editBox(h.ptrUINode);
    auto* emoji = find<engine::Widget>(h.ptrUINode, kChatWindowEmojiPanel);
    if (!box || !emoji) return;
    // Kept from before the change of status, since the last step must know whether the keyboard
    // was open.
    const int status = GetInputPanelStatus();
    if (status == g_TOUCH_PANEL_EMOJI) {
        SetInputPanelStatus(h.ptrUINode, g_TOUCH_PANEL_KEYBOARD);
        liftPanel(h, static_cast<float>(chatwindow::keyboardHeight(true)));
        // Clears the show flag as well as hiding the panel, so a later "ended" takes the keyboard
        // branch and not the emoji one.
        SetEmojiPanelVisibale(h, false);
        box->openKeyboard();
        SetHideEmojiPanelFlag(h.ptrInfo, true);
        return;
    }
    // With the status already on emoji, the "ended" raised by closing the keyboard doesn't match
    // its keyboard branch and so doesn't lower the panel.
    SetInputPanelStatus(h.ptrUINode, g_TOUCH_PANEL_EMOJI);
    liftPanel(h, emoji->getContentSize().height);
    SetEmojiPanelVisibale(h, true);
    if (status == g_TOUCH_PANEL_KEYBOARD) {
        // Before the close: the "ended" it raises must leave the emoji panel up.
        SetHideEmojiPanelFlag(h.ptrInfo, false);
        box->closeKeyboard();
    }
}

void OnClickTxtInputEvent(int tag) {
    ChatWindowHandler h;
    if (!ChatWindowManager_GetChatWindowHandler(tag, h)) return;
    Chat_Window_CloseActiveChatBubblePopBar(h.ptrUINode);
    engine::EditBox* box = editBox(h.ptrUINode);
    if (!box) return;
    SetInputPanelStatus(h.ptrUINode, g_TOUCH_PANEL_KEYBOARD);
    const int known = chatwindow::keyboardHeight(false);
    // Until a height has been measured, the lift uses the default and asks for a correction when
    // the height event arrives.
    if (known > 0) {
        liftPanel(h, static_cast<float>(known));
    } else {
        liftPanel(h, static_cast<float>(kChatDefaultKeyboardHeight));
        SetKeyboardAdjustPosFlag(h.ptrInfo, true);
    }
    box->openKeyboard();
}

void OnEditBoxEvent(int tag, std::string_view event, float keyboardPixels) {
    ChatWindowHandler h;
    if (!ChatWindowManager_GetChatWindowHandler(tag, h)) return;
    engine::EditBox* box = editBox(h.ptrUINode);
    if (!box || !find<engine::Widget>(inputPanel(h.ptrUINode), kChatWindowEmojiButton)) return;
    const int status = GetInputPanelStatus();
    if (event == "ended") {
        // A shown emoji panel goes down with the keyboard only if the hide flag allows it.
        // Otherwise the input is lowered only when the status is still keyboard, which leaves a
        // switch to emoji untouched.
        if (GetHideEmojiPanelFlag(h.ptrInfo) && GetEmojiPanelShowFlag(h.ptrInfo)) {
            CloseEmojiPanel(h);
            SetInputPanelStatus(h.ptrUINode, g_TOUCH_PANEL_CLOSE);
        } else if (status == g_TOUCH_PANEL_KEYBOARD) {
            lowerPanel(h);
            SetInputPanelStatus(h.ptrUINode, g_TOUCH_PANEL_CLOSE);
        }
    } else if (event == "receive_kb_height") {
        const float frame = qorex::CQXUtils::GetViewFrameSize().height;
        if (frame <= 0 || keyboardPixels <= 0) return;
        const float view = engine::Director::instance().getVisibleSize().height;
        // Turns frame pixels into view units: a keyboard of 600 pixels, in a frame 1920 high with
        // a view of 1280, becomes 400. The check above keeps the division from meeting a zero
        // frame height.
        const int height = static_cast<int>(keyboardPixels * view / frame);
        // Only the first measured height is stored here; later events leave it as it is.
        if (chatwindow::keyboardHeight(false) == 0) chatwindow::setKeyboardHeight(height);
        if (GetKeyboardAdjustPosFlag(h.ptrInfo)) {
            liftPanel(h, static_cast<float>(height));
            SetKeyboardAdjustPosFlag(h.ptrInfo, false);
        }
    } else if (event == "keyboard_close") {
        // Ignored in the other states, so the emoji panel isn't lowered by it.
        if (status != g_TOUCH_PANEL_KEYBOARD) return;
        box->closeKeyboard();
        lowerPanel(h);
        SetInputPanelStatus(h.ptrUINode, g_TOUCH_PANEL_CLOSE);
    }
}

void OnSendBtnTouchEvent(int tag) {
    ChatWindowHandler h;
    if (!ChatWindowManager_GetChatWindowHandler(tag, h) || !inputPanel(h.ptrUINode)) return;
    engine::EditBox* box = editBox(h.ptrUINode);
    const std::string text = box ? box->getText() : std::string();
    // Only a press that hands a text to the chat service (sent, or waiting for the next login)
    // empties the box and counts for the spam rule; a refused text stays for the player.
    const qorex::CKZChatSdkHandler* chat = qorex::CKZChatSdkHandler::GetInstance();
    // Taken before sending: a higher count afterwards is the sign that the text was queued and not
    // sent at once.
    const size_t waiting = chat->PendingCount();
    if (!Chat_Helper_SendTextMessage(h.ptrInfo->jid, text)) return;
    // A text that waits for the chat service says so, or the player would type it again.
    if (chat->PendingCount() > waiting)
        TipsManager_ShowTips(GetGameTextChar("LC_CHAT_message_waits"));
    if (box) box->setText("");
    countPress(h.ptrInfo);
    Chat_Window_JumpToButtom(h.ptrUINode);
}
