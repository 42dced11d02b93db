// What other areas of the development server ask of the items' area: an item's count and a
// payment of one item, or its shop price in diamonds when none is held.
#pragma once

#include "devserver/Area.h"

namespace devserver {

// The session user's count of an item.
int itemCountOf(Context& ctx, int itemId);
// How a payment of one item went.
enum class ItemPayment { Item, Diamonds, NotEnoughDiamonds, NotSold };
// Takes one held item, else its price in diamonds, and announces the change; takes nothing when
// neither is possible.
ItemPayment payOneItem(Context& ctx, int itemId);
// The session user's VIP level by points.
int vipLevelOfUser(Context& ctx);

}  // namespace devserver
