// The names by which floors below the module `SceneMap/gamelevel_common` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include <cstdint>
#include "script/Registry.h"

namespace byname {
inline const script::Fn<void(int64_t)> GameLevel_SetWildLevelCameraFollowArmyID{
    "GameLevel_SetWildLevelCameraFollowArmyID"};
}  // namespace byname
