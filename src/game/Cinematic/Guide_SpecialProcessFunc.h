// The army a guide's camera-follow mode keeps on screen, set by the marches.
#pragma once

// Stores the unique id of that army (0 for none); the last one stored holds.
void Guide_SpecialProcessFunc_SetLockScreenArmyUID(int armyUid);
int Guide_SpecialProcessFunc_GetLockScreenArmyUID();
