// The two native widget extensions that carry running timers: a loading bar that fills itself
// between a start and an end server time, and a bitmap-font label that counts down by itself.
// Each runs as one tagged action on its widget, so starting it again replaces the one before.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class LoadingBar;
class TextBMFont;
}  // namespace engine

namespace qorex {

// The tag of the running fill or countdown on its widget.
inline constexpr int kTimedWidgetActionTag = 0x71D3;

// Fills the bar from 0 at `startMs` to 100 at `endMs` (server time) as the server time moves on;
// a span of 0 or less shows it full. Nothing for no bar.
void StartTimedLoadingBar(engine::LoadingBar* bar, int64_t startMs, int64_t endMs);
// Writes the seconds left ("HH:MM:SS", never below 0) into the label now and as engine time
// passes; `onZero`, when given, is called once when the count reaches 0 by passing time.
// Nothing for no label.
void StartCountDown(engine::TextBMFont* label, double seconds, std::function<void()> onZero = {});
// Stops a running countdown; the label keeps what it shows.
void StopCountDown(engine::TextBMFont* label);
// The seconds a running countdown still shows; 0 without one.
double GetCountDownLeft(const engine::TextBMFont* label);

}  // namespace qorex
