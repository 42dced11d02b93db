// The guides' special functions, run by number from a guide step: the guide monster asked of the
// server and pointed at, the camera following the player's march, the menu bar's building row,
// and the checks that end a guide for a guest, a city without troops or a chat service that is
// not logged in; also the pages a guide talks about.
#pragma once

#include "game/names/Guide_StepFunctions_Names.h"

// Runs special function `id` with the step's parameter (nothing when the step has none): its
// answer (true: the step is done), or nothing for a number with no function.
std::optional<bool> Guide_SpecialProcessFunc_Run(int id,
                                                 const std::optional<qorex::Cjson::Json>& param);

// The tile of the guide monster the server placed; (0, 0) until it answers.
void Guide_SpecialProcessFunc_SetGuideMonsterPos(int x, int y);
// Stores the unique id of the army to follow (0 for none); the last one stored holds.
void Guide_SpecialProcessFunc_SetLockScreenArmyUID(int armyUid);
int Guide_SpecialProcessFunc_GetLockScreenArmyUID();
bool Guide_SpecialProcessFunc_IsLockScreenArmy();
// The runner's duty after each step: keeps the followed army in the middle of the screen.
void Guide_SpecialProcessFunc_Update();
