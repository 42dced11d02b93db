// The core's share of a logout: every store of the login is empty afterwards, the run's caches
// stay, and the socket closes without a loss being reported.
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CChatManager.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CProgManager.h"
#include "qorex/CTimerManager.h"
#include "qorex/ClientSink.h"
#include "qorex/QXProperty.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

TEST(CoreLogout, TheLoginsStoresGoAndTheSocketClosesQuietly) {
    polis::test::Harness harness(polis::test::Harness::Options{false});
    int lost = 0;
    // Counts from before the connect, so a loss reported at any point of the test is caught.
    script::Registry::instance().define<void()>("Gamelogic_SocketClosed", [&] { ++lost; });
    auto* sink = qorex::ClientSink::GetInstance();
    sink->Connect("127.0.0.1", 1);
    harness.runFrames(2);
    // The connection has to be up first, or finding it down at the end would prove nothing.
    ASSERT_TRUE(sink->IsConnected());

    auto* account = qorex::CAccountData::GetInstance();
    // Each store checked below is filled here with a value that differs from its empty answer; a
    // store left untouched would pass without having been cleared.
    account->SetInt64Param("ID", 42);
    account->AddBuildingInfoScript(1, 11, 0, 3, 1, 0, 0, 0);
    account->AddProItemDataScript(5, 2);
    account->AddSimpleUserInfo(77);
    account->SetGuideFinished(4, true);
    auto* logic = qorex::CGameLogic::GetInstance();
    logic->CreateLevelMap(qorex::GameMapLevelType_City);
    qorex::CActorManger::GetInstance()->CreateMainCityBuilding(1, 11, 1, 0);
    qorex::CActorManger::GetInstance()->CreateArmy(31);
    logic->SetEnterWildMapFocusTilePos(3, 4);
    auto progress = qorex::CProgData::create();
    // Type and ID are set before the move further down, which gives the record away. The type is
    // also what the count after the logout asks for.
    progress->GetSubParam()->SetInt("ProgType", qorex::enProgType_Build);
    progress->GetSubParam()->SetInt("ProgID", 9);
    ASSERT_TRUE(qorex::CProgManager::GetInstance()->AddProgData(std::move(progress)));

    logic->ExitGameToLogin();
    // Losses are reported from a later frame, so these frames give a wrong report time to show.
    harness.runFrames(2);

    EXPECT_EQ(account->GetPlayerUserID(), 0);
    EXPECT_EQ(account->GetBuildingCount(), 0);
    EXPECT_EQ(account->GetProItemCount(), 0);
    EXPECT_EQ(account->GetSimpleUserInfo(77), nullptr);
    EXPECT_FALSE(account->IsGuideFinished(4));
    EXPECT_EQ(logic->GetCurGameMapLevel(), nullptr);
    EXPECT_EQ(qorex::CActorManger::GetInstance()->FindMainCityBuildingByType(11), nullptr);
    EXPECT_EQ(qorex::CActorManger::GetInstance()->FindArmyByUniID(31), nullptr);
    // No focus tile reads as -1, so resetting the position to 0 would fail here.
    EXPECT_EQ(logic->GetEnterWildMapFocusTileX(), -1);
    EXPECT_EQ(qorex::CProgManager::GetInstance()->GetProgDataCount(qorex::enProgType_Build), 0);
    EXPECT_FALSE(sink->IsConnected());
    // The logout has to close the socket as the client's own wish, the way Close does, and not as
    // a dropped connection.
    EXPECT_EQ(lost, 0);
}

}  // namespace
