// The names by which floors below the module `ui/UI_Touch` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

namespace byname {
inline const script::Fn<void()> UI_Touch_OpenPage{"UI_Touch_OpenPage"};
}  // namespace byname
