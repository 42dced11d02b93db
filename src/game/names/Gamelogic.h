// The names by which floors below the module `Gamelogic` reach it; it defines them. Including this
// header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace byname {
inline const script::Fn<void(int64_t)> Gamelogic_MainCityNoTouchTime{
    "Gamelogic_MainCityNoTouchTime"};
inline const script::Fn<bool()> GameLogic_IsEnterGame{"GameLogic_IsEnterGame"};
inline const script::Fn<void()> Gamelogic_SendPing{"Gamelogic_SendPing"};
inline const script::Fn<void(int, int64_t)> GameLogic_Network_Flow{"GameLogic_Network_Flow"};
inline const script::Fn<void()> GameLogic_IapListReq{"GameLogic_IapListReq"};
}  // namespace byname
