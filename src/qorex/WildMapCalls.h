// The signatures under which the core calls the layer's world map by name.
#pragma once

#include <cstdint>

namespace qorex {
class CWildMapBuilding;
}

namespace qorex::calls {

// WildMap_ClickBaseActor and the overlay functions (WoldMapMsg_Set...CommUI, ...): the actor.
using WildActorCall = void(CWildMapBuilding* actor);
// WildMap_ClickEmptyMap: tile x, tile y, the tile's graphic id.
using WildEmptyTapped = void(int x, int y, int gid);
// WildMap_ReleaseBuildingActor, WorldMapMsg_ReqSimpleTileInfo, WorldMap_UpdateTriggerLoading,
// worldmap_refreshCenterCoordinateWidget: a tile.
using WildTileCall = void(int x, int y);
// WorldMapMsg_ReqTileInfo: a tile and 1 to force the view.
using WildViewRequest = void(int x, int y, int forceView);
// WorldMap_SetWildResBuildingAnims: a resource actor and its tile kind.
using WildResAnims = void(CWildMapBuilding* actor, int tileType);
// WorldMap_GetWildMapBuildRelation: the gatherer's relation to the player.
using WildRelation = int(CWildMapBuilding* actor);

}  // namespace qorex::calls
