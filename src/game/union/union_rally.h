// The alliance's rallies. So far the least the world map needs: withdrawing the player's group
// from a rally.
#pragma once

#include <cstdint>

// RALLY_RECALL_GROUP_REQ for the leader's rally; ids of 0 or less are ignored.
void union_Rally_RecallTroopByRallyUserId(int64_t rallyUserId);
