// The common combat report page: a report whose title and body are text keys the server picks,
// with its parameters put in as they stand. It opens on the scout report's layout.
#pragma once

#include <cstdint>

void Mail_Combat_List_Detail_Common_OpenPage(int64_t mailId);
void Mail_Combat_List_Detail_Common_ClosePage();
