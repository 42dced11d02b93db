// Armies against the march records: on entering the world map an army whose march ended
// meanwhile goes and one whose march was re-timed is made afresh; a return march coming in the
// frame of its army's removal walks; an army takes its march speed from its record's slowest
// soldiers, so a return it makes itself walks home.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Fight/FightFunction/FightFunction.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/Util/Util.h"
#include "game/actor/Army/Army.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CDataManager.h"
#include "qorex/CFightUserData.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"
#include "tests/support/Harness.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>

namespace {

using polis::test::WorldMapTest;

class ArmySync : public WorldMapTest {
  protected:
    // The record of march `id` (army id + 1000) from (10, 20) to (30, 40).
    std::unique_ptr<qorex::CFightUserData> record(int armyId, int type, int64_t start,
                                                  int64_t end) {
        auto data = qorex::CFightUserData::create();
        qorex::QXProperty* bag = data->GetSubParam();
        bag->SetInt("ProgType", enProgType_March);
        bag->SetInt("ProgID", armyId + 1000);
        bag->SetInt64("ProgStart", start);
        bag->SetInt64("ProgEnd", end);
        bag->SetInt("ArmyID", armyId);
        bag->SetInt("MarchType", type);
        bag->SetInt("SrcTilePosX", 10);
        bag->SetInt("SrcTilePosY", 20);
        bag->SetInt("EndTilePosX", 30);
        bag->SetInt("EndTilePosY", 40);
        bag->SetInt64("UserID", player.id);
        return data;
    }
    void keep(std::unique_ptr<qorex::CFightUserData> r) {
        qorex::CProgManager::GetInstance()->AddProgData(std::move(r));
    }
    static qorex::CArmy* army(int id) {
        return qorex::CActorManger::GetInstance()->FindArmyByUniID(id);
    }
    int64_t now() const { return GetCurrServerTime(); }
};

TEST_F(ArmySync, EnteringTheMapRemovesArmiesOfEndedMarchesAndRemakesReTimedOnes) {
    const int64_t t0 = now();
    for (int id : {77, 78, 79}) keep(record(id, MARCH_OCCUPY, t0, t0 + 20'000));
    qorex::CProgManager::GetInstance()->AddMarchArmyInWildMap();
    qorex::CActorManger::GetInstance()->CreateArmy(90);  // a defender of a fight, no record
    ASSERT_NE(army(77), nullptr);
    ASSERT_NE(army(78), nullptr);
    const qorex::CArmy* first79 = army(79);
    // Away from the map: march 78 completed, march 79 was sped up.
    qorex::CProgManager::GetInstance()->RemoveProgDataByTypeID(enProgType_March, 1078);
    keep(record(79, MARCH_OCCUPY, t0, t0 + 9'000));
    harness.advance(1'000);

    worldmap_setCityBuildings();
    EXPECT_EQ(army(77)->GetUseState(), qorex::enUseState_Normal);
    EXPECT_EQ(army(77)->GetMarchEndTime(), t0 + 20'000);
    EXPECT_EQ(army(78)->GetUseState(), enUseState_NeedRemove);
    EXPECT_EQ(army(90)->GetUseState(), enUseState_NeedRemove);
    ASSERT_NE(army(79), first79);
    EXPECT_EQ(army(79)->GetMarchEndTime(), t0 + 9'000);
    harness.runFrames(2);
    EXPECT_NE(army(77), nullptr);
    EXPECT_EQ(army(78), nullptr);
    EXPECT_EQ(army(90), nullptr);
    ASSERT_NE(army(79), nullptr);
    EXPECT_TRUE(army(79)->IsCurrentActionAt(enActionState_Move));
    EXPECT_EQ(qorex::CActorManger::GetInstance()->GetArmyCount(), 2);
}

TEST_F(ArmySync, ARelocationOnTheMapMovesTheCameraAndLeavesTheArmies) {
    qorex::CActorManger::GetInstance()->CreateArmy(90);  // a defender of a running fight
    protocol::RelocateNtfInfo notice;
    notice.mutable_srcpos()->mutable_pos()->set_xpos(player.homeX);
    notice.mutable_srcpos()->mutable_pos()->set_ypos(player.homeY);
    notice.mutable_dstpos()->mutable_pos()->set_xpos(300);
    notice.mutable_dstpos()->mutable_pos()->set_ypos(300);
    harness.injectPacket(RELOCATE_CITY_NTF, notice.SerializePartialAsString());
    EXPECT_EQ(qorex::CQXUtils::GetCurCenterTilePos(), (engine::Vec2{300, 300}));
    EXPECT_EQ(army(90)->GetUseState(), qorex::enUseState_Normal);
}

TEST_F(ArmySync, AReturnMarchInTheFrameOfItsArmysRemovalWalks) {
    auto out = record(77, MARCH_OCCUPY, now(), now() + 10'000);
    ASSERT_TRUE(FightFunction_AddMarchArmyInWildMap(out.get()));
    army(77)->SetFightData(std::make_unique<qorex::CFightData>());
    army(77)->SetCurrentAction(enActionState_Attack, false);
    // Done at its target, the army is taken off; in the same frame its return march comes.
    Util_SetUseState(army(77), enUseState_NeedRemove);
    const int64_t end = now() + 8'000;
    auto back = record(77, MARCH_OCCUPY_BACK, now(), end);
    back->GetSubParam()->SetInt("SrcTilePosX", 30);
    back->GetSubParam()->SetInt("SrcTilePosY", 40);
    back->GetSubParam()->SetInt("EndTilePosX", 10);
    back->GetSubParam()->SetInt("EndTilePosY", 20);
    ASSERT_TRUE(FightFunction_AddMarchArmyInWildMap(back.get()));
    harness.runFrames(2);
    qorex::CArmy* walker = army(77);
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->GetUseState(), qorex::enUseState_Normal);
    EXPECT_TRUE(walker->IsCurrentActionAt(enActionState_Move));
    EXPECT_TRUE(walker->CheckEndTileIsSame({10, 20}));
    EXPECT_EQ(walker->GetMarchEndTime(), end);
}

TEST_F(ArmySync, AnArmyMarchesAtItsSlowestSoldiersSpeedAndWalksHomeByItself) {
    ASSERT_TRUE(polis::test::loadShippedTable(DataFileWarriorData));
    auto r = record(77, MARCH_OCCUPY, now(), now() + 10'000);
    for (auto [type, count] : {std::pair{2, 100}, std::pair{4, 50}, std::pair{1, 0}}) {
        qorex::QXProperty* team = r->AddProArmyList();
        team->SetInt("WarriorResID", type);
        team->SetInt64("WarriorNum", count);
    }
    ASSERT_TRUE(FightFunction_AddMarchArmyInWildMap(r.get()));
    qorex::CArmy* a = army(77);
    ASSERT_NE(a, nullptr);
    // The shipped rider 2 (80) and spearman 4 (40) march; catapult 1 (30) has nobody in it.
    EXPECT_EQ(a->GetIntParam("MarchSpeed"), 40);
    EXPECT_TRUE(Army_AutoCreateMarchBackData(a));
    ASSERT_TRUE(a->IsHasMarchBackInfo());
    EXPECT_GT(a->GetMarchBackInfo()->GetSubParam()->GetInt64("EndTime"), now());
}

}  // namespace
