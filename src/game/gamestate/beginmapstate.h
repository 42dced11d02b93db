// The begin map of the opening battle: its state's entry and leave, the sand page its scene
// opens, and which of its layers are sky layers.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

inline constexpr const char* kBeginMapMusic = "BGM_BeginMap.mp3";
inline constexpr const char* kBeginMapScenePage = "ui_beginmap_real";
inline constexpr const char* kBeginMapSandPage = "UI/Map_BeginMap_Sand";
inline constexpr const char* kBeginMapSandParticle = "scene_sand_1.bin";
// Widget tags of the sand page.
enum EUIBeginMapSand {
    EUIBeginMapSand_ParticleNode = 128,  // holds the sand effect
};
// The sand effect's tag inside its node.
inline constexpr int kBeginMapSandEffectTag = 188;

// Plays the begin map's music, looped, at full volume.
void gamestate_beginmapstate_Enter();
// Closes the scene page and the sand page, resets the opening battle's scripts and removes
// every particle effect.
void gamestate_beginmapstate_Leave();
// Opens the sand page with its looping effect behind the node's other children; nothing when the
// page, its node or the effect cannot be had.
void gamestate_beginmapstate_OpenSand();
// True for the sky layers 528 and 529.
bool gamestate_beginmapstate_IsSkyLayer(int layerTag);

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::Plain> gamestate_beginmapstate_Enter{
    "gamestate_beginmapstate_Enter"};
inline const script::Fn<qorex::calls::Plain> gamestate_beginmapstate_Leave{
    "gamestate_beginmapstate_Leave"};
inline const script::Fn<void()> gamestate_beginmapstate_OpenSand{
    "gamestate_beginmapstate_OpenSand"};
inline const script::Fn<bool(int)> gamestate_beginmapstate_IsSkyLayer{
    "gamestate_beginmapstate_IsSkyLayer"};
}  // namespace byname
