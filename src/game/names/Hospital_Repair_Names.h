// The names by which floors below the module `ui/Hospital_Repair` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

namespace byname {
inline const script::Fn<void()> Hospital_Repair_Close{"Hospital_Repair_Close"};
}  // namespace byname
