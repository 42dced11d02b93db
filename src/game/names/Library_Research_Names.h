// The names by which floors below the module `ui/Library_Research` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "engine/Types.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Widget;
enum class TouchEventType;
}  // namespace engine

namespace byname {
inline const script::Fn<void()> Library_Research_OpenLibraryResearchPage{
    "Library_Research_OpenLibraryResearchPage"};
inline const script::Fn<void(int, int)> Library_Research_SetFocus{"Library_Research_SetFocus"};
inline const script::Fn<void()> Library_Research_ClearDataForVMBug{
    "Library_Research_ClearDataForVMBug"};
inline const script::Fn<qorex::calls::PacketHandler> Library_Research_OnResAck{
    "Library_Research_OnResAck"};
inline const script::Fn<qorex::calls::PacketHandler> Library_Research_OnResUpgradeAck{
    "Library_Research_OnResUpgradeAck"};
inline const script::Fn<qorex::calls::PacketHandler> Library_Research_OnUpgradeResearchNtfInfo{
    "Library_Research_OnUpgradeResearchNtfInfo"};
inline const script::Fn<qorex::calls::PacketHandler> Library_Research_OnResearchCompleteNtf{
    "Library_Research_OnResearchCompleteNtf"};
}  // namespace byname
