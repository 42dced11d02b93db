// The names by which floors below the module `Cinematic/Cinematic_func_guide` reach it; it defines
// them. Including this header ties no floor to that module.
#pragma once

#include <cstdint>
#include <string>
#include "script/Registry.h"

namespace engine {
class Node;
}  // namespace engine

namespace byname {
inline const script::Fn<void(int)> Cinematic_func_FinishGuide{"Cinematic_func_FinishGuide"};
}  // namespace byname
