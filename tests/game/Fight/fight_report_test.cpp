// Fight reports: the fight data goes to the walking army once (base bag, sides, the fight mark,
// the stand-off jump); an id of 0 or less or a second report is ignored; no army frees the data
// and leaves the tile unmarked.
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CQXUtils.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>

namespace {

using polis::test::WorldMapTest;

class FightReports : public WorldMapTest {
  protected:
    std::string report(int armyId, int fightId, bool cfg) {
        protocol::FightReport r;
        r.set_fightid(fightId);
        r.set_fighttime(1234);
        r.mutable_pos()->set_xpos(60);
        r.mutable_pos()->set_ypos(70);
        r.mutable_attackerpos()->set_xpos(10);
        r.mutable_attackerpos()->set_ypos(20);
        r.set_needreturn(true);
        r.set_totallast(12500);
        if (cfg) r.set_cfgid(301);
        r.mutable_attacker()->set_maptroopid(armyId);
        r.mutable_attacker()->set_name("Ajax");
        r.mutable_defender()->set_name("Rebel");
        return r.SerializePartialAsString();
    }
    qorex::CActorManger* actors() { return qorex::CActorManger::GetInstance(); }
};

TEST_F(FightReports, WalkingArmyTakesTheFightOnce) {
    qorex::CArmy* army = actors()->CreateArmy(44);
    army->SetPosition({10, 20});
    harness.injectPacket(FIGHT_REPORT_NTF, report(44, 8, true));
    ASSERT_NE(army->GetFightData(), nullptr);
    const qorex::QXProperty* base = army->GetFightData()->GetSubParam();
    EXPECT_EQ(base->GetInt("FightID"), 8);
    EXPECT_EQ(base->GetInt("CfgID"), 301);
    EXPECT_TRUE(base->GetBoolean("NeedReturn"));
    EXPECT_EQ(base->GetInt64("TotalTime"), 12500);
    EXPECT_EQ(army->GetFightData()->GetAttacker()->GetSubParam()->GetChar("Name"), "Ajax");
    EXPECT_EQ(army->GetFightData()->GetDefender()->GetSubParam()->GetInt("FightTilePosX"), 60);
    EXPECT_EQ(actors()->GetTileInFightingData(60, 70), 301);
    // The stand-off place lies 300 map units before the fight on the attacker's side.
    const engine::Vec2 fight = qorex::CQXUtils::GetMapPosByTilePos({60, 70});
    const engine::Vec2 place = army->GetEmbattlePosistion();
    EXPECT_NEAR(std::hypot(place.x - fight.x, place.y - fight.y), 300.0, 0.5);

    harness.injectPacket(FIGHT_REPORT_NTF, report(44, 9, false));
    EXPECT_EQ(army->GetFightData()->GetSubParam()->GetInt("FightID"), 8);
}

TEST_F(FightReports, IgnoredOrFreedLeavesTheTileUnmarked) {
    struct Case {
        int armyId;
        bool cfg;
    };
    for (const Case c : {Case{0, true}, Case{-3, true}, Case{45, true}, Case{46, false}}) {
        harness.injectPacket(FIGHT_REPORT_NTF, report(c.armyId, 5, c.cfg));
        EXPECT_EQ(actors()->GetTileInFightingData(60, 70), -1) << c.armyId;
        EXPECT_EQ(actors()->FindArmyByUniID(c.armyId), nullptr);
    }
    qorex::CArmy* near = actors()->CreateArmy(47);
    near->SetPosition({60, 70});
    harness.injectPacket(FIGHT_REPORT_NTF, report(47, 5, false));
    ASSERT_NE(near->GetFightData(), nullptr);
    EXPECT_FALSE(near->GetFightData()->GetSubParam()->Has("CfgID"));
    EXPECT_EQ(actors()->GetTileInFightingData(60, 70), 0);
    EXPECT_EQ(near->GetEmbattlePosistion().x, 0);  // within 300: no jump
}

}  // namespace
