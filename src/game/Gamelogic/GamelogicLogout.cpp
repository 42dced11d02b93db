// The logout: the per-login caches of chat, alliance research, talents, mail and the
// president's skills go, the reconnect flags are cleared, and the logout loading starts (it
// closes the pages, empties the core's stores, reloads the modules and returns to Logo).
#include "game/ChatHelper/ChatHelper.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/Gamelogic/GamelogicSessionState.h"
#include "game/gamestate/loadstate/loadstate.h"
#include "game/names/Mail_Main_List_Names.h"
#include "game/names/Rezerur_SkillEffect_Names.h"
#include "game/names/Temple_ChooseGod_Names.h"
#include "game/names/union_research_Names.h"
#include "script/Registry.h"

void Gamelogic_Logout() {
    byname::Chat_Helper_DoLogOut();
    byname::union_research_logout();
    byname::Temple_ClearTalentsInfo();
    byname::Mail_Main_List_ClearMailData();
    Gamelogic_SetIsQuickReconnect(false);
    Gamelogic_SetTryReconnect(false);
    game::session::sessionState().lostWhileLoading = false;
    game::session::sessionState().kicked = false;
    byname::Rezerur_SkillClearPresidentSkillInfo();
    byname::Rezerur_SkillClearPresidentSkillParticleEffect();
    gamestate_Start_logout();
}

void Gamelogic_SwitchAccount() {
    Gamelogic_Logout();
}
