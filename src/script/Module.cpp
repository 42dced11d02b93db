// Modules of the layer: the catalog and the loader.
#include "script/Module.h"

#include "script/Log.h"

namespace script {

ModuleCatalog& ModuleCatalog::global() {
    static ModuleCatalog catalog;
    return catalog;
}

void ModuleCatalog::add(ModuleDef def) {
    // A copy, so the key and the stored def each own the name; moving def.name into the key would
    // empty the def's own.
    std::string name = def.name;
    modules_.insert_or_assign(std::move(name), std::move(def));
}

void ModuleCatalog::remove(std::string_view name) {
    if (auto it = modules_.find(name); it != modules_.end()) modules_.erase(it);
}

// The pointer leads into the map: adding other modules leaves it valid, removing this one does
// not.
const ModuleDef* ModuleCatalog::find(std::string_view name) const {
    auto it = modules_.find(name);
    return it == modules_.end() ? nullptr : &it->second;
}

std::vector<std::string> ModuleCatalog::loadListFaults(
    const std::vector<std::string>& roots,
    const std::set<std::string, std::less<>>& unbuilt) const {
    std::vector<std::string> faults;
    for (const std::string& name : unbuilt) {
        if (find(name)) faults.push_back("'" + name + "' is built but listed as unbuilt");
    }
    std::set<std::string, std::less<>> reached;
    std::vector<std::pair<std::string, std::string>> pending;  // (name, the list it stands in)
    for (const std::string& root : roots) pending.emplace_back(root, "the host's start");
    while (!pending.empty()) {
        auto [name, from] = std::move(pending.back());
        pending.pop_back();
        // Stops cycles and repeats. Only modules found in the catalog enter `reached`, so an
        // absent name standing in two lists gives two faults, one for each list.
        if (reached.count(name)) continue;
        const ModuleDef* def = find(name);
        if (!def) {
            if (unbuilt.count(name)) continue;
            faults.push_back("'" + name + "' in " + from + " is no module of the build");
            continue;
        }
        reached.insert(name);
        for (const std::string& sub : def->loadList)
            pending.emplace_back(sub, "the load list of '" + name + "'");
    }
    for (const auto& [name, def] : modules_) {
        if (!reached.count(name)) faults.push_back("module '" + name + "' is loaded by no list");
    }
    return faults;
}

ModuleRegistrar::ModuleRegistrar(ModuleDef def) {
    ModuleCatalog::global().add(std::move(def));
}

ModuleLoader& ModuleLoader::instance() {
    static ModuleLoader loader(ModuleCatalog::global());
    return loader;
}

bool ModuleLoader::require(std::string_view name) {
    if (isLoaded(name)) return true;
    const ModuleDef* def = catalog_->find(name);
    if (!def) {
        log().debug("module '{}' is not built in; skipped", name);
        return false;
    }
    // Catches cycles: if A lists B and B lists A, the inner require("A") fails here, B still
    // finishes loading, then A does.
    if (loading_.count(name)) {
        log().error("module '{}' loads itself through its own load list; skipped", name);
        return false;
    }
    loading_.emplace(name);
    // Results are ignored: a listed module that is absent or refused does not keep this one from
    // loading.
    for (const std::string& sub : def->loadList) require(sub);
    // The name is still in `loading_` and not yet in `loaded_` here, so a load function that
    // requires its own module gets false instead of recursing.
    if (def->load) def->load();
    loading_.erase(loading_.find(name));
    loaded_.emplace(name);
    // Unloading leaves this count alone, so load, unload and load again gives 2.
    ++loadCounts_[std::string(name)];
    return true;
}

void ModuleLoader::unload(std::string_view name) {
    auto it = loaded_.find(name);
    if (it == loaded_.end()) return;
    // `name` may view the set's own element (unloadAll passes one): keep the node until the
    // hook has been found.
    auto node = loaded_.extract(it);
    // The module already counts as not loaded when its hook runs. Modules in its load list, and
    // those that list it, stay loaded.
    if (const ModuleDef* def = catalog_->find(node.value()); def && def->unload) def->unload();
}

// Goes in name order, not in reverse load order, so a hook cannot rely on the modules it lists
// being loaded still.
void ModuleLoader::unloadAll() {
    while (!loaded_.empty()) unload(*loaded_.begin());
}

int ModuleLoader::loadCount(std::string_view name) const {
    auto it = loadCounts_.find(name);
    return it == loadCounts_.end() ? 0 : it->second;
}

}  // namespace script
