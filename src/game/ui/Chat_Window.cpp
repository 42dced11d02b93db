// The module `ui/Chat_Window`: opening a channel's window and emptying its list.
#include "game/ui/Chat_Window.h"

#include "engine/ScrollView.h"
#include "game/ChatWindowManager.h"
#include "game/UISystem/UIManger.h"
#include "game/ui/MainMenuBar.h"
#include "script/Module.h"

// Clears a channel's red-envelope mark when its window opens, and empties a window's message list
// on request.
void Chat_Window_Open(int channelTag) {
    // An expiry of 0 stands for no mark, so opening the same channel again leaves the strip alone.
    if (ChatWidnowManager_GetRedBagExpiredSec(channelTag) == 0) return;
    ChatWidnowManager_SetRedBagExpiredSec(channelTag, 0);
    MainManue_ShowRedBagChatTips(channelTag, false);
}

void Chat_Window_ClearListView(engine::Node* window) {
    if (!window) return;
    if (auto* list = dynamic_cast<engine::ListView*>(UI_GetNode(window, kChatWindowMessageList)))
        list->removeAllItems();
}

namespace {
script::ModuleRegistrar registrar({"ui/Chat_Window", {}, nullptr, nullptr});
}
