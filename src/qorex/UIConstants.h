// The page manager's enumerations as the native core defines them: page layers (z-order), open
// and close movements, and page flags. The layer's own enumerations mirror these values.
#pragma once

#include <cstdint>

namespace qorex {

// Page layers, drawn from the bottom up.
enum enZorder : int {
    enZorderBottom = 0,
    enZorderMap = 1,
    enZorderMainMenuBar = 2,
    enZorderUI = 3,
    enZorderLoading = 4,
    enZorderAwardDrop = 5,
    enZorderMsgBox = 6,
    enZorderPopUp = 7,
    enZorderSystem = 8,
    enZorderMist = 9,
    enZorderTouch = 10,
    enZorderWaitingConnect = 11,
    enZorderWarning = 12,
    enZorderCount = 13,
};

enum EUIOpenAction : int {
    EUIOpenAction_None = 0,
    EUIOpenAction_Enlarge = 1,
    EUIOpenAction_MoveIn_Left = 2,
    EUIOpenAction_MoveIn_Right = 3,
    EUIOpenAction_MoveIn_Top = 4,
    EUIOpenAction_MoveIn_Bottom = 5,
    EUIOpenAction_FadeIn = 6,
    EUIOpenAction_Reel = 7,
    EUIOpenAction_Move_Right_Left = 8,
};

enum EUICloseAction : int {
    EUICloseAction_None = 0,
    EUICloseAction_Lessen = 1,
    EUICloseAction_MoveOut_Left = 2,
    EUICloseAction_MoveOut_Right = 3,
    EUICloseAction_FadeOut = 4,
    EUICloseAction_MoveOut_Top = 5,
    EUICloseAction_MoveOut_Bottom = 6,
};

// Flags on a page node (engine::Node::addSubFlag / checkSubFlag).
enum EUIWidgetFlag : uint32_t {
    EUIWidgetFlag_HasUIAction = 1u << 0,   // its open or close movement is running
    EUIWidgetFlag_HideMapLevel = 1u << 1,  // a full-screen page: the map is not drawn beneath
};

}  // namespace qorex
