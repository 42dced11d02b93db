// The names by which floors below the module `Cinematic/Cinematic_func_Begin` reach it; it defines
// them. Including this header ties no floor to that module.
#pragma once

#include <cstdint>
#include "script/Registry.h"

namespace byname {
inline const script::Fn<void()> Cinematic_func_Begin_SetInputNameSuc{
    "Cinematic_func_Begin_SetInputNameSuc"};
inline const script::Fn<void()> Cinematic_SelectGod_Recv{"Cinematic_SelectGod_Recv"};
inline const script::Fn<void(int64_t)> Cinematic_TimeOver{"Cinematic_TimeOver"};
}  // namespace byname
