// What the tutorial hears of the player's own marches: an own army that sets out locks the
// guide's camera on it and marks its waiting event; another player's army does neither. The
// waiting events of the marches are events the tutorial knows; the lock starts afresh on reload.
#include "game/Cinematic/Cinematic_main.h"
#include "game/Cinematic/Guide_StepFunctions.h"
#include "game/Enum/const.h"
#include "game/Fight/FightFunction/FightFunction.h"
#include "game/Util/Util.h"
#include "qorex/CFightUserData.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>

namespace {

class OwnMarchGuide : public polis::test::WorldMapTest {
  protected:
    std::unique_ptr<qorex::CFightUserData> record(int armyId, int64_t owner) {
        auto data = qorex::CFightUserData::create();
        qorex::QXProperty* bag = data->GetSubParam();
        bag->SetInt("ProgID", armyId);
        bag->SetInt64("ProgStart", GetCurrServerTime());
        bag->SetInt64("ProgEnd", GetCurrServerTime() + 20000);
        bag->SetInt("ArmyID", armyId);
        bag->SetInt("MarchType", MARCH_OCCUPY);
        bag->SetInt("SrcTilePosX", 10);
        bag->SetInt("SrcTilePosY", 20);
        bag->SetInt("EndTilePosX", 30);
        bag->SetInt("EndTilePosY", 40);
        bag->SetInt64("UserID", owner);
        return data;
    }
};

TEST_F(OwnMarchGuide, OwnArmySettingOutLocksTheCameraAndMarksItsEvent) {
    auto other = record(81, player.id + 1);
    ASSERT_TRUE(FightFunction_AddMarchArmyInWildMap(other.get()));
    EXPECT_EQ(Guide_SpecialProcessFunc_GetLockScreenArmyUID(), 0);
    EXPECT_FALSE(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_StartFightMonster));

    auto own = record(82, player.id);
    ASSERT_TRUE(FightFunction_AddMarchArmyInWildMap(own.get()));
    EXPECT_EQ(Guide_SpecialProcessFunc_GetLockScreenArmyUID(), 82);
    EXPECT_TRUE(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_StartFightMonster));

    harness.loader().unload("Cinematic/Guide_SpecialProcessFunc");
    harness.loader().require("Cinematic/Guide_SpecialProcessFunc");
    EXPECT_EQ(Guide_SpecialProcessFunc_GetLockScreenArmyUID(), 0);
}

TEST_F(OwnMarchGuide, MarchEventsAreWaitingEventsOthersAreNot) {
    EXPECT_TRUE(Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_EndFightMonster));
    EXPECT_TRUE(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_EndFightMonster));
    EXPECT_FALSE(Cinematic_Guide_FinishWaitingEvent(99));
    EXPECT_FALSE(Cinematic_Guide_IsWaitingEventFinished(99));
}

}  // namespace
