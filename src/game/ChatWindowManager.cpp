// The module `ChatWindowManager`: the four chat windows by tab and the rally mark's expiry.
#include "game/ChatWindowManager.h"

#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/names/Chat_Main_Names.h"
#include "game/names/Chat_Private_Names.h"
#include "game/names/Chat_Window_Names.h"
#include "qorex/CChatManager.h"
#include "script/Clock.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <array>
#include <optional>

namespace {

// Window numbers count from 1 while the array counts from 0, so window 4 lives in slot 3. An empty
// slot is a number with no window registered.
struct Registry {
    std::array<std::optional<ChatWindowInfo>, 4> infoMap;
    bool init = true;
    int64_t iRallyFlagExpirdSec = 0;
};

struct ChatWindowManagerState {
    std::optional<Registry> registry;
};

script::ModuleState<ChatWindowManagerState>& chatWindowManagerState() {
    static auto* s = new script::ModuleState<ChatWindowManagerState>();
    return *s;
}

// The single gate to the state: null before Init, after Destroy, or while init is false. The
// functions below treat null as having no windows and return null, false or 0.
Registry* registry() {
    auto& r = chatWindowManagerState()->registry;
    return r && r->init ? &*r : nullptr;
}

script::ModuleRegistrar chatWindowManagerModule({"ChatWindowManager",
                                                 {},
                                                 [] {
                                                     // The reset must come first, because Init returns at
                                                     // once when a registry already exists and a reload
                                                     // would keep the old windows.
                                                     chatWindowManagerState().reset();
                                                     ChatWindowManager_Init();
                                                 },
                                                 nullptr});

}  // namespace

void ChatWindowManager_Init() {
    if (chatWindowManagerState()->registry) return;
    // The registry has to exist before the loop, as registration goes through registry() and would
    // fail without it. Registered are one public window per public tab and a single private one.
    chatWindowManagerState()->registry.emplace();
    for (int tag = CHANNEL_TAG_WORLD; tag <= CHANNEL_TAG_PARLIAMENT; ++tag)
        ChatWidnowManager_RegistChatWindow(tag, qorex::CHANNEL_TYPE_PUBLIC);
    ChatWidnowManager_RegistChatWindow(CHANNEL_TAG_CUSTOM, qorex::CHANNEL_TYPE_PRIVATE);
}

// Frees every window record, so pointers obtained earlier from the lookup dangle. Init can then
// build a new set.
void ChatWindowManager_Destroy() {
    chatWindowManagerState()->registry.reset();
}

// The pointer leads into the registry itself, so changes through it are kept; it holds until
// Destroy or a module reload.
ChatWindowInfo* ChatWindowManager_GetChatWindowInfo(int index) {
    Registry* r = registry();
    if (!r || index < 1 || index > static_cast<int>(r->infoMap.size())) return nullptr;
    auto& slot = r->infoMap[static_cast<size_t>(index - 1)];
    return slot ? &*slot : nullptr;
}

bool ChatWidnowManager_RegistChatWindow(int index, int type) {
    Registry* r = registry();
    if (!r || index < 1 || index > static_cast<int>(r->infoMap.size())) return false;
    auto& slot = r->infoMap[static_cast<size_t>(index - 1)];
    // A second registration is refused, which keeps the address and flags of the window already
    // there.
    if (slot) return false;
    slot.emplace();
    slot->windowType = type;
    slot->windowIndex = index;
    return true;
}

