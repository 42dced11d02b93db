// The trading post's help page "UI/Trade_Info": its five entries with their help texts.
#pragma once

inline constexpr const char* kTradeInfoPage = "UI/Trade_Info";

void Trade_Info_OpenPage();
void Trade_Info_Close();
