// What the alliance war list of the development server tells the other areas.
#pragma once

#include <cstdint>

namespace devserver {

class Context;

// A rally has just started: every member of the leader's alliance gets RALLY_ALERT_NTF, and the
// player whose city it aims at RALLY_DEFENCE_ALERT_NTF.
void allianceWarRallyAlerts(Context& ctx, int64_t leader);

}  // namespace devserver
