// The names by which floors below the module `Cinematic/Cinematic_func_guide` reach it; it defines
// them. Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <cstdint>
#include <string>

namespace engine {
class Node;
}  // namespace engine

inline constexpr int Cinematic_CMD_FocusCityBuilding = 204;

namespace byname {
inline const script::Fn<void(int)> Cinematic_func_FinishGuide{"Cinematic_func_FinishGuide"};
}  // namespace byname
