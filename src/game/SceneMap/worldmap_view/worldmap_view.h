// The world-map view module: the view, simple view and tile-detail requests (bounded by the map
// size), the tile-detail answer, the relocation notices, the camera set-up when the world map is
// entered, the relation tests, the trigger overlay, and the overlays drawn on map actors.
#pragma once

#include <cstdint>
#include <string>

#include "game/Enum/MainCityBuildType.h"
#include "qorex/HostCalls.h"
#include "qorex/WildMapCalls.h"
#include "script/Registry.h"

namespace qorex {
class CWildMapBuilding;
}

// Relations of a resource tile's gatherer: WildMapBuilding_Relation_ of Enum/MainCityBuildType.h.

// Overlay layouts.
inline constexpr const char* kWorldMapOverlayLayout = "UI/Map_ui";
inline constexpr const char* kWorldMapRebelOverlayLayout = "UI/Map_Rebel";
inline constexpr const char* kWorldMapBuffLayout = "UI/wildCity_Buff";
inline constexpr const char* kWorldMapTriggerLayout = "UI/99999";

// Tags of "UI/Map_ui".
enum EWorldMapOverlayTag {
    kOverlayNamePanel = 364,
    kOverlayNameBg = 18,
    kOverlayName = 30,
    kOverlayTitleIcon = 33,
    kOverlayFlag = 1094,
    kOverlayVipBadge = 117,
    kOverlayVipLevel = 118,
    kOverlayInfoLine = 197,
    kOverlayWallPanel = 691,
    kOverlayWallBar = 694,
    kOverlayTimePanel = 321,
    kOverlayTimeBar = 3240,
    kOverlayTimeCountdown = 3220,
    kOverlayTimeCaption = 3250,
    kOverlayOccupyPanel = 1600,
    kOverlayOccupyBar = 1800,
    kOverlayOccupyCountdown = 1900,
    kOverlayOccupyCaption = 20000,
    kOverlayRebelPanel = 294,  // "UI/Map_Rebel"
    kOverlayRebelBar = 307,
    kOverlayRebelText = 69,
};

// The map size in tiles (the core's, set by the login or the map notice).
int worldmap_MapWidth();
int worldmap_MapHeight();
bool worldmap_IsTileOnMap(int x, int y);

void WorldMapMsg_ReqTileInfo(int x, int y, int forceView = 0);
void WorldMapMsg_ReqTileDetailInfo(int x, int y);
void WorldMapMsg_ReqSimpleTileInfo(int x, int y);
void worldmap_setCityBuildings();
void worldmpa_SetToCamera(int x, int y);
bool WorldMap_TileTypeIsRes(int tileType);
int WorldMap_GetWildMapBuildRelation(const qorex::CWildMapBuilding* building);
bool WorldMap_CheckIsTheSameAlliance(int64_t user1, int64_t alliance1, int64_t user2,
                                     int64_t alliance2);
void WorldMap_UpdateTriggerLoading(int x, int y);
void WorldMapMsg_OnTILE_INFO_ACK(const std::string& body);
void WorldMapMsg_OnRELOCATE_CITY_NTF(const std::string& body);
void WorldMapMsg_OnFORCE_RELOCATE_NTF(const std::string& body);

// Overlays.
void WoldMapMsg_SetCityCommUI(qorex::CWildMapBuilding* city);
void WoldMapMsg_SetCityBuffUI(qorex::CWildMapBuilding* city);
void WoldMapMsg_SetTempleCommUI(qorex::CWildMapBuilding* temple);
void WoldMapMsg_SetRebelCommUI(qorex::CWildMapBuilding* rebel);
void WoldMapMsg_SetResLandCommUI(qorex::CWildMapBuilding* resource);

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::WildTileCall> WorldMapMsg_ReqSimpleTileInfo{
    "WorldMapMsg_ReqSimpleTileInfo"};
inline const script::Fn<qorex::calls::WildRelation> WorldMap_GetWildMapBuildRelation{
    "WorldMap_GetWildMapBuildRelation"};
inline const script::Fn<qorex::calls::WildTileCall> WorldMap_UpdateTriggerLoading{
    "WorldMap_UpdateTriggerLoading"};
inline const script::Fn<qorex::calls::PacketHandler> WorldMapMsg_OnRELOCATE_CITY_NTF{
    "WorldMapMsg_OnRELOCATE_CITY_NTF"};
inline const script::Fn<qorex::calls::PacketHandler> WorldMapMsg_OnFORCE_RELOCATE_NTF{
    "WorldMapMsg_OnFORCE_RELOCATE_NTF"};
inline const script::Fn<qorex::calls::PacketHandler> WorldMapMsg_OnTILE_INFO_ACK{
    "WorldMapMsg_OnTILE_INFO_ACK"};
}  // namespace byname
