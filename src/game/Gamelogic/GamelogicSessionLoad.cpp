// The session flags of the game-logic module and the names the core and the boxes call.
#include "game/Gamelogic/GamelogicSessionLoad.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/Gamelogic/GamelogicSessionState.h"

#include "qorex/CUIManger.h"
#include "qorex/ClientSink.h"
#include "qorex/HostCalls.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace game::session {
namespace {

// Keeps the session flags in one module state and binds the module's functions to their registry
// names. The guide, logout and reconnect code reaches the flags through sessionState(), so a value
// set by one is seen by the others. Gamelogic_LoadSession resets that state before it defines the
// names.
script::ModuleState<SessionState>& moduleState() {
    static auto* s = new script::ModuleState<SessionState>();
    return *s;
}

}  // namespace

// Callers fetch the state at each use instead of keeping the reference, so a use after a reset
// sees the fresh flags.
SessionState& sessionState() {
    return *moduleState();
}

}  // namespace game::session

void Gamelogic_LoadSession() {
    // A guideRunning left true would make Gamelogic_InitGuide return true without starting a
    // guide, and a kicked left true would keep Gamelogic_SocketClosed from offering its box.
    game::session::moduleState().reset();
    auto& r = script::Registry::instance();
    r.define(byname::Gamelogic_SocketClosed, Gamelogic_SocketClosed);
    r.define(byname::Gamelogic_QuickReconnect, Gamelogic_QuickReconnect);
    r.define(byname::Gamelogic_Logout, Gamelogic_Logout);
    r.define(byname::Gamelogic_SwitchAccount, Gamelogic_SwitchAccount);
    r.define(byname::Gamelogic_LoginFailedNotfity, Gamelogic_LoginFailedNotfity);
    r.define(byname::Gamelogic_keyKeyBoardReleaseCallBack, Gamelogic_keyKeyBoardReleaseCallBack);
    r.define(byname::Gamelogic_closePageByBackKey, Gamelogic_closePageByBackKey);
    r.define(byname::Gamelogic_InitGuide, Gamelogic_InitGuide);
    r.define(byname::Gamelogic_SetRunningGuide, Gamelogic_SetRunningGuide);
    r.define(byname::Gamelogic_IsGuideRunning, Gamelogic_IsGuideRunning);
    r.define(byname::Gamelogic_SetIsQuickReconnect, Gamelogic_SetIsQuickReconnect);
    r.define(byname::Gamelogic_GetIsQuickReconnect, Gamelogic_GetIsQuickReconnect);
    r.define(byname::Gamelogic_SetTryReconnect, Gamelogic_SetTryReconnect);
    r.define(byname::Gamelogic_UpdateAndRunBuildingGuide, Gamelogic_UpdateAndRunBuildingGuide);
}
