// The names by which floors below the module `actor/MainCityBuilding` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

namespace byname {
inline const script::Fn<void(int)> MainCityBuilding_RunMainMenuBarResIconAction{
    "MainCityBuilding_RunMainMenuBarResIconAction"};
}  // namespace byname
