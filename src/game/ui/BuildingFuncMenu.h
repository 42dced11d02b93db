// The ring menu of a city building: which of its buttons is marked when it opens next.
#pragma once

// Buttons of the ring menu that can be marked.
inline constexpr int kBuildingMenuFocusNone = 0;
inline constexpr int kBuildingMenuFocusUpgrade = 1;
inline constexpr int kBuildingMenuFocusFunction = 2;

// Records the button to mark when the menu opens next: 1 upgrade, 2 function, 0 none.
void BuildingFunc_Menu_SetNeedFocusMenuType(int buttonKind);
// The button recorded for the next opening.
int BuildingFunc_Menu_GetNeedFocusMenuType();
