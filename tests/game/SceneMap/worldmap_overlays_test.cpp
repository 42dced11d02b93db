// Overlays on map actors, the coordinate widget, and the name cache's rewrites of open pages.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Rezerur/Rezerur_Msg.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap/worldmap_widgets.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "qorex/CWildMapBuilding.h"
#include "tests/support/PageProbe.h"
#include "tests/support/WorldMapFixture.h"

namespace {

using polis::test::cityTile;
using polis::test::PageProbe;
using polis::test::rebelTile;
using polis::test::resTile;
using polis::test::templeTile;
using polis::test::WorldMapTest;
using worldmap_widgets::barPercent;
using worldmap_widgets::textOf;

// Fixture for the overlay tests. A test puts a tile on the map with add, passes the returned actor
// to one of the WoldMapMsg_Set...CommUI functions, then reads the nodes that function built under
// the actor's common show layer.
class WorldMapOverlays : public WorldMapTest {
  protected:
    // Walks down from the common show layer one tag at a time, so {kOverlayTimePanel,
    // kOverlayTimeBar} means the bar inside the panel. Once the layer or a child is not found, n
    // stays null through the remaining tags and null is returned. An empty list gives the layer
    // itself.
    static engine::Node* at(qorex::CWildMapBuilding* a, std::initializer_list<int> tags) {
        engine::Node* n = a->GetCommShowLayer();
        for (int tag : tags) n = n ? UI_GetNode(n, tag) : nullptr;
        return n;
    }
    // Call this after the overlay has been drawn: the cast result is used directly, so the name
    // node must exist and be an engine::Text.
    static engine::Color4B nameColour(qorex::CWildMapBuilding* a) {
        return dynamic_cast<engine::Text*>(at(a, {kOverlayNamePanel, kOverlayName}))
            ->getTextColor();
    }
};

TEST_F(WorldMapOverlays, CityPlateColoursByRelationAndPresident) {
    // Alliance 9 is the value the tiles are compared with: owner 2002 shares it, 2003 has 0 and
    // 2004 has 8.
    GetAccountData()->SetInt64Param("AllianceID", 9);
    struct Case {
        const char* what;
        protocol::ProTile tile;
        std::string name;
        engine::Color4B colour;
    };
    // The player's own city reads "City" and not the owner's name "Me". For others the alliance
    // abbreviation goes in brackets before the name, and an empty one leaves the bare name. An
    // owner without an alliance gets the same colour as an enemy.
    const Case cases[] = {
        {"mine", cityTile(1, 1, player.id, 9, "Me", "ABC"), "City", {0xED, 0xED, 0xD7, 0xFF}},
        {"ally", cityTile(2, 1, 2002, 9, "Ann", "ABC"), "(ABC)Ann", {0x5F, 0xD4, 0x56, 0xFF}},
        {"no alliance", cityTile(3, 1, 2003, 0, "Bob", ""), "Bob", {0xE2, 0x50, 0x41, 0xFF}},
        {"enemy", cityTile(4, 1, 2004, 8, "Cid", "XYZ"), "(XYZ)Cid", {0xE2, 0x50, 0x41, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qorex::CWildMapBuilding* city = add(c.tile);
        WoldMapMsg_SetCityCommUI(city);
        ASSERT_NE(city->GetCommShowLayer(), nullptr);
        EXPECT_TRUE(city->GetCommShowLayer()->isVisible());
        EXPECT_EQ(textOf(at(city, {kOverlayNamePanel, kOverlayName})), c.name);
        EXPECT_EQ(nameColour(city), c.colour);
    }
    // The same tile as the enemy case is drawn again with its owner 2004 now the president.
    // Nothing else differs, so the new colour shows that presidency outranks the enemy colour.
    protocol::MonumentDetailInfo detail;
    detail.mutable_simple()->set_presidentid(2004);
    Rezerur_Msg_SetRezerurDetail(detail);
    qorex::CWildMapBuilding* president = add(cityTile(4, 1, 2004, 8, "Cid", "XYZ"));
    WoldMapMsg_SetCityCommUI(president);
    EXPECT_EQ(nameColour(president), (engine::Color4B{0xF8, 0xDF, 0x25, 0xFF}));
}

TEST_F(WorldMapOverlays, WallBarColoursByThresholdAndHidesWhenFull) {
    struct Case {
        int wall;
        bool shown;
        engine::Color3B colour;
    };
    // The values sit on both sides of two limits, with 1000 as the full wall. 600 is exactly 60%
    // and still takes the top colour, 595 is 59.5% and drops to the middle one; 300 is exactly 30%
    // and stays in the middle, 295 is 29.5% and takes the lowest. A full wall hides the panel, so
    // its colour is left empty.
    const Case cases[] = {{600, true, {0x2B, 0xC6, 0x36}},
                          {595, true, {0xFF, 0xD3, 0x39}},
                          {300, true, {0xFF, 0xD3, 0x39}},
                          {295, true, {0xF1, 0x2C, 0x2C}},
                          {1000, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        // The actors are cleared so that a case starts from a newly seen city and not from the
        // damaged one the case before it left on the same tile.
        qorex::CActorManger::GetInstance()->ClearWildMapActors();
        add(cityTile(5, 5, 2002, 0));  // first seen whole at 1000
        // Adding the tile a second time with a lower endurance updates the city while its maximum
        // stays at the 1000 first seen. The bar needs that maximum to show a share.
        protocol::ProTile hurt = cityTile(5, 5, 2002, 0);
        hurt.mutable_city()->set_cityendure(c.wall);
        qorex::CWildMapBuilding* city = add(hurt);
        ASSERT_EQ(city->GetMaxWallEndure(), 1000);
        WoldMapMsg_SetCityCommUI(city);
        engine::Node* wall = at(city, {kOverlayWallPanel});
        EXPECT_EQ(wall->isVisible(), c.shown);
        // Burning follows the same condition as the panel: on for the four damaged walls, off at
        // 1000.
        EXPECT_EQ(city->IsBurning(), c.shown);
        // Drawing takes the refresh request down, also when the wall is full and nothing is shown.
        EXPECT_FALSE(city->IsNeedRefreshEndureBar());
        if (c.shown) {
            EXPECT_EQ(UI_GetNode(wall, kOverlayWallBar)->getColor(), c.colour);
            // With a maximum of 1000, dividing by ten gives the percentage: 595 becomes 59.5.
            EXPECT_DOUBLE_EQ(barPercent(UI_GetNode(wall, kOverlayWallBar)), c.wall / 10.0);
        }
    }
}

TEST_F(WorldMapOverlays, TempleShowsConversionOrProtectionWithTheDefaultLength) {
    const int64_t now = GetCurrServerTime();
    protocol::ProTile protectedTemple = templeTile(40, 41, 0, 0, 3);
    // The tile gives no length for the protection, so the default of 24 hours applies. With one
    // hour left, 23 of 24 hours have passed and the bar stands at about 95.83%.
    protectedTemple.mutable_temple()->set_nextopentime(now + 3600 * 1000);
    qorex::CWildMapBuilding* temple = add(protectedTemple);
    WoldMapMsg_SetTempleCommUI(temple);
    engine::Node* time = at(temple, {kOverlayTimePanel});
    ASSERT_NE(time, nullptr);
    EXPECT_TRUE(time->isVisible());
    EXPECT_NEAR(barPercent(UI_GetNode(time, kOverlayTimeBar)), 100.0 * 23 / 24, 1e-4);
    // Moves 1.5 seconds past the end of the protection. The panel has to hide itself as time runs,
    // since the overlay function is not called again here.
    harness.advance(3600 * 1000 + 1500, 0.5);
    EXPECT_FALSE(time->isVisible());

    protocol::ProTile converting = templeTile(40, 41, 2002, 0, 3);
    // The clock is read again because it has moved on by more than an hour since now was taken.
    const int64_t t = GetCurrServerTime();
    // The conversion runs from 1 second ago to 3 seconds ahead: 1000 of 4000 ms have passed, which
    // is 25%.
    converting.mutable_temple()->set_chgownbegintime(t - 1000);
    converting.mutable_temple()->set_chgownendtime(t + 3000);
    converting.mutable_temple()->set_ownername("Ann");
    temple = add(converting);
    WoldMapMsg_SetTempleCommUI(temple);
    EXPECT_TRUE(at(temple, {kOverlayTimePanel})->isVisible());
    EXPECT_NEAR(barPercent(at(temple, {kOverlayTimePanel, kOverlayTimeBar})), 25, 1e-4);
    // The name on the plate comes from the owner name carried by the tile itself.
    EXPECT_EQ(textOf(at(temple, {kOverlayNamePanel, kOverlayName})), "Ann");
}

TEST_F(WorldMapOverlays, RebelPercentRoundsUpAndResourceOccupationNeedsItsTimes) {
    struct Case {
        int64_t hp, max;
        std::string text;
    };
    // 1 of 1000 is 0.1% and shows as 1%, so a monster still alive does not read 0%. 999 of 1000 is
    // 99.9% and rounds up to 100%, and 2000 of 1000 is capped at 100%.
    for (const Case& c : {Case{1, 1000, "1%"}, Case{999, 1000, "100%"}, Case{500, 1000, "50%"},
                          Case{2000, 1000, "100%"}}) {
        qorex::CWildMapBuilding* rebel = add(rebelTile(7, 7, 901, 1, 0, c.hp, c.max));
        WoldMapMsg_SetRebelCommUI(rebel);
        EXPECT_EQ(textOf(at(rebel, {kOverlayRebelPanel, kOverlayRebelText})), c.text);
    }
    // Hit points of 0 out of 0 give no share to show, so no layer is built. The tile is a new one,
    // because the actor at (7, 7) already has its layer from the loop.
    qorex::CWildMapBuilding* noHp = add(rebelTile(8, 7, 901, 1, 0, 0, 0));
    WoldMapMsg_SetRebelCommUI(noHp);
    EXPECT_EQ(noHp->GetCommShowLayer(), nullptr);

    // Without a begin and an end time the resource tile gets no layer at all.
    qorex::CWildMapBuilding* res = add(resTile(9, 7, 10, 1, 1));
    WoldMapMsg_SetResLandCommUI(res);
    EXPECT_EQ(res->GetCommShowLayer(), nullptr);
    protocol::ProTile occupied = resTile(9, 7, 10, 1, 1);
    const int64_t now = GetCurrServerTime();
    // A period around the present moment makes the same tile count as occupied. The occupation
    // panel shows, while the name panel exists but stays hidden.
    occupied.mutable_res()->set_landbegintime(now - 1000);
    occupied.mutable_res()->set_landendtime(now + 1000);
    res = add(occupied);
    WoldMapMsg_SetResLandCommUI(res);
    EXPECT_TRUE(at(res, {kOverlayOccupyPanel})->isVisible());
    EXPECT_FALSE(at(res, {kOverlayNamePanel})->isVisible());
}

TEST_F(WorldMapOverlays, ResourceAnimationNames) {
    // Slot 0 holds the base name for type 14, and slots 1 to 4 put Small_, Demon_, Demon_Cloud_
    // and Small_Demon_ before it. The names are compared letter for letter, "Dimond" included.
    qorex::CWildMapBuilding* res = add(resTile(9, 9, 14, 1, 1));
    WorldMap_SetWildResBuildingAnims(res, 14);
    EXPECT_EQ(res->GetDisplayAnim(0), "Dimond_mine");
    EXPECT_EQ(res->GetDisplayAnim(1), "Small_Dimond_mine");
    EXPECT_EQ(res->GetDisplayAnim(2), "Demon_Dimond_mine");
    EXPECT_EQ(res->GetDisplayAnim(3), "Demon_Cloud_Dimond_mine");
    EXPECT_EQ(res->GetDisplayAnim(4), "Small_Demon_Dimond_mine");
}

// Fixture for tests that need the main menu bar, since the coordinate widget lives on that page.
class WorldMapCoordinates : public WorldMapTest {
  protected:
    // The base set-up runs first so that the page is created in a prepared map scene. If the page
    // cannot be created, the fatal assertion also keeps the test body from running.
    void SetUp() override {
        WorldMapTest::SetUp();
        ASSERT_NE(UI_CreatePageLayerByFileName(kMainMenuBarPage, 0, 2), nullptr);
        // Widget 1059 is the parent of the label, distance and arrow nodes that the tests reach
        // through paths such as {1059, 58}.
        PageProbe::widget(kMainMenuBarPage, 1059)->setVisible(true);
    }
};

TEST_F(WorldMapCoordinates, LabelDistanceAndArrow) {
    // The server number is the part of the label after "#:".
    GetAccountData()->SetIntParam("HomeServerID", 12);
    g_MainMenuBar_HomePosX = 10;
    g_MainMenuBar_HomePosY = 10;
    worldmap_refreshCenterCoordinateWidget(100, 200);
    EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {1059, 58}), "#:12 X: 100  Y: 200");
    struct Case {
        int x, y;
        std::string distance;
    };
    // Home is at (10, 10). From (13, 14) the offsets are 3 and 4, so the distance is 5; from (11,
    // 12) they are 1 and 2, about 2.24, shown as the whole number 2.
    for (const Case& c : {Case{13, 14, "5"}, Case{11, 12, "2"}}) {
        worldmap_refreshCenterCoordinateWidget(c.x, c.y);
        EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {1059, 670}), c.distance);
        EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {1059, 670}));
        EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {1059, 67}));
    }
    // Home on screen: distance and arrow hidden.
    g_MainMenuBar_HomePosX = player.homeX;
    g_MainMenuBar_HomePosY = player.homeY;
    worldmap_refreshCenterCoordinateWidget(player.homeX, player.homeY);
    for (int tag : {667, 669, 670, 67})
        EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {1059, tag}));
}

