// The names by which floors below the module `ui/Loading` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <functional>

namespace byname {
inline const script::Fn<void(std::function<void()>, double, double)> Loading_MistClose{
    "Loading_MistClose"};
}  // namespace byname
