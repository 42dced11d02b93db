// The native map scene.
#include "qorex/CGameMapLevel.h"

namespace qorex {

void CGameMapLevel::SetToCamera(engine::Vec2 position, bool isTilePos) {
    camera_ = MapPoint{position, isTilePos};
    ++cameraMoves_;
    // OnCameraMoved reads camera_, so the point is stored first; the count grows even when the
    // same point is given again.
    OnCameraMoved();
}

void CGameMapLevel::PlayMapClickFocusAnim(engine::Vec2 position, bool isTilePos) {
    focus_ = MapPoint{position, isTilePos};
    ++focusAnims_;
}

}  // namespace qorex
