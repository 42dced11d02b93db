// The reload at logout: walks the start module's tree depth first and loads every module again,
// so that each one's state starts fresh for the next login.
#pragma once

#include <set>
#include <string>

#include "script/Registry.h"

namespace script {
class ModuleLoader;
}

namespace game {

struct ReloadSets {
    // Reloaded without walking their load lists (the protocol modules).
    std::set<std::string, std::less<>> library;
    // Never reloaded.
    std::set<std::string, std::less<>> ignore;
    // Named by a load list and deliberately not built (game::unbuiltListedModules): passed over
    // without a word. Any other name that no module answers to is an error of the walk.
    std::set<std::string, std::less<>> unbuilt;
};

// The sets the layer uses: the protocol modules as its library, and the start order's unbuilt
// names.
const ReloadSets& defaultReloadSets();

// Reloads `root`'s tree on `loader`; returns "reload ok".
std::string reloadTree(script::ModuleLoader& loader, const std::string& root,
                       const ReloadSets& sets);

// Reloads the start module's tree on the layer's loader; returns "reload ok". Also defined by
// name for the logout loading sequence.
std::string reload_script_files();

}  // namespace game

// Reached by name.
namespace byname {
inline const script::Fn<std::string()> reload_script_files{"reload_script_files"};
}  // namespace byname
