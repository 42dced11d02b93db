// The module `ui/Chat_Main`: the chat page's selected tab and what an arriving message marks.
#include "game/ui/Chat_Main.h"

#include "engine/Widget.h"
#include "game/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/UISystem/UIManger.h"
#include "game/ui/MainMenuBar.h"
#include "qorex/CChatManager.h"
#include "script/Module.h"
#include "script/ModuleState.h"

namespace {

struct State {
    int activeChannel = CHANNEL_TAG_WORLD;
    int openRequests = 0;
};

script::ModuleState<State>& state() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

script::ModuleRegistrar registrar({"ui/Chat_Main", {}, [] { state().reset(); }, nullptr});

}  // namespace

int Chat_Main_GetActiveChannel() {
    return state()->activeChannel;
}

void Chat_Main_SetActiveChannel(int channelTag) {
    state()->activeChannel = channelTag;
}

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

void Chat_Main_RecvMessage(int channelTag, const qorex::CChatMessage* message) {
    if (channelTag < CHANNEL_TAG_WORLD || channelTag > CHANNEL_TAG_PARLIAMENT || !message) return;
    const engine::Widget* page = UI_GetPageLayerByName(kChatMainPage);
    if (!page || !page->isVisible()) {
        const int body = message->GetSubParam()->GetInt("body_type");
        if (body == RED_BAG_CHAT_NTF) {
            if (ChatWindowInfo* info = ChatWindowManager_GetChatWindowInfo(channelTag)) {
                info->redBagExpiredSec = ChatWindowManager_NowSec() + kChatStripMarkSeconds;
            }
            MainManue_ShowRedBagChatTips(channelTag, true);
        } else if (body == RALLY_CHAT_NTF) {
            ChatWindowManager_SetRallyFlagExpirdSec(kChatStripMarkSeconds);
            MainManue_ShowRallyChatTips(true);
        }
    }
    Chat_Helper_SetDirtyFlag(channelTag);
}
