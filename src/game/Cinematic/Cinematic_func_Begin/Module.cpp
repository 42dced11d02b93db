// The module `Cinematic/Cinematic_func_Begin`: its state, and its load, which enters the
// opening's commands in the runner's table and defines the names other modules call.
#include "game/Cinematic/Cinematic_func_Begin/Module.h"
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Cinematic/Cinematic_func_Begin/State.h"

#include "script/Module.h"
#include "script/Registry.h"

namespace cinematic_begin {

script::ModuleState<BeginState>& beginState() {
    static auto* s = new script::ModuleState<BeginState>();
    return *s;
}

}  // namespace cinematic_begin

namespace {

void loadCinematicBegin() {
    cinematic_begin::beginState().reset();
    Cinematic_func_Begin_AddArmyCommands();
    Cinematic_func_Begin_AddStoryCommands();
    Cinematic_func_Begin_AddNamingCommands();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Cinematic_func_Begin_SetInputNameSuc, Cinematic_func_Begin_SetInputNameSuc);
    r.define(byname::Cinematic_SelectGod_Recv, Cinematic_SelectGod_Recv);
    r.define(byname::Cinematic_TimeOver, Cinematic_TimeOver);
}

script::ModuleRegistrar cinematicBeginModule({"Cinematic/Cinematic_func_Begin",
                                              {"Cinematic/Cinematic_main"},
                                              loadCinematicBegin,
                                              [] { cinematic_begin::beginState().drop(); }});

}  // namespace
