// Pages and the ring menu filled again while open, bars that fill as time passes, and the
// menu's edges: the troop list's cap and its replaced rows, the land page's background, the
// invasion page's rule text, the empty-tile page on touch end, a huge monster level, an alliance
// building's name, a tap during the bloom and a closed menu's countdown.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap/worldmap_state.h"
#include "game/SceneMap/worldmap/worldmap_widgets.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/event/event/event.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "qorex/CWildMapBuilding.h"
#include "tests/support/PageProbe.h"
#include "tests/support/WorldMapFixture.h"

#include <climits>

namespace {

// The resource page's background as its layout draws it, before a troop list grows it.
constexpr float kInfoBackHeight = 420;

using engine::TouchEventType;
using polis::test::allianceBuildingTile;
using polis::test::cityTile;
using polis::test::fortTile;
using polis::test::landTile;
using polis::test::PageProbe;
using polis::test::rebelTile;
using polis::test::resTile;
using polis::test::templeTile;
using polis::test::withPartyGod;
using polis::test::WorldMapTest;
using worldmap_widgets::barPercent;

class WorldMapRefill : public WorldMapTest {
  protected:
    qorex::CWildMapBuilding* select(const protocol::ProTile& tile) {
        qorex::CWildMapBuilding* a = add(tile);
        WorldMapState& s = worldmap_State();
        s.m_isClickEmpty = false;
        s.m_currSelMapBuildingSequnceId = a->GetWildMapBuildingSequnceId();
        s.m_currSelBuildingPosX = a->GetTilePosX();
        s.m_currSelBuildingPosY = a->GetTilePosY();
        return a;
    }
    static std::string troops(int rows) {
        protocol::ResTroopsList list;
        for (int i = 0; i < rows; ++i) {
            protocol::ResTroop* t = list.add_troops();
            t->set_maptroopid(500 + i);
            t->set_userid(3000 + i);
            t->set_name("P" + std::to_string(i));
            t->set_trooptotalcnt(10);
        }
        return list.SerializePartialAsString();
    }
    // A tap off the open ring, which lies over the map, closes it.
    bool closeRing() const {
        engine::Node* panel = qorex::CQXUtils::GetCurrentControlPanel();
        return panel && PageProbe::press(UI_GetNode(panel, kMenuCloseArea));
    }
    engine::Node* menu(int tag) const {
        engine::Node* panel = qorex::CQXUtils::GetCurrentControlPanel();
        engine::Node* main = panel ? UI_GetNode(panel, kMenuMainPanel) : nullptr;
        return main ? UI_GetNode(main, tag) : nullptr;
    }
};

TEST_F(WorldMapRefill, ASecondTroopAnswerReplacesTheRowsAndALongOneIsCapped) {
    GetAccountData()->SetInt64Param("AllianceID", 9);
    select(withPartyGod(resTile(90, 90, 10, 5, 10, 2002, 9)));
    ASSERT_TRUE(tapTileMenuPart(90, 90, kMenuGodBadge));
    struct Case {
        int rows;
        size_t shown;
        double heights;
    };
    // One page open the whole time, each answer filling it again.
    for (const Case& c :
         {Case{5, 5, 3.5}, Case{2, 2, 2},
          Case{kWorldMapTroopRowsMax + 400, kWorldMapTroopRowsMax, 3.5}, Case{1, 1, 1}}) {
        SCOPED_TRACE(c.rows);
        harness.injectPacket(GET_RES_TROOPS_ACK, troops(c.rows));
        engine::Widget* page = UI_GetPageLayerByName(kWorldMapBuildingInfoPage);
        ASSERT_NE(page, nullptr);
        engine::ListView* list = UI_GetListView(page, 160);
        const float h = UI_GetNode(page, 161)->getContentSize().height;
        EXPECT_EQ(list->getItems().size(), c.shown);
        EXPECT_FLOAT_EQ(list->getContentSize().height, static_cast<float>(c.heights * h));
        EXPECT_FLOAT_EQ(UI_GetNode(page, 213)->getContentSize().height,
                        kInfoBackHeight + static_cast<float>(c.heights * h) + 20);
        // The rows are placed top down, one row apart.
        if (c.shown > 1) {
            EXPECT_FLOAT_EQ(
                list->getItems()[0]->getPositionY() - list->getItems()[1]->getPositionY(), h);
        }
    }
    // However often the page was filled, it shows one picture of the tile.
    EXPECT_LE(PageProbe::widget(kWorldMapBuildingInfoPage, 24)->getChildren().size(), 1u);
    harness.injectPacket(GET_RES_TROOPS_ACK, troops(0));
    EXPECT_FALSE(PageProbe::visible(kWorldMapBuildingInfoPage, 160));
    EXPECT_FLOAT_EQ(PageProbe::widget(kWorldMapBuildingInfoPage, 213)->getContentSize().height,
                    kInfoBackHeight);
}

TEST_F(WorldMapRefill, TheLandPageFilledAgainKeepsItsBackground) {
    protocol::ProTile fort = fortTile(90, 92, 2002, 0);
    fort.mutable_fort()->set_garrisongod(1);  // the badge the ring shows
    select(fort);
    ASSERT_TRUE(tapTileMenuPart(90, 92, kMenuGodBadge));
    // Called: the open page lies over the map, so no tap reaches the tile to fill it again.
    for (int i = 0; i < 2; ++i)
        WorldmapBuilding_EventOpenLandSitDownInfo(nullptr, TouchEventType::Ended);
    EXPECT_FLOAT_EQ(PageProbe::widget(kWorldMapLandInfoPage, 213)->getContentSize().height, 600);
    // Its period starting, the same open page grows back to its whole size.
    fort.mutable_fort()->set_landtime(GetCurrServerTime() - 1000);
    fort.mutable_fort()->set_endtime(GetCurrServerTime() + 3000);
    select(fort);
    // Called, as above: the page is still open over the map.
    WorldmapBuilding_EventOpenLandSitDownInfo(nullptr, TouchEventType::Ended);
    EXPECT_TRUE(PageProbe::visible(kWorldMapLandInfoPage, 23));
    EXPECT_GT(PageProbe::widget(kWorldMapLandInfoPage, 213)->getContentSize().height, 600);
}

TEST_F(WorldMapRefill, TheInvasionPageOpenedAgainKeepsOneRuleText) {
    Event_PersianOpen();
    Event_PersianOpen();
    engine::ListView* list = UI_GetListView(UI_GetPageLayerByName(kWorldMapInvasionPage), 273);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItems().size(), 1u);
}

