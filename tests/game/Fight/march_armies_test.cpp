// March armies on the world map: the creation window, the mission by march type, later notices
// (re-time, recall turn, stored return), walking on server time, and figure counts.
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Fight/FightFunction/FightFunction.h"
#include "game/Util/Util.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CFightUserData.h"
#include "qorex/CTeam.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>

namespace {

using polis::test::WorldMapTest;

// The tests fill a march record, pass it to FightFunction_AddMarchArmyInWildMap and then look the
// army up by the record's ArmyID. The first record for an id may create an army; a later one for
// the same id changes the army already walking or fighting. Two further tests call the figure
// count functions directly on a team and need no army. Times are offsets from the current server
// time, so a record is early, due or over by its distance from now.
class MarchArmies : public WorldMapTest {
  protected:
    // A march record of army `armyId` from (10, 20) to (30, 40).
    std::unique_ptr<qorex::CFightUserData> record(int type, int64_t start, int64_t end,
                                                  bool canEnter = false, int armyId = 77) {
        auto data = qorex::CFightUserData::create();
        qorex::QXProperty* bag = data->GetSubParam();
        bag->SetInt("ProgID", 5);
        bag->SetInt64("ProgStart", start);
        bag->SetInt64("ProgEnd", end);
        bag->SetInt("ArmyID", armyId);
        bag->SetInt("MarchType", type);
        bag->SetInt("SrcTilePosX", 10);
        bag->SetInt("SrcTilePosY", 20);
        bag->SetInt("EndTilePosX", 30);
        bag->SetInt("EndTilePosY", 40);
        bag->SetBoolean("CanEnter", canEnter);
        // The player's own id makes the army one of the player's, which the team flag check relies
        // on.
        bag->SetInt64("UserID", player.id);
        return data;
    }
    // Gives null when there is no such army, and looks it up again at each call, so the tests see
    // creation without keeping a pointer.
    qorex::CArmy* army(int id = 77) {
        return qorex::CActorManger::GetInstance()->FindArmyByUniID(id);
    }
    int64_t now() const { return GetCurrServerTime(); }
};

TEST_F(MarchArmies, ArmyIsMadeAtTheEarliest500msBeforeItsStart) {
    auto early = record(MARCH_OCCUPY, now() + 2000, now() + 20000);
    // True means the record was accepted, not that an army exists: a start 2000 ms ahead is
    // outside the 500 ms window, so nothing is made yet. At 400 ms ahead the same call makes the
    // army.
    EXPECT_TRUE(FightFunction_AddMarchArmyInWildMap(early.get()));
    EXPECT_EQ(army(), nullptr);
    auto due = record(MARCH_OCCUPY, now() + 400, now() + 20000);
    EXPECT_TRUE(FightFunction_AddMarchArmyInWildMap(due.get()));
    ASSERT_NE(army(), nullptr);
    EXPECT_TRUE(army()->IsCurrentActionAt(enActionState_Move));
    EXPECT_EQ(army()->GetMarchEndTime(), now() + 20000);
}

TEST_F(MarchArmies, RecordOutOfOrderOrOverMakesNoArmy) {
    // The first pair ends 50 ms before it starts; the second ends exactly now, which already
    // counts as over. Unlike a record that is merely early, these return false.
    for (auto [start, end] : {std::pair{now() + 100, now() + 50}, std::pair{now() - 9000, now()}}) {
        auto r = record(MARCH_OCCUPY, start, end);
        EXPECT_FALSE(FightFunction_AddMarchArmyInWildMap(r.get()));
        EXPECT_EQ(army(), nullptr);
    }
}

TEST_F(MarchArmies, MissionAndTilesFollowTheMarchGroup) {
    struct Case {
        int type;
        bool canEnter;
        int mission;
        bool back;
    };
    // The two rows with canEnter set expect OccupyRes, and the return marches expect ChangePart.
    // The unknown type 99 still gets an army, but with mission 0.
    const Case cases[] = {
        {MARCH_OCCUPY, true, enMissionType_OccupyRes, false},
        {MARCH_RALLY, false, enMissionType_AttackCity, false},
        {MARCH_REINFORCE, true, enMissionType_OccupyRes, false},
        {MARCH_SCOUT, false, enMissionType_Scout, false},
        {MARCH_OCCUPY_BACK, false, enMissionType_ChangePart, true},
        {MARCH_SEND_RES_BACK, false, enMissionType_ChangePart, true},
        {99, false, 0, false},
    };
    int id = 100;
    for (const Case& c : cases) {
        // Ids run from 101 to 107. With a repeated id the record would be taken as a later notice
        // to an existing army instead of making a new one.
        auto r = record(c.type, now(), now() + 10000, c.canEnter, ++id);
        ASSERT_TRUE(FightFunction_AddMarchArmyInWildMap(r.get()));
        qorex::CArmy* a = army(id);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->GetMission(), c.mission) << c.type;
        EXPECT_EQ(a->GetIntParam("nMarchType"), c.type);
        // A return march swaps the two ends. The record runs from x 10 to x 30, so an outward army
        // attacks 30 and has its home at 10, while a returning one has 10 and 30.
        EXPECT_EQ(a->GetAttackTilePos().x, c.back ? 10 : 30) << c.type;
        EXPECT_EQ(a->GetHomeTilePos().x, c.back ? 30 : 10) << c.type;
        EXPECT_EQ(a->GetTeamFlag(), enTeamFlag_Self);
    }
}

