// The guides' helper module: it holds the army a guide keeps on screen, set when an army of the
// player's own sets out.
#include "game/Cinematic/Guide_SpecialProcessFunc.h"

#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

struct GuideLockState {
    int lockScreenArmyUid = 0;
};

script::ModuleState<GuideLockState>& state() {
    static auto* s = new script::ModuleState<GuideLockState>();
    return *s;
}

void load() {
    state().reset();
    script::Registry::instance().define<void(int)>("Guide_SpecialProcessFunc_SetLockScreenArmyUID",
                                                   Guide_SpecialProcessFunc_SetLockScreenArmyUID);
}

script::ModuleRegistrar registrar({"Cinematic/Guide_SpecialProcessFunc", {}, load, nullptr});

}  // namespace

void Guide_SpecialProcessFunc_SetLockScreenArmyUID(int armyUid) {
    state()->lockScreenArmyUid = armyUid;
}

int Guide_SpecialProcessFunc_GetLockScreenArmyUID() {
    return state()->lockScreenArmyUid;
}
