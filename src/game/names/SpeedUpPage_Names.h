// The names by which floors below the module `ui/SpeedUpPage` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "engine/Types.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kSpeedUpPage = "UI/ui_SpeedUpList";

namespace byname {
inline const script::Fn<void(int, int64_t)> SpeedUp_OpenSpeedUpPage{"SpeedUp_OpenSpeedUpPage"};
inline const script::Fn<void()> SpeedUp_UpdateData{"SpeedUp_UpdateData"};
inline const script::Fn<void()> SpeedUp_ClosePage{"SpeedUp_ClosePage"};
inline const script::Fn<void()> SpeedUp_RefreshDiamond{"SpeedUp_RefreshDiamond"};
inline const script::Fn<void()> SpeedUp_PerClear{"SpeedUp_PerClear"};
inline const script::Fn<int()> SpeedUp_GetSpeedUpProgID{"SpeedUp_GetSpeedUpProgID"};
inline const script::Fn<int64_t()> SpeedUp_GetPopBtachUseButtonLastShowTime{
    "SpeedUp_GetPopBtachUseButtonLastShowTime"};
inline const script::Fn<void(bool)> SpeedUp_SetBtachUseButtonState{
    "SpeedUp_SetBtachUseButtonState"};
inline const script::Fn<qorex::calls::PacketHandler> SpeedUp_SuccAck{"SpeedUp_SuccAck"};
}  // namespace byname
