// The session flags of the game-logic module and the names the core and the boxes call.
#include "game/gamelogic/GamelogicSession.h"
#include "game/gamelogic/GamelogicSessionState.h"

#include "qorex/CUIManger.h"
#include "qorex/HostCalls.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace game::session {
namespace {

// Holds the session flags shared by the reconnect, login and logout code and registers the
// functions that are called by name. The accessor below lends the same state to the other files,
// and loading resets it before the names are defined.
script::ModuleState<SessionState>& moduleState() {
    static auto* s = new script::ModuleState<SessionState>();
    return *s;
}

}  // namespace

// Lends the state itself, not a copy: Gamelogic_Logout clears `lostWhileLoading` through it.
SessionState& sessionState() {
    return *moduleState();
}

}  // namespace game::session

void Gamelogic_LoadSession() {
    // A reload forgets the flags of the session before.
    game::session::moduleState().reset();
    auto& r = script::Registry::instance();
    // The strings are lookup keys, so callers by name depend on their exact spelling, whatever the
    // C++ functions are called.
    r.define<qorex::calls::Plain>("Gamelogic_SocketClosed", Gamelogic_SocketClosed);
    r.define<qorex::calls::Plain>("Gamelogic_QuickReconnect", Gamelogic_QuickReconnect);
    r.define<qorex::calls::Plain>("Gamelogic_Logout", Gamelogic_Logout);
    r.define<qorex::calls::Plain>("Gamelogic_SwitchAccount", Gamelogic_SwitchAccount);
    r.define<void(const std::string&)>("Gamelogic_LoginFailedNotfity",
                                       Gamelogic_LoginFailedNotfity);
    r.define<void(int)>("Gamelogic_keyKeyBoardReleaseCallBack",
                        Gamelogic_keyKeyBoardReleaseCallBack);
    r.define<qorex::calls::PageClosedByBackKey>("Gamelogic_closePageByBackKey",
                                                Gamelogic_closePageByBackKey);
}
