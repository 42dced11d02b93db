// The loading against the development server over real loopback sockets: city to world map and
// back through the clouds, a dropped socket and a quick reconnect that reloads nothing, then a
// logout back to Logo and a second login as another account that starts from empty stores; a
// refused reconnect whose retry is a fresh login; and a socket lost during the first city load,
// offered once the city is reached.
#include "game/ui/loading/Loading/Loading.h"
#include "devserver/World.h"
#include "engine/Particles.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/GameRecord.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamestate/loadstate/loadstate.h"
#include "game/gamestate/logostate.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMainCityBuilding.h"
#include "qorex/Host.h"
#include "script/Log.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

const MessageBoxRecord* lastBox() {
    return UI_HasPageLayer(kMessageBoxPage) && MessageBox_GetMessagesLen() > 0
               ? MessageBox_GetRecord(MessageBox_GetMessagesLen())
               : nullptr;
}

bool isLostSocketBox(const MessageBoxRecord* box) {
    return box && box->info == GetGameTextChar("LC_ALERT_Connect_Error_create_socket_failed");
}

class LoadingEndToEnd : public ::testing::Test {
  protected:
    // A start of the seeded player 1001's device, logged in through its account.
    void startAsGuest() {
        ASSERT_TRUE(e2e.started());
        qorex::Host::instance().start();
        e2e.client().runFrames(2);
        ASSERT_TRUE(e2e.enterFromSplash());
    }
    bool reach(int target) {
        return e2e.runUntil([&] { return currentGameState() == target; }, 3000);
    }
    // The clouds have opened: the transition's lock is gone.
    bool cloudsOpen() {
        return e2e.runUntil([] { return !UI_HasPageLayer(kWaitingPage); }, 300);
    }

    EndToEnd e2e;
};

TEST_F(LoadingEndToEnd, CityWorldCityThenAQuickReconnectThenALogoutAndASecondAccount) {
    startAsGuest();
    ASSERT_TRUE(reach(qorex::enGameState_MainCity));
    ASSERT_TRUE(cloudsOpen());
    EXPECT_EQ(e2e.server().receivedCount(GOBACK_CITY_REQ), 1);
    ASSERT_EQ(qorex::CAccountData::GetInstance()->GetPlayerUserID(), 1001);
    const std::string firstName = qorex::CAccountData::GetInstance()->GetStringParam("Name");

    // City to world map and back, behind the clouds only.
    Loading_MistClose(gamestate_Start_load_WorldMap, kCityMistCloseFrom, kCityMistCloseTo);
    bool pageSeen = false;
    ASSERT_TRUE(e2e.runUntil([&] {
        pageSeen = pageSeen || UI_HasPageLayer(kLoadingPage);
        return currentGameState() == qorex::enGameState_WildMap;
    }));
    ASSERT_TRUE(cloudsOpen());
    Loading_MistClose([] { gamestate_Start_load_MainCity(0); }, kWorldMistCloseFrom,
                      kWorldMistCloseTo);
    ASSERT_TRUE(e2e.runUntil([&] {
        pageSeen = pageSeen || UI_HasPageLayer(kLoadingPage);
        return currentGameState() == qorex::enGameState_MainCity;
    }));
    ASSERT_TRUE(cloudsOpen());
    EXPECT_FALSE(pageSeen);
    ASSERT_TRUE(e2e.runUntil([&] { return e2e.server().receivedCount(GOBACK_CITY_REQ) == 2; }));

    // The server drops the socket: the box; OK reconnects to the last gate and logs in again
    // once, the quick way: no loading, the state and the map stay.
    e2e.server().dropClient(1001);
    ASSERT_TRUE(e2e.runUntil([] { return isLostSocketBox(lastBox()); }, 600));
    ASSERT_TRUE(PageProbe::pressBox(PageProbe::BoxButton::Right));
    ASSERT_TRUE(e2e.runUntil([&] { return e2e.server().receivedCount(LOGIN_REQ) == 2; }, 600));
    ASSERT_TRUE(e2e.runUntil([] { return !UI_HasPageLayer(kWaitingPage); }, 600));
    e2e.client().runFrames(30);
    EXPECT_EQ(currentGameState(), qorex::enGameState_MainCity);
    EXPECT_TRUE(Gamelogic_GetIsQuickReconnect());
    EXPECT_FALSE(UI_HasPageLayer(kLoadingPage));
    EXPECT_EQ(e2e.server().receivedCount(LOGIN_REQ), 2);

    // The logout goes back to Logo; the next login, as the seeded newbie 1002, starts afresh.
    Gamelogic_Logout();
    SetAccountInfo("anonymous", "tester", "tester-secret", "tester-device", 1002);
    SaveGameRecord();
    ASSERT_TRUE(reach(qorex::enGameState_Logo));
    EXPECT_FALSE(Gamelogic_GetIsQuickReconnect());
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetPlayerUserID(), 0);
    ASSERT_TRUE(reach(qorex::enGameState_BeginMap));
    EXPECT_EQ(e2e.server().receivedCount(LOGIN_REQ), 3);
    const qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    EXPECT_EQ(account->GetPlayerUserID(), 1002);
    EXPECT_NE(account->GetStringParam("Name"), firstName);
    EXPECT_EQ(account->GetSimpleUserInfo(1001), nullptr);
}

