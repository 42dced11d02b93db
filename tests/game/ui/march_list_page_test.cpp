// The march list page: rows of march records and map groups with their texts by activity and
// target, the recall, speed-up and jump handlers, the progress answer (station rows only), the
// page closing itself, the countdown that started at 0, and the routing of rally answers.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/SceneMap/gamelevel_common.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/marches/TroopProgList_Info/TroopProgList_Info.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CProgManager.h"
#include "script/Registry.h"
#include "tests/support/MarchesFixture.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;

// Rows are addressed by their position from 0 in the list of the open page. The helpers look the
// page and its list up again on each call, so they stay right after a refresh has rebuilt the
// rows. A widget kept from an earlier call has no such protection.
class MarchList : public polis::test::MarchesTest {
  protected:
    // The home position is global and outlives a test, so it is set here for each one. The time is
    // read once, after the base set-up, and the tests give march and progress times as offsets in
    // milliseconds from that fixed value.
    void SetUp() override {
        MarchesTest::SetUp();
        g_MainMenuBar_HomePosX = 100;
        g_MainMenuBar_HomePosY = 100;
        now = GetCurrServerTime();
    }
    // The last argument is the user id of the rally's leader, and 0 stands for a group in no
    // rally. The rally tests compare it with the player's own id and with the attacker of a rally
    // answer.
    void addGroup(int tileType, int x, int y, int troopId, int64_t rally = 0) {
        GetAccountData()->AddMapGroupInfoScript(tileType, x, y, troopId, 50, 1, rally);
    }
    // A closed page counts as 0 rows, so a failed open shows up as a wrong count and not as a
    // crash.
    int rows() {
        auto* list = UI_GetListView(PageProbe::page(kMarchListPage), EUIMarchList_List);
        return list ? static_cast<int>(list->getItems().size()) : 0;
    }
    engine::Widget* row(int i) {
        auto* list = UI_GetListView(PageProbe::page(kMarchListPage), EUIMarchList_List);
        return list ? list->getItem(i) : nullptr;
    }
    // Some tags of a row are bitmap font labels and others plain texts. The bitmap font is tried
    // first and the general text lookup serves the rest, so callers need not know which kind a tag
    // is.
    std::string text(int i, int tag) {
        if (auto* font = UI_GetTextBMFont(row(i), tag)) return font->getString();
        return PageProbe::textOf(UI_GetNode(row(i), tag));
    }
    bool shown(int i, int tag) {
        const engine::Node* n = UI_GetNode(row(i), tag);
        return n && n->isVisible();
    }
    // The shared pointer keeps the widget alive during the press, because the handler may close
    // the page or rebuild the list that owns it. A failed assertion leaves only this helper, and
    // the test itself goes on.
    void pressIn(int i, int tag) {
        auto* w = dynamic_cast<engine::Widget*>(UI_GetNode(row(i), tag));
        ASSERT_NE(w, nullptr);
        const auto keep = w->shared_from_this();
        PageProbe::press(w);
    }
    // The checks are EXPECT and not ASSERT because a fatal assertion needs a function that returns
    // void. That is why the list is tested again before its first packet is read: with nothing
    // sent, the caller gets a default request and its own checks fail too.
    protocol::MarchReqInfo onlyMarchReq() {
        protocol::MarchReqInfo request;
        EXPECT_EQ(sent(MARCH_REQ).size(), 1u);
        if (!sent(MARCH_REQ).empty()) {
            EXPECT_TRUE(request.ParseFromString(sent(MARCH_REQ)[0]));
        }
        return request;
    }
    // Partial serialization lets a test fill in only the fields it is about, even when the message
    // type has required ones.
    void answer(const protocol::MyMapTroops& troops) {
        harness.injectPacket(GET_RES_MYTROOPS_ACK, troops.SerializePartialAsString());
    }
    int64_t now = 0;
};

