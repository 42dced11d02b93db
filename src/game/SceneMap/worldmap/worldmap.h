// The world map's scene module: the selection of the last tap and the dispatch of taps, the tile
// ring menu, the tile information and monster pages, the tile actions, teleport and coordinate
// sharing, the coordinate widget, the name cache of users and alliances, forced relocation, and
// the animation names of resource tiles.
#pragma once

#include "game/names/worldmap_Names.h"

namespace qorex {
class CWildMapBuilding;
}
namespace protocol {
class RebelTileDetail;
}

// ---------------------------------------------------------------------------------------------
// Pages and tags other modules reach.

inline constexpr const char* kWorldMapMenuLayout = "ui_newcitymenu";
inline constexpr const char* kWorldMapEmptyInfoPage = "UI/wildempty_info";
inline constexpr const char* kWorldMapBuildingInfoPage = "UI/wildbuilding_info";
inline constexpr const char* kWorldMapCityInfoPage = "UI/wildmainbuilding_info";
inline constexpr const char* kWorldMapLandInfoPage = "UI/wildlandbuilding_info";
inline constexpr const char* kWorldMapAttackMonsterPage = "UI/ui_attack_monster";
inline constexpr const char* kWorldMapInvasionPage = "UI/Event_persin_monster";
inline constexpr const char* kWorldMapBossPage = "UI/Ui_attack_boss";
inline constexpr const char* kWorldMapRallyTimePage = "UI/rally_choosetime";
inline constexpr const char* kWorldMapTeleportPage = "ui_teleport";
inline constexpr const char* kWorldMapSharePage = "UI/wildbuilding_share";
// The name the ring menu gives an alliance building.
inline constexpr const char* kWorldMapAllianceBuildingName = "LC_COMMON_Alliance";
// The most troop rows the tile information page lists; a longer answer shows its first ones.
inline constexpr int kWorldMapTroopRowsMax = 100;

// Tags of the ring menu "ui_newcitymenu" (the tutorial's focus command reaches them).
enum EWorldMapMenuTag {
    kMenuCloseArea = 300,  // close area around the menu
    kMenuMainPanel = 64,   // main panel: reference of the bloom and the camera fit
    kMenuCentre = 302,     // centre circle, where the bloom starts
    kMenuInfo = 225,       // info column
    kMenuName = 304,       //   name text
    kMenuIcon = 226,       //   icon
    kMenuAmount = 204,     //   amount or power text
    kMenuGodBadge = 63,    //   god badge
    kMenuEmptyNote = 149,  //   empty-ground note
    kMenuProgress = 349,   // progress row
    kMenuProgressTitle = 375,
    kMenuCountdown = 376,
    kMenuBar = 374,
    kMenuTerritory = 25300,  // territory warning text
    kMenuOwnerRow = 85,      // owner row
    kMenuOwnerName = 880,    //   owner name text (keeps the owner's id)
    kMenuCoords = 308,       // coordinate row
    kMenuCoordX = 884,
    kMenuCoordY = 886,
    kMenuShare = 127,
    kMenuMark = 126,
    kMenuMarkImageA = 3367,
    kMenuMarkImageB = 129,
    kMenuAppoint = 9560,
    kMenuPresidentSkill = 100000,
    kMenuSlotFirst = 309,  // the six action buttons 309 to 314
    kMenuSlotLast = 314,
    kMenuSlotImage = 1,  // inside a slot
    kMenuSlotLabel = 3,
    kMenuSlotCounterBg = 4,
    kMenuSlotCounter = 5,
    kMenuSlotBan = 6,
};

// Tags of the info pages' owner labels, which the name cache rewrites.
inline constexpr int kWorldMapInfoAllianceLabel = 85;
inline constexpr int kWorldMapInfoUserLabel = 90;
inline constexpr int kWorldMapInfoHead = 216;

// Menu function ids.
enum EWorldMapMenuFunc {
    menuFunc_Scout = 1,
    menuFunc_Occupy = 2,
    menuFunc_Attack = 3,
    menuFunc_Teleport = 4,
    menuFunc_Rally = 5,
    menuFunc_ReinForce = 6,
    menuFunc_Gather = 7,
    menuFunc_Recall = 8,
    menuFunc_Enter = 9,
    menuFunc_RecallAll = 10,
};

// Button datum values.
inline constexpr int kButtonDatumReady = 0;
inline constexpr int kButtonDatumNoneFree = 3;
inline constexpr int kButtonDatumScoutLocked = 4;

inline constexpr int TELEPORT_TYPE_EMPTY = 0;
inline constexpr int TELEPORT_TYPE_LAND = 1;
inline constexpr int TELEPORT_ITEM_SENIOR = 109;
inline constexpr int TELEPORT_ITEM_NEW = 219;
inline constexpr int TELEPORT_ITEM_LAND = 347;
inline constexpr int USE_PRESIDENT_SKILL_ON_EMPTYLAND = 0;
inline constexpr int USE_PRESIDENT_SKILL_ON_USERCITY = 1;

// ---------------------------------------------------------------------------------------------
// Selection and taps.

