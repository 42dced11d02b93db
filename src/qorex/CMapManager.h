// The native map manager, as far as the layer reads it: the city map's layout (building slots,
// their touch shapes, the touch areas, the level-sign spots and the types' highest levels),
// read from the city's map file when a city scene is made (CityLayout.h gives its format).
#pragma once

#include "engine/Types.h"
#include "qorex/CityLayout.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qorex {

class CMapManager {
  public:
    static CMapManager* GetInstance();

    // The level sign's spot of a slot, set again for a slot that has one; nothing for a slot
    // without.
    void SetBuildLvInfo(int posId, engine::Vec2 position);
    const CMapPosInfo* GetBuildLvInfoByPosId(int posId) const;
    int GetMainCityBuildLvInfoCount() const { return static_cast<int>(signOrder_.size()); }
    // The spot at `index` from 0, in the order first set; nothing outside.
    const CMapPosInfo* GetBuildingLvInfoByIndex(int index) const;

    // City layout (CMapManagerCity.cpp), read from its file when a city scene is made; a file
    // that cannot be read leaves the city without slots. Its level-sign spots join those set.
    void SetCityLayoutFile(std::string path);
    void LoadCityLayout();
    const std::string& GetCityLayoutFile() const { return cityFile_; }
    int GetBuildingPosInfoCount() const;
    const CMapPosInfo* GetBuildingPosInfoByIndex(int index) const;
    const CMapPosInfo* GetBuildingPosInfoByPosId(int posId) const;
    // The first slot of a building type in layout order.
    const CMapPosInfo* GetBuildingPosInfoByType(int type) const;
    const CTouchWidgetInfo* GetBuildingTouchWidgetInfoByPosId(int posId) const;
    int GetMCTouchAreaTouchWidgetInfoCount() const;
    const CTouchWidgetInfo* GetMCTouchAreaTouchWidgetInfoByIndex(int index) const;
    // The highest level of a building type; 0 for a type the layout does not list.
    int GetMainCityBuildMaxLevel(int type) const;
    // The flag's spot and the city map's full size.
    std::optional<engine::Vec2> GetCityFlagPosition() const;
    engine::Size GetCityInnerSize() const;

    // The normal, lowest and highest zoom of the scene about to be made.
    void InitMapZoomVal(float normal, float lowest, float highest) {
        zoom_ = {normal, lowest, highest};
    }
    struct ZoomValues {
        float normal = 1, lowest = 1, highest = 1;
    };
    const ZoomValues& GetMapZoomVal() const { return zoom_; }

    // The menu bar tells where its home arrow stands on its page (the world map turns it);
    // nothing until the bar has opened once.
    void InitMainMenuBarArrowPosition(engine::Vec2 position) { arrowPosition_ = position; }
    const std::optional<engine::Vec2>& GetMainMenuBarArrowPosition() const {
        return arrowPosition_;
    }
    // Gives a page the touch click effect; headless, the pages given it are counted and the
    // last is kept for identity checks (never dereferenced).
    void InitClickEffect(const void* page) {
        ++clickEffects_;
        lastClickEffectPage_ = page;
    }
    int GetClickEffectCount() const { return clickEffects_; }
    const void* GetLastClickEffectPage() const { return lastClickEffectPage_; }

    void reset();

    // The world map (CMapManager_World.cpp): its size (512 or 1024 tiles a side), a graphic id
    // per tile, the temples by tile, the royal war flag, the simple (overall view) tiles, and the
    // conversions between tiles and map points, which are exact inverses.
    void SetWildMapSize(int tiles);
    int GetWildMapWidth() const;
    int GetWildMapHeight() const;
    bool IsTileOnWildMap(int x, int y) const;
    int GetGIDFromTile(int x, int y) const;  // 0 off the map
    void SetGIDOfTile(int x, int y, int gid);
    // The physical kind of a tile by its graphic id (CMapManager_Phy.cpp): water and the bottom
    // cloud, where teams are drawn as ships. False off the map.
    bool CheckTileIsWaterGid(int x, int y) const;
    bool CheckTileIsBottomCloudGid(int x, int y) const;
    int GetTempleIdFromPos(int x, int y) const;  // 0 where no temple stands
    void SetTempleIdOfPos(int x, int y, int templeId);
    bool IsRezerurRoyalWarEnable() const;
    void SetRezerurRoyalWarEnable(bool on);
    // How the overall view shows the royal city: its god and owning alliance (0 for none).
    void SetOverallViewMapRezerurDisplay(int god, int allianceId);
    std::pair<int, int> GetOverallViewMapRezerurDisplay() const;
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
    const CityLayout& city() const;

    ZoomValues zoom_;
    std::optional<engine::Vec2> arrowPosition_;
    int clickEffects_ = 0;
    const void* lastClickEffectPage_ = nullptr;

    std::unordered_map<int, CMapPosInfo> levelSigns_;
    std::vector<int> signOrder_;
    std::string cityFile_ = "assets/maps/MainCityLayout.json";
    std::optional<CityLayout> city_;
    struct WildMap;
    std::unique_ptr<WildMap> wild_;
};

}  // namespace qorex
