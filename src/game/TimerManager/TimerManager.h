// End-time timers: named by a 64-bit id (type << 16 | sub id), held by the native timer
// manager, which calls a global function by name with the id when the server clock reaches the
// end time.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <cstdint>
#include <string_view>

// Types and sub ids of the timers in use; the types differ from each other and from the
// progress kinds that serve as types too.
inline constexpr int64_t g_TimerManager_OtherType = 99999;
inline constexpr int64_t g_TimerManager_DailyEventID = 1;   // under g_TimerManager_OtherType
inline constexpr int64_t g_TimerManager_DailyQuestID = 2;   // under g_TimerManager_OtherType
inline constexpr int64_t g_TimerManager_RoyalWindowID = 4;  // under g_TimerManager_OtherType
inline constexpr int64_t g_TimerManager_Cinematic = 3;      // sub id: the tutorial step's id

// The id of a timer of `type` with `subId` (below 65536).
int64_t TimerManager_MakeID(int64_t type, int64_t subId);
// The sub id that a called function recovers from the id it receives.
int64_t TimerManager_SubID(int64_t timerId);

// Adds the timer, or moves the one with that id to the new end time (server milliseconds).
// An empty function name keeps the name an existing timer already has. The name goes into the
// timer's record, as data: one that is not declared as a timer's function is logged and the
// timer is not set.
void TimerManager_AddTimer(int64_t timerId, int64_t endTimeMs, std::string_view functionName = {});
void TimerManager_AddTimer(int64_t timerId, int64_t endTimeMs,
                           const script::Fn<qorex::calls::TimerFired>& function);
