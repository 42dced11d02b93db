// The host's touches on a map scene. The map node sees the screen through the camera model, so
// what lies on the map (the ring menu, bubbles, overlays) is hit where the camera shows it; a tap
// that reaches the ground goes to the layer by name: in the city the building, ghost or touch
// area under it, on the world map the tile's actor or the empty tile.
#include "engine/Director.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CMapManager.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"

#include <cmath>

namespace qorex {
namespace {

// How far, in screen points, a touch may wander between its start and end and still be a tap.
constexpr float kMapTapSlop = 20;

bool mapLevelTouchWithin(engine::Vec2 at, engine::Vec2 position, engine::Vec2 anchor,
                         engine::Size size) {
    const float left = position.x - anchor.x * size.width;
    const float bottom = position.y - anchor.y * size.height;
    return at.x >= left && at.x <= left + size.width && at.y >= bottom &&
           at.y <= bottom + size.height;
}

}  // namespace

void CGameMapLevel::InitTouch() {
    auto listener = std::make_shared<engine::TouchListener>();
    listener->fromScreen = [this](engine::Vec2 p) { return ScreenToMap(p); };
    listener->toScreen = [this](engine::Vec2 p) { return MapToScreen(p); };
    // The opening battle's map takes no taps of its own; the others take what reaches the ground.
    listener->onBegan = [this](const engine::Touch&) { return type_ != GameMapLevelType_Begin; };
    listener->onEnded = [this](const engine::Touch& touch) {
        const float dx = (touch.location.x - touch.startLocation.x) * scale_;
        const float dy = (touch.location.y - touch.startLocation.y) * scale_;
        if (std::hypot(dx, dy) > kMapTapSlop) return;  // a drag, not a tap
        TapGround(touch.location);
    };
    mapNode_->setTouchListener(std::move(listener));
}

void CGameMapLevel::TapGround(engine::Vec2 at) {
    if (type_ == GameMapLevelType_City) {
        TapCity(at);
    } else if (type_ == GameMapLevelType_Wild) {
        TapWild(at);
    }
}

void CGameMapLevel::TapCity(engine::Vec2 at) {
    const CActorManger* actors = CActorManger::GetInstance();
    // The building drawn on top takes the tap: the higher map layer, then the later made.
    const CMainCityBuilding* hit = nullptr;
    for (int i = 0; i < actors->GetMainCityBuildingLen(); ++i) {
        const CMainCityBuilding* b = actors->GetMainCityBuildingByIndex(i);
        if (!b || !b->IsVisible() || !b->GetTouchShape()) continue;
        const CMainCityBuilding::TouchShape& s = *b->GetTouchShape();
        if (!mapLevelTouchWithin(at, s.position, s.anchor, s.size)) continue;
        if (!hit || b->GetZOrder() >= hit->GetZOrder()) hit = b;
    }
    if (hit) {
        const int type = hit->GetBuildType();
        if (auto failure = FailureOf([&] { byname::BuildingFuncMenu_OpenFuncMenu(type); }))
            script::log().error("BuildingFuncMenu_OpenFuncMenu failed: {}", *failure);
        return;
    }
    const CMapManager* map = CMapManager::GetInstance();
    for (int i = 0; i < map->GetMCTouchAreaTouchWidgetInfoCount(); ++i) {
        const CTouchWidgetInfo* info = map->GetMCTouchAreaTouchWidgetInfoByIndex(i);
        const CMainCityTouchArea* area =
            info ? actors->FindMainCityTouchArea(info->GetPosId()) : nullptr;
        if (!area || !area->GetTouchShape()) continue;
        const CMainCityTouchArea::Shape& s = *area->GetTouchShape();
        if (!mapLevelTouchWithin(at, s.position, s.anchor, s.size)) continue;
        const int id = area->GetPosId();
        if (auto failure = FailureOf([&] { byname::maincity_clickTouchAreaObj(id); }))
            script::log().error("maincity_clickTouchAreaObj failed: {}", *failure);
        return;
    }
}

void CGameMapLevel::TapWild(engine::Vec2 at) {
    const engine::Vec2 tile = GetTilePosFromMapPos(at);
    const CMapManager* map = CMapManager::GetInstance();
    const int size = map->GetWildMapWidth();
    if (!(tile.x >= 0 && tile.y >= 0 && tile.x < size && tile.y < size)) return;  // off the map
    const int x = static_cast<int>(std::floor(tile.x)), y = static_cast<int>(std::floor(tile.y));
    CActorManger* actors = CActorManger::GetInstance();
    CWildMapBuilding* actor = actors->FindWildMapBuildingByTilePos(x, y);
    if (!actor) actor = actors->FindWildMapLandingByTilePos(x, y);
    if (actor) {
        if (auto failure = FailureOf([&] { byname::WildMap_ClickBaseActor(actor); }))
            script::log().error("WildMap_ClickBaseActor failed: {}", *failure);
        return;
    }
    const int gid = map->GetGIDFromTile(x, y);
    if (auto failure = FailureOf([&] { byname::WildMap_ClickEmptyMap(x, y, gid); }))
        script::log().error("WildMap_ClickEmptyMap failed: {}", *failure);
}

}  // namespace qorex
