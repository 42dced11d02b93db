// The speed-up page "UI/ui_SpeedUpList": items and diamonds that shorten a running progress.
// Least form: the batch-use button of the page and the time it was last shown, which the frame
// tick hides again after a while.
#pragma once

#include "engine/Types.h"

#include <cstdint>
#include <optional>

inline constexpr const char* kSpeedUpPage = "UI/ui_SpeedUpList";
// Widget tags of the page that other modules reach.
enum EUISpeedUpPage {
    EUISpeedUpPage_BatchUseButton = 9100,  // the batch-use button over the chosen item
};

// The server time in milliseconds at which the page last showed its batch-use button; 0 never.
int64_t SpeedUp_GetPopBtachUseButtonLastShowTime();
// Hides the batch-use button of the open page; with true shows it 10 points left of the screen
// position, captioned with "LC_COMMON_Use", " x" and the count. Nothing when the page or button
// is absent, or when showing without position or count.
void SpeedUp_SetBtachUseButtonState(bool show, std::optional<engine::Vec2> position = std::nullopt,
                                    std::optional<int> count = std::nullopt);
