// The player's press as the host's touches make it: a tap at the centre of a widget where it is
// drawn, through the engine's touch dispatcher, given only when nothing keeps the widget from it
// (hidden, taking no touches, disabled, outside the screen or its list's view, covered). The
// demo guest and the tests press through here, so a covered or off-screen control is not pressed.
#pragma once

#include "engine/Types.h"

#include <string>

namespace engine {
class Node;
}  // namespace engine

namespace qorex {

// Why the player could not press `node` now, or the empty text when a press would reach it. The
// touch dispatcher is asked what a touch at its centre would reach; nothing there is told.
std::string WhyNotPressable(engine::Node* node);
// Presses `node` at its centre when the player could; else touches nothing. The empty text when
// pressed, else why not.
std::string PressAsPlayer(engine::Node* node);
// A tap at the world point `at` of `node` (a carousel's middle, say), when it lies within the
// widget and reaches it there; else nothing is touched. The empty text when tapped, else why not.
std::string TapAsPlayer(engine::Node* node, engine::Vec2 at);
// A swipe begun at the centre of `node` when the player could press there, moved `by` world
// points and ended there (a carousel turned, say); else nothing is touched. The empty text when
// swiped, else why not.
std::string SwipeAsPlayer(engine::Node* node, engine::Vec2 by);

// "Button 16 "ok" on page UI/ui_messageBox": a node's kind, tag, name and open page, for a line
// that says what was (not) pressed.
std::string DescribeWidget(const engine::Node* node);
// The name of the open page `node` sits on, or the empty text.
std::string PageOf(const engine::Node* node);

}  // namespace qorex
