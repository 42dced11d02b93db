// The module `ui/Chat_Main`: the chat page's selected tab and what an arriving message marks.
#include "game/ui/Chat_Main.h"

#include "engine/Widget.h"
#include "game/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/GameRecord.h"
#include "game/UISystem/UIManger.h"
#include "game/ui/Chat_Window.h"
#include "game/ui/MainMenuBar.h"
#include "qorex/CChatManager.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <optional>
#include <string>

namespace {

// Keeps the selected chat channel and the per-tick loading mode, and decides what an arriving
// message marks. The functions registered at load let other modules set the mode, tag and history
// base by name; Chat_Main_DoEveryFrame then reads mode and tag and calls the matching loader, also
// by name. Chat_Main_RecvMessage works apart from that loop, on the channel's window entry and the
// page's visibility. Loading resets the whole state, but the keyboard height comes back from the
// game record.
struct State {
    int activeChannel = CHANNEL_TAG_WORLD;
    int openRequests = 0;
    // Least form of the page's per-tick loader and keyboard height, for the chat window.
    int frameMode = g_FRAME_DO_NOTHING;
    int frameTag = 0;
    int historyBase = 0;
    std::optional<int> keyboardHeight;  // read from the local record on first use
};

script::ModuleState<State>& state() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

// Returns a reference so that Chat_Main_SetKeyboardHeight can write through it. 0 means that no
// height is known.
int& keyboardHeight() {
    auto& h = state()->keyboardHeight;
    if (!h) {
        const std::string kept = GetGameRecordConf("keyboard_height");
        // Setting 0 first also marks the record as read, so it is not looked up again before the
        // next load.
        h = 0;
        // Only one to five digits reach std::stoi, so it can neither throw nor overflow: "336"
        // gives 336, while "-5" and "123456" leave 0.
        if (!kept.empty() && kept.find_first_not_of("0123456789") == std::string::npos &&
            kept.size() < 6)
            h = std::stoi(kept);
    }
    return *h;
}

void defineFrameLoader() {
    auto& r = script::Registry::instance();
    r.define<void(int, int)>("Chat_Main_SetEveryFrameFlag", [](int mode, int tag) {
        state()->frameMode = mode;
        state()->frameTag = tag;
    });
    r.define<void(int)>("Chat_Main_SetFrameLoadHistoryMsgBaseNum",
                        [](int n) { state()->historyBase = n; });
    r.define<int()>("Chat_Main_GetFrameLoadHistoryMsgBaseNum", [] { return state()->historyBase; });
    r.define<bool()>("Chat_Main_IsFrameRefreshOpen", [] { return true; });
    r.define<int(bool)>("Chat_Main_GetKeyboardHeight", [](bool useDefault) {
        const int h = keyboardHeight();
        // 512 stands in only when no height is known and the caller asks for a default; otherwise
        // the caller sees the 0.
        return h == 0 && useDefault ? 512 : h;
    });
    r.define<void(int)>("Chat_Main_SetKeyboardHeight", [](int height) {
        // The first positive height wins and is saved; later ones are ignored, also after a reload
        // that reads it back.
        if (keyboardHeight() != 0 || height <= 0) return;
        keyboardHeight() = height;
        SetGameRecordConf("keyboard_height", static_cast<int64_t>(height));
        SaveGameRecord();
    });
}

script::ModuleRegistrar registrar({"ui/Chat_Main",
                                   {},
                                   [] {
                                       // Reset comes first, so that it cannot wipe anything the
                                       // following steps put into the state.
                                       state().reset();
                                       defineFrameLoader();
                                       Chat_Main_LoadStartup();
                                   },
                                   nullptr});

}  // namespace

int Chat_Main_GetActiveChannel() {
    return state()->activeChannel;
}

void Chat_Main_SetActiveChannel(int channelTag) {
    state()->activeChannel = channelTag;
}

// The request is counted even when the page does not exist and nothing can be shown.
void Chat_Main_OpenMainWindow() {
    ++state()->openRequests;
    if (engine::Widget* page = UI_GetPageLayerByName(kChatMainPage)) page->setVisible(true);
}

int Chat_Main_GetOpenRequestCount() {
    return state()->openRequests;
}

void Chat_Main_CloseMainWindow() {
    if (engine::Widget* page = UI_GetPageLayerByName(kChatMainPage)) page->setVisible(false);
    MainMenuBar_RefreshActiveChatPanel();
}

// Messages of a channel without a window entry are dropped at once. The rest may be sent for
// translation, then either count as read or leave a mark.
void Chat_Main_RecvMessage(qorex::CChatChannel* channel, qorex::CChatMessage* message) {
    if (!channel || !message) return;
    const int index = channel->GetChannelIndex();
    const ChatWindowInfo* window = ChatWindowManager_GetChatWindowInfo(index);
    if (!window) return;
    const qorex::QXProperty* bag = message->GetSubParam();
    if (bag->GetInt("TranslationStatus") == qorex::MSG_NOT_TRANSLATE &&
        Chat_Helper_IsAutoTranslateOpen())
        Chat_Helper_DoTranslation(index, channel->GetChannelID(), message);
    // The message belongs to the non-public conversation its window currently holds, so it counts
    // as read and none of the marks below is set.
    if (window->windowType != qorex::CHANNEL_TYPE_PUBLIC &&
        window->jid == channel->GetChannelID()) {
        // The number is taken before it is zeroed, because the total must fall by the same amount:
        // 3 unread lower it by 3.
        const int n = channel->GetNewMessageNum();
        channel->SetNewMessageNum(0);
        qorex::CChatManager::GetInstance()->ChgAllCustormChannelNewMessageNum(-n);
        return;
    }
    const engine::Widget* page = UI_GetPageLayerByName(kChatMainPage);
    // A visible page only gets its tabs refreshed; the timed red bag and rally tips are for a page
    // that is hidden or not created.
    if (page && page->isVisible()) {
        script::Registry::instance().call<void()>("Chat_Main_RefreshChannelTabs");
    } else if (bag->GetInt("BodyType") == RED_BAG_CHAT_NTF) {
        ChatWidnowManager_SetRedBagExpiredSec(index, kChatStripMarkSeconds);
        MainManue_ShowRedBagChatTips(index, true);
    } else if (bag->GetInt("BodyType") == RALLY_CHAT_NTF) {
        ChatWindowManager_SetRallyFlagExpirdSec(kChatStripMarkSeconds);
        MainManue_ShowRallyChatTips(true);
    }
    if (channel->GetType() == qorex::CHANNEL_TYPE_PUBLIC) Chat_Helper_SetDirtyFlag(index);
}

// At most one loader runs per call, and with g_FRAME_DO_NOTHING none does.
void Chat_Main_DoEveryFrame() {
    const State& s = *state();
    if (s.frameMode == g_FRAME_DO_LOAD_NEW_MSG)
        script::Registry::instance().call<void(int)>("Chat_Window_LoadNewMsgEveryFrame",
                                                     s.frameTag);
    else if (s.frameMode == g_FRAME_DO_LOAD_HISTORY_MSG)
        script::Registry::instance().call<void(int)>("Chat_Window_LoadOldMsgEveryFrame",
                                                     s.frameTag);
}

void Chat_Main_ClearEveryFrameWork() {
    state()->frameMode = g_FRAME_DO_NOTHING;
    // The tag falls back to the selected channel instead of keeping the one last loaded.
    state()->frameTag = state()->activeChannel;
    script::Registry::instance().call<void()>("Chat_Window_ClearFlag");
}
