// The tile information pages (the troop list and its sizing, the temple recall, the land page's
// period) and the monster pages (level gate, loot, buttons' datums, invasion states).
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap/worldmap_state.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/event/event/event.h"
#include "game/ui/chat/Chat_Private.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CProgManager.h"
#include "qorex/CWildMapBuilding.h"
#include "tests/support/PageProbe.h"
#include "tests/support/WorldMapFixture.h"

namespace {

// The resource page's background as its layout draws it, before a troop list grows it.
constexpr float kInfoBackHeight = 420;

using engine::TouchEventType;
using polis::test::fortTile;
using polis::test::PageProbe;
using polis::test::rebelTile;
using polis::test::resTile;
using polis::test::templeTile;
using polis::test::withPartyGod;
using polis::test::WorldMapTest;

// Fixture for the tile and monster pages. Pages open either through a press on the ring menu's god
// badge, as a player would do it, or by calling the opening function directly, in which case
// select must have named the tile first.
class WorldMapPages : public WorldMapTest {
  protected:
    // Adds the tile and writes the selection into the shared map state, as a tap on it would. The
    // pages take their tile from there: a monster page shows these coordinates, and the invasion
    // join sends them. Selecting again replaces the earlier choice.
    void select(const protocol::ProTile& tile) {
        qorex::CWildMapBuilding* a = add(tile);
        WorldMapState& s = worldmap_State();
        s.m_isClickEmpty = false;
        s.m_currSelMapBuildingSequnceId = a->GetWildMapBuildingSequnceId();
        s.m_currSelBuildingPosX = a->GetTilePosX();
        s.m_currSelBuildingPosY = a->GetTilePosY();
    }
    // Builds a serialized troop answer. Row i has troop id 500 + i and a count of 100 * (i + 1),
    // and belongs to user 3000 + i, except row mineAt, which belongs to the player. The default of
    // -1 matches no row. troops(3, 1) gives the ids 500, 501 and 502, with 501 the player's.
    std::string troops(int rows, int64_t mineAt = -1) {
        protocol::ResTroopsList list;
        for (int i = 0; i < rows; ++i) {
            protocol::ResTroop* t = list.add_troops();
            t->set_maptroopid(500 + i);
            t->set_userid(i == mineAt ? player.id : 3000 + i);
            t->set_name("P" + std::to_string(i));
            t->set_trooptotalcnt(100 * (i + 1));
        }
        return list.SerializePartialAsString();
    }
    // The player's press on the ring menu's god badge of tile (x, y), which opens its page.
    bool pressBadge(int x, int y) { return tapTileMenuPart(x, y, kMenuGodBadge); }
    // Closes the information page and runs two frames, so that the next opening builds a new page
    // in place of the old one. Despite the name it opens nothing; the caller's next packet or
    // press does that.
    void reopen() {
        UI_ClosePageLayerByName(kWorldMapBuildingInfoPage, 0, 0);
        harness.runFrames(2);
    }
};

TEST_F(WorldMapPages, TroopListGrowsToThreeAndAHalfRows) {
    // The player's alliance equals that of the tile below, which is why the press sends a request
    // and does not open the page at once.
    GetAccountData()->SetInt64Param("AllianceID", 9);
    select(withPartyGod(
        resTile(20, 20, 10, 5, 10, 2002, 9)));  // an ally gathers: the list is asked for
    ASSERT_TRUE(pressBadge(20, 20));
    EXPECT_EQ(sent(GET_RES_TROOPS_REQ).size(), 1u);
    // The page must wait for the answer, because its size depends on the number of rows.
    EXPECT_FALSE(UI_HasPageLayer(kWorldMapBuildingInfoPage));
    struct Case {
        int rows;
        double heights;
    };
    // Heights are counted in rows. Up to three rows the list is as tall as its content; from four
    // on it stops at 3.5 rows, and the half row shows that there is more to scroll. Ten rows still
    // put ten items in the list.
    for (const Case& c : {Case{1, 1}, Case{3, 3}, Case{4, 3.5}, Case{10, 3.5}}) {
        SCOPED_TRACE(c.rows);
        // The page is opened anew for each count, so the list and background grow from the
        // layout's own size and not from the size the last case gave them.
        reopen();
        // The arrival of the answer opens the page; the badge is not pressed again.
        harness.injectPacket(GET_RES_TROOPS_ACK, troops(c.rows));
        engine::Widget* page = UI_GetPageLayerByName(kWorldMapBuildingInfoPage);
        ASSERT_NE(page, nullptr);
        engine::ListView* list = UI_GetListView(page, 160);
        // Node 161 gives the height of one row, the unit for the expected sizes.
        const float h = UI_GetNode(page, 161)->getContentSize().height;
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->getItems().size(), static_cast<size_t>(c.rows));
        EXPECT_FLOAT_EQ(list->getContentSize().height, static_cast<float>(c.heights * h));
        // The background grows by the height of the list plus a margin of 20. Four rows of height
        // h give 420 + 3.5h + 20.
        EXPECT_FLOAT_EQ(UI_GetNode(page, 213)->getContentSize().height,
                        kInfoBackHeight + static_cast<float>(c.heights * h) + 20);
    }
    // An empty answer opens the page without its list.
    reopen();
    harness.injectPacket(GET_RES_TROOPS_ACK, troops(0));
    EXPECT_FALSE(PageProbe::visible(kWorldMapBuildingInfoPage, 160));
    // A resource tile of another alliance opens at once, without a request.
    harness.clearSentPackets();
    reopen();
    // Alliance 8 is not the player's 9, so there is no troop list to ask for.
    select(withPartyGod(resTile(21, 20, 10, 5, 10, 2002, 8)));
    ASSERT_TRUE(pressBadge(21, 20));
    EXPECT_TRUE(sent(GET_RES_TROOPS_REQ).empty());
    EXPECT_TRUE(UI_HasPageLayer(kWorldMapBuildingInfoPage));
}

