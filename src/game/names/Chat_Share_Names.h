// The names by which floors below the module `ui/Chat_Share` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace byname {
inline const script::Fn<void()> Chat_Share_CloseWindow{"Chat_Share_CloseWindow"};
}  // namespace byname
