// The gods' colours of the module `union/union`, used by the alliance and player pages.
#include "game/union/union/union.h"

#include <array>

namespace {
constexpr std::array<engine::Color4B, 3> kGodColor = {{
    {0xF6, 0xBC, 0x60, 0xFF},  // Apollo
    {0xDC, 0x59, 0x59, 0xFF},  // Ares
    {0x47, 0xBC, 0xFF, 0xFF},  // Athena
}};
}  // namespace

engine::Color4B Union_GetGodColorByGodID(int godId) {
    if (godId < 1 || godId > static_cast<int>(kGodColor.size())) return kGodColor[0];
    return kGodColor[static_cast<size_t>(godId - 1)];
}
