// The module `Cinematic/Cinematic_main`: the tutorial's command table.
#include "game/Cinematic/Cinematic_main.h"

#include "script/Module.h"
#include "script/ModuleState.h"

namespace {

struct CinematicMainState {
    CinematicFunctionList functions;
};

script::ModuleState<CinematicMainState>& state() {
    static auto* s = new script::ModuleState<CinematicMainState>();
    return *s;
}

script::ModuleRegistrar registrar(
    {"Cinematic/Cinematic_main", {}, [] { state().reset(); }, [] { state().drop(); }});

}  // namespace

CinematicFunctionList& Cinematic_Function_List() {
    return state()->functions;
}
