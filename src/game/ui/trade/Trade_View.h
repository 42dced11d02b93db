// The trading post's view "UI/Trade_View": the land and temples of the player and the alliance,
// the income per 10 minutes of each resource the senate has opened, and how full the post's
// storage is, from the figures the server sends at every opening.
#pragma once

#include <cstdint>
#include <string>

#include "qorex/HostCalls.h"
#include "script/Registry.h"

inline constexpr const char* kTradeViewPage = "UI/Trade_View";

// The storage row's figures.
struct TradeStorage {
    int64_t minutes = 0;      // elapsed, rounded down
    int64_t fullMinutes = 0;  // the full storage time
    double percent = 0;       // elapsed of full, 0 to 100
    bool full = false;
    int64_t msToFull = 0;  // what the storage still takes to fill
    bool operator==(const TradeStorage&) const = default;
};
// The storage after `elapsedMs` (capped at the full time) of a post that stores `storeMinutes`.
TradeStorage Trade_View_Storage(int64_t elapsedMs, int64_t storeMinutes);

// Sends TRADING_POST_VIEW_REQ (no waiting page); the answer opens the view.
void Trade_View_OpenPage();
void Trade_View_OnTradeViewAck(const std::string& body);
void Trade_View_OpenPageAck();
// The storage row's once-a-second tick.
void Trade_View_EventTimeWaitingProgress();
void Trade_View_Close();

// Reached by name.
namespace byname {
inline const script::Fn<void()> Trade_View_OpenPage{"Trade_View_OpenPage"};
inline const script::Fn<qorex::calls::PacketHandler> Trade_View_OnTradeViewAck{
    "Trade_View_OnTradeViewAck"};
}  // namespace byname
