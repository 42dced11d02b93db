// The module `ui/Chat_Window`: what opening a channel's window does to the strip's marks.
#include "game/ui/Chat_Window.h"

#include "game/ChatWindowManager.h"
#include "game/ui/MainMenuBar.h"
#include "script/Module.h"

void Chat_Window_Open(int channelTag) {
    ChatWindowInfo* info = ChatWindowManager_GetChatWindowInfo(channelTag);
    if (!info || info->redBagExpiredSec == 0) return;
    info->redBagExpiredSec = 0;
    MainManue_ShowRedBagChatTips(channelTag, false);
}

namespace {
script::ModuleRegistrar registrar({"ui/Chat_Window", {}, nullptr, nullptr});
}