TEST_F(WorldMapPages, OnlyMyRowsOnATempleRecall) {
    GetAccountData()->SetInt64Param("AllianceID", 9);
    // The temple belongs to the player's own alliance, so the page again waits for the troop
    // answer injected below.
    select(templeTile(30, 30, 2002, 9));
    ASSERT_TRUE(pressBadge(30, 30));
    // Of the three rows, the one at index 1 is the player's.
    harness.injectPacket(GET_RES_TROOPS_ACK, troops(3, 1));
    engine::ListView* list = UI_GetListView(UI_GetPageLayerByName(kWorldMapBuildingInfoPage), 160);
    ASSERT_EQ(list->getItems().size(), 3u);
    // Node 386 is the recall button of a row. It shows in the player's own row and stays hidden in
    // the first, which belongs to another user.
    engine::Node* mine = UI_GetNode(list->getItems()[1].get(), 386);
    EXPECT_TRUE(mine->isVisible());
    EXPECT_FALSE(UI_GetNode(list->getItems()[0].get(), 386)->isVisible());
    ASSERT_TRUE(PageProbe::press(mine));
    protocol::MarchReqInfo req;
    ASSERT_TRUE(req.ParseFromString(sent(MARCH_REQ).at(0)));
    EXPECT_EQ(req.marchtype(), MARCH_OCCUPY_BACK);
    EXPECT_EQ(req.subtype(), OCCUPY_TEMPLE);
    // The recall names the troop by its map id: row 1 has 500 + 1 = 501. Sending the row index or
    // the user id would recall the wrong troop or none.
    EXPECT_EQ(req.param(), 501);
}

