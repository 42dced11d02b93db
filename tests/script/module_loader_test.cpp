// Loading modules: each at most once, its load list before its own work, unknown ones skipped.
#include "script/Module.h"
#include "script/ModuleState.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ModuleLoaderTest, LoadsTheListFirstAndEachModuleOnce) {
    std::vector<std::string> order;
    script::ModuleCatalog catalog;
    auto add = [&](std::string name, std::vector<std::string> list) {
        catalog.add({name, std::move(list), [&order, name] { order.push_back(name); }, nullptr});
    };
    add("a", {});
    add("b", {"a"});
    add("root", {"a", "b", "missing", "a"});
    script::ModuleLoader loader(catalog);

    EXPECT_TRUE(loader.require("root"));
    EXPECT_FALSE(loader.require("missing"));
    EXPECT_TRUE(loader.require("b"));
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "root"}));

    loader.unload("a");
    EXPECT_TRUE(loader.require("root"));  // still loaded: its list is not walked again
    EXPECT_FALSE(loader.isLoaded("a"));
    EXPECT_TRUE(loader.require("a"));
    EXPECT_EQ(loader.loadCount("a"), 2);
}

TEST(ModuleLoaderTest, AModuleThatListsItselfIsNotLoadedForever) {
    script::ModuleCatalog catalog;
    int loads = 0;
    catalog.add({"loop", {"loop"}, [&] { ++loads; }, nullptr});
    script::ModuleLoader loader(catalog);
    EXPECT_TRUE(loader.require("loop"));
    EXPECT_EQ(loads, 1);
}

struct Counter {
    int value = 3;
    static inline int destroyed = 0;
    ~Counter() { ++destroyed; }
};

TEST(ModuleStateTest, ResetDestroysTheOldStateAndStartsFromInitialValues) {
    script::ModuleState<Counter> state;
    state->value = 9;
    Counter::destroyed = 0;
    state.reset();
    EXPECT_EQ(Counter::destroyed, 1);
    EXPECT_EQ(state->value, 3);
}

TEST(ModuleLoaderTest, UnloadAllRunsTheUnloadHookOfEveryModuleWhateverItsNameLength) {
    // Names of 16 characters and more live outside the string itself: the set's element is
    // freed while its name is still needed.
    script::ModuleCatalog catalog;
    std::vector<std::string> unloaded;
    const std::vector<std::string> names = {"a", "ui/BuildingFuncMenu", "SceneMap/worldmap_view"};
    for (const std::string& name : names)
        catalog.add({name, {}, nullptr, [&unloaded, name] { unloaded.push_back(name); }});
    script::ModuleLoader loader(catalog);
    for (const std::string& name : names) ASSERT_TRUE(loader.require(name));
    loader.unloadAll();
    std::sort(unloaded.begin(), unloaded.end());
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(unloaded, expected);
    for (const std::string& name : names) EXPECT_FALSE(loader.isLoaded(name));
}

}  // namespace

// The load lists as written against the modules the build registers: a misspelled name is
// named with the list it stands in, and the module it meant is then reached by no list.
TEST(ModuleCatalogTest, LoadListFaultsNameEachUnknownAndEachUnreachedModule) {
    struct Case {
        const char* what;
        std::vector<std::string> mainList;
        std::vector<std::string> faults;
    };
    const std::vector<Case> cases = {
        {"good", {"ui/Trade_View", "ui/Trade_Info"}, {}},
        {"misspelled",
         {"ui/Trade_View", "ui/Trade_lnfo"},
         {"'ui/Trade_lnfo' in the load list of 'main' is no module of the build",
          "module 'ui/Trade_Info' is loaded by no list"}},
    };
    for (const Case& c : cases) {
        script::ModuleCatalog catalog;
        catalog.add({"main", c.mainList, nullptr, nullptr});
        catalog.add({"ui/Trade_View", {"Util"}, nullptr, nullptr});
        catalog.add({"ui/Trade_Info", {}, nullptr, nullptr});
        catalog.add({"Util", {}, nullptr, nullptr});
        EXPECT_EQ(catalog.loadListFaults({"main"}), c.faults) << c.what;
    }
}

TEST(ModuleCatalogTest, AListedUnbuiltNameIsNoFaultUntilItIsBuilt) {
    script::ModuleCatalog catalog;
    catalog.add({"main", {"ui/MainLevel", "Util"}, nullptr, nullptr});
    catalog.add({"Util", {}, nullptr, nullptr});
    EXPECT_TRUE(catalog.loadListFaults({"main"}, {"ui/MainLevel"}).empty());
    catalog.add({"ui/MainLevel", {}, nullptr, nullptr});
    EXPECT_EQ(catalog.loadListFaults({"main"}, {"ui/MainLevel"}),
              std::vector<std::string>{"'ui/MainLevel' is built but listed as unbuilt"});
}
