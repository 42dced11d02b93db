// The names by which floors below the module `ui/Rename` reach it; it defines them. Including this
// header ties no floor to that module.
#pragma once

#include "engine/Widget.h"
#include "script/Registry.h"

#include <optional>
#include <string>
#include <string_view>

namespace byname {
inline const script::Fn<void(bool)> Rename_OpenPage{"Rename_OpenPage"};
inline const script::Fn<void()> Rename_OpenChgIconPage{"Rename_OpenChgIconPage"};
inline const script::Fn<void()> Rename_Refresh_CostInfo{"Rename_Refresh_CostInfo"};
inline const script::Fn<void(const std::string&)> Rename_RecvRandNameAck{"Rename_RecvRandNameAck"};
inline const script::Fn<void(const std::string&)> Rename_RecvChgUserIconAck{
    "Rename_RecvChgUserIconAck"};
}  // namespace byname
