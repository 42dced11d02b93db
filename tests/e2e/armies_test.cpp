// Armies against the development server over loopback sockets: a march to a rebel goes out on
// the server's notice, takes its fight report on the way, fights the rebel at its arrival (its
// captain's skill playing in the fight), walks home on the server's march back, and at the end its
// record, its army and its rows (menu bar, march list) are gone.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/marches/TroopProgList_Info/TroopProgList_Info.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMailInfo.h"
#include "qorex/CProgManager.h"
#include "qorex/CWildMapBuilding.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

constexpr int kBarMarchList = 266;  // the menu bar's march list (in its right panel)

// The seeded rebel nearest the player's city at (200, 180), of level 3.
constexpr int kRebelX = 195, kRebelY = 183;
constexpr int64_t kSeededCatapults = 200;

qorex::CTroopInfo* soldiers() {
    return qorex::CAccountData::GetInstance()->GetTroopInfo();
}
int64_t cityTroops(int type) {
    return soldiers()->GetCityTroopsNumByType(type);
}

class ArmiesEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        // The seeded level-3 rebel is fought from a senate of level 5 (the seed's is 4).
        e2e.setBuildingLevel(MainCity_Type_Senate, 5);
        ASSERT_TRUE(e2e.playToCity());
    }

    // Both clocks move on together, a quarter second a frame, until `done` holds; false when it
    // does not within `maxMs` of game time.
    bool playUntil(const std::function<bool()>& done, int64_t maxMs) {
        for (int64_t t = 0; t <= maxMs; t += kStepMs) {
            if (done()) return true;
            e2e.server().advanceClock(kStepMs);
            e2e.runFrames(1, kStepMs / 1000.0);
        }
        return done();
    }

    void syncServerTime() {
        const int64_t serverNow = e2e.server().nowMs();
        Packet_Cmd(TIME_REQ);
        ASSERT_TRUE(e2e.runUntil(
            [&] { return qorex::CGameLogic::GetInstance()->GetServerTimeT() == serverNow; }, 300));
    }

    static qorex::CProgData* march() {
        return qorex::CProgManager::GetInstance()->GetProgDataByTypeIndex(enProgType_March, 0);
    }
    // Rows of the open march list page.
    static int marchRows() {
        auto* list = UI_GetListView(PageProbe::page(kMarchListPage), EUIMarchList_List);
        return list ? static_cast<int>(list->getItems().size()) : 0;
    }
    static qorex::CArmy* armyOf(int id) {
        return qorex::CActorManger::GetInstance()->FindArmyByUniID(id);
    }

    static constexpr int64_t kStepMs = 250;
    EndToEnd e2e;
};

