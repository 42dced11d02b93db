// The names by which floors below the module `Cinematic/Guide_Func_ID` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "game/names/Cinematic_main_Names.h"
#include "script/Registry.h"

namespace byname {
inline const script::Fn<CinematicScript(int)> Guide_Func_ID_GetScript{"Guide_Func_ID_GetScript"};
}  // namespace byname
