// The ring menu of a city building: an information panel and up to two ring buttons over the
// touched building, chosen by the building's form, state and level; its open and close with
// their animations, the camera fit, the tutorial's focus requests; and the build request and
// answer, and the free-finish request, that its buttons send. The menu is the city scene's one
// map actor panel, loaded from "UI/BuildingFuncNewMenu.csb". Its work is spread over
// ui/city/BuildingFuncMenu/.
#pragma once

#include "game/names/BuildingFuncMenu_Names.h"

#include "engine/Widget.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Buttons of the ring menu that can be marked.
inline constexpr int kBuildingMenuFocusNone = 0;
inline constexpr int kBuildingMenuFocusUpgrade = 1;
inline constexpr int kBuildingMenuFocusFunction = 2;

inline constexpr const char* kBuildingFuncMenuLayout = "UI/BuildingFuncNewMenu.csb";

// Tags of the menu's layout that other modules reach (the tutorial's tag paths, the bubbles).
enum EUIBuildingFuncMenu {
    kBuildingMenuPanelMark = 999999,    // the panel's own tag while it is the city ring menu
    kBuildingMenuBackground = 1000,     // background; its user data is the open menu's type
    kBuildingMenuPanel = 64,            // holds the information panel and the ring buttons
    kBuildingMenuInfoPanel = 23,        // name, description, progress button
    kBuildingMenuInfoButton = 63,       // opens the building's information page
    kBuildingMenuInfoImage = 233,       // the information button's image
    kBuildingMenuName = 304,            // building name
    kBuildingMenuDetail = 305,          // building description
    kBuildingMenuProgressButton = 103,  // the running work, shown instead of the description
    kBuildingMenuProgressLabel = 104,   // its animated label
    kBuildingMenuCircle = 302,          // ring behind the single button
    kBuildingMenuSingleButton = 309,    // the single button
    kBuildingMenuPairFirst = 310,       // the upgrade-kind button of the pair
    kBuildingMenuPairSecond = 311,      // the function button of the pair
    kBuildingMenuButtonText = 3,        // a ring button's text
    kBuildingMenuButtonIcon = 1,        // a ring button's icon
    kBuildingMenuCentreMark = 28,       // where the open animation starts
    kBuildingMenuInfoMark = 24,         // end place of the information panel
    kBuildingMenuSingleMark = 25,       // end places of buttons 309, 310, 311
    kBuildingMenuFirstMark = 26,
    kBuildingMenuSecondMark = 27,
    kBuildingMenuPointer = 194250,  // pointing particle on a ring button
};

// Records the button to mark when the menu opens next: 1 upgrade, 2 function, 0 none.
void BuildingFunc_Menu_SetNeedFocusMenuType(int buttonKind);
// The button recorded for the next opening.
int BuildingFunc_Menu_GetNeedFocusMenuType();

// Opens the ring menu over the first building actor of the type (the host, on a touch).
void BuildingFuncMenu_OpenFuncMenu(int buildingType);
// Closes the ring menu, shows the selected building's bubbles again, marks tutorial event 7.
void StartCloseMainCityBuildPanel();
// Chooses the buttons again for the selected type; `removeFocus` drops the pointing particles.
void BuildingFuncMenu_RefreshCurrSelBuildingFuncMenu(std::optional<bool> removeFocus);
// Shows or hides the menu without closing it (the upgrade page hides it).
void BuildFuncMenu_SetMenuFuncVisible(std::optional<bool> show);
// The touch handler of the Free finish button.
void BuildFuncMenu_EventFreeFinish(engine::Widget* sender, engine::TouchEventType type);
// The watchtower's function button for other features' menus: at a touch's end opens the
// watchtower page and closes the ring menu.
void BuildFuncMenu_EventOpenTowerPage(engine::Widget* sender, engine::TouchEventType type);

// A ring button: icon, label key's text, action (on touch end), background and user data.
using BuildingMenuAction = std::function<void(engine::Widget*, engine::TouchEventType)>;
struct BuildingMenuButton {
    std::string icon;  // empty: no button
    std::string label;
    BuildingMenuAction action;
    std::string background;  // empty: unchanged
    std::optional<int> param;
};
void BuildingFuncMenu_OpenFor1Button(const BuildingMenuButton& button);
void BuildingFuncMenu_OpenFor2Button(const BuildingMenuButton& first,
                                     const BuildingMenuButton& second);
void BuildFuncMenu_RefreshInfoState(engine::Node* menuPanel);
void BuildFuncMenu_RunMenuAction(engine::Node* menuPanel);
void BuildFuncMenu_AjustCamera();

// What the menu took of its building when it opened; the build request sends from it.
struct BuildingMenuSnapshot {
    int status = 0;
    int type = 0;
    int posId = 0;
    int level = 0;
};
const BuildingMenuSnapshot& BuildingFuncMenu_GetSnapshot();
int BuildingFuncMenu_GetSelectedType();

// Build request: the Build button's action (touch end). An idle queue sends BUILD_REQ at once,
// a running build asks first in the one-diamond cost box.
void BuildingFunc_EventBuild(engine::Widget* sender, engine::TouchEventType type);
// Free finish of a building's running build: BUILDING_FREE_REQ with its id, no waiting page.
void BuildingFunc_SendFreeFinish(int64_t buildingId);
// The BUILD_ACK handler.
void BuildingFunc_OnACKBuild(const std::string& body);
