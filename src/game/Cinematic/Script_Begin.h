// The opening battle: four step scripts read from assets/cinematic/begin_*.json and chained by
// their last hand-over steps, the two scripts a skip leads through (the naming and the first god
// choice, which record the opening's end on the server), and the functions that start, skip, end
// and drop the opening.
#pragma once

#include "game/Cinematic/Cinematic_main.h"
#include "game/names/Script_Begin_Names.h"

// g_script_begin_firstFight ... g_script_begin_fourthFight: nothing until built.
CinematicScript Script_Begin_GetFirstFight();
CinematicScript Script_Begin_GetSecondFight();
CinematicScript Script_Begin_GetThirdFight();
CinematicScript Script_Begin_GetFourthFight();

// Builds the four scripts, the fourth first, so each hand-over holds the script after it, then
// the skip's two; a script already built is kept.
void Init_Begin_Scripts();
// Reports the mission "firstFight" begun and starts the first script at once; false before
// `Init_Begin_Scripts`. When one of the four could not be built the opening is skipped instead.
bool Run_Begin_FirstFight();
// The skip (the runner calls it when the skip flag is set): the runner cleared, then, while the
// player has no god, the opening's pages closed, fights paused and the skip's naming script
// started (its god-choice script when a name was given in this opening); with a god, or without
// those scripts, the opening ends (`End_Begin_Scripts`).
void Skip_Begin_Scripts();
// Ends the opening: the UI and message-box layers closed, the main city loaded behind the
// opening's loading page, the mission "firstFight" reported completed.
void End_Begin_Scripts();
// The begin map is left: the scripts dropped, the runner cleared, fights resumed.
void Clear_Begin_Scripts();
