// The names the module in Chat_Misc.cpp is reached by.
#pragma once

#include "script/Registry.h"

// Reached by name.
namespace byname {
inline const script::Fn<void()> Chat_Misc_Close{"Chat_Misc_Close"};
}  // namespace byname
