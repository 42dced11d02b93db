// What the world map's area of the development server tells the other areas.
#pragma once

#include <cstdint>

namespace devserver {

class Context;

// The monster (a row of the sample PVEEnemyData, whose page the client shows) of a seeded rebel or
// temple guard whose seed names no "cfgId".
inline constexpr int kWorldmapDefaultMonster = 901;

// The city of `ctx`'s user, its wall broken, is moved by force to the nearest free tile of the
// map; the player is told as after a move of his own (RELOCATE_CITY_NTF, TILE_UPDATE_NTF) and
// of the forced move (NTF_USER_FORCE_RELOCATE). False, moving nothing, when no tile is free.
bool worldmapForceRelocate(Context& ctx);

}  // namespace devserver
