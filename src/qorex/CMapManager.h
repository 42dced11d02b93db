// The native map manager, as far as the layer reads it: the spots of the city's building slots
// where the level signs stand. The map file fills them when the city scene is set up.
#pragma once

#include "engine/Types.h"

#include <memory>
#include <unordered_map>

namespace qorex {

// One spot of the city map, by slot (position id).
class CMapPosInfo {
  public:
    CMapPosInfo(int posId, engine::Vec2 position) : posId_(posId), position_(position) {}
    int GetPosId() const { return posId_; }
    engine::Vec2 GetPosition() const { return position_; }

  private:
    int posId_;
    engine::Vec2 position_;
};

class CMapManager {
  public:
    static CMapManager* GetInstance();

    // The level sign's spot of a slot, set again for a slot that has one; nothing for a slot
    // without.
    void SetBuildLvInfo(int posId, engine::Vec2 position);
    const CMapPosInfo* GetBuildLvInfoByPosId(int posId) const;
    int GetMainCityBuildLvInfoCount() const { return static_cast<int>(levelSigns_.size()); }

    // The normal, lowest and highest zoom of the scene about to be made.
    void InitMapZoomVal(float normal, float lowest, float highest) {
        zoom_ = {normal, lowest, highest};
    }
    struct ZoomValues {
        float normal = 1, lowest = 1, highest = 1;
    };
    const ZoomValues& GetMapZoomVal() const { return zoom_; }

    void reset() {
        levelSigns_.clear();
        zoom_ = {};
        ResetWildMap();
    }

    // The world map (CMapManager_World.cpp): its size (512 or 1024 tiles a side), a graphic id
    // per tile, the temples by tile, the royal war flag, the simple (overall view) tiles, and the
    // conversions between tiles and map points, which are exact inverses.
    void SetWildMapSize(int tiles);
    int GetWildMapWidth() const;
    int GetWildMapHeight() const;
    bool IsTileOnWildMap(int x, int y) const;
    int GetGIDFromTile(int x, int y) const;  // 0 off the map
    void SetGIDOfTile(int x, int y, int gid);
    int GetTempleIdFromPos(int x, int y) const;  // 0 where no temple stands
    void SetTempleIdOfPos(int x, int y, int templeId);
    bool IsRezerurRoyalWarEnable() const;
    void SetRezerurRoyalWarEnable(bool on);
    // Simple tiles of the overall view: kind by tile (0 for none).
    void SetSimpleTile(int x, int y, int tileType);
    int GetSimpleTile(int x, int y) const;
    int GetSimpleTileCount() const;
    // A tile's corner point in map coordinates, and the fractional tile of a map point.
    static constexpr float kTileHalfWidth = 128;
    static constexpr float kTileHalfHeight = 64;
    engine::Vec2 GetMapPosByTilePos(engine::Vec2 tile) const;
    engine::Vec2 GetTilePosFromMapPos(engine::Vec2 mapPosition) const;
    void ResetWildMap();

    CMapManager();
    ~CMapManager();

  private:
    ZoomValues zoom_;
    std::unordered_map<int, CMapPosInfo> levelSigns_;
    struct WildMap;
    std::unique_ptr<WildMap> wild_;
};

}  // namespace qorex
