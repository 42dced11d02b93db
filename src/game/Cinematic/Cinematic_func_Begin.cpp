// The module `Cinematic/Cinematic_func_Begin`: the kept name of the naming step.
#include "game/Cinematic/Cinematic_func_Begin.h"

#include "game/Util.h"
#include "qorex/CAccountData.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

// Keeps the name last sent for a rename and writes it to the account once the rename succeeds. The
// name must be set before the success call, which can also be reached through the registry. Both
// work on one module state, emptied at load.
struct State {
    std::string inputName;
};

script::ModuleState<State>& state() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

script::ModuleRegistrar registrar({"Cinematic/Cinematic_func_Begin",
                                   {},
                                   [] {
                                       state().reset();
                                       script::Registry::instance().define<void()>(
                                           "Cinematic_func_Begin_SetInputNameSuc",
                                           [] { Cinematic_func_Begin_SetInputNameSuc(); });
                                   },
                                   [] { state().drop(); }});

}  // namespace

void Cinematic_func_Begin_SetInputNameCache(std::string_view name) {
    state()->inputName = std::string(name);
}

const std::string& Cinematic_func_Begin_GetInputNameCache() {
    return state()->inputName;
}

void Cinematic_func_Begin_SetInputNameSuc() {
    qorex::CAccountData* account = GetAccountData();
    // An empty name counts as none, so Name is left alone. The kept name is not cleared, so a
    // repeated success writes it again.
    if (account && !state()->inputName.empty()) account->SetStringParam("Name", state()->inputName);
}
