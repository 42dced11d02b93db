// The names by which floors below the module `ui/UserOption_language` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

namespace byname {
inline const script::Fn<void()> UserOption_language_OpenPage{"UserOption_language_OpenPage"};
inline const script::Fn<void(std::optional<int>)> UserOption_Flag_OpenPage{
    "UserOption_Flag_OpenPage"};
inline const script::Fn<void()> UserOption_PushClose{"UserOption_PushClose"};
inline const script::Fn<void(const std::string&)> UserOption_GetSettingAck{
    "UserOption_GetSettingAck"};
}  // namespace byname
