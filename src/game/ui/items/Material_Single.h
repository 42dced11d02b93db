// The names the module in Material_Single.cpp is reached by.
#pragma once

#include "script/Registry.h"

// Reached by name.
namespace byname {
inline const script::Fn<void(int)> Material_Single_OpenPage{"Material_Single_OpenPage"};
inline const script::Fn<void()> Material_Single_RefreshPage{"Material_Single_RefreshPage"};
inline const script::Fn<void()> Material_Single_Close{"Material_Single_Close"};
}  // namespace byname
