// The host's kinds of HTTP answer: a module with no state, loaded in its place in the start order.
#include "game/NetworkConstants.h"

#include "script/Module.h"

namespace {
script::ModuleRegistrar networkConstantsModule({"NetworkConstants", {}, nullptr, nullptr});
}  // namespace
