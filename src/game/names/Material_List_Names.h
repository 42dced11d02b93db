// The names by which floors below the module `ui/Material_List` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <vector>

namespace byname {
inline const script::Fn<void()> Material_List_RefreshPage{"Material_List_RefreshPage"};
inline const script::Fn<void()> Material_List_RefreshList{"Material_List_RefreshList"};
inline const script::Fn<void()> Material_List_Close{"Material_List_Close"};
inline const script::Fn<void()> Material_List_PerClear{"Material_List_PerClear"};
inline const script::Fn<void(int)> Material_List_OpenPage{"Material_List_OpenPage"};
}  // namespace byname
