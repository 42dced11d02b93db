// The map scene's actors in outline, read from the native core's actor manager.
#include "render/MapActors.h"

#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CMainCityBuilding.h"
#include "qorex/CMapManager.h"
#include "qorex/CWildMapBuilding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_set>

namespace render {

namespace {

using qorex::CMapManager;

// A building without a touch shape is drawn this big around where it stands.
constexpr engine::Size kBuildingSize{160, 120};
// A world-map object's box inside its tile's diamond (256 x 128), and an army's.
constexpr engine::Size kTileObjectSize{176, 84};
constexpr engine::Size kArmySize{120, 52};
// A view far out shows no more tiles than this; its objects still show.
constexpr int kMostTiles = 6000;

// The origin is the corner with the lowest x and y, as engine::Rect expects: a 160 x 120 box
// around (500, 300) starts at (420, 240).
engine::Rect around(engine::Vec2 centre, engine::Size size) {
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

// Edges count as overlapping: a box that ends at x = 100 meets one that starts there, so nothing
// on the border of the view is dropped.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() <= b.getMaxX() && b.getMinX() <= a.getMaxX() && a.getMinY() <= b.getMaxY() &&
           b.getMinY() <= a.getMaxY();
}

std::string number(int64_t n) {
    return qorex::CGameLogic::GetFormatNumberString(static_cast<double>(n), false);
}

// The function is tested before the call because calling an empty std::function throws. A missing
// function and an empty name both end in the fallback, so the caller gets an empty label only if
// it passes one.
std::string named(const std::function<std::string(int)>& name, int key, std::string fallback) {
    std::string text = name ? name(key) : std::string();
    return text.empty() ? fallback : text;
}

// Marks are appended in the manager's index order, which is also the order drawActor paints them
// in. No view rectangle is taken here: buildings outside the picture are still listed, and
// drawActor skips them.
void describeCity(const ActorNames& names, MapView& view) {
    const qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    for (int i = 0; i < actors->GetMainCityBuildingLen(); ++i) {
        const qorex::CMainCityBuilding* b = actors->GetMainCityBuildingByIndex(i);
        if (!b || !b->IsVisible() || b->GetUseState() != qorex::enUseState_Normal) continue;
        ActorMark mark;
        // The touch shape's position is its anchor point, not its corner, so the anchor's share of
        // the size is taken off: a 200 x 100 shape at (1000, 600) with anchor (0.5, 0.5) starts at
        // (900, 550).
        if (const auto& touch = b->GetTouchShape()) {
            mark.box = {touch->position.x - touch->anchor.x * touch->size.width,
                        touch->position.y - touch->anchor.y * touch->size.height, touch->size.width,
                        touch->size.height};
        } else {
            mark.box = around(b->GetPosition(), kBuildingSize);
        }
        const std::string name = named(names.building, b->GetBuildType(),
                                       "Building " + std::to_string(b->GetBuildType()));
        mark.lines.push_back(name);
        if (b->GetBuildShowState() == qorex::enMainCityBuildingCanBuild) {
            mark.kind = ActorKind::Ghost;
            mark.lines.push_back("can be built");
        } else {
            mark.kind = ActorKind::Building;
            mark.lines.push_back("Lv " + std::to_string(b->GetBuildLevel()));
        }
        // These checks are independent, so one building can carry several of these lines below its
        // name and level.
        if (b->IsInBuildingEffectPlaying()) mark.lines.push_back("under construction");
        if (b->GetTopFloatState(qorex::enMainCityTopFloatFunction))
            mark.lines.push_back("bubble: ready");
        if (b->GetTopFloatState(qorex::enMainCityTopFloatFinish))
            mark.lines.push_back("bubble: free finish");
        if (b->GetTopFloatState(qorex::enMainCityTopFloatAllianceHelp))
            mark.lines.push_back("bubble: help");
        view.actors.push_back(std::move(mark));
    }
}

// One number per tile, unique while x stays within 0 to 4095: tile (5, 2) gives 2 * 4096 + 5 =
// 8197. The cast comes before the multiplication, so the product is formed in 64 bits.
int64_t tileKey(int x, int y) {
    return static_cast<int64_t>(y) * 4096 + x;
}

// The object of a tile in outline; false for what is drawn as its tile (a held land).
bool describeWildObject(const ActorNames& names, const qorex::CWildMapBuilding& a,
                        ActorMark& mark) {
    const qorex::WildTileRecord& r = a.Record();
    const std::string level = "Lv " + std::to_string(r.level);
    // The type picks both the mark's kind and its lines. Held land returns before the mark is
    // touched, and an unlisted type keeps the kind that ActorMark starts with and shows its type
    // number.
    switch (r.actorType) {
        case qorex::enActorType_WildLandBuilding:
            return false;
        case qorex::enActorType_WildCityBuilding:
            mark.kind = ActorKind::City;
            mark.lines = {r.ownerName.empty() ? "City" : r.ownerName};
            if (!r.abbr.empty()) mark.lines.push_back("[" + r.abbr + "]");
            mark.lines.push_back(level);
            break;
        case qorex::enActorType_Monster:
        case qorex::enActorType_WildGroupWarrior:
        case qorex::enActorType_WildSingleWarrior:
            mark.kind = ActorKind::Monster;
            mark.lines = {
                r.actorType == qorex::enActorType_WildGroupWarrior ? "Rebel band" : "Rebel", level};
            // Without a capacity there is no total to show the amount against, so the line is left
            // out.
            if (r.capacity > 0)
                mark.lines.push_back("HP " + number(r.amount) + "/" + number(r.capacity));
            break;
        case qorex::enActorType_WildResBuilding:
            mark.kind = ActorKind::Resource;
            // The name is looked up by the tile's type, not by the actor type that chose this
            // case.
            mark.lines = {named(names.resource, r.tileType, "Resource"), level};
            if (r.capacity > 0) mark.lines.push_back(number(r.amount) + "/" + number(r.capacity));
            if (r.state != 0) mark.lines.push_back("held by rebels");
            break;
        case qorex::enActorType_WildFortBuilding:
            mark.kind = ActorKind::Fort;
            mark.lines = {"Fort", level};
            break;
        case qorex::enActorType_WildTempleBuilding:
            mark.kind = ActorKind::Temple;
            mark.lines = {"Temple"};
            if (!r.ownerName.empty()) mark.lines.push_back(r.ownerName);
            break;
        case qorex::enActorType_WildRoyalBuilding:
            mark.kind = ActorKind::Royal;
            mark.lines = {"Royal city"};
            break;
        case qorex::enActorType_WildAllianceBuilding:
            mark.kind = ActorKind::Alliance;
            mark.lines = {"Alliance building"};
            break;
        default:
            mark.lines = {"Object " + std::to_string(r.actorType)};
            break;
    }
    return true;
}

std::string armyDoing(const qorex::CArmy& army) {
    switch (army.GetCurrentAction()) {
        case qorex::kArmyActionMove:
            return "marching";
        case qorex::kArmyActionGoback:
            return "returning";
        case qorex::kArmyActionAttack:
        case qorex::kArmyActionSiege:
            return "fighting";
        case qorex::kArmyActionEmbattle:
            return "deploying";
        default:
            return "standing";
    }
}

// Objects and armies come before tiles for two reasons: the pass over the objects fills the set of
// held tiles that the tile loop reads, and the tile loop leaves the function when it reaches its
// limit.
void describeWorld(const ActorNames& names, const engine::Rect& seen, MapView& view) {
    const CMapManager* map = CMapManager::GetInstance();
    const auto point = [map](float x, float y) { return map->GetMapPosByTilePos({x, y}); };
    const qorex::CActorManger* actors = qorex::CActorManger::GetInstance();

    std::unordered_set<int64_t> held;
    actors->ForEachWildMapActor([&](const qorex::CWildMapBuilding& a) {
        const float x = static_cast<float>(a.GetTilePosX()),
                    y = static_cast<float>(a.GetTilePosY());
        ActorMark mark;
        // Tile (x, y) spans x to x + 1 and y to y + 1, so half a tile is added to reach its
        // middle: tile (10, 20) is centred on (10.5, 20.5).
        mark.box = around(point(x + 0.5f, y + 0.5f), kTileObjectSize);
        // Held land gets no box of its own. Its tile is remembered whether or not it is in view,
        // since the tile loop does its own test against the view.
        if (!describeWildObject(names, a, mark)) {
            held.insert(tileKey(a.GetTilePosX(), a.GetTilePosY()));
        } else if (overlaps(mark.box, seen)) {
            view.actors.push_back(std::move(mark));
        }
    });
    // Several objects in view are drawn top to bottom of the map, as they stack on screen.
    std::stable_sort(view.actors.begin(), view.actors.end(),
                     [](const auto& a, const auto& b) { return a.box.origin.y > b.box.origin.y; });
    // Armies are added after the sort, so they stay behind the objects in the list and are painted
    // over them.
    actors->ForEachArmy([&](const qorex::CArmy& army) {
        if (!army.IsVisible() || army.GetUseState() != qorex::enUseState_Normal) return;
        const engine::Vec2 at = army.GetPosition();
        ActorMark mark;
        mark.kind = ActorKind::Army;
        // An army's position goes through the same tile-to-map conversion as the objects, but
        // without the half tile: it may already stand between tiles.
        mark.box = around(point(at.x, at.y), kArmySize);
        mark.lines = {army.GetTeamFlag() == qorex::kTeamFlagSelf ? "My army" : "Army",
                      armyDoing(army)};
        if (overlaps(mark.box, seen)) view.actors.push_back(std::move(mark));
    });

    // The tiles under the view: the seen rectangle's corners give the range of tiles to test.
    const int size = map->GetWildMapWidth();
    // A map without a width has no tiles to list; the objects and armies gathered so far stay in
    // the view.
    if (size <= 0) return;
    // The lows start at the far edge and the highs at zero, so the first corner inside the map
    // replaces them.
    float lowX = size, lowY = size, highX = 0, highY = 0;
    // All four corners are needed because the tiles are diamonds: the tile axes run aslant to the
    // view, and the lowest x and the lowest y can fall on different corners.
    for (const engine::Vec2 corner : {seen.origin, engine::Vec2{seen.getMaxX(), seen.getMinY()},
                                      engine::Vec2{seen.getMinX(), seen.getMaxY()},
                                      engine::Vec2{seen.getMaxX(), seen.getMaxY()}}) {
        const engine::Vec2 tile = map->GetTilePosFromMapPos(corner);
        lowX = std::min(lowX, tile.x), lowY = std::min(lowY, tile.y);
        highX = std::max(highX, tile.x), highY = std::max(highY, tile.y);
    }
    // The range is widened by a tile on each side and then held inside the map: lowX = 12.3 starts
    // at 11, and highX = 20.2 ends at 22 if the map is that wide.
    const int x0 = std::max(0, static_cast<int>(std::floor(lowX)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(lowY)) - 1);
    const int x1 = std::min(size - 1, static_cast<int>(std::ceil(highX)) + 1);
    const int y1 = std::min(size - 1, static_cast<int>(std::ceil(highY)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            TileMark tile;
            // The order runs around the diamond: top, right, bottom, left. The bounds below pick
            // corners by these indexes, and drawTile joins them in this order into a closed
            // outline.
            tile.corners = {point(fx, fy), point(fx + 1, fy), point(fx + 1, fy + 1),
                            point(fx, fy + 1)};
            // The diamond's bounds: its left and right corners, its top and bottom.
            const engine::Rect bounds{tile.corners[3].x, tile.corners[2].y,
                                      tile.corners[1].x - tile.corners[3].x,
                                      tile.corners[0].y - tile.corners[2].y};
            // The range is a slanted block around the view, so many of its tiles miss the picture.
            // They are dropped before the limit is checked and do not count towards it.
            if (!overlaps(bounds, seen)) continue;
            // At the limit the tiles already found are kept, those with the lowest y first, and
            // the rest of the range is left out.
            if (static_cast<int>(view.tiles.size()) >= kMostTiles) return;
            tile.water = map->CheckTileIsWaterGid(x, y);
            tile.ground = map->GetGIDFromTile(x, y);
            tile.held = held.count(tileKey(x, y)) > 0;
            view.tiles.push_back(tile);
        }
    }
}

}  // namespace

MapView DescribeMapScene(const ActorNames& names, engine::Size screen) {
    MapView view;
    qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    if (!level) return view;
    // The snapshot's draw compares node addresses with this root and switches to the camera's
    // scale and offset there, so the node must outlive the use of the returned view.
    view.root = level->GetMapNode();
    // The camera is a scale and a shift: its centre shows at the middle of the screen. (The
    // scale is taken as it is, not from two points on the screen: map points run to tens of
    // thousands, where a float's steps would make it a fraction off.)
    if (const std::optional<engine::Vec2> centre = level->GetCameraCentre()) {
        const double scale = level->GetLevelScale();
        // A scale of zero or less gives no usable picture. Clearing the root keeps draw from ever
        // matching a node, so no tiles or actors are painted.
        if (scale <= 0) {
            view.root = nullptr;
            return view;
        }
        const engine::Vec2 middle = level->MapToScreen(*centre);
        view.scale = static_cast<float>(scale);
        // Solves screen = map * scale + offset for the camera's centre: with the centre at (20000,
        // 10000), scale 0.5 and the middle at (640, 360), the offset is (-9360, -4640). The
        // products are doubles and are narrowed to float only at the end.
        view.offset = {static_cast<float>(middle.x - centre->x * scale),
                       static_cast<float>(middle.y - centre->y * scale)};
    }
    // Two opposite screen corners, taken back to map points, span the part of the map in view. The
    // overlap tests need a rectangle in map units because the marks are boxed in them.
    const engine::Vec2 low = level->ScreenToMap({0, 0});
    const engine::Vec2 high = level->ScreenToMap({screen.width, screen.height});
    const engine::Rect seen{low.x, low.y, high.x - low.x, high.y - low.y};
    switch (level->GetMapLevelType()) {
        case qorex::GameMapLevelType_City:
            describeCity(names, view);
            break;
        case qorex::GameMapLevelType_Wild:
            describeWorld(names, seen, view);
            break;
        // Another kind of level still returns its root and camera, with no tiles or actors.
        default:
            break;
    }
    return view;
}

}  // namespace render
