// The constant module `Enum/MainCityBuildType`: its values are all in the header, so loading does
// nothing.
#include "game/Enum/MainCityBuildType.h"

#include "script/Module.h"

namespace {
script::ModuleRegistrar mainCityBuildTypeModule({"Enum/MainCityBuildType", {}, nullptr, nullptr});
}  // namespace
