// The hospital page's part of the module "ui/Hospital_Repair", driven by the module's load.
#pragma once

#include "script/Registry.h"

// Resets the page's state (its row cache too) and defines the page's names.
void Hospital_Repair_LoadPage();

// Reached by name.
namespace byname {
inline const script::Fn<void()> Hospital_Repair_OpenRepairPage{"Hospital_Repair_OpenRepairPage"};
inline const script::Fn<void()> Hospital_Repair_RepairNtfRefresh{
    "Hospital_Repair_RepairNtfRefresh"};
inline const script::Fn<void()> Hospital_Repair_Close{"Hospital_Repair_Close"};
inline const script::Fn<void()> Hospital_Repair_PerClear{"Hospital_Repair_PerClear"};
}  // namespace byname
