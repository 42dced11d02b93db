// The module `ui/BuildingFuncMenu`: its state, the names the host and other features call, the
// build answer's registration; the menu itself is in ui/city/BuildingFuncMenu/.
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"

#include "game/Enum/Cmd.h"
#include "game/ui/city/BuildingFuncMenu/MenuState.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Module.h"
#include "script/Registry.h"

// Keeps the one state object that the menu's files share and, on loading, resets it and publishes
// the menu's functions under their registry names. Unloading drops the state again. The small
// accessors at the end let other code set the focus request or read the snapshot and selection
// without touching the state type. The object itself is made on the first call and never deleted,
// so its address does not change.
script::ModuleState<BuildingFuncMenuState>& buildingFuncMenuState() {
    static auto* s = new script::ModuleState<BuildingFuncMenuState>();
    return *s;
}

namespace {

void loadBuildingFuncMenu() {
    buildingFuncMenuState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::BuildingFuncMenu_OpenFuncMenu, BuildingFuncMenu_OpenFuncMenu);
    r.define(byname::StartCloseMainCityBuildPanel, StartCloseMainCityBuildPanel);
    // The published form takes no argument: a refresh by name passes false, which keeps pointing
    // particles on the buttons.
    r.define(byname::BuildingFuncMenu_RefreshCurrSelBuildingFuncMenu,
             [] { BuildingFuncMenu_RefreshCurrSelBuildingFuncMenu(false); });
    r.define(byname::BuildFuncMenu_SetMenuFuncVisible,
             [](bool show) { BuildFuncMenu_SetMenuFuncVisible(show); });
    r.define(byname::BuildingFunc_Menu_SetNeedFocusMenuType,
             BuildingFunc_Menu_SetNeedFocusMenuType);
    r.define(byname::BuildingFunc_SendFreeFinish, BuildingFunc_SendFreeFinish);
    r.define(byname::BuildFuncMenu_EventOpenTowerPage, BuildFuncMenu_EventOpenTowerPage);
    r.define(byname::BuildingFunc_OnACKBuild, BuildingFunc_OnACKBuild);
    // The answer is bound by name rather than by function, so the name defined just above is what
    // the dispatch relies on.
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(
        BUILD_ACK, byname::BuildingFunc_OnACKBuild);
}

script::ModuleRegistrar buildingFuncMenuModule(
    {"ui/BuildingFuncMenu", {}, loadBuildingFuncMenu, [] { buildingFuncMenuState().drop(); }});

}  // namespace

void BuildingFunc_Menu_SetNeedFocusMenuType(int buttonKind) {
    buildingFuncMenuState()->focusRequest = buttonKind;
}

int BuildingFunc_Menu_GetNeedFocusMenuType() {
    return buildingFuncMenuState()->focusRequest;
}

const BuildingMenuSnapshot& BuildingFuncMenu_GetSnapshot() {
    return buildingFuncMenuState()->snapshot;
}

int BuildingFuncMenu_GetSelectedType() {
    return buildingFuncMenuState()->selectedType;
}
