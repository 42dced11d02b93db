// The mail area of the development server: each player's mail kept in the world, listed page by
// page per category, read, marked, saved, deleted and claimed, with the new-mail and unread-count
// notifications; other areas file battle, scout, monster and gathering reports through it, and a
// test or the demo sends system mail. Every call runs on the server thread.
#pragma once

#include "devserver/areas/battles.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace protocol {
class OneMail;
}

namespace devserver {

class Server;

// Files a mail in a player's box: a fresh mail id and the server time are written into it, the
// player (when connected) gets NEW_MAIL_NTF and UNREAD_MAIL_COUNT_NTF. Returns the mail id.
int64_t fileMail(Server& server, int64_t userId, protocol::OneMail mail);

// A battle at (x, y): the attacker's army of `attackerTroops` out of (ax, ay), a tenth of it
// killed and a twentieth wounded, against the defender's city of 500 (100 killed, 40 wounded);
// both players get the report, each from their own side.
void mailBattle(Server& server, int64_t attackerId, int64_t defenderId, int x, int y, int ax,
                int ay, int64_t attackerTroops, bool attackerWon);
// One side of a battle as its report shows it: the player, the soldiers fought with, killed and
// wounded.
struct MailFighter {
    int64_t userId = 0;
    int64_t troops = 0, dead = 0, wounded = 0;
};
// The battle's report filed to every player who fought in it, each from their own side: the
// attacking players (a rally's every member), the defending ones (the city's owner and the allies
// stationed there). `attacker` and `defender` are the sides' totals under their leading players.
// With the battle's forces, the report lists each side's players with their own soldiers,
// killed and wounded by kind, which the loss page shows.
void mailBattleTo(Server& server, const std::vector<int64_t>& attackers,
                  const std::vector<int64_t>& defenders, const MailFighter& attacker,
                  const MailFighter& defender, int x, int y, int ax, int ay, bool attackerWon,
                  const std::vector<BattleForce>& attackerForces = {},
                  const std::vector<BattleForce>& defenderForces = {});
// A scout of the city at (x, y): the scout's report to the scout, the being-scouted report to
// the city's owner.
void mailScout(Server& server, int64_t scoutId, int64_t targetId, int x, int y);
// A rebel of level `level` fought at (x, y): the kill report with the items of the fighter's
// rebel killer prize and, killed, the items (id, amount) it dropped, naming monster `cfgId` (0:
// the monster of the seeded rebel there).
void mailRebelFight(Server& server, int64_t userId, int x, int y, int level, bool killed,
                    int cfgId = 0, const std::vector<std::pair<int, int>>& drops = {});
// A rebel, monster `cfgId` of level `level`, scouted at (x, y): the scout's report of its
// warriors (kind, count), exact; with none, the report of a scout that learned nothing.
void mailRebelScout(Server& server, int64_t userId, int x, int y, int level, int cfgId,
                    const std::vector<std::pair<int, int64_t>>& warriors);
// A gathering march home from (x, y) with `amount` of resource `resType` and the items (id,
// amount) it found on the tile.
void mailGathering(Server& server, int64_t userId, int x, int y, int resType, int64_t amount,
                   const std::vector<std::pair<int, int>>& found = {});
// A kingdom mail from the president `presidentId` to `userId`, as the president's own sends it.
int64_t mailPresident(Server& server, int64_t presidentId, int64_t userId, const std::string& title,
                      const std::string& content);
// A system reward mail (kind 501) with items to claim once.
int64_t mailSystem(Server& server, int64_t userId, const std::string& title,
                   const std::string& content, const std::vector<std::pair<int, int>>& items);

// Divine punishment falls on (x, y): every player whose city stands within `range` tiles of it
// (the square around it), but for the members of `sparedAlliance` (0: none), gets the common
// combat report naming the struck tile.
void mailDivineStrike(Server& server, int x, int y, int range, int sparedAlliance);

// The city of `defenderId`, its wall broken by `attackerId`'s army out of (ax, ay), was moved by
// force: the forced-relocation report (kind 851) names the attacker, his alliance and his tile.
void mailForceRelocate(Server& server, int64_t defenderId, int64_t attackerId, int ax, int ay);

// The player whose city stands at (x, y), or 0.
int64_t mailCityOwnerAt(Server& server, int x, int y);

// A reward mail of fixed wording, the bind reward (504) or the top donor's (505), with items and
// resources (type, amount) to claim once.
int64_t mailReward(Server& server, int64_t userId, int kind,
                   const std::vector<std::pair<int, int>>& items,
                   const std::vector<std::pair<int, int64_t>>& resources);

// For tests: the mail ids of a player's box of one category (newest first).
std::vector<int64_t> mailIds(Server& server, int64_t userId, int category);

}  // namespace devserver
