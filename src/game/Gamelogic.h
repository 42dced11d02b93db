// The per-frame game logic. So far the main city's idle time, which every touch sets back.
#pragma once

#include <cstdint>

// Sets the main city's idle time (milliseconds without a touch).
void Gamelogic_MainCityNoTouchTime(int64_t ms);
// The main city's idle time in milliseconds.
int64_t Gamelogic_GetMainCityNoTouchTime();

// Asks the server for the store's diamond offers (behind the waiting page); the answer opens the
// diamond store.
void GameLogic_IapListReq();
