// The native map scene (city, world map or opening battle map) as far as the layer steers it,
// with, for the city, its layer containers, walls, level signs and unscaled nodes
// (CGameMapLevelCity.cpp), and the host's touches on it (CGameMapLevel_Touch.cpp):
// its kind, the camera centre and the click-focus animation. Nothing is drawn headless, so the
// scene keeps what it was last asked to do, for the frame's readers and for tests.
#pragma once

#include "engine/Node.h"
#include "engine/Types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class Widget;
class Timeline;
}  // namespace engine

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
    // The size of the scrollable map.
    engine::Size GetInnerContainerSize() const { return innerSize_; }
    void SetInnerContainerSize(engine::Size size) { innerSize_ = size; }
    // The city scene only: the core places the account's buildings and calls the layer's
    // maincity_setCityBuildings while doing so (CoreLoading.cpp). Nothing for another kind.
    void SetCityBuildings();
    // The scene's node, on which effects are added by map layer (CQXUtils::AddInMap).
    engine::Node* GetMapNode();

    // The camera model (CGameMapLevel_Camera.cpp): the map point at the screen's middle, the
    // zoom and the screen size. On the world map a tile camera stands on the tile's map point;
    // on the other maps a tile camera has no map point and map and screen points coincide.
    float GetLevelScale() const { return scale_; }
    void SetLevelScale(float scale) { scale_ = scale; }
    float GetCurrentScale() const { return scale_; }
    // Whether the player may drag the view and pinch-zoom it (both on when the scene is made).
    void SetMapLevelTouchMoveEnable(bool on) { touchMove_ = on; }
    bool IsMapLevelTouchMoveEnable() const { return touchMove_; }
    void setMultiTouchEnable(bool on) { multiTouch_ = on; }
    bool isMultiTouchEnable() const { return multiTouch_; }
    std::optional<engine::Vec2> GetCameraCentre() const;
    engine::Vec2 MapToScreen(engine::Vec2 mapPosition) const;
    engine::Vec2 ScreenToMap(engine::Vec2 screenPosition) const;
    engine::Vec2 GetMapPosByTilePos(engine::Vec2 tile) const;
    engine::Vec2 GetTilePosFromMapPos(engine::Vec2 mapPosition) const;
    // A scroll of the camera by a screen offset over `seconds`, recorded; the centre moves at
    // once.
    struct OffsetMove {
        float dx = 0, dy = 0;
        double seconds = 0;
    };
    void MoveCameraByOffset(float dx, float dy, double seconds);
    const std::vector<OffsetMove>& GetOffsetMoves() const { return offsetMoves_; }

    // The node that holds the map's actors and the ring menu panel, in map coordinates.
    engine::Node* GetMapRoot() { return GetMapNode(); }
    // The ring menu panel: made once from a layout, reused for every opening.
    engine::Widget* GetMapActorPanel() const { return panel_.get(); }
    engine::Widget* InitMapActorPanel(std::string_view layout);
    engine::Timeline* GetMapActorPanelAction() const;
    void CloseMapActorPanel();

    ~CGameMapLevel();

    // On the world map, after the camera moved: when its centre tile changed, the layer's
    // coordinate widget is told, and the view around it asked for once view requests are on.
    void OnCameraMoved();
    // Asks for the view around the camera's centre tile now (view requests just switched on).
    void RequestCentreView();

    // Layers (CGameMapLevelCity.cpp). The map node holds one container per map layer
    // (enMapZorder_ 0 to 21); nothing for a layer outside.
    engine::Node* GetContainer(int layer) const;
    void AddInMap(std::shared_ptr<engine::Node> node, int layer);
    engine::Node* GetNodeFromContainerByTag(int layer, int tag) const;
    // City: the re-sort of the actors' drawing order, the walls, the unscaled nodes, and the
    // level sign of a slot (made on first need from "UI/BuildLvSign" at the spot of the layout).
    void SetSortScrollViewContainer() { ++sorts_; }
    int GetSortCount() const { return sorts_; }
    void ShowMainCityWalls() { wallsShown_ = true; }
    bool IsMainCityWallsShown() const { return wallsShown_; }
    void AddNodeToNoScaleNodes(std::shared_ptr<engine::Node> node);
    engine::Node* GetBuildLvNode(int posId);
    // The frame's scene step (docs/core.md): GameLevel_RunScript, then in the city
    // MainCityBuilding_Update for every city building actor.
    void RunScripts();
    // The effect of a monster turning into a resource tile, at a map point (counted headless).
    void PlayResCleanSeEffect(engine::Vec2) { ++resCleanEffects_; }
    int GetResCleanEffectCount() const { return resCleanEffects_; }

  private:
    // Touches (CGameMapLevel_Touch.cpp): the map node's listener sees the screen through the
    // camera; a tap that reaches the ground is handed to the layer by what lies under it.
    void InitTouch();
    void TapGround(engine::Vec2 mapPosition);
    void TapCity(engine::Vec2 mapPosition);
    void TapWild(engine::Vec2 mapPosition);

    int resCleanEffects_ = 0;
    std::array<engine::Node*, 22> containers_{};
    int sorts_ = 0;
    bool wallsShown_ = false;
    std::unordered_map<int, std::shared_ptr<engine::Node>> levelSigns_;
    int type_;
    float scale_ = 1;
    bool touchMove_ = true;
    bool multiTouch_ = true;
    std::optional<ScaleCentre> scaleCentre_;
    engine::Size innerSize_{0, 0};
    std::shared_ptr<engine::Node> mapNode_;
    std::shared_ptr<engine::Widget> panel_;
    std::vector<OffsetMove> offsetMoves_;
    std::optional<std::pair<int, int>> centreTile_;
    std::optional<MapPoint> camera_;
    std::optional<MapPoint> focus_;
    int cameraMoves_ = 0;
    int focusAnims_ = 0;
};

}  // namespace qorex
