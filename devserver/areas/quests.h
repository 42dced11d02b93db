// What other areas of the development server tell the quests' area, and how any area grants a
// prize: the player's progress (a building level reached, soldiers trained or healed, a research
// level, an achievement, a rebel beaten), and
// prizes kept for the player until claimed in the prize centre.
#pragma once

#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/World.h"

#include <cstdint>
#include <optional>

namespace devserver {

// The session user's building of `type` stands at `level`: building quests up to it complete.
void questsOnBuildingLevel(Context& ctx, int type, int level);
// The session user finished training `count` soldiers of army type `troop`.
void questsOnTroopsTrained(Context& ctx, int troop, int64_t count);
// The session user's hospital healed `count` soldiers: goal quests of healing advance.
void questsOnTroopsHealed(Context& ctx, int64_t count);
// The session user's research `research` reached `level`: research quests up to it complete.
void questsOnResearchLevel(Context& ctx, int research, int level);
// The session user reached an achievement: achievement quests naming it complete.
void questsOnAchievement(Context& ctx, int achievement);
// Achievements by the id their quests name (INT_Param1).
inline constexpr int kAchievementName = 999;  // the player chose a name
// The session user beat a rebel: rebel quests advance and the rebel killer's prize is granted.
void questsOnRebelBeaten(Context& ctx);
// What the rebel killer's prize holds for the user (seed/quests.json's "rebelPrize"), which the
// kill report shows too.
protocol::SimplePrize questsRebelPrize(World& world, int64_t userId);

// Whether the session user's timed list of a class (1 daily, 2 alliance) may be renewed by its
// reset item now: every quest of the class claimed, and an alliance for class 2.
bool questsMayResetTimed(Context& ctx, int dclass);
// Renews that list from the seed (its quests may be claimed again) and sends the timed list.
void questsResetTimed(Context& ctx, int dclass);
// The end (server ms) of the session user's running timed quest `questId`, if one runs.
std::optional<int64_t> questsTimedProgressEnd(Context& ctx, int questId);
// Moves the session user's running timed quest `questId` `ms` earlier (negative: ends it now),
// answering `ack` (a body-less answer) first and then DAILY_QUEST_SPEED_ACK with the quest; false,
// answering nothing, when no such quest runs.
bool questsSpeedUpTimed(Context& ctx, int questId, int64_t ms, int ack);

// Keeps a prize of `type` (the prize-centre types, 401 and up) with `info` for the user and
// announces it with NEW_PRIZE_NTF when the user is connected. Callable from any thread; the
// prize's id, unique in the world.
int64_t grantPrize(Server& server, int64_t userId, int type, const protocol::SimplePrize& info);

}  // namespace devserver
