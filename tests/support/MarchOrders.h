// The march orders the tests' players send from their own clients.
#pragma once

#include "CProto.pb.h"
#include "game/Enum/const.h"

#include <utility>

namespace polis::test {

// `soldiers` soldiers of kind 1 from the city at `from` (the seeded player's at (200, 180) unless
// another is named), under captain 1, to hold the tile at (x, y).
inline protocol::MarchReqInfo OccupyOrder(int x, int y, int soldiers,
                                          std::pair<int, int> from = {200, 180}) {
    protocol::MarchReqInfo order;
    order.set_srcx(from.first);
    order.set_srcy(from.second);
    order.set_dstx(x);
    order.set_dsty(y);
    order.set_marchtype(MARCH_OCCUPY);
    order.set_heroid(1);
    protocol::ProArmyInfo* troop = order.add_troops();
    troop->set_armytype(1);
    troop->set_armycount(soldiers);
    return order;
}

}  // namespace polis::test
