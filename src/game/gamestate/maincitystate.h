// The main-city state's entry and leave, which the core calls by name around the city.
#pragma once

inline constexpr const char* kMainCityMusic = "BGM_town.mp3";

// Stops the music and plays the town's, looped, at full volume.
void gamestate_maincitystate_Enter();
// Stops the ambient city scripts, resets the idle time, and closes the tutorial's focus page
// unless a guide runs (the guide keeps it across the loading).
void gamestate_maincitystate_Leave();
