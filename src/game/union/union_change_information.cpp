// The module `union/union_change_information`: the alliance's chosen flag.
#include "game/union/union_change_information.h"

#include "script/Module.h"

int& g_curFlag() {
    static int flag = 1;
    return flag;
}

namespace {
script::ModuleRegistrar registrar(
    {"union/union_change_information", {}, [] { g_curFlag() = 1; }, nullptr});
}  // namespace
