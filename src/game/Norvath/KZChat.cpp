// The module `Norvath/KZChat`: the chat service's timer over the strip's feed and marks.
#include "game/Norvath/KZChat.h"

#include "game/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/enumdata.h"
#include "game/ui/MainMenuBar.h"
#include "qorex/CGameLogic.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <cstdint>

namespace {

// Does the chat strip's housekeeping at most once per clock second while a login flag is set. Each
// pass forwards the pending dirty flag to the menu bar, then takes down the marks whose expiry has
// come. The flag and the last handled second share one module state, which the load step resets
// before it defines the tick by name.
struct State {
    bool loggedIn = false;
    int64_t lastSecond = -1;
};

script::ModuleState<State>& state() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

script::ModuleRegistrar registrar({"Norvath/KZChat",
                                   {},
                                   [] {
                                       state().reset();
                                       g_blacklist().clear();
                                       script::Registry::instance().define<void()>(
                                           "KZ_Chat_OnUpdate", [] { KZ_Chat_OnUpdate(); });
                                   },
                                   nullptr});

}  // namespace

void KZChat_SetLoggedIn(bool loggedIn) {
    state()->loggedIn = loggedIn;
}

bool KZChat_IsLoggedIn() {
    return state()->loggedIn;
}

void KZ_Chat_OnUpdate() {
    if (!state()->loggedIn) return;
    const int64_t now = ChatWindowManager_NowSec();
    // The second is stored only after the game-state test below, so a tick in another state does
    // not use it up and the pass can still run later in that second.
    if (now == state()->lastSecond) return;
    const int gameState = qorex::CGameLogic::GetInstance()->GetCurrentStateType();
    if (gameState != enGameState_MainCity && gameState != enGameState_WildMap) return;
    state()->lastSecond = now;
    if (const int flag = Chat_Helper_GetDirtyFlag(); flag != 0) {
        MainMenuBar_ShowChatSimpleInfoPanel(flag);
        Chat_Helper_ResetDirtyFlag();
    }
    for (int tag = CHANNEL_TAG_WORLD; tag <= CHANNEL_TAG_PARLIAMENT; ++tag) {
        ChatWindowInfo* info = ChatWindowManager_GetChatWindowInfo(tag);
        // Zero means no mark. An expiry of 100 is taken down at second 100, not at 99, and zeroing
        // it keeps later passes from hiding the mark again.
        if (info && info->redBagExpiredSec != 0 && info->redBagExpiredSec <= now) {
            info->redBagExpiredSec = 0;
            MainManue_ShowRedBagChatTips(tag, false);
        }
    }
    const int64_t rally = ChatWindowManager_GetRallyFlagExpirdSec();
    if (rally != 0 && rally <= now) {
        MainManue_ShowRallyChatTips(false);
        ChatWindowManager_SetRallyFlagExpirdSec(0);
    }
}
