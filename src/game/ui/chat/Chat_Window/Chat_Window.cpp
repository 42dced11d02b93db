// The module `ui/Chat_Window`: preparing, opening, hiding and closing a chat window, its message
// list with the per-tick loaders, trimming and history pages, and the module's load.
#include "game/ui/chat/Chat_Window/Chat_Window.h"

#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/Cmd.h"
#include "game/Util/Util.h"
#include "game/ui/chat/Chat_Main/Chat_Main.h"
#include "game/ui/chat/Chat_RedBag.h"
#include "game/ui/chat/Chat_Window/WindowState.h"
#include "game/ui/chat/Chat_Window_Helper.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CChatManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/UILayoutReader.h"
#include "script/Module.h"
#include "script/Registry.h"

#include <functional>

using chatwindow::find;

namespace chatwindow {

// The state is built on the first call and never destroyed, so a call made during static
// initialisation or shutdown still finds it. There is one for the whole module, shared by the
// windows of all channel tags.
script::ModuleState<State>& chatWindowState() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

void setEveryFrameFlag(int mode, int tag) {
    byname::Chat_Main_SetEveryFrameFlag(mode, tag);
}

// The base is the number of bubbles the list held when a history page began.
// Chat_Window_LoadOldMsgEveryFrame compares the current count with it to decide when the page is
// full, and 0 is stored while no page is loading.
void setHistoryBase(int n) {
    byname::Chat_Main_SetFrameLoadHistoryMsgBaseNum(n);
}

int historyBase() {
    return byname::Chat_Main_GetFrameLoadHistoryMsgBaseNum().value_or(0);
}

// With no answer from the named call the loaders run, so the chat list keeps filling unless
// something explicitly switches the refresh off.
bool frameRefreshOpen() {
    return byname::Chat_Main_IsFrameRefreshOpen().value_or(true);
}

// When the named call gives no value, the result is 512 with `useDefault` and 0 without it, so a
// caller that passes false must be ready for a height of zero.
int keyboardHeight(bool useDefault) {
    return byname::Chat_Main_GetKeyboardHeight(useDefault)
        .value_or(useDefault ? kChatDefaultKeyboardHeight : 0);
}

void setKeyboardHeight(int height) {
    byname::Chat_Main_SetKeyboardHeight(height);
}

}  // namespace chatwindow

