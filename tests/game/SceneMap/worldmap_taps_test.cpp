// Taps on the world map: the twelve rows of the tap table with the selection after each, the
// empty-ground tap, the release of the selected actor, and the invasion status request.
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/Rezerur/Rezerur_Msg.h"
#include "game/Rezerur/Rezerur_UI.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap/worldmap_state.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/event/event/event.h"
#include "qorex/CActorManger.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"
#include "tests/support/PageProbe.h"
#include "tests/support/WorldMapFixture.h"

namespace {

using polis::test::cityTile;
using polis::test::PageProbe;
using polis::test::rebelTile;
using polis::test::resTile;
using polis::test::royalTile;
using polis::test::templeTile;
using polis::test::WorldMapTest;

// Taps tiles through the shared fixture and checks what a tap leaves behind: the selection in
// worldmap_State(), the ring menu, the packets sent and the pages open. This id is planted as the
// selection before a test runs, so a tap that selects nothing is recognised by the id still being
// there afterwards. The tests share the state the game keeps between taps, so the table test
// plants the id again for each row.
constexpr int kBefore = 777;  // sequence id of an earlier selection

class WorldMapTaps : public WorldMapTest {
  protected:
    void SetUp() override {
        // The base set-up comes first, so nothing it does can overwrite the selection planted
        // after it.
        WorldMapTest::SetUp();
        worldmap_State().m_currSelMapBuildingSequnceId = kBefore;
    }
    bool menuShown() const { return qorex::CQXUtils::GetCurrentControlPanel() != nullptr; }
    bool waiting() const { return UI_HasPageLayer("UI/Waiting_connect"); }
};

// One row of the tap table. When selects is false the earlier id kBefore must survive the tap. The
// tip is last and defaults to null, so only the rows that refuse with a message name one.
struct TapCase {
    const char* row;
    protocol::ProTile tile;
    // May be left empty: the loop tests it before the call, since calling an empty std::function
    // throws.
    std::function<void()> arrange;
    bool selects;               // the actor becomes the selection
    bool menu;                  // the ring menu opens
    int detailAsked;            // TILE_INFO_REQ sent (monster detail)
    const char* page;           // a page that opens, or nullptr
    const char* tip = nullptr;  // the tip shown in place of an action
};

TEST_F(WorldMapTaps, TheTapTableDecidesByKindAndState) {
    const int64_t me = player.id;
    auto fighting = [](int x, int y) {
        // Captures by value, because the function runs in the loop, long after the parameters of
        // fighting are gone.
        return [x, y] { qorex::CActorManger::GetInstance()->SetTileInFightingData(x, y, 5); };
    };
    // Rows 10 and 11 share tile 511,511 and differ only in the war flag; the others stand on tiles
    // of their own, so no actor of an earlier row is hit by mistake.
    const TapCase cases[] = {
        {"1 dead monster", rebelTile(30, 30, 901, 1, 0, 0, 10), {}, false, false, 0, nullptr},
        {"2 boss in a fight, event known", rebelTile(31, 30, 901, 1, MONSTER_REBEL),
         [f = fighting(31, 30)] {
             // The row needs two conditions but has a single arrange function, so the fight helper
             // is captured as f and called here. Row 5 later resets the event info set below.
             f();
             g_MonsterEventInfo() = MonsterEventInfo{};
         },
         true, false, 0, kWorldMapBossPage},
        {"3 monster in a fight", rebelTile(32, 30, 901, 1, 0), fighting(32, 30), false, false, 0,
         nullptr},
        {"4 invasion monster",
         rebelTile(33, 30, 901, 1, INVASION_REBEL),
         {},
         false,
         false,
         0,
         nullptr},
        {"5 boss, no event", rebelTile(34, 30, 901, 1, MONSTER_REBEL),
         [] { g_MonsterEventInfo().reset(); }, false, false, 0, nullptr, "This event is over."},
        {"6 monster", rebelTile(35, 30, 901, 1, 0), {}, true, false, 1, nullptr},
        {"7 resource held by monsters",
         [] {
             // Built by a lambda called on the spot. Calling mutable_rebel() is enough to make the
             // sub-message present, though none of its fields is set.
             protocol::ProTile t = resTile(36, 30, 10, 5, 10);
             t.mutable_rebel();
             return t;
         }(),
         {},
         true,
         false,
         1,
         nullptr},
        {"8 own city in a guide", cityTile(37, 30, me, 0), [] { Gamelogic_SetRunningGuide(true); },
         false, false, 0, nullptr},
        {"9 wild temple", templeTile(38, 30, 0, 0), {}, true, false, 1, nullptr},
        {"10 royal city, no alliance, war", royalTile(511, 511),
         [] { qorex::CMapManager::GetInstance()->SetRezerurRoyalWarEnable(true); }, false, false, 0,
         nullptr, "Join an alliance first."},
        {"11 royal city, no war", royalTile(511, 511),
         [] {
             // Undoes row 10, which switched the war on; the loop itself does not reset this flag.
             qorex::CMapManager::GetInstance()->SetRezerurRoyalWarEnable(false);
             Rezerur_Msg_SetRezerurDetail(protocol::MonumentDetailInfo());  // the menu needs one
         },
         true, false, 0, kRezerurMenuPage},
        {"12 other city", cityTile(39, 30, 2002, 0), {}, true, true, 0, nullptr},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.row);
        // An earlier selection on no tile near, which the camera's move to the tile keeps.
        worldmap_State().m_currSelMapBuildingSequnceId = kBefore;
        worldmap_State().m_currSelBuildingPosX = worldmap_State().m_currSelBuildingPosY = -1;
        // Row 8 switches the guide on, so it is switched off ahead of each arrange; otherwise rows
        // 9 to 12 would run inside a guide.
        Gamelogic_SetRunningGuide(false);
        qorex::CWildMapBuilding* actor = add(c.tile);
        ASSERT_NE(actor, nullptr);
        // Runs before the clearing below, so a packet sent or a page opened while arranging is not
        // counted as the tap's work.
        if (c.arrange) c.arrange();
        harness.clearSentPackets();
        // Rows leave pages, waits and tips behind. The tip of row 5, for example, would fail row
        // 6, which expects none.
        UI_CloseAllPageLayerByZOrder();
        WaitingConnnect_End();
        StartClosePanel();
        ASSERT_TRUE(tapTile(actor->GetTilePosX(), actor->GetTilePosY()));
        const WorldMapState& s = worldmap_State();
        EXPECT_FALSE(s.m_isClickEmpty);
        // The actor's own tile is the selected tile whatever the row.
        EXPECT_EQ(s.m_currSelBuildingPosX, actor->GetTilePosX());
        EXPECT_EQ(s.m_currSelBuildingPosY, actor->GetTilePosY());
        // The id and the position are separate: row 1 ends with tile 30,30 beside id 777, while
        // row 12 changes both.
        EXPECT_EQ(s.m_currSelMapBuildingSequnceId,
                  c.selects ? actor->GetWildMapBuildingSequnceId() : kBefore);
        EXPECT_EQ(menuShown(), c.menu);
        EXPECT_EQ(sent(TILE_INFO_REQ).size(), static_cast<size_t>(c.detailAsked));
        // Row 4 waits too, but for the invasion status, so its TILE_INFO_REQ count is 0. Searching
        // with rfind from position 0 matches only at the start, which makes this a test for the
        // prefix.
        EXPECT_EQ(waiting(), c.detailAsked > 0 || std::string(c.row).rfind("4 ", 0) == 0);
        // A null page means the row makes no claim about pages. The tip below is checked both
        // ways.
        if (c.page) {
            EXPECT_TRUE(UI_HasPageLayer(c.page));
        }
        EXPECT_EQ(UI_HasPageLayer("UI/UI_Tips"), c.tip != nullptr);
        if (c.tip) {
            EXPECT_EQ(PageProbe::text("UI/UI_Tips", {999, 111, 113}), c.tip);
        }
    }
}

