// The watchtower: warnings of marches coming at the player's city and the page that lists them.
// So far its least form: the red warning flag (a hostile march on its way) that the world map
// sets, no friendly warning, and the overlay closed while no warning shows.
#pragma once

// The warning overlay.
inline constexpr const char* kTowerWarningPage = "UI/ui_warning";

void Tower_Enemy_SetShowRedWarning(bool on);
// A hostile / a friendly march is coming (the friendly one so far never).
bool Tower_Enemy_IsShowRedWarning();
bool Tower_Enemy_IsShowBlueWarning();
// Closes the overlay once no warning is shown any more.
void Tower_Enemy_UpdateShowWarning();
