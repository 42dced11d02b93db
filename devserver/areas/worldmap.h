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

// The groups on the seeded resource tile at (x, y) changed (one came to gather, one left): every
// player hears of the tile as it now stands (TILE_UPDATE_NTF), its gatherer or none.
void worldmapResTileChanged(Context& ctx, int x, int y);

// What is left to gather on the seeded resource tile at (x, y) (0 for no such tile), and the
// tile after `amount` of it was gathered.
int64_t worldmapResLeft(Context& ctx, int x, int y);
void worldmapResGathered(Context& ctx, int x, int y, int64_t amount);

}  // namespace devserver
