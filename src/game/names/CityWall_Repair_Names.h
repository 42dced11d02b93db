// The names by which floors below the module `ui/CityWall_Repair` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "engine/Widget.h"
#include "script/Registry.h"

#include <cstdint>
#include <string>

namespace byname {
inline const script::Fn<int()> CityWall_Repair_CurMaxWallEndure{"CityWall_Repair_CurMaxWallEndure"};
inline const script::Fn<void()> CityWall_Repair_OpenPage{"CityWall_Repair_OpenPage"};
inline const script::Fn<void()> CityWall_Repair_RefreshPage{"CityWall_Repair_RefreshPage"};
inline const script::Fn<void()> CityWall_Repair_Close{"CityWall_Repair_Close"};
}  // namespace byname
