// The use state of actors: an actor marked enUseState_NeedRemove stays usable and found until the
// frame's engine step, then the actor manager removes it and later actors of its keys take over.
#include "engine/Director.h"
#include "qorex/CActorManger.h"
#include "qorex/CoreReset.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

using qorex::CActorManger;
using qorex::CMainCityBuilding;

class ActorUseState : public ::testing::Test {
  protected:
    polis::test::Harness harness{{.boot = false}};
    CActorManger& actors = *CActorManger::GetInstance();
};

TEST_F(ActorUseState, AMarkedActorGoesAtTheEndOfTheFrame) {
    CMainCityBuilding* first = actors.CreateMainCityBuilding(0, 4, 30, 1);
    CMainCityBuilding* second = actors.CreateMainCityBuilding(0, 4, 31, 1);
    CMainCityBuilding* other = actors.CreateMainCityBuilding(9001, 11, 1, 0);
    EXPECT_EQ(first->GetUseState(), qorex::enUseState_Normal);

    first->SetUseState(qorex::enUseState_NeedRemove);
    first->SetUseState(qorex::enUseState_NeedRemove);  // asked twice, removed once
    EXPECT_EQ(actors.FindMainCityBuildingByPos(30), first);
    EXPECT_EQ(actors.FindMainCityBuildingById(0), first);

    harness.runFrames(1);
    EXPECT_EQ(actors.GetMainCityBuildingCount(), 2);
    EXPECT_EQ(actors.FindMainCityBuildingByPos(30), nullptr);
    // The next actor of the shared id and type is found now.
    EXPECT_EQ(actors.FindMainCityBuildingById(0), second);
    EXPECT_EQ(actors.FindMainCityBuildingByType(4), second);
    EXPECT_EQ(actors.FindMainCityBuildingById(9001), other);
}

TEST_F(ActorUseState, OnlyTheRemovalStateRemoves) {
    CMainCityBuilding* actor = actors.CreateMainCityBuilding(7, 2, 5, 0);
    actor->SetUseState(qorex::enUseState_Normal);
    harness.runFrames(2);
    EXPECT_EQ(actors.FindMainCityBuildingById(7), actor);

    // Marked, then put back before the frame ends: it stays.
    actor->SetUseState(qorex::enUseState_NeedRemove);
    actor->SetUseState(qorex::enUseState_Normal);
    harness.runFrames(1);
    EXPECT_EQ(actors.FindMainCityBuildingById(7), actor);
}

TEST_F(ActorUseState, ARemovalAskedAfterAResetOfCoreOrEngineStillHappens) {
    actors.CreateMainCityBuilding(7, 2, 5, 0)->SetUseState(qorex::enUseState_NeedRemove);
    actors.Reset();  // nothing left to remove, nothing left scheduled
    EXPECT_EQ(engine::Director::instance().getScheduler().scheduledCount(), 0u);

    actors.CreateMainCityBuilding(8, 2, 5, 0)->SetUseState(qorex::enUseState_NeedRemove);
    engine::Director::instance().reset();  // drops the pending removal's schedule
    actors.CreateMainCityBuilding(9, 3, 6, 0)->SetUseState(qorex::enUseState_NeedRemove);
    actors.CreateMainCityBuilding(10, 3, 7, 0);
    harness.runFrames(1);
    EXPECT_EQ(actors.GetMainCityBuildingCount(), 1);
    EXPECT_NE(actors.FindMainCityBuildingById(10), nullptr);
}

}  // namespace
