// A picture of the running scene for people who would rather look than read, drawn into a PNG
// file: every visible node's box in the order the scene stacks them (by z order, then by the
// order added, each over what came before), images and coloured panels filled (tinted light by
// their file or colour, an image labelled with its stem) so they hide what they are drawn over as
// the scene does, what is at opacity 0 left out, texts
// and rich texts' runs (in their colours, darkened to read) clipped to their widgets, and the map
// under the pages seen through its camera with its tiles and actors (MapActors.h says what a map
// scene shows).
#pragma once

#include "engine/Types.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace render {

// What a map actor is; it picks the actor's colour.
enum class ActorKind {
    Building,  // a city building
    Ghost,     // an empty slot of the city that can be built
    City,
    Monster,
    Resource,
    Fort,
    Temple,
    Royal,
    Alliance,
    Army,
    Other,
};

// A map actor in outline: its box on the map and its label lines, the first naming it.
struct ActorMark {
    ActorKind kind = ActorKind::Other;
    engine::Rect box;  // map coordinates
    std::vector<std::string> lines;
};

// A tile of the world map: its diamond's corners in map coordinates and its ground.
struct TileMark {
    std::array<engine::Vec2, 4> corners;
    bool water = false;
    bool held = false;  // land someone holds
    int ground = 0;     // the tile's graphic id, for its shade
};

// The map under the pages: the scene node that holds it (its subtree is in map coordinates),
// where the camera puts a map point on the screen, and what stands on the map. Tiles are drawn
// first, then the actors in order, then the nodes below `root` (bubbles, level signs, menus).
struct MapView {
    const engine::Node* root = nullptr;
    float scale = 1;      // screen point = map point * scale + offset
    engine::Vec2 offset;  // in scene coordinates
    std::vector<TileMark> tiles;
    std::vector<ActorMark> actors;
};

// Where a text was drawn (an actor's first label line, a text's line, a rich text's run: its ink)
// and the box it was drawn in (the actor's, the widget's), both in picture pixels (y downwards).
struct DrawnLabel {
    std::string text;
    engine::Rect box;
    engine::Rect owner;
    const engine::Node* node = nullptr;  // the widget drawn; none for a map actor's label
};

struct SnapshotStats {
    int nodes = 0;   // visible nodes drawn
    int texts = 0;   // of them, with a text
    int actors = 0;  // map actors drawn
    int tiles = 0;   // map tiles drawn
    int width = 0, height = 0;
    std::vector<DrawnLabel> actorLabels;
    std::vector<DrawnLabel> drawnTexts;  // every widget's line and rich text run, in order drawn
};

// Draws `root` and everything visible below it into a `width` x `height` PNG at `path`, the map
// of `map` (when given) where the drawing reaches its root; false (and nothing written) when
// the picture cannot be made or saved.
bool WriteSceneSnapshot(const engine::Node& root, const std::string& path, int width, int height,
                        SnapshotStats* stats = nullptr, const MapView* map = nullptr);

}  // namespace render
