// Operations of other features that the city's buildings lead to (tutorial, menu bar, progress
// records, troops, heroes, temple, shops and the building pages). Those whose modules stand are
// typed calls through their headers (or their names, where the owner defines them by name); the
// others are reached by name until their modules define them: a name not defined yet is logged
// once and the call does nothing. Each wrapper fixes the signature.
#pragma once

#include "game/Cinematic/Cinematic_main.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/ProgManager/ProgManager.h"
#include "game/ui/city/BuildingInfo.h"
#include "game/ui/city/BuildingLvup.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/shopbag/ShopDock.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "game/ui/temple/Temple_Believe/Temple_Believe.h"
#include "game/ui/troops/CityWall_Repair.h"
#include "game/ui/troops/SoldierCamp_Train/TrainPage.h"
#include "game/ui/troops/Soldier_Overview.h"
#include "game/hero/hero.h"
#include "script/Registry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qorex {
class CMainCityBuilding;
}

namespace neighbour {

// Tutorial: the step runner (by name until it is built), the waiting events the city marks and
// the guide start (typed, Cinematic_main.h and Gamelogic/GamelogicSession.h).
inline void Cinematic_Run() {
    byname::Cinematic_Run();
}
inline void Cinematic_Guide_FinishWaitingEvent(int event) {
    ::Cinematic_Guide_FinishWaitingEvent(event);
}
inline void Gamelogic_InitGuide(bool withTask) {
    ::Gamelogic_InitGuide(withTask);
}
inline void Gamelogic_UpdateAndRunBuildingGuide(const qorex::CMainCityBuilding* actor) {
    ::Gamelogic_UpdateAndRunBuildingGuide(actor);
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
