// The ring menu's module state, shared by the files of ui/city/BuildingFuncMenu/.
#pragma once

#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "script/ModuleState.h"

#include <optional>
#include <string>

struct BuildingFuncMenuState {
    int selectedType = 0;
    BuildingMenuSnapshot snapshot;
    float offsetX = 0, offsetY = 0;
    int focusRequest = kBuildingMenuFocusNone;
    bool removeFocus = false;
    std::optional<std::string> progressLabelKey;
    int dotCounter = 0;
};

script::ModuleState<BuildingFuncMenuState>& buildingFuncMenuState();
