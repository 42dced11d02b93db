// The names by which floors below the module `ui/Material_Single` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

namespace byname {
inline const script::Fn<void(int)> Material_Single_OpenPage{"Material_Single_OpenPage"};
inline const script::Fn<void()> Material_Single_RefreshPage{"Material_Single_RefreshPage"};
inline const script::Fn<void()> Material_Single_Close{"Material_Single_Close"};
}  // namespace byname
