// Typed names: one declaration for a definition and its callers, conversions as in an ordinary
// call, redefinition under the same name, the faults reported to the test, and names from data
// checked against the declarations.
#include "script/Log.h"
#include "script/Registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace byname {
inline const script::Fn<int(const std::string&, int)> TypedName_Measure{"TypedName_Measure"};
inline const script::Fn<void(int64_t)> TypedName_Declared{"TypedName_Declared"};
}  // namespace byname

namespace {

std::vector<std::string>& typedNameFaults() {
    static std::vector<std::string> faults;
    return faults;
}
void typedNameCollect(script::Fault, const std::string& what) {
    typedNameFaults().push_back(what);
}

// Collects the registry's faults in place of the listener for the length of a test.
class TypedNameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        script::Registry::instance().clear();
        typedNameFaults().clear();
        previous_ = script::setFaultSink(&typedNameCollect);
    }
    void TearDown() override { script::setFaultSink(previous_); }
    script::Registry& reg = script::Registry::instance();

  private:
    script::FaultSink previous_ = nullptr;
};

int typedNameLength(const std::string& text, int extra) {
    return static_cast<int>(text.size()) + extra;
}

TEST_F(TypedNameTest, CallersConvertTheirArgumentsAndARedefinitionIsReachedUnderTheSameName) {
    reg.define(byname::TypedName_Measure, typedNameLength);
    const std::string owned = "four";
    const int64_t wide = 2;
    EXPECT_EQ(byname::TypedName_Measure(owned, 1), 5);
    EXPECT_EQ(byname::TypedName_Measure("seven!!", wide), 9);
    EXPECT_EQ(byname::TypedName_Measure(std::string("ab"), 0), 2);
    // A callable that takes its arguments otherwise (by value, wider) is wrapped once.
    reg.define(byname::TypedName_Measure,
               [](std::string text, int64_t extra) { return int(text.size() + extra * 10); });
    EXPECT_EQ(byname::TypedName_Measure(owned, 1), 14);
    // The name as the host keeps it reaches the same slot.
    const script::FuncName kept = byname::TypedName_Measure;
    EXPECT_EQ((kept.call<int(const std::string&, int)>(owned, 0)), 4);
    EXPECT_TRUE(typedNameFaults().empty());
}

TEST_F(TypedNameTest, EachFaultIsReportedAsItHappens) {
    script::LogCapture log;
    // A declared name that nothing defines, called twice: reported twice, logged once.
    EXPECT_FALSE(byname::TypedName_Declared(7));
    EXPECT_FALSE(byname::TypedName_Declared(8));
    ASSERT_EQ(typedNameFaults().size(), 2u);
    EXPECT_NE(typedNameFaults()[0].find("no loaded module defines it"), std::string::npos);
    EXPECT_EQ(log.count("TypedName_Declared"), 1);
    // A definition by text against the declaration, and a call by text against the definition.
    reg.define<void(int)>("TypedName_Declared", [](int) {});
    ASSERT_EQ(typedNameFaults().size(), 3u);
    EXPECT_NE(typedNameFaults()[2].find("it is declared as void (long)"), std::string::npos);
    EXPECT_FALSE(reg.call<void(int64_t)>("TypedName_Declared", int64_t{1}));
    ASSERT_EQ(typedNameFaults().size(), 4u);
    EXPECT_NE(typedNameFaults()[3].find("skipped: it is defined as void (int)"), std::string::npos);
    // An undeclared name with nothing defined is only logged: it came as data.
    EXPECT_FALSE(reg.call<void()>("TypedName_NeverDeclared"));
    EXPECT_EQ(typedNameFaults().size(), 4u);
}

TEST_F(TypedNameTest, ANameFromDataIsAcceptedOnlyWhenDeclaredWithTheShapeItIsUsedAs) {
    script::LogCapture log;
    EXPECT_TRUE(reg.accepts<void(int64_t)>("TypedName_Declared", "a timer record"));
    EXPECT_FALSE(reg.accepts<void(int)>("TypedName_Declared", "a timer record"));
    EXPECT_TRUE(
        log.contains("a timer record names 'TypedName_Declared' as void (int), but it is "
                     "declared as void (long): refused"));
    EXPECT_FALSE(reg.accepts<void()>("TypedName_Nowhere", "a layout"));
    EXPECT_TRUE(log.contains("a layout names 'TypedName_Nowhere', which no module declares"));
    ASSERT_NE(reg.declaredAs("TypedName_Measure"), nullptr);
    EXPECT_EQ(*reg.declaredAs("TypedName_Measure"), typeid(int(const std::string&, int)));
    EXPECT_TRUE(typedNameFaults().empty());
}

}  // namespace
