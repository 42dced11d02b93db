// The march notices of the server: MARCH_NTF and MARCH_COMPLETE_NTF, each fanned out in a fixed
// order to the watchtower, the march record and armies, the menu bar, the speed-up page, the
// march list and the royal city's garrison page.
#pragma once

#include <string>

#include "qorex/HostCalls.h"
#include "script/Registry.h"

void Soldier_Send_OnMarchNtfSC(const std::string& body);
void Soldier_Send_OnMarchCompleteNtfSC(const std::string& body);
// Defines both handlers and registers them for their commands; run by the module's load.
void Soldier_Send_LoadMarchNotices();

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::PacketHandler> Soldier_Send_OnMarchNtfSC{
    "Soldier_Send_OnMarchNtfSC"};
inline const script::Fn<qorex::calls::PacketHandler> Soldier_Send_OnMarchCompleteNtfSC{
    "Soldier_Send_OnMarchCompleteNtfSC"};
}  // namespace byname
