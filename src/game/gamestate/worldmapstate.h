// The world-map state's entry and leave, which the core calls by name around the world map.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

inline constexpr const char* kWorldMapMusic = "BGM_world.mp3";

// Plays the world's music, looped, at full volume, and shows the menu bar's god-penalty button
// while such a skill of the president runs.
void gamestate_worldmapstate_Enter();
// Removes the president's skill effects from the map.
void gamestate_worldmapstate_Leave();

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::Plain> gamestate_worldmapstate_Enter{
    "gamestate_worldmapstate_Enter"};
inline const script::Fn<qorex::calls::Plain> gamestate_worldmapstate_Leave{
    "gamestate_worldmapstate_Leave"};
}  // namespace byname
