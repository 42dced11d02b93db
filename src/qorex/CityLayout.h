// The city map's layout as the native map manager reads it from the city's map file: the
// building slots (slot id, building type, position, scale), the touch shape of each slot, the
// touch areas of the city, the level-sign spots, the flag spot, the map's full size and the
// highest level of each building type.
//
// The file is JSON of our own:
//   {"innerSize": [w, h], "flag": [x, y],
//    "slots": [{"pos": 82, "type": 18, "position": [x, y], "scale": [sx, sy],
//               "touch": {"position": [x, y], "anchor": [ax, ay], "size": [w, h]},
//               "levelSign": [x, y]}, ...],
//    "touchAreas": [{"id": 1, "position": [x, y], "anchor": [ax, ay], "size": [w, h]}, ...],
//    "maxLevels": [[type, level], ...]}
// "touch", "levelSign" and "scale" may be left out (no touch shape, no sign, scale 1).
#pragma once

#include "engine/Types.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qorex {

// One spot of the city map: a building slot or a level-sign spot, by slot (position id).
class CMapPosInfo {
  public:
    CMapPosInfo(int posId, engine::Vec2 position, int buildingType = 0, engine::Vec2 scale = {1, 1})
        : posId_(posId), buildingType_(buildingType), position_(position), scale_(scale) {}
    int GetPosId() const { return posId_; }
    int GetBuildingType() const { return buildingType_; }
    engine::Vec2 GetPosition() const { return position_; }
    float GetScaleX() const { return scale_.x; }
    float GetScaleY() const { return scale_.y; }

  private:
    int posId_;
    int buildingType_;
    engine::Vec2 position_;
    engine::Vec2 scale_;
};

// The shape that takes the touches of a slot's building, or of a touch area of the city.
class CTouchWidgetInfo {
  public:
    CTouchWidgetInfo(int posId, engine::Vec2 position, engine::Vec2 anchor, engine::Size size)
        : posId_(posId), position_(position), anchor_(anchor), size_(size) {}
    int GetPosId() const { return posId_; }
    engine::Vec2 GetPosition() const { return position_; }
    engine::Vec2 GetAnchor() const { return anchor_; }
    engine::Size GetSize() const { return size_; }

  private:
    int posId_;
    engine::Vec2 position_;
    engine::Vec2 anchor_;
    engine::Size size_;
};

struct CityLayout {
    std::vector<CMapPosInfo> slots;                        // in file order
    std::unordered_map<int, size_t> slotByPos;             // slot id -> index in `slots`
    std::unordered_map<int, size_t> firstSlotByType;       // type -> its first slot
    std::unordered_map<int, CTouchWidgetInfo> touchByPos;  // slot id -> touch shape
    std::vector<CTouchWidgetInfo> touchAreas;              // in file order
    std::vector<CMapPosInfo> levelSigns;                   // in file order
    std::unordered_map<int, size_t> levelSignByPos;        // slot id -> index in `levelSigns`
    std::unordered_map<int, int> maxLevels;                // type -> highest level
    std::optional<engine::Vec2> flag;
    engine::Size innerSize{0, 0};

    // Reads the file; nothing (and a log line) for a file that cannot be read or is no layout.
    // Entries that are not whole (a slot without pos, a spot without two numbers) are skipped
    // with a log line; a slot id seen before keeps its first entry.
    static std::optional<CityLayout> load(const std::string& path);
};

}  // namespace qorex
