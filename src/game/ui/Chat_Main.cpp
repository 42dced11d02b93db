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
#include "script/Registry.h"

namespace {

struct State {
    int activeChannel = CHANNEL_TAG_WORLD;
    int openRequests = 0;
};

script::ModuleState<State>& state() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

script::ModuleRegistrar registrar({"ui/Chat_Main",
                                   {},
                                   [] {
                                       state().reset();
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

void Chat_Main_RecvMessage(qorex::CChatChannel* channel, qorex::CChatMessage* message) {
    if (!channel || !message) return;
    const int index = channel->GetChannelIndex();
    const ChatWindowInfo* window = ChatWindowManager_GetChatWindowInfo(index);
    if (!window) return;
    const qorex::QXProperty* bag = message->GetSubParam();
    if (bag->GetInt("TranslationStatus") == qorex::MSG_NOT_TRANSLATE &&
        Chat_Helper_IsAutoTranslateOpen())
        Chat_Helper_DoTranslation(index, channel->GetChannelID(), message);
    if (window->windowType != qorex::CHANNEL_TYPE_PUBLIC &&
        window->jid == channel->GetChannelID()) {
        const int n = channel->GetNewMessageNum();
        channel->SetNewMessageNum(0);
        qorex::CChatManager::GetInstance()->ChgAllCustormChannelNewMessageNum(-n);
        return;
    }
    const engine::Widget* page = UI_GetPageLayerByName(kChatMainPage);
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

void Chat_Main_DoEveryFrame() {}

void Chat_Main_ClearEveryFrameWork() {}
