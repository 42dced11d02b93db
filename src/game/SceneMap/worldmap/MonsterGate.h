// The senate level that opens the actions on a monster of the world map: the monster page opens
// its scout, attack and rally from it, and the development server refuses a march or a rally on a
// rebel below it. Header only, so that the server can use it without the layer.
#pragma once

#include <algorithm>

// 2 x level - 1, and senate 11 opens every monster; the warning names this level, the one that
// actually opens the actions. The level is cut before it is doubled: a server's huge level
// cannot overflow.
inline int MonsterGate_SenateLevel(int monsterLevel) {
    return 2 * std::min(monsterLevel, 6) - 1;
}