void WildMap_ClickBaseActor(qorex::CWildMapBuilding* baseActor);
void WildMap_ClickEmptyMap(int tileX, int tileY, int tileGID);
void WildMap_ReleaseBuildingActor(int releaseActorX, int releaseActorY);
// The selected actor, resolved anew by its sequence id; nullptr when none or gone.
qorex::CWildMapBuilding* WildMap_GetCurrSelectedMapActor();
// The tapped tile: the empty tile after a tap on empty ground, else the selected tile.
std::pair<int, int> WildMap_GetCurClickCord();
void WorldmapBuilding_OpenWildRebelMenu(int sequenceId, int tileX, int tileY);
void WorldmapBuilding_OpenInvationRebelPage(int sequenceId, int tileX, int tileY);
// The world-map building kinds (not armies and the like).
bool worldmap_CheckIsWildBuildingActor(const qorex::CWildMapBuilding* actor);

// ---------------------------------------------------------------------------------------------
// Ring menu.

void WorldmapBuilding_OpenMapBuildingMenu(int sequenceId, int tileX, int tileY);
engine::Widget* WorldmapBuilding_SetMapBuildingMenu(int sequenceId, int tileX, int tileY);
void WorldmapBuilding_RefreshBuildingMenu();
void StartClosePanel();
void worldmap_CloseCurActivePanel();
void WorldmapBuilding_EventMenuTimeEnd();
void WorldmapBuilding_EventLandTimeEnd();

// ---------------------------------------------------------------------------------------------
// Information and monster pages.

void WorldmapBuilding_EventOpenEmptyInfo(engine::Widget* sender, engine::TouchEventType type);
void WorldmapBuilding_EventOpenResInfo(engine::Widget* sender, engine::TouchEventType type);
void WorldmapBuilding_EventOpenCityInfo(engine::Widget* sender, engine::TouchEventType type);
void WorldmapBuilding_EventOpenLandSitDownInfo(engine::Widget* sender, engine::TouchEventType type);
void WorldmapBuilding_EventOpenTempleInfo(engine::Widget* sender, engine::TouchEventType type);
void WorldMapMsg_OnGET_RES_TROOPS_ACK(const std::string& body);
void WorldMapMsg_OpenRebelPage(const protocol::RebelTileDetail& detail, int tileType);
void Event_PersianOpen();
void Event_PersianRefresh();
void Event_BossOpen();

// ---------------------------------------------------------------------------------------------
// Tile actions (touch handlers act when the touch ends).

void WorldmapBuilding_EventScouts(engine::Widget* sender, engine::TouchEventType type);
void WorldmapBuilding_EventAttack(engine::Widget* sender, engine::TouchEventType type);
void WorldmapBuilding_EventMassAttack(engine::Widget* sender, engine::TouchEventType type);
void WorldmapBuilding_EventGarrison(engine::Widget* sender, engine::TouchEventType type);
void WorldmapBuilding_EventCollection(engine::Widget* sender, engine::TouchEventType type);
void WorldmapBuilding_EventLeave(engine::Widget* sender, engine::TouchEventType type);
void WorldmapBuilding_EventLeaveAll(engine::Widget* sender, engine::TouchEventType type);
void WorldmapBuilding_EventGoOccupy(engine::Widget* sender, engine::TouchEventType type);
void WorldmapBuilding_EventCity(engine::Widget* sender, engine::TouchEventType type);
bool WorldmapBuilding_TargetWillCauseCloseShield(const qorex::CWildMapBuilding* object);
bool WorldmapBuilding_CheckPosCanOccupy(int x, int y);

// ---------------------------------------------------------------------------------------------
// Teleport and share.

void WorldmapBuilding_EventTeleport(engine::Widget* sender, engine::TouchEventType type);
void WorldmapBuilding_ToOpenTeleportPage();
void WorldmapBuilding_OpenTeleportPositionPage(int x, int y);
bool WorldmapBuilding_CheckTeleportLandEnable(int x, int y);
void WorldmapBuilding_EventShareCord(engine::Widget* sender, engine::TouchEventType type);
int WorldmapBuilding_GetTeleportType();
void WorldmapBuilding_SetTeleportType(int type);

// ---------------------------------------------------------------------------------------------
// Coordinate widget, name cache, forced relocation.

void worldmap_refreshCenterCoordinateWidget(int x, int y);
// Asks the server for one alliance's or user's summary, once while it is not answered.
void worldmap_RequestSimpleAlliance(int allianceId);
void worldmap_RequestSimpleUser(int64_t userId);
void WorldMapMsg_OnREQUEST_SIMPLE_ALLIANCE_LIST_ACK(const std::string& body);
void WorldMapMsg_OnREQUEST_SIMPLEUSER_LIST_ACK(const std::string& body);
void WorldMapMsg_OnNtfUserForceRelocate(const std::string& body);
void WorldMapMsg_JumpToForceRelocate();

// The animation under which a resource tile kind is drawn, from one of four tables: normal,
// small ("Small_"), monster-held ("Demon_") and small monster-held ("Small_Demon_"), each the
// table's prefix and the kind's base name. Nothing for a kind without one.
std::optional<std::string> WorldMap_GetResShowAnimType(int tileType, bool monster, bool small);
void WorldMap_SetWildResBuildingAnims(qorex::CWildMapBuilding* actor, int tileType);