TEST_F(MarchArmies, LaterNoticeRetimesTurnsOrStoresTheReturn) {
    auto out = record(MARCH_OCCUPY, now(), now() + 20000);
    ASSERT_TRUE(FightFunction_AddMarchArmyInWildMap(out.get()));
    // Baseline for the next step: a notice with the same end time must not add an order to the
    // log.
    const size_t orders = army()->GetOrderLog().size();
    // Unchanged end: nothing.
    EXPECT_TRUE(FightFunction_AddMarchArmyInWildMap(out.get()));
    EXPECT_EQ(army()->GetOrderLog().size(), orders);
    // Sped up while walking: re-timed, teams keep their order.
    out->GetSubParam()->SetInt64("ProgEnd", now() + 12000);
    EXPECT_TRUE(FightFunction_AddMarchArmyInWildMap(out.get()));
    EXPECT_EQ(army()->GetMarchEndTime(), now() + 12000);
    EXPECT_NE(army()->GetOrderLog().back().find(" false true true"), std::string::npos);

    // Recalled with no fight data: turns at once towards the new end tile.
    auto back = record(MARCH_OCCUPY_BACK, now(), now() + 8000);
    back->GetSubParam()->SetInt("EndTilePosX", 11);
    EXPECT_TRUE(FightFunction_AddMarchArmyInWildMap(back.get()));
    EXPECT_EQ(army()->GetMission(), enMissionType_FightGoBack);
    // Only the x of the end tile was changed, to 11, so y keeps the 40 set by record().
    EXPECT_TRUE(army()->CheckEndTileIsSame({11, 40}));
    EXPECT_FALSE(army()->IsHasMarchBackInfo());

    // Fighting at its target with fight data: the return is stored, keyed by its march id.
    army()->SetFightData(std::make_unique<qorex::CFightData>());
    army()->SetCurrentAction(enActionState_Attack, false);
    // A new value, so that the stored 12 cannot be mistaken for the 11 of the earlier recall.
    back->GetSubParam()->SetInt("EndTilePosX", 12);
    back->GetSubParam()->SetInt("MarchFlag", MARCH_FLAG_DEFEAT);
    back->GetSubParam()->SetInt64("ProgEnd", now() + 9000);
    EXPECT_TRUE(FightFunction_AddMarchArmyInWildMap(back.get()));
    ASSERT_TRUE(army()->IsHasMarchBackInfo());
    const qorex::QXProperty* info = army()->GetMarchBackInfo()->GetSubParam();
    EXPECT_EQ(info->GetInt("ProgID"), 5);
    EXPECT_EQ(info->GetInt("nEndTilePosX"), 12);
    // The flag is stored shifted by enFightResult_March_SpecialBegin, so whoever reads it back has
    // to reckon with that offset.
    EXPECT_EQ(info->GetInt("MarchFlag"), enFightResult_March_SpecialBegin + MARCH_FLAG_DEFEAT);
    EXPECT_EQ(info->GetInt64("EndTime"), now() + 9000);
    // Storing the return must not disturb the fight: the army goes on attacking.
    EXPECT_TRUE(army()->IsCurrentActionAt(enActionState_Attack));
}

