// The constant module `Enum/MailConst`: its values are all in the header, so loading does nothing.
#include "game/Enum/MailConst.h"

#include "script/Module.h"

namespace {
script::ModuleRegistrar mailConstModule({"Enum/MailConst", {}, nullptr, nullptr});
}  // namespace
