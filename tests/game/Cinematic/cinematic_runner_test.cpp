// The tutorial's runner: a queued script is taken up on the next step, a step that is not done
// runs again, a command missing from the table is passed over, and the end of the script ends
// the run.
#include "game/Cinematic/Cinematic_main.h"

#include "script/Registry.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CinematicStep step(int command) {
    CinematicStep s;
    s.SetValueInt("cmd", command);
    return s;
}

TEST(CinematicRunner, RunsEachStepUntilItIsDoneThenTheNext) {
    polis::test::Harness harness;
    std::vector<int> ran;
    int waits = 2;
    Cinematic_Function_List()[901] = [&](const CinematicStep&) {
        ran.push_back(901);
        return waits-- <= 0;
    };
    Cinematic_Function_List()[902] = [&](const CinematicStep&) {
        ran.push_back(902);
        return true;
    };
    auto script = std::make_shared<const std::vector<CinematicStep>>(
        std::vector<CinematicStep>{step(901), step(777), step(902)});
    Cinematic_Run();  // nothing runs yet
    EXPECT_TRUE(ran.empty());
    Cinematic_SetNextScript(script);
    for (int i = 0; i < 6; ++i) Cinematic_Run();
    EXPECT_EQ(ran, (std::vector<int>{901, 901, 901, 902}));
    EXPECT_EQ(Cinematic_GetRunningScript(), nullptr);

    // By name, as the city's frame calls it; a queued script replaces a running one.
    ran.clear();
    waits = 100;
    Cinematic_SetNextScript(script);
    script::Registry::instance().call<void()>("Cinematic_Run");
    Cinematic_SetNextScript(
        std::make_shared<const std::vector<CinematicStep>>(std::vector<CinematicStep>{step(902)}));
    script::Registry::instance().call<void()>("Cinematic_Run");
    EXPECT_EQ(ran, (std::vector<int>{901, 902}));
    Cinematic_Clear();
    EXPECT_EQ(Cinematic_GetRunningScript(), nullptr);
    EXPECT_EQ(Cinematic_GetNextScript(), nullptr);
}

}  // namespace
