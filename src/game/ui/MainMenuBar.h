// The main menu bar "ui_mainmenubar": the persistent bar of resources, power and buttons.
#pragma once

#include "engine/Types.h"

// The bar's page name.
inline constexpr const char* kMainMenuBarPage = "ui_mainmenubar";

// Makes the open menu bar visible; nothing when it is not open.
void MainMenu_ShowMainMenuBar();

// The screen position of the bar's bag panel as recorded when the bar was first built; (0, 0)
// until then.
engine::Vec2 MainMenuBar_GetBagPos();
// Records the bag panel's screen position when the bar is built; the first record holds, later
// ones are ignored.
void MainMenuBar_RecordBagPos(engine::Vec2 screenPos);
