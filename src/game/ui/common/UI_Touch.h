// The touch catcher: a full-screen page on the touch layer that notices every touch without
// taking it. A touch that begins resets the main city's idle time and stops the world-map camera
// from following an army.
#pragma once

#include "game/names/UI_Touch_Names.h"

namespace engine {
class Widget;
enum class TouchEventType;
}  // namespace engine

inline constexpr const char* kUITouchPage = "UI/UI_Touch";

// Makes sure the catcher is there: shows it when it is open, else creates it (persistent, on
// enZorderTouch, without movement).
void UI_Touch_OpenPage();
// The catcher's touch listener.
void UI_Touch_EventTouch(engine::Widget* sender, engine::TouchEventType type);
