// The forced-relocation report page: the player's city was moved away by force; it names the
// attacker and the attacker's tile. It opens on the scout report's layout.
#pragma once

#include <cstdint>

#include "script/Registry.h"

void Mail_Combat_List_Detail_ForceRelocate_OpenPage(int64_t mailId);
void Mail_Combat_List_Detail_ForceRelocate_ClosePage();

// Reached by name.
namespace byname {
inline const script::Fn<void(int64_t)> Mail_Combat_List_Detail_ForceRelocate_OpenPage{
    "Mail_Combat_List_Detail_ForceRelocate_OpenPage"};
}  // namespace byname
