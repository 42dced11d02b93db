// The names by which floors below the module `ui/Soldier_Overview` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "CProto.pb.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <string>

namespace byname {
inline const script::Fn<void()> Soldier_Overview_EventOpen{"Soldier_Overview_EventOpen"};
inline const script::Fn<void()> Soldier_Overview_OpenPage{"Soldier_Overview_OpenPage"};
inline const script::Fn<qorex::calls::PacketHandler> Task_List_OnSoldierBuffAck{
    "Task_List_OnSoldierBuffAck"};
}  // namespace byname
