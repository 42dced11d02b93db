// What the current map scene shows a player, in outline, for the scene pictures: in the city its
// buildings with their names, levels and bubbles and the slots that can be built; on the world
// map the tiles in view, the cities, monsters, resource tiles and other objects standing on
// them and the marching armies; and where the camera puts the map on the screen.
#pragma once

#include "engine/Types.h"
#include "render/SceneSnapshot.h"

#include <functional>
#include <string>

namespace render {

// The layer's names for what the core knows only by number; a missing function, or an empty
// name, leaves the actor's kind as its label.
struct ActorNames {
    std::function<std::string(int buildingType)> building;
    std::function<std::string(int tileType)> resource;
};

// The map of the current scene as seen on a `screen`-sized display; no root (nothing to draw)
// while no map scene stands.
MapView DescribeMapScene(const ActorNames& names, engine::Size screen);

}  // namespace render
