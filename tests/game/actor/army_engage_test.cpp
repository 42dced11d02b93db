// Army engagement callbacks: the walking thresholds (inclusive), the arrival matrix, the target
// tile's kinds, attack orders by target kind, the two siege steps as the army plays them, a
// target's death, the fight-at-tile query, and the army's death with and without its wounded
// team.
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/enumdata.h"
#include "game/Util/Util.h"
#include "game/actor/Army/Army.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CWildMapBuilding.h"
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
    // An army sent home: walking back on a return it made itself, or (an attacker with no road
    // home) removed.
    static bool sentHome(const qorex::CArmy* a) {
        return a->IsCurrentActionAt(enActionState_Goback) || removed(a);
    }
    // An attacker holding a fight at (60, 70) whose outcome asks it to come back.
    qorex::CArmy* fighter(int mission) {
        qorex::CArmy* a = army(mission);
        auto fight = qorex::CFightData::create();
        fight->GetBaseParam()->SetBoolean("NeedReturn", true);
        fight->GetBaseParam()->SetInt("FightTilePosX", 60);
        fight->GetBaseParam()->SetInt("FightTilePosY", 70);
        a->SetFightData(std::move(fight));
        return a;
    }
    static protocol::ProTile monsterNest(int x, int y) {
        protocol::ProTile tile = polis::test::rebelTile(x, y, 301, 2, 0);
        tile.mutable_rebel()->set_ismonster(true);
        return tile;
    }
    static protocol::ProTile rebelResTile(int x, int y) {
        protocol::ProTile tile = polis::test::resTile(x, y, 10, 500, 500);
        tile.mutable_rebel()->set_cfgid(301);
        return tile;
    }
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

