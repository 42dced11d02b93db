// Calls by name: definition, replacement, missing names and wrong signatures.
#include "script/Registry.h"
#include "script/KeptGlobals.h"
#include "script/Log.h"
#include "tests/support/RegistryFaults.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using script::FuncName;
using script::Registry;

// Each test starts with the one process-wide registry cleared. There is no teardown, so what a
// test defines stays there until the next SetUp. A clear does not forget which missing names were
// already logged, so a test that counts those lines needs a name of its own.
class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override { Registry::instance().clear(); }
    Registry& reg = Registry::instance();
};

TEST_F(RegistryTest, CallsTheDefinitionInForceAndALaterOneReplacesIt) {
    reg.define<int(int, int)>("Add", [](int a, int b) { return a + b; });
    EXPECT_EQ(reg.call<int(int, int)>("Add", 2, 3), 5);
    // The same two arguments tell the definitions apart: 2 + 3 gives 5 from the first, 2 * 3 gives
    // 6 from the second.
    reg.define<int(int, int)>("Add", [](int a, int b) { return a * b; });
    EXPECT_EQ(reg.call<int(int, int)>("Add", 2, 3), 6);
}

TEST_F(RegistryTest, AMissingNameIsLoggedOnceAndTheCallDoesNothing) {
    script::LogCapture capture;
    FuncName name("Nowhere_Defined");
    for (int i = 0; i < 3; ++i) {
        // Both routes are tried, the kept name and the registry by text. Three rounds make six
        // failed calls, which share one logged line. A void call answers false, a call with a
        // result answers nullopt.
        EXPECT_FALSE(name.call<void(int64_t)>(int64_t{7}));
        EXPECT_EQ(reg.call<int()>("Nowhere_Defined"), std::nullopt);
    }
    EXPECT_EQ(capture.count("Nowhere_Defined"), 1);
}

TEST_F(RegistryTest, AMissingNameIsLoggedOncePerProcessAndAgainOnlyAfterADefinition) {
    script::LogCapture capture;
    FuncName name("Nowhere_Defined_Across_Starts");
    EXPECT_FALSE(name.call<void()>());
    reg.clear();  // a fresh start of the layer, as each harness makes
    EXPECT_FALSE(name.call<void()>());
    EXPECT_EQ(capture.count("Nowhere_Defined_Across_Starts"), 1);
    // Defining the name arms the log again, even though the definition is taken away before the
    // next call. That call therefore adds the second line, where the one after the clear added
    // none.
    reg.define<void()>("Nowhere_Defined_Across_Starts", [] {});
    reg.undefine("Nowhere_Defined_Across_Starts");
    EXPECT_FALSE(name.call<void()>());
    EXPECT_EQ(capture.count("Nowhere_Defined_Across_Starts"), 2);
}

TEST_F(RegistryTest, AWrongSignatureIsLoggedAndSkipped) {
    const polis::test::RegistryFaultsAllowed wrongSignatureOnPurpose;
    script::LogCapture capture;
    int calls = 0;
    reg.define<void(int64_t)>("OnTimer", [&](int64_t) { ++calls; });
    // The signature has to match exactly: an int is not widened to the int64_t of the definition.
    // Both wrong calls are skipped and share one logged line, and the definition stays usable for
    // the right call below.
    EXPECT_FALSE(reg.call<void(int)>("OnTimer", 1));
    EXPECT_FALSE(reg.call<void(int)>("OnTimer", 1));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(capture.count("OnTimer"), 1);
    EXPECT_TRUE(reg.call<void(int64_t)>("OnTimer", int64_t{1}));
    EXPECT_EQ(calls, 1);
}

TEST_F(RegistryTest, ANameKeptBeforeItsDefinitionReachesEachLaterDefinition) {
    // The name is made while nothing is defined and looks up the definition in force at each call,
    // so it follows "first", then "second", then nothing after the undefine.
    FuncName kept("Later");
    EXPECT_FALSE(kept.defined());
    reg.define<std::string()>("Later", [] { return std::string("first"); });
    EXPECT_EQ(kept.call<std::string()>(), "first");
    reg.define<std::string()>("Later", [] { return std::string("second"); });
    EXPECT_EQ(kept.call<std::string()>(), "second");
    reg.undefine("Later");
    EXPECT_EQ(kept.call<std::string()>(), std::nullopt);
}

TEST_F(RegistryTest, AnEmptyNameCallsNothingSilently) {
    script::LogCapture capture;
    FuncName none("");
    EXPECT_TRUE(none.empty());
    // Unlike a missing name, an empty one leaves no line in the log, though the call answers false
    // just the same.
    EXPECT_FALSE(none.call<void()>());
    EXPECT_TRUE(capture.lines().empty());
}

TEST(KeptGlobalsTest, SetOnlyWhenAbsent) {
    auto& globals = script::KeptGlobals::instance();
    globals.clear();
    // keep hands back a reference to the stored value: it is created as 1, then set to 5. The
    // second keep finds it and ignores its own initial 1; only after the erase does the initial
    // value count again.
    globals.keep<int>("g_counter", 1) = 5;
    EXPECT_EQ(globals.keep<int>("g_counter", 1), 5);
    globals.erase("g_counter");
    EXPECT_EQ(globals.keep<int>("g_counter", 1), 1);
}

