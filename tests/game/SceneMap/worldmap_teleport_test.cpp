// Teleport (item choice, the free-tile marks, the glide and the request), the share of a tile to
// the chat channels, and the go-to-coordinates page.
#include "CProto.pb.h"
#include "engine/EditBox.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap/worldmap_state.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/chat/Chat_Share.h"
#include "game/ui/worldmap/MapSearchPage.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"
#include "tests/support/PageProbe.h"
#include "tests/support/WorldMapFixture.h"

namespace {

using engine::TouchEventType;
using polis::test::allianceBuildingTile;
using polis::test::cityTile;
using polis::test::landTile;
using polis::test::PageProbe;
using polis::test::WorldMapTest;

// Drives the teleport, share and go-to pages by taps, button presses and direct calls, then reads
// their widgets, the shared state and what was sent. Opening the teleport page chooses an item
// from the senate level, the kind of tile and the items owned, and marks the free tiles around the
// target; its button sends the relocation request. Account data, owned items and the teleport kind
// therefore have to be set before a page is opened.
class WorldMapTeleport : public WorldMapTest {
  protected:
    void openAt(int x, int y) {
        // An open page is closed and given two frames to go, so the marks and the item read
        // afterwards belong to this opening and not to the last one.
        UI_ClosePageLayerByName(kWorldMapTeleportPage, 0, 0);
        harness.runFrames(2);
        WorldmapBuilding_OpenTeleportPositionPage(x, y);
    }
    std::vector<int> shownMarks() const {
        std::vector<int> out;
        // The tags form a 3 by 3 grid around the target, row by row: 1 is x-1, y-1 and 9 is x+1,
        // y+1. Tag 5 would be the target itself and is left out. The result is in ascending order,
        // so the tests can compare whole vectors.
        for (int tag : {1, 2, 3, 4, 6, 7, 8, 9}) {
            if (PageProbe::visible(kWorldMapTeleportPage, {178, tag})) out.push_back(tag);
        }
        return out;
    }
    void setSenate(int level) {
        // Cleared first so that one level counts at a time; level 0 leaves the list empty.
        GetAccountData()->ClearBuildingInfoScript();
        if (level > 0) GetAccountData()->AddBuildingInfoScript(1, 11, 0, level, 1, 0, 0, 0);
    }
};

TEST_F(WorldMapTeleport, TheItemShownFollowsSenateKindAndWhatIsOwned) {
    struct Case {
        const char* what;
        int senate, kind, own219, own347, own109;
        int item, count;
    };
    // At senate 5 item 219 is taken for both kinds of tile; at 6 it is passed over even when
    // owned. Land then prefers 347 to 109 and falls back to 347 with a count of 0 when neither is
    // owned. Empty ground takes 109 even if only 347 is owned, again with a count of 0.
    const Case cases[] = {
        {"beginner at senate 5", 5, TELEPORT_TYPE_EMPTY, 1, 0, 0, 219, 1},
        {"beginner at senate 5, land", 5, TELEPORT_TYPE_LAND, 2, 3, 0, 219, 2},
        {"senate 6 never 219", 6, TELEPORT_TYPE_EMPTY, 1, 0, 4, 109, 4},
        {"land with 347", 6, TELEPORT_TYPE_LAND, 0, 3, 4, 347, 3},
        {"land with 109 only", 6, TELEPORT_TYPE_LAND, 0, 0, 4, 109, 4},
        {"land with neither", 6, TELEPORT_TYPE_LAND, 0, 0, 0, 347, 0},
        {"empty with 347 only", 6, TELEPORT_TYPE_EMPTY, 0, 3, 0, 109, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setSenate(c.senate);
        GetAccountData()->ClearProItemScript();
        // An item with a count of 0 is not added, so the page meets a missing item and not an
        // entry holding nothing.
        if (c.own219) GetAccountData()->AddProItemDataScript(219, c.own219);
        if (c.own347) GetAccountData()->AddProItemDataScript(347, c.own347);
        if (c.own109) GetAccountData()->AddProItemDataScript(109, c.own109);
        worldmap_State()._teleport_type = c.kind;
        openAt(50, 50);
        EXPECT_EQ(worldmap_State()._currentCanUseItemId, c.item);
        EXPECT_EQ(worldmap_State()._currentCanUseItemAmount, c.count);
        // The two widgets exclude each other: one shows when the chosen item is owned, the other
        // when its count is 0.
        EXPECT_EQ(PageProbe::visible(kWorldMapTeleportPage, {178, 283, 462}), c.count > 0);
        EXPECT_EQ(PageProbe::visible(kWorldMapTeleportPage, {178, 358}), c.count == 0);
    }
}

TEST_F(WorldMapTeleport, MarksShowTheFreeTilesAround) {
    // No page is open yet, so the helper has to report no marks.
    EXPECT_EQ(shownMarks(), std::vector<int>{});
    openAt(50, 50);
    EXPECT_EQ(shownMarks(), (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9}));
    openAt(0, 50);  // first column
    // With x = 0 the marks 1, 4 and 7 would lie on x = -1, off the map.
    EXPECT_EQ(shownMarks(), (std::vector<int>{2, 3, 6, 8, 9}));
    openAt(50, 511);  // last row
    // With y = 511 the marks 7, 8 and 9 would lie on y = 512, past the last row.
    EXPECT_EQ(shownMarks(), (std::vector<int>{1, 2, 3, 4, 6}));
    add(landTile(49, 49, player.id, 0));   // even my own land
    add(allianceBuildingTile(51, 51, 3));  // an alliance building
    add(cityTile(50, 49, 2002, 0));        // a city is no obstacle
    openAt(50, 50);
    // The land at 49,49 hides mark 1 and the alliance building at 51,51 hides mark 9. The city at
    // 50,49 is under mark 2, which stays.
    EXPECT_EQ(shownMarks(), (std::vector<int>{2, 3, 4, 6, 7, 8}));
    // Only the target tile gets this id, yet the eight marks around it disappear.
    qorex::CMapManager::GetInstance()->SetGIDOfTile(50, 50, enPlusMapGIDOlmpusEnableTile);
    openAt(50, 50);  // the royal area hides them all, and the request still goes
    EXPECT_EQ(shownMarks(), std::vector<int>{});
    // The player's road: the teleport glides the camera onto the tile, then the page opens there.
    UI_ClosePageLayerByName(kWorldMapTeleportPage, 0, 0);
    ASSERT_TRUE(tapTileMenu(50, 50, "LC_MAP_Ui_button6"));
    harness.runFrames(10);
    EXPECT_EQ(shownMarks(), std::vector<int>{});
    // The press also proves that the page is open, which an empty list of marks alone would not.
    ASSERT_TRUE(PageProbe::press(kWorldMapTeleportPage, {178, 283}));
    ASSERT_EQ(sent(RELOCATE_CITY_REQ).size(), 1u);
    protocol::TilePos pos;
    ASSERT_TRUE(pos.ParseFromString(sent(RELOCATE_CITY_REQ)[0]));
    EXPECT_EQ(pos.xpos(), 50);
    EXPECT_EQ(pos.ypos(), 50);
}

TEST_F(WorldMapTeleport, TheTeleportButtonGlidesThenOpensThePageAndTileZeroDoesNothing) {
    ASSERT_TRUE(tapTileMenu(0, 0, "LC_MAP_Ui_button6"));
    // The tap on tile 0,0 must start no glide, so a move seen after the next tap belongs to 60,70.
    EXPECT_FALSE(qorex::CQXUtils::GetCameraMove());
    ASSERT_TRUE(tapTileMenu(60, 70, "LC_MAP_Ui_button6"));
    ASSERT_TRUE(qorex::CQXUtils::GetCameraMove());
    const engine::Vec2 p = qorex::CQXUtils::GetMapPosByTilePos({60, 70});
    // The glide ends 240 below the tile's own map point, not on it.
    EXPECT_EQ(qorex::CQXUtils::GetCameraMove()->destination, (engine::Vec2{p.x, p.y - 240}));
    EXPECT_DOUBLE_EQ(qorex::CQXUtils::GetCameraMove()->seconds, 0.2);
    // No frame has run since the tap, so the page must still be closed; it opens once the glide is
    // over.
    EXPECT_FALSE(UI_HasPageLayer(kWorldMapTeleportPage));
    harness.runFrames(10);
    EXPECT_TRUE(UI_HasPageLayer(kWorldMapTeleportPage));
}

TEST_F(WorldMapTeleport, ShareWritesServerAndTileAndEnablesTheChannelsThatHold) {
    GetAccountData()->SetIntParam("HomeServerID", 12);
    GetAccountData()->SetInt64Param("AllianceID", 0);
    // The two absent values differ: 0 stands for no alliance, -1 for no god.
    GetAccountData()->SetIntParam("GodID", -1);
    ASSERT_TRUE(tapTileMenuPart(100, 200, kMenuShare));
    EXPECT_EQ(PageProbe::text(kWorldMapSharePage, 84), "Z:12 X:100 Y:200");
    auto enabled = [](int tag) {
        return dynamic_cast<engine::Widget*>(PageProbe::widget(kWorldMapSharePage, tag))
            ->isEnabled();
    };
    EXPECT_TRUE(enabled(1054));
    EXPECT_FALSE(enabled(1057));
    EXPECT_FALSE(enabled(1059));
    EXPECT_FALSE(enabled(1061));
    // A later tap does not change what the open page shares.
    worldmap_State().m_currCordX = 1;
    dynamic_cast<engine::EditBox*>(PageProbe::widget(kWorldMapSharePage, 19))->setText("here");
    ASSERT_TRUE(PageProbe::press(kWorldMapSharePage, 1054));
    ASSERT_EQ(Chat_Share_GetRecords().size(), 1u);
    EXPECT_EQ(Chat_Share_GetRecords()[0].channelTag, CHANNEL_TAG_WORLD);
    // The link is server, x and y. Its 100 shows that the page kept the tile it opened with, as
    // the state now holds 1.
    EXPECT_EQ(Chat_Share_GetRecords()[0].link, "12#100#200");
    EXPECT_EQ(Chat_Share_GetRecords()[0].message, "here");
    harness.runFrames(3);
    EXPECT_FALSE(UI_HasPageLayer(kWorldMapSharePage));

    // With an alliance, a god and a private chat in place, the three buttons that were disabled
    // become usable on the next opening.
    GetAccountData()->SetInt64Param("AllianceID", 9);
    GetAccountData()->SetIntParam("GodID", 2);
    Chat_Share_SetPrivateChatCount(1);
    // The ring stays open around the tile: the player closes it first.
    ASSERT_TRUE(
        PageProbe::press(UI_GetNode(qorex::CQXUtils::GetCurrentControlPanel(), kMenuCloseArea)));
    harness.runFrames(30);
    ASSERT_TRUE(tapTileMenuPart(100, 200, kMenuShare));
    EXPECT_TRUE(enabled(1057));
    EXPECT_TRUE(enabled(1059));
    EXPECT_TRUE(enabled(1061));
    ASSERT_TRUE(PageProbe::press(kWorldMapSharePage, 1061));
    // The first share is still in the records, so back() picks the new one. Its channel tag is 0,
    // which leaves the share type to tell what it is.
    EXPECT_EQ(Chat_Share_GetRecords().back().channelTag, 0);
    EXPECT_EQ(Chat_Share_GetRecords().back().shareType, 6);
}

TEST_F(WorldMapTeleport, GoToReadsTheBoxesAndMovesTheCamera) {
    qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    level->SetToCamera({300, 415}, true);
    GetAccountData()->SetIntParam("HomeServerID", 12);
    MapSearchPage_OpenPage();
    ASSERT_TRUE(UI_HasPageLayer(kMapSearchPage));
    auto box = [](int tag) {
        return dynamic_cast<engine::EditBox*>(PageProbe::widget(kMapSearchPage, tag));
    };
    // The server box starts with the home server, the other two with the tile the camera is on.
    EXPECT_EQ(box(kMapSearchServer)->getText(), "12");
    EXPECT_EQ(box(kMapSearchX)->getText(), "300");
    EXPECT_EQ(box(kMapSearchY)->getText(), "415");
    EXPECT_EQ(box(kMapSearchX)->getInputMode(), engine::EditBox::InputMode::Numeric);
    box(kMapSearchServer)->setText("99");
    box(kMapSearchX)->setText("42");
    // An empty box reads as 0, so the camera goes to 42,0.
    box(kMapSearchY)->setText("");
    ASSERT_TRUE(PageProbe::press(kMapSearchPage, kMapSearchGo));
    ASSERT_TRUE(level->GetCameraFocus());
    EXPECT_EQ(level->GetCameraFocus()->position, (engine::Vec2{42, 0}));
    EXPECT_EQ(level->GetLastFocusAnim()->position, (engine::Vec2{42, 0}));
    // A number past the int range stops at its end instead of wrapping onto the map (2^32 + 200).
    MapSearchPage_OpenPage();
    box(kMapSearchX)->setText("4294967496");
    box(kMapSearchY)->setText("7");
    ASSERT_TRUE(PageProbe::press(kMapSearchPage, kMapSearchGo));
    // INT_MAX has no exact float and rounds to 2147483648, so the expected value is cast the same
    // way as a float position. The y of 7 is unaffected.
    EXPECT_EQ(level->GetCameraFocus()->position,
              (engine::Vec2{static_cast<float>(std::numeric_limits<int>::max()), 7}));
}

}  // namespace