namespace {

engine::ListView* listOf(const engine::Node* window) {
    return find<engine::ListView>(window, kChatWindowMessageList);
}

bool handle(int tag, ChatWindowHandler& h) {
    return ChatWindowManager_GetChatWindowHandler(tag, h);
}

// Follow the newest message unless the reader has scrolled more than five items above it.
bool nearBottom(const engine::ListView* list) {
    const int bottom = Chat_Window_GetBottomItemInView(list);
    if (bottom < 0) return true;
    return static_cast<int>(list->getItems().size()) - bottom <= MAX_INDEX_WHILE_NEW_MSG_RECEIVED;
}

// Builds the bubble for one message and puts it at either end of the list. An info with window
// index 0 or an empty jid belongs to no open chat and gets no bubbles; body types outside the
// switch add nothing either.
void AddChatMessageToList(engine::ListView* list, engine::Node* window, ChatWindowInfo* info,
                          qorex::CChatMessage* message, bool toTop) {
    if (!list || !window || !info || !message || info->windowIndex == 0 || info->jid.empty())
        return;
    const int type = message->GetSubParam()->GetInt("BodyType");
    std::shared_ptr<engine::Widget> bubble;
    switch (type) {
        case RED_BAG_CHAT_NTF:
            bubble = CreateRedBagChatBubble(window, info, message);
            break;
        case NORMAL_MESSAGE:
        case SHARE_POS_MESSAGE:
        case RALLY_CHAT_NTF:
        case RECRUIT_NTF:
        case SHARE_MAIL_MESSAGE:
            bubble = CreateTextChatBubble(info->windowIndex, window, info->jid, message);
            break;
        default:
            return;
    }
    if (!bubble) return;
    // A history bubble goes in above the rest and leaves at once. Trimming here would remove
    // bubbles from the top, the very ones just inserted; jumping to the bottom would pull the
    // reader away from them. The last id stays too, since it tracks only messages appended below.
    if (toTop) {
        list->insertCustomItem(std::move(bubble), 0);
        return;
    }
    list->pushBackCustomItem(std::move(bubble));
    const int id = message->GetSubParam()->GetInt("local_id");
    // The list's user int holds the largest local id appended so far and only grows: after 41, a
    // message with id 40 leaves it at 41. The new-message loader asks the channel for what follows
    // this id.
    if (id > list->getUserInt()) list->setUserInt(id);
    // Trimming comes before the position test, so the index and the count that nearBottom compares
    // both describe the list as it will be shown.
    Chat_Window_RecycleChatBubble(window, kChatListMaxBubbles);
    if (nearBottom(list)) list->jumpToBottom();
}

// Every way out of history loading goes through here, so that the waiting indicator, the scroll
// flag, the loader mode and the base are reset together. If one were left set, the window would
// keep waiting or never return to loading new messages. `list` may be null; the layout pass then
// falls away.
void endHistoryPage(int tag, engine::ListView* list) {
    WaitingConnnect_End();
    Chat_Window_ClearFlag();
    chatwindow::setEveryFrameFlag(g_FRAME_DO_LOAD_NEW_MSG, tag);
    chatwindow::setHistoryBase(0);
    if (list) list->doLayout();
}

void wireButton(engine::Node* window, int tag, std::function<void()> fn) {
    if (auto* b = find<engine::Widget>(window, tag)) UI_OnRelease(b, std::move(fn));
}

// Runs when the module loads: it starts from fresh state, then publishes the functions under the
// names other modules call them by. Most go through a lambda that fixes the exact parameter list,
// because a function pointer does not carry default arguments.
void loadChatWindow() {
    chatwindow::chatWindowState().reset();
    auto& r = script::Registry::instance();
    r.define(byname::Chat_Window_InitUIPageInfo, [](int t) { Chat_Window_InitUIPageInfo(t); });
    r.define(byname::Chat_Window_Open, [](int t, bool f) { Chat_Window_Open(t, f); });
    r.define(byname::Chat_Window_Hide, [](int t) { Chat_Window_Hide(t); });
    r.define(byname::Chat_Window_Close, [](int t) { Chat_Window_Close(t); });
    r.define(byname::Chat_Window_RecycleChatBubble,
             [](engine::Node* n, int max) { Chat_Window_RecycleChatBubble(n, max); });
    r.define(byname::Chat_Window_RefreshMessage, Chat_Window_RefreshMessage);
    r.define(byname::Chat_Window_FindMessage, Chat_Window_FindMessage);
    r.define(byname::Chat_Window_ClearListView,
             [](engine::Node* n) { Chat_Window_ClearListView(n); });
    r.define(byname::Chat_Window_LoadNewMsgEveryFrame,
             [](int t) { Chat_Window_LoadNewMsgEveryFrame(t); });
    r.define(byname::Chat_Window_LoadOldMsgEveryFrame,
             [](int t) { Chat_Window_LoadOldMsgEveryFrame(t); });
    r.define(byname::Chat_Window_ClearFlag, [] { Chat_Window_ClearFlag(); });
    // A listener the layouts may name on a sender's picture: no touch kind does anything.
    r.define(byname::Chat_Window_GetActorInfo, [](engine::Widget*, int) {});
    r.define(byname::Chat_Window_JumpToButtom,
             [](engine::Node* n) { Chat_Window_JumpToButtom(n); });
    r.define(byname::Chat_Window_CloseActiveChatBubblePopBar,
             [](engine::Node* n) { Chat_Window_CloseActiveChatBubblePopBar(n); });
    r.define(byname::Chat_Window_UpdateTextChatBubbleWithTranslateRes,
             [](engine::Node* n, qorex::CChatMessage* m) {
                 Chat_Window_UpdateTextChatBubbleWithTranslateRes(n, m);
             });
    r.define(byname::Chat_Window_GetMaxEmojiID,
             [](std::string p) { return Chat_Window_GetMaxEmojiID(p); });
    r.define(byname::GetInputPanelStatus, [] { return GetInputPanelStatus(); });
    // The two red-bag replies are bound by name rather than by function pointer.
    auto* sinks = qorex::ClientSinkCallbackMgr::GetInstance();
    sinks->RegisterScriptFunc(SEND_RED_BAG_ACK, byname::Chat_Window_SendRedBagAck);
    sinks->RegisterScriptFunc(GET_RED_BAG_ACK, byname::Chat_Window_GetRedBagAck);
}

script::ModuleRegistrar chatWindowModule(
    {"ui/Chat_Window", {"ui/Chat_Window_Helper"}, loadChatWindow, nullptr});

}  // namespace

