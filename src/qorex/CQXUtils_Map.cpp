// The world map's view helpers of CQXUtils, over the current scene's camera model.
#include "engine/Director.h"
#include "engine/Widget.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"

#include <cmath>

namespace qorex {
namespace {

// Looked up afresh on each call, so the helpers follow a change of scene. It can be null, and
// those that need the scene test it before use.
CGameMapLevel* level() {
    return CGameLogic::GetInstance()->GetCurGameMapLevel();
}

// Starts off, and one static value serves both the setter and the getter below.
bool& viewRequestsEnabled() {
    static bool on = false;
    return on;
}

}  // namespace

engine::Vec2 CQXUtils::GetMapPosByTilePos(engine::Vec2 tile) {
    return CMapManager::GetInstance()->GetMapPosByTilePos(tile);
}

// Without a scene the scale is 0, so a caller that divides by it must test it first.
float CQXUtils::GetCurrentLevelScale() {
    const CGameMapLevel* l = level();
    return l ? l->GetLevelScale() : 0;
}

float CQXUtils::GetScreenWidth() {
    return engine::Director::instance().getVisibleSize().width;
}

float CQXUtils::GetScreenHeight() {
    return engine::Director::instance().getVisibleSize().height;
}

engine::Vec2 CQXUtils::GetNodeScreenPosition(const engine::Node* node) {
    if (!node) return {};
    return GetScreenPosition(node->getWorldPosition());
}

// The edges count as inside. With an origin of (0, 0) and a view of 960 by 640, the point (960,
// 640) passes and (961, 640) does not. The origin is added to the far edges because the visible
// area need not start at zero.
bool CQXUtils::CheckMapPosInScreen(engine::Vec2 mapPosition) {
    if (!level()) return false;
    const engine::Vec2 p = GetScreenPosition(mapPosition);
    const engine::Vec2 origin = engine::Director::instance().getVisibleOrigin();
    return p.x >= origin.x && p.y >= origin.y && p.x <= origin.x + GetScreenWidth() &&
           p.y <= origin.y + GetScreenHeight();
}

// Tests the single map point of the tile, not its whole area, and the margin has no effect.
bool CQXUtils::CheckTileInCurrentScreen(int x, int y, int /*margin*/) {
    return CheckMapPosInScreen(GetMapPosByTilePos({static_cast<float>(x), static_cast<float>(y)}));
}

engine::Vec2 CQXUtils::GetCurCenterTilePos() {
    const CGameMapLevel* l = level();
    if (!l) return {};
    const std::optional<engine::Vec2> centre = l->GetCameraCentre();
    if (!centre) return {};
    const engine::Vec2 tile = l->GetTilePosFromMapPos(*centre);
    // Cuts the fraction toward zero, so a centre at tile (12.9, 7.2) gives (12, 7).
    return {std::trunc(tile.x), std::trunc(tile.y)};
}

void CQXUtils::MoveCameraByOffset(float dx, float dy, double seconds, bool /*inertia*/,
                                  std::string_view /*callback*/) {
    if (CGameMapLevel* l = level()) l->MoveCameraByOffset(dx, dy, seconds);
}

engine::Node* CQXUtils::GetCurrentControlPanel() {
    const CGameMapLevel* l = level();
    engine::Widget* panel = l ? l->GetMapActorPanel() : nullptr;
    // A hidden panel is reported as none, so a caller cannot tell it from a missing one.
    return panel && panel->isVisible() ? panel : nullptr;
}

int CQXUtils::GetGIDFromTile(int x, int y) {
    return CMapManager::GetInstance()->GetGIDFromTile(x, y);
}

engine::Node* CQXUtils::CreateParticlePlayOnceByName(std::string_view file) {
    CGameMapLevel* l = level();
    if (!l) return nullptr;
    engine::NodePtr node = engine::Node::create();
    // A plain node that carries the file only as its name. The map root holds it once it is added,
    // and the caller gets a pointer it does not own.
    node->setName(std::string(file));
    l->GetMapRoot()->addChild(node, 900);
    return node.get();
}

void CQXUtils::SetEnableSendWildMapViewRequest(bool on) {
    // Read before the flag is overwritten, since only a change from off to on asks for the view;
    // setting it on twice asks once. Without a scene the flag still changes, but no request goes
    // out.
    const bool switchedOn = on && !viewRequestsEnabled();
    viewRequestsEnabled() = on;
    // Switched on, the world map asks for the view where the camera stands.
    if (CGameMapLevel* l = level(); switchedOn && l) l->RequestCentreView();
}

bool CQXUtils::IsEnableSendWildMapViewRequest() {
    return viewRequestsEnabled();
}

}  // namespace qorex
