// The start module `main`: the load order of the whole layer, and the modules the host loads
// itself beside it.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace script {
class ModuleLoader;
}

namespace game {

// The start module's load list: 138 entries, one module standing twice.
const std::vector<std::string>& mainLoadList();
// Modules the host loads itself; they lie outside the start module's tree and are not reloaded.
const std::vector<std::string>& hostLoadedModules();

// Names the start order carries that no module of this build answers to, so loading them does
// nothing: their work is data or nothing here (see main.cpp). bootLayer names them once, as
// information; the reload at logout passes them over.
const std::set<std::string, std::less<>>& unbuiltListedModules();

// What the host does at start: load its own modules, then `main`; then it logs the unbuilt names.
void bootLayer(script::ModuleLoader& loader);

}  // namespace game
