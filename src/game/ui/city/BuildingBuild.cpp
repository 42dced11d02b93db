// The module `ui/BuildingBuild`: loaded with the pages, it registers nothing and keeps no state;
// the build request and answer live with the ring menu (ui/city/BuildingFuncMenu/Build.cpp).
#include "script/Module.h"

namespace {
script::ModuleRegistrar buildingBuildModule({"ui/BuildingBuild", {}, [] {}, nullptr});
}  // namespace
