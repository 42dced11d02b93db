// The world map against the development server over loopback sockets: the view of the seeded
// world around the player's city, a tap on another player's city and its page with the owner's
// name from the server, a jump to typed coordinates, and a teleport there.
#include "game/SceneMap/worldmap.h"
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap_view.h"
#include "game/UISystem/UIManger.h"
#include "game/Util.h"
#include "game/other/CommonUIFunc.h"
#include "game/ui/MainMenuBar.h"
#include "game/ui/MapSearchPage.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "qorex/CWildMapBuilding.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "qorex/WildMapDecoder.h"
#include "script/Registry.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace polis::test {
namespace {

class WorldMapEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        script::Registry::instance().define<qorex::calls::PacketHandler>(
            "Test_OnLogin", [this](const std::string&) { loggedIn = true; });
        qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(LOGIN_ACK, "Test_OnLogin");
        ASSERT_TRUE(e2e.connectClient());
        httplib::Client http(e2e.server().host(), e2e.server().portalPort());
        auto auth =
            http.Post("/auth", R"({"username":"","pwd":"","open_udid":"worldmap","user_id":0})",
                      "application/json");
        ASSERT_TRUE(auth);
        protocol::LoginInfo login;
        login.set_token(nlohmann::json::parse(auth->body).value("token", ""));
        Packet_Full(LOGIN_REQ, login);
        ASSERT_TRUE(e2e.runUntil([&] { return loggedIn; }, 300));
    }

    // From the city to the world map as the player goes: the login's loading ends in the city,
    // the jump to the home tile loads the world map behind the clouds; the core then asks for
    // the view around the camera.
    void enterWorldMap() {
        engine::Director::instance().setVisibleSize({640, 1136});
        // The base loading, which this test does not run, hands these to the core.
        for (int command :
             {qorex::kCmdGridInfoNtf, qorex::kCmdTileUpdateNtf, qorex::kCmdSimpleGridViewNtf,
              qorex::kCmdSimpleMapInfo, qorex::kCmdCompressedNtf}) {
            qorex::CQXUtils::SetSecialProcessPacketValue(command, true);
        }
        qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
        ASSERT_TRUE(e2e.runUntil(
            [&] { return logic->GetCurrentStateType() == enGameState_MainCity; }, 600));
        CommUIFunc_JumpToWorldMap(g_MainMenuBar_HomePosX, g_MainMenuBar_HomePosY);
        ASSERT_TRUE(
            e2e.runUntil([&] { return logic->GetCurrentStateType() == enGameState_WildMap; }, 900));
        e2e.runFrames(30);
        ASSERT_NE(logic->GetCurGameMapLevel(), nullptr);
        logic->GetCurGameMapLevel()->SetLevelScale(1);
        WorldMapMsg_ReqTileInfo(g_MainMenuBar_HomePosX, g_MainMenuBar_HomePosY, 1);
    }

    EndToEnd e2e;
    bool loggedIn = false;
};

TEST_F(WorldMapEndToEnd, TapACityOpenItsPageJumpAndTeleport) {
    enterWorldMap();
    ASSERT_TRUE(e2e.runUntil([] { return actorAt(190, 190) != nullptr; }, 300));
    qorex::CWildMapBuilding* ione = actorAt(190, 190);
    EXPECT_EQ(ione->GetCityOwnerName(), "Ione");
    ASSERT_NE(actorAt(200, 180), nullptr);  // the player's own city

    WildMap_ClickBaseActor(ione);
    engine::Node* menu = qorex::CQXUtils::GetCurrentControlPanel();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(UI_GetNode(menu, 312)->isVisible());  // Rally, Scout, Attack: I am in an alliance
    WorldmapBuilding_EventOpenCityInfo(nullptr, engine::TouchEventType::Ended);
    ASSERT_TRUE(PageProbe::isOpen(kWorldMapCityInfoPage));
    // The owner's summary comes from the server and fills the owner line.
    ASSERT_TRUE(e2e.runUntil(
        [] {
            return PageProbe::text(kWorldMapCityInfoPage, kWorldMapInfoUserLabel).find("Ione") !=
                   std::string::npos;
        },
        300));
    UI_ClosePageLayerByName(kWorldMapCityInfoPage, 0, 0);

    MapSearchPage_OpenPage();
    dynamic_cast<engine::EditBox*>(PageProbe::widget(kMapSearchPage, kMapSearchX))->setText("230");
    dynamic_cast<engine::EditBox*>(PageProbe::widget(kMapSearchPage, kMapSearchY))->setText("200");
    ASSERT_TRUE(PageProbe::press(kMapSearchPage, kMapSearchGo));
    EXPECT_EQ(qorex::CQXUtils::GetCurCenterTilePos(), (engine::Vec2{230, 200}));

    WildMap_ClickEmptyMap(230, 200, 0);
    WorldmapBuilding_EventTeleport(nullptr, engine::TouchEventType::Ended);
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kWorldMapTeleportPage); }, 60));
    ASSERT_TRUE(PageProbe::press(kWorldMapTeleportPage, {178, 283}));
    ASSERT_TRUE(e2e.runUntil([] { return g_MainMenuBar_HomePosX == 230; }, 300));
    EXPECT_EQ(g_MainMenuBar_HomePosY, 200);
    ASSERT_TRUE(e2e.runUntil([] { return actorAt(230, 200) != nullptr; }, 300));
    EXPECT_EQ(actorAt(230, 200)->GetType(), enActorType_WildCityBuilding);
    EXPECT_EQ(actorAt(200, 180), nullptr);
}

}  // namespace
}  // namespace polis::test
