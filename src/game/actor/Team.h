// The script side of team actors on the world map: the ship a team is drawn as on water and on
// the bottom cloud. No state: each call stands alone.
#pragma once

#include <string_view>

namespace qorex {
class CDataRow;
class CTeam;
}  // namespace qorex

inline constexpr std::string_view kTeamShipAnimationFile = "ShipAnimation.bsprite";
// The ship is drawn at this scale of its frames.
inline constexpr float kTeamShipScale = 0.8f;

// Gives a team of a ship-borne troop kind ("INT_BuildQueue" 1), the wounded (1000) or the
// resource cart (1005) its ship, hidden, on the world map only.
void CreateAnimByWarriorData(qorex::CTeam* team, const qorex::CDataRow* warriorRow);
// Shows the team's ship while it stands on water or the bottom cloud, hides it elsewhere.
void CheckCurrentPhy(qorex::CTeam* team);
