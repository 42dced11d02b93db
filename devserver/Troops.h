// What other areas of the development server ask of the troops' area: the speed-ups of a running
// training or heal, which come with the speed-up requests every progress kind shares, and the
// soldiers and captains that marches take out of the city and bring back.
#pragma once

#include "devserver/Area.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace devserver {

// Speeds up the session user's running training (progress kind 2) or heal (6) with that
// progress id by `ms` (a negative `ms` finishes it now), answering `ack` (a body-less answer)
// first (none when 0); false, answering nothing, when no such progress runs.
bool speedUpTroopProgress(Context& ctx, int progType, int progId, int64_t ms, int ack);
// The end (server ms) of the session user's running training or heal with that progress id.
std::optional<int64_t> troopProgressEnd(Context& ctx, int progType, int progId);

// Soldiers by type and count.
using TroopCounts = std::vector<std::pair<int, int64_t>>;
// Soldiers and their captain leave the city on a march: false, refusing `api` and moving
// nothing, when the city lacks any of them, the captain is not the player's or is not in the
// city (a captain is needed when `needCaptain`). Tells the client (TROOP_NTF, SYNC_HERO_INFO).
bool troopsLeaveCity(Context& ctx, int api, const TroopCounts& troops, int heroId,
                     bool needCaptain);
// A march's soldiers and captain are back in the city; `lost` of them (by type) are gone.
void troopsComeHome(Context& ctx, const TroopCounts& troops, const TroopCounts& lost, int heroId);
// Soldiers of the player's city (defenders, or a march just home) fall in a battle: `dead` are
// gone, `wounded` go to the hospital. Tells the client (TROOP_NTF, REPAIR_NTF).
void troopsHurt(Context& ctx, const TroopCounts& dead, const TroopCounts& wounded);
// A battle lost at the player's city breaks `damage` off its wall's endurance (not below 0); the
// client is told (SYNC_MISC) and the wall starts recovering. Returns the endurance left.
int troopsWallHit(Context& ctx, int64_t damage);
// The soldiers in the player's city now, by type.
TroopCounts troopsInCity(Context& ctx);
// The advance level of a player's captain as the troops' area holds it (0 up), or -1 when the
// area holds no army of that player or the captain is not his.
int troopsCaptainAdvance(World& world, int64_t userId, int heroId);
// The skills (DataFileSkill ids) the player's captain releases in his fights, in their order; none
// for a captain the seed gives none.
std::vector<int> troopsCaptainSkills(Context& ctx, int heroId);
// A kind of soldier's fight bonuses, in hundredths of a per cent.
struct TroopBonus {
    int kind = 0;
    int64_t attack = 0, defence = 0, health = 0;
};
// The player's soldiers' fight bonuses by kind, as the troops' seed gives them: the training
// page's statistics and the reports of the player's battles.
std::vector<TroopBonus> troopsFightBonuses(World& world, int64_t userId);
// The slowest INT_Speed (hundredths of a tile a second) of the soldiers with a count, or -1.
int slowestSpeedOf(const TroopCounts& troops);

}  // namespace devserver