// The city page: level, power, the owner's head picture by icon id, and the private chat with
// any owner but the player.
TEST_F(WorldMapPages, TheCityPageShowsItsOwnerAndOffersAPrivateChatToOthersOnly) {
    struct Case {
        const char* what;
        int64_t owner;
        int icon;
        const char* head;
        bool chat;
    };
    // The icon number goes into the picture's file name, as 3 gives ui_icon_head3.png, but 0 gives
    // the name without a number. Owner 1001 stands for the player, so this id must agree with the
    // one the base fixture sets.
    const Case cases[] = {
        {"another player's city", 2002, 3, "ui_icon_head3.png", true},
        {"a city of icon 0", 2002, 0, "ui_icon_head.png", true},
        {"my own city", 1001, 5, "ui_icon_head5.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one tile and one page, so the page of the case before is closed first.
        UI_ClosePageLayerByName(kWorldMapCityInfoPage, 0, 0);
        harness.runFrames(2);
        protocol::ProTile city = polis::test::cityTile(40, 40, c.owner, 0, "Thalia");
        city.mutable_city()->set_icon(c.icon);
        select(withPartyGod(city));
        ASSERT_TRUE(pressBadge(40, 40));
        ASSERT_TRUE(PageProbe::isOpen(kWorldMapCityInfoPage));
        EXPECT_EQ(PageProbe::text(kWorldMapCityInfoPage, 83), "Lv.5");
        // The power is shown with a comma between the thousands.
        EXPECT_EQ(PageProbe::text(kWorldMapCityInfoPage, 88), "12,345");
        EXPECT_EQ(
            UI_GetImageView(UI_GetPageLayerByName(kWorldMapCityInfoPage), 216)->getTextureFile(),
            c.head);
        // The owner's id is bound to the owner line for the player's own city too; the chat button
        // is what differs.
        EXPECT_EQ(PageProbe::widget(kWorldMapCityInfoPage, 90)->getUserInt64(), c.owner);
        EXPECT_EQ(PageProbe::visible(kWorldMapCityInfoPage, 45), c.chat);
    }
    // The chat button of another's city opens the private chat with its owner.
    UI_ClosePageLayerByName(kWorldMapCityInfoPage, 0, 0);
    harness.runFrames(2);
    // The loop ended on the player's own city, which has no chat button, so another player's city
    // is selected again.
    select(withPartyGod(polis::test::cityTile(40, 40, 2002, 0, "Thalia")));
    ASSERT_TRUE(pressBadge(40, 40));
    harness.runFrames(30);  // the page's opening movement
    ASSERT_TRUE(PageProbe::press(kWorldMapCityInfoPage, 45));
    ASSERT_TRUE(PageProbe::isOpen(kChatPrivatePage));
    // The chat's title is the owner's name as the city tile gave it.
    EXPECT_EQ(PageProbe::text(kChatPrivatePage, kChatPrivateTitle), "Thalia");
}

// The temple page hands its head picture to the owner line: emptied and bound to the owner
// until the owner's record comes, which then names the owner.
TEST_F(WorldMapPages, TheTemplePageBindsItsHeadPictureToTheOwnerUntilTheRecordComes) {
    // Here the page opens on the press itself, without a troop answer.
    select(withPartyGod(templeTile(30, 30, 2002, 8)));
    ASSERT_TRUE(pressBadge(30, 30));
    ASSERT_TRUE(PageProbe::isOpen(kWorldMapBuildingInfoPage));
    engine::ImageView* head =
        UI_GetImageView(UI_GetPageLayerByName(kWorldMapBuildingInfoPage), 216);
    ASSERT_NE(head, nullptr);
    // An empty picture together with the bound owner id means that the record is still awaited.
    // The id tells which answer belongs to this picture.
    EXPECT_EQ(head->getTextureFile(), "");
    EXPECT_EQ(head->getUserInt64(), 2002);
    EXPECT_EQ(sent(REQUEST_SIMPLEUSER_LIST_REQ).size(), 1u);
    protocol::SimpleUserList users;
    protocol::SimpleUserInfo* u = users.add_list();
    u->set_userid(2002);
    u->set_name("Ann");
    harness.injectPacket(REQUEST_SIMPLEUSER_LIST_ACK, users.SerializePartialAsString());
    // With the record in, the owner line is rewritten on the page that is already open.
    EXPECT_EQ(PageProbe::text(kWorldMapBuildingInfoPage, 90), "Player: Ann");
    // A temple without an owner shows nobody, and its picture is bound to no one.
    UI_ClosePageLayerByName(kWorldMapBuildingInfoPage, 0, 0);
    harness.runFrames(2);
    // The handler called below takes its temple from this selection, as no tap has made one.
    select(templeTile(31, 30, 0, 0));
    // Called: a tap on (31, 30) opens no ring here, the first temple's ring standing over it.
    WorldmapBuilding_EventOpenTempleInfo(nullptr, TouchEventType::Ended);
    head = UI_GetImageView(UI_GetPageLayerByName(kWorldMapBuildingInfoPage), 216);
    ASSERT_NE(head, nullptr);
    // An id of 0 stands for no owner, on the picture and on the owner line alike.
    EXPECT_EQ(head->getUserInt64(), 0);
    EXPECT_EQ(PageProbe::widget(kWorldMapBuildingInfoPage, 90)->getUserInt64(), 0);
}

TEST_F(WorldMapPages, TheLandPageShowsItsPeriodOnlyWhileItRuns) {
    protocol::ProTile fort = fortTile(40, 40, 2002, 0);
    fort.mutable_fort()->set_garrisongod(1);  // the badge the ring shows
    select(fort);
    ASSERT_TRUE(pressBadge(40, 40));
    // The fort has neither a begin nor an end time yet, so the period row is hidden and the
    // background keeps its height of 600.
    EXPECT_FALSE(PageProbe::visible(kWorldMapLandInfoPage, 23));
    EXPECT_FLOAT_EQ(PageProbe::widget(kWorldMapLandInfoPage, 213)->getContentSize().height, 600);
    UI_ClosePageLayerByName(kWorldMapLandInfoPage, 0, 0);
    harness.runFrames(2);
    // The period runs from one second ago to one second ahead, so it is under way when the page
    // opens.
    fort.mutable_fort()->set_landtime(GetCurrServerTime() - 1000);
    fort.mutable_fort()->set_endtime(GetCurrServerTime() + 1000);
    // The changed tile has to be added again for the map actor to take over the new times.
    select(fort);
    ASSERT_TRUE(pressBadge(40, 40));
    EXPECT_TRUE(PageProbe::visible(kWorldMapLandInfoPage, 23));
    // After 1.5 seconds the period is over, and the page closes itself instead of just hiding the
    // row.
    harness.advance(1500);
    EXPECT_FALSE(UI_HasPageLayer(kWorldMapLandInfoPage));
}

TEST_F(WorldMapPages, TheMonsterLevelGateAndItsWarning) {
    struct Case {
        int senate, level;
        bool open;
        std::string warning;
    };
    // The cases fit a needed senate level of twice the monster level less one, capped at 11. Level
    // 2 needs 3, level 5 needs 9 and level 6 needs 11; level 9 would come to 17 but needs 11 as
    // well. A senate exactly at the needed level passes, and one level short brings the warning.
    const Case cases[] = {{9, 5, true, ""},
                          {8, 5, false, "Upgrade your Senate to level 9 first."},
                          {1, 1, true, ""},
                          {2, 2, false, "Upgrade your Senate to level 3 first."},
                          {10, 6, false, "Upgrade your Senate to level 11 first."},
                          {10, 9, false, "Upgrade your Senate to level 11 first."},
                          {11, 9, true, ""}};
    select(rebelTile(50, 50, 901, 1, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.senate) + "/" + std::to_string(c.level));
        // The building rows are cleared first so that the senate level of the case before does not
        // count.
        GetAccountData()->ClearBuildingInfoScript();
        GetAccountData()->AddBuildingInfoScript(1, 11, 0, c.senate, 1, 0, 0, 0);
        UI_ClosePageLayerByName(kWorldMapAttackMonsterPage, 0, 0);
        harness.runFrames(2);
        protocol::RebelTileDetail detail;
        detail.set_cfgid(901);
        // The gate reads the level from this detail and not from the map tile, so one selected
        // monster serves all the cases.
        detail.set_level(c.level);
        WorldMapMsg_OpenRebelPage(detail, TILE_REBEL);
        ASSERT_TRUE(UI_HasPageLayer(kWorldMapAttackMonsterPage));
        // Node 49 holds the attack controls. It shows when the gate is passed; otherwise the text
        // in node 500 names the level needed.
        EXPECT_EQ(PageProbe::visible(kWorldMapAttackMonsterPage, 49), c.open);
        if (!c.open) {
            EXPECT_EQ(PageProbe::text(kWorldMapAttackMonsterPage, 500), c.warning);
        }
    }
}

