// Modules of the layer: a name, a load list and a load function. The catalog holds every module
// compiled into the binary; the loader knows which are loaded and loads each at most once.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace script {

struct ModuleDef {
    std::string name;                   // its path in the layer, e.g. "ui/Loading"
    std::vector<std::string> loadList;  // modules it loads, in order, before its own work
    std::function<void()> load;         // define functions, reset state, register handlers
    std::function<void()> unload;       // optional: drop state before the module loads again
};

class ModuleCatalog {
  public:
    // The modules compiled into this binary; each module's file adds itself at start-up.
    static ModuleCatalog& global();

    // Adds `def`; a later module of the same name replaces the earlier one.
    void add(ModuleDef def);
    void remove(std::string_view name);
    const ModuleDef* find(std::string_view name) const;
    size_t size() const { return modules_.size(); }
    // What is wrong with the load lists reached from `roots`: each name that no module of the
    // catalog has (naming where it stands) unless it is one of `unbuilt`, each of `unbuilt` that
    // is built after all, then each module that no list reaches.
    std::vector<std::string> loadListFaults(
        const std::vector<std::string>& roots,
        const std::set<std::string, std::less<>>& unbuilt = {}) const;

  private:
    std::map<std::string, ModuleDef, std::less<>> modules_;
};

// Adds a module to the global catalog while the program starts.
struct ModuleRegistrar {
    explicit ModuleRegistrar(ModuleDef def);
};

class ModuleLoader {
  public:
    explicit ModuleLoader(const ModuleCatalog& catalog) : catalog_(&catalog) {}
    // The layer's loader, over the global catalog.
    static ModuleLoader& instance();

    // Loads `name` unless it is loaded already: first every module of its load list, then its
    // own work. A module that is not in the catalog is skipped; the result says whether `name`
    // is loaded afterwards.
    bool require(std::string_view name);
    // Forgets that `name` is loaded, dropping its state, so the next require runs it again.
    void unload(std::string_view name);
    void unloadAll();

    bool isLoaded(std::string_view name) const { return loaded_.count(name) > 0; }
    bool anyLoaded() const { return !loaded_.empty(); }
    const ModuleCatalog& catalog() const { return *catalog_; }
    // How often each module's load-time work has run since this loader was made.
    int loadCount(std::string_view name) const;

  private:
    const ModuleCatalog* catalog_;
    std::set<std::string, std::less<>> loaded_;
    std::set<std::string, std::less<>> loading_;
    std::map<std::string, int, std::less<>> loadCounts_;
};

}  // namespace script
