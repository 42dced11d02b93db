// The two-state slider: the animated on/off switch of the settings and chat pages. It plays a
// short timeline from one end to the other, or is set to either end at once; the caller keeps
// the on/off value ("on" shows at the right end).
#pragma once

#include <memory>

namespace engine {
class Node;
class Timeline;
}  // namespace engine

inline constexpr int SLIDER_ACTION_AT_LEFT = 1;
inline constexpr int SLIDER_ACTION_AT_RIGHT = 2;

// A new slider timeline running on the node (an instance of the slider layout placed in a page);
// nullptr when the node is nullptr or the slider layout has no timeline. It lives as long as the
// node runs it.
std::shared_ptr<engine::Timeline> UI_AppSlider_CreateOneAction(engine::Node* node);
// Plays once from the left end to the right end (switching on).
void UI_AppSlider_RunLeftToRight(engine::Timeline* slider);
// Plays once from the right end back to the left end (switching off).
void UI_AppSlider_RunRightToLeft(engine::Timeline* slider);
// Shows one end at once and stays there; any position but the two constants is ignored.
void UI_AppSlider_SetSliderPos(engine::Timeline* slider, int position);
