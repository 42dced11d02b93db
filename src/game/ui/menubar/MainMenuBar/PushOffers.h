// The names the module in PushOffers.cpp is reached by.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

// Reached by name.
namespace byname {
// Each constant ties a lookup name to a signature, and the function that loadPushOffers defines
// under it must match.
inline const script::Fn<void()> MainMenuBar_OpenWaitingPushOffers{
    "MainMenuBar_OpenWaitingPushOffers"};
inline const script::Fn<void()> MaiMenuBar_CheckWeeklyOrMonthlyCardCanGet{
    "MaiMenuBar_CheckWeeklyOrMonthlyCardCanGet"};
// The packet handlers share one signature and receive the raw body. The strings are the lookup
// keys, so their spelling has to stay as it is.
inline const script::Fn<qorex::calls::PacketHandler> MainMenBar_IAPNtf{"MainMenBar_IAPNtf"};
inline const script::Fn<qorex::calls::PacketHandler> MaiMenuBar_IAPWeeklyCardNtf{
    "MaiMenuBar_IAPWeeklyCardNtf"};
inline const script::Fn<qorex::calls::PacketHandler> MaiMenuBar_IAPMonthlyCardNtf{
    "MaiMenuBar_IAPMonthlyCardNtf"};
inline const script::Fn<qorex::calls::PacketHandler> MaiMenuBar_IAPCardDailyDiamondsAck{
    "MaiMenuBar_IAPCardDailyDiamondsAck"};
}  // namespace byname
