// The module `gamestate/loadstate`. The host loads it beside the start module, so the logout's
// reload leaves its state as it was.
#include "game/gamestate/loadstate.h"

#include "game/Enum/enumdata.h"
#include "qorex/CGameLogic.h"
#include "script/Module.h"
#include "script/ModuleState.h"

namespace {

struct State {
    int currentLoadingType = LOADING_BASE_DATA;
    int loadStep = 0;
};

script::ModuleState<State>& state() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

script::ModuleRegistrar registrar({"gamestate/loadstate", {}, [] { state().reset(); }, nullptr});

}  // namespace

int gamestate_GetCurrentLoadingType() {
    return state()->currentLoadingType;
}
int gamestate_GetLoadStep() {
    return state()->loadStep;
}

void gamestate_Start_load_WorldMap() {
    state()->currentLoadingType = LOADING_WORLDMAP_DATA;
    state()->loadStep = 0;
    if (qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance()) {
        logic->SetNextState(enGameState_Loading);
    }
}
