// The names the module in FightReport.cpp is reached by.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::PacketHandler> FightFunction_OnFightReportNtf{
    "FightFunction_OnFightReportNtf"};
}  // namespace byname
