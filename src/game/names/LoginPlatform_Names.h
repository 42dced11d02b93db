// The names by which floors below the module `login/LoginPlatform` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

namespace byname {
inline const script::Fn<qorex::calls::Plain> Login_CallBack{"Login_CallBack"};
inline const script::Fn<qorex::calls::Plain> Login_LinkAcc{"Login_LinkAcc"};
inline const script::Fn<qorex::calls::Plain> Login_ChannelMainSelect{"Login_ChannelMainSelect"};
inline const script::Fn<void(bool)> Login_FBLogin{"Login_FBLogin"};
inline const script::Fn<void(bool)> Login_GoogleLogin{"Login_GoogleLogin"};
inline const script::Fn<qorex::calls::PacketHandler> Login_FBLogShowRewardAck{
    "Login_FBLogShowRewardAck"};
inline const script::Fn<qorex::calls::PacketHandler> Login_FBLoginRewardNtf{
    "Login_FBLoginRewardNtf"};
}  // namespace byname
