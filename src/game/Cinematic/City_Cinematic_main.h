// The main city's ambient life: seven script slots (patrol, gate guard, builders, and the four
// arms' marches to the parade ground), one step each per frame, over one decorative army (uid
// 1001) whose teams are made from the city's path nodes. The scripts are data under
// assets/cinematic/city_*.json, built once per login from the nodes known then.
#pragma once

#include "game/Cinematic/Cinematic_main.h"
#include "game/names/City_Cinematic_main_Names.h"

#include <optional>

inline constexpr int kCityArmyUID = 1001;
inline constexpr int kCityScriptSlots = 7;
inline constexpr int kCityPathNodes = 100;
inline constexpr engine::Vec2 kCityDefaultNode{1634, 867};

// The host: one frame of every slot; a node of the city map's path.
void City_Cinematic_Run();
void City_Cinematic_InitNodePath(int index, float posX, float posY);
// Starts the ambient life (the army, slots 1 to 3); false without the actor manager.
bool City_Cinematic_NormalScript();
// Every slot free and never started.
void City_Cinematic_Clear();
// Builders (teams 13 to 18) shown while a training of their arm runs.
void City_Cinematic_RefreshBuildSoldier();
// A finished training of an arm: that arm's march (slots 4 to 7) unless it still runs.
void City_Cinematic_StartMoveToPark(int attackType);
// The parade-ground squads (teams 23 to 26) show the account's troops.
void City_Cinematic_RefreshParkTeam();

// A slot takes a script when it is free: index 1 and the loop flag; a taken slot goes on.
void City_Cinematic_StartScript(int index, CinematicScript script, bool loop);
// The slot's script (nothing when free) and the step it runs next (nothing: never started).
CinematicScript City_Cinematic_GetSlotScript(int index);
std::optional<int> City_Cinematic_GetSlotIndex(int index);
engine::Vec2 City_Cinematic_GetNode(int index);
