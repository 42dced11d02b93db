// The one build-time rule: the upgrade page prices the time the server runs, so both take a
// building's real time with it. Header only, so that the development server can use it too.
#pragma once

#include <cmath>
#include <cstdint>

// A level's real build time in whole seconds: its table time × the player's build-time factor,
// the factor read to millionths (a float carries about seven digits) and the product rounded
// down. A factor that is not a finite number from 0 to a million leaves the table time.
inline int64_t BuildTime_RealSeconds(int64_t baseSeconds, double factor) {
    if (!std::isfinite(factor) || factor < 0 || factor > 1e6) return baseSeconds;
    const __int128 product = static_cast<__int128>(baseSeconds) * std::llround(factor * 1e6);
    return static_cast<int64_t>(product / 1'000'000);
}
