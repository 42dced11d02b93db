// The module `ui/Chat_Private`: the private chat page on one conversation, its pin and delete.
#include "game/ui/chat/Chat_Private.h"

#include "engine/Widget.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/enumdata.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/chat/Chat_Main/Chat_Main.h"
#include "game/ui/chat/Chat_Window/Chat_Window.h"
#include "qorex/CAccountData.h"
#include "qorex/CChatManager.h"
#include "qorex/CKZChatSdkHandler.h"
#include "script/Module.h"
#include "script/Registry.h"

namespace {

// Runs the private chat page, which shows one conversation in the chat window of the custom tab.
// Opening registers the peer's channel and writes its jid into that window's info; pin, delete and
// options later find the conversation through this jid, not through an argument. The options step
// hands pin and delete to the pop-up as actions. Closing and deleting also refresh the main chat
// page's list when the custom tab is selected there.
qorex::CChatManager* store() {
    return qorex::CChatManager::GetInstance();
}

// The tabs are refreshed in every case, the list of private chats only while its tab is the
// selected one.
void refreshMainLists() {
    Chat_Main_RefreshChannelTabs();
    if (Chat_Main_GetActiveChannel() == CHANNEL_TAG_CUSTOM) Chat_Main_RefreshCustomList();
}

void defineNames() {
    auto& r = script::Registry::instance();
    r.define(byname::Chat_Private_OpenWindow, Chat_Private_OpenWindow);
    r.define(byname::Chat_Private_OpenWindow2, Chat_Private_OpenWindow2);
    r.define(byname::Chat_Private_CloseWindow, Chat_Private_CloseWindow);
    r.define(byname::Chat_Private_Delete, Chat_Private_Delete);
    // The alliance's recruit card, sent privately to a player (the chat core's sender).
    r.define(byname::Chat_PrivateRecruitMsg, Chat_PrivateRecruitMsg);
}

// No unload step is given: the module holds no state of its own.
script::ModuleRegistrar chatPrivateModule({"ui/Chat_Private", {}, defineNames, nullptr});

}  // namespace

// Works as a toggle: the page's existence decides between closing and opening, whichever peer is
// asked for. To move from one chat to another, a caller has to ask twice or close first.
void Chat_Private_OpenWindow(const std::string& jid, const std::string& name, int iconId) {
    ChatWindowInfo* info = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_CUSTOM);
    if (!info) return;
    if (UI_GetPageLayerByName(kChatPrivatePage)) {
        // A request while one chat is shown closes it and opens none.
        UI_ClosePageLayerByName(kChatPrivatePage);
        ChatWindowManager_SetChatWindowJid(info, "");
        return;
    }
    engine::Widget* page = UI_CreatePageLayerByFileName(kChatPrivatePage);
    if (!page) return;
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    // An id of 0 or below becomes 2, the default; an id of 7 stays 7.
    const int icon = iconId > 0 ? iconId : kChatPrivateDefaultIcon;
    qorex::CChatChannel* channel = Chat_Helper_RegistPrivateChatInfo(jid, name, icon, std::nullopt);
    // The page already exists at this point and has to go again, or the next request would take it
    // for an open chat and merely close it.
    if (!channel) {
        UI_ClosePageLayerByName(kChatPrivatePage);
        return;
    }
    // Written before the window is set up and opened, so both steps already find the new peer in
    // the window info.
    ChatWindowManager_SetChatWindowJid(info, jid);
    UI_SetTextByTag(page, kChatPrivateTitle, name);
    UI_OnRelease(UI_GetNode(page, kChatPrivateOptions), Chat_Private_OnOptions);
    UI_OnRelease(UI_GetNode(UI_GetNode(page, kChatPrivateBackPanel), kChatPrivateBackButton),
                 Chat_Private_CloseWindow);
    byname::Chat_Window_InitUIPageInfo(CHANNEL_TAG_CUSTOM);
    byname::Chat_Window_Open(CHANNEL_TAG_CUSTOM, false);
    // The count is read before it is zeroed, because the total over all private chats must fall by
    // the same amount. With 3 unread here and a total of 8, the channel goes to 0 and the total to
    // 5.
    const int n = channel->GetNewMessageNum();
    channel->SetNewMessageNum(0);
    store()->ChgAllCustormChannelNewMessageNum(-n);
}

