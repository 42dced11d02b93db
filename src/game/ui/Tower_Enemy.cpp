// The module `ui/Tower_Enemy`, in its least form: no warnings, the overlay closed.
#include "game/ui/Tower_Enemy.h"

#include "game/UISystem/UIManger.h"

#include "script/Module.h"
#include "script/Registry.h"

void Tower_Enemy_UpdateShowWarning() {
    if (!Tower_Enemy_IsShowRedWarning() && !Tower_Enemy_IsShowBlueWarning()) {
        if (UI_HasPageLayer(kTowerWarningPage)) UI_ClosePageLayerByName(kTowerWarningPage);
    }
}

bool Tower_Enemy_IsShowRedWarning() {
    return false;
}

bool Tower_Enemy_IsShowBlueWarning() {
    return false;
}

namespace {
void load() {
    script::Registry& r = script::Registry::instance();
    r.define<void()>("Tower_Enemy_UpdateShowWarning", Tower_Enemy_UpdateShowWarning);
    r.define<bool()>("Tower_Enemy_IsShowRedWarning", Tower_Enemy_IsShowRedWarning);
    r.define<bool()>("Tower_Enemy_IsShowBlueWarning", Tower_Enemy_IsShowBlueWarning);
}
script::ModuleRegistrar registrar({"ui/Tower_Enemy", {}, load, nullptr});
}  // namespace
