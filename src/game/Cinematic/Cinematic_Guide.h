// The guides' overlays and small services: the focus ring (attached to a control, or the
// standalone focus page), the two lock pages with their wrong-tap count, the advisor's text box,
// the last control touch end the host reported, and the guide whose save is not yet confirmed.
#pragma once

#include "game/names/Cinematic_Guide_Names.h"

#include "engine/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Widget;
}  // namespace engine

inline constexpr const char* kGuideFocusLockPage = "ui_guide_FocusLock";
inline constexpr const char* kGuideScreenLockPage = "ui_guide_ScreenLock";
inline constexpr const char* kGuideTipBoxPage = "ui_guide_TipBox";
inline constexpr const char* kGuidePopTipPage = "ui_guide_PopTip";
// Marks a focus marker attached to a control (the attached ring, the ring menu's tap-here mark).
inline constexpr int kGuideFocusMarkTag = 194250;
// The ring's name: the ring menu's pointer on a button bears the same tag, so the guide knows its
// own ring by name and never takes the pointer for it (or removes it).
inline constexpr const char* kGuideFocusRingName = "guide_focus_ring";
inline constexpr int kGuideRingParticleTag = 999;
inline constexpr const char* kGuideRingParticle = "UI_yindaoquan.bin";

// A screen rectangle in points, its origin the lower-left corner.
struct GuideRect {
    float x = 0, y = 0, width = 0, height = 0;
    engine::Vec2 centre() const { return {x + width / 2, y + height / 2}; }
};

// The state the guide commands and the overlays share; fresh on every load of the module.
struct GuideOverlayState {
    std::optional<GuideRect> focusRect;
    bool canUnlock = false;
    int unLockClickCnt = 0;
    std::vector<std::string> textBoxTexts;
    int textBoxIndex = 1;  // 1-based
    bool isTouchendCall = false;
    int touchedTag = 0;
    int unFinishGuideID = 0;
    // The step that waits for its control, and since when (client clock, ms).
    const void* waitingStep = nullptr;
    int64_t waitingSinceMs = 0;
};
GuideOverlayState& Cinematic_Guide_State();

// The control's rectangle on the screen: from its anchor point in world points, its content size
// times its own scale; for a control in the map scene both corners where the map's camera shows
// them (so at its zoom). The whole screen without a control.
GuideRect Cinematic_Guide_GetRealScreenRect(const engine::Node* ctrl, bool isMapLevel);
// Stores the control's rectangle as the focus and shows the ring: attached to the control in
// guide mode (focus type 1 ring alone, else ring and finger), else the standalone focus page.
// False only without a control.
bool Cinematic_Guide_FocusControl(engine::Widget* ctrl, bool isMapLevel, bool closeWhenTouch,
                                  int zOrder, bool guide, int focusType);
// Shows the ring for the stored focus: attached to `focusCtrl`, or without one as the standalone
// focus page (its close button closing it when touched, if asked). False when a widget is
// missing.
bool Cinematic_Guide_ShowFocus(bool closeWhenTouched = false, int zOrder = -1,
                               engine::Widget* focusCtrl = nullptr, int focusType = 2);
// Lays the screen lock or the focus lock around the stored focus so that only it stays
// touchable. False without a focus, or when the page or a panel is missing.
bool Cinematic_Guide_LockRect(bool allScreen);
// The text box's next page, or its close after the last.
void Cinematic_Guide_TextBoxNext();
// Draws the text of `key` in the text box's text panel, centred.
bool Cinematic_Guide_DrawTextBoxText(engine::Node* textPanel, const std::string& key, bool first);

// The host's report of a touch that ended on a control: remembered for a step that waits for it,
// the city's idle time restarted, and a focus marker on the control removed.
void Cinematic_Guide_TouchendCall(int tag, engine::Widget* sender);

void Cinematic_Guide_SetUnFinishGuideID(int guideId);
int Cinematic_Guide_GetUnFinishGuideID();
