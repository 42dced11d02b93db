// The names by which floors below the module `ui/Temple_ChooseGod` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <string>

namespace byname {
inline const script::Fn<void()> Temple_ChooseGod_OpenGodPage{"Temple_ChooseGod_OpenGodPage"};
inline const script::Fn<void()> Temple_ChooseGod_PerClear{"Temple_ChooseGod_PerClear"};
inline const script::Fn<void()> Temple_ClearTalentsInfo{"Temple_ClearTalentsInfo"};
inline const script::Fn<qorex::calls::PacketHandler> Temple_ChooseGod_OnGodBelieveAck{
    "Temple_ChooseGod_OnGodBelieveAck"};
}  // namespace byname
