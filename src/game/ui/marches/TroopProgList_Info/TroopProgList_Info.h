// The march list page "UI/March_List": a row per march of the player and per troop group standing
// on the map, with recall, speed-up and jump handlers; the gathering and occupation progress of
// stationed groups (GET_RES_MYTROOPS_REQ/ACK) and the routing of rally answers (RALLY_GET_ACK).
// The page keeps no copy of the records: every change rebuilds it from the progress manager and
// the account's map groups.
#pragma once

#include "game/names/TroopProgList_Info_Names.h"

inline constexpr const char* kMarchListPage = "UI/March_List";
// The item a march recall uses.
inline constexpr int RECALL_MARCH_ITEM_ID = 120;

// Widgets of "UI/March_List" that the rally rows and the tests reach.
enum EUIMarchList {
    EUIMarchList_List = 108,
    EUIMarchList_Template = 44,
    EUIMarchList_Title = 99,
    EUIMarchList_Description = 77,  // holds text 396
    EUIMarchList_Frame = 208,       // holds the close button 30
    EUIMarchList_Close = 30,
    // Inside a row; the row itself holds 0 for a march row, 1 for a station row.
    EUIMarchList_RowActivity = 111,  // also holds the rally leader's user id (64-bit)
    EUIMarchList_RowIcon = 112,      // holds the army id, or else the tile key (64-bit)
    EUIMarchList_RowTarget = 88,
    EUIMarchList_RowCount = 89,
    EUIMarchList_RowBar = 113,
    EUIMarchList_RowBarBack = 230,
    EUIMarchList_RowBarCaption = 114,
    EUIMarchList_RowBarLabel = 80,  // bitmap font inside the bar
    EUIMarchList_RowBarDecor = 78,
    EUIMarchList_RowCountDown = 231,  // bitmap font
    EUIMarchList_RowRecall = 81,      // holds the march id or the group id
    EUIMarchList_RowSpeedUp = 84,     // holds the march id
    EUIMarchList_RowConflict = 90,
    EUIMarchList_RowSeparator = 91,  // holds the tile kind
};

// Tile key of a tile: y x 1024 + x.
int64_t TroopProgList_TileKey(int x, int y);
int TroopProgList_TileKeyX(int64_t key);
int TroopProgList_TileKeyY(int64_t key);

// Opens (or reuses) the page and fills it; closes it again when there is no row.
void TroopProgList_OpenInfoPage();
// Rebuilds the page when it is open.
void TroopProgList_RefreshInfoPage();
void TroopProgList_CloseThisPage();
// One row from exactly one of the two records, appended to the list.
void TroopProgList_AddProgItemToList(engine::ListView* list, engine::Widget* rowTemplate,
                                     const qorex::CProgData* march,
                                     const qorex::CQXBaseData* group);
// Resource tiles, forts and land: their stationed groups have a progress to ask for.
bool TroopProgList_NeedTestProgTileType(int tileKind);
// "LC_MAP_Gathering" on a resource tile, else "LC_MAP_Reinforcing" (localised).
std::string TroopProgList_GetMapGroupTypeNameByTileType(int tileKind);

// Server answers.
void WorldMapMsg_OnGET_RES_MYTROOPS_ACK(const std::string& body);
// The alliance war page takes a rally answer while it is open; otherwise every march list row of
// that rally's leader is filled by the rally information (TroopProgList_RefreshRallyRow).
void WorldMapMsg_OnRALLY_GET_ACK(const std::string& body);
