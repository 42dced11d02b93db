// The names by which floors below the module `ui/Tower_Enemy` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "CProto1.pb.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Widget;
}  // namespace engine

namespace byname {
inline const script::Fn<void()> Tower_Enemy_UpdateShowWarning{"Tower_Enemy_UpdateShowWarning"};
inline const script::Fn<bool()> Tower_Enemy_IsShowRedWarning{"Tower_Enemy_IsShowRedWarning"};
inline const script::Fn<bool()> Tower_Enemy_IsShowBlueWarning{"Tower_Enemy_IsShowBlueWarning"};
inline const script::Fn<void()> Tower_Enemy_PerClear{"Tower_Enemy_PerClear"};
inline const script::Fn<bool(int, int64_t)> Tower_Enemy_UpdateDataByMarchID{
    "Tower_Enemy_UpdateDataByMarchID"};
inline const script::Fn<qorex::calls::PacketHandler> Tower_Enemy_OnWarningNtf{
    "Tower_Enemy_OnWarningNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Tower_Enemy_OnWaringCntAck{
    "Tower_Enemy_OnWaringCntAck"};
}  // namespace byname
