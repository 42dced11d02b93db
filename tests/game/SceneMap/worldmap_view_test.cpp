// View requests and tile answers: the map bounds on both sizes, the forced view, the three
// detail answers and the relocation notices.
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"
#include "tests/support/WorldMapFixture.h"

namespace {

using polis::test::cityTile;
using polis::test::fortTile;
using polis::test::rebelTile;
using polis::test::resTile;
using polis::test::WorldMapTest;

// Calls the map's request functions and injects server packets, then checks what was sent and how
// buildings, pages, camera and home position changed. The fixture adds nothing of its own, so a
// test starts from the state WorldMapTest leaves. Several tests loop over cases in one world,
// which is why they clear packets, particles or positions between rows: a leftover would be
// counted for the next case.
class WorldMapView : public WorldMapTest {};

TEST_F(WorldMapView, RequestsStayOnTheMap) {
    struct Case {
        int size, x, y;
        bool sent;
    };
    // Valid coordinates run from 0 to size - 1 on both axes. Tile 600,10 is refused on a map of
    // 512 and accepted on one of 1024, so the limit has to follow the current size and cannot be a
    // constant.
    const Case cases[] = {{512, 511, 0, true},   {512, 512, 0, false},  {512, -1, 0, false},
                          {512, 600, 10, false}, {1024, 600, 10, true}, {1024, 10, 1024, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + ": " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        qorex::CMapManager::GetInstance()->SetWildMapSize(c.size);
        harness.clearSentPackets();
        // The three requests must agree on the bounds: a tile on the map gives one packet of each
        // kind, a tile off it gives none.
        WorldMapMsg_ReqTileInfo(c.x, c.y, 0);
        WorldMapMsg_ReqTileDetailInfo(c.x, c.y);
        WorldMapMsg_ReqSimpleTileInfo(c.x, c.y);
        const size_t n = c.sent ? 1 : 0;
        EXPECT_EQ(sent(GRID_VIEW_REQ).size(), n);
        EXPECT_EQ(sent(TILE_INFO_REQ).size(), n);
        EXPECT_EQ(sent(SIMPLE_GRID_VIEW_REQ).size(), n);
    }
}

TEST_F(WorldMapView, ForceViewOneSkipsTheObservationPoint) {
    // The value 2 is here because only exactly 1 sets the flag; treating any non-zero value as
    // true would fail this case.
    for (int force : {1, 0, 2}) {
        harness.clearSentPackets();
        WorldMapMsg_ReqTileInfo(5, 6, force);
        protocol::GridViewReq req;
        // Using at(0) throws when nothing was sent, so a missing packet fails the test instead of
        // reading past the end.
        ASSERT_TRUE(req.ParseFromString(sent(GRID_VIEW_REQ).at(0)));
        EXPECT_EQ(req.pos().xpos(), 5);
        EXPECT_EQ(req.skipobpoint(), force == 1);
    }
    harness.clearSentPackets();
    // Without the third argument the call must behave as with force 0.
    WorldMapMsg_ReqTileInfo(5, 6);
    protocol::GridViewReq req;
    ASSERT_TRUE(req.ParseFromString(sent(GRID_VIEW_REQ).at(0)));
    EXPECT_FALSE(req.skipobpoint());
}

TEST_F(WorldMapView, DetailAnswersRefreshTheAmountOrOpenTheMonsterPageAndAlwaysEndTheWait) {
    qorex::CWildMapBuilding* farm = add(resTile(20, 21, 10, 50, 100));
    ASSERT_NE(farm, nullptr);
    // The tap makes the farm the current tile before the answer for 20,21 arrives.
    ASSERT_TRUE(tapTile(20, 21));
    protocol::TileDetailInfo answer;
    answer.mutable_pos()->set_xpos(20);
    answer.mutable_pos()->set_ypos(21);
    answer.set_tiletype(10);
    answer.mutable_res()->set_cnt(25);
    // Started by hand, so that there is surely a wait for the answer to end.
    WaitingConnnect_Start();
    harness.injectPacket(TILE_INFO_ACK, answer.SerializePartialAsString());
    EXPECT_EQ(farm->GetResCnt(), 25);
    EXPECT_FALSE(UI_HasPageLayer("UI/Waiting_connect"));

    qorex::CWildMapBuilding* rebel = add(rebelTile(30, 31, 901, 1, 0));
    ASSERT_NE(rebel, nullptr);
    ASSERT_TRUE(tapTile(30, 31));
    // Here the tap itself starts the wait, as the monster page can open only when its details
    // arrive.
    EXPECT_TRUE(UI_HasPageLayer("UI/Waiting_connect"));
    protocol::TileDetailInfo monster;
    monster.mutable_pos()->set_xpos(30);
    monster.mutable_pos()->set_ypos(31);
    monster.set_tiletype(TILE_REBEL);
    monster.mutable_rebel()->set_cfgid(901);
    monster.mutable_rebel()->set_level(1);
    harness.injectPacket(TILE_INFO_ACK, monster.SerializePartialAsString());
    EXPECT_TRUE(UI_HasPageLayer(kWorldMapAttackMonsterPage));
    EXPECT_FALSE(UI_HasPageLayer("UI/Waiting_connect"));

    // An answer that no longer fits the tap still ends the wait (touches were blocked).
    WaitingConnnect_Start();
    // No position is set, so it reads as 0,0 and not as the tapped 30,31. The wait must end all
    // the same, or the player could no longer touch anything.
    protocol::TileDetailInfo stale;
    stale.set_tiletype(TILE_REBEL);
    harness.injectPacket(TILE_INFO_ACK, stale.SerializePartialAsString());
    EXPECT_FALSE(UI_HasPageLayer("UI/Waiting_connect"));
}

// One relocation notice: state 5 is the world map and 4 the city, own says whose city moves, and
// destOnScreen picks a destination next to the camera or far from it.
struct RelocationCase {
    const char* what;
    int state;
    bool own;
    bool destOnScreen;
};

TEST_F(WorldMapView, RelocationMovesHomeKeysFocusEffectsAndTheOldCity) {
    const RelocationCase cases[] = {
        {"own, on the world map, destination off screen", 5, true, false},
        {"own, on the world map, destination on screen", 5, true, true},
        {"own, in the city", 4, true, false},
        {"other, on the world map", 5, false, true},
        {"other, in the city", 4, false, true},
    };
    for (const RelocationCase& c : cases) {
        SCOPED_TRACE(c.what);
        qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
        logic->SetNextState(c.state);
        logic->UpdateState();
        // Fetched after UpdateState(), so that it is the level of this row's state.
        qorex::CGameMapLevel* level = logic->GetCurGameMapLevel();
        level->SetToCamera({100, 100}, true);
        // -1 marks that no focus is pending, so a value found later was written by the notice.
        logic->SetEnterWildMapFocusTilePos(-1, -1);
        // Own rows move the home keys, so they go back to 100 for each row; the rows about another
        // player's city expect them unchanged.
        g_MainMenuBar_HomePosX = 100;
        g_MainMenuBar_HomePosY = 100;
        // The camera is at 100,100, so a source at 100 or 102 is on screen in each row, as is a
        // destination at 101; 300 is far outside.
        const int srcX = c.own ? 100 : 102, srcY = 100;
        const int dstX = c.destOnScreen ? 101 : 300, dstY = 100;
        add(cityTile(srcX, srcY, c.own ? player.id : 2002, 0));
        // Read after SetToCamera(), so that only moves caused by the notice are counted.
        const int moves = level->GetCameraMoveCount();
        // The particles are counted as children of the map root, which therefore has to start
        // empty.
        level->GetMapRoot()->removeAllChildren();
        protocol::RelocateNtfInfo notice;
        notice.mutable_srcpos()->mutable_pos()->set_xpos(srcX);
        notice.mutable_srcpos()->mutable_pos()->set_ypos(srcY);
        notice.mutable_dstpos()->mutable_pos()->set_xpos(dstX);
        notice.mutable_dstpos()->mutable_pos()->set_ypos(dstY);
        harness.injectPacket(RELOCATE_CITY_NTF, notice.SerializePartialAsString());
        const bool city = c.state == 4;
        EXPECT_EQ(g_MainMenuBar_HomePosX, c.own ? dstX : 100);
        EXPECT_EQ(GetAccountData()->GetPlayerTilePosX(), c.own ? dstX : player.homeX);
        // In the city the map camera is left alone, and the destination is kept as the tile to
        // focus on when the world map is entered.
        EXPECT_EQ(logic->GetEnterWildMapFocusTileX(), c.own && city ? dstX : -1);
        // Of the five rows only the first moves the camera: the city is the player's own, the
        // world map is shown and the destination is out of view.
        EXPECT_EQ(level->GetCameraMoveCount() - moves, c.own && !city && !c.destOnScreen ? 1 : 0);
        // The old city's actor goes only on the world map; in the city state it stays at its tile.
        EXPECT_EQ(
            qorex::CActorManger::GetInstance()->FindWildMapBuildingByTilePos(srcX, srcY) == nullptr,
            !city);
        const auto particles = level->GetMapRoot()->getChildrenCount();
        // One effect plays at the source, which is on screen, and one more at the destination if
        // that is on screen too. In the city none is played.
        EXPECT_EQ(particles, city ? 0u : (c.destOnScreen ? 2u : 1u));
        // Puts the account's tile back, because the rows about another player compare it with the
        // home tile.
        if (c.own) GetAccountData()->SetPlayerTilePos(player.homeX, player.homeY);
    }
}

TEST_F(WorldMapView, ForcedRelocationPlaysOnCitiesOnly) {
    qorex::CWildMapBuilding* city = add(cityTile(5, 6, 2002, 0));
    qorex::CWildMapBuilding* fort = add(fortTile(7, 6));
    // Three notices: a city at 5, a fort at 7 and no building at all at 9. Only the city may get
    // an effect, which plays once and does not loop.
    for (int x : {5, 7, 9}) {
        protocol::TilePos pos;
        pos.set_xpos(x);
        pos.set_ypos(6);
        harness.injectPacket(FORCE_RELOCATE_NTF, pos.SerializePartialAsString());
    }
    ASSERT_EQ(city->GetParticles().size(), 1u);
    EXPECT_FALSE(city->GetParticles()[0].loop);
    EXPECT_EQ(city->GetParticles()[0].layer, 15);
    EXPECT_TRUE(fort->GetParticles().empty());
}

TEST_F(WorldMapView, GathererRelationAndSameSide) {
    GetAccountData()->SetInt64Param("AllianceID", 0);
    // No gatherer is on this tile, so there is no relation, whatever alliance the player is in.
    EXPECT_EQ(WorldMap_GetWildMapBuildRelation(add(resTile(1, 1, 10, 1, 1))),
              WildMapBuilding_Relation_None);
    EXPECT_EQ(WorldMap_GetWildMapBuildRelation(add(resTile(2, 1, 10, 1, 1, player.id))),
              WildMapBuilding_Relation_Self);
    // A gatherer without alliance is never of my alliance, even when I have none either.
    EXPECT_EQ(WorldMap_GetWildMapBuildRelation(add(resTile(3, 1, 10, 1, 1, 2002, 0))),
              WildMapBuilding_Relation_Other);
    // Changed between two calls, so the relation has to be worked out from the account as it is
    // now.
    GetAccountData()->SetInt64Param("AllianceID", 9);
    EXPECT_EQ(WorldMap_GetWildMapBuildRelation(add(resTile(4, 1, 10, 1, 1, 2002, 9))),
              WildMapBuilding_Relation_SelfAlliance);
    // The same user is on the same side even without an alliance. Different users need a shared
    // alliance, and 0 on both sides does not count as one.
    EXPECT_TRUE(WorldMap_CheckIsTheSameAlliance(1, 0, 1, 0));
    EXPECT_FALSE(WorldMap_CheckIsTheSameAlliance(1, 0, 2, 0));
    EXPECT_TRUE(WorldMap_CheckIsTheSameAlliance(1, 9, 2, 9));
}

}  // namespace
