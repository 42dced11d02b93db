// The camera model and the ring menu panel of a map scene.
#include "engine/Director.h"
#include "engine/Widget.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/HostCalls.h"
#include "qorex/WildMapCalls.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <algorithm>
#include <cmath>
#include "qorex/UILayoutReader.h"

namespace qorex {

CGameMapLevel::~CGameMapLevel() {
    // The listener reaches this scene; a node kept beyond it takes no more touches.
    if (mapNode_) mapNode_->setTouchListener(nullptr);
    // The running scene holds the map node too, so letting go of mapNode_ alone would leave the
    // map in the scene.
    if (mapNode_ && mapNode_->getParent()) mapNode_->removeFromParent(true);
}

// Gives the camera as a map point, or nothing before the first SetToCamera and for a tile camera
// off the world map. Callers then treat map and screen points as the same or skip their work.
std::optional<engine::Vec2> CGameMapLevel::GetCameraCentre() const {
    if (!camera_) return std::nullopt;
    if (!camera_->isTilePos) return camera_->position;
    if (type_ != GameMapLevelType_Wild) return std::nullopt;
    return GetMapPosByTilePos(camera_->position);
}

engine::Vec2 CGameMapLevel::MapToScreen(engine::Vec2 p) const {
    const std::optional<engine::Vec2> centre = GetCameraCentre();
    if (!centre) return p;
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    const engine::Vec2 origin = engine::Director::instance().getVisibleOrigin();
    // With an 800 by 600 screen at origin 0, centre (100, 100) and scale 2, map point (150, 100)
    // lands at x = 400 + 50 * 2 = 500, y = 300.
    return {origin.x + screen.width / 2 + (p.x - centre->x) * scale_,
            origin.y + screen.height / 2 + (p.y - centre->y) * scale_};
}

engine::Vec2 CGameMapLevel::ScreenToMap(engine::Vec2 p) const {
    const std::optional<engine::Vec2> centre = GetCameraCentre();
    // The inverse of MapToScreen, (500, 300) giving (150, 100) again in the example there; a zero
    // scale has no inverse, so the point comes back unchanged.
    if (!centre || scale_ == 0) return p;
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    const engine::Vec2 origin = engine::Director::instance().getVisibleOrigin();
    return {centre->x + (p.x - origin.x - screen.width / 2) / scale_,
            centre->y + (p.y - origin.y - screen.height / 2) / scale_};
}

engine::Vec2 CGameMapLevel::GetMapPosByTilePos(engine::Vec2 tile) const {
    return CMapManager::GetInstance()->GetMapPosByTilePos(tile);
}

engine::Vec2 CGameMapLevel::GetTilePosFromMapPos(engine::Vec2 mapPosition) const {
    return CMapManager::GetInstance()->GetTilePosFromMapPos(mapPosition);
}

void CGameMapLevel::MoveCameraByOffset(float dx, float dy, double seconds) {
    // Recorded even when the camera has no centre to move; the duration is only kept here and
    // delays nothing.
    offsetMoves_.push_back({dx, dy, seconds});
    const std::optional<engine::Vec2> centre = GetCameraCentre();
    // The new camera is a map point even if it stood on a tile before. At scale 2 an offset of dx
    // = 50 lowers the centre's x by 25.
    if (!centre || scale_ == 0) return;
    // Content moves by the offset on screen, so the centre moves the other way.
    camera_ = MapPoint{{centre->x - dx / scale_, centre->y - dy / scale_}, false};
    OnCameraMoved();
}

void CGameMapLevel::OnCameraMoved() {
    if (type_ != GameMapLevelType_Wild) return;
    const std::optional<engine::Vec2> centre = GetCameraCentre();
    if (!centre) return;
    const engine::Vec2 tile = GetTilePosFromMapPos(*centre);
    // A camera driven far off the map still names a tile (the nearest one an int holds).
    const auto whole = [](float v) {
        // Casting a float that an int cannot hold is undefined, so NaN and infinity become 0 and
        // the rest is clamped to a billion either way. Truncation goes towards zero: -0.5 names
        // tile 0.
        if (!std::isfinite(v)) return 0;
        return static_cast<int>(std::clamp<double>(std::trunc(v), -1e9, 1e9));
    };
    const std::pair<int, int> now{whole(tile.x), whole(tile.y)};
    // An empty centreTile_ equals no pair, so the first move always goes on.
    if (centreTile_ == now) return;
    // Stored before the script calls, so a script that moves the camera within the same tile
    // returns above and does not loop.
    centreTile_ = now;
    // What lies far from the new centre leaves the store before the view around it is asked.
    CActorManger::GetInstance()->SetWildMapKeptCentre(now.first, now.second);
    if (auto failure = FailureOf(
            [&] { byname::worldmap_refreshCenterCoordinateWidget(now.first, now.second); })) {
        // A failing widget call is only logged; the view is still asked for.
        script::log().error("worldmap_refreshCenterCoordinateWidget failed: {}", *failure);
    }
    // The tile is already stored at this point, so a later move within it asks for nothing.
    // Switching requests on therefore needs RequestCentreView.
    if (!CQXUtils::IsEnableSendWildMapViewRequest()) return;
    if (auto failure =
            FailureOf([&] { byname::WorldMapMsg_ReqTileInfo(now.first, now.second, 0); })) {
        script::log().error("WorldMapMsg_ReqTileInfo failed: {}", *failure);
    }
}

void CGameMapLevel::RequestCentreView() {
    // Forgetting the tile makes OnCameraMoved take the current one as new.
    centreTile_.reset();
    OnCameraMoved();
}

engine::Widget* CGameMapLevel::InitMapActorPanel(std::string_view layout) {
    // Once a panel exists the layout argument is ignored; after a failed creation the next call
    // tries again.
    if (panel_) return panel_.get();
    panel_ = UILayoutReader::instance().createLayout(layout);
    if (!panel_) return nullptr;
    panel_->setVisible(false);
    engine::Node* root = GetMapNode();
    // Order 1000 puts the panel above the layer containers, which use 0 to 21.
    root->addChild(panel_, 1000);
    if (engine::Scene* scene = engine::Director::instance().getRunningScene();
        scene && !root->getParent()) {
        // The constructor has already put the map into the scene; this matters only if it was
        // taken out since.
        scene->addChild(root->shared_from_this(), -100);
    }
    return panel_.get();
}

engine::Timeline* CGameMapLevel::GetMapActorPanelAction() const {
    return panel_ ? panel_->getLayoutTimeline() : nullptr;
}

void CGameMapLevel::CloseMapActorPanel() {
    // Only hidden, so the next InitMapActorPanel returns the same panel.
    if (panel_) panel_->setVisible(false);
}

}  // namespace qorex
