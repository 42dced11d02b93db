// What other areas of the development server ask of the temple's area: the temple notice of a
// login, and the commander experience that an item gives.
#pragma once

#include "devserver/Area.h"

#include <cstdint>

namespace protocol {
class TempleInfo;
}

namespace devserver {

// Fills the temple notice's page in use, its points and the page names of the session user.
void fillTempleInfo(Context& ctx, protocol::TempleInfo& temple);
// Adds commander experience to the session user's god (levels follow the sample GodLevelData)
// and sends SYNC_GOD_INFO.
void addGodExp(Context& ctx, int64_t exp);

}  // namespace devserver
