// The skills of a fight as its attacker plays it: each release goes out once its round has come,
// the attacker's by the attacker and the defender's by the defending army; a hit lands on the
// other side, other effects on the releaser; nothing once the fight is over.
#include "game/Enum/DataFileType.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CDataManager.h"
#include "qorex/CFightData.h"
#include "qorex/CQXUtils.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

class FightSkills : public ::testing::Test {
  protected:
    void SetUp() override {
        // The core's skill player on effects of its own: each kind, duration and a shout-only
        // skill, which the shipped effects do not all hold.
        ASSERT_TRUE(polis::test::loadFixtureTables(
            "skills", {{DataFileSkill, "SkillData.bin", qorex::enDateKeyType_oneKey},
                       {DataFileSkillEffect, "SkillEffectData.bin", qorex::enDateKeyType_oneKey}}));
        qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
        attacker = actors->CreateArmy(1);
        defender = actors->CreateArmy(2);
    }
    // A fight from now on of `totalMs`, with (skill, round) releases on each side.
    void fight(int64_t totalMs, std::initializer_list<std::pair<int, int>> attacks,
               std::initializer_list<std::pair<int, int>> defences, qorex::CBaseActor* target) {
        auto data = qorex::CFightData::create();
        data->GetBaseParam()->SetInt64("FightTime", qorex::CQXUtils::GetCurrentServerTime());
        data->GetBaseParam()->SetInt64("TotalTime", totalMs);
        for (auto [skill, round] : attacks) add(data->GetAttacker(), skill, round);
        for (auto [skill, round] : defences) add(data->GetDefender(), skill, round);
        attacker->SetFightData(std::move(data));
        attacker->SetCurTarget(target);
    }
    static void add(qorex::CFightUserData* side, int skill, int round) {
        qorex::QXProperty* release = side->AddSkillReleaseList();
        release->SetInt("SkillID", skill);
        release->SetInt("ReleaseTime", round);
    }
    static int shouts(qorex::CArmy* army) { return army->GetSkillTipHolder().GetShownCount(); }

    polis::test::Harness harness;
    qorex::CArmy* attacker = nullptr;
    qorex::CArmy* defender = nullptr;
};

TEST_F(FightSkills, EachReleaseOnceAtItsRoundBySide) {
    fight(8000, {{1, 0}, {5, 2}, {4, 3}}, {{1, 1}}, defender);
    harness.runFrames(1);
    EXPECT_EQ(shouts(attacker), 1);
    EXPECT_EQ(attacker->GetSpeedUpValue(), 1500);  // its own attack speed
    EXPECT_EQ(shouts(defender), 0);

    harness.advance(1000);
    EXPECT_EQ(shouts(defender), 1);
    EXPECT_EQ(defender->GetSpeedUpValue(), 1500);
    EXPECT_EQ(attacker->GetSpeedUpValue(), 0);  // its 500 ms are over

    harness.advance(1000);  // round 2: the hit lands on the defender
    EXPECT_EQ(defender->GetHurtCount(), 1);
    EXPECT_EQ(defender->GetLastAttacker(), attacker);
    EXPECT_EQ(attacker->GetHurtCount(), 0);

    harness.advance(1000);
    EXPECT_EQ(attacker->GetBuffs(), std::vector<int>{12});
    harness.advance(3000);
    EXPECT_EQ(shouts(attacker), 3);
    EXPECT_EQ(shouts(defender), 1);
}

TEST_F(FightSkills, NothingPastTheFightOrWithoutADefenderArmyForItsSide) {
    qorex::WildTileRecord rebel;
    rebel.actorType = qorex::enActorType_WildGroupWarrior;
    rebel.tileX = 30;
    rebel.tileY = 40;
    qorex::CWildMapBuilding* object = qorex::CActorManger::GetInstance()->AddWildMapBuilding(rebel);
    ASSERT_NE(object, nullptr);
    fight(1500, {{1, 0}, {4, 2}}, {{1, 0}}, object);
    harness.advance(3000);
    EXPECT_EQ(shouts(attacker), 1);  // round 2 comes after the fight's end
    EXPECT_TRUE(attacker->GetBuffs().empty());
    EXPECT_EQ(object->GetSkillTipHolder().GetShownCount(), 0);
}

}  // namespace
