// The names by which floors below the module `ui/Task_List` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Layout;
class Widget;
}  // namespace engine
namespace qorex {
class CQXBaseData;
}  // namespace qorex
namespace protocol {
class DailyQuestInfo;
}  // namespace protocol

namespace byname {
inline const script::Fn<qorex::calls::PacketHandler> Task_List_OnQuestListAck{
    "Task_List_OnQuestListAck"};
inline const script::Fn<qorex::calls::PacketHandler> Task_List_OnDailyQuestListAck{
    "Task_List_OnDailyQuestListAck"};
inline const script::Fn<qorex::calls::PacketHandler> Task_List_OnDailyEventAck{
    "Task_List_OnDailyEventAck"};
inline const script::Fn<qorex::calls::PacketHandler> Task_List_OnUpdateDailyEventNtf{
    "Task_List_OnUpdateDailyEventNtf"};
// This count takes an int, and Task_List_GetTotalCanGettingCount takes no argument.
inline const script::Fn<int(int)> Task_List_GetCanGettingCount{"Task_List_GetCanGettingCount"};
inline const script::Fn<int()> Task_List_GetTotalCanGettingCount{
    "Task_List_GetTotalCanGettingCount"};
// Both ints come back from one call, so they belong to the same moment. The pair gives them no
// names beyond first and second, so their order is part of the contract with the module: swapping
// them there would still compile here.
inline const script::Fn<std::pair<int, int>()> Task_List_GetCurrRecommendTaskID{
    "Task_List_GetCurrRecommendTaskID"};
// The two timer entries spell out void(int64_t) instead of using an alias from qorex::calls, so a
// change to the aliases leaves them as they are and they have to be updated by hand.
inline const script::Fn<void(int64_t)> Task_List_TimerDailyQuestCallback{
    "Task_List_TimerDailyQuestCallback"};
inline const script::Fn<void(int64_t)> Task_List_TimerDailyEventCallback{
    "Task_List_TimerDailyEventCallback"};
// This entry needs a widget pointer and an int, whereas Task_List_OpenTaskPage needs no arguments.
inline const script::Fn<void(engine::Widget*, int)> Task_List_EventOpenTask{
    "Task_List_EventOpenTask"};
inline const script::Fn<void()> Task_List_OpenTaskPage{"Task_List_OpenTaskPage"};
inline const script::Fn<void()> Task_List_PerClear{"Task_List_PerClear"};
}  // namespace byname
