// The names by which floors below the module `ui/SoldierCamp_Train` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

namespace byname {
inline const script::Fn<void(int)> SoldierCamp_Train_OpenTrainPage{
    "SoldierCamp_Train_OpenTrainPage"};
inline const script::Fn<void()> SoldierCamp_Train_ResetPage{"SoldierCamp_Train_ResetPage"};
inline const script::Fn<void(bool)> SoldierCamp_SetOpenForGuide{"SoldierCamp_SetOpenForGuide"};
}  // namespace byname
