// The camera zoom of the cloud transitions: an action that takes the current map scene's camera
// from a start to an end zoom over its duration, keeping a centre point at an anchor point of
// the screen.
#pragma once

#include "engine/Tweens.h"
#include "engine/Types.h"

#include <memory>

namespace qorex {

class CMapCameraScale : public engine::IntervalAction {
  public:
    // `centre` is a tile when `centreIsTile`, else a point of the map; `anchor` is in screen
    // points. The zoom moves linearly; the scene of the moment is steered, none is skipped.
    static std::shared_ptr<CMapCameraScale> create(double duration, float startScale,
                                                   float endScale, float centreX, float centreY,
                                                   float anchorX, float anchorY, bool centreIsTile);
    CMapCameraScale(double duration, float startScale, float endScale, engine::Vec2 centre,
                    engine::Vec2 anchor, bool centreIsTile);

    void update(double t) override;
    engine::ActionPtr clone() const override;

    float getStartScale() const { return start_; }
    float getEndScale() const { return end_; }

  protected:
    void onStart() override;

  private:
    float start_;
    float end_;
    engine::Vec2 centre_;
    engine::Vec2 anchor_;
    bool centreIsTile_;
};

}  // namespace qorex
