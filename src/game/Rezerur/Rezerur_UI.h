// The royal city's menu page "UI/Rezerur_Menu".
#pragma once

inline constexpr const char* kRezerurMenuPage = "UI/Rezerur_Menu";

void Rezerur_OpenMenuPage();
void Rezerur_UI_CloseRezerurMenuPage();