// A reconnect the server refuses (it no longer knows the lost session's token, as a restarted
// server does not): the refusal box's Retry logs in afresh through the portal, once, and the
// player is back in the city as itself, where sending the refused token again would loop.
TEST_F(LoadingEndToEnd, ARefusedReconnectsRetryLogsInAfreshAsTheSamePlayer) {
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(cloudsOpen());
    e2e.server().run([&] { e2e.server().world().issueToken(1001); });  // ends the session's
    e2e.server().dropClient(1001);
    ASSERT_TRUE(e2e.runUntil([] { return isLostSocketBox(lastBox()); }, 600));
    ASSERT_TRUE(PageProbe::pressBox(PageProbe::BoxButton::Right));
    ASSERT_TRUE(e2e.runUntil(
        [] {
            const MessageBoxRecord* box = lastBox();
            return box && box->rightStr == GetGameTextChar("LC_COMMON_Retry");
        },
        600));
    EXPECT_EQ(lastBox()->info, GetGameTextChar("LC_COMMON_Cannot_login_text2_X"));
    EXPECT_EQ(e2e.server().receivedCount(LOGIN_REQ), 2);

    ASSERT_TRUE(PageProbe::pressBox(PageProbe::BoxButton::Right));
    ASSERT_TRUE(reach(qorex::enGameState_Logo));
    ASSERT_TRUE(reach(qorex::enGameState_MainCity));
    ASSERT_TRUE(cloudsOpen());
    e2e.client().runFrames(30);
    EXPECT_EQ(lastBox(), nullptr);
    EXPECT_EQ(e2e.server().receivedCount(LOGIN_REQ), 3);
    EXPECT_FALSE(Gamelogic_GetIsQuickReconnect());
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetPlayerUserID(), 1001);
}

// A logout from the city reloads the layer and goes back to Logo with no error line in its log
// (the start order's unbuilt names are no error: they were said once at start).
TEST_F(LoadingEndToEnd, ALogoutLogsNoErrorLine) {
    startAsGuest();
    ASSERT_TRUE(reach(qorex::enGameState_MainCity));
    ASSERT_TRUE(cloudsOpen());
    script::LogCapture capture;
    Gamelogic_Logout();
    ASSERT_TRUE(reach(qorex::enGameState_Logo));
    ASSERT_TRUE(e2e.runUntil([&] { return capture.contains("[reload_script_files...done]"); }));
    e2e.client().runFrames(30);
    EXPECT_EQ(capture.linesAtLeast(spdlog::level::err), std::vector<std::string>{});
    EXPECT_EQ(capture.count("start order:"), 0);
}

TEST_F(LoadingEndToEnd, ASocketLostWhileTheFirstCityLoadsIsOfferedInTheCity) {
    startAsGuest();
    ASSERT_TRUE(e2e.runUntil([] {
        return currentGameState() == qorex::enGameState_Loading &&
               gamestate_GetCurrentLoadingType() == LOADING_MAIN_CITY;
    }));
    e2e.server().dropClient(1001);
    ASSERT_TRUE(reach(qorex::enGameState_MainCity));
    ASSERT_TRUE(e2e.runUntil([] { return isLostSocketBox(lastBox()); }, 600));
}

// The clouds open on the city as the player sees them: the shoreline and waterfall in the
// scene and the shop's effect on a standing dock, once the touches are free again.
TEST_F(LoadingEndToEnd, TheCloudsOpenOnTheCityWithItsEffectsAndTheDocksShop) {
    e2e.server().run([&] {
        (*e2e.server().world().player(1001))["buildings"].push_back(
            {{"id", 6}, {"type", 6}, {"slot", 6}, {"level", 1}});
    });
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(cloudsOpen());
    engine::ParticleRecorder& particles = engine::ParticleRecorder::instance();
    EXPECT_EQ(particles.activeCount(kShoreLineFile), 1u);
    EXPECT_EQ(particles.activeCount(kWaterfallFile), 1u);
    const qorex::CMainCityBuilding* dock =
        qorex::CActorManger::GetInstance()->FindMainCityBuildingByType(MainCity_Type_Dock);
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->GetEmptyParticleFile(), kDockShopFile);
}

}  // namespace
}  // namespace polis::test
