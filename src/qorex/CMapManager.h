// The native map manager, as far as the layer reads it: the spots of the city's building slots
// where the level signs stand. The map file fills them when the city scene is set up.
#pragma once

#include "engine/Types.h"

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
    }

  private:
    ZoomValues zoom_;
    std::unordered_map<int, CMapPosInfo> levelSigns_;
};

}  // namespace qorex