// Every case adds one more march and opens the page again without closing it, so the case under
// test is the last row and the earlier ones stay above it. The last case differs from the third
// only in its start, 5 seconds ahead: that alone turns a returning march into one in battle, with
// no recall, speed-up or countdown.
TEST_F(MarchList, MarchRowTextsByActivityAndTarget) {
    struct Case {
        int marchType;
        int64_t startIn;  // ms from now
        int dstTileType;
        const char* activity;
        const char* target;
        bool recall, speedUp, countDown;
    } cases[] = {
        {MARCH_OCCUPY, 0, TILE_FARM, "Marching", "Farm", true, true, true},
        {MARCH_SCOUT, 0, TILE_CITY, "Scouting", "Open land", true, true, true},
        {MARCH_OCCUPY_BACK, 0, TILE_FARM, "Returning", "Home", false, true, true},
        {MARCH_RALLY, 0, TILE_CITY, "Rally", "Open land", false, true, true},
        {MARCH_RALLY_REINFORCE, 0, TILE_CITY, "Joining a rally", "Open land", false, true, true},
        {MARCH_OCCUPY_BACK, 5000, TILE_FARM, "In battle", "In battle", false, false, false},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.activity);
        March m;
        // The ids run from 1 to 6, so each march is a record of its own; the row count after the
        // loop depends on that.
        m.marchId = id++;
        m.marchType = c.marchType;
        m.dstTileType = c.dstTileType;
        m.start = now + c.startIn;
        m.end = now + 60000;
        m.armyId = 0;
        injectMarch(m);
        TroopProgList_OpenInfoPage();
        const int i = rows() - 1;
        EXPECT_EQ(text(i, EUIMarchList_RowActivity), c.activity);
        EXPECT_EQ(text(i, EUIMarchList_RowTarget), c.target);
        EXPECT_EQ(text(i, EUIMarchList_RowCount), "100");
        EXPECT_EQ(shown(i, EUIMarchList_RowRecall), c.recall);
        EXPECT_EQ(shown(i, EUIMarchList_RowSpeedUp), c.speedUp);
        EXPECT_EQ(shown(i, EUIMarchList_RowCountDown), c.countDown);
        EXPECT_EQ(shown(i, EUIMarchList_RowBar), c.countDown);
    }
    EXPECT_EQ(rows(), 6);
    // A rally march led by another player offers no speed-up.
    March other;
    other.marchId = 50;
    other.marchType = MARCH_RALLY;
    other.start = now;
    other.end = now + 60000;
    injectMarch(other);
    auto* record = qorex::CProgManager::GetInstance()->GetProgData(qorex::enProgType_March, 50);
    ASSERT_NE(record, nullptr);
    // The owner is changed in the record itself, after the march has arrived, and the refresh then
    // reads it. The fourth case above is the counterpart, a rally march that does offer the
    // speed-up.
    record->GetSubParam()->SetInt64("UserID", 777);
    TroopProgList_RefreshInfoPage();
    EXPECT_FALSE(shown(6, EUIMarchList_RowSpeedUp));
}

