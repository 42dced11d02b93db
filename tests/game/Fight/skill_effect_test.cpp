// Skill effect strings: field counts per type, ids compared as text, the hit only with an owner,
// revive on teams only and capped at the total, and undo of property changes alone.
#include "game/Fight/SkillFunction/SkillFunction.h"
#include "qorex/CArmy.h"
#include "qorex/CSkillRelease.h"
#include "qorex/CTeam.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A snapshot of what an effect string can change on any actor, team or army alike. The alive count
// is not part of it, since revive is checked on teams alone.
struct Shown {
    std::vector<int> buffs;
    bool attackUp;
    double speed;
    int hurts;
};

// The values are matched to the fields of Shown by position, so the order here has to follow the
// struct.
Shown shownBy(const qorex::CBaseActor& a) {
    return {a.GetBuffs(), a.HasAttackUpState(), a.GetSpeedUpValue(), a.GetHurtCount()};
}

class SkillEffects : public ::testing::Test {
  protected:
    // Must stay above the effects: members are initialised in the order they are declared, and
    // effect takes this army's address.
    qorex::CArmy owner{7};
    // The owner, the position and the number 2 come back from a hit as attacker, hurt position and
    // hit feedback.
    qorex::CSkillEffect effect{&owner, {30, 40}, 2};
    qorex::CSkillEffect ownerless{nullptr, {30, 40}, 2};
};

