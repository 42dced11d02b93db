// The opening battle: four step scripts read from assets/cinematic/begin_*.json and chained by
// their last hand-over steps, and the functions that start, end and drop the opening.
#pragma once

#include "game/Cinematic/Cinematic_main.h"
#include "script/Registry.h"

// g_script_begin_firstFight ... g_script_begin_fourthFight: nothing until built.
CinematicScript Script_Begin_GetFirstFight();
CinematicScript Script_Begin_GetSecondFight();
CinematicScript Script_Begin_GetThirdFight();
CinematicScript Script_Begin_GetFourthFight();

// Builds the four scripts, the fourth first, so each hand-over holds the script after it; a
// script already built is kept.
void Init_Begin_Scripts();
// Reports the mission "firstFight" begun and starts the first script at once; false when it was
// not built.
bool Run_Begin_FirstFight();
// Ends the opening: the UI and message-box layers closed, the main city loaded behind the
// opening's loading page, the mission "firstFight" reported completed.
void End_Begin_Scripts();
// The begin map is left: the scripts dropped, the runner cleared, fights resumed.
void Clear_Begin_Scripts();

// Reached by name.
namespace byname {
inline const script::Fn<void()> End_Begin_Scripts{"End_Begin_Scripts"};
inline const script::Fn<void()> Clear_Begin_Scripts{"Clear_Begin_Scripts"};
}  // namespace byname
