// The watchtower's warnings. So far the least the world map needs: whether the red warning (a
// hostile march on its way) shows.
#pragma once

void Tower_Enemy_SetShowRedWarning(bool on);
bool Tower_Enemy_IsShowRedWarning();
