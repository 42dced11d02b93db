// The names the module in Temple_Believe_Page.cpp is reached by.
#pragma once

#include "script/Registry.h"

// Reached by name.
namespace byname {
inline const script::Fn<void()> Temple_Believe_RefreshCommanderInfo{
    "Temple_Believe_RefreshCommanderInfo"};
inline const script::Fn<void()> Temple_Believe_ClearDataForVMBug{
    "Temple_Believe_ClearDataForVMBug"};
inline const script::Fn<void()> Temple_Believe_PerClear{"Temple_Believe_PerClear"};
}  // namespace byname