TEST_F(WorldMapPages, LootSlotsAndFirstKill) {
    select(rebelTile(50, 50, 901, 1, 0));
    protocol::RebelTileDetail detail;
    detail.set_cfgid(901);
    detail.set_level(1);
    // The shipped monster 901: "Award" 201#1;101#1, "FirstAward" 201#2;101#2.
    WorldMapMsg_OpenRebelPage(detail, TILE_REBEL);  // no first-kill flag: "Award", two entries
    // Two loot entries leave slot 148 shown and slot 149 hidden.
    EXPECT_TRUE(PageProbe::visible(kWorldMapAttackMonsterPage, {146, 148}));
    EXPECT_FALSE(PageProbe::visible(kWorldMapAttackMonsterPage, {146, 149}));
    // The count shown is the number after the # of the entry, which is what tells the two award
    // tables apart: 1 and 1 here, 2 and 2 after the flag is set.
    EXPECT_EQ(PageProbe::text(kWorldMapAttackMonsterPage, {146, 155}), "1");
    EXPECT_EQ(PageProbe::text(kWorldMapAttackMonsterPage, {146, 156}), "1");
    // The coordinates come from the selected tile, as the detail carries none here.
    EXPECT_EQ(PageProbe::text(kWorldMapAttackMonsterPage, 667), "X:50  Y:50");
    UI_ClosePageLayerByName(kWorldMapAttackMonsterPage, 0, 0);
    harness.runFrames(2);
    // What counts is that the flag is present. Left unset it selects "Award"; set, even to false,
    // it says that the first kill is still to be had.
    detail.set_firstkill(false);  // "FirstAward"
    WorldMapMsg_OpenRebelPage(detail, TILE_REBEL);
    EXPECT_TRUE(PageProbe::visible(kWorldMapAttackMonsterPage, {146, 148}));
    EXPECT_FALSE(PageProbe::visible(kWorldMapAttackMonsterPage, {146, 149}));
    EXPECT_EQ(PageProbe::text(kWorldMapAttackMonsterPage, {146, 155}), "2");
    EXPECT_EQ(PageProbe::text(kWorldMapAttackMonsterPage, {146, 156}), "2");
    // No row for the monster: nothing opens, the wait ends all the same.
    UI_ClosePageLayerByName(kWorldMapAttackMonsterPage, 0, 0);
    harness.runFrames(2);
    // The waiting page is put up by hand, so the check at the end proves that the opening function
    // takes it down on the path where it opens nothing.
    WaitingConnnect_Start();
    detail.set_cfgid(999);
    WorldMapMsg_OpenRebelPage(detail, TILE_REBEL);
    EXPECT_FALSE(UI_HasPageLayer(kWorldMapAttackMonsterPage));
    EXPECT_FALSE(UI_HasPageLayer("UI/Waiting_connect"));
}

