// The names by which floors below the module `login/Login` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <string>

namespace byname {
inline const script::Fn<qorex::calls::PacketHandler> Login_OnCommonACK{"Login_OnCommonACK"};
}  // namespace byname
