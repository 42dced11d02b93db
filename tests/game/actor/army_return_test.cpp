// Army return marches: the go-home decision, the self-made return, the stored return (restarting
// its own record, or putting the army home when it is already over), the special teams, the
// defender's walk back and the army's march-time estimate.
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/ProgManager/ProgManager.h"
#include "game/Util/Util.h"
#include "game/actor/Army/Army.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CFightUserData.h"
#include "qorex/CProgManager.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>

namespace {

using polis::test::WorldMapTest;

// Sets up an army with a fight outcome or a stored return march, sends it home through the Army
// functions, and checks the mission, action, march times and progress record that result. A return
// is either made on request from the army's attack and home tiles or read from the stored march
// record. Removal is only a mark on the army, so the tests can still read it afterwards. Times are
// compared exactly with the server time, so that clock must not move during a test.
class ArmyReturn : public WorldMapTest {
  protected:
    // An army that attacked (40, 50) from home (10, 20) at speed 50.
    qorex::CArmy* army(int mission = enMissionType_AttackCity) {
        // Every army here has id 9, and creating one under an id in use marks the earlier army for
        // removal. Keep only the newest pointer when a test calls this in a loop.
        qorex::CArmy* a = qorex::CActorManger::GetInstance()->CreateArmy(9);
        a->SetMission(mission);
        a->SetAttackTilePos({40, 50});
        a->SetHomeTilePos({10, 20});
        a->SetIntParam("MarchSpeed", 50);
        return a;
    }
    static void fight(qorex::CArmy* a, bool needReturn) {
        auto data = std::make_unique<qorex::CFightData>();
        data->GetSubParam()->SetBoolean("NeedReturn", needReturn);
        a->SetFightData(std::move(data));
    }
    static bool removed(const qorex::CArmy* a) { return a->GetUseState() == enUseState_NeedRemove; }
    // Builds the march from the attack tile (40, 50) to home (10, 20), begun 5000 before now. The
    // caller picks the end time, which decides whether the return is still running.
    static std::unique_ptr<qorex::CQXBaseData> stored(int64_t end, int flag, int progId) {
        auto r = qorex::CQXBaseData::create();
        qorex::QXProperty* bag = r->GetSubParam();
        bag->SetInt("nSrcTilePosX", 40);
        bag->SetInt("nSrcTilePosY", 50);
        bag->SetInt("nEndTilePosX", 10);
        bag->SetInt("nEndTilePosY", 20);
        bag->SetInt("MarchFlag", flag);
        // With 0 the key is left out altogether, so the record looks like a return that has no
        // progress entry.
        if (progId) bag->SetInt("ProgID", progId);
        bag->SetInt64("StartTime", GetCurrServerTime() - 5000);
        bag->SetInt64("EndTime", end);
        return r;
    }
    int64_t now() const { return GetCurrServerTime(); }
};

// An attacker goes home only if its fight data asks for it, otherwise it is removed; a scout needs
// no fight data. A dead army still returns, but its march carries the defeat flag.
TEST_F(ArmyReturn, GoHomeDecision) {
    struct Case {
        int mission;
        int fightData;  // -1 none, 0 NeedReturn false, 1 true
        bool dead;
        bool removed;
        int flag;
    };
    const Case cases[] = {
        {enMissionType_AttackCity, 0, false, true, 0},
        {enMissionType_AttackCity, 1, false, false, 0},
        {enMissionType_AttackCity, 1, true, false,
         enFightResult_March_SpecialBegin + MARCH_FLAG_DEFEAT},
        {enMissionType_Scout, -1, false, false, 0},
    };
    for (const Case& c : cases) {
        qorex::CArmy* a = army(c.mission);
        if (c.fightData >= 0) fight(a, c.fightData == 1);
        a->SetArmyDead(c.dead);
        Army_ArmyRequestGoBack(a);
        EXPECT_EQ(removed(a), c.removed) << c.mission << " " << c.fightData;
        // A removed army has no return march, so the checks below apply only to those walking
        // home.
        if (c.removed) continue;
        EXPECT_TRUE(a->IsCurrentActionAt(enActionState_Goback));
        ASSERT_TRUE(a->IsHasMarchBackInfo());
        const qorex::QXProperty* bag = a->GetMarchBackInfo()->GetSubParam();
        EXPECT_EQ(bag->GetInt("nSrcTilePosX"), 40);
        EXPECT_EQ(bag->GetInt("nEndTilePosY"), 20);
        EXPECT_EQ(bag->GetInt("MarchFlag"), c.flag);
        // A return the army makes itself has no progress record behind it, so it must not carry an
        // id for one.
        EXPECT_FALSE(bag->Has("ProgID"));
        EXPECT_EQ(bag->GetInt64("StartTime"), now());
        EXPECT_GT(bag->GetInt64("EndTime"), now());
    }
    // With the attack tile equal to home there is no road to walk, so the army is removed although
    // its fight asks for a return.
    qorex::CArmy* sameTile = army();
    sameTile->SetAttackTilePos({10, 20});
    fight(sameTile, true);
    Army_ArmyRequestGoBack(sameTile);
    EXPECT_TRUE(removed(sameTile));
}

// The account's march speed acts as a percentage on top of the army's own: 25 shortens 19000 to
// 19000 / 1.25 = 15200. A speed of 0 or a null army gives -1, so callers must check for it before
// adding the result to a start time.
TEST_F(ArmyReturn, MarchTimeEstimate) {
    qorex::CArmy* a = army();
    EXPECT_EQ(Army_CalculateMarchTime(a, 0, 0, 6, 8), 19000);
    qorex::CAccountData::GetInstance()->SetMarchSpeed(25);
    EXPECT_EQ(Army_CalculateMarchTime(a, 0, 0, 6, 8), 15200);
    a->SetIntParam("MarchSpeed", 0);
    EXPECT_EQ(Army_CalculateMarchTime(a, 0, 0, 6, 8), -1);
    EXPECT_EQ(Army_CalculateMarchTime(nullptr, 0, 0, 6, 8), -1);
}

TEST_F(ArmyReturn, StoredReturnRestartsItsOwnRecordByProgID) {
    auto record = qorex::CFightUserData::create();
    record->GetSubParam()->SetInt("ProgType", enProgType_March);
    record->GetSubParam()->SetInt("ProgID", 31);
    // Starts in the past so that the restart shows: the record must end up at the present time.
    record->GetSubParam()->SetInt64("ProgStart", now() - 5000);
    qorex::CProgManager::GetInstance()->AddProgData(std::move(record));
    qorex::CArmy* a = army();  // unique id 9: no record under that id
    a->SetMarchBackInfo(stored(now() + 8000, 0, 31));
    Army_GoBack(a);
    EXPECT_FALSE(removed(a));
    // Starting the march uses up the stored return, so a later call cannot replay it.
    EXPECT_FALSE(a->IsHasMarchBackInfo());
    EXPECT_EQ(a->GetMission(), enMissionType_FightGoBack);
    // The army sets out now, not at the stored start 5000 earlier, while the stored end time is
    // kept.
    EXPECT_EQ(a->GetMarchStartTime(), now());
    EXPECT_EQ(a->GetMarchEndTime(), now() + 8000);
    EXPECT_EQ(qorex::CProgManager::GetInstance()
                  ->GetProgData(enProgType_March, 31)
                  ->GetSubParam()
                  ->GetInt64("ProgStart"),
              now());
}

TEST_F(ArmyReturn, ReturnAlreadyOverPutsTheArmyHome) {
    // The first value is the boundary: an end time equal to now already counts as over, so no
    // march starts.
    for (int64_t end : {now(), now() - 1}) {
        qorex::CArmy* a = army();
        a->SetMarchBackInfo(stored(end, 0, 0));
        Army_GoBack(a);
        EXPECT_TRUE(removed(a));
        EXPECT_FALSE(a->IsCurrentActionAt(enActionState_Move));
        EXPECT_FALSE(a->IsHasMarchBackInfo());
    }
}

TEST_F(ArmyReturn, BeatenArmyIsWalkedHomeByTheWoundedTeam) {
    qorex::CArmy* a = army();
    // The point where the army was deployed is where the wounded team must appear, as the
    // formation point check below shows.
    a->SetEmbattlePosistion({400, 500});
    a->SetMarchBackInfo(
        stored(now() + 8000, enFightResult_March_SpecialBegin + MARCH_FLAG_DEFEAT, 0));
    Army_GoBack(a);
    ASSERT_NE(a->GetSpecialTeam(), nullptr);
    EXPECT_EQ(a->GetSpecialTeamResID(), kWoundedTeamResID);
    EXPECT_TRUE(a->GetSpecialTeam()->IsVisible());
    // The ordinary teams are hidden while the special team walks, so that the army is not drawn
    // twice.
    EXPECT_FALSE(a->GetTeamsVisible());
    EXPECT_EQ(a->GetSpecialTeam()->GetFormationPoint().x, 400);
    EXPECT_EQ(a->GetSpecialTeam()->GetIntParam("MarchSpeed"), 50);
    EXPECT_TRUE(a->IsCurrentActionAt(enActionState_Move));
}

TEST_F(ArmyReturn, EnteringTheTileItsReturnEndsAtRemovesIt) {
    qorex::CArmy* a = army();
    // Same tile as the end of the stored return. Entering it means the army is already home, so it
    // is removed and the return stays stored, never started.
    a->SetMarchEndTile({10, 20});
    a->SetMarchBackInfo(stored(now() + 8000, 0, 0));
    Army_GotoTown(a);
    EXPECT_TRUE(removed(a));
    EXPECT_TRUE(a->IsHasMarchBackInfo());
}

// Without a stored return a defender is not removed: it walks from its deployment point (300, 300)
// back to where its march began, (100, 100).
TEST_F(ArmyReturn, DefenderWithoutReturnWalksBackUntimed) {
    qorex::CArmy* a = army(enMissionType_Defend);
    a->SetMarchStartPosition({100, 100});
    a->SetEmbattlePosistion({300, 300});
    Army_GoBack(a);
    EXPECT_FALSE(removed(a));
    EXPECT_EQ(a->GetMission(), enMissionType_FightGoBack);
    EXPECT_EQ(a->GetMarchEndPosition().x, 100);
    EXPECT_EQ(a->GetMarchStartPosition().x, 300);
    // The zero start and end times in the log line show that the walk is untimed.
    EXPECT_EQ(a->GetOrderLog().back(),
              "OrderArmyMoveToTarget (300,300)->(100,100) 0..0 false false false");
}

}  // namespace