TEST_F(MarchList, StationRowsAskTheirProgressUnlessInBattle) {
    bool fighting = false;
    script::Registry::instance().define<bool(int, int)>(
        "Army_CheckHasFightArmyAt", [&](int x, int y) { return fighting && x == 30 && y == 31; });
    addGroup(TILE_FARM, 30, 31, 501);
    addGroup(TILE_FORT, 40, 41, 502);
    addGroup(TILE_LAND, 50, 51, 503);
    addGroup(TILE_CITY, 60, 61, 504);
    addGroup(TILE_TEMPLE, 70, 71, 505);
    TroopProgList_OpenInfoPage();
    ASSERT_EQ(rows(), 5);
    const char* activities[] = {"Gathering", "Reinforcing", "Reinforcing", "Reinforcing",
                                "Reinforcing"};
    const char* targets[] = {"Farm", "Camp", "Open land", "Reinforcing", "Temple"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(text(i, EUIMarchList_RowActivity), activities[i]) << i;
        EXPECT_EQ(text(i, EUIMarchList_RowTarget), targets[i]) << i;
        EXPECT_TRUE(shown(i, EUIMarchList_RowRecall)) << i;
        EXPECT_FALSE(shown(i, EUIMarchList_RowSpeedUp)) << i;
        EXPECT_FALSE(shown(i, EUIMarchList_RowBar)) << i;
    }
    ASSERT_EQ(sent(GET_RES_MYTROOPS_REQ).size(), 1u);
    protocol::MyMapTroopsReq asked;
    ASSERT_TRUE(asked.ParseFromString(sent(GET_RES_MYTROOPS_REQ)[0]));
    // Of the five groups only the farm, the fort and the land are asked about, all in one request
    // and in row order. The city and the temple get a row but no question.
    ASSERT_EQ(asked.poslist_size(), 3);
    EXPECT_EQ(asked.poslist(0).xpos(), 30);
    EXPECT_EQ(asked.poslist(2).ypos(), 51);

    // An army fights at the farm: not asked, the tile's mark kept, no recall.
    fighting = true;
    // The value 9 is an arbitrary mark. It has to survive a refresh while the fight lasts and to
    // read as -1 after the first refresh without one.
    qorex::CActorManger::GetInstance()->SetTileInFightingData(30, 31, 9);
    harness.clearSentPackets();
    TroopProgList_RefreshInfoPage();
    EXPECT_EQ(qorex::CActorManger::GetInstance()->GetTileInFightingData(30, 31), 9);
    EXPECT_EQ(text(0, EUIMarchList_RowActivity), "In battle");
    EXPECT_EQ(text(0, EUIMarchList_RowTarget), "In battle");
    EXPECT_FALSE(shown(0, EUIMarchList_RowRecall));
    ASSERT_TRUE(asked.ParseFromString(sent(GET_RES_MYTROOPS_REQ)[0]));
    // The farm drops out, which leaves the fort and the land.
    EXPECT_EQ(asked.poslist_size(), 2);
    // Once no army fights there the stale mark is cleared.
    fighting = false;
    TroopProgList_RefreshInfoPage();
    EXPECT_EQ(qorex::CActorManger::GetInstance()->GetTileInFightingData(30, 31), -1);
    EXPECT_EQ(text(0, EUIMarchList_RowActivity), "Gathering");
}

TEST_F(MarchList, StationRecallsByRowKind) {
    addGroup(TILE_TEMPLE, 70, 71, 505);
    // This group has the same tile type as the one at (20, 21), yet its recall carries another
    // subtype, so the position decides here and not the type.
    addGroup(TILE_FARM, 511, 511, 506);
    addGroup(TILE_CITY, 60, 61, 504);
    addGroup(TILE_FARM, 20, 21, 507);
    struct Case {
        int row, x, marchType, subType, param;
    } cases[] = {
        {0, 70, MARCH_OCCUPY_BACK, OCCUPY_TEMPLE, 505},
        {1, 511, MARCH_OCCUPY_BACK, OCCUPY_MONUMENT_MARCH, 506},
        {2, 60, MARCH_REINFORCE_BACK, 0, 504},
        {3, 20, MARCH_OCCUPY_BACK, 0, 507},
    };
    // A recall closes the page but removes no group, so the page is opened again for each case and
    // the row numbers still hold. The packets are cleared after opening, since opening sends a
    // progress request of its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        TroopProgList_OpenInfoPage();
        harness.clearSentPackets();
        pressIn(c.row, EUIMarchList_RowRecall);
        const protocol::MarchReqInfo request = onlyMarchReq();
        EXPECT_EQ(request.srcx(), c.x);
        EXPECT_EQ(request.marchtype(), c.marchType);
        EXPECT_EQ(request.subtype(), c.subType);
        EXPECT_EQ(request.param(), c.param);
        EXPECT_FALSE(PageProbe::isOpen(kMarchListPage));
        PageProbe::run(0.5);
    }
}

