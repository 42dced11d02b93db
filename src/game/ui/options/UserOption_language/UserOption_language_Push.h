// The names the module in UserOption_language_Push.cpp is reached by.
#pragma once

#include "script/Registry.h"

// Reached by name.
namespace byname {
inline const script::Fn<void()> UserOption_language_OpenPage{"UserOption_language_OpenPage"};
inline const script::Fn<void(std::optional<int>)> UserOption_Flag_OpenPage{
    "UserOption_Flag_OpenPage"};
inline const script::Fn<void()> UserOption_PushClose{"UserOption_PushClose"};
inline const script::Fn<void(const std::string&)> UserOption_GetSettingAck{
    "UserOption_GetSettingAck"};
}  // namespace byname
