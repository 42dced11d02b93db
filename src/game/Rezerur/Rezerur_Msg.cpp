// The module `Rezerur/Rezerur_Msg`: the royal city's details.
#include "game/Rezerur/Rezerur_Msg.h"

#include "script/Module.h"
#include "script/ModuleState.h"

namespace {

struct RezerurMsgState {
    bool known = false;
    int64_t president = 0;
    bool peace = false;
};

script::ModuleState<RezerurMsgState>& state() {
    static auto* s = new script::ModuleState<RezerurMsgState>();
    return *s;
}

script::ModuleRegistrar registrar(
    {"Rezerur/Rezerur_Msg", {}, [] { state().reset(); }, [] { state().drop(); }});

}  // namespace

void Rezerur_Msg_SetDetails(int64_t presidentId, bool atPeace) {
    state()->known = true;
    state()->president = presidentId;
    state()->peace = atPeace;
}

bool Rezerur_Msg_CheckIsPresident(int64_t userId) {
    return state()->known && userId != 0 && userId == state()->president;
}

bool Rezerur_Msg_CheckCanUsePresidentSkill(int64_t userId) {
    return Rezerur_Msg_CheckIsPresident(userId) && state()->peace;
}
