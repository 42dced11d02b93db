// The watchtower: warnings of marches coming at the player's city and the page that lists them.
// Least form: the march notifications that fill the warnings are not built yet, so no warning
// exists; the overlay is only ever closed.
#pragma once

// The warning overlay.
inline constexpr const char* kTowerWarningPage = "UI/ui_warning";

// Closes the overlay once no warning is shown any more (so far always).
void Tower_Enemy_UpdateShowWarning();
// A hostile / a friendly march is coming (so far never).
bool Tower_Enemy_IsShowRedWarning();
bool Tower_Enemy_IsShowBlueWarning();
