// The names by which floors below the module `ui/TroopProgList_Info` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "engine/Widget.h"
#include "script/Registry.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {
class Widget;
class ListView;
}  // namespace engine
namespace qorex {
class CProgData;
class CQXBaseData;
}  // namespace qorex

namespace byname {
inline const script::Fn<void()> TroopProgList_OpenInfoPage{"TroopProgList_OpenInfoPage"};
inline const script::Fn<void()> TroopProgList_RefreshInfoPage{"TroopProgList_RefreshInfoPage"};
inline const script::Fn<void()> TroopProgList_CloseThisPage{"TroopProgList_CloseThisPage"};
inline const script::Fn<void(engine::Widget*, engine::TouchEventType)>
    TroopProgList_EventClickRecallRallyButton{"TroopProgList_EventClickRecallRallyButton"};
}  // namespace byname
