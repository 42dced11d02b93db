// Calls by name: definition, replacement, missing names and wrong signatures.
#include "script/Registry.h"
#include "script/KeptGlobals.h"
#include "script/Log.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using script::FuncName;
using script::Registry;

class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override { Registry::instance().clear(); }
    Registry& reg = Registry::instance();
};

TEST_F(RegistryTest, CallsTheDefinitionInForceAndALaterOneReplacesIt) {
    reg.define<int(int, int)>("Add", [](int a, int b) { return a + b; });
    EXPECT_EQ(reg.call<int(int, int)>("Add", 2, 3), 5);
    reg.define<int(int, int)>("Add", [](int a, int b) { return a * b; });
    EXPECT_EQ(reg.call<int(int, int)>("Add", 2, 3), 6);
}

TEST_F(RegistryTest, AMissingNameIsLoggedOnceAndTheCallDoesNothing) {
    script::LogCapture capture;
    FuncName name("Nowhere_Defined");
    for (int i = 0; i < 3; ++i) {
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
    reg.define<void()>("Nowhere_Defined_Across_Starts", [] {});
    reg.undefine("Nowhere_Defined_Across_Starts");
    EXPECT_FALSE(name.call<void()>());
    EXPECT_EQ(capture.count("Nowhere_Defined_Across_Starts"), 2);
}

TEST_F(RegistryTest, AWrongSignatureIsLoggedAndSkipped) {
    script::LogCapture capture;
    int calls = 0;
    reg.define<void(int64_t)>("OnTimer", [&](int64_t) { ++calls; });
    EXPECT_FALSE(reg.call<void(int)>("OnTimer", 1));
    EXPECT_FALSE(reg.call<void(int)>("OnTimer", 1));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(capture.count("OnTimer"), 1);
    EXPECT_TRUE(reg.call<void(int64_t)>("OnTimer", int64_t{1}));
    EXPECT_EQ(calls, 1);
}

TEST_F(RegistryTest, ANameKeptBeforeItsDefinitionReachesEachLaterDefinition) {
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
    EXPECT_FALSE(none.call<void()>());
    EXPECT_TRUE(capture.lines().empty());
}

TEST(KeptGlobalsTest, SetOnlyWhenAbsent) {
    auto& globals = script::KeptGlobals::instance();
    globals.clear();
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
    bool destroyedWhileRunning = true;
    auto marker = std::make_shared<Marker>(&destroyed);
    script::Registry::instance().define<void()>("Reg_SelfRedefine", [&, marker] {
        script::Registry::instance().define<void()>("Reg_SelfRedefine", [] {});
        destroyedWhileRunning = destroyed;
    });
    marker.reset();
    EXPECT_TRUE(FuncName("Reg_SelfRedefine").call<void()>());
    EXPECT_FALSE(destroyedWhileRunning);
    EXPECT_TRUE(destroyed) << "the old callable goes once its call has returned";
}

}  // namespace
