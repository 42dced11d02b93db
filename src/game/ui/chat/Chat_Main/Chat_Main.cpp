// The module `ui/Chat_Main`: the chat page's tabs, custom list, translation switch, keyboard
// height and per-frame loading, and what an arriving message marks.
#include "game/ui/chat/Chat_Main/Chat_Main.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/RichText.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Timeline.h"
#include "engine/Widget.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatMarkup.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/GameRecord.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/chat/ChatRoom_Main.h"
#include "game/ui/chat/Chat_Private.h"
#include "game/ui/chat/Chat_Window/Chat_Window.h"
#include "game/ui/common/UI_AppSlider.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/union/union/union.h"
#include "qorex/CAccountData.h"
#include "qorex/CChatManager.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include "CProto.pb.h"

#include <charconv>
#include <memory>

namespace {

// Runs the chat page: the active channel, tab highlights and red dots, the list of private chats,
// the auto-translate switch, the kept keyboard height and the per-frame loading. Chat_Main_PreInit
// has to make and wire the page first, since opening and refreshing only look it up. Opening or
// switching refreshes the tabs and then the active list, where public channels go to the
// Chat_Window functions and the custom list is drawn here. Chat_Main_RecvMessage marks what
// arrives. They share one ChatMainState, and other modules reach many of them by names defined at
// load.
struct ChatMainState {
    int activeChannel = CHANNEL_TAG_WORLD;
    // Counts every call to open the page, including those that find no page.
    int openRequests = 0;
    // Becomes 1 only at the end of a completed open and 0 at the start of a close.
    int openMark = 0;
    // 0 means that no height is known yet.
    int keyboardHeight = 0;
    std::shared_ptr<engine::Timeline> slider;
    // Set by a toggle of the translation switch and cleared once closing the page has saved it.
    bool switchChanged = false;
    int frameStatus = kChatFrameDoNothing;
    int frameWindow = 0;
    int historyBase = 0;
};

script::ModuleState<ChatMainState>& chatMainState() {
    static auto* s = new script::ModuleState<ChatMainState>();
    return *s;
}

qorex::CChatManager* store() {
    return qorex::CChatManager::GetInstance();
}

engine::Widget* chatMainPage() {
    return UI_GetUIMainPage(kChatMainPage, false);
}

script::Registry& reg() {
    return script::Registry::instance();
}

// Gives null both for a missing node and for one of another type, so callers need a single check.
template <class T>
T* find(const engine::Node* parent, int tag) {
    return dynamic_cast<T*>(UI_GetNode(parent, tag));
}

void markPage(engine::Widget* p) {
    p->addSubFlag(EUIWidgetFlag_HideMapLevel);
}

std::string tabLabel(int channelTag) {
    switch (channelTag) {
        case CHANNEL_TAG_WORLD:
            return GetGameTextChar("LC_CHAT_Button_nations");
        case CHANNEL_TAG_CLUB:
            return GetGameTextChar("LC_CHAT_Button_alliance");
        case CHANNEL_TAG_PARLIAMENT: {
            // With GodID 3 the label's key is LC_COMMON_Geekgod_name_3; without a god the general
            // channel name is used.
            const int god = qorex::CAccountData::GetInstance()->GetIntParam("GodID");
            return god > 0 ? GetGameTextChar("LC_COMMON_Geekgod_name_" + std::to_string(god))
                           : GetGameTextChar("LC_CHAT_ChatRoom_channel_11");
        }
        default:
            return GetGameTextChar("LC_CHAT_ChatRoom_paging");
    }
}

void initUINodeOnce(engine::Widget* p) {
    engine::Node* back = UI_GetNode(p, kChatMainBackPanel);
    UI_OnRelease(UI_GetNode(back, kChatMainBackButton), Chat_Main_CloseMainWindow);
    UI_SetTextByTag(p, kChatMainTitle, "Chat");
    chatMainState()->slider = UI_AppSlider_CreateOneAction(UI_GetNode(p, kChatMainSliderNode));
    // Everything below, tabs included, stays unwired without a slider, so the translate handler is
    // attached only when there is one to move.
    if (!chatMainState()->slider) {
        script::log().warn("chat page: no translation slider, wiring stopped");
        return;
    }
    UI_OnRelease(UI_GetNode(p, kChatMainTranslateButton), Chat_Main_OnAutoTranslate);
    engine::Node* tabs = UI_GetNode(p, kChatMainTabPanel);
    for (const ChatMainTab& tab : kChatMainTabs) {
        UI_SetTextByTag(tabs, tab.label, tabLabel(tab.channelTag));
        // Copied so that the handler holds its own tag when it runs, long after the loop is over.
        const int button = tab.button;
        UI_OnRelease(UI_GetNode(tabs, button), [button] { Chat_Main_SwitchChatChannel(button); });
    }
    for (int tag = CHANNEL_TAG_WORLD; tag <= CHANNEL_TAG_PARLIAMENT; ++tag)
        byname::Chat_Window_InitUIPageInfo(tag);
    engine::Node* custom = UI_GetNode(p, kChatMainCustomPanel);
    UI_OnRelease(UI_GetNode(custom, kChatMainRoomButton),
                 [] { byname::ChatRoom_Main_OpenWidown(); });
    UI_OnRelease(UI_GetNode(custom, kChatMainSearchButton), [] {});
    UI_SetVisible(UI_GetNode(custom, kChatMainRoomButton), false);
    UI_SetVisible(UI_GetNode(custom, kChatMainSearchButton), false);
    UI_SetVisible(custom, false);
    auto* list = find<engine::ListView>(p, kChatMainCustomList);
    UI_SetVisible(list, false);
    if (list) list->setScrollBarEnabled(false);
}

// Public channels are hidden through their chat window; any other tag stands for the custom list,
// which belongs to this page.
void hideChannelTabListInfo(int tag) {
    if (Chat_Main_IsPublicChatChannel(tag)) {
        byname::Chat_Window_Hide(tag);
    } else if (engine::Widget* p = chatMainPage()) {
        UI_SetVisible(UI_GetNode(p, kChatMainCustomList), false);
    }
}

void setBackgroundLogoVisible(bool visible) {
    if (engine::Widget* p = chatMainPage()) UI_SetVisible(UI_GetNode(p, kChatMainLogo), visible);
}

std::shared_ptr<engine::Widget> createCustomListItem(const engine::Widget* templ,
                                                     qorex::CChatChannel* channel) {
    auto row = std::dynamic_pointer_cast<engine::Widget>(templ->clone());
    if (!row) return nullptr;
    row->setVisible(true);
    engine::Node* part = UI_GetNode(row.get(), kChatRowPrivate);
    // Both variants of the row start hidden. A channel that is not private, or a template without
    // the private part, gives back a row with neither shown.
    UI_SetVisible(part, false);
    UI_SetVisible(UI_GetNode(row.get(), kChatRowRoom), false);
    if (channel->GetType() != qorex::CHANNEL_TYPE_PRIVATE || !part) return row;
    part->setVisible(true);
    const qorex::QXProperty* info = channel->GetChannelInfo();
    UI_SetTextByTag(part, kChatRowName, info->GetChar("nick"));
    const ChatLatestMessage latest =
        Chat_Helper_GetLatestMessageText(channel, kChatCustomSummaryCharacters);
    if (auto* holder = find<engine::Widget>(part, kChatRowText)) {
        // The clone brings the template's children along, so they are removed before the new text
        // goes in.
        holder->removeAllChildren();
        auto rich = engine::RichText::create();
        // The text takes the holder's size instead of growing with its content.
        rich->ignoreContentAdaptWithSize(false);
        rich->setContentSize(holder->getContentSize());
        rich->setAnchorPoint({0, 0});
        rich->setPosition(0, 0);
        const std::string text =
            latest.summary.empty()
                ? std::string()
                : Chat_Helper_EscapeRichText(latest.senderName) + " : " + latest.summary;
        ChatMarkup_Push(*rich, text, 1, {255, 255, 255}, 20);
        holder->addChild(rich);
    }
    // Without a positive icon number the row keeps the template's picture.
    if (info->GetInt("icon") > 0) {
        if (auto* head = find<engine::ImageView>(part, kChatRowHead))
            head->loadTexture(Util_GetIconImageFile(info->GetInt("icon")));
    }
    const int unread = channel->GetNewMessageNum();
    UI_SetVisible(UI_GetNode(part, kChatRowDot), unread != 0);
    UI_SetVisible(UI_GetNode(part, kChatRowCount), unread != 0);
    if (unread != 0) UI_SetTextByTag(part, kChatRowCount, std::to_string(unread));
    // Read at the touch: a pin or a rename in between shows through.
    const std::string jid = channel->GetChannelID();
    // Captures the id and not the channel pointer, so a channel that is gone by the time of the
    // touch is looked up, found missing and ignored.
    UI_OnRelease(UI_GetNode(part, kChatRowButton), [jid] {
        qorex::CChatChannel* c = Chat_Helper_GetChatChannel(jid);
        if (!c) return;
        const qorex::QXProperty* i = c->GetChannelInfo();
        byname::Chat_Private_OpenWindow(i->GetChar("jid"), i->GetChar("nick"), i->GetInt("icon"));
    });
    return row;
}

void defineNames() {
    auto& r = reg();
    r.define(byname::Chat_Main_ClearEveryFrameWork, Chat_Main_ClearEveryFrameWork);
    r.define(byname::Chat_Main_RecvMessage, Chat_Main_RecvMessage);
    r.define(byname::Chat_Main_PreInit, Chat_Main_PreInit);
    r.define(byname::Chat_Main_OpenMainWindow, Chat_Main_OpenMainWindow);
    r.define(byname::Chat_Main_RefreshChannelTabs, Chat_Main_RefreshChannelTabs);
    r.define(byname::Chat_Main_RefreshCustomList, Chat_Main_RefreshCustomList);
    r.define(byname::Chat_Main_GetActiveChannel, Chat_Main_GetActiveChannel);
    r.define(byname::Chat_Main_SetActiveChannel, Chat_Main_SetActiveChannel);
    r.define(byname::Chat_Main_IsPublicChatChannel, Chat_Main_IsPublicChatChannel);
    r.define(byname::Chat_Main_RefreshActiveChatWindow, Chat_Main_RefreshActiveChatWindow);
    r.define(byname::Chat_Main_SetEveryFrameFlag, Chat_Main_SetEveryFrameFlag);
    r.define(byname::Chat_Main_SetFrameLoadHistoryMsgBaseNum,
             Chat_Main_SetFrameLoadHistoryMsgBaseNum);
    r.define(byname::Chat_Main_GetFrameLoadHistoryMsgBaseNum,
             Chat_Main_GetFrameLoadHistoryMsgBaseNum);
    r.define(byname::Chat_Main_IsFrameRefreshOpen, [] { return true; });
    r.define(byname::Chat_Main_GetKeyboardHeight, Chat_Main_GetKeyboardHeight);
    r.define(byname::Chat_Main_SetKeyboardHeight, Chat_Main_SetKeyboardHeight);
    r.define(byname::Chat_Main_DoEveryFrame, Chat_Main_DoEveryFrame);
}

script::ModuleRegistrar chatMainModule({"ui/Chat_Main",
                                        {},
                                        [] {
                                            // The state is reset first and the names are defined
                                            // next, so Chat_Main_LoadStartup runs with both in
                                            // place.
                                            chatMainState().reset();
                                            defineNames();
                                            Chat_Main_LoadStartup();
                                        },
                                        nullptr});

}  // namespace

