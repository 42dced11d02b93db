// The watchtower's side of the development server: another player's march on a user's city,
// warned of with TOWER_INFO until it arrives, for the end-to-end tests and the demo.
#pragma once

#include <cstdint>

namespace devserver {

class Server;

struct TowerAttack {
    int64_t targetUserId = 0;    // whose city is attacked
    int64_t attackerUserId = 0;  // a seeded city's owner (cities.json)
    int64_t travelMs = 60'000;   // from now to the arrival
    int warningType = 2;         // WARNING_TYPE_BE_ATTACK
    int64_t troops = 500;
};

// Starts the march: the target gets TOWER_INFO with all his warnings, this one among them, and
// a deletion notice of this march when the server clock reaches its arrival; an attack, rally or
// collision of fewer troops than the target's warning threshold is not warned of. Runs on the
// server's thread and waits; gives the march id, or 0 when the target is unknown.
int towerLaunchAttack(Server& server, const TowerAttack& attack);

}  // namespace devserver