TEST_F(WorldMapCoordinates, AnswersRewriteTheOpenPagesAndAMissingIdIsNotAskedAgain) {
    // The city page of a player not yet known: one request for the user and one for the alliance.
    add(polis::test::withPartyGod(cityTile(30, 30, 2002, 44, "Ann", "ABC")));
    // The badge can be pressed because withPartyGod put a god on the city tile. The press opens
    // the city page, which asks for the records it lacks.
    ASSERT_TRUE(tapTileMenuPart(30, 30, kMenuGodBadge));
    ASSERT_TRUE(UI_HasPageLayer(kWorldMapCityInfoPage));
    EXPECT_EQ(sent(REQUEST_SIMPLEUSER_LIST_REQ).size(), 1u);
    EXPECT_EQ(sent(REQUEST_SIMPLE_ALLIANCE_LIST_REQ).size(), 1u);
    // An answer without that user: the page asks no more.
    protocol::SimpleUserList none;
    // Three empty answers in a row give the open page three chances to ask for user 2002 again.
    // The request count must stay at 1, or page and server would go on asking and answering
    // without end.
    for (int i = 0; i < 3; ++i)
        harness.injectPacket(REQUEST_SIMPLEUSER_LIST_ACK, none.SerializePartialAsString());
    EXPECT_EQ(sent(REQUEST_SIMPLEUSER_LIST_REQ).size(), 1u);
    protocol::SimpleUserList users;
    protocol::SimpleUserInfo* u = users.add_list();
    u->set_userid(2002);
    u->set_name("Ann");
    u->set_abbr("ABC");
    u->set_power(77);
    // A later answer that does hold the user is still taken, although the earlier ones lacked it,
    // and it rewrites the open page.
    harness.injectPacket(REQUEST_SIMPLEUSER_LIST_ACK, users.SerializePartialAsString());
    EXPECT_EQ(PageProbe::text(kWorldMapCityInfoPage, 90), "Player: (ABC)Ann");
    protocol::SimpleAllianceList alliances;
    // The alliance record arrives in its own answer and fills its own line, independent of the
    // owner line above.
    protocol::SimpleAlliance* a = alliances.add_list();
    a->set_allianceid(44);
    a->set_name("Argonauts");
    a->set_abbr("ABC");
    harness.injectPacket(REQUEST_SIMPLE_ALLIANCE_LIST_ACK, alliances.SerializePartialAsString());
    EXPECT_EQ(PageProbe::text(kWorldMapCityInfoPage, 85), "Alliance: (ABC)Argonauts");
}

