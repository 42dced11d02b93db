// The armies' area of the development server: a march it has announced is played through to its
// end, as a game server would, from the marches' area's answer (one call after its MARCH_NTF).
#pragma once

#include <cstdint>
#include <functional>

namespace protocol {
class MarchNtfInfo;
}

namespace devserver {

class Context;

// Schedules what follows a march notice just sent to the requesting session:
// - a march to a rebel: the fight report (the attacker wins, the rebel is fought as an object)
//   while the army is still about 400 map units out, MARCH_COMPLETE_NTF with a fight at the
//   arrival, then the march back (same march and army ids) leaving once the fight is over, and
//   its MARCH_COMPLETE_NTF when it is home;
// - a scout: its arrival (neither fight nor entry), the march back and its completion;
// - any other march out: its arrival, entering the tile;
// - a march back: its completion.
// `home` runs when the march back has come home (the soldiers are back in the city).
void playMarchThrough(Context& ctx, const protocol::MarchNtfInfo& notice,
                      std::function<void(Context&)> home = {});

// How long the development server's fights last (ms).
inline constexpr int64_t kDevFightMs = 5000;

}  // namespace devserver
