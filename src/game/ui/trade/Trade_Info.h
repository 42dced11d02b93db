// The trading post's help page "UI/Trade_Info": its five entries with their help texts.
#pragma once

#include "script/Registry.h"

inline constexpr const char* kTradeInfoPage = "UI/Trade_Info";

void Trade_Info_OpenPage();
void Trade_Info_Close();

// Reached by name.
namespace byname {
inline const script::Fn<void()> Trade_Info_OpenPage{"Trade_Info_OpenPage"};
}  // namespace byname
