// The guide scripts by guide id. An id without a script never starts.
#pragma once

#include "game/names/Guide_Func_ID_Names.h"

#include "game/Cinematic/Cinematic_main.h"

#include <unordered_map>

// The guides that have a script; the others (2, 3, 4, 10, 11, 14, 26) have none.
inline constexpr int kGuideIdsWithScripts[] = {1,  5,  6,  7,  8,  9,  12, 13, 15, 16,
                                               17, 18, 19, 20, 21, 22, 23, 24, 25, 27};

// g_Guide_Func_ID_tableScriptFuncID: guide id -> its script.
std::unordered_map<int, CinematicScript>& Guide_Func_ID_Table();
// The guide's script, or nullptr.
CinematicScript Guide_Func_ID_GetScript(int guideId);
