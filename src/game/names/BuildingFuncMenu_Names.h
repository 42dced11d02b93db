// The names by which floors below the module `ui/BuildingFuncMenu` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "engine/Widget.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Tags of the menu's layout that other modules reach (the tutorial's tag paths, the bubbles).
enum EUIBuildingFuncMenu {
    kBuildingMenuPanelMark = 999999,    // the panel's own tag while it is the city ring menu
    kBuildingMenuBackground = 1000,     // background; its user data is the open menu's type
    kBuildingMenuPanel = 64,            // holds the information panel and the ring buttons
    kBuildingMenuInfoPanel = 23,        // name, description, progress button
    kBuildingMenuInfoButton = 63,       // opens the building's information page
    kBuildingMenuInfoImage = 233,       // the information button's image
    kBuildingMenuName = 304,            // building name
    kBuildingMenuDetail = 305,          // building description
    kBuildingMenuProgressButton = 103,  // the running work, shown instead of the description
    kBuildingMenuProgressLabel = 104,   // its animated label
    kBuildingMenuCircle = 302,          // ring behind the single button
    kBuildingMenuSingleButton = 309,    // the single button
    kBuildingMenuPairFirst = 310,       // the upgrade-kind button of the pair
    kBuildingMenuPairSecond = 311,      // the function button of the pair
    kBuildingMenuButtonText = 3,        // a ring button's text
    kBuildingMenuButtonIcon = 1,        // a ring button's icon
    kBuildingMenuCentreMark = 28,       // where the open animation starts
    kBuildingMenuInfoMark = 24,         // end place of the information panel
    kBuildingMenuSingleMark = 25,       // end places of buttons 309, 310, 311
    kBuildingMenuFirstMark = 26,
    kBuildingMenuSecondMark = 27,
    kBuildingMenuPointer = 194250,  // pointing particle on a ring button
};

namespace byname {
inline const script::Fn<qorex::calls::Plain> StartCloseMainCityBuildPanel{
    "StartCloseMainCityBuildPanel"};
inline const script::Fn<void()> BuildingFuncMenu_RefreshCurrSelBuildingFuncMenu{
    "BuildingFuncMenu_RefreshCurrSelBuildingFuncMenu"};
inline const script::Fn<void(bool)> BuildFuncMenu_SetMenuFuncVisible{
    "BuildFuncMenu_SetMenuFuncVisible"};
inline const script::Fn<void(int)> BuildingFunc_Menu_SetNeedFocusMenuType{
    "BuildingFunc_Menu_SetNeedFocusMenuType"};
inline const script::Fn<void(int64_t)> BuildingFunc_SendFreeFinish{"BuildingFunc_SendFreeFinish"};
inline const script::Fn<void(engine::Widget*, engine::TouchEventType)>
    BuildFuncMenu_EventOpenTowerPage{"BuildFuncMenu_EventOpenTowerPage"};
inline const script::Fn<qorex::calls::PacketHandler> BuildingFunc_OnACKBuild{
    "BuildingFunc_OnACKBuild"};
}  // namespace byname
