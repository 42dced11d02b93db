// The module `ui/Tower_Enemy`: the red warning flag.
#include "game/ui/Tower_Enemy.h"

#include "script/Module.h"
#include "script/ModuleState.h"

namespace {

struct TowerState {
    bool red = false;
};

script::ModuleState<TowerState>& state() {
    static auto* s = new script::ModuleState<TowerState>();
    return *s;
}

script::ModuleRegistrar registrar(
    {"ui/Tower_Enemy", {}, [] { state().reset(); }, [] { state().drop(); }});

}  // namespace

void Tower_Enemy_SetShowRedWarning(bool on) {
    state()->red = on;
}

bool Tower_Enemy_IsShowRedWarning() {
    return state()->red;
}