int Chat_Main_GetActiveChannel() {
    return chatMainState()->activeChannel;
}

void Chat_Main_SetActiveChannel(int channelTag) {
    chatMainState()->activeChannel = channelTag;
}

bool Chat_Main_IsPublicChatChannel(int channelTag) {
    // Relies on the public tags being consecutive from CHANNEL_TAG_WORLD to
    // CHANNEL_TAG_PARLIAMENT; the loops over windows use the same range.
    return channelTag >= CHANNEL_TAG_WORLD && channelTag <= CHANNEL_TAG_PARLIAMENT;
}

// Makes the page ahead of its first use, wires it and leaves it hidden, so that opening later only
// has to show and refresh it.
void Chat_Main_PreInit() {
    engine::Widget* p = UI_GetUIMainPage(kChatMainPage, true);
    if (!p) return;
    markPage(p);
    initUINodeOnce(p);
    p->setVisible(false);
    const std::string kept = GetGameRecordConf("keyboard_height");
    int height = 0;
    // Accepts leading digits only: "320" gives 320, while an empty record, "abc", "0" or a
    // negative number leaves the height unknown. Text after the digits is not looked at.
    if (!kept.empty() &&
        std::from_chars(kept.data(), kept.data() + kept.size(), height).ec == std::errc() &&
        height > 0)
        chatMainState()->keyboardHeight = height;
    SaveGameRecord();
}

