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
}  // namespace byname
