// The one research-time rule of the game: the upgrade page's real time and instant price and the
// development server's research run and charge with it, so what the page shows is what the
// server takes. Header only, so that the server can use it without the layer.
#pragma once

#include <cmath>
#include <cstdint>

// Whether a research time factor is one the rule takes: a number from 0 to a million. Any other
// (NaN, infinite, negative, absurd) counts as 1, so a bad factor gives the full time and its
// full price, never a free research.
inline bool ResearchTime_FactorUsable(double factor) {
    return std::isfinite(factor) && factor >= 0 && factor <= 1e6;
}

// The research time in seconds after the player's bonus: `baseSeconds` × `factor`, the factor
// taken in ten-thousandths so the product is exact; 0 for no time or a factor of 0.
inline double ResearchTime_RealSeconds(int64_t baseSeconds, double factor) {
    if (!ResearchTime_FactorUsable(factor)) factor = 1.0;
    if (baseSeconds <= 0 || factor == 0) return 0.0;
    const int64_t tenThousandths = std::llround(factor * 10000.0);
    return static_cast<double>(baseSeconds) * static_cast<double>(tenThousandths) / 10000.0;
}
