// Released skills as the core plays them: the shout goes to the releaser's holder, each target
// takes the skill's effect and has it undone once its time is up; an actor that goes meanwhile
// takes no undo and leaves no effect behind.
#include "engine/Widget.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/enumdata.h"
#include "qorex/CArmy.h"
#include "qorex/CDataManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CSkillRelease.h"
#include "qorex/CTeam.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SkillRelease : public ::testing::Test {
  protected:
    void SetUp() override {
        // The core's skill player on effects of its own: each kind, duration and a shout-only
        // skill, which the shipped effects do not all hold.
        ASSERT_TRUE(polis::test::loadFixtureTables(
            "skills", {{DataFileSkill, "SkillData.bin", qorex::enDateKeyType_oneKey},
                       {DataFileSkillEffect, "SkillEffectData.bin", qorex::enDateKeyType_oneKey}}));
        attacker.SetMission(enMissionType_AttackCity);
    }
    static qorex::CSkillRelease* release() { return qorex::CSkillRelease::GetInstance(); }
    static int64_t now() { return qorex::CQXUtils::GetCurrentServerTime(); }

    polis::test::Harness harness;
    qorex::CArmy attacker{5};
};

TEST_F(SkillRelease, ShoutThenEffectUndoneWhenItsTimeIsUp) {
    qorex::CTeam first(1), second(1);
    release()->ReleaseSkill(&attacker, 1, {&first, &second}, now());
    ASSERT_NE(attacker.GetSkillTipHolder().GetLayer(), nullptr);
    EXPECT_EQ(attacker.GetSkillTipHolder().GetLayer()->getName(), "SkillSpeakDown");
    EXPECT_EQ(first.GetSpeedUpValue(), 1500);
    EXPECT_EQ(second.GetSpeedUpValue(), 1500);

    harness.advance(480);
    EXPECT_EQ(first.GetSpeedUpValue(), 1500);
    harness.advance(40);
    EXPECT_EQ(first.GetSpeedUpValue(), 0);
    EXPECT_EQ(second.GetSpeedUpValue(), 0);
    EXPECT_EQ(release()->GetRunningEffectCount(), 0);
}

TEST_F(SkillRelease, SkillWithoutEffectOnlyShouts) {
    qorex::CTeam team(1);
    release()->ReleaseSkill(&attacker, 2, {&team}, now());
    EXPECT_EQ(attacker.GetSkillTipHolder().GetShownCount(), 1);
    EXPECT_EQ(release()->GetRunningEffectCount(), 0);
    release()->ReleaseSkill(&attacker, 4, {&team}, now());  // a buff of no length
    EXPECT_EQ(team.GetBuffs(), std::vector<int>{12});
    harness.runFrames(1);
    EXPECT_EQ(release()->GetRunningEffectCount(), 0);
}

TEST_F(SkillRelease, ActorsThatGoLeaveNoEffectBehind) {
    auto target = std::make_unique<qorex::CTeam>(1);
    auto owner = std::make_unique<qorex::CArmy>(6);
    qorex::CTeam stays(1);
    release()->ReleaseSkill(owner.get(), 1, {target.get(), &stays}, now());
    EXPECT_EQ(release()->GetRunningEffectCount(), 2);
    target.reset();
    EXPECT_EQ(release()->GetRunningEffectCount(), 1);
    owner.reset();  // the effect on `stays` runs on without its owner
    harness.advance(600);
    EXPECT_EQ(stays.GetSpeedUpValue(), 0);
    EXPECT_EQ(release()->GetRunningEffectCount(), 0);
}

}  // namespace
