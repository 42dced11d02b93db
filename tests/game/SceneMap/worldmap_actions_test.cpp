// Tile actions: the shield test and its prompt, the scout request, the rally times, recall all
// and the occupy guide.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/Text.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Cinematic/Guide_Func_ID.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap/worldmap_state.h"
#include "game/SceneMap/worldmap/worldmap_widgets.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "tests/support/PageProbe.h"
#include "tests/support/WorldMapFixture.h"

namespace {

using engine::TouchEventType;
using polis::test::allianceBuildingTile;
using polis::test::cityTile;
using polis::test::fortTile;
using polis::test::landTile;
using polis::test::PageProbe;
using polis::test::rebelTile;
using polis::test::resTile;
using polis::test::royalTile;
using polis::test::templeTile;
using polis::test::WorldMapTest;

// The tests reach an action in one of two ways: tapTileMenu presses a button by its text key, or
// the handler is called directly with a null widget. A direct call carries no target, so select
// must have written one into the shared map state first. Results are read from the pages that open
// and from the packets that go out.
class WorldMapActions : public WorldMapTest {
  protected:
    // Adds the tile's actor, then writes by hand the selection that a tap would leave behind: the
    // actor's sequence id and its tile position. All of these fields must describe the same actor,
    // since later calls such as WildMap_GetCurrSelectedMapActor take no argument.
    void select(const protocol::ProTile& tile) {
        qorex::CWildMapBuilding* a = add(tile);
        // A test may have set this flag to true for empty ground, as the occupy test at the end
        // does; a selected object needs it false again.
        worldmap_State().m_isClickEmpty = false;
        worldmap_State().m_currSelMapBuildingSequnceId = a->GetWildMapBuildingSequnceId();
        worldmap_State().m_currSelBuildingPosX = a->GetTilePosX();
        worldmap_State().m_currSelBuildingPosY = a->GetTilePosY();
    }
    bool boxOpen() const { return UI_HasPageLayer("ui_messageBox"); }
    // Closes whatever lies in the message box layer and runs a few frames, so that the next
    // boxOpen answers for the next action and not for a box left by the previous one.
    void closeBoxes() {
        UI_CloseAllPageLayerByZOrder(enZorderMsgBox);
        harness.runFrames(3);
    }
};

TEST_F(WorldMapActions, TheShieldPromptComesOnlyForScoutAttackRallyAndReinforce) {
    struct Target {
        const char* what;
        protocol::ProTile tile;
        // Serves as the expected value twice: for the predicate on the selected actor, and for
        // whether the box opens under each prompting handler.
        bool endsShield;
    };
    protocol::ProTile heldRes = resTile(5, 5, 10, 1, 1);
    // Calling the mutable accessor is enough to make the rebel part present, even with no field
    // set. That presence is what separates this row from the plain resource row, and it turns the
    // expectation from true to false.
    heldRes.mutable_rebel();
    protocol::ProTile changing = templeTile(6, 5, 0, 0);
    // Without an owner this temple would count like the wild one, which prompts nothing. An end
    // time still 1000 ahead of the server clock marks the change of owner as running, and that
    // alone makes the prompt due.
    changing.mutable_temple()->set_chgownendtime(GetCurrServerTime() + 1000);
    const Target targets[] = {
        {"city", cityTile(5, 5, 2002, 0), true},
        {"fort", fortTile(5, 5), true},
        {"land", landTile(5, 5, 2002, 0), true},
        {"royal city", royalTile(511, 511), true},
        {"monster", rebelTile(5, 5, 901, 1, 0), false},
        {"resource", resTile(5, 5, 10, 1, 1), true},
        {"resource held by monsters", heldRes, false},
        {"wild temple", templeTile(5, 5, 0, 0), false},
        {"owned temple", templeTile(5, 5, 2002, 0), true},
        {"temple changing owner", changing, true},
        {"alliance building", allianceBuildingTile(5, 5, 3), false},
    };
    setIdleCaptains(1);
    GetAccountData()->SetBoolParam("ScoutFlag", true);
    // CityStatus is a bit mask and the constant is a bit index, hence the shift. Writing 0 further
    // down clears the shield again.
    GetAccountData()->SetIntParam("CityStatus", 1 << CITY_STATUS_SHIELD);
    using Handler = void (*)(engine::Widget*, TouchEventType);
    const std::pair<const char*, Handler> prompting[] = {
        {"scout", WorldmapBuilding_EventScouts},
        {"attack", WorldmapBuilding_EventAttack},
        {"reinforce", WorldmapBuilding_EventGarrison}};
    for (const Target& t : targets) {
        SCOPED_TRACE(t.what);
        // Most targets stand on (5, 5), so the previous target's actor has to go before the next
        // one is placed there.
        qorex::CActorManger::GetInstance()->ClearWildMapActors();
        select(t.tile);
        EXPECT_EQ(WorldmapBuilding_TargetWillCauseCloseShield(WildMap_GetCurrSelectedMapActor()),
                  t.endsShield);
        for (const auto& [name, handler] : prompting) {
            SCOPED_TRACE(name);
            // Needed before every handler: a box opened by scout would otherwise still be there to
            // satisfy the check for attack.
            closeBoxes();
            // Every target against every action: the ring offers only some of them per target.
            handler(nullptr, TouchEventType::Ended);
            EXPECT_EQ(boxOpen(), t.endsShield);
        }
        // Gather and occupy share one check after both have run. It expects no box even on targets
        // whose endsShield is true, so the prompt depends on the action as well as on the target.
        closeBoxes();
        // Offered by the ring on a few of these targets only, as above.
        WorldmapBuilding_EventCollection(nullptr, TouchEventType::Ended);
        WorldmapBuilding_EventGoOccupy(nullptr, TouchEventType::Ended);
        EXPECT_FALSE(boxOpen());
    }
    // Without a shield flag no box shows.
    GetAccountData()->SetIntParam("CityStatus", 0);
    // The counterpart with the flag cleared: another player's city prompted above, and the same
    // kind of city attacked through the ring must now open no box.
    select(cityTile(7, 7, 2002, 0));
    closeBoxes();
    ASSERT_TRUE(tapTileMenu(7, 7, "LC_COMMON_ATK_Formation"));
    EXPECT_FALSE(boxOpen());
}

TEST_F(WorldMapActions, ScoutSendsAMarchFromTheHomeGlobalsToTheSelectedTile) {
    // Unusual values on purpose: the request's source must repeat 12 and 34, which shows that it
    // is read from these globals and not from the account's home at (100, 100).
    g_MainMenuBar_HomePosX = 12;
    g_MainMenuBar_HomePosY = 34;
    GetAccountData()->SetBoolParam("ScoutFlag", true);
    select(cityTile(56, 78, 2002, 0));
    ASSERT_TRUE(tapTileMenu(56, 78, "LC_COMMON_Scout"));
    ASSERT_EQ(sent(MARCH_REQ).size(), 1u);
    protocol::MarchReqInfo req;
    ASSERT_TRUE(req.ParseFromString(sent(MARCH_REQ)[0]));
    EXPECT_EQ(req.srcx(), 12);
    EXPECT_EQ(req.srcy(), 34);
    EXPECT_EQ(req.dstx(), 56);
    EXPECT_EQ(req.dsty(), 78);
    EXPECT_EQ(req.marchtype(), MARCH_SCOUT);
    // These zeros also hold for fields that were not set at all, since protobuf reads an absent
    // number as 0. A scout march thus names no captain, group or troops.
    EXPECT_EQ(req.subtype(), 0);
    EXPECT_EQ(req.heroid(), 0);
    EXPECT_EQ(req.param(), 0);
    EXPECT_EQ(req.troops_size(), 0);
}

// The reduction is taken off the seconds while the label keeps the full time and gains a "<". With
// 120, the second option reads "<15min" and yields 900 - 120 = 780. With 300, the first option
// comes to 300 - 300 = 0 and is hidden, while the others stay.
TEST_F(WorldMapActions, RallyTimesLessTheReductionWithItsPrefix) {
    struct Case {
        int64_t reduction;
        std::vector<std::string> labels;
        std::vector<int> seconds;  // 0: the option is hidden
    };
    const Case cases[] = {
        {0, {"5min", "15min", "30min", "8hours"}, {300, 900, 1800, 28800}},
        {120, {"<5min", "<15min", "<30min", "<8hours"}, {180, 780, 1680, 28680}},
        {300, {"", "<15min", "<30min", "<8hours"}, {0, 600, 1500, 28500}},
    };
    setIdleCaptains(1);
    GetAccountData()->SetInt64Param("AllianceID", 9);  // the ring offers a rally in an alliance
    // Both id lists run parallel to the labels and seconds of a case: index i names the same
    // option in all four. The label is looked up inside its button.
    const int buttons[] = {1054, 1057, 1059, 1061};
    const int labels[] = {1056, 1058, 1060, 1062};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reduction);
        GetAccountData()->SetInt64Param("RallyTime", c.reduction);
        for (size_t i = 0; i < 4; ++i) {
            // The page is opened afresh for every option, because pressing one leads on to the
            // send page.
            select(cityTile(40, 41, 2002, 0));
            ASSERT_TRUE(tapTileMenu(40, 41, "LC_COMMON_Rally"));
            ASSERT_TRUE(UI_HasPageLayer(kWorldMapRallyTimePage));
            if (c.seconds[i] == 0) {
                EXPECT_FALSE(PageProbe::visible(kWorldMapRallyTimePage, buttons[i]));
                // A hidden option cannot be pressed, so the page is closed by hand before the next
                // round opens it again.
                UI_ClosePageLayerByName(kWorldMapRallyTimePage, 0, 0);
                harness.runFrames(2);
                continue;
            }
            EXPECT_EQ(PageProbe::text(kWorldMapRallyTimePage, {buttons[i], labels[i]}),
                      c.labels[i]);
            ASSERT_TRUE(PageProbe::press(kWorldMapRallyTimePage, buttons[i]));
            ASSERT_TRUE(PageProbe::isOpen(kSoldierSendPage));
            const SoldierSendPage& send = Soldier_Send_Page();
            EXPECT_EQ(send.mode, REQ_RALLY_ATTACK_SEND_SOLDIER);
            EXPECT_EQ(send.prepareTime, c.seconds[i]);
            EXPECT_EQ(send.rallyType, RALLY_TYPE_CITY);
            EXPECT_EQ(send.dstX, 40);
            UI_ClosePageLayerByName(kSoldierSendPage, 0, 0);
            harness.runFrames(2);
        }
    }
}

