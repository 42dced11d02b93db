// Army engagement callbacks: the walking thresholds (inclusive), the arrival matrix, the target
// tile's kinds and the army's death with and without its wounded team.
#include "game/Enum/enumdata.h"
#include "game/actor/Army.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>

namespace {

using polis::test::WorldMapTest;

class ArmyEngage : public WorldMapTest {
  protected:
    qorex::CArmy* army(int mission, int subState = enArmySubState_None) {
        qorex::CArmy* a = qorex::CActorManger::GetInstance()->CreateArmy(++id);
        a->SetMission(mission);
        a->SetArmySubState(subState);
        a->SetAttackTilePos({60, 70});
        a->SetHomeTilePos({10, 20});
        a->SetIntParam("MarchSpeed", 50);
        a->OrderArmyMoveToTarget({10, 20}, {60, 70}, 0, 1, true, true, true);
        return a;
    }
    static bool removed(const qorex::CArmy* a) { return a->GetUseState() == enUseState_NeedRemove; }
    static bool logged(const qorex::CArmy* a, const std::string& order) {
        for (const std::string& o : a->GetOrderLog())
            if (o.rfind(order, 0) == 0) return true;
        return false;
    }
    int id = 0;
};

TEST_F(ArmyEngage, MoveThresholdsAreInclusive) {
    qorex::CArmy* far = army(enMissionType_AttackCity, enArmySubState_Move_EnemyDefend);
    Army_Move(far, 300.1, 100);
    EXPECT_EQ(far->GetArmySubState(), enArmySubState_Move_EnemyDefend);
    Army_Move(far, 300.0, 100);  // no fight data: no defender, the sub-state still advances
    EXPECT_EQ(far->GetArmySubState(), enArmySubState_Move_ReadyAttack);
    Army_Move(far, 100.1, 100);
    EXPECT_EQ(far->GetArmySubState(), enArmySubState_Move_ReadyAttack);
    Army_Move(far, 100.0, 100);
    EXPECT_EQ(far->GetArmySubState(), enArmySubState_None);
    EXPECT_TRUE(far->IsCurrentActionAt(enActionState_Embattle));

    qorex::CArmy* occupier = army(enMissionType_OccupyRes);
    Army_Move(occupier, 80.0, 80.0);
    EXPECT_TRUE(occupier->IsCurrentActionAt(enActionState_WaitingNetData));
    EXPECT_EQ(occupier->GetWaitingNetStep(), enWaitingNetStep_WaitingOccupyRes);

    for (double d : {50.1, 50.0}) {
        qorex::CArmy* home = army(enMissionType_FightGoBack);
        Army_Move(home, d, 100);
        EXPECT_EQ(logged(home, "OrderArmyGotoTown"), d <= 50.0) << d;
    }
}

TEST_F(ArmyEngage, ArrivalMatrix) {
    struct Case {
        bool fight, enter, scout;
        bool removed;
        int mission;
        bool entersTile;
    };
    const Case cases[] = {
        {false, false, false, true, enMissionType_AttackCity, false},
        {false, true, false, false, enMissionType_ChangePart, true},
        {true, true, false, false, enMissionType_OccupyRes, false},
        {true, false, false, false, enMissionType_AttackCity, false},
        {true, true, true, false, enMissionType_ChangePart, true},
        // A scout that may not enter scouts the empty tile's object: there is none, so it goes
        // home on a return made from its own estimate.
        {true, false, true, false, enMissionType_Scout, false},
    };
    for (const Case& c : cases) {
        qorex::CArmy* a = army(c.scout ? enMissionType_Scout : enMissionType_AttackCity);
        Army_DealMarchTimeEndEvent(a, c.fight, c.enter);
        // An army that walks into its tile with no return march is done there (Army_GotoTown).
        EXPECT_EQ(removed(a), c.removed || c.entersTile) << c.fight << c.enter << c.scout;
        if (c.removed) continue;
        EXPECT_EQ(a->GetMission(), c.mission) << c.fight << c.enter << c.scout;
        EXPECT_EQ(logged(a, "OrderArmyGotoTown"), c.entersTile) << c.fight << c.enter << c.scout;
        if (c.entersTile) {
            EXPECT_EQ(a->GetArmyMoveSpeed(), 120.0);
        }
    }
}

TEST_F(ArmyEngage, TargetTileKinds) {
    add(polis::test::royalTile(60, 70));
    qorex::CArmy* atRoyal = army(enMissionType_AttackCity);
    Army_OrderArmyToSiegeTarget(atRoyal);
    EXPECT_TRUE(removed(atRoyal));

    qorex::CArmy* occupier = army(enMissionType_OccupyRes);
    occupier->SetAttackTilePos({61, 71});
    Army_OrderArmyToSiegeTarget(occupier);
    EXPECT_TRUE(logged(occupier, "OrderArmyGotoTown"));

    add(polis::test::cityTile(62, 72, 5555, 0));
    qorex::CArmy* attacker = army(enMissionType_AttackCity);
    attacker->SetAttackTilePos({62, 72});
    Army_OrderArmyToSiegeTarget(attacker);
    EXPECT_TRUE(attacker->IsCurrentActionAt(enActionState_Siege));
}

TEST_F(ArmyEngage, DeathKeepsOnlyTheWoundedTeam) {
    qorex::CArmy* alone = army(enMissionType_AttackCity);
    Army_Die(alone);
    EXPECT_TRUE(removed(alone));

    qorex::CArmy* wounded = army(enMissionType_FightGoBack);
    wounded->CreateWoundedTeam(1);
    wounded->SetArmyDead(true);
    Army_Die(wounded);
    EXPECT_FALSE(removed(wounded));
    EXPECT_EQ(wounded->GetTeamCount(), 0);
    EXPECT_TRUE(wounded->IsCurrentActionAt(enActionState_Goback));

    qorex::CArmy* defender = army(enMissionType_Defend);
    defender->CreateWoundedTeam(1);
    Army_Die(defender);
    EXPECT_TRUE(removed(defender));
}

}  // namespace