TEST_F(WorldMapPages, ButtonDatumsOnTheMonsterAndBossPages) {
    select(rebelTile(50, 50, 901, 1, 0));
    // The four settings make the buttons unusable for different reasons: no scouting, no idle
    // captain, no alliance. Senate level 5 is enough for a monster of level 1, so the page shows
    // its buttons and not the warning.
    GetAccountData()->SetBoolParam("ScoutFlag", false);
    setIdleCaptains(0);
    GetAccountData()->SetInt64Param("AllianceID", 0);
    GetAccountData()->AddBuildingInfoScript(1, 11, 0, 5, 1, 0, 0, 0);  // senate 5
    protocol::RebelTileDetail detail;
    detail.set_cfgid(901);
    detail.set_level(1);
    WorldMapMsg_OpenRebelPage(detail, TILE_REBEL);
    // The scout button carries its state as a number: 4 while scouting is off. The next test shows
    // 0 for a free scout and 3 when none is free.
    EXPECT_EQ(PageProbe::widget(kWorldMapAttackMonsterPage, 236)->getUserInt(), 4);
    EXPECT_FALSE(PageProbe::visible(kWorldMapAttackMonsterPage, 159));
    // With no idle captain the attack button carries 3.
    EXPECT_EQ(PageProbe::widget(kWorldMapAttackMonsterPage, 1003)->getUserInt(), 3);
    EXPECT_FALSE(PageProbe::visible(kWorldMapAttackMonsterPage, 3210));  // no alliance, no rally
    // The boss page opens from the same selection. Tags are unique within a page but not across
    // pages: 3210 is the rally button on the monster page, while here the rally button is 172.
    Event_BossOpen();
    EXPECT_TRUE(PageProbe::visible(kWorldMapBossPage, 172));  // the boss page keeps its rally
    EXPECT_EQ(PageProbe::widget(kWorldMapBossPage, 3210)->getUserInt(), 3);
    EXPECT_EQ(PageProbe::widget(kWorldMapBossPage, 172)->getUserInt(), 3);
}

