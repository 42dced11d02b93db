// The names by which floors below the module `Cinematic/Script_Begin` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

namespace byname {
inline const script::Fn<void()> End_Begin_Scripts{"End_Begin_Scripts"};
inline const script::Fn<void()> Clear_Begin_Scripts{"Clear_Begin_Scripts"};
}  // namespace byname
