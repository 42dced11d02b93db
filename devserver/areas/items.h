// What the items' area of the development server offers the other areas: giving a player items.
#pragma once

#include "devserver/Area.h"

namespace devserver {

// Adds `count` of the item to the session user's bag and sends the item update.
void itemsGive(Context& ctx, int itemId, int count);

}  // namespace devserver
