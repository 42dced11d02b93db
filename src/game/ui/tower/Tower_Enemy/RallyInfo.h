// Rally information: what RALLY_GET_ACK writes into a march-list row of troops waiting in that
// rally. The march list routes the answer (ui/marches/TroopProgList_Info/MarchListAnswers) and
// calls the row filler by name, once per row whose leader is the rally's attacker.
#pragma once

#include "CProto1.pb.h"
#include "script/Registry.h"

#include <string>

namespace engine {
class Widget;
}

// Writes the rally into one march-list row: target name, the target tile into the icon's key, the
// player's troops in it, and the progress when both times are known. A row lacking any of the
// widgets the answer writes is left as it is.
void TroopProgList_RefreshRallyRow(engine::Widget* row, const protocol::RallyInfo& rally);
// The target name a rally row shows: the defending player (with his alliance's abbreviation),
// else the target by rally kind; "" for a kind it does not name (the royal city among them).
std::string RallyInfo_TargetName(const protocol::RallyInfo& rally);

// Defines the row filler's name (called by the watchtower module's load, the other half of this
// area).
void RallyInfo_Load();

// Reached by name.
namespace byname {
inline const script::Fn<void(engine::Widget*, const protocol::RallyInfo&)>
    TroopProgList_RefreshRallyRow{"TroopProgList_RefreshRallyRow"};
}  // namespace byname
