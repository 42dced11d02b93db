// The module `Cinematic/Guide_Func_ID`: the guide scripts by guide id. The table starts empty:
// the guide script modules that build the scripts add them when they load.
#include "game/Cinematic/Guide_Func_ID.h"

#include "script/Module.h"
#include "script/ModuleState.h"

namespace {

struct State {
    std::unordered_map<int, CinematicScript> scripts;
};

script::ModuleState<State>& state() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

script::ModuleRegistrar registrar(
    {"Cinematic/Guide_Func_ID", {}, [] { state().reset(); }, nullptr});

}  // namespace

std::unordered_map<int, CinematicScript>& Guide_Func_ID_Table() {
    return state()->scripts;
}

CinematicScript Guide_Func_ID_GetScript(int guideId) {
    auto it = state()->scripts.find(guideId);
    return it == state()->scripts.end() ? nullptr : it->second;
}
