// The names the module in Module.cpp is reached by.
#pragma once

#include "script/Registry.h"

// Reached by name.
namespace byname {
inline const script::Fn<void()> Cinematic_func_Begin_SetInputNameSuc{
    "Cinematic_func_Begin_SetInputNameSuc"};
inline const script::Fn<void()> Cinematic_SelectGod_Recv{"Cinematic_SelectGod_Recv"};
inline const script::Fn<void(int64_t)> Cinematic_TimeOver{"Cinematic_TimeOver"};
}  // namespace byname
