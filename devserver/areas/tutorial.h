// The opening battle's side of the development server.
#pragma once

#include <cstdint>

namespace devserver {

class World;

// The player starts as a newcomer: no god yet, no guide done, so its next login plays the
// opening on the begin map. Its god choice (SET_FAITH_REQ) records the opening as done.
void StartAsNewcomer(World& world, int64_t userId);

}  // namespace devserver
