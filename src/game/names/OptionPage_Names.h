// The names by which floors below the module `ui/OptionPage` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "engine/Widget.h"
#include "script/Registry.h"

#include <optional>
#include <string>

namespace byname {
inline const script::Fn<void()> OptionPage_OpenPage{"OptionPage_OpenPage"};
inline const script::Fn<void()> OptionPage_RefreshDiamond{"OptionPage_RefreshDiamond"};
inline const script::Fn<void()> OptionPage_RefreshUserHead{"OptionPage_RefreshUserHead"};
inline const script::Fn<void()> OptionPage_RefreshUserName{"OptionPage_RefreshUserName"};
inline const script::Fn<void()> OptionPage_InitSubFunctions{"OptionPage_InitSubFunctions"};
inline const script::Fn<void()> OpitonPage_Close{"OpitonPage_Close"};
}  // namespace byname
