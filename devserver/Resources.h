// The player's resources as the development server keeps them: amounts by resource type in the
// world's player record ("resources"), read, changed and announced by every area that charges
// or pays.
#pragma once

#include "devserver/Area.h"

#include <cstdint>
#include <string>

namespace devserver {

// Resource types as the client numbers them; kDomino is the alliance coins, kExp the player's
// experience.
enum Res { kFood = 1, kWood = 2, kIron = 4, kCoin = 5, kDiamond = 6, kDomino = 7, kExp = 10 };

// The session user's amount of `type` (0 for a user or type with none).
int64_t resourceOf(Context& ctx, int type);
// Adds `amount` (negative to take) of `type` to the session user's resources.
void addResource(Context& ctx, int type, int64_t amount);
// Sends the session user's five resources, alliance coins and experience (SYNC_RES_NTF).
void sendResources(Context& ctx);

// The tile type (TILE_*) of a seeded resource tile by the seed's "type": "wood", "iron", "coin",
// and a farm for anything else.
int resourceTileType(const std::string& type);

}  // namespace devserver
