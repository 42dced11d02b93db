// The loading page and the cloud transitions between the city and the world map.
#pragma once

#include <functional>

// The waiting page's lock while the clouds close.
inline constexpr int kLoadingMistLockId = 9527;
// How long the camera zooms while the clouds close, in seconds.
inline constexpr double kLoadingMistCloseSeconds = 0.5;

// Closes the clouds: puts up the waiting page (30 s, locked) and, once the 0.5 s zoom from
// `startScale` to `endScale` has run, calls `then`. Nothing without the native game logic.
void Loading_MistClose(std::function<void()> then, double startScale, double endScale);
