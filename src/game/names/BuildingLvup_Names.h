// The names by which floors below the module `ui/BuildingLvup` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <optional>
#include <string>

// The end callback's name, under which the core calls it when a camera move ends.
inline constexpr const char* kEventScaleEndOpenBuildMenu = "Event_ScaleEndOpenBuildMenu";

namespace byname {
inline const script::Fn<void(int)> BuildingLvup_OpenLvupPage{"BuildingLvup_OpenLvupPage"};
inline const script::Fn<float()> GetFocusBackScaleValue{"GetFocusBackScaleValue"};
inline const script::Fn<void()> BuildingLvup_RefreshPage{"BuildingLvup_RefreshPage"};
inline const script::Fn<void()> BuildingLvup_ClosePage{"BuildingLvup_ClosePage"};
inline const script::Fn<qorex::calls::Plain> BuildingLvup_LvupFocusBackCallBack{
    "BuildingLvup_LvupFocusBackCallBack"};
inline const script::Fn<qorex::calls::PacketHandler> BuildingLvup_OnACKUpGrade{
    "BuildingLvup_OnACKUpGrade"};
inline const script::Fn<qorex::calls::PacketHandler> BuildingLvup_OnCancelBuildAck{
    "BuildingLvup_OnCancelBuildAck"};
inline const script::Fn<void(int)> BuildingLvup_SetNextFocusBuildPos{
    "BuildingLvup_SetNextFocusBuildPos"};
inline const script::Fn<qorex::calls::Plain> Event_ScaleEndOpenBuildMenu{
    kEventScaleEndOpenBuildMenu};
}  // namespace byname
