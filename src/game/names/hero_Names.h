// The names by which floors below the module `hero/hero` reach it; it defines them. Including this
// header ties no floor to that module.
#pragma once

#include "CProto.pb.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <cstddef>
#include <string>
#include <vector>

namespace byname {
inline const script::Fn<bool()> Hero_CheckCanUpGrade{"Hero_CheckCanUpGrade"};
inline const script::Fn<int(int)> Hero_GetCountByType{"Hero_GetCountByType"};
inline const script::Fn<int()> Hero_GetTotalCount{"Hero_GetTotalCount"};
inline const script::Fn<void()> Hero_NewHeroShow{"Hero_NewHeroShow"};
inline const script::Fn<qorex::calls::PacketHandler> Hero_SyncHeroList{"Hero_SyncHeroList"};
inline const script::Fn<qorex::calls::PacketHandler> Hero_SyncHeroInfo{"Hero_SyncHeroInfo"};
inline const script::Fn<std::vector<protocol::BaseHero>(int)> Hero_GetListByType{
    "Hero_GetListByType"};
}  // namespace byname
