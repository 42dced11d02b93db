// The alliance module. So far the least the menu bar's alliance button needs: the request for
// the player's alliance's members, whose answer opens the alliance's main page.
#pragma once

#include "engine/Types.h"

#include <optional>

// The AllianceID of the player's alliance summary; 0 without an alliance.
int Union_GetMyAllianceID();
// ALLIANCE_MEMBER_REQ for the player's alliance (SpecAlliance {AllianceID}); nothing without an
// alliance. `refreshOnly` is for the alliance pages' own refreshes.
void Union_MemberReq(std::optional<bool> refreshOnly = std::nullopt);

// The colour of a god (1 Apollo, 2 Ares, 3 Athena); god 1's for any other id.
engine::Color4B Union_GetGodColorByGodID(int godId);
// When the alliance main page "UI/union_build" is open, closes every page of the UI layer.
void Union_CloseAllPage();