TEST_F(WorldMapCoordinates, TheRingMenuOwnerRowTakesTheNameButKeepsTheAmountOfAResourceTile) {
    qorex::CWildMapBuilding* res = add(resTile(30, 31, 10, 500, 1000, 2002, 0));
    ASSERT_NE(res, nullptr);
    ASSERT_TRUE(tapTile(30, 31));
    // The panel is taken before the answer arrives, so the checks below look at the ring menu that
    // was already open.
    engine::Node* panel = qorex::CQXUtils::GetCurrentControlPanel();
    ASSERT_NE(panel, nullptr);
    protocol::SimpleUserList users;
    protocol::SimpleUserInfo* u = users.add_list();
    // No abbreviation is set, so the owner row must read as the bare name.
    u->set_userid(2002);
    u->set_name("Ann");
    u->set_power(77);
    harness.injectPacket(REQUEST_SIMPLEUSER_LIST_ACK, users.SerializePartialAsString());
    EXPECT_EQ(textOf(UI_GetNode(panel, kMenuOwnerName)), "Ann");
    // 500 is the amount the tile was added with. The answer must rewrite the owner row alone and
    // leave this row as the tap filled it.
    EXPECT_EQ(textOf(UI_GetNode(panel, kMenuAmount)), "500");
}

TEST_F(WorldMapCoordinates, AnOwnerRowFilledByTheAnswerReadsAsATapOnAKnownOwner) {
    add(resTile(32, 31, 10, 500, 1000, 2003, 0));
    ASSERT_TRUE(tapTile(32, 31));
    engine::Node* panel = qorex::CQXUtils::GetCurrentControlPanel();
    ASSERT_NE(panel, nullptr);
    // This pointer is read again after the menu has been closed and reopened, so the test relies
    // on the menu keeping the same text node.
    auto* name = dynamic_cast<engine::Text*>(UI_GetNode(panel, kMenuOwnerName));
    ASSERT_NE(name, nullptr);
    protocol::SimpleUserList users;
    protocol::SimpleUserInfo* u = users.add_list();
    u->set_userid(2003);
    u->set_name("Bion");
    u->set_abbr("XYZ");
    harness.injectPacket(REQUEST_SIMPLEUSER_LIST_ACK, users.SerializePartialAsString());
    // Text and colour written by the answer are kept, to be compared with what the second tap
    // writes from the known record.
    const std::string answered = textOf(name);
    const engine::Color4B colour = name->getTextColor();
    EXPECT_EQ(answered, "(XYZ)Bion");
    // Closed by a tap beside it, the next tap finds the owner known and writes the row at once,
    // the same way.
    ASSERT_TRUE(PageProbe::press(UI_GetNode(panel, kMenuCloseArea)));
    ASSERT_TRUE(tapTile(32, 31));
    EXPECT_EQ(textOf(name), answered);
    EXPECT_EQ(name->getTextColor(), colour);
}

