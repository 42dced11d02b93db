// The one march-time rule of the game: the send page's estimate, an army's own return march and
// the development server's marches all time a march with it, so what the page shows is what the
// army walks and what the server runs. Header only, so that the server can use it without the
// layer.
#pragma once

#include "game/Enum/const.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The march time in ms of `dx`, `dy` tiles at `baseSpeed` (hundredths of a tile a second: the
// slowest soldier's INT_Speed, or an army's "MarchSpeed") with a march bonus of `bonusPercent`:
//   speed = baseSpeed × (1 + bonus / 100) / 100 tiles a second (0.1 when that is 0 or less),
//   time  = ⌊max(0, distance − 0.5) × 1000 / speed⌋,
// −1 when that passes MAX_MARCH_DEST, then scaled by RUIN_DELAY_PARAM percent (rounded down)
// when `ruin` (either end in the ruins). The bonus counts in hundredths of a percent; the floor
// is exact (no rounding of the square root decides a millisecond).
inline int64_t MarchTime_Ms(int64_t dx, int64_t dy, int64_t baseSpeed, double bonusPercent,
                            bool ruin) {
    // Speed in millionths of a tile a second.
    int64_t k = 100'000;  // 0.1 tiles a second
    if (std::isfinite(bonusPercent) && bonusPercent > -100 && bonusPercent < 1e9 && baseSpeed > 0 &&
        baseSpeed < 1'000'000'000) {
        const int64_t bonus = std::llround(bonusPercent * 100);
        const __int128 speed = static_cast<__int128>(baseSpeed) * (10'000 + bonus);
        if (speed > 0) k = speed > INT64_MAX ? INT64_MAX : static_cast<int64_t>(speed);
    }
    if (dx < -1'000'000 || dx > 1'000'000 || dy < -1'000'000 || dy > 1'000'000) return -1;
    const __int128 d2 = static_cast<__int128>(dx * dx + dy * dy) * 1'000'000'000'000'000'000;
    // The largest t with t × k + 5e8 ≤ √(dx² + dy²) × 1e9, found from the estimate and checked
    // in whole numbers.
    const double length = std::max(0.0, std::sqrt(static_cast<double>(dx * dx + dy * dy)) - 0.5);
    const double estimate = std::floor(length * 1e9 / static_cast<double>(k));
    if (estimate > static_cast<double>(MAX_MARCH_DEST) + 2) return -1;
    int64_t t = static_cast<int64_t>(estimate);
    auto fits = [&](int64_t v) {
        const __int128 lhs = static_cast<__int128>(v) * k + 500'000'000;
        return v >= 0 && lhs * lhs <= d2;
    };
    while (t > 0 && !fits(t)) --t;
    while (fits(t + 1)) ++t;
    if (t > MAX_MARCH_DEST) return -1;
    if (ruin) t = t * RUIN_DELAY_PARAM / 100;
    return t;
}
