// What the trading post's area of the development server tells the other areas.
#pragma once

#include <cstdint>

namespace devserver {

class Context;

// The session user's trading-post income of one interval of `resource` ("food", "wood", "iron",
// "coin"): the seeded base plus its share per land and per temple the player holds.
int64_t tradeIncomeOf(Context& ctx, const char* resource);

}  // namespace devserver
