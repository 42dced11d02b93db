// The watchtower's side of the development server: every march of one player heading for
// another's city or army, warned of to its target with TOWER_INFO until it arrives or turns back,
// and a staged attack for the end-to-end tests and the demo.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace devserver {

class Context;
class Server;

// A march as the watchtower warns of it.
struct TowerMarch {
    int marchId = 0;
    int64_t senderUserId = 0;
    int warningType = 0;  // WARNING_TYPE_*
    int srcX = 0, srcY = 0, dstX = 0, dstY = 0;
    int64_t start = 0, end = 0;                      // 0: not revealed (a rally still gathering)
    std::vector<std::pair<int, int64_t>> troops;     // by kind
    int heroId = 0, heroLevel = 0;                   // the captain (level from 1; 0: none)
    std::vector<std::pair<int, int64_t>> resources;  // a delivery's load, by RES_* kind
};

// Warns the target of the march, or brings its warning up to date (times, soldiers): the target
// gets TOWER_INFO with every warning the server holds for him. A collision, attack or rally of
// fewer soldiers than the target's threshold is not warned of (and one warned of before is taken
// away); scouts and friendly marches always are. What the warning tells grows with the level of
// the target's watchtower (every city learns of the march, its kind and target and the sender's
// name; see kTowerShows in tower.cpp).
void towerWarn(Context& ctx, int64_t targetUserId, const TowerMarch& march);
// The march has arrived, turned back or ended: whoever was warned of it gets a deletion notice.
void towerUnwarn(Context& ctx, int marchId);

struct TowerAttack {
    int64_t targetUserId = 0;                        // whose city is attacked
    int64_t attackerUserId = 0;                      // a seeded player or a seeded city's owner
    int64_t travelMs = 60'000;                       // from now to the arrival
    int warningType = 2;                             // WARNING_TYPE_BE_ATTACK
    int64_t troops = 500;                            // of kind 1, unless `kinds` are given
    std::vector<std::pair<int, int64_t>> kinds;      // soldiers by kind
    int heroId = 0, heroLevel = 0;                   // the captain, if any
    std::vector<std::pair<int, int64_t>> resources;  // a delivery's load, by RES_* kind
};

// A staged march with no army behind it: warned of as towerWarn says and taken away when the
// server clock reaches its arrival. Runs on the server's thread and waits; gives the march id,
// or 0 when the target is unknown.
int towerLaunchAttack(Server& server, const TowerAttack& attack);

}  // namespace devserver
