// The names by which floors below the module `login/Login` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace byname {
inline const script::Fn<qorex::calls::Plain> Login_StartLogin{"Login_StartLogin"};
inline const script::Fn<qorex::calls::Plain> Login_LoginRun{"Login_LoginRun"};
inline const script::Fn<void()> Login_Login{"Login_Login"};
inline const script::Fn<bool()> Login_CheckHasServerPath{"Login_CheckHasServerPath"};
inline const script::Fn<void()> Login_ConnectGameServer{"Login_ConnectGameServer"};
inline const script::Fn<void()> Login_RetryCreateHttpConnect{"Login_RetryCreateHttpConnect"};
inline const script::Fn<void()> Login_Reconnect{"Login_Reconnect"};
inline const script::Fn<bool()> Login_IsGuestAccount{"Login_IsGuestAccount"};
}  // namespace byname