TEST_F(WorldMapCoordinates, ForcedRelocationOffersAViewAndTileZeroGoesNowhere) {
    protocol::NtfUserForceRelocate notice;
    // Tile (0, 0) still brings up the message box; it is the jump that must then do nothing.
    notice.mutable_dstpos()->set_xpos(0);
    notice.mutable_dstpos()->set_ypos(0);
    harness.injectPacket(NTF_USER_FORCE_RELOCATE, notice.SerializePartialAsString());
    EXPECT_TRUE(UI_HasPageLayer("ui_messageBox"));
    qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    // Counting moves, and not comparing positions, also catches a move that would end where the
    // camera already stands.
    const int moves = level->GetCameraMoveCount();
    WorldMapMsg_JumpToForceRelocate();
    EXPECT_EQ(level->GetCameraMoveCount(), moves);
    // The second notice replaces the destination kept from the first, so the same jump now goes to
    // (70, 80).
    notice.mutable_dstpos()->set_xpos(70);
    notice.mutable_dstpos()->set_ypos(80);
    harness.injectPacket(NTF_USER_FORCE_RELOCATE, notice.SerializePartialAsString());
    WorldMapMsg_JumpToForceRelocate();
    EXPECT_EQ(level->GetCameraFocus()->position, (engine::Vec2{70, 80}));
}

}  // namespace

