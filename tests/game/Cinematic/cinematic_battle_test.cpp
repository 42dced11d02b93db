// The opening's battle commands over the actor stand-ins: armies made from step records with
// their teams by place, moves, fights that wait for both armies and cast at their times, states,
// the waits on an army that is gone, removal and the fight pause.
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Enum/enumdata.h"

#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CGameLogic.h"
#include "tests/support/TutorialFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Drives the battle commands one JSON step at a time and reads the outcome back from the actor
// manager, a singleton that holds the armies. runCommand answers whether the step is done; false
// means that the same step has to be tried again. An army step must come before the steps that
// need that army, and its teams are then found by army UID plus a team UID counted from 1. Time
// passes through fixture.frames at 30 frames to the second, so the frame counts are picked to land
// clearly before or after a given moment.
qorex::CTeam* team(int army, int uid) {
    return qorex::CActorManger::GetInstance()->FindTeamByUID(army, uid);
}

// The three records differ where the tests look: teams 1 and 3 carry skill 9 and a scale of 1.2,
// team 2 has skill resource 0 and no scale key. No record holds a UID, so reordering them changes
// which team a fight or a cast means.
constexpr const char* kPlayerArmy = R"({"cmd": 101, "armyUID": 1001, "teams": [
  {"warriorResID": 1004, "warriorNum": 600, "skill": {"resID": 9, "Lv": 4}, "bornPos": {"x": 0, "y": 770},
   "facePos": {"x": 703, "y": 713}, "scale": 1.2, "dontShowFlag": 1, "isFriend": true},
  {"warriorResID": 1004, "warriorNum": 600, "skill": {"resID": 0, "Lv": 0}, "bornPos": {"x": 0, "y": 681},
   "facePos": {"x": 619, "y": 597}, "dontShowFlag": 1, "isFriend": true},
  {"warriorResID": 1004, "warriorNum": 600, "skill": {"resID": 9, "Lv": 4}, "bornPos": {"x": 0, "y": 596},
   "facePos": {"x": 538, "y": 445}, "scale": 1.2, "dontShowFlag": 1, "isFriend": true}]})";

// One team of 300 that starts at (1900, 300). The timing of the move test rests on this start: the
// way to its first point, x 1800, is 100 long.
constexpr const char* kEnemyArmy = R"({"cmd": 101, "armyUID": 2004, "teams": [
  {"warriorResID": 1001, "warriorNum": 300, "skill": {"resID": 0, "Lv": 0}, "bornPos": {"x": 1900, "y": 300},
   "facePos": {"x": 1649, "y": 431}, "scale": 1.2, "dontShowFlag": 1, "isFriend": false}]})";

// Army 2004 attacks team 2 of 1001; 1001 fights with the player's own god (none yet) and its
// team 1 casts skill 9 half a second in.
constexpr const char* kFight = R"({"cmd": 103, "fightTeam": 1.3,
  "attcker": {"armyUID": 2004, "GeekGods": 0, "teams": [{"targetTeamUID": [2], "reviveWarriorNum": 30000,
              "aliveTime": 1.2}], "releaseSkillList": [], "facePos": {"x": 1649, "y": 431}},
  "defender": {"armyUID": 1001, "GeekGods": -1, "teams": [
      {"targetTeamUID": [1], "reviveWarriorNum": 0, "aliveTime": 1.2},
      {"targetTeamUID": [1], "reviveWarriorNum": 100000, "aliveTime": 1.2},
      {"targetTeamUID": [1], "reviveWarriorNum": 0, "aliveTime": 1.2}],
    "releaseSkillList": [{"triggerTime": 0.5, "isGeekGod": false, "resID": 9, "teamUID": 1,
                          "bNeedShowTips": true}], "facePos": {"x": 1828, "y": 773}}})";

TEST(CinematicBattle, AnArmyGetsOneTeamPerRecordByPlace) {
    TutorialFixture fixture;
    ASSERT_TRUE(runCommand(kPlayerArmy));
    for (int uid = 1; uid <= 3; ++uid) {
        SCOPED_TRACE(uid);
        ASSERT_NE(team(1001, uid), nullptr);
        EXPECT_EQ(team(1001, uid)->GetTeamUID(), uid);
        EXPECT_EQ(team(1001, uid)->GetWarriorNum(), 600);
        EXPECT_TRUE(team(1001, uid)->IsFriend());
    }
    // Three records give the UIDs 1 to 3, so a lookup past the last one must answer null.
    EXPECT_EQ(team(1001, 4), nullptr);
    EXPECT_EQ(team(1001, 1)->GetSkillResID(), 9);
    EXPECT_EQ(team(1001, 2)->GetSkillResID(), 0);  // resource 0: no skill keys
    EXPECT_FALSE(team(1001, 2)->HasScale());       // no scale given: none written
    EXPECT_TRUE(team(1001, 1)->HasScale());
    // The third record is born at y 596 and faces x 538; finding both on UID 3 shows that records
    // and UIDs stay matched.
    EXPECT_EQ(team(1001, 3)->GetBornPos().y, 596);
    EXPECT_EQ(team(1001, 3)->GetFacePos().x, 538);
    // The records set dontShowFlag to 1, yet the army as a whole still counts as visible.
    EXPECT_TRUE(qorex::CActorManger::GetInstance()->FindArmyByUniID(1001)->IsVisible());
}