TEST_F(WorldMapRefill, TheMenuBarFillsAsTimePassesUntilAFixedShareIsWritten) {
    // The camera already on the tile, so the tap lets no time pass.
    qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()->SetToCamera({95, 95}, true);
    harness.runFrames(30);
    const int64_t now = GetCurrServerTime();
    protocol::ProTile land = landTile(95, 95, 2002, 8);
    land.mutable_land()->set_relandtime(now - 1000);
    land.mutable_land()->set_endtime(now + 3000);
    add(land);
    ASSERT_TRUE(tapTile(95, 95));
    ASSERT_NE(menu(kMenuBar), nullptr);
    EXPECT_NEAR(barPercent(menu(kMenuBar)), 25, 1e-3);
    harness.advance(1000);
    EXPECT_NEAR(barPercent(menu(kMenuBar)), 50, 1.0);
    // The share left of a resource tile, written into the same bar, stays as written.
    add(resTile(99, 95, 10, 3, 4));
    ASSERT_TRUE(closeRing());
    ASSERT_TRUE(tapTile(99, 95));
    EXPECT_FLOAT_EQ(barPercent(menu(kMenuBar)), 75);
    harness.advance(1000);
    EXPECT_FLOAT_EQ(barPercent(menu(kMenuBar)), 75);
}

TEST_F(WorldMapRefill, PageAndOverlayBarsFillAsTimePasses) {
    const int64_t now = GetCurrServerTime();
    protocol::ProTile fort = fortTile(96, 95, 2002, 0);
    fort.mutable_fort()->set_landtime(now - 1000);
    fort.mutable_fort()->set_endtime(now + 3000);
    select(fort);
    // Called: the badge is pressed only once the ring has bloomed, and the bars' exact shares
    // below would count the bloom's frames.
    WorldmapBuilding_EventOpenLandSitDownInfo(nullptr, TouchEventType::Ended);
    engine::Node* pageBar = PageProbe::widget(kWorldMapLandInfoPage, {23, 26});
    protocol::ProTile temple = templeTile(97, 95, 2002, 0, 3);
    temple.mutable_temple()->set_chgownbegintime(now - 1000);
    temple.mutable_temple()->set_chgownendtime(now + 3000);
    qorex::CWildMapBuilding* t = add(temple);
    WoldMapMsg_SetTempleCommUI(t);
    engine::Node* templeBar =
        UI_GetNode(UI_GetNode(t->GetCommShowLayer(), kOverlayTimePanel), kOverlayTimeBar);
    protocol::ProTile res = resTile(98, 95, 10, 1, 1);
    res.mutable_res()->set_landbegintime(now - 1000);
    res.mutable_res()->set_landendtime(now + 3000);
    qorex::CWildMapBuilding* r = add(res);
    WoldMapMsg_SetResLandCommUI(r);
    engine::Node* occupyBar =
        UI_GetNode(UI_GetNode(r->GetCommShowLayer(), kOverlayOccupyPanel), kOverlayOccupyBar);
    for (engine::Node* bar : {pageBar, templeBar, occupyBar}) {
        ASSERT_NE(bar, nullptr);
        EXPECT_NEAR(barPercent(bar), 25, 1e-3);
    }
    harness.advance(1000);
    for (engine::Node* bar : {pageBar, templeBar, occupyBar}) {
        EXPECT_NEAR(barPercent(bar), 50, 1.0);
    }
}