TEST_F(SkillEffects, StringsByTypeOnTeamsAndArmies) {
    struct Case {
        const char* text;
        std::vector<int> buffs;
        bool attackUp;
        double speed;
        int hurts;
    };
    // Types and property ids are compared as text, so "01" and " 1" are not 1, though both would
    // parse to it. A buff id of 0 or one that is not a number adds no buff, and an unknown type
    // such as 9 does nothing.
    const Case cases[] = {
        {"0#12", {12}, false, 0, 0},
        {"0#0", {}, false, 0, 0},
        {"0#x", {}, false, 0, 0},
        {"0", {}, false, 0, 0},
        {"0#12#9#9", {12}, false, 0, 0},  // further fields ignored
        {"1#2#1500", {}, false, 0, 0},    // a property change needs five fields
        {"1#2#1500#0#0", {}, false, 1500, 0},
        {"1#2#fast#0#0", {}, false, 0, 0},  // a non-numeric value counts as 0
        {"1#1#0#0#0", {}, true, 0, 0},
        {"1#0#500#0#0", {}, false, 0, 0},  // defence: nothing on the client
        {"1#01#300#0#0", {}, false, 0, 0},
        {"1# 1#300#0#0", {}, false, 0, 0},
        {"01#1#300#0#0", {}, false, 0, 0},
        {"2", {}, false, 0, 1},
        {"2#5", {}, false, 0, 1},
        {"3#5000", {}, false, 0, 0},
        {"9#1#1#1#1", {}, false, 0, 0},
        {"", {}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // New targets for each case, since buffs and hits would otherwise add up from one string
        // to the next.
        qorex::CTeam team(1);
        qorex::CArmy army(3);
        for (qorex::CBaseActor* target : std::vector<qorex::CBaseActor*>{&team, &army}) {
            SkillFunction_ExecuteEffect(&effect, target, c.text);
            const Shown s = shownBy(*target);
            EXPECT_EQ(s.buffs, c.buffs);
            EXPECT_EQ(s.attackUp, c.attackUp);
            EXPECT_EQ(s.speed, c.speed);
            EXPECT_EQ(s.hurts, c.hurts);
        }
    }
}

TEST_F(SkillEffects, HitPlaysFromTheOwnerOnlyWithAnOwner) {
    qorex::CTeam team(1);
    // Run on the same team before the owned hit, so the count going from 0 to 1 shows that the
    // ownerless one left no trace.
    SkillFunction_ExecuteEffect(&ownerless, &team, "2");
    EXPECT_EQ(team.GetHurtCount(), 0);
    SkillFunction_ExecuteEffect(&effect, &team, "2");
    EXPECT_EQ(team.GetHurtCount(), 1);
    EXPECT_EQ(team.GetLastAttacker(), &owner);
    EXPECT_EQ(team.GetLastHurtPosition(), engine::Vec2(30, 40));
    EXPECT_EQ(team.GetLastHitFeedback(), 2);
}

TEST_F(SkillEffects, ReviveOnTeamsOnlyCappedAtTheTotal) {
    qorex::CArmy army(3);
    SkillFunction_ExecuteEffect(&effect, &army, "3#5000");
    EXPECT_EQ(shownBy(army).hurts, 0);

    struct Case {
        const char* text;
        int64_t base, total, alive, after;
    };
    // The new count is alive + base x value / 10000, at most the total: 200 + 1000 x 5000 / 10000
    // = 700, while 800 + 500 is cut to 1000. 7 x 3333 / 10000 is 2.33 and gives 2. A zero,
    // negative or non-numeric value leaves the 10 as they are.
    const Case cases[] = {
        {"3#5000", 1000, 1000, 200, 700}, {"3#5000", 1000, 1000, 800, 1000},  // capped at the total
        {"3#3333", 7, 100, 0, 2},      // whole troops, rounded down
        {"3#1300", 200, 1000, 0, 26},  // exact: 200 x 0.13
        {"3#0", 1000, 1000, 10, 10},      {"3#-5000", 1000, 1000, 10, 10},
        {"3#lots", 1000, 1000, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        qorex::CTeam team(1);
        // The two numbers differ in use: the first is what the share is taken from, the second is
        // the cap.
        team.InitWarriorCount(c.base, c.total);
        team.SetAliveWarriorCount(c.alive);
        SkillFunction_ExecuteEffect(&effect, &team, c.text);
        EXPECT_EQ(team.GetAliveWarriorCount(), c.after);
    }
}

TEST_F(SkillEffects, MissingArgumentsChangeNothing) {
    qorex::CTeam team(1);
    SkillFunction_ExecuteEffect(nullptr, &team, "0#12");
    SkillFunction_ExecuteEffect(&effect, nullptr, "0#12");
    // A valid change between the null calls, so that the removals below have something they could
    // wrongly undo.
    SkillFunction_ExecuteEffect(&effect, &team, "1#1#0#0#0");
    SkillFunction_RemoveEffect(nullptr, &team, "1#1#0#0#0");
    SkillFunction_RemoveEffect(&effect, nullptr, "1#1#0#0#0");
    EXPECT_TRUE(team.GetBuffs().empty());
    EXPECT_TRUE(team.HasAttackUpState());
}

TEST_F(SkillEffects, OnlyPropertyChangesAreUndone) {
    qorex::CTeam team(1);
    team.InitWarriorCount(1000, 1000);
    // Low enough that the revive below is not capped: 100 + 1000 x 5000 / 10000 = 600.
    team.SetAliveWarriorCount(100);
    for (const char* text : {"0#12", "1#1#0#0#0", "1#2#1500#0#0", "2", "3#5000"})
        SkillFunction_ExecuteEffect(&effect, &team, text);
    // Taken after the hit has played, so the last checks can show that the removals neither add
    // nor take back one.
    const int hurts = team.GetHurtCount();

    // Too short, defence, buff, hit and revive strings undo nothing.
    for (const char* text : {"1#1#0", "1#2", "1#0#500#0#0", "0#12", "2", "3#5000"})
        SkillFunction_RemoveEffect(&effect, &team, text);
    // "1#1#0" and "1#2" name the very changes in force, yet have fewer than five fields, so they
    // must not undo them.
    EXPECT_TRUE(team.HasAttackUpState());
    EXPECT_EQ(team.GetSpeedUpValue(), 1500);

    // Undoing takes the same full string that applied the change.
    SkillFunction_RemoveEffect(&effect, &team, "1#1#0#0#0");
    SkillFunction_RemoveEffect(&effect, &team, "1#2#1500#0#0");
    EXPECT_FALSE(team.HasAttackUpState());
    EXPECT_EQ(team.GetSpeedUpValue(), 0);
    EXPECT_EQ(team.GetBuffs(), std::vector<int>{12});
    EXPECT_EQ(team.GetHurtCount(), hurts);
    // The revived soldiers stay: 600 is still the 100 alive at the start plus the 500 brought
    // back.
    EXPECT_EQ(team.GetAliveWarriorCount(), 600);
}

}  // namespace
