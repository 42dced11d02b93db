// The constant module `Enum/const`: its values are all in the header, so loading does nothing.
#include "game/Enum/const.h"

#include "script/Module.h"

namespace {
script::ModuleRegistrar constModule({"Enum/const", {}, nullptr, nullptr});
}  // namespace
