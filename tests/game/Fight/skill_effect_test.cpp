// Skill effect strings: field counts per type, exact text ids, revive on teams only, and undo.
#include "game/Fight/SkillFunction.h"
#include "qorex/CArmy.h"
#include "qorex/CTeam.h"

#include <gtest/gtest.h>

namespace {

const int kEffect = 1;

TEST(SkillEffects, StringsByType) {
    struct Case {
        const char* text;
        int buff;
        bool attackUp;
        double speed, revived;
    };
    const Case cases[] = {
        {"0#12", 12, false, 0, 0},      {"0#0", 0, false, 0, 0},
        {"1#2#1500", 0, false, 0, 0},   {"1#2#1500#0#0", 0, false, 1500, 0},
        {"1#1#300#0#0", 0, true, 0, 0}, {"1#01#300#0#0", 0, false, 0, 0},
        {"3#5000", 0, false, 0, 5000},  {"9#1#1#1#1", 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        qorex::CTeam team;
        SkillFunction_ExecuteEffect(c.text, &kEffect, &team);
        EXPECT_EQ(team.GetLastBuff(), c.buff) << c.text;
        EXPECT_EQ(team.HasAttackUpState(), c.attackUp) << c.text;
        EXPECT_EQ(team.GetSpeedUpValue(), c.speed) << c.text;
        EXPECT_EQ(team.GetRevived(), c.revived) << c.text;
    }
}

TEST(SkillEffects, ReviveOnTeamOnlyAndUndo) {
    qorex::CArmy army(3);
    SkillFunction_ExecuteEffect("3#5000", &kEffect, &army);  // an army revives nothing
    SkillFunction_ExecuteEffect("3#5000", nullptr, &army);   // logged, nothing
    qorex::CTeam team;
    SkillFunction_ExecuteEffect("1#1#300#0#0", &kEffect, &team);
    SkillFunction_ExecuteEffect("1#2#1500#0#0", &kEffect, &team);
    SkillFunction_RemoveEffect("1#1#300#0#0", &kEffect, &team);
    SkillFunction_RemoveEffect("1#2#1500#0#0", &kEffect, &team);
    EXPECT_FALSE(team.HasAttackUpState());
    EXPECT_EQ(team.GetSpeedUpValue(), 0);
}

}  // namespace
