// The names the module in GamelogicSessionLoad.cpp is reached by.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::Plain> Gamelogic_QuickReconnect{"Gamelogic_QuickReconnect"};
inline const script::Fn<qorex::calls::Plain> Gamelogic_Logout{"Gamelogic_Logout"};
inline const script::Fn<qorex::calls::Plain> Gamelogic_SwitchAccount{"Gamelogic_SwitchAccount"};
inline const script::Fn<void(const std::string&)> Gamelogic_LoginFailedNotfity{
    "Gamelogic_LoginFailedNotfity"};
}  // namespace byname
