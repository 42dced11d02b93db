// The names by which floors below the module `ui/Harvest_Res` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "engine/Widget.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace protocol {
class HarvestResAckInfo;
}  // namespace protocol
namespace qorex {
class CMainCityBuilding;
}  // namespace qorex

namespace byname {
inline const script::Fn<qorex::calls::PacketHandler> Harvest_Res_HarvestSucc{
    "Harvest_Res_HarvestSucc"};
// Sets one resource's amount in g_Harvest_Res_PerNum, the amounts the next number roll starts
// from.
inline const script::Fn<void(int, double)> Harvest_Res_SetPerNum{"Harvest_Res_SetPerNum"};
}  // namespace byname
