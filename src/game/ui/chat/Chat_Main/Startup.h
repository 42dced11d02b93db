// The names the module in Startup.cpp is reached by.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::PacketHandler> Chat_Main_OnChatTokenNtf{
    "Chat_Main_OnChatTokenNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Chat_Main_OnSyncRedBagInfo{
    "Chat_Main_OnSyncRedBagInfo"};
}  // namespace byname
