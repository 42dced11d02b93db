// The module `ui/Tower_Enemy`, in its least form: the red warning flag, the overlay closed while
// no warning shows.
#include "game/ui/Tower_Enemy.h"

#include "game/UISystem/UIManger.h"

#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

// Holds one red flag in module state and closes the warning overlay while neither colour is
// raised. Tower_Enemy_UpdateShowWarning only closes the page here and does not open it.
struct TowerState {
    bool red = false;
};

script::ModuleState<TowerState>& state() {
    // Allocated on first use and never deleted, so it stays usable while other statics are
    // destroyed.
    static auto* s = new script::ModuleState<TowerState>();
    return *s;
}

void load() {
    state().reset();
    script::Registry& r = script::Registry::instance();
    r.define<void()>("Tower_Enemy_UpdateShowWarning", Tower_Enemy_UpdateShowWarning);
    r.define<bool()>("Tower_Enemy_IsShowRedWarning", Tower_Enemy_IsShowRedWarning);
    r.define<bool()>("Tower_Enemy_IsShowBlueWarning", Tower_Enemy_IsShowBlueWarning);
}

script::ModuleRegistrar registrar({"ui/Tower_Enemy", {}, load, [] { state().drop(); }});

}  // namespace

void Tower_Enemy_SetShowRedWarning(bool on) {
    state()->red = on;
}

bool Tower_Enemy_IsShowRedWarning() {
    return state()->red;
}

bool Tower_Enemy_IsShowBlueWarning() {
    // Blue is constantly false, so the red flag alone decides whether the overlay may stay.
    return false;
}

void Tower_Enemy_UpdateShowWarning() {
    if (Tower_Enemy_IsShowRedWarning() || Tower_Enemy_IsShowBlueWarning()) return;
    if (UI_HasPageLayer(kTowerWarningPage)) UI_ClosePageLayerByName(kTowerWarningPage);
}
