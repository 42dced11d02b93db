// The watchtower's three pages: the list of warnings, the detail of one warning and the
// threshold setting. Their names and the tags their code reaches.
#pragma once

#include "script/Registry.h"

inline constexpr const char* kTowerListPage = "UI/Tower_Enemy";
inline constexpr const char* kTowerDetailPage = "UI/Tower_EnemyDetail";
inline constexpr const char* kTowerSettingPage = "UI/Tower_Setting";

// The row caches, by row kind.
enum TowerRowKind { kTowerRowList = 0, kTowerRowTroop = 1, kTowerRowRes = 3 };

// Shared by the list and the detail page.
enum TowerPageTag {
    kTowerTitle = 99,
    kTowerBackFrame = 208,  // holds the back button
    kTowerBack = 30,
    kTowerSubTitle = 79,
};

enum TowerListTag {
    kTowerListSetting = 143,
    kTowerListEmptyTip = 116,
    kTowerListThreshold = 142,
    kTowerList = 108,
    kTowerListTemplate = 44,
    // A list row.
    kTowerRowIcon = 112,
    kTowerRowTitle = 111,
    kTowerRowPosition = 232,
    kTowerRowArrival = 114,
    kTowerRowCountdown = 231,  // bitmap-font label
    kTowerRowTimePlaceholder = 329,
    kTowerRowBar = 113,
    kTowerRowDetail = 145,
};

enum TowerDetailTag {
    kTowerDetailTop = 80,
    kTowerDetailList = 94,
    kTowerDetailListTitle1 = 92,
    kTowerDetailListTitle2 = 93,
    kTowerDetailTroopTemplate = 250,
    kTowerDetailResTemplate = 372,
    // In the top panel.
    kTowerDetailTypeIcon = 83,
    kTowerDetailTypeLine = 81,
    kTowerDetailHead = 95,
    kTowerDetailLevelBg = 97,
    kTowerDetailLevel = 96,
    kTowerDetailTarget = 88,
    kTowerDetailOrigin = 227,
    kTowerDetailSender = 90,
    kTowerDetailArrival = 86,
    kTowerDetailCountdown = 87,  // bitmap-font label
    kTowerDetailPlaceholder = 99,
    kTowerDetailBar = 85,
    // A troop row: panels 1 to 4, each with its icon, count and star image.
    kTowerTroopIcon = 1,
    kTowerTroopCount = 2,
    kTowerTroopStar = 3,
    // A resource row.
    kTowerResName = 373,
    kTowerResAmount = 374,
};

enum TowerSettingTag {
    kTowerSettingClose = 339,
    kTowerSettingSet = 16,
    kTowerSettingSetLabel = 23,
    kTowerSettingTitle = 2057,
    kTowerSettingDesc = 11,
    kTowerSettingEdit = 867,
};

// Called by the module's load: the pages' state back to empty, their names defined.
void TowerPages_Load();
void TowerPages_Drop();
// Drops the three row caches (logout).
void TowerPages_ReleaseRows();

// Reached by name.
namespace byname {
inline const script::Fn<void()> Tower_Enemy_OpenTowerPage{"Tower_Enemy_OpenTowerPage"};
inline const script::Fn<void()> Tower_Enemy_RefreshList{"Tower_Enemy_RefreshList"};
inline const script::Fn<void()> Tower_Enemy_RefreshDetail{"Tower_Enemy_RefreshDetail"};
inline const script::Fn<void()> Tower_Enemy_CloseDetail{"Tower_Enemy_CloseDetail"};
}  // namespace byname
