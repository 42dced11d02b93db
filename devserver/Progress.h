// A player's running progress of any kind (a build, a training, a research, a heal, a march, a
// timed quest), as the speed-ups and the alliance help of the development server reach it.
#pragma once

#include <cstdint>
#include <optional>

namespace devserver {

class Context;

// The end (server ms) of the session user's running progress of that kind and id, if one runs.
std::optional<int64_t> progressEnd(Context& ctx, int progType, int progId);
// Moves the progress `ms` earlier (negative: finishes it now), answering `ack` (a body-less
// answer; none when 0) first.
void progressSpeedUp(Context& ctx, int progType, int progId, int64_t ms, int ack);

}  // namespace devserver