TEST_F(WorldMapRefill, TheEmptyTilePageOpensWhenTheTouchEnds) {
    select(withPartyGod(landTile(90, 94, 2002, 8)));
    WorldmapBuilding_EventOpenEmptyInfo(nullptr, TouchEventType::Began);
    EXPECT_FALSE(UI_HasPageLayer(kWorldMapEmptyInfoPage));
    ASSERT_TRUE(tapTileMenuPart(90, 94, kMenuGodBadge));
    EXPECT_TRUE(UI_HasPageLayer(kWorldMapEmptyInfoPage));
}

TEST_F(WorldMapRefill, AHugeMonsterLevelNeedsSenateElevenAndNoMore) {
    select(rebelTile(90, 96, 901, 1, 0));
    for (const int senate : {10, 11}) {
        SCOPED_TRACE(senate);
        GetAccountData()->ClearBuildingInfoScript();
        GetAccountData()->AddBuildingInfoScript(1, 11, 0, senate, 1, 0, 0, 0);
        UI_ClosePageLayerByName(kWorldMapAttackMonsterPage, 0, 0);
        harness.runFrames(2);
        protocol::RebelTileDetail detail;
        detail.set_cfgid(901);
        detail.set_level(INT_MAX);
        WorldMapMsg_OpenRebelPage(detail, TILE_REBEL);
        ASSERT_TRUE(UI_HasPageLayer(kWorldMapAttackMonsterPage));
        EXPECT_EQ(PageProbe::visible(kWorldMapAttackMonsterPage, 49), senate == 11);
        if (senate == 10) {
            EXPECT_EQ(PageProbe::text(kWorldMapAttackMonsterPage, 500),
                      "Upgrade your Senate to level 11 first.");
        }
    }
}

TEST_F(WorldMapRefill, AnAllianceBuildingIsNamedAsItself) {
    add(cityTile(92, 92, 2002, 0));
    ASSERT_TRUE(tapTile(92, 92));
    ASSERT_NE(menu(kMenuName), nullptr);
    const std::string city = PageProbe::textOf(menu(kMenuName));
    add(allianceBuildingTile(93, 92, 9));
    ASSERT_TRUE(closeRing());
    ASSERT_TRUE(tapTile(93, 92));
    EXPECT_NE(PageProbe::textOf(menu(kMenuName)), city);
    EXPECT_EQ(PageProbe::textOf(menu(kMenuName)), GetGameTextChar(kWorldMapAllianceBuildingName));
}

TEST_F(WorldMapRefill, ATapDuringTheBloomLeavesTheInfoColumnInItsPlace) {
    qorex::CWildMapBuilding* city = add(cityTile(player.homeX, player.homeY, 2002, 0));
    ASSERT_NE(city, nullptr);
    ASSERT_TRUE(tapTile(player.homeX, player.homeY));
    harness.runFrames(30);
    const engine::Vec2 home = menu(kMenuInfo)->getPosition();
    // Called: the open ring's close area lies over the tile, so a player's tap there closes the
    // ring; the handler's second call during the bloom is what is checked.
    WildMap_ClickBaseActor(city);
    harness.runFrames(2);  // the bloom is under way
    ASSERT_NE(menu(kMenuInfo)->getPosition(), home);
    WildMap_ClickBaseActor(city);
    harness.runFrames(30);
    EXPECT_EQ(menu(kMenuInfo)->getPosition(), home);
}

TEST_F(WorldMapRefill, AClosedMenusCountdownNeverEnds) {
    const int64_t now = GetCurrServerTime();
    protocol::ProTile land = landTile(94, 94, 2002, 8);
    land.mutable_land()->set_relandtime(now - 1000);
    land.mutable_land()->set_endtime(now + 2000);
    add(land);
    ASSERT_TRUE(tapTile(94, 94));
    ASSERT_NE(qorex::CQXUtils::GetCurrentControlPanel(), nullptr);
    StartClosePanel();
    // A page opened after the menu closed outlives the closed menu's end time.
    select(withPartyGod(resTile(95, 94, 10, 5, 10, 2002, 8)));
    ASSERT_TRUE(tapTileMenuPart(95, 94, kMenuGodBadge));
    ASSERT_TRUE(UI_HasPageLayer(kWorldMapBuildingInfoPage));
    harness.advance(3000);
    EXPECT_TRUE(UI_HasPageLayer(kWorldMapBuildingInfoPage));
}

}  // namespace
