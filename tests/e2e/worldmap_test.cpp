// The world map against the development server over loopback sockets: the view of the seeded
// world around the player's city, a tap on another player's city and its page with the owner's
// name from the server, a jump to typed coordinates, and a teleport there; a temple owner's
// picture on the temple's page; a monster page locked by the senate.
#include "game/SceneMap/worldmap/worldmap.h"
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/World.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/worldmap/MapSearchPage.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CHeadIconCache.h"
#include "qorex/CQXUtils.h"
#include "qorex/CWildMapBuilding.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "qorex/WildMapDecoder.h"
#include "script/Registry.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PictureHost.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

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

constexpr int kInfoPageClose = 258;  // the information pages' close button

TEST_F(WorldMapEndToEnd, TapACityOpenItsPageJumpAndTeleport) {
    ASSERT_TRUE(e2e.enterWorldMap());
    ASSERT_TRUE(e2e.runUntil([] { return actorAt(190, 190) != nullptr; }, 300));
    qorex::CWildMapBuilding* ione = actorAt(190, 190);
    EXPECT_EQ(ione->GetCityOwnerName(), "Ione");
    ASSERT_NE(actorAt(200, 180), nullptr);  // the player's own city

    // A tap on Ione's city opens its ring menu; its god badge opens the city's page.
    ASSERT_TRUE(e2e.tapTile(190, 190));
    engine::Node* menu = qorex::CQXUtils::GetCurrentControlPanel();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(PageProbe::textOf(UI_GetNode(menu, kMenuOwnerName)).find("Ione"), std::string::npos);
    EXPECT_TRUE(UI_GetNode(menu, 312)->isVisible());  // Rally, Scout, Attack: I am in an alliance
    e2e.runFrames(15);                                // the bloom the player sees end
    ASSERT_TRUE(PageProbe::press(UI_GetNode(menu, kMenuGodBadge)));
    ASSERT_TRUE(PageProbe::isOpen(kWorldMapCityInfoPage));
    // The owner's summary comes from the server and fills the owner line.
    ASSERT_TRUE(e2e.runUntil(
        [] {
            return PageProbe::text(kWorldMapCityInfoPage, kWorldMapInfoUserLabel).find("Ione") !=
                   std::string::npos;
        },
        300));
    ASSERT_TRUE(PageProbe::press(kWorldMapCityInfoPage, kInfoPageClose));
    ASSERT_FALSE(PageProbe::isOpen(kWorldMapCityInfoPage));

    // The bar's search page: the player types the coordinates and goes there.
    ASSERT_TRUE(e2e.searchTile(230, 200));
    e2e.runFrames(30);

    // A tap on the empty tile there, its teleport button, and the teleport page's move.
    ASSERT_TRUE(e2e.tapTileMenu(230, 200, GetGameTextChar("LC_MAP_Ui_button6")));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kWorldMapTeleportPage); }, 60));
    ASSERT_TRUE(PageProbe::press(kWorldMapTeleportPage, {178, 283}));
    ASSERT_TRUE(e2e.runUntil([] { return g_MainMenuBar_HomePosX == 230; }, 300));
    EXPECT_EQ(g_MainMenuBar_HomePosY, 200);
    ASSERT_TRUE(e2e.runUntil([] { return actorAt(230, 200) != nullptr; }, 300));
    EXPECT_EQ(actorAt(230, 200)->GetType(), enActorType_WildCityBuilding);
    EXPECT_EQ(actorAt(200, 180), nullptr);
}

// The picture a player keeps reaches the world map with the user summaries: the page of a
// temple Thalia holds shows her picture once it has been downloaded from its host.
TEST_F(WorldMapEndToEnd, ATempleOwnersPictureShowsOnTheTemplesPage) {
    constexpr int kThalia = 1002, kTempleX = 210, kTempleY = 175;
    qorex::CHeadIconCache::GetInstance()->SetDownloading(true);
    PictureHost host;
    const std::string picture = "the bytes of Thalia's picture";
    host.serve("/p/1002.png", picture);
    const std::string avatar = "facebook|" + host.origin() + "/p/1002.png|17";
    e2e.server().run([&] {
        devserver::World& world = e2e.server().world();
        nlohmann::json* thalia = world.player(kThalia);
        (*thalia)["Avatar"] = avatar;
        (*thalia)["GodID"] = 2;
        nlohmann::json& temple = world.doc("temples")["temples"][0];
        temple["owner"] = kThalia;
        temple["allianceId"] = 0;
    });
    ASSERT_TRUE(e2e.enterWorldMap());
    ASSERT_TRUE(e2e.runUntil(
        [] {
            const qorex::CWildMapBuilding* t = actorAt(kTempleX, kTempleY);
            return t && t->GetOwnderUserId() == kThalia;
        },
        300));
    const auto head = [] {
        return UI_GetImageView(UI_GetPageLayerByName(kWorldMapBuildingInfoPage), kWorldMapInfoHead);
    };
    // The god badge opens the temple's page; her summary names her and brings her picture.
    ASSERT_TRUE(e2e.tapTileMenuPart(kTempleX, kTempleY, kMenuGodBadge));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kWorldMapBuildingInfoPage); }, 300));
    ASSERT_TRUE(e2e.runUntil(
        [] {
            return PageProbe::text(kWorldMapBuildingInfoPage, kWorldMapInfoUserLabel)
                       .find("Thalia") != std::string::npos;
        },
        300));
    // The picture is fetched from its host once; the page opened again shows it.
    ASSERT_TRUE(e2e.runUntil([] { return Chat_Helper_GetIconTextureReady(kThalia); }, 600));
    std::ifstream file(Chat_Helper_GetIconTexture(kThalia), std::ios::binary);
    std::stringstream kept;
    kept << file.rdbuf();
    EXPECT_EQ(kept.str(), picture);
    ASSERT_TRUE(PageProbe::press(kWorldMapBuildingInfoPage, kInfoPageClose));
    ASSERT_TRUE(e2e.tapTileMenuPart(kTempleX, kTempleY, kMenuGodBadge));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kWorldMapBuildingInfoPage); }, 300));
    ASSERT_NE(head(), nullptr);
    EXPECT_EQ(head()->getTextureFile(), Chat_Helper_GetIconTexture(kThalia));
}

// The seeded senate of 4 does not open the level-3 rebel (195, 183): its page names the senate
// level that does, and shows no actions.
TEST(WorldMapMonsterEndToEnd, ALockedMonsterPageNamesTheSenateLevelThatOpensIt) {
    EndToEnd e2e;  // the whole road, through the loading that reads the monster tables
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.enterWorldMap());
    ASSERT_TRUE(e2e.runUntil([] { return actorAt(195, 183) != nullptr; }, 300));
    ASSERT_TRUE(e2e.tapTile(195, 183));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kWorldMapAttackMonsterPage); }, 300));
    EXPECT_TRUE(PageProbe::visible(kWorldMapAttackMonsterPage, 500));
    EXPECT_EQ(PageProbe::text(kWorldMapAttackMonsterPage, 500),
              "Upgrade your Senate to level 5 first.");
    EXPECT_FALSE(PageProbe::visible(kWorldMapAttackMonsterPage, 49));  // the actions
}

}  // namespace
}  // namespace polis::test
