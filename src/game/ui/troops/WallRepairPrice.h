// The one price rule of an instant wall repair: the repair page shows it and the development
// server charges it, so the figure on the button is what is taken. Header only, so that the
// server can use it without the layer.
#pragma once

#include <cstdint>

// The diamonds for `missing` points of endurance at `costPer100` (the constant wallrepaircost):
// missing x 100 / cost, a part diamond charged whole; 0 for nothing missing or no cost.
inline int64_t WallRepair_Diamonds(int64_t missing, int64_t costPer100) {
    if (missing <= 0 || costPer100 <= 0) return 0;
    return (missing * 100 + costPer100 - 1) / costPer100;
}