TEST_F(MarchList, RallyStationsWithdrawOrCancel) {
    addGroup(TILE_CITY, 100, 100, 601, 4242);      // in another player's rally
    addGroup(TILE_CITY, 100, 100, 602, playerId);  // in the player's own rally
    TroopProgList_OpenInfoPage();
    EXPECT_EQ(text(0, EUIMarchList_RowActivity), "Rally");
    // One request goes out for each rally group, so two groups make two.
    EXPECT_EQ(sent(RALLY_GET_REQ).size(), 2u);
    harness.clearSentPackets();
    pressIn(0, EUIMarchList_RowRecall);
    ASSERT_EQ(sent(RALLY_RECALL_GROUP_REQ).size(), 1u);
    protocol::SingleUserID leader;
    ASSERT_TRUE(leader.ParseFromString(sent(RALLY_RECALL_GROUP_REQ)[0]));
    EXPECT_EQ(leader.userid(), 4242);
    EXPECT_FALSE(PageProbe::isOpen(kMarchListPage));
    PageProbe::run(0.5);

    TroopProgList_OpenInfoPage();
    harness.clearSentPackets();
    // The leader's id equals the player's own, so the same button now means cancelling the whole
    // rally. That waits for the message box, while withdrawing from another player's rally was
    // sent at once.
    pressIn(1, EUIMarchList_RowRecall);
    EXPECT_TRUE(sent(RALLY_CANCEL_REQ).empty());  // asks first
    PageProbe::run(0.3);
    ASSERT_TRUE(PageProbe::press("ui_messageBox", {1486, 1487}));
    EXPECT_EQ(sent(RALLY_CANCEL_REQ).size(), 1u);
    EXPECT_FALSE(PageProbe::isOpen(kMarchListPage));
}

TEST_F(MarchList, MarchRecallUsesTheItemBoxAndSpeedUpAndJumps) {
    GetAccountData()->AddProItemDataScript(RECALL_MARCH_ITEM_ID, 1);
    March m;
    m.marchId = 9;
    m.marchType = MARCH_OCCUPY;
    m.dstX = 33, m.dstY = 44;
    m.start = now;
    m.end = now + 60000;
    m.armyId = 0;
    injectMarch(m);
    TroopProgList_OpenInfoPage();
    pressIn(0, EUIMarchList_RowRecall);
    EXPECT_TRUE(sent(MARCH_RECALL_REQ).empty());
    PageProbe::run(0.3);
    ASSERT_TRUE(PageProbe::press("ui_messageBoxitem", 2027));
    ASSERT_EQ(sent(MARCH_RECALL_REQ).size(), 1u);
    protocol::MarchRecallInfo recall;
    ASSERT_TRUE(recall.ParseFromString(sent(MARCH_RECALL_REQ)[0]));
    EXPECT_EQ(recall.marchid(), 9);
    EXPECT_TRUE(PageProbe::isOpen(kMarchListPage));
    // Speed-up keeps the page; the icon of a march without an army jumps to its destination.
    pressIn(0, EUIMarchList_RowSpeedUp);
    EXPECT_EQ(SpeedUp_GetSpeedUpProgID(), 9);
    EXPECT_TRUE(PageProbe::isOpen(kMarchListPage));
    // The speed-up page's panel covers the list: its back button (30 in 4000) leaves it first.
    ASSERT_TRUE(PageProbe::press(kSpeedUpPage, {4000, 30}));
    EXPECT_FALSE(PageProbe::isOpen(kSpeedUpPage));
    // The icon holds the destination packed as y * 1024 + x, here 44 * 1024 + 33 = 45089.
    EXPECT_EQ(UI_GetNode(row(0), EUIMarchList_RowIcon)->getUserInt64(), 44 * 1024 + 33);
    pressIn(0, EUIMarchList_RowIcon);
    EXPECT_FALSE(PageProbe::isOpen(kMarchListPage));
    PageProbe::run(0.5);
    // With an army the icon follows it.
    m.armyId = 77;
    injectMarch(m);
    TroopProgList_OpenInfoPage();
    pressIn(0, EUIMarchList_RowIcon);
    EXPECT_EQ(GameLevel_GetWildLevelCameraFollowArmyID(), 77);
    EXPECT_FALSE(PageProbe::isOpen(kMarchListPage));
}

