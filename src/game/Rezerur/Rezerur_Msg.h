// The royal city's details. So far the least the world map needs: the president and the peace
// state, and the president's tests.
#pragma once

#include <cstdint>

// The royal city's details as the server last told them (president id, at peace).
void Rezerur_Msg_SetDetails(int64_t presidentId, bool atPeace);
// True only when the details are held and the id is their president's.
bool Rezerur_Msg_CheckIsPresident(int64_t userId);
// True when the details are held, the user is the president and the royal city is at peace.
bool Rezerur_Msg_CheckCanUsePresidentSkill(int64_t userId);