int Chat_Window_GetListLastID(const engine::ListView* list) {
    return list ? list->getUserInt() : 0;
}

// Scans all items and keeps the last index that overlaps the view, which is the bottommost because
// items run from top to bottom. With innerY -300 and a view 500 high, the view spans 300 to 800:
// an item from 250 to 310 counts, while one from 200 to 300 only touches the edge and does not.
int Chat_Window_GetBottomItemInView(const engine::ListView* list) {
    if (!list) return -1;
    const auto& items = list->getItems();
    const float innerY = list->getInnerContainerPosition().y;
    // In the inner container's space, the view spans [-innerY, -innerY + view height].
    const float viewBottom = -innerY;
    const float viewTop = viewBottom + list->getContentSize().height;
    int bottom = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        const engine::Rect box = items[i]->getBoundingBox();
        if (box.getMaxY() > viewBottom && box.getMinY() < viewTop) bottom = static_cast<int>(i);
    }
    return bottom;
}

// The listeners wired below capture only the channel tag, by value. They outlive this call and its
// local handler, so each event looks the window up again instead of holding pointers to it.
void Chat_Window_InitUIPageInfo(int tag) {
    ChatWindowHandler h;
    if (!handle(tag, h)) return;
    engine::Node* window = h.ptrUINode;
    // The layout is added only when the node has no message list yet, so a node that already has
    // its content does not get a second copy.
    if (!listOf(window)) {
        if (auto content = qorex::UILayoutReader::instance().createLayout(kChatWindowLayout))
            window->addChild(std::move(content));
    }
    if (auto* list = listOf(window)) {
        list->setEnabled(true);
        list->setScrollBarEnabled(false);
        list->setScrollEventListener([tag](engine::ScrollView::ScrollEvent e) {
            switch (e) {
                case engine::ScrollView::ScrollEvent::ScrollToTop:
                    Chat_Window_OnScrollViewEvent(tag, ChatListScroll::ScrollToTop);
                    break;
                case engine::ScrollView::ScrollEvent::Scrolling:
                    Chat_Window_OnScrollViewEvent(tag, ChatListScroll::Scrolling);
                    break;
                case engine::ScrollView::ScrollEvent::ScrollEnded:
                    Chat_Window_OnScrollViewEvent(tag, ChatListScroll::ScrollEnded);
                    break;
            }
        });
    }
    // This widget lets touches pass on to what lies beneath, so one press both closes the pop-up
    // panels and can start scrolling the list.
    if (auto* through = find<engine::Widget>(window, kChatWindowListTouchThrough)) {
        through->setSwallowTouches(false);
        through->setTouchEnabled(true);
        through->addTouchEventListener([tag](engine::Widget*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Began) Chat_Window_Close_AllPopUpPanel(tag);
        });
    }
    // The cover closes the panels on release. It starts with touch disabled, otherwise it would
    // catch the touches meant for the list.
    if (auto* cover = find<engine::Widget>(window, kChatWindowListCover)) {
        UI_OnRelease(cover, [tag] { Chat_Window_Close_AllPopUpPanel(tag); });
        cover->setTouchEnabled(false);
    }
    engine::Node* panel = UI_GetNode(window, kChatWindowInputPanel);
    if (auto* voice = find<engine::Widget>(panel, kChatWindowVoiceButton)) {
        voice->setTouchEnabled(false);
        voice->setVisible(false);
    }
    UI_SetVisibleByTag(panel, kChatWindowInputMethodButton, false);
    UI_SetVisibleByTag(panel, kChatWindowInputMethodImage, false);
    wireButton(panel, kChatWindowEmojiButton, [tag] { OnEmojiBtnTouchEvent(tag); });
    wireButton(panel, kChatWindowSendButton, [tag] { OnSendBtnTouchEvent(tag); });
    wireButton(panel, kChatWindowTextInputButton, [tag] { OnClickTxtInputEvent(tag); });
    if (auto* box = find<engine::EditBox>(panel, kChatWindowEditBox)) {
        box->setMaxLength(static_cast<int>(MAX_MESSAGE_SIZE));
        box->setPlaceHolder(GetGameTextChar("LC_ALLIANCE_Create_title_choosename"));
        box->setFontSize(24);
        box->setFontColor({0, 0, 0});
        box->setInputMode(engine::EditBox::InputMode::SingleLine);
        box->setEventListener([tag](engine::EditBox* sender, engine::EditBox::Event e) {
            using Event = engine::EditBox::Event;
            if (e == Event::Ended) {
                OnEditBoxEvent(tag, "ended");
            } else if (e == Event::KeyboardHeight) {
                OnEditBoxEvent(tag, "receive_kb_height", sender->getKeyboardHeight());
            } else if (e == Event::KeyboardClose) {
                OnEditBoxEvent(tag, "keyboard_close");
            }
        });
    }
    // The background shows only in the parliament channel and only for a positive god id. Id 3,
    // for example, loads ui_bg_god_3.png from the sprite sheets; in all other cases the image is
    // hidden and no texture is loaded.
    if (auto* god = find<engine::ImageView>(window, kChatWindowGodBackground)) {
        const int godId = qorex::CAccountData::GetInstance()->GetIntParam("GodID");
        const bool show = godId > 0 && tag == CHANNEL_TAG_PARLIAMENT;
        if (show)
            god->loadTexture("ui_bg_god_" + std::to_string(godId) + ".png",
                             engine::TextureResType::Plist);
        god->setVisible(show);
    }
    window->setVisible(false);
}

