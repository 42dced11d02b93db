// The module `ui/BuildingLvup`: so far the end of a camera move to a city building, which opens
// that building's ring menu.
#include "game/ui/BuildingLvup.h"

#include "qorex/CActorManger.h"
#include "qorex/HostCalls.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

struct BuildingLvupState {
    std::optional<int> nextFocusBuildPos;
};

script::ModuleState<BuildingLvupState>& state() {
    static auto* s = new script::ModuleState<BuildingLvupState>();
    return *s;
}

void load() {
    state().reset();
    script::Registry::instance().define<qorex::calls::Plain>(kEventScaleEndOpenBuildMenu,
                                                             Event_ScaleEndOpenBuildMenu);
}

script::ModuleRegistrar registrar({"ui/BuildingLvup", {}, load, [] { state().drop(); }});

}  // namespace

void BuildingLvup_SetNextFocusBuildPos(int posId) {
    state()->nextFocusBuildPos = posId;
}

std::optional<int> BuildingLvup_GetNextFocusBuildPos() {
    return state()->nextFocusBuildPos;
}

void Event_ScaleEndOpenBuildMenu() {
    const std::optional<int> pos = state()->nextFocusBuildPos;
    if (!pos) return;
    const qorex::CMainCityBuilding* building =
        qorex::CActorManger::GetInstance()->FindMainCityBuildingByPos(*pos);
    if (!building) return;
    // The ring menu is the building menu's; its opening is reached by name.
    script::Registry::instance().call<void(int)>("BuildingFuncMenu_OpenFuncMenu",
                                                 building->GetBuildType());
}
