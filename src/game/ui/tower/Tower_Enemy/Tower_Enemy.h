// The watchtower: warnings of marches coming at the player (TOWER_INFO), the red and blue alarm
// flags over the first 30 of them, the alarm overlay and the player's warning threshold.
#pragma once

#include "game/names/Tower_Enemy_Names.h"

// The alarm overlay and its tinted image.
inline constexpr const char* kTowerWarningPage = "UI/ui_warning";
enum TowerWarningTag { kTowerWarningImage = 436 };
// Only the first warnings in order raise the alarm and fill the list page.
inline constexpr int kTowerWarningLenMax = 30;

void Tower_Enemy_OnWarningNtf(const std::string& body);
void Tower_Enemy_OnWaringCntAck(const std::string& body);
void Tower_Enemy_UpdateWarningFlag();
// Opens, tints or closes the overlay (every 500 ms of the frame tick).
void Tower_Enemy_UpdateShowWarning();
bool Tower_Enemy_IsShowRedWarning();
bool Tower_Enemy_IsShowBlueWarning();
// Sets the red flag directly (pages and tests that stand in for a notice).
void Tower_Enemy_SetShowRedWarning(bool on);

// The warnings in order: soonest arrival first, unrevealed arrivals last.
const std::vector<protocol::WarningInfo>& Tower_Enemy_GetWarnings();
const protocol::WarningInfo* Tower_Enemy_GetTowerDataByID(int marchId);
// A march notice moved a warned march's arrival: true when the warning is held (then re-sorted).
bool Tower_Enemy_UpdateDataByMarchID(int marchId, int64_t progEnd);

// The threshold the player typed: a whole number >= 0 goes out as SET_WARNING_CNT_REQ; any other
// text changes nothing and shows a tip. True when sent.
bool Tower_Enemy_SendWarningCnt(std::string_view text);

// Logout: closes the overlay so it never outlives the login and releases the row caches.
void Tower_Enemy_PerClear();

// The pages (ui/tower/Tower_Enemy/TowerPages.h holds their names and tags).
namespace engine {
class Widget;
}
void Tower_Enemy_OpenTowerPage();
// Refills the list page / the detail page when open (the detail closes when its warning is gone).
void Tower_Enemy_RefreshList();
void Tower_Enemy_RefreshDetail();
// Opens the detail page for the warning of a list row (1-based); nothing when it is not held.
void Tower_Enemy_OpenDetail(int rowIndex);
void Tower_Enemy_CloseDetail();
// The cached row of a kind (TowerRowKind) and index (1-based), cloned on first use; nullptr for
// an index below 1, an unknown kind, or when the kind's page is closed.
engine::Widget* Tower_Enemy_GetCacheItemBuIndex(int kind, int index);
