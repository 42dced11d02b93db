// The guide scripts by guide id. The scripts are built by the guide script modules; an id
// without a script never starts.
#pragma once

#include "game/Cinematic/Cinematic_main.h"

#include <unordered_map>

// g_Guide_Func_ID_tableScriptFuncID: guide id -> its script.
std::unordered_map<int, CinematicScript>& Guide_Func_ID_Table();
// The guide's script, or nullptr.
CinematicScript Guide_Func_ID_GetScript(int guideId);
