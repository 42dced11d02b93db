// The client's version text, the one the version comparison measures against.
#pragma once

#include <string>

// A dotted version text, set when the module loads.
extern std::string g_ClientVersion_CurrVersion;
