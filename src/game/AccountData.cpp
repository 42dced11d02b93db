// The module `AccountData`: resource amounts by kind, empty after every load.
#include "game/AccountData.h"

#include "script/Module.h"
#include "script/ModuleState.h"

#include <unordered_map>

namespace {

struct State {
    std::unordered_map<int, double> resources;  // resource kind to the amount held
};

script::ModuleState<State>& state() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

script::ModuleRegistrar registrar({"AccountData", {}, [] { state().reset(); }, nullptr});

}  // namespace

void AccountData_SetResNumByType(int resType, double amount) {
    state()->resources[resType] = amount;
}

double AccountData_GetResNumByType(int resType) {
    const auto& resources = state()->resources;
    auto it = resources.find(resType);
    return it == resources.end() ? 0 : it->second;
}
