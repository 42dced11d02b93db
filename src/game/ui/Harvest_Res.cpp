// The module `ui/Harvest_Res`: so far the previous-amount table.
#include "game/ui/Harvest_Res.h"

#include "script/Module.h"
#include "script/ModuleState.h"

namespace {

struct State {
    std::unordered_map<int, double> previousAmounts;
};

script::ModuleState<State>& state() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

script::ModuleRegistrar registrar(
    {"ui/Harvest_Res", {}, [] { state().reset(); }, [] { state().drop(); }});

}  // namespace

std::unordered_map<int, double>& g_Harvest_Res_PerNum() {
    return state()->previousAmounts;
}
