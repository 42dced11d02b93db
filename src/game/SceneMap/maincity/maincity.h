// The main city's scene module: the building actors made from the account's buildings and kept
// in step with them, the ghosts of buildings that can be built, the level signs, the
// prerequisite check, the free-finish and alliance-help bubbles with the help requests and
// answers, and the senate's level-up notice. Its work is spread over SceneMap/maincity/.
#pragma once

#include "game/names/maincity_Names.h"

namespace qorex {
class CMainCityBuilding;
}
namespace engine {
class Widget;
}

// Fixed spots and tags of the city scene.
inline constexpr int kMainCityWallSlot = 82;
inline constexpr int kMainCityFlagTag = 158;
inline constexpr int kLevelSignRed = 169;
inline constexpr int kLevelSignRedText = 170;
inline constexpr int kLevelSignGreen = 171;
inline constexpr int kLevelSignGreenText = 172;
// The bubble layer's page and the help button inside its help panel.
inline constexpr const char* kBuildTopFloatPage = "UI/BuildTopFloat";
inline constexpr int kTopFloatHelpButton = 149;
// The ghost look's value.
inline constexpr int kCanBuildEffectValue = 180;

// ---- Scene set-up and display
// Every update of the current scene: one step of the tutorial runner; on the world map the camera
// follows the followed army while its actor exists.
void GameLevel_RunScript(int sceneKind);
// The city scene was made: actors for the account's buildings, flag, touch areas, construction
// effects and help bubbles of running builds, the library's help bubble, ghosts, level signs,
// the senate light and the drill-ground particle, then the drawing order.
void maincity_setCityBuildings();
// A building record changed: its actor follows the record's status.
void maincity_refreshCityDisplay(int64_t buildingId, int posId);
// The withheld finish effect of a building, played when the speed-up page closes.
void maincity_delayPlayBuildingFinishEffect(int64_t buildingId);
void maincity_SetNationFlagInMainCity();
void maincity_SetToCamera(int buildingType);
int maincity_getMainCityBuildingLvByType(int buildingType);
// Touch areas 1 to 4 open the troops overview.
void maincity_clickTouchAreaObj(int touchAreaId);

// ---- Prerequisites, ghosts and level signs
// MainCity_LvUpCondition... code of building `buildingType` at `level` (1: can it be built).
int maincity_checkBuildingCanBuildOrLvUp(int buildingType, int level);
void maincity_refreshBuildingCanBuild();
void maincity_refreshBuildingLvSignInfo();
// Forgets the level signs found and what the signs and ghosts were last worked out from: the
// next refreshes read everything again (the module's load does this).
void maincity_forgetLevelSigns();

// ---- Bubbles and alliance help
void maincity_setBuildingShowFreeFinish(int64_t buildingId, bool show);
void maincity_openBuildingAllianceHelp(qorex::CMainCityBuilding* actor, int progType,
                                       int64_t progId);
// The library's help bubble for that research, or for the first research record (id 0 or none).
void maincity_setlibraryAllianceHelpButtonForResearch(std::optional<int> researchId);
void maincity_setHideTopFLoatLayerWhenBuildMenuDisplay(qorex::CMainCityBuilding* actor);
void maincity_ExcuteForAllianceHelp(int progType, int64_t progId);
void maincity_requestForAllianceHelpList();
void maincity_ALLIANCE_OFFER_HELPALL_REQ();
void maincity_ClearLocalAlliance_HelpInfo();
// Touch on a help button (its user data is the building id); acts on touch end.
void maincity_ClickCallForAllianceHelp(engine::Widget* button, int touchEvent);
// The bubble layer of an actor: its own, or a new "UI/BuildTopFloat" attached to it (`created`
// tells which); nullptr when none can be had.
engine::Widget* maincity_getTopFloatLayer(qorex::CMainCityBuilding* actor, bool* created);

void maincity_ALLIANCE_HELP_NTF(const std::string& body);
void maincity_ALLIANCE_LIST_HELP_ACK(const std::string& body);
void maincity_ALLIANCE_UPDATE_HELP_NTF(const std::string& body);
void maincity_ALLIANCE_DEL_HELP_NTF(const std::string& body);
void maincity_ALLIANCE_OFFER_HELPALL_ACK(const std::string& body);
void maincity_ALLIANCE_ALLIANCE_OFFER_HELP_NTF(const std::string& body);

// ---- Senate level-up notice, "UI/levelup_notice"
inline constexpr const char* kLevelUpNoticePage = "UI/levelup_notice";
void maincity_openSenateUpgradePage();
