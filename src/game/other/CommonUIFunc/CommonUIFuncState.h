// The state of the module `other/CommonUIFunc`, shared by its files: only the building-name
// cache, empty after every load.
#pragma once

#include "script/ModuleState.h"

#include <string>
#include <unordered_map>

namespace game::commonui {

struct State {
    std::unordered_map<int, std::string> buildingNames;  // city building type to its name
};

script::ModuleState<State>& commonUIState();

}  // namespace game::commonui
