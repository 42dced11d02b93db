// The script side of the native city building actors: the function bubble each building shows
// (harvest, heal, hero, dock sale, talents, wall repair) and the wall's burn; the progress bars
// over buildings for build, training, research and healing records, with the free-finish offer
// when a build's time left falls inside the free window; the idle and working particles; and the
// number roll of the menu bar's resource and power labels.
#pragma once

#include "game/names/MainCityBuilding_Names.h"

#include <cstdint>

namespace qorex {
class CMainCityBuilding;
class CProgData;
}  // namespace qorex
namespace engine {
class Text;
}

// Tags of the progress-bar layer "UI/BuildingProgress".
enum EUIBuildingProgress {
    kBuildingProgressList = 129,      // the list of bars
    kBuildingProgressTemplate = 306,  // the bar that is cloned
    kBuildingProgressFill = 41,       // a bar's fill
    kBuildingProgressCountDown = 43,  // a bar's countdown label (kind and id in its user data)
    kBuildingProgressIcon = 44,       // a bar's kind icon
    kBuildingProgressHelpIcon = 45,   // the alliance-help counter: icon, background, text
    kBuildingProgressHelpBack = 786,
    kBuildingProgressHelpText = 787,
};
inline constexpr const char* kBuildingProgressPage = "UI/BuildingProgress";

// The host, for each city building actor while the city runs: function bubble and wall burn.
void MainCityBuilding_Update(qorex::CMainCityBuilding* actor);
// The menu bar's progress refresh: begins, plays the idle particles, adds each shown build,
// training, research or healing record's bar, and ends. Between the beginning and the end the
// bars standing stay in their lists: each add fills the next one of its building again (so a
// bar keeps its place, widgets and running countdown), and the end takes off those no add
// filled. The lists then show what emptying them (ClearAllBuildingProgress, which takes every
// bar off at once) and adding the bars anew shows.
void MainCityBuilding_BeginBuildingProgress();
void MainCityBuilding_ClearAllBuildingProgress();
void MainCityBuilding_AddEmptyEffectToSpecialBuilding();
void MainCityBuilding_AddMainCityBuildingProgress(const qorex::CProgData* record);
void MainCityBuilding_EndBuildingProgress();
void MainCityBuilding_AddFuncEffectToSpecialBuilding(int buildingType);
// A build bar's countdown reached the free window.
void MainCityBuilding_EventTimeProgress(engine::Text* countDownLabel);
// Pulses and rolls the menu bar's number of a resource from its previous amount.
void MainCityBuilding_RunMainMenuBarResIconAction(int resType);
// The fill in percent of a record at a time: 100 for a record that ends when it starts.
float MainCityBuilding_FillPercent(int64_t start, int64_t end, int64_t now);

// Reached by name.
namespace byname {
inline const script::Fn<void()> MainCityBuilding_ClearAllBuildingProgress{
    "MainCityBuilding_ClearAllBuildingProgress"};
inline const script::Fn<void()> MainCityBuilding_AddEmptyEffectToSpecialBuilding{
    "MainCityBuilding_AddEmptyEffectToSpecialBuilding"};
inline const script::Fn<void(const qorex::CProgData*)> MainCityBuilding_AddMainCityBuildingProgress{
    "MainCityBuilding_AddMainCityBuildingProgress"};
}  // namespace byname
