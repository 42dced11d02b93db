// The common combat report page: a report whose title and body are text keys the server picks,
// with its parameters put in as they stand. It opens on the scout report's layout.
#pragma once

#include <cstdint>

#include "script/Registry.h"

void Mail_Combat_List_Detail_Common_OpenPage(int64_t mailId);
void Mail_Combat_List_Detail_Common_ClosePage();

// Reached by name.
namespace byname {
inline const script::Fn<void(int64_t)> Mail_Combat_List_Detail_Common_OpenPage{
    "Mail_Combat_List_Detail_Common_OpenPage"};
}  // namespace byname
