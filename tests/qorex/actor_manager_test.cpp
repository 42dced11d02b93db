// City building actors: made by the actor manager, found by id, type and slot (the first made
// wins), with their bubble layer and bubble states; all gone on a reset.
#include "engine/Node.h"
#include "qorex/CActorManger.h"
#include "qorex/CoreReset.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

using qorex::CActorManger;
using qorex::CMainCityBuilding;

// Checks that lookups return the very object that was created, by comparing raw pointers, and that
// a building keeps its own state correctly. The first test goes through the singleton manager, and
// after the core reset it only asks by key and leaves the earlier pointers alone. The other two
// tests build their actor on the stack, so they need neither the manager nor a harness.
TEST(ActorManager, FindsTheFirstActorOfAnIdTypeOrSlot) {
    polis::test::Harness harness({.boot = false});
    CActorManger* actors = CActorManger::GetInstance();
    CMainCityBuilding* senate =
        actors->CreateMainCityBuilding(9001, 11, 1, qorex::enMainCityBuildingNormal);
    CMainCityBuilding* farmA =
        actors->CreateMainCityBuilding(9002, 7, 20, qorex::enMainCityBuildingNormal);
    // Shares type 7 with farmA but has its own id and slot, so the type lookup must give farmA
    // while slot 21 gives this one.
    CMainCityBuilding* farmB =
        actors->CreateMainCityBuilding(9003, 7, 21, qorex::enMainCityBuildingNormal);
    // Two ghosts of empty slots share the id 0.
    CMainCityBuilding* ghostA =
        actors->CreateMainCityBuilding(0, 4, 30, qorex::enMainCityBuildingCanBuild);
    // The pointer is not kept: this actor only adds to the count of 5 and must not displace ghostA
    // under id 0.
    actors->CreateMainCityBuilding(0, 4, 31, qorex::enMainCityBuildingCanBuild);

    EXPECT_EQ(actors->GetMainCityBuildingCount(), 5);
    EXPECT_EQ(actors->FindMainCityBuildingById(9001), senate);
    EXPECT_EQ(actors->FindMainCityBuildingByType(7), farmA);
    EXPECT_EQ(actors->FindMainCityBuildingByPos(21), farmB);
    EXPECT_EQ(actors->FindMainCityBuildingById(0), ghostA);
    EXPECT_EQ(actors->FindMainCityBuildingById(1234), nullptr);
    EXPECT_EQ(actors->FindMainCityBuildingByType(18), nullptr);
    EXPECT_EQ(actors->FindMainCityBuildingByPos(99), nullptr);

    EXPECT_EQ(farmB->GetUniID(), 9003);
    EXPECT_EQ(farmB->GetBuildType(), 7);
    EXPECT_EQ(farmB->GetBuildPosId(), 21);
    EXPECT_EQ(ghostA->GetBuildShowState(), qorex::enMainCityBuildingCanBuild);

    qorex::resetCore();
    // The manager pointer taken before the reset is used again here, so a reset has to empty the
    // singleton, not replace it.
    EXPECT_EQ(actors->GetMainCityBuildingCount(), 0);
    EXPECT_EQ(actors->FindMainCityBuildingById(9001), nullptr);
    EXPECT_EQ(actors->FindMainCityBuildingByType(11), nullptr);
}

TEST(ActorManager, BubbleStatesAreSeparateBits) {
    CMainCityBuilding building(1, 8, 5, qorex::enMainCityBuildingNormal);
    building.SetTopFloatState(qorex::enMainCityTopFloatFinish, true);
    building.SetTopFloatState(qorex::enMainCityTopFloatAllianceHelp, true);
    // Clearing one kind must leave the other set, which a plain overwrite of the whole state would
    // not do.
    building.SetTopFloatState(qorex::enMainCityTopFloatFinish, false);
    EXPECT_FALSE(building.GetTopFloatState(qorex::enMainCityTopFloatFinish));
    EXPECT_TRUE(building.GetTopFloatState(qorex::enMainCityTopFloatAllianceHelp));
    EXPECT_FALSE(building.GetTopFloatState(qorex::enMainCityTopFloatFunction));

    // Anything but one bubble kind neither sets nor reads a state.
    for (int kind : {0, 3, 7, 8, -1}) {
        // 0 has no bit, 3 and 7 have several and -1 has all of them; 8 is a single bit, yet no
        // bubble kind.
        building.SetTopFloatState(kind, true);
        EXPECT_FALSE(building.GetTopFloatState(kind)) << kind;
    }
    // If 3, 7 or -1 had been applied as a mask, these kinds would now read as set. AllianceHelp is
    // not checked, since it is still set from above.
    EXPECT_FALSE(building.GetTopFloatState(qorex::enMainCityTopFloatFunction));
    EXPECT_FALSE(building.GetTopFloatState(qorex::enMainCityTopFloatFinish));
}

TEST(ActorManager, KeepsTheBubbleLayerItIsHanded) {
    CMainCityBuilding building(1, 8, 5, qorex::enMainCityBuildingNormal);
    EXPECT_EQ(building.GetTopFloatLayerNode(), nullptr);
    engine::NodePtr layer = engine::Node::create();
    std::weak_ptr<engine::Node> watch = layer;
    // The move gives up the test's own reference. With a copy left here, the watch could not
    // expire when the layer is replaced.
    building.SetTopFloatLayer(std::move(layer));
    // lock() makes a temporary owner that ends with this statement, so it does not prolong the
    // layer's life.
    EXPECT_EQ(building.GetTopFloatLayerNode(), watch.lock().get());
    building.SetTopFloatLayer(engine::Node::create());
    EXPECT_TRUE(watch.expired());  // the replaced layer went with the actor's hold on it

    building.SetPosition({640, 1220});
    building.SetBuildLevel(12);
    EXPECT_EQ(building.GetPosition(), engine::Vec2(640, 1220));
    EXPECT_EQ(building.GetBuildLevel(), 12);
}

}  // namespace
