// The names by which floors below the module `Gamelogic` reach it; it defines them. Including this
// header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include "qorex/HostCalls.h"
#include "script/Registry.h"

namespace qorex {
class CMainCityBuilding;
}  // namespace qorex

namespace byname {
inline const script::Fn<void(int64_t)> Gamelogic_MainCityNoTouchTime{
    "Gamelogic_MainCityNoTouchTime"};
inline const script::Fn<bool()> GameLogic_IsEnterGame{"GameLogic_IsEnterGame"};
inline const script::Fn<void()> Gamelogic_SendPing{"Gamelogic_SendPing"};
inline const script::Fn<void(int, int64_t)> GameLogic_Network_Flow{"GameLogic_Network_Flow"};
inline const script::Fn<void()> GameLogic_IapListReq{"GameLogic_IapListReq"};
inline const script::Fn<qorex::calls::Plain> Gamelogic_QuickReconnect{"Gamelogic_QuickReconnect"};
inline const script::Fn<qorex::calls::Plain> Gamelogic_Logout{"Gamelogic_Logout"};
inline const script::Fn<qorex::calls::Plain> Gamelogic_SwitchAccount{"Gamelogic_SwitchAccount"};
inline const script::Fn<void(const std::string&)> Gamelogic_LoginFailedNotfity{
    "Gamelogic_LoginFailedNotfity"};
inline const script::Fn<bool(bool)> Gamelogic_InitGuide{"Gamelogic_InitGuide"};
inline const script::Fn<void(bool)> Gamelogic_SetRunningGuide{"Gamelogic_SetRunningGuide"};
inline const script::Fn<bool()> Gamelogic_IsGuideRunning{"Gamelogic_IsGuideRunning"};
inline const script::Fn<void(bool)> Gamelogic_SetIsQuickReconnect{"Gamelogic_SetIsQuickReconnect"};
inline const script::Fn<bool()> Gamelogic_GetIsQuickReconnect{"Gamelogic_GetIsQuickReconnect"};
inline const script::Fn<void(bool)> Gamelogic_SetTryReconnect{"Gamelogic_SetTryReconnect"};
// The own Facebook picture's address, bare and with its time stamp (g_FBiconurl and
// g_FBiconurlWithTS).
inline const script::Fn<void(const std::string&, const std::string&)> Gamelogic_SetFBiconurl{
    "Gamelogic_SetFBiconurl"};
inline const script::Fn<bool(const qorex::CMainCityBuilding*)> Gamelogic_UpdateAndRunBuildingGuide{
    "Gamelogic_UpdateAndRunBuildingGuide"};
}  // namespace byname