// Finds the node afresh on each call, and gives null while the page is not present. Public windows
// each have their own node on the main page; private chats and chat rooms share one node on the
// private page.
engine::Node* ChatWindowManager_GetChatWindowUINode(const ChatWindowInfo* info) {
    if (!info) return nullptr;
    if (info->windowType == qorex::CHANNEL_TYPE_PUBLIC) {
        // The range check also protects the array index below, which is the window number less
        // one.
        if (info->windowIndex < CHANNEL_TAG_WORLD || info->windowIndex > CHANNEL_TAG_PARLIAMENT)
            return nullptr;
        engine::Widget* page = UI_GetPageLayerByName(kChatMainPage);
        return page ? UI_GetNode(page, kChatWindowNodeTags[info->windowIndex - 1]) : nullptr;
    }
    if (info->windowType == qorex::CHANNEL_TYPE_PRIVATE ||
        info->windowType == qorex::CHANNEL_TYPE_CHATROOM) {
        engine::Widget* page = UI_GetPageLayerByName(kChatPrivatePage);
        return page ? UI_GetNode(page, kChatPrivateWindowNodeTag) : nullptr;
    }
    return nullptr;
}

// Succeeds only when the record and its node both exist; on failure the caller's handler is left
// unchanged.
bool ChatWindowManager_GetChatWindowHandler(int index, ChatWindowHandler& out) {
    ChatWindowInfo* info = ChatWindowManager_GetChatWindowInfo(index);
    engine::Node* node = ChatWindowManager_GetChatWindowUINode(info);
    if (!info || !node) return false;
    out = {info, node};
    return true;
}

void ChatWindowManager_SetChatWindowJid(ChatWindowInfo* info, std::string_view jid) {
    if (info) info->jid = jid;
}

// Only the emoji panel and keyboard flags are reset; the address, type and red envelope time stay.
void ChatWindowManager_ResetChatWindowInfo(int index) {
    if (ChatWindowInfo* info = ChatWindowManager_GetChatWindowInfo(index)) {
        info->bEmojiPanelInit = info->bKeyboardAdjustFlag = info->bEmojiPanelShow = false;
        info->bNeedHideEmojiPanel = true;
    }
}

void ChatWindowManager_ClearUIWindowInfo() {
    if (!registry()) return;
    for (int tag = 1; tag <= CHANNEL_TAG_CUSTOM; ++tag) {
        ChatWindowHandler h;
        // A window whose page is not present is skipped, so its address is left as it was.
        if (!ChatWindowManager_GetChatWindowHandler(tag, h)) continue;
        byname::Chat_Window_ClearListView(h.ptrUINode);
        // Public windows keep their address and remain bound to their tab; the others lose it and
        // are closed.
        if (h.ptrInfo->windowType != qorex::CHANNEL_TYPE_PUBLIC) {
            h.ptrInfo->jid.clear();
            byname::Chat_Private_CloseWindow();
        }
    }
}

int64_t ChatWidnowManager_GetRedBagExpiredSec(int index) {
    const ChatWindowInfo* info = ChatWindowManager_GetChatWindowInfo(index);
    return info ? info->iRedBagTipsExpiredSec : 0;
}

// Takes a duration and stores a moment: 30 seconds set at second 1000 is kept as 1030. Zero clears
// the mark instead of storing the current time, and the getter also returns 0 when there is no
// such window.
void ChatWidnowManager_SetRedBagExpiredSec(int index, int64_t aliveSec) {
    if (ChatWindowInfo* info = ChatWindowManager_GetChatWindowInfo(index))
        info->iRedBagTipsExpiredSec = aliveSec == 0 ? 0 : ChatWindowManager_NowSec() + aliveSec;
}

int64_t ChatWindowManager_GetRallyFlagExpirdSec() {
    const Registry* r = registry();
    return r ? r->iRallyFlagExpirdSec : 0;
}

// Works as the red envelope time does, but there is one value for the whole registry, not one per
// window.
void ChatWindowManager_SetRallyFlagExpirdSec(int64_t aliveSec) {
    if (Registry* r = registry())
        r->iRallyFlagExpirdSec = aliveSec == 0 ? 0 : ChatWindowManager_NowSec() + aliveSec;
}

// Whole seconds, rounded down: 1999 ms gives 1. Both expiry times are built on this clock, so
// compare them with this value.
int64_t ChatWindowManager_NowSec() {
    return script::clock().nowMs() / 1000;
}
