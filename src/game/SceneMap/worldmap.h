// The world map's scene module. So far the name caches of users and alliances that the map's
// pages show (one request per id not yet known, and the refresh of the open info pages when the
// answer fills the cache), and the animation names of resource tiles.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Asks the server for one alliance's summary (REQUEST_SIMPLE_ALLIANCE_LIST_REQ).
void worldmap_RequestSimpleAlliance(int allianceId);
// Asks the server for one user's summary (REQUEST_SIMPLEUSER_LIST_REQ).
void worldmap_RequestSimpleUser(int64_t userId);

// Answer handlers: store every listed alliance or user in the account data's cache, then refill
// the alliance label (tag 85) or the user label (tag 90) of the open info pages that keep one of
// the listed ids.
void WorldMapMsg_OnREQUEST_SIMPLE_ALLIANCE_LIST_ACK(const std::string& body);
void WorldMapMsg_OnREQUEST_SIMPLEUSER_LIST_ACK(const std::string& body);

// Tags of the info pages' owner labels.
inline constexpr int kWorldMapInfoAllianceLabel = 85;
inline constexpr int kWorldMapInfoUserLabel = 90;

// The animation under which a resource tile kind is drawn, from one of four tables: normal,
// small ("Small_"), monster-held ("Demon_") and small monster-held ("Small_Demon_"), each the
// table's prefix and the kind's base name ("Farm", "Forest", "Mine", "Caravan", "Dimond_mine",
// "Damaged_Barrack", "Abandoned_ArcheryRange", "Battered_Stable", "Collapsed_SiegeWorkshop",
// "Private_Arena", "Training_Camp", "Ancient_Altar" for TILE_FARM to TILE_ALTAR). Nothing for
// any other kind.
std::optional<std::string> WorldMap_GetResShowAnimType(int tileType, bool monster, bool small);
