// The per-frame game logic. Once a frame the core calls the tick, which in this order hands over
// the device's queued commands, sends the heartbeat in the map states, collects memory, steps
// the marquee, refreshes the watchtower warnings, points an idle player in the city to the
// recommended task, finishes a quick reconnect, checks the deferred march bars and hides the
// batch speed-up button. Also the queue of device commands and their dispatch, the byte count
// of packets by command, and the store's offer request.
#pragma once

#include "game/names/Gamelogic_Names.h"

// The marquee steps once per this many seconds of frame time, at most once a frame.
inline constexpr double kMarqueeStepSeconds = 1.0;
// The heartbeat TIME_REQ goes out once per this much server time, in the map states only.
inline constexpr int64_t kHeartbeatMs = 30'000;
// Memory is collected once per this much server time.
inline constexpr int64_t kMemoryCollectionMs = 30'000;
// The watchtower warnings and the deferred march bars are looked at once per this much.
inline constexpr int64_t kWatchtowerRefreshMs = 500;
inline constexpr int64_t kMarchCheckMs = 500;
// Idle time in the main city after which the menu bar focuses the recommended task.
inline constexpr int64_t kMainCityIdleLimitMs = 30'000;
// The batch speed-up button hides this long after it was last shown.
inline constexpr int64_t kBatchUseButtonShowMs = 3'000;

// The frame tick, `Gamelogic_Update` by name: the current game state and the frame's seconds.
void Gamelogic_Update(int state, double seconds);

// The heartbeat: TIME_REQ without a body.
void Gamelogic_SendPing();
// Hides the speed-up page's batch-use button once it has shown for 3 s (every frame).
void Gamelogic_SpeedUpBatchUseButtonUpdate(int64_t now);

// Sets the main city's idle time (milliseconds without a touch); every caller passes 0.
void Gamelogic_MainCityNoTouchTime(int64_t ms);
// The main city's idle time in whole milliseconds.
int64_t Gamelogic_GetMainCityNoTouchTime();
// True in the main city and on the world map.
bool GameLogic_IsEnterGame();

// ---- Device commands -------------------------------------------------------------------------
// One JSON command text from the device, from any thread: queued under one lock; handled on the
// frame thread by the next tick, in arrival order.
void Gamelogic_dealCmd(std::string text);
// Handles one command on the frame thread: "loginCB", "googlepay", "skuDetails", "fbPicUrl".
// A text that is no JSON object, or names no known command, is dropped with a log line that
// never holds the text (commands carry tokens and receipts).
void Gamelogic_dealCmdInMainThread(const std::string& text);
// Takes the whole queue and handles it (the tick's first step).
void Gamelogic_HandleQueuedCommands();

// The Facebook picture address of the player, the same with "|" and a time stamp, and whether
// an address was asked for (the head-icon page shows a waiting image meanwhile).
std::string& g_FBiconurl();
std::string& g_FBiconurlWithTS();
bool& g_UrlOntheWay();

// ---- Network flow ------------------------------------------------------------------------------
// The core counts each packet here: its command and length in bytes.
void GameLogic_Network_Flow(int command, int64_t length);
// Writes the counts to the log: each command above 1 KB, then the total.
void GameLogic_Print_NetworkFlow();
// Whether any packet has been counted since the module loaded.
bool GameLogic_HasNetworkFlow();
// Back to no table (the module's load).
void GameLogic_ResetNetworkFlow();

// Opens the waiting page and asks for the store's diamond offers (the reduced build's store
// channel in that build); the answer opens the diamond store.
void GameLogic_IapListReq();