namespace {

TEST_F(WorldMapCoordinates, TheCoreDrawsOverlaysAsTilesComeAndReportsANewCentreTile) {
    // No overlay function is called here: add alone has to bring the name plate, and for the farm
    // below its animation name.
    qorex::CWildMapBuilding* city = add(cityTile(80, 81, 2002, 0, "Bob"));
    ASSERT_NE(city->GetCommShowLayer(), nullptr);
    EXPECT_EQ(textOf(UI_GetNode(city->GetCommShowLayer(), kOverlayName)), "Bob");
    qorex::CWildMapBuilding* farm = add(resTile(82, 81, 10, 1, 1));
    EXPECT_EQ(farm->GetDisplayAnim(0), "Farm");

    qorex::CQXUtils::SetEnableSendWildMapViewRequest(true);
    // Packets sent during the set-up are dropped, so the counts below belong to the camera moves
    // alone.
    harness.clearSentPackets();
    // Moving the centre to another tile does two things at once: it rewrites the coordinate label
    // and sends one view request.
    qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()->SetToCamera({150, 160}, true);
    EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {1059, 58}), "#:7 X: 150  Y: 160");
    EXPECT_EQ(sent(GRID_VIEW_REQ).size(), 1u);
    // The same centre tile again: nothing new to tell.
    qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()->SetToCamera({150, 160}, true);
    EXPECT_EQ(sent(GRID_VIEW_REQ).size(), 1u);
}

}  // namespace
