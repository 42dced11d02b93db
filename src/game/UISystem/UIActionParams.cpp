// The module of the open movements' figures: constants only, nothing to set at load.
#include "game/UISystem/UIActionParams.h"

#include "script/Module.h"

namespace {
script::ModuleRegistrar uiActionParamsModule({"UISystem/UIActionParams", {}, [] {}, nullptr});
}  // namespace