void Chat_Main_OpenMainWindow() {
    ++chatMainState()->openRequests;
    engine::Widget* p = chatMainPage();
    if (!p) return;
    p->setVisible(true);
    markPage(p);
    // The tabs are refreshed before the list, as in Chat_Main_SwitchChatChannel; true forces the
    // window's refresh.
    Chat_Main_RefreshTitle();
    Chat_Main_RefreshChannelTabs();
    Chat_Main_RefreshActiveChannelList(true);
    chatMainState()->openMark = 1;
}

int Chat_Main_GetOpenRequestCount() {
    return chatMainState()->openRequests;
}

int Chat_Main_GetOpenMark() {
    return chatMainState()->openMark;
}

void Chat_Main_CloseMainWindow() {
    chatMainState()->openMark = 0;
    for (int tag = CHANNEL_TAG_WORLD; tag <= CHANNEL_TAG_PARLIAMENT; ++tag) {
        ChatWindowHandler h;
        // A channel without a window handler has nothing to hide or recycle.
        if (!ChatWindowManager_GetChatWindowHandler(tag, h)) continue;
        byname::Chat_Window_Hide(tag);
        // A closed page keeps few bubbles per window.
        byname::Chat_Window_RecycleChatBubble(h.ptrUINode, 5);
    }
    // The choice is written on closing and not at each toggle, so several toggles in one visit
    // cost one save.
    if (chatMainState()->switchChanged) {
        SetGameRecordConf("AutoTranslate",
                          std::to_string(store()->GetProperty()->GetInt("AutoTranslate")));
        SaveGameRecord();
        chatMainState()->switchChanged = false;
    }
    if (engine::Widget* p = chatMainPage()) p->setVisible(false);
    MainMenuBar_RefreshActiveChatPanel();
}

