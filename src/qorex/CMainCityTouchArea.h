// Native actors of the city that take touches but are no building: the touch areas of the city
// map (the drill ground and the like), each with its id and touch shape.
#pragma once

#include "engine/Types.h"
#include "qorex/CBaseActor.h"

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

}  // namespace qorex
