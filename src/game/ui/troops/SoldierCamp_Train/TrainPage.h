// The training page's part of the module "ui/SoldierCamp_Train", driven by the module's load.
#pragma once

#include "script/Registry.h"

// Resets the page's state and defines the page's names; called by the module's load.
void SoldierCamp_Train_LoadPage();
// Drops the page's state with the module's.
void SoldierCamp_Train_DropPage();

// Reached by name.
namespace byname {
inline const script::Fn<void(int)> SoldierCamp_Train_OpenTrainPage{
    "SoldierCamp_Train_OpenTrainPage"};
inline const script::Fn<void()> SoldierCamp_Train_ResetPage{"SoldierCamp_Train_ResetPage"};
inline const script::Fn<void(bool)> SoldierCamp_SetOpenForGuide{"SoldierCamp_SetOpenForGuide"};
}  // namespace byname
