// A player's items as the development server keeps them (the items area holds them), for the
// areas whose requests are paid with an item or its shop price, or that give items.
#pragma once

#include "devserver/Area.h"

#include <cstdint>
#include <map>

namespace devserver {

// How many of the item the session user holds.
int itemCountOf(Context& ctx, int itemId);
// Takes `count` of the item from the session user and announces the change (ITEM_UPDATE_NTF);
// false, with nothing taken, when fewer are held.
bool takeItem(Context& ctx, int itemId, int count);
// Adds `count` of the item to the session user's bag and announces it (ITEM_UPDATE_NTF).
void giveItem(Context& ctx, int itemId, int count);
// Adds the items (counts by id; ids and counts of 0 or less are passed over) to the session user's
// bag and announces them in one ITEM_UPDATE_NTF.
void giveItems(Context& ctx, const std::map<int, int64_t>& items);
// The diamond price of one of the item in the shop table (0 when the shop does not sell it).
int shopPriceOf(int itemId);
// The session user's VIP level by points.
int vipLevelOfUser(Context& ctx);
// Whether the player's city stands under a shield (an item used) at `nowMs`.
bool itemsShielded(World& world, int64_t userId, int64_t nowMs);

}  // namespace devserver