TEST_F(MarchList, ProgressAnswerFillsOnlyStationRows) {
    // A march whose army id equals the packed tile (30, 31) of the farm group.
    March m;
    m.marchId = 3;
    m.marchType = MARCH_OCCUPY;
    m.start = now;
    m.end = now + 60000;
    // This makes 31774, the same number as the farm's packed tile. Matching rows by number alone
    // would therefore write the farm's progress into the march row.
    m.armyId = 31 * 1024 + 30;
    injectMarch(m);
    addGroup(TILE_FARM, 30, 31, 501);
    addGroup(TILE_FORT, 40, 41, 502);
    addGroup(TILE_LAND, 50, 51, 503);
    addGroup(TILE_FARM, 60, 61, 504);
    TroopProgList_OpenInfoPage();
    ASSERT_EQ(rows(), 5);
    protocol::MyMapTroops troops;
    auto add = [&](int x, int y) {
        protocol::MyMapTroop* t = troops.add_list();
        t->mutable_pos()->set_xpos(x);
        t->mutable_pos()->set_ypos(y);
        return t;
    };
    // The comma operator runs its left side first, so the entry at index 0 exists by the time its
    // maximum is set. 250 of 1000 gives the 25% expected below.
    add(30, 31)->mutable_resprog()->set_cnt(250),
        troops.mutable_list(0)->mutable_resprog()->set_maxcnt(1000);
    protocol::MyMapTroop* fort = add(40, 41);
    fort->mutable_forttroop()->set_starttime(now - 1000);
    fort->mutable_forttroop()->set_endtime(now + 9000);
    protocol::MyMapTroop* land = add(50, 51);
    // Setting the start to 0 still makes the fort part present in the message. The row has to look
    // at the start time, not at mere presence, and go on to the land part.
    land->mutable_forttroop()->set_starttime(0);
    land->mutable_landtroop()->set_starttime(now - 1000);
    land->mutable_landtroop()->set_endtime(now + 4000);
    add(60, 61)->mutable_resprog()->set_cnt(1);  // MaxCnt 0 is taken as 1
    answer(troops);
    EXPECT_EQ(text(0, EUIMarchList_RowActivity), "Marching");  // the march row is untouched
    EXPECT_EQ(text(1, EUIMarchList_RowBarLabel), "25%");
    EXPECT_FLOAT_EQ(UI_GetLoadingBar(row(1), EUIMarchList_RowBar)->getPercent(), 25);
    EXPECT_EQ(text(1, EUIMarchList_RowActivity), "Gathering");
    EXPECT_EQ(text(1, EUIMarchList_RowBarCaption), "Load");
    EXPECT_FALSE(shown(1, EUIMarchList_RowCountDown));
    EXPECT_EQ(text(2, EUIMarchList_RowTarget), "Open land");
    EXPECT_EQ(text(2, EUIMarchList_RowActivity), "Holding");
    EXPECT_TRUE(shown(2, EUIMarchList_RowCountDown));
    EXPECT_EQ(text(3, EUIMarchList_RowTarget), "Territory");
    EXPECT_EQ(text(4, EUIMarchList_RowBarLabel), "100%");
}

TEST_F(MarchList, CountDownsRebuildOnlyWhenTheyStartedAboveZero) {
    addGroup(TILE_LAND, 50, 51, 503);
    TroopProgList_OpenInfoPage();
    protocol::MyMapTroops troops;
    protocol::MyMapTroop* land = troops.add_list();
    land->mutable_pos()->set_xpos(50);
    land->mutable_pos()->set_ypos(51);
    land->mutable_landtroop()->set_starttime(now - 9000);
    // A rebuild sends a new progress request. If a countdown that began at 0 caused one, every
    // answer with a past end would lead to the next request, without end.
    land->mutable_landtroop()->set_endtime(now - 1000);  // already over
    answer(troops);
    harness.clearSentPackets();
    PageProbe::run(2);
    EXPECT_TRUE(sent(GET_RES_MYTROOPS_REQ).empty());  // no rebuild, no request
    land->mutable_landtroop()->set_endtime(now + 1000);
    answer(troops);
    PageProbe::run(2);
    // No answer follows this request, so no new countdown starts and the count stays at 1.
    EXPECT_EQ(sent(GET_RES_MYTROOPS_REQ).size(), 1u);  // the end rebuilt the page once
}