// A device that read its army's arrival late: the server ends the march home while the fight
// still plays at the target. The fight is over all the same: its tile is free and a guide waiting
// for it goes on; an army already on its way home or a stranger's army ends no guide's wait.
TEST_F(ArmyEngage, AnArmyTheServerBringsHomeMidFightEndsItsFight) {
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    struct Case {
        int mission;
        bool own;
        bool waitEnds;
    };
    const Case cases[] = {{enMissionType_AttackCity, true, true},
                          {enMissionType_OccupyRes, true, true},
                          {enMissionType_AttackCity, false, false},
                          {enMissionType_FightGoBack, true, false}};
    for (const Case& c : cases) {
        Cinematic_Guide_ResetWaitingEvent(Cinematic_WaitingEvent_EndFightMonster);
        qorex::CArmy* a = fighter(c.mission);
        a->SetTeamFlag(c.own ? enTeamFlag_Self : 0);
        actors->AddTileToFightMap(60, 70, 301, 1'000'000'000'000'000);
        Army_DealMarchTimeEndEvent(a, false, false);
        EXPECT_TRUE(removed(a)) << c.mission;
        EXPECT_EQ(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_EndFightMonster),
                  c.waitEnds)
            << c.mission << c.own;
        if (c.mission != enMissionType_FightGoBack) {
            EXPECT_EQ(actors->GetTileInFightingData(60, 70), -1) << c.mission;
        }
        actors->RemoveTileInFightMap(60, 70);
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

TEST_F(ArmyEngage, AttackOrdersByTargetKind) {
    add(polis::test::cityTile(61, 71, 5555, 0));
    add(monsterNest(62, 72));
    add(rebelResTile(63, 73));
    add(polis::test::rebelTile(64, 74, 301, 1, 0));
    add(polis::test::royalTile(65, 75));
    qorex::CArmy* enemy = qorex::CActorManger::GetInstance()->CreateArmy(900);
    qorex::CArmy* gone = qorex::CActorManger::GetInstance()->CreateArmy(901);
    Util_SetUseState(gone, enUseState_NeedRemove);
    struct Case {
        qorex::CBaseActor* target;
        int action;  // -1: sent home
    };
    const Case cases[] = {
        {enemy, enActionState_Attack},
        {gone, -1},
        {polis::test::actorAt(61, 71), enActionState_Siege},
        {polis::test::actorAt(62, 72), enActionState_Siege},
        {polis::test::actorAt(63, 73), enActionState_Siege},
        {polis::test::actorAt(64, 74), enActionState_Attack},
        {polis::test::actorAt(65, 75), -1},
        {nullptr, -1},
    };
    int row = 0;
    for (const Case& c : cases) {
        qorex::CArmy* a = fighter(enMissionType_AttackCity);
        Army_OrderArmyAttack(a, c.target);
        if (c.action < 0) {
            EXPECT_TRUE(sentHome(a)) << row;
        } else {
            EXPECT_TRUE(a->IsCurrentActionAt(c.action)) << row;
            EXPECT_EQ(a->GetCurTarget(), c.target) << row;
        }
        ++row;
    }
    // The single monster fights back at the army that attacked it last.
    const qorex::CWildMapBuilding* single = polis::test::actorAt(64, 74);
    EXPECT_EQ(single->GetCurrentAction(), enActionState_Attack);
    EXPECT_NE(single->GetCurTarget(), nullptr);
}

TEST_F(ArmyEngage, SiegeStepsAsTheArmyPlaysThem) {
    add(polis::test::cityTile(61, 71, 5555, 0));
    add(monsterNest(62, 72));
    add(rebelResTile(63, 73));
    const qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    ASSERT_NE(level, nullptr);
    const int effects = level->GetResCleanEffectCount();
    for (int x : {61, 62, 63}) {
        qorex::CWildMapBuilding* target = polis::test::actorAt(x, x + 10);
        qorex::CArmy* a = fighter(enMissionType_AttackCity);
        a->SetAttackTilePos({static_cast<float>(x), static_cast<float>(x + 10)});
        a->SetCurrentAction(enActionState_Stand, false);  // arrived
        Army_OrderArmyToSiegeTarget(a);
        ASSERT_TRUE(a->IsCurrentActionAt(enActionState_Siege)) << x;
        a->Update(0);  // the siege's first step
        EXPECT_EQ(a->GetArmySubState(), enArmySubState_Siege_WaitSiegeEnd) << x;
        EXPECT_EQ(target->IsPlayingLoot(), x != 63) << x;
        EXPECT_EQ(target->IsFight(), x == 61) << x;
        a->Update(0);  // the fight is over: so is the siege
        EXPECT_FALSE(target->IsPlayingLoot()) << x;
        EXPECT_TRUE(sentHome(a)) << x;
    }
    EXPECT_TRUE(polis::test::actorAt(62, 72)->IsRebelOver());
    // The beaten monster's resource tile shows as a resource tile, with the effect played once.
    const qorex::CWildMapBuilding* res = polis::test::actorAt(63, 73);
    EXPECT_FALSE(res->GetInRebelState());
    EXPECT_EQ(res->GetDisplayCount(), 1);
    EXPECT_EQ(level->GetResCleanEffectCount(), effects + 1);

    // An occupier enters the tile once the siege is over.
    add(rebelResTile(66, 76));
    qorex::CArmy* occupier = fighter(enMissionType_OccupyRes);
    occupier->SetAttackTilePos({66, 76});
    Army_Siege_WaitSiegeEnd(occupier, polis::test::actorAt(66, 76));
    EXPECT_TRUE(logged(occupier, "OrderArmyGotoTown"));
}

TEST_F(ArmyEngage, TargetDeath) {
    add(polis::test::cityTile(60, 70, 5555, 0));
    add(polis::test::rebelTile(64, 74, 301, 1, 0));
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    qorex::CArmy* enemy = actors->CreateArmy(900);
    struct Case {
        int mission;
        qorex::CBaseActor* target;
        int action;  // -1: sent home; 0: unchanged
    };
    const Case cases[] = {
        {enMissionType_AttackCity, enemy, enActionState_Siege},
        {enMissionType_OccupyRes, polis::test::actorAt(64, 74), -1},
        {enMissionType_Defend, enemy, -1},
        {enMissionType_Scout, enemy, 0},
    };
    for (const Case& c : cases) {
        qorex::CArmy* a = fighter(c.mission);
        actors->AddTileToFightMap(60, 70, 301, 1'000'000'000'000'000);
        Army_DealCurTargetDie(a, c.target);
        if (c.action < 0)
            EXPECT_TRUE(sentHome(a)) << c.mission;
        else if (c.action > 0)
            EXPECT_TRUE(a->IsCurrentActionAt(c.action)) << c.mission;
        else
            EXPECT_TRUE(a->IsCurrentActionAt(enActionState_Move)) << c.mission;
        EXPECT_EQ(actors->GetTileInFightingData(60, 70), -1) << c.mission;
    }
    // The guide's wait ends for the player's own army only.
    for (const bool own : {false, true}) {
        Cinematic_Guide_ResetWaitingEvent(Cinematic_WaitingEvent_EndFightMonster);
        qorex::CArmy* a = army(enMissionType_Scout);
        a->SetTeamFlag(own ? enTeamFlag_Self : 0);
        Army_DealCurTargetDie(a, enemy);
        EXPECT_EQ(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_EndFightMonster),
                  own);
    }
}

TEST_F(ArmyEngage, FightAtTileWhileDeployedAttackingBesiegingOrWaiting) {
    EXPECT_FALSE(Army_CheckHasFightArmyAt(60, 70));
    qorex::CArmy* a = fighter(enMissionType_AttackCity);
    EXPECT_FALSE(Army_CheckHasFightArmyAt(60, 70));  // walking
    for (int action : {enActionState_Attack, enActionState_Embattle, enActionState_Siege,
                       enActionState_WaitingNetData}) {
        a->SetCurrentAction(action, false);
        EXPECT_TRUE(Army_CheckHasFightArmyAt(60, 70)) << action;
        EXPECT_FALSE(Army_CheckHasFightArmyAt(61, 70)) << action;
    }
    a->SetCurrentAction(enActionState_Stand, false);
    EXPECT_FALSE(Army_CheckHasFightArmyAt(60, 70));
}

TEST_F(ArmyEngage, DefenderCalledOutOfTheFight) {
    add(polis::test::cityTile(60, 70, 5555, 0));
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    struct Case {
        bool skip;
        bool taken;  // an army of the defender's id is on the map already
        bool called;
    };
    for (const Case c :
         {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        actors->RemoveArmy(77);
        if (c.taken) actors->CreateArmy(77);
        qorex::CArmy* a = army(enMissionType_AttackCity);
        auto fight = qorex::CFightData::create();
        qorex::QXProperty* base = fight->GetBaseParam();
        base->SetBoolean("SkipDefender", c.skip);
        base->SetInt("Result", enFightResult_DEF_WIN);
        base->SetInt("FightTilePosX", 60);
        base->SetInt("FightTilePosY", 70);
        base->SetInt64("FightTime", 1000);
        base->SetInt64("TotalTime", 5000);
        fight->GetDefender()->GetSubParam()->SetInt("ArmyID", 77);
        a->SetFightData(std::move(fight));
        a->SetArmySubState(enArmySubState_Move_EnemyDefend);
        Army_Move(a, 300.0, 100);
        EXPECT_EQ(a->GetArmySubState(), enArmySubState_Move_ReadyAttack);
        qorex::CArmy* defender = actors->FindArmyByUniID(77);
        if (!c.called) {
            // The city is fought as an object.
            EXPECT_TRUE(a->IsCurrentActionAt(enActionState_Siege)) << c.skip << c.taken;
            continue;
        }
        ASSERT_NE(defender, nullptr);
        EXPECT_EQ(a->GetCurTarget(), defender);
        EXPECT_EQ(defender->GetCurTarget(), a);
        EXPECT_EQ(defender->GetMission(), enMissionType_Defend);

        // The defender wins at the fight's end: the attacker, with no wounded, goes; the
        // defender walks back into its city and goes too.
        Army_OrderArmyReadyToAttackCity(a);
        actors->UpdateArmies(5999);
        EXPECT_FALSE(removed(a));
        actors->UpdateArmies(6000);
        EXPECT_TRUE(removed(a));
        EXPECT_TRUE(defender->IsCurrentActionAt(enActionState_Goback));
        actors->UpdateArmies(6001);
        actors->UpdateArmies(6002);
        EXPECT_TRUE(removed(defender));
    }
}

TEST_F(ArmyEngage, ReplacedArmyLivesUntilTheFrameEnds) {
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    qorex::CArmy* first = actors->CreateArmy(500);
    qorex::CArmy* second = actors->CreateArmy(500);
    EXPECT_EQ(actors->FindArmyByUniID(500), second);
    EXPECT_EQ(first->GetUseState(), enUseState_NeedRemove);  // still there to be read
    actors->RemoveMarkedActors();
    EXPECT_EQ(actors->FindArmyByUniID(500), second);
    EXPECT_EQ(second->GetUseState(), qorex::enUseState_Normal);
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
