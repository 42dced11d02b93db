// The module of the open movements' figures: constants only, nothing to set at load.
#include "game/UISystem/UIActionParams.h"

#include "script/Module.h"

namespace {
script::ModuleRegistrar registrar({"UISystem/UIActionParams", {}, [] {}, nullptr});
}  // namespace
