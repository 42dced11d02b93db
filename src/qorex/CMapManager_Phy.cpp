// The physical kinds of world-map tiles, from their graphic ids: water is the gids 1100 to 1199,
// the bottom cloud 1200 to 1299 (the tile set keeps its shore and cloud-edge variants there).
#include "qorex/CMapManager.h"

namespace qorex {

namespace {
constexpr int kWaterGidFirst = 1100, kWaterGidLast = 1199;
constexpr int kBottomCloudGidFirst = 1200, kBottomCloudGidLast = 1299;
}  // namespace

bool CMapManager::CheckTileIsWaterGid(int x, int y) const {
    const int gid = GetGIDFromTile(x, y);
    return gid >= kWaterGidFirst && gid <= kWaterGidLast;
}

bool CMapManager::CheckTileIsBottomCloudGid(int x, int y) const {
    const int gid = GetGIDFromTile(x, y);
    return gid >= kBottomCloudGidFirst && gid <= kBottomCloudGidLast;
}

}  // namespace qorex
