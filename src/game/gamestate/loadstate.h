// The loading state: the sequences that load the city, the world map, the base data and the
// logout, one step a frame.
#pragma once

// Loading kinds.
inline constexpr int LOADING_BASE_DATA = 0;
inline constexpr int LOADING_WORLDMAP_DATA = 1;
inline constexpr int LOADING_MAIN_CITY = 2;
inline constexpr int LOADING_LOGOUT = 3;
inline constexpr int LOADING_BEGIN_MAP = 4;

// The running kind and its step counter.
int gamestate_GetCurrentLoadingType();
int gamestate_GetLoadStep();

// Starts loading into the world map behind the closed clouds: the kind becomes the world map,
// the step counter 0, and the loading state is asked for.
void gamestate_Start_load_WorldMap();