void Chat_Window_Open(int tag, bool force) {
    ChatWindowInfo* info = ChatWindowManager_GetChatWindowInfo(tag);
    engine::Node* window = ChatWindowManager_GetChatWindowUINode(info);
    if (info && window) {
        window->setVisible(true);
        RefreshInputPanel(window);
        chatwindow::setEveryFrameFlag(g_FRAME_DO_LOAD_NEW_MSG, tag);
        // Without `force`, a reader who has scrolled up keeps their place when the window is shown
        // again.
        if (auto* list = listOf(window); list && (force || nearBottom(list))) list->jumpToBottom();
    }
    // This part runs even when the tag has no window. A stored value of 0 means there is no mark
    // to remove, so the menu bar is left alone.
    if (ChatWidnowManager_GetRedBagExpiredSec(tag) == 0) return;
    ChatWidnowManager_SetRedBagExpiredSec(tag, 0);
    MainManue_ShowRedBagChatTips(tag, false);
}

// Hiding keeps the channel binding and the bubbles, so Chat_Window_Open can show the same list
// again. Only passing state is dropped: panels, the scroll flag, the input panel's lift and the
// loader mode.
void Chat_Window_Hide(int tag) {
    ChatWindowHandler h;
    if (!handle(tag, h)) return;
    Chat_Window_Close_AllPopUpPanel(tag);
    h.ptrUINode->setVisible(false);
    Chat_Window_ClearFlag();
    AdjustInputPanelPos(h.ptrInfo, h.ptrUINode, 0, false);
    chatwindow::setEveryFrameFlag(g_FRAME_DO_NOTHING, 0);
    chatwindow::setHistoryBase(0);
}

