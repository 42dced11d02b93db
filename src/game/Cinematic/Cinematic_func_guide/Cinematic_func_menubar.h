// The guide commands that drive the main menu bar: hide it, show it, and let the next tap on the
// recommended task act even when it starts a guide.
#pragma once

inline constexpr int Cinematic_CMD_HideMainMenuBar = 230;
inline constexpr int Cinematic_CMD_ShowMainMenuBar = 231;
inline constexpr int Cinematic_CMD_RecommandTaskIgnoreRunningGuide = 234;

// Enters the three commands in the tutorial's command table.
void Cinematic_AddMenuBarCommands();
