// What the marches' area of the development server tells the other areas.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace protocol {
class RallyInfo;
class ReinforceInfo;
}  // namespace protocol

namespace devserver {

class Context;

// The rally a leader has started and not yet cancelled, written into `rally` (target tile, type,
// preparation times, state, its capacity, the soldiers gathered and the asking session's own);
// false when that leader has none.
bool marchesRallyOf(Context& ctx, int64_t leader, protocol::RallyInfo& rally);

// The time in ms the server gives a march of `troops` (type, count) between two tiles with a
// march bonus of `bonusPercent`: the one march-time rule at the slowest soldier's pace, a scout's
// pace without soldiers; -1 when too far.
int64_t marchesDurationMs(const std::vector<std::pair<int, int64_t>>& troops, int srcX, int srcY,
                          int dstX, int dstY, double bonusPercent);

// Takes `percent` off the time the session user's march `marchId` has left, `uses` times over,
// answering `ack` (a body-less answer) first and then the march's new times (MARCH_NTF); its
// arrival moves with it. False, answering nothing, when the user has no such march on its way
// here (rallies and the marches the armies' area plays through are not sped up).
bool marchesSpeedUp(Context& ctx, int marchId, int percent, int uses, int ack);
// The end (server ms) of the session user's march `marchId` that marchesSpeedUp would shorten.
std::optional<int64_t> marchesProgressEnd(Context& ctx, int marchId);

// A land tile a player's group holds, with its occupation period (server ms).
struct HeldLand {
    int x = 0, y = 0;
    int64_t userId = 0;
    int64_t since = 0, until = 0;
};
std::vector<HeldLand> marchesHeldLands(Context& ctx);
// Every group holding land within `range` tiles of (x, y) (a square) marches home, except the
// groups of players `spared` says to keep.
void marchesClearLands(Context& ctx, int x, int y, int range,
                       const std::function<bool(int64_t)>& spared);

// The leaders whose rallies are running.
std::vector<int64_t> marchesRallyLeaders(Context& ctx);

// A group gathered for a rally: its id, who sent it and its soldiers (kind, count); a join on
// its way also when it set out and when it arrives (server ms).
struct RallyGroupView {
    int id = 0;
    int64_t userId = 0;
    std::vector<std::pair<int, int64_t>> troops;
    int64_t start = 0, end = 0;
};
std::vector<RallyGroupView> marchesRallyGroups(Context& ctx, int64_t leader);
// The groups marching from their cities to join the leader's rally, by their marches' ids.
std::vector<RallyGroupView> marchesRallyJoins(Context& ctx, int64_t leader);

// A single march on a player's city, on its way: who sent it from where, the city, its times.
struct CityAttackView {
    int64_t userId = 0;
    int srcX = 0, srcY = 0, dstX = 0, dstY = 0;
    int64_t start = 0, end = 0;
};
std::vector<CityAttackView> marchesCityAttacks(Context& ctx);

// A group standing on a tile (`marchId` 0) or a reinforcement on its way to stand there (its
// march and arrival): whose, its captain and soldiers (kind, count).
struct TileTroopsView {
    int groupId = 0;
    int64_t userId = 0;
    int heroId = 0;
    std::vector<std::pair<int, int64_t>> troops;
    int marchId = 0;
    int64_t arrival = 0;
    // A standing group: when it came, and on a resource tile when it will have gathered all its
    // soldiers carry or the tile has left (0 elsewhere).
    int64_t since = 0, gatheredAll = 0;
};
std::vector<TileTroopsView> marchesTroopsAt(Context& ctx, int x, int y);
// Every group standing on a tile of the map outside a rally, with its tile, in the order they
// came.
struct StandingGroupView {
    int x = 0, y = 0;
    TileTroopsView group;
};
std::vector<StandingGroupView> marchesStandingGroups(Context& ctx);

// The host's garrison: the allied groups stationed in the host's city, with their owners, and
// the reinforcements on their way there.
protocol::ReinforceInfo marchesGarrisonOf(Context& ctx, int64_t host);
// The session's player (the host) sends home the groups `owner` has stationed in the host's
// city: they march home, and both hear of it. False when there is none.
bool marchesSendHome(Context& ctx, int64_t owner);

}  // namespace devserver