void Chat_Main_RefreshChannelTabs() {
    engine::Widget* p = chatMainPage();
    if (!p) return;
    engine::Node* tabs = UI_GetNode(p, kChatMainTabPanel);
    // All highlights and dots are cleared first, so the code below only has to switch on what
    // applies.
    for (const ChatMainTab& tab : kChatMainTabs) {
        UI_SetVisible(UI_GetNode(tabs, tab.selected), false);
        UI_SetVisible(UI_GetNode(p, tab.redDot), false);
    }
    int active = chatMainState()->activeChannel;
    // Any channel outside the public range is shown as the custom tab. This changes the local copy
    // only; the stored channel stays as it was.
    if (!Chat_Main_IsPublicChatChannel(active)) active = CHANNEL_TAG_CUSTOM;
    // Indexing by tag minus one needs kChatMainTabs to be in tag order, starting with tag 1.
    UI_SetVisible(UI_GetNode(tabs, kChatMainTabs[active - 1].selected), true);
    // The tab being looked at counts as read, so its counter is reset and the loop below skips its
    // dot.
    if (Chat_Main_IsPublicChatChannel(active)) Chat_Helper_ResetTabNewMessage(active);
    for (const ChatMainTab& tab : kChatMainTabs) {
        if (tab.channelTag != active && Chat_Helper_GetTabNewMessage(tab.channelTag) != 0)
            UI_SetVisible(UI_GetNode(p, tab.redDot), true);
    }
}

void Chat_Main_SwitchChatChannel(int buttonTag) {
    // A button that matches no tab falls back to the custom list.
    int channel = CHANNEL_TAG_CUSTOM;
    for (const ChatMainTab& tab : kChatMainTabs)
        if (tab.button == buttonTag) channel = tab.channelTag;
    chatMainState()->activeChannel = channel;
    Chat_Main_RefreshChannelTabs();
    Chat_Main_RefreshActiveChannelList(true);
}

