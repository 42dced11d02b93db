// The logout: the per-login caches of chat, alliance research, talents, mail and the
// president's skills go, the reconnect flags are cleared, and the logout loading starts (it
// closes the pages, empties the core's stores, reloads the modules and returns to Logo).
#include "game/gamelogic/GamelogicSession.h"
#include "game/gamelogic/GamelogicSessionState.h"
#include "game/gamestate/loadstate.h"

#include "script/Registry.h"

void Gamelogic_Logout() {
    auto& registry = script::Registry::instance();
    registry.call<void()>("Chat_Helper_DoLogOut");
    registry.call<void()>("union_research_logout");
    registry.call<void()>("Temple_ClearTalentsInfo");
    registry.call<void()>("Mail_Main_List_ClearMailData");
    Gamelogic_SetIsQuickReconnect(false);
    Gamelogic_SetTryReconnect(false);
    game::session::sessionState().lostWhileLoading = false;
    registry.call<void()>("Rezerur_SkillClearPresidentSkillInfo");
    registry.call<void()>("Rezerur_SkillClearPresidentSkillParticleEffect");
    gamestate_Start_logout();
}

void Gamelogic_SwitchAccount() {
    Gamelogic_Logout();
}
