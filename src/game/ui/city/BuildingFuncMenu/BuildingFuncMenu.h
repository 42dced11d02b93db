// The ring menu of a city building: an information panel and up to two ring buttons over the
// touched building, chosen by the building's form, state and level; its open and close with
// their animations, the camera fit, the tutorial's focus requests; and the build request and
// answer, and the free-finish request, that its buttons send. The menu is the city scene's one
// map actor panel, loaded from "UI/BuildingFuncNewMenu.csb". Its work is spread over
// ui/city/BuildingFuncMenu/.
#pragma once

#include "game/names/BuildingFuncMenu_Names.h"

// Buttons of the ring menu that can be marked.
inline constexpr int kBuildingMenuFocusNone = 0;
inline constexpr int kBuildingMenuFocusUpgrade = 1;
inline constexpr int kBuildingMenuFocusFunction = 2;

inline constexpr const char* kBuildingFuncMenuLayout = "UI/BuildingFuncNewMenu.csb";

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