void Chat_Main_RefreshActiveChannelList(bool force) {
    // Every list is hidden before one is shown, so two can't lie over each other whichever channel
    // was active before.
    for (int tag = CHANNEL_TAG_WORLD; tag <= CHANNEL_TAG_CUSTOM; ++tag) hideChannelTabListInfo(tag);
    // The logo is on by default; only Chat_Main_RefreshActiveChatWindow turns it off, for the
    // parliament channel.
    setBackgroundLogoVisible(true);
    if (Chat_Main_IsPublicChatChannel(chatMainState()->activeChannel))
        Chat_Main_RefreshActiveChatWindow(force);
    else
        Chat_Main_RefreshCustomList();
}

void Chat_Main_RefreshActiveChatWindow(bool force) {
    const int active = chatMainState()->activeChannel;
    // A channel without window info opens nothing, and the lists hidden by the caller stay hidden.
    if (!ChatWindowManager_GetChatWindowInfo(active)) return;
    // With an alliance id of 0 the alliance list is requested and the flag raised. The window
    // below is opened all the same, without waiting for the answer.
    if (active == CHANNEL_TAG_CLUB && Union_SimpleInfo().allianceid() == 0) {
        WaitingConnnect_Start();
        Packet_Cmd(ALLIANCE_LIST_REQ);
        g_CallRecAllianceListForChat() = true;
    }
    if (active == CHANNEL_TAG_PARLIAMENT) setBackgroundLogoVisible(false);
    byname::Chat_Window_Open(active, force);
}

void Chat_Main_RefreshCustomList() {
    engine::Widget* p = chatMainPage();
    if (!p) return;
    auto* list = find<engine::ListView>(p, kChatMainCustomList);
    if (!list) return;
    engine::Node* custom = UI_GetNode(p, kChatMainCustomPanel);
    UI_SetVisible(UI_GetNode(custom, kChatMainRoomButton), false);
    UI_SetVisible(UI_GetNode(custom, kChatMainSearchButton), false);
    UI_SetVisible(custom, true);
    list->setVisible(true);
    // Cleared before the template is looked up, so a missing template leaves an empty list and no
    // stale rows.
    list->removeAllItems();
    const auto* templ = find<engine::Widget>(p, kChatMainRowTemplate);
    if (!templ) return;
    for (qorex::CChatChannel* channel : store()->GetOrderedPrivateChannelList()) {
        // A null entry ends the walk, while a channel of another type is only skipped.
        if (!channel) break;
        if (channel->GetType() != qorex::CHANNEL_TYPE_PRIVATE) continue;
        if (auto row = createCustomListItem(templ, channel)) list->pushBackCustomItem(row);
    }
}

void Chat_Main_RefreshTitle() {
    // Without a page or slider there is no switch to set, which is the case when wiring stopped
    // early.
    if (!chatMainPage() || !chatMainState()->slider) return;
    UI_AppSlider_SetSliderPos(chatMainState()->slider.get(),
                              store()->GetProperty()->GetInt("AutoTranslate") == 1
                                  ? SLIDER_ACTION_AT_RIGHT
                                  : SLIDER_ACTION_AT_LEFT);
}

// Flips the setting in the chat manager's property bag, which takes effect at once for arriving
// messages; the record is written only when the page closes.
void Chat_Main_OnAutoTranslate() {
    qorex::QXProperty* bag = store()->GetProperty();
    if (Chat_Helper_IsAutoTranslateOpen()) {
        UI_AppSlider_RunRightToLeft(chatMainState()->slider.get());
        bag->SetInt("AutoTranslate", 0);
        TipsManager_ShowTips(GetGameTextChar("LC_CHAT_ChatRoom_channel_13"));
    } else {
        UI_AppSlider_RunLeftToRight(chatMainState()->slider.get());
        bag->SetInt("AutoTranslate", 1);
        TipsManager_ShowTips(GetGameTextChar("LC_CHAT_ChatRoom_channel_12"));
    }
    chatMainState()->switchChanged = true;
}

int Chat_Main_GetKeyboardHeight(bool useDefault) {
    const int h = chatMainState()->keyboardHeight;
    // The default stands in only for an unknown height and only on request: with useDefault false
    // the caller gets 0 and can tell that nothing was measured.
    return h == 0 && useDefault ? kChatDefaultKeyboard : h;
}

