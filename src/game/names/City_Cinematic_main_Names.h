// The names by which floors below the module `Cinematic/City_Cinematic_main` reach it; it defines
// them. Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

namespace byname {
inline const script::Fn<void(int, float, float)> City_Cinematic_InitNodePath{
    "City_Cinematic_InitNodePath"};
inline const script::Fn<void()> City_Cinematic_NormalScript{"City_Cinematic_NormalScript"};
inline const script::Fn<void()> City_Cinematic_Clear{"City_Cinematic_Clear"};
inline const script::Fn<void()> City_Cinematic_RefreshBuildSoldier{
    "City_Cinematic_RefreshBuildSoldier"};
inline const script::Fn<void(int)> City_Cinematic_StartMoveToPark{"City_Cinematic_StartMoveToPark"};
}  // namespace byname
