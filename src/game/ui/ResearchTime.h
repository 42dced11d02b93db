// The one research-time rule of the game: the upgrade page's real time and instant price and the
// development server's research run and charge with it, so what the page shows is what the
// server takes. Header only, so that the server can use it without the layer.
#pragma once

#include <cmath>
#include <cstdint>

// The research time in seconds after the player's bonus: `baseSeconds` × `factor`, the factor
// taken in ten-thousandths so the product is exact; 0 for no time or a factor that is not
// positive.
inline double ResearchTime_RealSeconds(int64_t baseSeconds, double factor) {
    if (baseSeconds <= 0 || !(factor > 0) || !(factor < 1e9)) return 0.0;
    const int64_t tenThousandths = std::llround(factor * 10000.0);
    return static_cast<double>(baseSeconds) * static_cast<double>(tenThousandths) / 10000.0;
}