// The first tap only sends the request and raises a flag; the answer opens the page and lowers the
// flag. The monster does not become the selection in between.
TEST_F(WorldMapTaps, AnInvasionMonsterAsksForTheStatusOnceAndOpensOnTheAnswer) {
    ASSERT_NE(add(rebelTile(33, 30, 901, 1, INVASION_REBEL)), nullptr);
    ASSERT_TRUE(tapTile(33, 30));
    ASSERT_EQ(sent(PERSIAN_INVASION_STATUS_REQ).size(), 1u);
    EXPECT_TRUE(g_isNeedOpenEventPersinMonster());
    EXPECT_EQ(worldmap_State().m_currSelMapBuildingSequnceId, kBefore);
    protocol::PersianInvasionStatusNtf status;
    status.set_status(PERSIAN_INVASION_UNJOIN);
    harness.injectPacket(PERSIAN_INVASION_STATUS_NTF, status.SerializePartialAsString());
    EXPECT_TRUE(UI_HasPageLayer(kWorldMapInvasionPage));
    EXPECT_FALSE(UI_HasPageLayer("UI/Waiting_connect"));
    EXPECT_FALSE(g_isNeedOpenEventPersinMonster());
    // With the status known, the next tap opens the page at once.
    UI_ClosePageLayerByName(kWorldMapInvasionPage, 0, 0);
    // The first page has to be gone before the second tap, or it would satisfy the last check on
    // its own.
    harness.runFrames(2);
    ASSERT_TRUE(tapTile(33, 30));
    // The sent packets were not cleared, so a count still at 1 means the second tap asked nothing.
    EXPECT_EQ(sent(PERSIAN_INVASION_STATUS_REQ).size(), 1u);
    EXPECT_TRUE(UI_HasPageLayer(kWorldMapInvasionPage));
}

TEST_F(WorldMapTaps, EmptyGroundKeepsTheSelectionAndReleaseOnlyClearsTheSelectedTile) {
    qorex::CWildMapBuilding* city = add(cityTile(40, 41, 2002, 0));
    ASSERT_TRUE(tapTile(40, 41));
    WildMap_ClickEmptyMap(60, 61, 0);
    EXPECT_EQ(WildMap_GetCurrSelectedMapActor(), city);
    EXPECT_EQ(WildMap_GetCurClickCord(), std::make_pair(60, 61));
    EXPECT_TRUE(worldmap_State().m_isClickEmpty);
    // The selected tile is still 40,41, so releasing 60,61 must leave the city selected even
    // though that was the last place clicked.
    WildMap_ReleaseBuildingActor(60, 61);
    EXPECT_EQ(WildMap_GetCurrSelectedMapActor(), city);
    // No release is called here: removing the actor has to clear the selection by itself, or the
    // state would keep the id of an actor that is gone.
    qorex::CActorManger::GetInstance()->RemoveWildMapBuildingByTilePos(40, 41);
    EXPECT_EQ(worldmap_State().m_currSelMapBuildingSequnceId, -1);
    EXPECT_EQ(WildMap_GetCurrSelectedMapActor(), nullptr);
    // Only the id is reset to -1; the position keeps its last value, so it cannot be used to tell
    // whether something is selected.
    EXPECT_EQ(worldmap_State().m_currSelBuildingPosX, 40);
}

}  // namespace
