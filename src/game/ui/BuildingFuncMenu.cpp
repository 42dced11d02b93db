// The ring menu of a city building: the button to mark at its next opening.
#include "game/ui/BuildingFuncMenu.h"

#include "script/Module.h"
#include "script/ModuleState.h"

namespace {

struct State {
    int needFocusMenuType = kBuildingMenuFocusNone;
};

script::ModuleState<State>& state() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

script::ModuleRegistrar registrar({"ui/BuildingFuncMenu", {}, [] { state().reset(); }, nullptr});

}  // namespace

void BuildingFunc_Menu_SetNeedFocusMenuType(int buttonKind) {
    state()->needFocusMenuType = buttonKind;
}

int BuildingFunc_Menu_GetNeedFocusMenuType() {
    return state()->needFocusMenuType;
}
