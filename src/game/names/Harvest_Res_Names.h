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
inline const script::Fn<double(int)> Harvest_Res_GetPerNum{"Harvest_Res_GetPerNum"};
inline const script::Fn<int64_t(int64_t, int64_t)> Harvest_Res_LastHarvestTime{
    "Harvest_Res_LastHarvestTime"};
inline const script::Fn<void(qorex::CMainCityBuilding*, std::string_view,
                             engine::Widget::TouchCallback)>
    Harvest_Res_OpenPage{"Harvest_Res_OpenPage"};
inline const script::Fn<void(qorex::CMainCityBuilding*)> Harvest_CloseTopFLoatLayer{
    "Harvest_CloseTopFLoatLayer"};
inline const script::Fn<void(engine::Widget*, engine::TouchEventType)> Harvest_Res_EventHarvest{
    "Harvest_Res_EventHarvest"};
inline const script::Fn<void(engine::Widget*, engine::TouchEventType)>
    Harvest_Res_EventOpenHospital{"Harvest_Res_EventOpenHospital"};
inline const script::Fn<void(engine::Widget*, engine::TouchEventType)> Harvest_Res_EventOpenHero{
    "Harvest_Res_EventOpenHero"};
inline const script::Fn<void(engine::Widget*, engine::TouchEventType)>
    Harvest_Res_EventOpenDockShop{"Harvest_Res_EventOpenDockShop"};
inline const script::Fn<void(engine::Widget*, engine::TouchEventType)> Harvest_Res_EventOpenTemple{
    "Harvest_Res_EventOpenTemple"};
inline const script::Fn<void(engine::Widget*, engine::TouchEventType)>
    Harvest_Res_EventOpenWallRepair{"Harvest_Res_EventOpenWallRepair"};
}  // namespace byname
