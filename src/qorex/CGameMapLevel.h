// The native map scene (city, world map or opening battle map) as far as the layer steers it:
// its kind, the camera centre and the click-focus animation, its layer containers, its one map
// actor panel and, for the city, the walls, the level signs and the unscaled nodes. Nothing is
// drawn headless, so the scene keeps what it was last asked to do, for the frame's readers and
// for tests.
#pragma once

#include "engine/Node.h"
#include "engine/Types.h"
#include "engine/Widget.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace qorex {

// Kinds of a map scene; the layer's GameMapLevelType_ constants mirror these values.
enum enGameMapLevelType {
    GameMapLevelType_City = 1,
    GameMapLevelType_Wild = 2,
    GameMapLevelType_Begin = 3,
};

class CGameMapLevel {
  public:
    explicit CGameMapLevel(int type);
    ~CGameMapLevel();
    CGameMapLevel(const CGameMapLevel&) = delete;
    CGameMapLevel& operator=(const CGameMapLevel&) = delete;

    int GetMapLevelType() const { return type_; }

    // A point of the map: a tile (isTilePos true) or a position in map coordinates.
    struct MapPoint {
        engine::Vec2 position;
        bool isTilePos = false;
    };

    // Centres the camera on the point at once. No bound test: the point is kept as given.
    void SetToCamera(engine::Vec2 position, bool isTilePos);
    // Where the camera was last centred; nothing before the first call.
    const std::optional<MapPoint>& GetCameraFocus() const { return camera_; }
    int GetCameraMoveCount() const { return cameraMoves_; }

    // Plays the click-focus mark once at the point, replacing one still playing.
    void PlayMapClickFocusAnim(engine::Vec2 position, bool isTilePos);
    // The point of the last focus animation; nothing before the first.
    const std::optional<MapPoint>& GetLastFocusAnim() const { return focus_; }
    int GetFocusAnimCount() const { return focusAnims_; }

    // Layers and panel (CGameMapLevelCity.cpp). The scene's root holds one container per map
    // layer (enMapZorder_ 0 to 21); nothing for a layer outside.
    engine::Node* GetRoot() const { return root_.get(); }
    engine::Node* GetContainer(int layer) const;
    void AddInMap(engine::NodePtr node, int layer);
    engine::Node* GetNodeFromContainerByTag(int layer, int tag) const;
    // The camera's zoom: the scene's normal zoom when it is made (CMapManager::InitMapZoomVal),
    // then whatever a camera-scale action last set.
    void SetCameraScale(float scale) { scale_ = scale; }
    float GetCameraScale() const { return scale_; }
    // Where the last camera-scale action kept its centre and screen anchor.
    struct ScaleCentre {
        engine::Vec2 centre;
        engine::Vec2 anchor;
        bool isTilePos = false;
    };
    void SetCameraScaleCentre(const ScaleCentre& centre) { scaleCentre_ = centre; }
    const std::optional<ScaleCentre>& GetCameraScaleCentre() const { return scaleCentre_; }
    // The size of the scrollable map (the city layout's for the city).
    engine::Size GetInnerContainerSize() const { return innerSize_; }
    void SetInnerContainerSize(engine::Size size) { innerSize_ = size; }
    // The scene's node, which holds the layer containers.
    engine::Node* GetMapNode() { return root_.get(); }

    // The one map actor panel: loaded once from a layout, shown over a touched actor.
    engine::Widget* GetMapActorPanel() const { return panel_.get(); }
    void InitMapActorPanel(std::string_view layout);
    // Hides the panel; it reports not visible afterwards.
    void CloseMapActorPanel();

    // City: the re-sort of the actors' drawing order, the walls, the unscaled nodes, the level
    // sign of a slot (made on first need from "UI/BuildLvSign" at the spot of the layout), and the
    // layer's set-up of the buildings (calls maincity_setCityBuildings by name).
    void SetSortScrollViewContainer() { ++sorts_; }
    int GetSortCount() const { return sorts_; }
    void ShowMainCityWalls() { wallsShown_ = true; }
    bool IsMainCityWallsShown() const { return wallsShown_; }
    void AddNodeToNoScaleNodes(engine::NodePtr node);
    engine::Node* GetBuildLvNode(int posId);
    // The city scene only: the core places the account's buildings and calls the layer's
    // maincity_setCityBuildings while doing so (CoreLoading.cpp). Nothing for another kind.
    void SetCityBuildings();
    // The frame's scene step (docs/core.md): GameLevel_RunScript, then in the city
    // MainCityBuilding_Update for every city building actor.
    void RunScripts();

  private:
    int type_;
    engine::NodePtr root_;
    std::array<engine::Node*, 22> containers_{};
    engine::Size innerSize_{0, 0};
    float scale_ = 1;
    std::optional<ScaleCentre> scaleCentre_;
    engine::WidgetPtr panel_;
    int sorts_ = 0;
    bool wallsShown_ = false;
    std::unordered_map<int, engine::NodePtr> levelSigns_;
    std::optional<MapPoint> camera_;
    std::optional<MapPoint> focus_;
    int cameraMoves_ = 0;
    int focusAnims_ = 0;
};

}  // namespace qorex
