// What the marches' area of the development server tells the other areas.
#pragma once

#include <cstdint>

namespace protocol {
class RallyInfo;
}

namespace devserver {

class Context;

// The rally a leader has started and not yet cancelled, written into `rally` (target tile, type,
// preparation times, state, the soldiers gathered and the asking session's own); false when that
// leader has none.
bool marchesRallyOf(Context& ctx, int64_t leader, protocol::RallyInfo& rally);

}  // namespace devserver
