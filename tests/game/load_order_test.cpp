// The start module's load order and the reload walk at logout, over a mirror of the layer's
// tree in which every module records when its load-time work runs.
#include "game/clientVersion/clientVersion.h"
#include "game/main.h"
#include "game/reload.h"
#include "script/KeptGlobals.h"
#include "script/Log.h"
#include "script/ModuleState.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ModuleNames = std::vector<std::string>;

const ModuleNames kEnumTables = {"Enum/Cmd", "Enum/const", "Enum/MailConst", "Enum/enumdata",
                                 "Enum/DataFileType"};

class MirrorTree : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const std::string& name : game::mainLoadList()) add(name, {});
        add("CProto1_pb", {"protobuf", "CProto_pb"});
        add("protobuf", {});
        add("Enum/EnumAutoGenerate", kEnumTables);
        for (const std::string& name : kEnumTables) add(name, {});
        catalog.add(*script::ModuleCatalog::global().find("main"));
    }

    void add(const std::string& name, ModuleNames list) {
        catalog.add({name, std::move(list), [this, name] { order.push_back(name); }, nullptr});
    }

    size_t indexOf(const std::string& name) const {
        return std::find(order.begin(), order.end(), name) - order.begin();
    }
    int countOf(const std::string& name) const {
        return static_cast<int>(std::count(order.begin(), order.end(), name));
    }
    std::string reload() { return game::reloadTree(loader, "main", game::defaultReloadSets()); }

    script::ModuleCatalog catalog;
    script::ModuleLoader loader{catalog};
    ModuleNames order;
};

TEST_F(MirrorTree, StartLoadsEveryModuleOnceInTheStartOrder) {
    ASSERT_EQ(game::mainLoadList().size(), 139u);
    loader.require("main");

    ModuleNames expected = {"CProto_pb", "protobuf", "CProto1_pb"};
    expected.insert(expected.end(), kEnumTables.begin(), kEnumTables.end());
    for (const std::string& name : game::mainLoadList()) {
        if (name == "CProto_pb" || name == "CProto1_pb") continue;
        if (std::find(expected.begin(), expected.end(), name) == expected.end())
            expected.push_back(name);
    }
    EXPECT_EQ(order, expected);
    EXPECT_EQ(countOf("Rezerur/Rezerur_DonationSkill"), 1);
    EXPECT_EQ(order.size(), 138u + 1 + 5);  // the list's modules, the runtime and the five tables
}

// Every name of the layer's load lists is a module the build registers, and every registered
// module is loaded from the host's start.
TEST(LoadLists, EveryNameIsABuiltModuleAndEveryModuleIsLoaded) {
    std::vector<std::string> roots = game::hostLoadedModules();
    roots.push_back("main");
    EXPECT_EQ(script::ModuleCatalog::global().loadListFaults(roots, game::unbuiltListedModules()),
              std::vector<std::string>{});
}

TEST_F(MirrorTree, EachReloadReloadsEveryModuleOnceInTheLoadOrder) {
    loader.require("main");
    const ModuleNames atStart = order;
    for (int pass = 1; pass <= 2; ++pass) {
        order.clear();
        EXPECT_EQ(reload(), "reload ok");
        ModuleNames withoutRuntime = atStart;
        std::erase(withoutRuntime, "protobuf");  // the runtime below CProto1_pb stays
        EXPECT_EQ(order, withoutRuntime) << "pass " << pass;
        EXPECT_EQ(countOf("Rezerur/Rezerur_DonationSkill"), 1);
    }
    EXPECT_EQ(loader.loadCount("main"), 3);
    EXPECT_EQ(loader.loadCount("protobuf"), 1);
}

TEST_F(MirrorTree, ProtocolAndConstantTablesComeFirstInAReload) {
    loader.require("main");
    order.clear();
    reload();
    EXPECT_LT(indexOf("CProto_pb"), indexOf("CProto1_pb"));
    EXPECT_EQ(countOf("protobuf"), 0);
    for (const std::string& table : kEnumTables)
        EXPECT_LT(indexOf(table), indexOf("Enum/EnumAutoGenerate")) << table;
    EXPECT_LT(indexOf("Enum/EnumAutoGenerate"), indexOf("Util"));
}

TEST_F(MirrorTree, AMissingModuleIsLoggedAndItsSiblingsAndParentStillReload) {
    loader.require("main");
    catalog.remove("ui/Vip");
    order.clear();
    script::LogCapture capture;
    EXPECT_EQ(reload(), "reload ok");
    EXPECT_EQ(capture.count("failed to reaload file(ui/Vip), with error:"), 1);
    EXPECT_EQ(capture.count("failed to reload sub file of (main)"), 1);
    EXPECT_EQ(countOf("ui/Soldier_Overview"), 1);  // the sibling after it
    EXPECT_EQ(loader.loadCount("main"), 2);
    EXPECT_TRUE(capture.contains("[reload_script_files...done]"));
}