TEST_F(MarchList, ThePageClosesWithoutRows) {
    TroopProgList_OpenInfoPage();
    EXPECT_FALSE(PageProbe::isOpen(kMarchListPage));
    addGroup(TILE_FARM, 30, 31, 501);
    TroopProgList_OpenInfoPage();
    EXPECT_TRUE(PageProbe::isOpen(kMarchListPage));
    GetAccountData()->ClearMapGroupInfo();
    TroopProgList_RefreshInfoPage();
    EXPECT_FALSE(PageProbe::isOpen(kMarchListPage));
}

TEST_F(MarchList, RallyAnswersGoToTheAlliancePageOrEveryRowOfTheLeader) {
    std::vector<std::string> calls;
    script::Registry& r = script::Registry::instance();
    // Both receivers are replaced by recorders, so the test sees where an answer goes and in what
    // order, not what it draws. A row is told apart by the packed tile of its icon.
    r.define<void(const protocol::RallyInfo&)>(
        "union_rally_refresh_RallyInfoItem", [&](const protocol::RallyInfo& info) {
            calls.push_back("alliance " + std::to_string(info.attacker().userid()));
        });
    r.define<void(engine::Widget*, const protocol::RallyInfo&)>(
        "TroopProgList_RefreshRallyRow", [&](engine::Widget* w, const protocol::RallyInfo&) {
            calls.push_back("row " +
                            std::to_string(UI_GetNode(w, EUIMarchList_RowIcon)->getUserInt64()));
        });
    addGroup(TILE_CITY, 100, 100, 601, 4242);
    addGroup(TILE_CITY, 101, 100, 602, 5353);
    addGroup(TILE_CITY, 102, 100, 603, 4242);
    TroopProgList_OpenInfoPage();
    protocol::RallyInfo rally;
    rally.mutable_attacker()->set_userid(4242);
    harness.injectPacket(RALLY_GET_ACK, rally.SerializePartialAsString());
    EXPECT_EQ(calls, (std::vector<std::string>{"row " + std::to_string(100 * 1024 + 100),
                                               "row " + std::to_string(100 * 1024 + 102)}));
    calls.clear();
    // The march list is still open at this point, yet the answer goes to the alliance page alone.
    ASSERT_NE(UI_CreatePageLayerByFileName("UI/rally_list"), nullptr);
    harness.injectPacket(RALLY_GET_ACK, rally.SerializePartialAsString());
    EXPECT_EQ(calls, std::vector<std::string>{"alliance 4242"});
}

}  // namespace

namespace {

// The row function is not replaced here, so the answer passes through to the texts: the
// abbreviation in brackets before the defender's name, and the offered count of 321 as the row's
// count.
TEST_F(MarchList, ARallyAnswerFillsTheLeadersRowWithTheRallyInformation) {
    addGroup(TILE_CITY, 100, 100, 601, 4242);
    addGroup(TILE_FARM, 30, 31, 501);
    TroopProgList_OpenInfoPage();
    protocol::RallyInfo rally;
    rally.mutable_attacker()->set_userid(4242);
    rally.mutable_defender()->set_userid(77);
    rally.mutable_defender()->set_name("Kite");
    rally.mutable_defender()->mutable_alliance()->set_allianceid(5);
    rally.mutable_defender()->mutable_alliance()->set_abbr("ABC");
    rally.set_myoffercnt(321);
    harness.injectPacket(RALLY_GET_ACK, rally.SerializePartialAsString());
    EXPECT_EQ(text(0, EUIMarchList_RowTarget), "(ABC)Kite");
    EXPECT_EQ(text(0, EUIMarchList_RowCount), "321");
    EXPECT_EQ(text(1, EUIMarchList_RowTarget), "Farm");  // not of that leader
}

}  // namespace
