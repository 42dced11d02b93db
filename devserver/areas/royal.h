// What the royal city's area of the development server tells the other areas and the tests.
#pragma once

#include <cstdint>

namespace devserver {

class Server;

// The royal city changes hands: the alliance holds it and `president` (one of its members)
// takes title 1; every other title falls vacant. Everyone connected hears of it.
void royalCapture(Server& server, int allianceId, int64_t president);
// The president writes to the whole kingdom, in peace only.
bool royalMayWriteToKingdom(Server& server, int64_t user);

}  // namespace devserver
