// The main menu bar "ui_mainmenubar": the persistent bar of resources, power and buttons.
#pragma once

// The bar's page name.
inline constexpr const char* kMainMenuBarPage = "ui_mainmenubar";

// Makes the open menu bar visible; nothing when it is not open.
void MainMenu_ShowMainMenuBar();
