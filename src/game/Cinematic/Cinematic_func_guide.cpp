// The module `Cinematic/Cinematic_func_guide`: guide commands of the tutorial, entered in the
// command table when the module loads.
#include "game/Cinematic/Cinematic_func_guide.h"
#include "game/Cinematic/Cinematic_func_menubar.h"

#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger.h"
#include "game/gamestate/loadstate.h"
#include "game/ui/BuildingLvup.h"

#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "script/Log.h"
#include "script/Module.h"

#include <cmath>

namespace {

// Handles three tutorial commands, each a function that takes a step and returns a bool, and files
// them by command number when load runs. Two of them clear the UI layer and start loading another
// scene. The third refuses to act unless the main city is the current state and the building is
// found; it then records the building's position id and either opens the menu directly or hands
// the opening to an event named in the camera move.
void load() {
    Cinematic_Function_List()[Cinematic_CMD_ReturnToCity] = Cinematic_Func_ReturnToCity;
    Cinematic_Function_List()[Cinematic_CMD_ReturnToMap] = Cinematic_Func_ReturnToMap;
    Cinematic_Function_List()[Cinematic_CMD_FocusCityBuilding] = Cinematic_Func_FocusCityBuilding;
    Cinematic_AddMenuBarCommands();
}

script::ModuleRegistrar registrar(
    {"Cinematic/Cinematic_func_guide", {"Cinematic/Cinematic_main"}, load, nullptr});

}  // namespace

bool Cinematic_Func_FocusCityBuilding(const CinematicStep& step) {
    const qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    if (!logic || logic->GetCurrentStateType() != enGameState_MainCity) return false;
    const int type = static_cast<int>(step.GetValueInt("BuildingType"));
    const qorex::CMainCityBuilding* building =
        qorex::CActorManger::GetInstance()->FindMainCityBuildingByType(type);
    if (!building) {
        script::log().debug("focus on a city building: no building of type {}", type);
        return false;
    }
    // Stored before the branch because Event_ScaleEndOpenBuildMenu takes no argument: whichever
    // path opens the menu, the position must already be set.
    BuildingLvup_SetNextFocusBuildPos(building->GetBuildPosId());
    const engine::Vec2 at = building->GetPosition();
    const engine::Vec2 onScreen = qorex::CQXUtils::GetScreenPosition(at);
    const engine::Vec2 middle = qorex::CQXUtils::GetScreenCenterPos();
    // Both axes must pass. Offsets of 5 and 3 points open the menu at once, while 6 and 0 start
    // the camera move.
    if (std::fabs(onScreen.x - middle.x) <= kFocusNearPoints &&
        std::fabs(onScreen.y - middle.y) <= kFocusNearPoints) {
        Event_ScaleEndOpenBuildMenu();
    } else {
        qorex::CQXUtils::FocusDestinationToScreenCenter(
            at, kFocusCityBuildingScale, kFocusCityBuildingSeconds, kEventScaleEndOpenBuildMenu);
    }
    return true;
}

bool Cinematic_Func_ReturnToCity(const CinematicStep&) {
    UI_CloseAllPageLayerByZOrder(enZorderUI);
    gamestate_Start_load_MainCity(0);
    return true;
}

bool Cinematic_Func_ReturnToMap(const CinematicStep&) {
    UI_CloseAllPageLayerByZOrder(enZorderUI);
    gamestate_Start_load_WorldMap();
    return true;
}
