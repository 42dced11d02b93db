// The city's ambient slots: loops that rest a frame, one-shot marches that free their slot, gaps
// that hold a slot, the decorative army from the path nodes, builders and parade squads.
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Cinematic/City_Cinematic_main.h"
#include "game/Enum/enumdata.h"

#include "qorex/CActorManger.h"
#include "qorex/CTeam.h"
#include "tests/support/TutorialFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

class CitySlots : public ::testing::Test {
  protected:
    void SetUp() override {
        Cinematic_Function_List()[901] = [this](const CinematicStep&) {
            ++calls;
            return true;
        };
    }
    static CinematicScript of(int steps) {
        std::vector<CinematicStep> list;
        for (int i = 0; i < steps; ++i) list.push_back(TutorialFixture::step(R"({"cmd": 901})"));
        return TutorialFixture::script(std::move(list));
    }
    TutorialFixture fixture;
    int calls = 0;
};

TEST_F(CitySlots, AThreeStepLoopRestsOneFrameAndStartsAgain) {
    City_Cinematic_StartScript(1, of(3), true);
    std::vector<int> perFrame;
    for (int frame = 0; frame < 8; ++frame) {
        const int before = calls;
        City_Cinematic_Run();
        perFrame.push_back(calls - before);
    }
    EXPECT_EQ(perFrame, (std::vector<int>{1, 1, 1, 0, 1, 1, 1, 0}));
}

TEST_F(CitySlots, AOneShotFreesItsSlotAndATakenSlotIgnoresANewStart) {
    City_Cinematic_StartScript(4, of(2), false);
    City_Cinematic_StartScript(4, of(5), false);  // taken: ignored
    for (int frame = 0; frame < 3; ++frame) City_Cinematic_Run();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(City_Cinematic_GetSlotScript(4), nullptr);
    EXPECT_EQ(City_Cinematic_GetSlotIndex(4), 0);
    City_Cinematic_StartScript(4, of(1), false);  // free again
    City_Cinematic_Run();
    EXPECT_EQ(calls, 3);
}

TEST_F(CitySlots, AGapStopsItsSlotAndKeepsItTakenUntilTheSlotsAreCleared) {
    City_Cinematic_StartScript(
        2,
        TutorialFixture::script({TutorialFixture::step(R"({"cmd": 901})"), CinematicStep{},
                                 TutorialFixture::step(R"({"cmd": 901})")}),
        true);
    for (int frame = 0; frame < 5; ++frame) City_Cinematic_Run();
    EXPECT_EQ(calls, 1);
    EXPECT_NE(City_Cinematic_GetSlotScript(2), nullptr);
    City_Cinematic_StartScript(2, of(1), false);
    City_Cinematic_Run();
    EXPECT_EQ(calls, 1);
    City_Cinematic_Clear();
    EXPECT_EQ(City_Cinematic_GetSlotScript(2), nullptr);
    EXPECT_FALSE(City_Cinematic_GetSlotIndex(2).has_value());
}

TEST(CityCinematic, TheAmbientLifeMakesItsArmyFromThePathNodes) {
    TutorialFixture fixture;
    City_Cinematic_InitNodePath(1, 100, 200);
    City_Cinematic_InitNodePath(25, 300, 400);
    EXPECT_EQ(City_Cinematic_GetNode(2).x, kCityDefaultNode.x);  // never set: the default
    ASSERT_TRUE(City_Cinematic_NormalScript());
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    ASSERT_NE(actors->FindTeamByUID(kCityArmyUID, 26), nullptr);
    EXPECT_EQ(actors->FindTeamByUID(kCityArmyUID, 1)->GetBornPos().x, 100);
    EXPECT_EQ(actors->FindTeamByUID(kCityArmyUID, 3)->GetFacePos().x, 310);  // node 25 + (10, -10)
    EXPECT_EQ(actors->FindTeamByUID(kCityArmyUID, 3)->GetFacePos().y, 390);
    EXPECT_EQ(actors->FindTeamByUID(kCityArmyUID, 1)->GetDontShowFlag(), 2);
    for (int uid = 19; uid <= 22; ++uid)
        EXPECT_FALSE(actors->FindTeamByUID(kCityArmyUID, uid)->IsVisible()) << uid;
    for (int slot = 1; slot <= 3; ++slot) EXPECT_NE(City_Cinematic_GetSlotScript(slot), nullptr);
    EXPECT_EQ(City_Cinematic_GetSlotScript(4), nullptr);

    // Started again in the same visit: slots 1 to 3 go on where they stood.
    City_Cinematic_Run();
    City_Cinematic_Run();
    ASSERT_TRUE(City_Cinematic_NormalScript());
    EXPECT_EQ(City_Cinematic_GetSlotIndex(1), 3);

    // A finished training of an arm marches its soldier to the parade ground once.
    City_Cinematic_StartMoveToPark(enArmService_Cavalry);
    EXPECT_NE(City_Cinematic_GetSlotScript(5), nullptr);
    City_Cinematic_StartMoveToPark(99);
    EXPECT_EQ(City_Cinematic_GetSlotScript(6), nullptr);
    City_Cinematic_Run();
    EXPECT_TRUE(actors->FindTeamByUID(kCityArmyUID, 20)->IsVisible());
    // Outside the main city the builders are left as they are.
    actors->FindTeamByUID(kCityArmyUID, 13)->SetVisible(true);
    City_Cinematic_RefreshBuildSoldier();
    EXPECT_TRUE(actors->FindTeamByUID(kCityArmyUID, 13)->IsVisible());
}

}  // namespace
}  // namespace polis::test
