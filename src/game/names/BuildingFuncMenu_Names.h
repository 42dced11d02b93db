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
