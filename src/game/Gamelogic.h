// The per-frame game logic: the frame tick the core calls by name, with the marquee's step about
// once a second, the regular memory collection, and the main city's idle time, after which the
// menu bar points the player to the recommended task; and the request for the store's offers.
#pragma once

#include <cstdint>

// The marquee steps once per this many seconds of frame time, at most once a frame.
inline constexpr double kMarqueeStepSeconds = 1.0;
// Memory is collected once per this much server time.
inline constexpr int64_t kMemoryCollectionMs = 30'000;
// Idle time in the main city after which the menu bar focuses the recommended task.
inline constexpr int64_t kMainCityIdleLimitMs = 30'000;

// The frame tick, `Gamelogic_Update` by name: the current game state and the frame's seconds.
void Gamelogic_Update(int state, double seconds);

// Sets the main city's idle time (milliseconds without a touch).
void Gamelogic_MainCityNoTouchTime(int64_t ms);
// The main city's idle time in whole milliseconds.
int64_t Gamelogic_GetMainCityNoTouchTime();

// Opens the waiting page and asks for the store's diamond offers (the reduced build's store
// channel in that build); the answer opens the diamond store.
void GameLogic_IapListReq();