// Unlike Chat_Window_Hide, this unbinds the chat and empties the list, and it does not change the
// node's visibility.
void Chat_Window_Close(int tag) {
    ChatWindowHandler h;
    if (!handle(tag, h)) return;
    ChatWindowManager_SetChatWindowJid(h.ptrInfo, "");
    ChatWindowManager_ResetChatWindowInfo(tag);
    AdjustInputPanelPos(h.ptrInfo, h.ptrUINode, 0, false);
    Chat_Window_ClearFlag();
    // The loader is stopped before the list is emptied; left in new-message mode, it would treat
    // the empty list as one to fill again.
    chatwindow::setEveryFrameFlag(g_FRAME_DO_NOTHING, Chat_Main_GetActiveChannel());
    chatwindow::setHistoryBase(0);
    Chat_Window_ClearListView(h.ptrUINode);
}

// Takes over the caller's reference. The kind is read from the frame's user int before the pointer
// is moved, and it selects the cache the bubble goes to; a frame of any kind but these three is
// released instead.
void recycleOneChatBubble(std::shared_ptr<engine::Widget> frame) {
    if (!frame) return;
    const int kind = frame->getUserInt();
    if (kind != RED_BAG_CHAT_NTF && kind != PRESIDENT_CHAT && kind != NORMAL_MESSAGE) return;
    qorex::CChatManager::GetInstance()->AddBubbleCache(kind, std::move(frame));
}

namespace {

// The list must not be empty. The shared pointer is taken first because removeItem drops the
// list's own reference, which could be the last. The tag is cleared because it identifies a
// message, and a cached bubble no longer stands for one.
void removeFirst(engine::ListView* list) {
    auto frame = std::dynamic_pointer_cast<engine::Widget>(list->getItems().front());
    list->removeItem(0);
    if (frame) frame->setTag(engine::kInvalidTag);
    recycleOneChatBubble(std::move(frame));
}

}  // namespace

void Chat_Window_RecycleChatBubble(engine::Node* window, int maxBubbles) {
    engine::ListView* list = listOf(window);
    // A negative limit has to be refused: the count would exceed it even at zero items, and
    // removeFirst would then read the front of an empty list. A limit of 0 is valid and empties
    // the list.
    if (!list || maxBubbles < 0) return;
    while (static_cast<int>(list->getItems().size()) > maxBubbles) removeFirst(list);
}

void Chat_Window_ClearListView(engine::Node* window) {
    engine::ListView* list = listOf(window);
    if (!list) return;
    while (!list->getItems().empty()) removeFirst(list);
}

// One tick of the new-message mode. The amount per tick is capped, so a long backlog is spread
// over several frames instead of building all its bubbles in one.
void Chat_Window_LoadNewMsgEveryFrame(int tag) {
    if (!chatwindow::frameRefreshOpen()) return;
    ChatWindowHandler h;
    if (!handle(tag, h)) return;
    engine::ListView* list = listOf(h.ptrUINode);
    const qorex::CChatChannel* channel = Chat_Helper_GetChatChannel(h.ptrInfo->jid);
    if (!list || !channel) return;
    // An empty list has no position to continue from, so it starts with up to 5 messages from the
    // tail of the cache. After that, each tick asks for up to 4 messages newer than the list's
    // last id.
    const qorex::CDataList batch =
        list->getItems().empty()
            ? channel->GetTailMessageFromCache(kChatListFirstFill)
            : channel->GetMsgListByTimeStamp(Chat_Window_GetListLastID(list), kChatListPerTick,
                                             qorex::CHAT_NEED_NEW_MESSAGE);
    for (qorex::CChatMessage* m : batch)
        AddChatMessageToList(list, h.ptrUINode, h.ptrInfo, m, false);
}

