// What the royal city's area of the development server tells the other areas and the tests.
#pragma once

#include <cstdint>

namespace devserver {

class Server;

// The royal city's tile.
inline constexpr int kRoyalCityX = 511;
inline constexpr int kRoyalCityY = 511;

// The royal city changes hands: the alliance holds it and `president` (one of its members)
// takes title 1; every other title falls vacant. Everyone connected hears of it.
void royalCapture(Server& server, int allianceId, int64_t president);
// A rally led by `leader` reaches the royal city: in the war window a rally of an alliance that
// does not hold it takes it, and the alliance's owner becomes president. Otherwise nothing.
void royalRallyArrives(Server& server, int64_t leader);
// The alliance holding the royal city (0 when none).
int royalHolderAlliance(Server& server);
// The most soldiers the royal city's garrison holds.
int64_t royalGarrisonRoom(Server& server);
// The president writes to the whole kingdom, in peace only.
bool royalMayWriteToKingdom(Server& server, int64_t user);

}  // namespace devserver
