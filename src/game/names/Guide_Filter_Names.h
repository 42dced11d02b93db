// The names by which floors below the module `Cinematic/Guide_Filter` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

namespace byname {
inline const script::Fn<void()> Guide_Filter_FilterGuide{"Guide_Filter_FilterGuide"};
}  // namespace byname