TEST_F(MarchArmies, ArmyWalksOnServerTime) {
    // A scout walks the whole way (an attacker stops to deploy short of its target).
    auto out = record(MARCH_SCOUT, now(), now() + 10000);
    ASSERT_TRUE(FightFunction_AddMarchArmyInWildMap(out.get()));
    harness.advance(5000, 0.5);
    // Half of the 10,000 ms is gone, so x is halfway between 10 and 30, at 20.
    EXPECT_NEAR(army()->GetPosition().x, 20, 0.5);
    harness.advance(6000, 0.5);
    // Now 11,000 ms have passed, 1,000 more than the march takes. The army must stop exactly on
    // the end tile and not walk past it, hence the check without tolerance.
    EXPECT_EQ(army()->GetPosition().x, 30);
    EXPECT_TRUE(army()->IsCurrentActionAt(enActionState_Stand));
}

TEST_F(MarchArmies, FigureStepsByService) {
    struct Case {
        int service;
        int64_t count;
        int squads, figures;
    };
    // Infantry goes from 1 figure to 2 between 19 and 20 soldiers, so the lower bound of a step
    // belongs to it. 100,000 and 900,000 both give 12, the top step. The unknown service 9 gives a
    // new team no squads and no figures.
    const Case cases[] = {
        {enArmService_Infantry, 19, 1, 1},
        {enArmService_Infantry, 20, 1, 2},
        {enArmService_Infantry, 100000, 1, 12},
        {enArmService_Infantry, 900000, 1, 12},
        {enArmService_Cavalry, 1000, 2, 6},
        {enArmService_Catapult, 99, 1, 1},
        {enArmService_Catapult, 10000, 1, 4},
        {enArmService_Archer, 50, 3, 3},
        {9, 50, 0, 0},
    };
    for (const Case& c : cases) {
        qorex::CTeam team;
        FightFunction_ComputeTeamDisplayNum(&team, c.count, c.service);
        EXPECT_EQ(team.GetSquads(), c.squads) << c.service << " " << c.count;
        EXPECT_EQ(team.GetFigures(), c.figures) << c.service << " " << c.count;
    }
    // A count of 0 returns without touching the team: the 5 figures set before are still there.
    qorex::CTeam untouched;
    untouched.SetTeamDisplayData(5, 5);
    FightFunction_ComputeTeamDisplayNum(&untouched, 0, enArmService_Infantry);
    EXPECT_EQ(untouched.GetFigures(), 5);
}

TEST_F(MarchArmies, CaptainFiguresGrowWithLevel) {
    // The figures below depend on this maximum, so the test stops here if it changes.
    ASSERT_EQ(Util_HeroMaxLevel(), 21);
    struct Case {
        int level, figures;
    };
    // Figures grow evenly from 4 at level 0 to 10 at the maximum: level 7 gives 4 + 6 x 7 / 21 =
    // 6. The level is not capped, so 42 gives 4 + 6 x 42 / 21 = 16, above the upper value passed
    // in.
    for (const Case c : {Case{7, 6}, Case{0, 4}, Case{21, 10}, Case{42, 16}}) {
        qorex::CTeam team;
        FightFunction_ComputeHeroDisplayNum(&team, c.level, 4, 10);
        EXPECT_EQ(team.GetFigures(), c.figures) << c.level;
        EXPECT_EQ(team.GetSquads(), 1);
    }
}

}  // namespace
