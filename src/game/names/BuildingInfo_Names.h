// The names by which floors below the module `ui/BuildingInfo` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <string>
#include <vector>

namespace qorex {
class CMainCityBuilding;
class CDataRow;
}  // namespace qorex

namespace byname {
inline const script::Fn<void(qorex::CMainCityBuilding*)> BuildingInfo_OpenInfoPage{
    "BuildingInfo_OpenInfoPage"};
}  // namespace byname
