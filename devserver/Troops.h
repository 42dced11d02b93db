// What other areas of the development server ask of the troops' area: the speed-ups of a running
// training or heal, which come with the speed-up requests every progress kind shares.
#pragma once

#include "devserver/Area.h"

#include <cstdint>

namespace devserver {

// Speeds up the session user's running training (progress kind 2) or heal (6) with that
// progress id by `ms` (a negative `ms` finishes it now), answering `ack` (a body-less answer)
// first; false, answering nothing, when no such progress runs.
bool speedUpTroopProgress(Context& ctx, int progType, int progId, int64_t ms, int ack);

}  // namespace devserver
