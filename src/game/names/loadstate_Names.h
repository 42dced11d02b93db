// The names by which floors below the module `gamestate/loadstate` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <string>

namespace byname {
inline const script::Fn<qorex::calls::Plain> gamestate_Load_Enter{"gamestate_Load_Enter"};
inline const script::Fn<qorex::calls::Plain> gamestate_Load_Update{"gamestate_Load_Update"};
inline const script::Fn<qorex::calls::Plain> gamestate_Load_Leave{"gamestate_Load_Leave"};
inline const script::Fn<qorex::calls::Plain> gamestate_Start_load_WorldMap{
    "gamestate_Start_load_WorldMap"};
inline const script::Fn<qorex::calls::Plain> gamestate_Start_load_MainCity{
    "gamestate_Start_load_MainCity"};
inline const script::Fn<qorex::calls::Plain> gamestate_Start_logout{"gamestate_Start_logout"};
inline const script::Fn<qorex::calls::Plain> gamestate_Start_load_beginMap{
    "gamestate_Start_load_beginMap"};
}  // namespace byname
