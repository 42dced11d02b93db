// The alliance territory of `union/union`: the alliance's territory tiles and the resource tiles
// inside it, on two tabs, each row leading to its tile on the world map.
#pragma once

#include <string>

#include "script/Registry.h"

inline constexpr const char* kUnionTerritoryPage = "UI/union_territory";

enum EUIUnionTerritory {
    EUIUnionTerritory_BackNode = 1164,  // holds the back button 30
    EUIUnionTerritory_TabBar = 2,       // tab buttons 1 and 2, titles 21 and 22, marks 11 and 12
    EUIUnionTerritory_CountPanel = 1,   // holds the tile count 3
    EUIUnionTerritory_Count = 3,
    EUIUnionTerritory_Empty = 603,
    EUIUnionTerritory_List = 5000,
    EUIUnionTerritory_TileRow = 3,  // template: 237 icon, 343 name, 2703 info, 2704 place, 1222 go
    EUIUnionTerritory_ResRow = 2705,  // template: 352, 2708, 2711, 2712, 258 place, 2710 go
};

// The main page's territory entry: LIST_ALLIANCE_DOMINION_REQ 1 behind the waiting page.
void Union_Dominion();
void Union_DominionAck(const std::string& body);
void Union_TerritoryOpen();
void Union_TerritoryChgTab(int tab);
void Union_TerritoryRefresh();
void Union_TerritoryResRefresh();
int Union_TerritoryIndex();

// Called by the module's load.
void Union_Territory_Load();

// Reached by name.
namespace byname {
inline const script::Fn<void(const std::string&)> Union_DominionAck{"Union_DominionAck"};
inline const script::Fn<void()> Union_Dominion{"Union_Dominion"};
}  // namespace byname
