// The tutorial's guide commands (command numbers 201 to 234). So far the focus on a city
// building, which the building-menu focus of the shared helpers runs directly.
#pragma once

#include "game/Cinematic/Cinematic_main.h"

inline constexpr int Cinematic_CMD_ReturnToCity = 201;
inline constexpr int Cinematic_CMD_ReturnToMap = 202;
inline constexpr int Cinematic_CMD_FocusCityBuilding = 204;

// Close every page of the UI layer but the persistent ones, then load the main city from the
// other map behind the closed clouds, or the world map. Done at once.
bool Cinematic_Func_ReturnToCity(const CinematicStep& step);
bool Cinematic_Func_ReturnToMap(const CinematicStep& step);

// The step's city building (`BuildingType`) is brought to the middle of the screen and its ring
// menu opened: at once when it stands within kFocusNearPoints of the middle on both axes, else
// when a camera move (zoom 0.89, 0.6 s) ends. False, with nothing done, outside the main city
// or while no building of that type stands in it.
bool Cinematic_Func_FocusCityBuilding(const CinematicStep& step);

inline constexpr float kFocusNearPoints = 5;
inline constexpr float kFocusCityBuildingScale = 0.89f;
inline constexpr double kFocusCityBuildingSeconds = 0.6;
