// The camera zoom of the cloud transitions.
#include "qorex/CMapCameraScale.h"

#include "qorex/CGameLogic.h"

namespace qorex {

// Takes the points as plain floats and pairs them into vectors for the constructor, which does no
// range checks.
std::shared_ptr<CMapCameraScale> CMapCameraScale::create(double duration, float startScale,
                                                         float endScale, float centreX,
                                                         float centreY, float anchorX,
                                                         float anchorY, bool centreIsTile) {
    return std::make_shared<CMapCameraScale>(duration, startScale, endScale,
                                             engine::Vec2{centreX, centreY},
                                             engine::Vec2{anchorX, anchorY}, centreIsTile);
}

CMapCameraScale::CMapCameraScale(double duration, float startScale, float endScale,
                                 engine::Vec2 centre, engine::Vec2 anchor, bool centreIsTile)
    : IntervalAction(duration),
      start_(startScale),
      end_(endScale),
      centre_(centre),
      anchor_(anchor),
      centreIsTile_(centreIsTile) {}

// The centre is handed over once, when the action starts, and update sends zooms alone. With no
// current level nothing is set.
void CMapCameraScale::onStart() {
    if (CGameMapLevel* level = CGameLogic::GetInstance()->GetCurGameMapLevel())
        level->SetCameraScaleCentre({centre_, anchor_, centreIsTile_});
}

void CMapCameraScale::update(double t) {
    CGameMapLevel* level = CGameLogic::GetInstance()->GetCurGameMapLevel();
    if (!level) return;
    // From t of 1 on, end_ is used as it stands, so the last zoom is exact and carries no rounding
    // from the sum. From zoom 1 to 2, t of 0.25 gives 1.25.
    const float scale = t >= 1.0 ? end_ : start_ + static_cast<float>((end_ - start_) * t);
    level->SetCameraScale(scale);
}

// Built from the constructor's values only, so a copy carries no progress of this one.
engine::ActionPtr CMapCameraScale::clone() const {
    return std::make_shared<CMapCameraScale>(duration_, start_, end_, centre_, anchor_,
                                             centreIsTile_);
}

}  // namespace qorex