TEST(CinematicBattle, AMoveAddsItsPointsInOrderAndIsDoneAtOnce) {
    TutorialFixture fixture;
    // No army has been made yet, so the move is not done and would be tried again rather than
    // passed over.
    EXPECT_FALSE(runCommand(R"({"cmd": 102, "armyUID": 2002, "teamUID": 1, "targetPos": []})"));
    ASSERT_TRUE(runCommand(kEnemyArmy));
    ASSERT_TRUE(runCommand(R"({"cmd": 102, "armyUID": 2004, "teamUID": 1, "targetPos": [
        {"x": 1800, "y": 300, "speed": 100.0}, {"x": 1800, "y": 400, "speed": 100.0}],
        "finalFacePos": {"x": 1171, "y": 224}})"));
    ASSERT_EQ(team(2004, 1)->GetPath().size(), 2u);
    EXPECT_EQ(team(2004, 1)->GetPath()[1].y, 400);
    // The move step was done while the team is still on its way, so a script that needs the
    // arrival must add a wait of its own.
    EXPECT_TRUE(team(2004, 1)->IsCurrentActionAt(enActionState_PathMove));
    // With checkValue false the wait is done once the team is out of action state 2: not during
    // the walk, but as soon as the team stands.
    const auto walkEnded =
        R"({"cmd": 111, "armyUID": 2004, "teamUID": 1, "actionState": 2, "checkValue": false})";
    EXPECT_FALSE(runCommand(walkEnded));
    fixture.frames(30);  // 100 of 200 points
    EXPECT_FALSE(runCommand(walkEnded));
    // The walk is 100 points left and 100 up at speed 100, so 2 s or 60 frames. 30 + 35 = 65
    // frames end it with 5 to spare.
    fixture.frames(35);
    EXPECT_TRUE(runCommand(walkEnded));
    EXPECT_TRUE(team(2004, 1)->IsCurrentActionAt(enActionState_Stand));
    EXPECT_EQ(team(2004, 1)->GetPosition().y, 400);
}

TEST(CinematicBattle, AFightWaitsForItsDefenderThenCastsAtItsTime) {
    TutorialFixture fixture;
    ASSERT_TRUE(runCommand(kEnemyArmy));
    // Repeated tries without the defender must leave nothing behind that keeps the same step from
    // succeeding once army 1001 exists.
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(runCommand(kFight));
    ASSERT_TRUE(runCommand(kPlayerArmy));
    ASSERT_TRUE(runCommand(kFight));
    qorex::CArmy* player = qorex::CActorManger::GetInstance()->FindArmyByUniID(1001);
    EXPECT_EQ(player->GetGeekGodID(), 0);  // the player has no god yet: none fights
    EXPECT_TRUE(team(1001, 2)->IsCurrentActionAt(enActionState_Attack));
    // The target comes from the defender's second entry in kFight: those entries are matched to
    // teams by place too.
    EXPECT_EQ(team(1001, 2)->GetTargetTeamUIDs(), std::vector<int>{1});
    const auto finished = R"({"cmd": 109, "armyUID": 1001})";
    // The cast is due at 0.5 s, which is frame 15. Checking at frames 12 and 18 puts one look on
    // either side of it.
    fixture.frames(12);  // 0.4 s
    EXPECT_TRUE(team(1001, 1)->GetExecutedSkills().empty());
    fixture.frames(6);  // 0.6 s
    EXPECT_EQ(team(1001, 1)->GetExecutedSkills(), std::vector<int>{9});
    // The fight is set to 1.3 s, so at 0.6 s the wait for its end still has to hold.
    EXPECT_FALSE(runCommand(finished));
    // Paused, the fight stands still.
    EXPECT_TRUE(runCommand(R"({"cmd": 114, "isPause": true})"));
    // 60 frames are 2 s, longer than the whole fight. If the pause did not hold its clock, the
    // wait below would already be done.
    fixture.frames(60);
    EXPECT_FALSE(runCommand(finished));
    EXPECT_TRUE(runCommand(R"({"cmd": 114, "isPause": false})"));
    // Without the paused frames the fight has now run 18 + 25 = 43 frames, about 1.43 s, which is
    // past its 1.3 s.
    fixture.frames(25);
    EXPECT_TRUE(runCommand(finished));
    EXPECT_EQ(team(1001, 1)->GetExecutedSkills().size(), 1u);  // each planned cast once
    // The step asks to revive 100000 for this team, whose record holds 600; the count must stop
    // there.
    EXPECT_EQ(team(1001, 2)->GetAliveWarriorCount(), 600);     // kept within its soldiers
    EXPECT_TRUE(team(1001, 2)->IsCurrentActionAt(enActionState_Stand));
}