void Chat_Main_SetKeyboardHeight(int height) {
    // The first positive height wins and is saved: after 280, a later 300 is ignored. A height
    // read by Chat_Main_PreInit also blocks later ones.
    if (chatMainState()->keyboardHeight != 0 || height <= 0) return;
    chatMainState()->keyboardHeight = height;
    SetGameRecordConf("keyboard_height", std::to_string(height));
    SaveGameRecord();
}

// Status and window belong together: Chat_Main_DoEveryFrame passes the window to the loader that
// the status selects.
void Chat_Main_SetEveryFrameFlag(int status, int windowTag) {
    chatMainState()->frameStatus = status;
    chatMainState()->frameWindow = windowTag;
}

int Chat_Main_GetEveryFrameStatus() {
    return chatMainState()->frameStatus;
}

int Chat_Main_GetEveryFrameWindow() {
    return chatMainState()->frameWindow;
}

int Chat_Main_GetFrameLoadHistoryMsgBaseNum() {
    return chatMainState()->historyBase;
}

void Chat_Main_SetFrameLoadHistoryMsgBaseNum(int count) {
    chatMainState()->historyBase = count;
}

void Chat_Main_RecvMessage(qorex::CChatChannel* channel, qorex::CChatMessage* message) {
    if (!channel || !message) return;
    const int index = channel->GetChannelIndex();
    const ChatWindowInfo* window = ChatWindowManager_GetChatWindowInfo(index);
    // A channel without window info gets no translation, mark or dirty flag.
    if (!window) return;
    const qorex::QXProperty* bag = message->GetSubParam();
    // Translation is asked for before the branches below, so it also covers a message for the
    // private window already open.
    if (bag->GetInt("TranslationStatus") == qorex::MSG_NOT_TRANSLATE &&
        Chat_Helper_IsAutoTranslateOpen())
        Chat_Helper_DoTranslation(index, channel->GetChannelID(), message);
    // The message belongs to the conversation this window holds, so it counts as read. With 3
    // unread here and 8 over all custom channels, the channel drops to 0 and the total to 5. The
    // count must be taken before it is zeroed. The return skips the tab refresh and the marks.
    if (window->windowType != qorex::CHANNEL_TYPE_PUBLIC &&
        window->jid == channel->GetChannelID()) {
        const int n = channel->GetNewMessageNum();
        channel->SetNewMessageNum(0);
        store()->ChgAllCustormChannelNewMessageNum(-n);
        return;
    }
    const engine::Widget* p = UI_GetPageLayerByName(kChatMainPage);
    // With the page in view the tab dots are enough; the marks outside the page are set only while
    // it is hidden or absent.
    if (p && p->isVisible()) {
        Chat_Main_RefreshChannelTabs();
    } else if (bag->GetInt("BodyType") == RED_BAG_CHAT_NTF) {
        // Red-bag marks are kept per channel index, while the rally mark below is a single one for
        // all channels.
        ChatWidnowManager_SetRedBagExpiredSec(index, kChatStripMarkSeconds);
        MainManue_ShowRedBagChatTips(index, true);
    } else if (bag->GetInt("BodyType") == RALLY_CHAT_NTF) {
        ChatWindowManager_SetRallyFlagExpirdSec(kChatStripMarkSeconds);
        MainManue_ShowRallyChatTips(true);
    }
    // Runs whichever branch was taken above, so public channels are flagged with the page open or
    // closed.
    if (channel->GetType() == qorex::CHANNEL_TYPE_PUBLIC) Chat_Helper_SetDirtyFlag(index);
}

// Any other status does nothing. The status is not cleared here, so the same loader runs on every
// call until Chat_Main_SetEveryFrameFlag or Chat_Main_ClearEveryFrameWork changes it.
void Chat_Main_DoEveryFrame() {
    const ChatMainState& s = *chatMainState();
    if (s.frameStatus == kChatFrameLoadNew)
        byname::Chat_Window_LoadNewMsgEveryFrame(s.frameWindow);
    else if (s.frameStatus == kChatFrameLoadHistory)
        byname::Chat_Window_LoadOldMsgEveryFrame(s.frameWindow);
}

void Chat_Main_ClearEveryFrameWork() {
    chatMainState()->frameStatus = kChatFrameDoNothing;
    // The window falls back to the active channel and not to 0, though the idle status keeps it
    // from being loaded.
    chatMainState()->frameWindow = chatMainState()->activeChannel;
    byname::Chat_Window_ClearFlag();
}
