// The names by which floors below the module `ui/Temple_Believe` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <string>

namespace byname {
inline const script::Fn<void()> Temple_Believe_OpenTalentPage{"Temple_Believe_OpenTalentPage"};
inline const script::Fn<qorex::calls::PacketHandler> Temple_Believe_OnTalentAck{
    "Temple_Believe_OnTalentAck"};
inline const script::Fn<qorex::calls::PacketHandler> Temple_Believe_OnTalentUpgradeAck{
    "Temple_Believe_OnTalentUpgradeAck"};
inline const script::Fn<qorex::calls::PacketHandler> Temple_Believe_OnUpdateAllTalentPointsNtf{
    "Temple_Believe_OnUpdateAllTalentPointsNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Temple_Believe_OnResetTalentAck{
    "Temple_Believe_OnResetTalentAck"};
inline const script::Fn<qorex::calls::PacketHandler> Temple_Believe_OnAddTalentPageAck{
    "Temple_Believe_OnAddTalentPageAck"};
inline const script::Fn<qorex::calls::PacketHandler> Temple_Believe_OnUseTalentAck{
    "Temple_Believe_OnUseTalentAck"};
inline const script::Fn<qorex::calls::PacketHandler> Temple_Believe_OnRenameTalentName{
    "Temple_Believe_OnRenameTalentName"};
inline const script::Fn<int()> Temple_Believe_GetCurrTalentPageLeftPoint{
    "Temple_Believe_GetCurrTalentPageLeftPoint"};
}  // namespace byname
