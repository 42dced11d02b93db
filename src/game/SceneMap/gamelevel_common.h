// What the map levels share. So far the army that the world-map camera follows.
#pragma once

#include "game/names/gamelevel_common_Names.h"

// Stores the army (its unique id) that the world-map camera follows; 0 for none.
void GameLevel_SetWildLevelCameraFollowArmyID(int64_t armyUniqueId);
// The army the camera follows, 0 when none.
int64_t GameLevel_GetWildLevelCameraFollowArmyID();
