// The watchtower: warnings of marches coming at the player (TOWER_INFO), the red and blue alarm
// flags over the first 30 of them, the alarm overlay and the player's warning threshold.
#pragma once

#include "CProto1.pb.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Logout: closes the overlay so it never outlives the login.
void Tower_Enemy_PerClear();