TEST_F(RegistryTest, AFunctionThatRedefinesItsOwnNameFinishesOnWhatItStartedWith) {
    // What the running callable captured must live until it returns.
    struct Marker {
        bool* destroyed;
        ~Marker() { *destroyed = true; }
    };
    bool destroyed = false;
    // Starts as true so that the check for false also proves the body ran to its last line.
    bool destroyedWhileRunning = true;
    auto marker = std::make_shared<Marker>(&destroyed);
    // The marker is captured by value, so the callable shares its ownership; the flags are
    // captured by reference and outlive the call.
    script::Registry::instance().define<void()>("Reg_SelfRedefine", [&, marker] {
        script::Registry::instance().define<void()>("Reg_SelfRedefine", [] {});
        destroyedWhileRunning = destroyed;
    });
    // Drops the test's own share. From here the marker lives exactly as long as the callable that
    // captured it, so the flag tells when that callable is freed.
    marker.reset();
    EXPECT_TRUE(FuncName("Reg_SelfRedefine").call<void()>());
    EXPECT_FALSE(destroyedWhileRunning);
    EXPECT_TRUE(destroyed) << "the old callable goes once its call has returned";
}

// What a running callable captured, reporting when it goes.
struct GoneMarker {
    explicit GoneMarker(bool* d) : destroyed(d) {}
    ~GoneMarker() { *destroyed = true; }
    bool* destroyed;
};

TEST_F(RegistryTest, ACallerRedefinedByWhatItCallsFinishesOnWhatItStartedWith) {
    bool destroyed = false;
    bool destroyedWhileRunning = true;
    auto marker = std::make_shared<GoneMarker>(&destroyed);
    // Here the replacement happens one call deeper: Reg_Outer is redefined while it waits for
    // Reg_Inner. Freeing the old callable as soon as Reg_Inner returns would be too early, since
    // Reg_Outer still has a line to run.
    reg.define<void()>("Reg_Inner",
                       [] { Registry::instance().define<void()>("Reg_Outer", [] {}); });
    reg.define<void()>("Reg_Outer", [&, marker] {
        FuncName("Reg_Inner").call<void()>();
        destroyedWhileRunning = destroyed;
    });
    marker.reset();
    EXPECT_TRUE(FuncName("Reg_Outer").call<void()>());
    EXPECT_FALSE(destroyedWhileRunning);
    EXPECT_TRUE(destroyed);
}

TEST_F(RegistryTest, ARecursiveCallThatRedefinesItsNameLeavesTheOuterCallsWhatTheyRun) {
    bool destroyed = false;
    std::vector<bool> destroyedWhileRunning;
    auto marker = std::make_shared<GoneMarker>(&destroyed);
    const FuncName name("Reg_Recursive");
    reg.define<void(int)>("Reg_Recursive", [&, marker](int depth) {
        // Depths 0, 1 and 2 call on and depth 3 redefines the name. All four calls run the same
        // replaced callable, and each records the flag on its way out, the deepest first, so the
        // callable must outlast the call at depth 0.
        if (depth < 3) {
            name.call<void(int)>(depth + 1);
        } else {
            Registry::instance().define<void(int)>("Reg_Recursive", [](int) {});
        }
        destroyedWhileRunning.push_back(destroyed);
    });
    marker.reset();
    EXPECT_TRUE(name.call<void(int)>(0));
    EXPECT_EQ(destroyedWhileRunning, std::vector<bool>(4, false));
    EXPECT_TRUE(destroyed);
}

TEST_F(RegistryTest, AThrowingCallStillFreesWhatItReplaced) {
    bool destroyed = false;
    auto marker = std::make_shared<GoneMarker>(&destroyed);
    // The replacement comes before the throw, so the old callable is already waiting to be freed
    // when the exception leaves it. The exception reaches the caller, and the freeing has to
    // happen on that path too.
    reg.define<void()>("Reg_Throws", [marker] {
        Registry::instance().define<void()>("Reg_Throws", [] {});
        throw std::runtime_error("fails");
    });
    marker.reset();
    EXPECT_THROW(FuncName("Reg_Throws").call<void()>(), std::runtime_error);
    EXPECT_TRUE(destroyed);
    // No call is left counted as running: a replacement now frees at once.
    bool second = false;
    // A fresh marker owned by the callable alone. Were the call that threw still counted as
    // running, the next define would hold this callable back and the flag would stay false.
    reg.define<void()>("Reg_Throws", [m = std::make_shared<GoneMarker>(&second)] {});
    reg.define<void()>("Reg_Throws", [] {});
    EXPECT_TRUE(second);
}

TEST_F(RegistryTest, PlainFunctionsLambdasAndConvertingCallablesAllAnswer) {
    struct Plain {
        static int64_t twice(int64_t v) { return 2 * v; }
    };
    reg.define<int64_t(int64_t)>("Reg_Plain", Plain::twice);
    // A definition may convert where a call by text may not: the int64_t 41 is passed as an int,
    // and the result 42 is widened back.
    reg.define<int64_t(int64_t)>("Reg_Narrow", [](int v) { return v + 1; });
    reg.define<void(const std::string&)>("Reg_Text", std::function<void(std::string)>());
    int64_t (*none)(int64_t) = nullptr;
    reg.define<int64_t(int64_t)>("Reg_Null", none);
    EXPECT_EQ(reg.call<int64_t(int64_t)>("Reg_Plain", int64_t{21}), 42);
    EXPECT_EQ(reg.call<int64_t(int64_t)>("Reg_Narrow", int64_t{41}), 42);
    // An empty function or a null pointer defines nothing.
    EXPECT_FALSE(reg.defined("Reg_Text"));
    EXPECT_FALSE(reg.defined("Reg_Null"));
    EXPECT_EQ(reg.call<int64_t(int64_t)>("Reg_Null", int64_t{1}), std::nullopt);
    EXPECT_TRUE(FuncName("Reg_Plain").holds<int64_t(int64_t)>());
    // holds compares the exact signature, so int(int) is refused although its types convert to
    // those of the definition.
    EXPECT_FALSE(FuncName("Reg_Plain").holds<int(int)>());
}

}  // namespace
