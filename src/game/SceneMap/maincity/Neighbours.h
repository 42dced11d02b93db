// Operations of other features that the city's buildings lead to (tutorial, menu bar, progress
// records, troops, heroes, temple, shops and the building pages), reached by their names, so the
// city ties itself to none of those modules; the progress records, below the city, are typed
// calls. A name its module does not define (not loaded) is logged once and the call does nothing.
// Each wrapper fixes the signature.
#pragma once

#include "game/ProgManager/ProgManager.h"
#include "game/names/BuildingInfo_Names.h"
#include "game/names/BuildingLvup_Names.h"
#include "game/names/Cinematic_main_Names.h"
#include "game/names/CityWall_Repair_Names.h"
#include "game/names/Gamelogic_Names.h"
#include "game/names/MainMenuBar_Names.h"
#include "game/names/ShopDock_Names.h"
#include "game/names/Soldier_Overview_Names.h"
#include "game/names/SpeedUpPage_Names.h"
#include "game/names/Temple_Believe_Names.h"
#include "game/names/TrainPage_Names.h"
#include "game/names/UserOption_language_Names.h"
#include "game/names/hero_Names.h"
#include "script/Registry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qorex {
class CMainCityBuilding;
}

namespace neighbour {

// Tutorial: the step runner, the waiting events the city marks and the guide start.
inline void Cinematic_Run() {
    byname::Cinematic_Run();
}
inline void Cinematic_Guide_FinishWaitingEvent(int event) {
    byname::Cinematic_Guide_FinishWaitingEvent(event);
}
inline void Gamelogic_InitGuide(bool withTask) {
    byname::Gamelogic_InitGuide(withTask);
}
inline void Gamelogic_UpdateAndRunBuildingGuide(const qorex::CMainCityBuilding* actor) {
    byname::Gamelogic_UpdateAndRunBuildingGuide(actor);
}

// Menu bar and player options.
inline void MainMenu_RefreshAllianceHelpButton() {
    byname::MainMenu_RefreshAllianceHelpButton();
}
inline void MainMenu_RefreshBuildProgressBar() {
    byname::MainMenu_RefreshBuildProgressBar();
}
inline void MainMenuBar_RefreshResource() {
    byname::MainMenuBar_RefreshResource();
}
inline std::string userOption_Language_GetCurFlagImage() {
    return byname::userOption_Language_GetCurFlagImage().value_or("");
}

// Progress records: the alliance-help counters of the player's own record.
inline void ProgManager_AddAllianceHelpTimes(int helpId, int times, int maxTimes) {
    ::ProgManager_AddAllianceHelpTimes(helpId, times, maxTimes);
}

// Troops, heroes, wall, temple, dock shop.
inline void Soldier_Overview_EventOpen() {
    byname::Soldier_Overview_EventOpen();
}
inline void SoldierCamp_Train_OpenTrainPage(int buildingType) {
    byname::SoldierCamp_Train_OpenTrainPage(buildingType);
}
inline bool Hero_CheckCanUpGrade() {
    return byname::Hero_CheckCanUpGrade().value_or(false);
}
inline bool DackShop_CheckNeedSaleNotice() {
    return byname::DackShop_CheckNeedSaleNotice().value_or(false);
}
inline int Temple_Believe_GetCurrTalentPageLeftPoint() {
    return byname::Temple_Believe_GetCurrTalentPageLeftPoint().value_or(0);
}
inline std::optional<int> CityWall_Repair_CurMaxWallEndure() {
    return byname::CityWall_Repair_CurMaxWallEndure();
}

// Pages the ring menu's function buttons open: each named by the menu's table of functions, so
// called by that name.
inline void OpenPage(const char* name) {
    script::Registry::instance().call<void()>(name);
}

// The building pages: information, upgrade, speed-up.
inline void BuildingInfo_OpenInfoPage(qorex::CMainCityBuilding* actor) {
    byname::BuildingInfo_OpenInfoPage(actor);
}
inline void BuildingLvup_OpenLvupPage(int buildingType) {
    byname::BuildingLvup_OpenLvupPage(buildingType);
}
inline void BuildingLvup_ClosePage() {
    byname::BuildingLvup_ClosePage();
}
inline void SpeedUp_OpenSpeedUpPage(int progType, int64_t progId) {
    byname::SpeedUp_OpenSpeedUpPage(progType, progId);
}

}  // namespace neighbour