// The start order's names that are deliberately not built: the walk passes them over without a
// line above debug, and reloads what stands around them.
TEST_F(MirrorTree, AnUnbuiltListedModuleIsPassedOverInSilence) {
    loader.require("main");
    for (const std::string& name : game::unbuiltListedModules()) catalog.remove(name);
    order.clear();
    script::LogCapture capture;
    EXPECT_EQ(reload(), "reload ok");
    EXPECT_EQ(capture.linesAtLeast(spdlog::level::warn), ModuleNames{});
    EXPECT_EQ(capture.count("failed to"), 0);
    EXPECT_EQ(capture.count("ui/MainLevel... not built"), 1);  // at debug
    EXPECT_EQ(countOf("ui/MainLevel"), 0);
    EXPECT_EQ(countOf("Cinematic/Guide_Func_ID"), 1);  // after the guides' step scripts
    EXPECT_EQ(loader.loadCount("main"), 2);
}

// The tree's lines are indented by depth and written at debug level: at the default level a
// return to the login says only that the reload began and ended.
TEST_F(MirrorTree, ReloadLinesAreIndentedByDepthAtDebugLevel) {
    loader.require("main");
    script::LogCapture capture;
    reload();
    const ModuleNames lines = capture.lines();
    auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("[reload_script_files...]"));
    EXPECT_TRUE(has("main"));
    EXPECT_TRUE(has("    Enum/EnumAutoGenerate"));
    EXPECT_TRUE(has("    |    Enum/Cmd... done"));
    EXPECT_TRUE(has("    Enum/EnumAutoGenerate... done"));
    EXPECT_TRUE(has("main... done"));
    EXPECT_EQ(capture.linesAtLeast(spdlog::level::info),
              (ModuleNames{"[reload_script_files...]", "[reload_script_files...done]"}));
}

TEST_F(MirrorTree, AnIgnoredModuleIsNotReloaded) {
    loader.require("main");
    order.clear();
    game::ReloadSets sets = game::defaultReloadSets();
    sets.ignore.insert("Util");
    script::LogCapture capture;
    game::reloadTree(loader, "main", sets);
    EXPECT_EQ(countOf("Util"), 0);
    EXPECT_TRUE(capture.contains("    Util... IGNORED"));
}

// A module with state, a kept global and a function it hands out by name.
struct CounterState {
    int presses = 0;
};
script::ModuleState<CounterState> s_counter;

TEST(ReloadState, StateStartsFreshKeptGlobalsStayAndNamesReachTheNewDefinition) {
    polis::test::Harness harness({.boot = false});
    script::ModuleCatalog catalog;
    int definitions = 0;
    catalog.add({"counter",
                 {},
                 [&] {
                     s_counter.reset();
                     script::KeptGlobals::instance().keep<int>("g_keptCounter", 0);
                     const int generation = ++definitions;
                     script::Registry::instance().define<int()>("Counter_Press", [generation] {
                         ++script::KeptGlobals::instance().keep<int>("g_keptCounter");
                         return ++s_counter->presses * 100 + generation;
                     });
                 },
                 nullptr});
    catalog.add({"main", {"counter"}, nullptr, nullptr});
    script::ModuleLoader loader(catalog);
    loader.require("main");

    const script::FuncName press("Counter_Press");  // as the host keeps it
    EXPECT_EQ(press.call<int()>(), 101);
    EXPECT_EQ(press.call<int()>(), 201);
    game::reloadTree(loader, "main", game::defaultReloadSets());
    EXPECT_EQ(press.call<int()>(), 102);  // fresh state, second definition
    EXPECT_EQ(*script::KeptGlobals::instance().find<int>("g_keptCounter"), 3);
}

// The unbuilt names are said once, at start, as information; the reload of a logout logs no
// error line.
TEST(LayerBoot, TheStartNamesTheUnbuiltModulesOnceAndTheReloadLogsNoError) {
    script::LogCapture capture;
    polis::test::Harness harness;
    EXPECT_EQ(capture.count("start order: 11 listed modules are not built, by design"), 1);
    EXPECT_EQ(capture.count("Cinematic/Script_Guide_Building, Cinematic/Script_Guide_Newbie"), 1);
    EXPECT_EQ(capture.linesAtLeast(spdlog::level::err), ModuleNames{});
    capture.clear();
    EXPECT_EQ(script::Registry::instance().call<std::string()>("reload_script_files"), "reload ok");
    EXPECT_TRUE(capture.contains("[reload_script_files...done]"));
    EXPECT_EQ(capture.linesAtLeast(spdlog::level::err), ModuleNames{});
    EXPECT_EQ(capture.count("... not built"), 11);  // at debug, one a name
}

TEST(LayerBoot, TheBuiltLayerLoadsAndReloadsByName) {
    polis::test::Harness harness;
    EXPECT_EQ(g_ClientVersion_CurrVersion, "2.2.999");
    EXPECT_TRUE(harness.loader().isLoaded("main"));
    EXPECT_TRUE(harness.loader().isLoaded("reload"));
    g_ClientVersion_CurrVersion = "changed";
    EXPECT_EQ(script::Registry::instance().call<std::string()>("reload_script_files"), "reload ok");
    EXPECT_EQ(g_ClientVersion_CurrVersion, "2.2.999");
    harness.runFrames(3);
}

}  // namespace