// One tick of the history mode, which Chat_Window_OnScrollViewEvent starts. It repeats until the
// page is full or nothing older can be found, then endHistoryPage switches back to new messages.
void Chat_Window_LoadOldMsgEveryFrame(int tag) {
    if (!chatwindow::frameRefreshOpen()) return;
    ChatWindowHandler h;
    if (!handle(tag, h)) return;
    engine::ListView* list = listOf(h.ptrUINode);
    const qorex::CChatChannel* channel = Chat_Helper_GetChatChannel(h.ptrInfo->jid);
    engine::Widget* first = list ? list->getItem(0) : nullptr;
    // The top bubble's tag is the local id from which older messages are requested. If there is no
    // such bubble, or the channel no longer holds its message, there is nothing to page back from
    // and the page ends.
    if (!first || !channel || !channel->GetMessageByID(first->getTag())) {
        endHistoryPage(tag, list);
        return;
    }
    const qorex::CDataList older = channel->GetMsgListByTimeStamp(first->getTag(), kChatListPerTick,
                                                                  qorex::CHAT_NEED_HISTORY_MESSAGE);
    if (older.empty()) {
        endHistoryPage(tag, list);
        return;
    }
    // Each insertion goes to index 0, so the batch is walked backwards to keep its order: for a,
    // b, c the inserts are c, b, a, and the list reads a, b, c from the top.
    for (auto it = older.rbegin(); it != older.rend(); ++it)
        AddChatMessageToList(list, h.ptrUINode, h.ptrInfo, *it, true);
    // A page ends once 20 bubbles have been added since it began. A list that held 37 stops at 57
    // or a little more, because a whole batch is inserted before the check.
    if (static_cast<int>(list->getItems().size()) >= chatwindow::historyBase() + kChatHistoryPage)
        endHistoryPage(tag, list);
}

void Chat_Window_OnScrollViewEvent(int tag, ChatListScroll event) {
    ChatWindowHandler h;
    if (!handle(tag, h)) return;
    engine::ListView* list = listOf(h.ptrUINode);
    if (!list) return;
    switch (event) {
        case ChatListScroll::ScrollToTop:
            // Reaching the top only records the wish for history. Loading waits for ScrollEnded,
            // so bubbles are not inserted while the list is still moving.
            chatwindow::chatWindowState()->m_iLoadHistoryFlag = true;
            break;
        case ChatListScroll::Scrolling:
            Chat_Window_CloseActiveChatBubblePopBar(h.ptrUINode);
            break;
        case ChatListScroll::ScrollEnded:
            if (!chatwindow::chatWindowState()->m_iLoadHistoryFlag) break;
            chatwindow::setEveryFrameFlag(g_FRAME_DO_LOAD_HISTORY_MSG, tag);
            // The count is taken before the first older bubble is inserted, as it is the starting
            // point for measuring the page.
            chatwindow::setHistoryBase(static_cast<int>(list->getItems().size()));
            WaitingConnnect_Start();
            break;
        case ChatListScroll::BounceTop:
            break;
    }
}

void Chat_Window_JumpToButtom(engine::Node* window) {
    if (engine::ListView* list = listOf(window)) list->jumpToBottom();
}

// There is one flag for all windows, so hiding or closing any of them also drops a pending history
// request from another.
void Chat_Window_ClearFlag() {
    chatwindow::chatWindowState()->m_iLoadHistoryFlag = false;
}

bool Chat_Window_GetLoadHistoryFlag() {
    return chatwindow::chatWindowState()->m_iLoadHistoryFlag;
}