// The attack page marks an elite monster, and counts the free scouts: the march queues (one
// without a senate row) less the scouts out; none free bans the scout button.
TEST_F(WorldMapPages, TheMonsterPageMarksTheEliteAndCountsTheFreeScouts) {
    GetAccountData()->SetBoolParam("ScoutFlag", true);
    // One captain is idle, so a missing captain cannot be the cause of a changed scout button.
    setIdleCaptains(1);
    GetAccountData()->AddBuildingInfoScript(1, 11, 0, 5, 1, 0, 0, 0);  // senate 5
    struct Case {
        const char* what;
        int cfgId;
        int scoutsOut;
        bool elite, ban;
        std::string count;
        int scoutDatum;
    };
    // With one march queue the free count is 1 - 0 = 1, or 1 - 1 = 0 when a scout is out. At 0 the
    // count gives way to the ban mark and the button's number changes from 0 to 3.
    const Case cases[] = {
        {"a monster, a scout free", 901, 0, false, false, "1", 0},
        {"an elite monster", 904, 0, true, false, "1", 0},
        {"the one queue scouting", 901, 1, false, true, "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the march record a case before may have left, so the scouts out are counted
        // from none.
        qorex::CProgManager::GetInstance()->RemoveProgDataByTypeID(qorex::enProgType_March, 900);
        if (c.scoutsOut) {
            auto record = qorex::CProgData::create();
            // The type and id set here are the pair by which the record is removed at the head of
            // the loop, so both places must keep 900.
            record->GetSubParam()->SetInt("ProgType", qorex::enProgType_March);
            record->GetSubParam()->SetInt("ProgID", 900);
            record->GetSubParam()->SetInt("MarchType", MARCH_SCOUT);
            // The manager takes over the record; the local pointer must not be used after the
            // move.
            qorex::CProgManager::GetInstance()->AddProgData(std::move(record));
        }
        UI_ClosePageLayerByName(kWorldMapAttackMonsterPage, 0, 0);
        harness.runFrames(2);
        // The monster's id is given twice, to the tile and to the detail, and the two have to
        // agree.
        select(rebelTile(50, 50, c.cfgId, 1, 0));
        protocol::RebelTileDetail detail;
        detail.set_cfgid(c.cfgId);
        detail.set_level(1);
        WorldMapMsg_OpenRebelPage(detail, TILE_REBEL);
        ASSERT_TRUE(PageProbe::visible(kWorldMapAttackMonsterPage, 49));
        EXPECT_EQ(PageProbe::visible(kWorldMapAttackMonsterPage, {49, 150}), c.elite);
        EXPECT_EQ(PageProbe::visible(kWorldMapAttackMonsterPage, {49, 227}), c.elite);
        if (c.elite) {
            EXPECT_EQ(PageProbe::text(kWorldMapAttackMonsterPage, {49, 227}), "Elite monsters");
        }
        // The scout panel 159 shows in all three cases since scouting is on. Inside it the ban
        // mark 160 and the count 158 exclude each other.
        EXPECT_TRUE(PageProbe::visible(kWorldMapAttackMonsterPage, {49, 159}));
        EXPECT_EQ(PageProbe::visible(kWorldMapAttackMonsterPage, {49, 160}), c.ban);
        EXPECT_EQ(PageProbe::visible(kWorldMapAttackMonsterPage, {49, 158}), !c.ban);
        if (!c.ban) {
            EXPECT_EQ(PageProbe::text(kWorldMapAttackMonsterPage, {49, 158}), c.count);
        }
        EXPECT_EQ(PageProbe::widget(kWorldMapAttackMonsterPage, 236)->getUserInt(), c.scoutDatum);
    }
}

// The invasion page's join waits for the server and asks for the tapped tile; the next status
// notice ends the wait and takes the join button away.
TEST_F(WorldMapPages, TheInvasionJoinAsksForTheTileAndTheNextStatusTakesTheButtonAway) {
    // The join request takes its position from this selection. Different values for x and y would
    // reveal a swap.
    select(rebelTile(60, 61, 901, 1, 0));
    protocol::PersianInvasionStatusNtf status;
    status.set_status(PERSIAN_INVASION_UNJOIN);
    // The status is stored before the page opens, because the opening page picks its widgets from
    // it.
    g_PersianInvasionStatusNtf() = status;
    Event_PersianOpen();
    ASSERT_TRUE(PageProbe::isOpen(kWorldMapInvasionPage));
    harness.runFrames(30);  // the page's opening movement
    ASSERT_TRUE(PageProbe::press(kWorldMapInvasionPage, 3210));
    EXPECT_TRUE(UI_HasPageLayer("UI/Waiting_connect"));
    ASSERT_EQ(sent(JOIN_PERSIAN_INVASION_REQ).size(), 1u);
    protocol::JoinPersianInvasionReq join;
    ASSERT_TRUE(join.ParseFromString(sent(JOIN_PERSIAN_INVASION_REQ)[0]));
    EXPECT_EQ(join.pos().xpos(), 60);
    EXPECT_EQ(join.pos().ypos(), 61);
    // The press sends the request but leaves the page open, so the next status has a page to
    // change.
    EXPECT_TRUE(PageProbe::isOpen(kWorldMapInvasionPage));
    status.set_status(PERSIAN_INVASION_READY);
    // The field is filled with a server time one minute ahead, a moment and not a length.
    status.set_deltamsec(GetCurrServerTime() + 60'000);
    // The notice does three things: it ends the wait, removes the join button and brings up node
    // 146 for the ready state.
    harness.injectPacket(PERSIAN_INVASION_STATUS_NTF, status.SerializePartialAsString());
    EXPECT_FALSE(UI_HasPageLayer("UI/Waiting_connect"));
    EXPECT_FALSE(PageProbe::visible(kWorldMapInvasionPage, 3210));
    EXPECT_TRUE(PageProbe::visible(kWorldMapInvasionPage, 146));
}

TEST_F(WorldMapPages, InvasionStatesShowTheirWidgets) {
    struct Case {
        int status;
        bool join, ready, progress;
    };
    // One widget belongs to each state, and the finished invasion keeps the progress widget of the
    // running one.
    for (const Case& c : {Case{PERSIAN_INVASION_UNJOIN, true, false, false},
                          Case{PERSIAN_INVASION_READY, false, true, false},
                          Case{PERSIAN_INVASION_IN_PROGRESS, false, false, true},
                          Case{PERSIAN_INVASION_FINISH, false, false, true}}) {
        SCOPED_TRACE(c.status);
        protocol::PersianInvasionStatusNtf status;
        status.set_status(c.status);
        status.set_deltamsec(GetCurrServerTime() + 60'000);
        status.set_curvalue(3);
        status.set_maxvalue(10);
        g_PersianInvasionStatusNtf() = status;
        // The page is opened once and stays open through the four states, so the refresh has to
        // hide the widget of the state before as well as show the new one.
        if (!UI_HasPageLayer(kWorldMapInvasionPage)) Event_PersianOpen();
        Event_PersianRefresh();
        EXPECT_EQ(PageProbe::visible(kWorldMapInvasionPage, 3210), c.join);
        EXPECT_EQ(PageProbe::visible(kWorldMapInvasionPage, 146), c.ready);
        EXPECT_EQ(PageProbe::visible(kWorldMapInvasionPage, 295), c.progress);
    }
    // The text is searched for "3/10", the current and maximum values set above, so other words
    // around it do not matter.
    EXPECT_NE(PageProbe::text(kWorldMapInvasionPage, 295).find("3/10"), std::string::npos);
}

}  // namespace