TEST_F(ArmiesEndToEnd, MarchToARebelFightsAndComesBack) {
    ASSERT_TRUE(e2e.enterWorldMap());
    ASSERT_TRUE(e2e.runUntil([] { return actorAt(kRebelX, kRebelY) != nullptr; }, 300));
    const qorex::CWildMapBuilding* rebel = actorAt(kRebelX, kRebelY);
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();

    // The client's server time is the server's own before the march (the frames of the way here
    // moved the client's clock only), so its army walks where the server has it.
    syncServerTime();
    protocol::MarchReqInfo order;
    order.set_srcx(g_MainMenuBar_HomePosX);
    order.set_srcy(g_MainMenuBar_HomePosY);
    order.set_dstx(kRebelX);
    order.set_dsty(kRebelY);
    order.set_marchtype(MARCH_OCCUPY);
    order.set_heroid(1);  // the seeded captain, in the city
    protocol::ProArmyInfo* troops = order.add_troops();
    troops->set_armytype(1);
    troops->set_armycount(100);
    Packet_Full(MARCH_REQ, order);

    // Out: the record and its army, walking to attack; the soldiers have left the city.
    ASSERT_TRUE(e2e.runUntil([] { return march() != nullptr; }, 300));
    ASSERT_TRUE(e2e.runUntil([] { return cityTroops(1) == kSeededCatapults - 100; }, 300));
    EXPECT_EQ(soldiers()->GetTotlalTroopsNumByType(1), kSeededCatapults);
    const int marchId = march()->GetProgID();
    const int armyId = march()->GetSubParam()->GetInt("ArmyID");
    ASSERT_TRUE(playUntil([&] { return armyOf(armyId) != nullptr; }, 1000));
    qorex::CArmy* army = armyOf(armyId);
    EXPECT_EQ(army->GetMission(), enMissionType_AttackCity);
    EXPECT_TRUE(army->IsCurrentActionAt(enActionState_Move));
    EXPECT_FALSE(g_MainMenuBar_tableProgListData().empty());
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarMarchList}));
    ASSERT_TRUE(PageProbe::isOpen(kMarchListPage));
    EXPECT_EQ(marchRows(), 1);

    // On the way the fight report comes; 300 map units out the army turns on the rebel.
    ASSERT_TRUE(playUntil([&] { return army->GetFightData() != nullptr; }, 120'000));
    EXPECT_EQ(actors->GetTileInFightingData(kRebelX, kRebelY), 903);  // the rebel's monster
    ASSERT_TRUE(playUntil([&] { return army->GetCurTarget() == rebel; }, 60'000));
    EXPECT_EQ(rebel->GetCurTarget(), army);  // the rebel fights back
    // In the fight's first round the captain's skill of the report (raised attack) takes hold on
    // the army, and wears off when its time is up.
    ASSERT_TRUE(playUntil([&] { return army->HasAttackUpState(); }, 10'000));
    ASSERT_TRUE(playUntil([&] { return !army->HasAttackUpState(); }, 10'000));

    // The arrival, the fight, and the way home on the server's march back.
    ASSERT_TRUE(playUntil([&] { return army->GetMission() == enMissionType_FightGoBack; }, 60'000));
    EXPECT_EQ(actors->GetTileInFightingData(kRebelX, kRebelY), -1);
    ASSERT_NE(march(), nullptr);
    EXPECT_EQ(march()->GetProgID(), marchId);
    EXPECT_EQ(march()->GetSubParam()->GetInt("MarchType"), MARCH_OCCUPY_BACK);

    // Home: the army walks in and goes, the march back ends, and its row with it.
    ASSERT_TRUE(
        playUntil([&] { return armyOf(armyId) == nullptr && march() == nullptr; }, 120'000));
    e2e.runFrames(2);
    EXPECT_EQ(qorex::CProgManager::GetInstance()->GetProgDataCount(enProgType_March), 0);
    EXPECT_TRUE(g_MainMenuBar_tableProgListData().empty());
    EXPECT_EQ(marchRows(), 0);
    EXPECT_EQ(e2e.server().receivedCount(MARCH_REQ), 1);
    // The survivors are home: the level-3 rebel cost 3 of the hundred.
    ASSERT_TRUE(e2e.runUntil([] { return cityTroops(1) == kSeededCatapults - 3; }, 300));
    EXPECT_EQ(soldiers()->GetTotlalTroopsNumByType(1), kSeededCatapults - 3);
}

// A scout needs no captain: it goes out, its report arrives when it is there, and it comes home.
TEST_F(ArmiesEndToEnd, AScoutScoutsAndComesHomeWithItsReport) {
    ASSERT_TRUE(e2e.enterWorldMap());
    protocol::MarchReqInfo order;
    order.set_srcx(g_MainMenuBar_HomePosX);
    order.set_srcy(g_MainMenuBar_HomePosY);
    order.set_dstx(kKleonX);
    order.set_dsty(kKleonY);
    order.set_marchtype(MARCH_SCOUT);
    Packet_Full(MARCH_REQ, order);
    ASSERT_TRUE(e2e.runUntil([] { return march() != nullptr; }, 300));
    const int marchId = march()->GetProgID();
    EXPECT_EQ(march()->GetSubParam()->GetInt("MarchType"), MARCH_SCOUT);
    const int armyId = march()->GetSubParam()->GetInt("ArmyID");
    ASSERT_TRUE(playUntil([&] { return armyOf(armyId) != nullptr; }, 1000));
    EXPECT_EQ(armyOf(armyId)->GetMission(), enMissionType_Scout);
    const int reports = Mail_GetMailInfo()->GetMailLenByType(COMBAT_REPORT);

    // There: the scout report arrives and the scout turns home on the same march.
    ASSERT_TRUE(playUntil(
        [&] { return Mail_GetMailInfo()->GetMailLenByType(COMBAT_REPORT) == reports + 1; },
        60'000));
    ASSERT_TRUE(playUntil(
        [&] { return march() && march()->GetSubParam()->GetInt("MarchType") == MARCH_SCOUT_BACK; },
        5'000));
    EXPECT_EQ(march()->GetProgID(), marchId);
    EXPECT_EQ(
        Mail_GetMailInfo()->GetMailByIndex(0, COMBAT_REPORT)->GetSubParam()->GetInt("MailType"),
        REPORT_PLAYER_SCOUT);
    // The army stood there until its way home and now walks it.
    ASSERT_NE(armyOf(armyId), nullptr);
    ASSERT_TRUE(
        playUntil([&] { return armyOf(armyId)->IsCurrentActionAt(enActionState_Move); }, 2'000));
    // Home: the march ends, and its army with it.
    ASSERT_TRUE(playUntil([&] { return march() == nullptr && armyOf(armyId) == nullptr; }, 60'000));
}

}  // namespace
}  // namespace polis::test
