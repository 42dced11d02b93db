// The development server's one battle rule for an army (a march, or a rally's groups) against a
// player's city (its soldiers and the allied groups stationed there).
#pragma once

#include "devserver/Troops.h"

#include <vector>

namespace devserver {

// One player's soldiers in a battle, and what the battle cost them.
struct BattleForce {
    int64_t userId = 0;
    TroopCounts troops;
    TroopCounts dead, wounded;  // filled by battlesFight
};

// The side with more soldiers wins. The loser loses 40 % of each kind of soldier, the winner 40 %
// times the loser's strength over its own; half of the loss (rounded down) is wounded, the rest
// killed. Every force of a side loses in the same share. True when the attackers won.
bool battlesFight(std::vector<BattleForce>& attackers, std::vector<BattleForce>& defenders);

// A side's soldiers, killed and wounded, summed.
struct BattleTotals {
    int64_t troops = 0, dead = 0, wounded = 0;
};
BattleTotals battlesTotals(const std::vector<BattleForce>& side);

// What is left of `troops` after `dead` and `wounded` (by kind), kinds with none left dropped.
TroopCounts battlesSurvivors(const TroopCounts& troops, const TroopCounts& dead,
                             const TroopCounts& wounded);

}  // namespace devserver