// Each action opens the send page from its own home tile (the menu bar's for attack and gather,
// the account's for reinforce, occupy and rally) with its march kind and subtype.
TEST_F(WorldMapActions, EachActionOpensTheSendPageFromItsSourceWithItsKindAndSubtype) {
    setIdleCaptains(1);
    // With guide 12 unfinished, the occupy button would start that guide and open no send page, as
    // OccupyBeforeTheOccupyGuideStartsTheGuide shows.
    GetAccountData()->SetGuideFinished(12, true);
    GetAccountData()->SetInt64Param("AllianceID", 9);
    g_MainMenuBar_HomePosX = 12;  // the menu bar's home, apart from the account's (100, 100)
    g_MainMenuBar_HomePosY = 34;
    using Handler = void (*)(engine::Widget*, TouchEventType);
    struct Case {
        const char* what;
        protocol::ProTile tile;
        const char* button;  // the ring button's label, as a text key
        int srcX, srcY, marchType, subType;
        // The royal city's actions are on its own menu page, not the ring: its handler.
        Handler royal = nullptr;
    };
    // Alliance 9 in a tile makes it an ally's, 8 a stranger's. Two rows are easy to misread:
    // reinforcing a temple goes out as MARCH_OCCUPY, not MARCH_REINFORCE, and attacking or
    // occupying the royal city differs in the source tile alone.
    const Case cases[] = {
        {"attack a city", cityTile(40, 41, 2002, 8), "LC_COMMON_ATK_Formation", 12, 34,
         MARCH_OCCUPY, 0},
        {"attack the royal city", royalTile(511, 511), nullptr, 12, 34, MARCH_OCCUPY,
         OCCUPY_MONUMENT_MARCH, WorldmapBuilding_EventAttack},
        {"gather", resTile(40, 41, 10, 5, 10), "LC_MAP_Ui_button21", 12, 34, MARCH_OCCUPY, 0},
        {"reinforce an allied city", cityTile(40, 41, 2002, 9), "LC_COMMON_Reinforce", 100, 100,
         MARCH_REINFORCE, 0},
        {"reinforce the royal city", royalTile(511, 511), nullptr, 100, 100, MARCH_REINFORCE, 0,
         WorldmapBuilding_EventGarrison},
        {"reinforce a temple", templeTile(40, 41, 2002, 9), "LC_COMMON_Reinforce", 100, 100,
         MARCH_OCCUPY, 0},
        {"occupy land", landTile(40, 41, 2002, 8), "LC_MAP_Ui_button5", 100, 100, MARCH_OCCUPY,
         ATK_MARCH_SUBTYPE_BACK},
        {"occupy the royal city", royalTile(511, 511), nullptr, 100, 100, MARCH_OCCUPY,
         OCCUPY_MONUMENT_MARCH, WorldmapBuilding_EventGoOccupy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A send page left open by the previous case would satisfy the isOpen check below even if
        // this action opened nothing.
        UI_ClosePageLayerByName(kSoldierSendPage, 0, 0);
        harness.runFrames(2);
        qorex::CActorManger::GetInstance()->ClearWildMapActors();
        select(c.tile);
        // The tile is packed into one number as y * 1024 + x. For (40, 41) that is 42024: the
        // remainder by 1024 gives 40, the quotient 41.
        const int x = static_cast<int>(c.tile.common().misc() % 1024);
        const int y = static_cast<int>(c.tile.common().misc() / 1024);
        // The royal city rows have a null button, so the pointer is tested before a std::string is
        // built from it.
        const bool occupy = c.button && std::string(c.button) == "LC_MAP_Ui_button5";
        if (occupy) add(landTile(x - 1, y, player.id, 9));  // beside my land: occupy is offered
        if (c.royal)
            c.royal(nullptr, TouchEventType::Ended);
        else
            ASSERT_TRUE(tapTileMenu(x, y, c.button));
        ASSERT_TRUE(PageProbe::isOpen(kSoldierSendPage));
        const SoldierSendPage& o = Soldier_Send_Page();
        EXPECT_EQ(o.srcX, c.srcX);
        EXPECT_EQ(o.srcY, c.srcY);
        EXPECT_EQ(o.dstX, static_cast<int>(c.tile.common().misc() % 1024));
        EXPECT_EQ(o.dstY, static_cast<int>(c.tile.common().misc() / 1024));
        EXPECT_EQ(o.marchType, c.marchType);
        EXPECT_EQ(o.subType, c.subType);
        EXPECT_EQ(o.mode, NORMAL_SEND_SOLDIER);
    }
    // Occupying empty ground goes to the tapped tile.
    UI_ClosePageLayerByName(kSoldierSendPage, 0, 0);
    harness.runFrames(2);
    // No select here: nothing stands on (9, 10), so the destination has to come from the tap
    // itself.
    add(landTile(8, 10, player.id, 9));  // beside my land: the ring offers to occupy
    ASSERT_TRUE(tapTileMenu(9, 10, "LC_MAP_Ui_button5"));
    ASSERT_TRUE(PageProbe::isOpen(kSoldierSendPage));
    const SoldierSendPage& empty = Soldier_Send_Page();
    EXPECT_EQ(std::vector<int>({empty.srcX, empty.srcY, empty.dstX, empty.dstY, empty.subType}),
              std::vector<int>({100, 100, 9, 10, ATK_MARCH_SUBTYPE_BACK}));
    // A rally sets out from the account's home as well.
    UI_ClosePageLayerByName(kSoldierSendPage, 0, 0);
    harness.runFrames(2);
    select(cityTile(40, 41, 2002, 8));
    ASSERT_TRUE(tapTileMenu(40, 41, "LC_COMMON_Rally"));
    ASSERT_TRUE(PageProbe::press(kWorldMapRallyTimePage, 1054));
    ASSERT_TRUE(PageProbe::isOpen(kSoldierSendPage));
    EXPECT_EQ(Soldier_Send_Page().mode, REQ_RALLY_ATTACK_SEND_SOLDIER);
    EXPECT_EQ(Soldier_Send_Page().srcX, 100);
    EXPECT_EQ(Soldier_Send_Page().srcY, 100);
}

// Recall sends the group home from the selected tile by tile alone; recall all on a temple sends
// one recall per own captain there, each naming its group.
TEST_F(WorldMapActions, RecallByTileAndRecallAllFromATemple) {
    protocol::ProTile res = resTile(40, 41, 10, 5, 10, player.id, 0);
    res.mutable_res()->set_myheroid(1);
    select(res);
    ASSERT_TRUE(tapTileMenu(40, 41, "LC_COMMON_Recall"));
    ASSERT_EQ(sent(MARCH_REQ).size(), 1u);
    protocol::MarchReqInfo back;
    ASSERT_TRUE(back.ParseFromString(sent(MARCH_REQ)[0]));
    EXPECT_EQ(back.marchtype(), MARCH_OCCUPY_BACK);
    // The destination stays (0, 0): the request names the tile to leave and not the home to return
    // to.
    EXPECT_EQ(std::vector<int>({back.srcx(), back.srcy(), back.dstx(), back.dsty()}),
              std::vector<int>({40, 41, 0, 0}));
    EXPECT_EQ(back.subtype(), 0);
    EXPECT_EQ(back.param(), 0);
    EXPECT_EQ(back.troops_size(), 0);

    // Sent packets pile up, so without this the resource recall above would be counted among the
    // temple's two.
    harness.clearSentPackets();
    GetAccountData()->SetInt64Param("AllianceID", 9);  // the ring recalls from an ally's temple
    protocol::ProTile temple = templeTile(50, 51, 2002, 9);
    temple.mutable_temple()->add_herolist()->set_heroid(7);
    temple.mutable_temple()->add_herolist()->set_heroid(8);
    // Ties captain 7 to group 601 at this temple; captain 8 gets no entry. The closing 0 means no
    // rally leader, so no rally recall may go out; the city test passes 3003 there.
    GetAccountData()->AddMapGroupInfoScript(TILE_TEMPLE, 50, 51, 601, 100, 7, 0);
    select(temple);
    ASSERT_TRUE(tapTileMenu(50, 51, "LC_COMMON_Recall"));
    const std::vector<std::string> recalls = sent(MARCH_REQ);
    ASSERT_EQ(recalls.size(), 2u);
    std::vector<int> params;
    for (const std::string& body : recalls) {
        protocol::MarchReqInfo r;
        ASSERT_TRUE(r.ParseFromString(body));
        EXPECT_EQ(r.marchtype(), MARCH_OCCUPY_BACK);
        EXPECT_EQ(r.subtype(), OCCUPY_TEMPLE);
        EXPECT_EQ(r.srcx(), 50);
        EXPECT_EQ(r.srcy(), 51);
        params.push_back(r.param());
    }
    EXPECT_EQ(params, (std::vector<int>{601, 0}));  // captain 8 leads no group of mine
    EXPECT_TRUE(sent(RALLY_RECALL_GROUP_REQ).empty());
}

// Two groups of mine stand in the city and take different ways home. Group 501 has leader 3003 and
// is recalled through a request naming that leader; group 502 has none and goes back by a march
// request with 502 as its param.
TEST_F(WorldMapActions, RecallAllOnACitySendsOneRallyRecallAndOneReinforceBack) {
    GetAccountData()->SetInt64Param("AllianceID", 9);  // the ring recalls from an ally's city
    protocol::ProTile city = cityTile(40, 41, 2002, 9);
    city.mutable_city()->add_herolist()->set_heroid(7);
    city.mutable_city()->add_herolist()->set_heroid(8);
    GetAccountData()->AddMapGroupInfoScript(TILE_CITY, 40, 41, 501, 100, 7, 3003);
    GetAccountData()->AddMapGroupInfoScript(TILE_CITY, 40, 41, 502, 100, 8, 0);
    select(city);
    ASSERT_TRUE(tapTileMenu(40, 41, "LC_COMMON_Recall"));
    ASSERT_EQ(sent(RALLY_RECALL_GROUP_REQ).size(), 1u);
    protocol::SingleUserID leader;
    ASSERT_TRUE(leader.ParseFromString(sent(RALLY_RECALL_GROUP_REQ)[0]));
    EXPECT_EQ(leader.userid(), 3003);
    // Exactly one, so the rally group must not be sent home a second time by a march request.
    ASSERT_EQ(sent(MARCH_REQ).size(), 1u);
    protocol::MarchReqInfo back;
    ASSERT_TRUE(back.ParseFromString(sent(MARCH_REQ)[0]));
    EXPECT_EQ(back.marchtype(), MARCH_REINFORCE_BACK);
    EXPECT_EQ(back.param(), 502);
    EXPECT_EQ(back.srcx(), 40);
}

TEST_F(WorldMapActions, OccupyBeforeTheOccupyGuideStartsTheGuide) {
    setIdleCaptains(1);
    // An empty script will do, because the check below compares the shared pointer itself: it must
    // be the very object placed in the table under 12.
    auto script = std::make_shared<const std::vector<CinematicStep>>();
    Guide_Func_ID_Table()[12] = script;
    add(landTile(8, 10, player.id, 0));  // beside my land: the ring offers to occupy
    ASSERT_TRUE(tapTileMenu(9, 10, "LC_MAP_Ui_button5"));
    EXPECT_EQ(Cinematic_Guide_GetCurrRunGuideID(), 12);
    EXPECT_EQ(Cinematic_GetNextScript(), script);
    EXPECT_TRUE(Gamelogic_IsGuideRunning());
    EXPECT_FALSE(PageProbe::isOpen(kSoldierSendPage));
}

TEST_F(WorldMapActions, OccupyTestLooksAtTheFourNeighboursOnly) {
    GetAccountData()->SetInt64Param("AllianceID", 9);
    // (10, 10) differs from (11, 11) in both coordinates, so it is none of the four tiles that
    // share an edge with it. (19, 20) differs from (20, 20) in x alone and counts, although it is
    // an ally's land.
    add(landTile(10, 10, player.id, 9));  // diagonal to (11, 11)
    add(landTile(19, 20, 2002, 9));       // an ally's land left of (20, 20)
    worldmap_State().m_isClickEmpty = true;
    EXPECT_FALSE(WorldmapBuilding_CheckPosCanOccupy(11, 11));
    EXPECT_TRUE(WorldmapBuilding_CheckPosCanOccupy(20, 20));
    // A selected object on my side is never occupied, even beside my land.
    select(cityTile(20, 20, 2002, 9));
    EXPECT_FALSE(WorldmapBuilding_CheckPosCanOccupy(20, 20));
}

}  // namespace
