// The main-city state's entry and leave, which the core calls by name around the city.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

inline constexpr const char* kMainCityMusic = "BGM_town.mp3";

// Stops the music and plays the town's, looped, at full volume.
void gamestate_maincitystate_Enter();
// Stops the ambient city scripts, resets the idle time, and closes the tutorial's focus page
// unless a guide runs (the guide keeps it across the loading).
void gamestate_maincitystate_Leave();

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::Plain> gamestate_maincitystate_Enter{
    "gamestate_maincitystate_Enter"};
inline const script::Fn<qorex::calls::Plain> gamestate_maincitystate_Leave{
    "gamestate_maincitystate_Leave"};
}  // namespace byname
