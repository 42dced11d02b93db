// The reload at logout.
#include "game/reload.h"

#include "game/main.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

namespace game {
namespace {

// Reloads a module tree depth first: the names in a module's load list are handled before the
// module itself is unloaded and required again, so it loads on top of fresh ones. One Walk serves
// one pass, and done_ keeps a module that several lists name from being reloaded twice. Library
// names are tested before done_, so they reload at each mention. The recursion relies on load
// lists without cycles, since a name enters done_ only after its list is finished.
class Walk {
  public:
    Walk(script::ModuleLoader& loader, const ReloadSets& sets) : loader_(loader), sets_(sets) {}

    // Gives false only for a name that is neither library, done, in the catalog nor listed as
    // unbuilt. A failure further down is logged by the caller in the recursion and does not stop
    // the siblings or the parent.
    bool reload(const std::string& name, int depth) {
        if (sets_.library.count(name)) {
            loader_.unload(name);
            loader_.require(name);
            done_.insert(name);
            return true;
        }
        if (done_.count(name)) return true;
        const script::ModuleDef* def = loader_.catalog().find(name);
        if (!def && sets_.unbuilt.count(name)) {
            script::log().debug("{}{}... not built", indentFor(depth), name);
            return true;
        }
        if (!def) {
            script::log().error("failed to reaload file({}), with error:{}", name,
                                "no such module in this build");
            return false;
        }
        const std::string indent = indentFor(depth);
        script::log().debug("{}{}", indent, name);
        // The list is copied: a module's load work may not change it, but the catalog may.
        const std::vector<std::string> list = def->loadList;
        for (const std::string& sub : list) {
            if (!reload(sub, depth + 1))
                script::log().error("failed to reload sub file of ({})", name);
        }
        // Tested after the list was walked: an ignored module keeps its own state, yet the modules
        // below it are still reloaded.
        if (sets_.ignore.count(name)) {
            script::log().debug("{}{}... IGNORED", indent, name);
            return true;
        }
        loader_.unload(name);
        loader_.require(name);
        done_.insert(name);
        script::log().debug("{}{}... done", indent, name);
        return true;
    }

  private:
    // Depth 0 gives no indent, depth 1 four spaces, and depth 3 gives "    |    |    ".
    static std::string indentFor(int depth) {
        std::string out;
        for (int i = 1; i < depth; ++i) out += "    |";
        if (depth >= 1) out += "    ";
        return out;
    }

    script::ModuleLoader& loader_;
    // Held by reference, so the sets must outlive the walk.
    const ReloadSets& sets_;
    std::set<std::string, std::less<>> done_;
};

}  // namespace

const ReloadSets& defaultReloadSets() {
    static const ReloadSets sets{
        {"CProto_pb", "CProto1_pb", "protobuf"}, {}, unbuiltListedModules()};
    return sets;
}

// The walk's result is not passed on: the answer is "reload ok" even when modules failed, and only
// the log tells of them.
std::string reloadTree(script::ModuleLoader& loader, const std::string& root,
                       const ReloadSets& sets) {
    script::log().info("[reload_script_files...]");
    Walk(loader, sets).reload(root, 0);
    script::log().info("[reload_script_files...done]");
    return "reload ok";
}

std::string reload_script_files() {
    return reloadTree(script::ModuleLoader::instance(), "main", defaultReloadSets());
}

namespace {
// Loaded by the host itself, outside the start module's tree.
script::ModuleRegistrar reloadModule({"reload",
                                      {},
                                      [] {
                                          script::Registry::instance().define(
                                              byname::reload_script_files, reload_script_files);
                                      },
                                      nullptr});
}  // namespace

}  // namespace game
