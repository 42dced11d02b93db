// The client's version text.
#include "game/clientVersion/clientVersion.h"

#include "script/Module.h"

// Starts empty and receives its dotted version text when the module's load function runs.
std::string g_ClientVersion_CurrVersion;

namespace {
script::ModuleRegistrar clientVersionModule(
    {"clientVersion/clientVersion", {}, [] { g_ClientVersion_CurrVersion = "2.2.999"; }, nullptr});
}  // namespace