TEST(CinematicBattle, TheSidesGodIsTheOneGivenOrThePlayersOwn) {
    TutorialFixture fixture;
    // The defender's GeekGods is -1, which stands for the account's own god, so GodID has to be
    // set before the fight step runs.
    qorex::CAccountData::GetInstance()->SetIntParam("GodID", ATHENA_ID);
    ASSERT_TRUE(runCommand(kEnemyArmy));
    ASSERT_TRUE(runCommand(kPlayerArmy));
    ASSERT_TRUE(runCommand(kFight));
    EXPECT_EQ(qorex::CActorManger::GetInstance()->FindArmyByUniID(1001)->GetGeekGodID(), ATHENA_ID);
    // Three casts in one step: one by the god, one by team 3 and one by team 9, which does not
    // exist. The missing team must not keep the step from being done.
    EXPECT_TRUE(runCommand(R"({"cmd": 105, "armyUID": 1001, "releaseSkillList": [
        {"isGeekGod": true, "resID": 1, "teamUID": 0}, {"isGeekGod": false, "resID": 7, "teamUID": 3},
        {"isGeekGod": false, "resID": 7, "teamUID": 9}]})"));
    // The step names no target for the god. Army 2004 is the opponent from the fight begun above,
    // so without that fight there would be nothing to expect here.
    EXPECT_EQ(qorex::CActorManger::GetInstance()->FindArmyByUniID(1001)->GetGodCastTargets(),
              std::vector<int>{2004});
    // No frame has passed since the step, so this cast happens at once, unlike those planned with
    // a triggerTime.
    EXPECT_EQ(team(1001, 3)->GetExecutedSkills(), std::vector<int>{7});
}

TEST(CinematicBattle, StatesWaitsAndRemoval) {
    TutorialFixture fixture;
    struct Case {
        const char* json;
        // The expected answer of runCommand: true when the step is done, false when it must be
        // tried again.
        bool done;
    };
    // Before any army exists: the waits on an army's end and the removal are done.
    for (
        const Case& c : std::vector<Case>{
            {R"({"cmd": 110, "armyUID": 4242})", true},
            {R"({"cmd": 113, "armyUID": 4242})", true},
            {R"({"cmd": 109, "armyUID": 4242})", false},
            {R"({"cmd": 106, "armyUID": 4242, "teamUID": 1, "curState": 0})", false},
            {R"({"cmd": 111, "armyUID": 4242, "teamUID": 1, "actionState": 0, "checkValue": false})",
             false},
        }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(runCommand(c.json), c.done);
    }
    ASSERT_TRUE(runCommand(kPlayerArmy));
    // The rows run in order on the same army and build on each other. Command 107 puts the army in
    // state 6 before 112 checks for it, 108 sends team 2 off before the check for state 8, and 126
    // comes before the check of team 3 for state 0. The first two rows ask the same question with
    // opposite checkValue, so just one can be done.
    for (
        const Case& c : std::vector<Case>{
            {R"({"cmd": 111, "armyUID": 1001, "teamUID": 1, "actionState": 8, "checkValue": false})",
             true},
            {R"({"cmd": 111, "armyUID": 1001, "teamUID": 1, "actionState": 8, "checkValue": true})",
             false},
            {R"({"cmd": 107, "armyUID": 1001, "curState": 6})", true},
            {R"({"cmd": 112, "armyUID": 1001, "actionState": 6, "checkValue": true})", true},
            {R"({"cmd": 108, "armyUID": 1001, "teamUID": 2, "targetPos": {"x": 0, "y": 681}})",
             true},
            {R"({"cmd": 111, "armyUID": 1001, "teamUID": 2, "actionState": 8, "checkValue": true})",
             true},
            {R"({"cmd": 126, "armyUID": 1001, "teamUID": 3, "animID": 1})", true},
            {R"({"cmd": 111, "armyUID": 1001, "teamUID": 3, "actionState": 0, "checkValue": true})",
             true},
            {R"({"cmd": 128, "armyUID": 1001, "teamUID": 3, "visible": false})", true},
            {R"({"cmd": 104, "armyUID": 1001, "teamUID": 1, "Pos": {"x": 5, "y": 6},
                 "facePos": {"x": 7, "y": 8}})",
             true},
            {R"({"cmd": 110, "armyUID": 1001})", false},
        }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(runCommand(c.json), c.done);
    }
    // These read back what the table's commands 126, 128, 104 and 108 wrote, since a step that
    // reports done could still have changed nothing.
    EXPECT_EQ(team(1001, 3)->GetDefaultStandAnim(), 1);
    EXPECT_FALSE(team(1001, 3)->IsVisible());
    EXPECT_EQ(team(1001, 1)->GetPosition().x, 5);
    EXPECT_EQ(team(1001, 2)->GetEscapePos().y, 681);
    // The wait 110 was not done while the army stood. After the removal it is done without a frame
    // between, and the lookup is checked one frame later.
    EXPECT_TRUE(runCommand(R"({"cmd": 113, "armyUID": 1001})"));
    EXPECT_TRUE(runCommand(R"({"cmd": 110, "armyUID": 1001})"));
    fixture.frames(1);
    EXPECT_EQ(qorex::CActorManger::GetInstance()->FindArmyByUniID(1001), nullptr);
}

}  // namespace
}  // namespace polis::test
