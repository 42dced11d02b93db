// The names by which floors below the module `ui/Soldier_Send` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace byname {
inline const script::Fn<void()> Soldier_Send_PerClear{"Soldier_Send_PerClear"};
inline const script::Fn<void(int, int, int, int, int, int)> Soldier_Send_OpenSendPage{
    "Soldier_Send_OpenSendPage"};
inline const script::Fn<void(int, int, int, int, int, int)> Soldier_Send_OpenSendPage_ReqRally{
    "Soldier_Send_OpenSendPage_ReqRally"};
inline const script::Fn<void(int64_t)> Soldier_Send_OpenSendPage_JoinRally{
    "Soldier_Send_OpenSendPage_JoinRally"};
inline const script::Fn<double(bool)> Soldier_Send_GetMarchBonus{"Soldier_Send_GetMarchBonus"};
inline const script::Fn<void(int, int, int, int)> Soldier_Send_OccupyBack{
    "Soldier_Send_OccupyBack"};
inline const script::Fn<void(int, int, int, int)> Soldier_Send_ReinForceBack{
    "Soldier_Send_ReinForceBack"};
}  // namespace byname
