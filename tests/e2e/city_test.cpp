// The city against the development server over loopback sockets: a guest in the main city
// builds on an empty slot from the ring menu; the building's bar counts down and the building
// finishes when the server's build time has passed.
#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/actor/MainCityBuilding.h"
#include "game/gamestate/logostate.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CProgManager.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/Host.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace polis::test {
namespace {

const qorex::CQXBaseData* buildingAt(int pos) {
    return qorex::CAccountData::GetInstance()->GetBuildingInfoByPosId(pos);
}

TEST(CityEndToEnd, AnEmptySlotBecomesABuildingWhoseBarCountsDownAndFinishes) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());

    // The heartbeat brings the server's clock, which the build times count in.
    const int64_t serverNow = e2e.server().nowMs();
    Packet_Cmd(TIME_REQ);
    ASSERT_TRUE(e2e.runUntil(
        [&] { return qorex::CGameLogic::GetInstance()->GetServerTimeT() == serverNow; }, 300));

    // The seeded city stands; the granary's slot (7) is empty and shows its ghost.
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    ASSERT_NE(buildingAt(1), nullptr);
    EXPECT_NE(actors->FindMainCityBuildingById(buildingAt(1)->GetSubParam()->GetInt64("ID")),
              nullptr);
    ASSERT_EQ(buildingAt(7), nullptr);
    qorex::CMainCityBuilding* ghost = actors->FindMainCityBuildingByPos(7);
    ASSERT_NE(ghost, nullptr);
    ASSERT_EQ(ghost->GetBuildShowState(), enMainCityBuildingCanBuild);

    // The player drags the city until the empty slot is in view and taps its ghost.
    ASSERT_TRUE(e2e.tapCityBuilding(ghost));
    engine::Widget* panel =
        qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()->GetMapActorPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    e2e.runFrames(15);  // the ring's opening movement
    engine::Button* build = UI_GetButton(panel, kBuildingMenuSingleButton);
    ASSERT_NE(build, nullptr);
    e2e.client().clearSentPackets();
    EXPECT_TRUE(PageProbe::press(build));
    ASSERT_EQ(e2e.client().sentPackets().size(), 1u);
    protocol::BuildReqInfo req;
    ASSERT_TRUE(req.ParsePartialFromString(e2e.client().sentPackets()[0].body));
    EXPECT_EQ(req.buildtype(), MainCity_Type_Granary);
    EXPECT_EQ(req.pos(), 7);
    EXPECT_FALSE(req.instant());

    // The answer makes the ghost the building under construction, with its build record.
    ASSERT_TRUE(e2e.runUntil(
        [] {
            return buildingAt(7) &&
                   qorex::CProgManager::GetInstance()->GetProgDataCount(enProgType_Build) == 1;
        },
        300));
    const int64_t id = buildingAt(7)->GetSubParam()->GetInt64("ID");
    EXPECT_EQ(buildingAt(7)->GetSubParam()->GetInt("Status"), BSTATUS_BUILD);
    EXPECT_EQ(actors->FindMainCityBuildingById(id), ghost);
    EXPECT_TRUE(ghost->IsInBuildingEffectPlaying());
    // The answer itself put a bar over it, counting down from the sample table's 5 s: the
    // record spans 5 s and the bar shows what is left of it by the client's clock.
    const qorex::CProgData* record =
        qorex::CProgManager::GetInstance()->GetProgData(enProgType_Build, static_cast<int>(id));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetProgEnd() - record->GetProgStart(), 5000);
    engine::Node* layer = ghost->GetProgressLayer();
    ASSERT_NE(layer, nullptr);
    engine::ListView* list = UI_GetListView(layer, kBuildingProgressList);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 1u);
    // 2 s later the bar shows 2 s less (frames of 100 ms: the client's clock and the countdown
    // move on by exactly the same time).
    engine::Node* countdown = UI_GetNode(list->getItems()[0].get(), kBuildingProgressCountDown);
    const auto shownSeconds = [&] {
        int h = 0, m = 0, sec = 0;
        if (std::sscanf(PageProbe::textOf(countdown).c_str(), "%d:%d:%d", &h, &m, &sec) != 3)
            return -1;
        return h * 3600 + m * 60 + sec;
    };
    const int shown = shownSeconds();
    EXPECT_NEAR(shown, static_cast<double>(record->GetProgEnd() - GetCurrServerTime()) / 1000.0,
                1.0);
    EXPECT_GE(shown, 1);
    EXPECT_LE(shown, 5);
    e2e.client().advance(2000, 0.1);
    EXPECT_EQ(shownSeconds(), shown - 2);

    // Alliance help for the running build: the request comes back stored with its counters,
    // and the list answer holds it.
    maincity_ExcuteForAllianceHelp(enProgType_Build, id);
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    ASSERT_TRUE(e2e.runUntil([&] { return account->GetAllianceHelpInfoLen() == 1; }, 300));
    EXPECT_EQ(qorex::CProgManager::GetInstance()
                  ->GetProgData(enProgType_Build, static_cast<int>(id))
                  ->GetSubParam()
                  ->GetInt("MaxTimes"),
              5);
    account->ClearAllianceHelpInfo();
    maincity_requestForAllianceHelpList();
    ASSERT_TRUE(e2e.runUntil([&] { return account->GetAllianceHelpInfoLen() == 1; }, 300));
    maincity_ALLIANCE_OFFER_HELPALL_REQ();
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen("UI/UI_Tips"); }, 300));
    EXPECT_EQ(account->GetAllianceHelpInfoLen(), 1);  // the player's own request stays

    // The server's build time passes: the completion finishes the building.
    e2e.server().advanceClock(5000);
    ASSERT_TRUE(e2e.runUntil(
        [] { return buildingAt(7)->GetSubParam()->GetInt("Status") == BSTATUS_NORMAL; }, 600));
    EXPECT_EQ(buildingAt(7)->GetSubParam()->GetInt("Level"), 1);
    EXPECT_FALSE(ghost->IsInBuildingEffectPlaying());
    EXPECT_EQ(qorex::CProgManager::GetInstance()->GetProgDataCount(enProgType_Build), 0);
}

}  // namespace
}  // namespace polis::test
