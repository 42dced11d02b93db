// The world map against the development server over loopback sockets: the view of the seeded
// world around the player's city, a tap on another player's city and its page with the owner's
// name from the server, a jump to typed coordinates, and a teleport there.
#include "game/SceneMap/worldmap.h"
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/EditBox.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap_view.h"
#include "game/UISystem/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/worldmap/MapSearchPage.h"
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

namespace polis::test {
namespace {

class WorldMapEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        ASSERT_TRUE(e2e.logInDirect("worldmap"));
    }

    EndToEnd e2e;
};

TEST_F(WorldMapEndToEnd, TapACityOpenItsPageJumpAndTeleport) {
    ASSERT_TRUE(e2e.enterWorldMap());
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
