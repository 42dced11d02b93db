// What the files of the module `ui/Chat_Window` share: its state, reset on load, and small
// lookups.
#pragma once

#include "engine/Widget.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "script/ModuleState.h"

#include <string>

namespace chatwindow {

struct State {
    int m_iInputPanelStatus = 0;  // g_TOUCH_PANEL_CLOSE
    bool m_iLoadHistoryFlag = false;
};

script::ModuleState<State>& chatWindowState();

template <class T>
T* find(const engine::Node* parent, int tag) {
    return parent ? dynamic_cast<T*>(UI_GetNode(parent, tag)) : nullptr;
}

// The per-tick loader and keyboard height of the chat page, by name.
void setEveryFrameFlag(int mode, int tag);
void setHistoryBase(int n);
int historyBase();
bool frameRefreshOpen();
int keyboardHeight(bool useDefault);
void setKeyboardHeight(int height);

}  // namespace chatwindow
