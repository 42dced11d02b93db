// The world-map side of the native map manager: size, graphic ids, temples, the royal war flag,
// the simple tiles of the overall view and the tile <-> map-point conversions.
#include "qorex/CMapManager.h"

#include "script/Log.h"

#include <vector>

namespace qorex {

struct CMapManager::WildMap {
    int size = 512;
    std::vector<uint16_t> gids = std::vector<uint16_t>(512 * 512, 0);
    std::unordered_map<int, int> temples;
    std::unordered_map<int, int> simpleTiles;
    bool royalWar = false;
    std::pair<int, int> royalOverall{0, 0};  // god, owning alliance
};

namespace {
int keyOf(int x, int y) {
    return y * 1024 + x;
}
}  // namespace

CMapManager::CMapManager() : wild_(std::make_unique<WildMap>()) {}
CMapManager::~CMapManager() = default;

void CMapManager::ResetWildMap() {
    *wild_ = WildMap{};
}

void CMapManager::SetWildMapSize(int tiles) {
    if (tiles != 512 && tiles != 1024) {
        script::log().warn("world map of {} tiles a side does not exist; size kept", tiles);
        return;
    }
    if (tiles == wild_->size) return;
    wild_->size = tiles;
    wild_->gids.assign(static_cast<size_t>(tiles) * tiles, 0);
}

int CMapManager::GetWildMapWidth() const {
    return wild_->size;
}
int CMapManager::GetWildMapHeight() const {
    return wild_->size;
}

bool CMapManager::IsTileOnWildMap(int x, int y) const {
    return x >= 0 && y >= 0 && x < wild_->size && y < wild_->size;
}

int CMapManager::GetGIDFromTile(int x, int y) const {
    if (!IsTileOnWildMap(x, y)) return 0;
    return wild_->gids[static_cast<size_t>(y) * wild_->size + x];
}

void CMapManager::SetGIDOfTile(int x, int y, int gid) {
    if (!IsTileOnWildMap(x, y) || gid < 0 || gid > 0xFFFF) return;
    wild_->gids[static_cast<size_t>(y) * wild_->size + x] = static_cast<uint16_t>(gid);
}

int CMapManager::GetTempleIdFromPos(int x, int y) const {
    auto it = wild_->temples.find(keyOf(x, y));
    return it == wild_->temples.end() ? 0 : it->second;
}

void CMapManager::SetTempleIdOfPos(int x, int y, int templeId) {
    if (templeId > 0) {
        wild_->temples[keyOf(x, y)] = templeId;
    } else {
        wild_->temples.erase(keyOf(x, y));
    }
}

bool CMapManager::IsRezerurRoyalWarEnable() const {
    return wild_->royalWar;
}
void CMapManager::SetRezerurRoyalWarEnable(bool on) {
    wild_->royalWar = on;
}

void CMapManager::SetOverallViewMapRezerurDisplay(int god, int allianceId) {
    wild_->royalOverall = {god, allianceId};
}
std::pair<int, int> CMapManager::GetOverallViewMapRezerurDisplay() const {
    return wild_->royalOverall;
}

void CMapManager::SetSimpleTile(int x, int y, int tileType) {
    if (!IsTileOnWildMap(x, y)) return;
    if (tileType > 0) {
        wild_->simpleTiles[keyOf(x, y)] = tileType;
    } else {
        wild_->simpleTiles.erase(keyOf(x, y));
    }
}

int CMapManager::GetSimpleTile(int x, int y) const {
    auto it = wild_->simpleTiles.find(keyOf(x, y));
    return it == wild_->simpleTiles.end() ? 0 : it->second;
}

int CMapManager::GetSimpleTileCount() const {
    return static_cast<int>(wild_->simpleTiles.size());
}

// Diamond tiles: x runs down to the right, y down to the left, tile (0, 0) at the top. Every
// step is a power of two, so both directions are exact in float for every tile of the map.
engine::Vec2 CMapManager::GetMapPosByTilePos(engine::Vec2 tile) const {
    const float size = static_cast<float>(wild_->size);
    return {(tile.x - tile.y + size) * kTileHalfWidth,
            (2 * size - tile.x - tile.y) * kTileHalfHeight};
}

engine::Vec2 CMapManager::GetTilePosFromMapPos(engine::Vec2 mapPosition) const {
    const float size = static_cast<float>(wild_->size);
    const float diff = mapPosition.x / kTileHalfWidth - size;      // x - y
    const float sum = 2 * size - mapPosition.y / kTileHalfHeight;  // x + y
    return {(sum + diff) / 2, (sum - diff) / 2};
}

}  // namespace qorex
