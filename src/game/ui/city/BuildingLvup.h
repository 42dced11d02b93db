// The upgrade page of a city building, "UI/BuildingLvup": the next level's requirements as rows,
// base and real build time, the instant price, the busy build queue with cancel and speed-up,
// and the upgrade and cancel requests with their answers. Also the end of a camera move to a
// city building, which opens that building's ring menu.
#pragma once

#include "game/names/BuildingLvup_Names.h"

inline constexpr const char* kBuildingLvupPage = "UI/BuildingLvup";

// Widget tags of the page that other modules reach.
enum EUIBuildingLvup {
    EUIBuildingLvup_TitlePanel = 38,     // the gains panel sets its title text 39 inside
    EUIBuildingLvup_GainsPanel = 1126,   // the next-level gains panel
    EUIBuildingLvup_List = 37,           // requirement rows
    EUIBuildingLvup_InstantButton = 56,  // instant upgrade
    EUIBuildingLvup_UpgradeButton = 57,  // upgrade (the tutorial points at it)
};

// Requirement row kinds.
enum EBuildingLvupCondition {
    EBuildingLvupCondition_Met = 1,
    EBuildingLvupCondition_QueueBusy = 2,
    EBuildingLvupCondition_Building = 3,
    EBuildingLvupCondition_Item = 4,
    EBuildingLvupCondition_Resource = 5,
};

// The slot (`_nextFocusBuildPos`) whose building's ring menu opens at the end of the next camera
// move that ends in Event_ScaleEndOpenBuildMenu: nothing at load, kept until overwritten.
void BuildingLvup_SetNextFocusBuildPos(int posId);
// The zoom the view goes back to from the upgrade page's opening move (the scene's zoom when the
// page last opened; the current zoom before any opening, 1 without a scene). A go-to button
// zooms to it, or to 0.89 when it is 1 or more.
float GetFocusBackScaleValue();
std::optional<int> BuildingLvup_GetNextFocusBuildPos();

// Opens the ring menu of the city building standing at that slot; nothing when none does.
void Event_ScaleEndOpenBuildMenu();

// Opens the page for the city building of that type; nothing without one, a tip at its top level.
void BuildingLvup_OpenLvupPage(int buildingType);
// Rebuilds the rows and the lower part of the open page; nothing while it is closed.
void BuildingLvup_RefreshPage();
// Closes the page with the camera's return, and the ring menu.
void BuildingLvup_ClosePage();
// The instant price: the time price (1 within the free time) and the shortfalls' prices.
int BuildingLvup_GetInstantPrice();
// The answers of BUILDING_UPGRADE_REQ and BUILDING_CANCEL_REQ.
void BuildingLvup_OnACKUpGrade(const std::string& body);
void BuildingLvup_OnCancelBuildAck(const std::string& body);
// The confirm action of the cancel box: cancels the build in the queue.
void BuildingLvup_CancelBuildConfirm();
// The end of the camera's return after an upgrade answer.
void BuildingLvup_LvupFocusBackCallBack();
