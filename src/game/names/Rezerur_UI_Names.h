// The names by which floors below the module `Rezerur/Rezerur_UI` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <string_view>

namespace qorex {
class CWildMapBuilding;
}  // namespace qorex

namespace byname {
inline const script::Fn<void()> Rezerur_UI_OpenCountDownPage{"Rezerur_UI_OpenCountDownPage"};
inline const script::Fn<void()> Rezerur_OpenMenuPage{"Rezerur_OpenMenuPage"};
inline const script::Fn<void()> Rezerur_UI_CloseRezerurMenuPage{"Rezerur_UI_CloseRezerurMenuPage"};
}  // namespace byname
