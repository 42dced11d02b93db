// The speed-up page "UI/ui_SpeedUpList": items, a free finish and diamonds that shorten one
// running progress of any kind. The page only sends requests; the progress notifications of the
// owning modules bring the new times and call SpeedUp_UpdateData.
// Kept across openings until logout (SpeedUp_PerClear): the item rows, cloned once per index.
#pragma once

#include "game/names/SpeedUpPage_Names.h"
#include "game/ui/city/SpeedUpItems.h"

// Widget tags of the page that other modules reach.
enum EUISpeedUpPage {
    EUISpeedUpPage_BatchUseButton = 9100,  // the batch-use button over the chosen item
    EUISpeedUpPage_List = 5000,            // the free row and the item rows (the tutorial)
    EUISpeedUpPage_RowUseButton = 3010,    // an item row's use button (the tutorial)
};

// Opens the page for one progress record (its type and its id in the progress manager).
void SpeedUp_OpenSpeedUpPage(int progType, int progID);
// Redraws after progress records changed; closes the page when its record is gone. Nothing
// while the page serves no progress.
void SpeedUp_UpdateData();
// Closes the page (also the back key's road).
void SpeedUp_ClosePage();
void SpeedUp_RefreshDiamond();
// The auto speed-up's price: 0 when an owned item of the page's lists fits the remaining time.
int SpeedUp_GetAutoSpeedCostDiamond();
// Releases the cached item rows (logout).
void SpeedUp_PerClear();
int SpeedUp_GetSpeedUpProgID();
// SPEEDUP_ACK: only closes the waiting page.
void SpeedUp_SuccAck(const std::string& body);

// The batch count offered after using one item: 0 for no offer. The item pressed now is counted:
// with `leftSeconds` remaining and `addSeconds` per item, n = floor(left / add) items fill the
// time, one of which goes out at once, so n - 1 more are offered (at most owned - 1).
int SpeedUp_BatchCount(double leftSeconds, double addSeconds, int owned);

// The server time in milliseconds at which the page last showed its batch-use button; 0 never.
int64_t SpeedUp_GetPopBtachUseButtonLastShowTime();
// Hides the batch-use button of the open page; with true shows it 10 points left of the screen
// position, captioned with "LC_COMMON_Use", " x" and the count. Nothing when the page or button
// is absent, or when showing without position or count.
void SpeedUp_SetBtachUseButtonState(bool show, std::optional<engine::Vec2> position = std::nullopt,
                                    std::optional<int> count = std::nullopt);
