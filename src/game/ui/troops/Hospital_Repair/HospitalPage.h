// The hospital page "UI/Hospital_Repair", the page's half of the module "ui/Hospital_Repair"
// (its store, rules and answers are in Hospital_Repair.h).
#pragma once

#include "game/ui/troops/Hospital_Repair/Hospital_Repair.h"

inline constexpr const char* kHospitalRepairPage = "UI/Hospital_Repair";

// Widget tags of "UI/Hospital_Repair" the tutorial and other features reach.
enum HospitalRepairTag {
    kHospitalHealAll = 20999,    // button: heal all (the tutorial finds it)
    kHospitalHeal = 211,         // button: heal on a timer (the tutorial finds it)
    kHospitalInstantHeal = 210,  // button: heal at once for diamonds
    kHospitalList = 193,         // list view of the rows
    kHospitalRowTemplate = 194,  // the row template
    kHospitalProgPanel = 267,    // the running heal: bar 270, text 271, countdown 272, 273
};

void Hospital_Repair_OpenRepairPage();
// The full refresh: wounded total, stock, maxima, progress, rows at 0, totals, bottom area and
// resource figures. With the page closed only the module state is renewed.
void Hospital_Repair_RepairNtfRefresh();
void Hospital_Repair_Close();
// Releases the cached row widgets (logout).
void Hospital_Repair_PerClear();
// Refreshers of the open page; each does nothing while the page is closed.
void Hospital_Repair_RefreshProg();
void Hospital_Repair_ResetList();
void Hospital_Repair_RefreshRepairBtnState();
void Hospital_Repair_RefreshRepairNum();
void Hospital_Repair_RefreshTitlePanel();