// Turns the user id into a chat address and passes it on, so the toggle of the page applies here
// too.
void Chat_Private_OpenWindow2(int64_t userId, const std::string& name, int iconId) {
    if (userId == 0 || name.empty()) return;
    if (userId == qorex::CAccountData::GetInstance()->GetInt64Param("ID")) {
        TipsManager_ShowTips(std::string_view("are you kidding me ?"));
        return;
    }
    Chat_Private_OpenWindow(KZChat_AddressOf(userId), name, iconId);
}

// Does nothing unless the page is shown, so a repeated call is harmless. The window is closed
// before the page layer that carries it.
void Chat_Private_CloseWindow() {
    if (!UI_GetPageLayerByName(kChatPrivatePage)) return;
    ChatWindowHandler h;
    if (ChatWindowManager_GetChatWindowHandler(CHANNEL_TAG_CUSTOM, h)) {
        store()->SyncP2PUserInfo();
        byname::Chat_Window_Close(CHANNEL_TAG_CUSTOM);
    }
    UI_ClosePageLayerByName(kChatPrivatePage);
    // Opening zeroed this chat's unread count and a pin may have changed its time, so a visible
    // list is rebuilt.
    if (Chat_Main_GetActiveChannel() == CHANNEL_TAG_CUSTOM) Chat_Main_RefreshCustomList();
}

// The unnamed parameter is there to fit ChatMiscAction; the chat comes from the window info.
void Chat_Private_Pin(int) {
    ChatWindowHandler h;
    if (!ChatWindowManager_GetChatWindowHandler(CHANNEL_TAG_CUSTOM, h)) return;
    qorex::CChatChannel* channel = Chat_Helper_GetChatChannel(h.ptrInfo->jid);
    // Only private channels carry on, so a channel of another type keeps its change time.
    if (!channel || channel->GetChannelInfo()->GetInt("type") != qorex::CHANNEL_TYPE_PRIVATE)
        return;
    // The pin is no separate mark, only a fresh server time: a chat that later gets a newer time
    // can overtake it.
    channel->GetChannelInfo()->SetInt64("chgTime", GetCurrServerTime());
    store()->SetP2PUserInfoSyncFlag(channel->GetChannelID());
}

void Chat_Private_Delete(int) {
    ChatWindowHandler h;
    if (!ChatWindowManager_GetChatWindowHandler(CHANNEL_TAG_CUSTOM, h)) return;
    // A copy, because the window's jid is replaced further down while the deletions work with the
    // old one.
    const std::string jid = h.ptrInfo->jid;
    // Without a channel the deletions are skipped, but the window and the page are still closed
    // below.
    if (Chat_Helper_GetChatChannel(jid)) {
        store()->DeleteDBChannelInfo(jid);
        // The kept conversation goes too, or it would come back with the next message.
        qorex::CKZChatSdkHandler::GetInstance()->DeleteP2PHistory(jid);
        store()->DeleteChannelByChannelID(jid);
    }
    byname::Chat_Window_Close(CHANNEL_TAG_CUSTOM);
    UI_ClosePageLayerByName(kChatPrivatePage);
    // The window info stops naming the deleted chat once its window is closed.
    ChatWindowManager_SetChatWindowJid(h.ptrInfo, "");
    // Last, so the lists are rebuilt without the deleted channel.
    refreshMainLists();
}

void Chat_Private_OnOptions() {
    ChatWindowHandler h;
    if (!ChatWindowManager_GetChatWindowHandler(CHANNEL_TAG_CUSTOM, h)) return;
    const qorex::CChatChannel* channel = Chat_Helper_GetChatChannel(h.ptrInfo->jid);
    if (!channel) return;
    const qorex::QXProperty* info = channel->GetChannelInfo();
    // The first two entries hold empty functions rather than none, because the pop-up sets a label
    // only for an option that has an action. Their buttons show their text and stay disabled.
    const ChatMiscOption options[4] = {
        {[](int) {}, "LC_CHAT_Button_addfriends"},
        {[](int) {}, "LC_CHAT_Button_block"},
        {Chat_Private_Pin, "LC_CHAT_Button_top"},
        {Chat_Private_Delete, "LC_CHAT_Button_delete"},
    };
    // The pop-up copies the actions it keeps, so the local array may end with this call. The index
    // passed is the custom tab's tag, which pin and delete ignore.
    Chat_Misc_Create(CHANNEL_TAG_CUSTOM, info->GetInt("icon"), info->GetChar("nick"), options);
}
