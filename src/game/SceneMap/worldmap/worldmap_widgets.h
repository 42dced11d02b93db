// Small widget helpers of the world-map pages: text into any label kind, the countdown label
// (started with seconds, calling back at zero) and the self-filling bar (between two server
// times), and the binding of a touch handler that acts when the touch ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Node;
class Widget;
enum class TouchEventType;
}  // namespace engine

namespace worldmap_widgets {

// Writes the text into a plain, bitmap-font or atlas label, or a button's title.
void setText(engine::Node* label, std::string text);
std::string textOf(const engine::Node* label);
// Starts the label counting down from `seconds` (a fraction is allowed); at zero `onEnd` runs.
// A new start replaces the one running on the label; stop ends it without calling back.
void startCountdown(engine::Node* label, double seconds, std::function<void()> onEnd = {});
void stopCountdown(engine::Node* label);
// The bar fills itself between the two server times (milliseconds) as time passes; a fixed
// percent set later stops it.
void fillBetween(engine::Node* bar, int64_t startMs, int64_t endMs);
void setBarPercent(engine::Node* bar, double percent);
// Stops the bar's fill where it stands (a bar no longer shown).
void stopFill(engine::Node* bar);
double barPercent(const engine::Node* bar);
// The handler runs when a touch on the widget ends (or, with onBegan, when it begins).
using Handler = std::function<void(engine::Widget*, engine::TouchEventType)>;
void bind(engine::Node* widget, Handler handler);
void setShown(engine::Node* node, bool shown);

}  // namespace worldmap_widgets
