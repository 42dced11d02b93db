// Time to and since a server time, for countdowns and elapsed times. The times come from the
// server and need not be sane, so the differences saturate at the 64-bit bounds instead of
// overflowing.
#pragma once

#include "game/Util/Saturating.h"
#include "game/Util/Util.h"

#include <cstdint>

// Milliseconds from the server's now until `atMs` (negative once it has passed).
inline int64_t MsUntilServerTime(int64_t atMs) {
    return game::util::SaturatingSub(atMs, GetCurrServerTime());
}

// The same in seconds, as countdowns take them.
inline double SecondsUntilServerTime(int64_t atMs) {
    return static_cast<double>(MsUntilServerTime(atMs)) / 1000.0;
}

// Milliseconds since `atMs` (negative while it is still ahead).
inline int64_t MsSinceServerTime(int64_t atMs) {
    return game::util::SaturatingSub(GetCurrServerTime(), atMs);
}
