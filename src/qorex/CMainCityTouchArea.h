// Native actors of the city that take touches but are no building: the touch areas of the city
// map (the drill ground and the like), each with its id and touch shape; and the army actors of
// the world map, as far as the camera follows them.
#pragma once

#include "engine/Types.h"
#include "qorex/CBaseActor.h"

#include <cstdint>
#include <optional>

namespace qorex {

class CMainCityTouchArea : public CBaseActor {
  public:
    explicit CMainCityTouchArea(int id) : id_(id) {}
    int GetPosId() const { return id_; }
    void SetMainCityTouchAreaTouchWidget(engine::Vec2 position, engine::Vec2 anchor,
                                         engine::Size size) {
        shape_ = Shape{position, anchor, size};
    }
    struct Shape {
        engine::Vec2 position, anchor;
        engine::Size size;
    };
    const std::optional<Shape>& GetTouchShape() const { return shape_; }

  private:
    int id_;
    std::optional<Shape> shape_;
};

class CArmyActor : public CBaseActor {
  public:
    explicit CArmyActor(int64_t uniId) : uniId_(uniId) {}
    int64_t GetUniID() const { return uniId_; }
    engine::Vec2 GetPosition() const { return position_; }
    void SetPosition(engine::Vec2 position) { position_ = position; }

  private:
    int64_t uniId_;
    engine::Vec2 position_;
};

}  // namespace qorex
