// The alliance war page, the rally detail and the garrison: the six groups and the empty page,
// each row kind's sides and button, the refresh keys and the refresh of a rally that is over, the
// countdown's end on a closed page, the alerts; the detail's side, recalls and troop lines; the
// garrison's order and its logout.
#include "game/union/union_rally.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "script/Module.h"
#include "script/Registry.h"
#include "tests/support/PageProbe.h"
#include "tests/support/UnionMoreFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Feeds made-up server messages to the alliance war page, the rally detail and the garrison, and
// checks what they draw and what they ask the server for. The helpers build protocol messages,
// inject delivers them as if the server had sent them, and the checks then read the drawn rows and
// the packets sent in return. The war page joins several lists into one column of rows, so the
// order of the expected rows follows the kind of list and not the order of ids. Where requests are
// counted after a setup step that may send some itself, the sent packets are cleared first.
protocol::RallyUser user(int64_t id, const char* name, int alliance, const char* abbr) {
    protocol::RallyUser u;
    u.set_userid(id);
    u.set_name(name);
    u.set_icon(2);
    u.mutable_alliance()->set_allianceid(alliance);
    u.mutable_alliance()->set_abbr(abbr);
    return u;
}

// Packs both coordinates into one number, so x must stay below 1024 or it would spill into y. The
// tile (30, 40) becomes 40 * 1024 + 30 = 40990.
void tile(protocol::SimpleTile* t, int x, int y, int type) {
    t->set_misc(y * 1024 + x);
    t->set_tiletype(type);
}

// Adds a ready-made rally and three readers for war page rows to the shared fixture. The tests
// change single fields of the rally to reach the case they want.
class UnionRally : public UnionMoreFixture {
  protected:
    // The leader is called Leon of the player's own alliance whatever id is given, so rows built
    // from it differ by id, type and state but not by their left name. The capacity of 100 with 40
    // taken is what later reads as "Left: 60".
    protocol::RallyInfo rally(int64_t leader, int type, int stat) {
        protocol::RallyInfo r;
        *r.mutable_attacker() = user(leader, "Leon", kAlliance, "HOP");
        r.mutable_attackerpos()->set_xpos(10);
        r.mutable_attackerpos()->set_ypos(20);
        tile(r.mutable_targettile(), 30, 40, TILE_CITY);
        r.set_type(type);
        r.set_stat(stat);
        // The clock starts at the moment of the call and lasts 5000 ms, so a test that runs the
        // page for 6 seconds passes its end.
        r.set_progstart(GetCurrServerTime());
        r.set_progend(GetCurrServerTime() + 5000);
        r.set_maxcnt(100);
        r.set_curcnt(40);
        return r;
    }
    // Reads the list anew on each call, so a check made after a refresh looks at the rows as they
    // are then.
    std::vector<engine::NodePtr> warRows() { return rows(kUnionRallyListPage, EUIRallyList_List); }
    // Gives an empty string when the button's face is missing or is no image, so such a row fails
    // its comparison instead of stopping the test run.
    std::string face(const engine::NodePtr& row) {
        auto* image =
            dynamic_cast<engine::ImageView*>(UI_GetNode(row.get(), EUIRallyList_ActionFace));
        return image ? image->getTextureFile() : "";
    }
    // The countdown node carries the key that decides what is asked when it ends. The row must
    // have that node, as it is used without a check.
    int64_t key(const engine::NodePtr& row) {
        return UI_GetNode(row.get(), EUIRallyList_Countdown)->getUserInt64();
    }
};

// The request starts the wait and the answer ends it, even when every list in the answer is empty.
TEST_F(UnionRally, NoFightShowsOnlyTheEmptyText) {
    joinAs(1);
    union_rally_RALLY_LIST_REQ();
    EXPECT_TRUE(waiting());
    inject(RALLY_LIST_ACK, protocol::RallyListInfo());
    EXPECT_FALSE(waiting());
    EXPECT_TRUE(warRows().empty());
    EXPECT_EQ(PageProbe::text(kUnionRallyListPage, EUIRallyList_NoWar), "No rallies right now.");
}

TEST_F(UnionRally, EachRowKindNamesItsSidesAndItsButton) {
    joinAs(1);
    protocol::RallyListInfo list;
    auto city = rally(2001, RALLY_TYPE_CITY, RALLY_STAT_PREPARE);
    *list.add_rallylist() = city;
    // A marching rally has the key -1 in place of its leader's id and can only be viewed, not
    // joined.
    auto boss = rally(2002, RALLY_TYPE_REBEL, RALLY_STAT_MARCH);
    boss.mutable_targettile()->mutable_simplerebel()->set_cfgid(904);  // the shipped world boss
    *list.add_rallylist() = boss;
    // The type is the same as the boss above, and only the configured id tells them apart: 904
    // draws "World boss" and 901 draws the monster's own name and icon.
    auto monster = rally(2003, RALLY_TYPE_REBEL, RALLY_STAT_WAITING);
    monster.mutable_targettile()->mutable_simplerebel()->set_cfgid(901);
    monster.set_myoffercnt(5);
    *list.add_rallylist() = monster;
    // The row is still drawn and can be joined, but its target name stays empty and its icon falls
    // back to the general rally icon.
    auto unknown = rally(2004, RALLY_TYPE_REBEL, RALLY_STAT_PREPARE);
    unknown.mutable_targettile()->mutable_simplerebel()->set_cfgid(999);  // no monster row
    *list.add_rallylist() = unknown;
    // It has the same city tile as the first rally, yet its target name is expected to be empty,
    // so the name depends on the rally's type and not on the tile alone.
    auto monument = rally(2005, RALLY_TYPE_MONUMENT, RALLY_STAT_PREPARE);
    *list.add_rallylist() = monument;
    // A rally against the alliance. The row puts the player's side on the left, so the defender
    // Leon is drawn there and the attacker Xerxes on the right.
    auto against = rally(3001, RALLY_TYPE_CITY, RALLY_STAT_PREPARE);
    *against.mutable_attacker() = user(3001, "Xerxes", 9, "PER");
    *against.mutable_defender() = user(2001, "Leon", kAlliance, "HOP");
    *list.add_berallyedlist() = against;
    // The target belongs to no alliance: with the id 0 and no abbreviation, his name is drawn
    // without the bracketed prefix.
    auto* attack = list.add_attacklist();
    *attack->mutable_attacker() = user(2001, "Leon", kAlliance, "HOP");
    *attack->mutable_defender() = user(3002, "Loner", 0, "");
    // The x of 0 is deliberate: the position on the right is hidden for it although y is 40, which
    // is checked below.
    tile(attack->mutable_targettile(), 0, 40, TILE_CITY);
    auto* defence = list.add_defencelist();
    *defence->mutable_attacker() = user(3001, "Xerxes", 9, "PER");
    *defence->mutable_defender() = user(2001, "Leon", kAlliance, "HOP");
    tile(defence->mutable_targettile(), 50, 60, TILE_CITY);
    // An occupation names one user and one position. When the member holds the temple he stands on
    // the left and "Temple" on the right; for the opposite list below, the temple is on the left
    // and the enemy on the right.
    auto* occupying = list.add_occinglist();
    *occupying->mutable_user() = user(2001, "Leon", kAlliance, "HOP");
    occupying->mutable_pos()->set_xpos(70);
    occupying->mutable_pos()->set_ypos(80);
    auto* occupied = list.add_beoccinglist();
    *occupied->mutable_user() = user(3001, "Xerxes", 9, "PER");
    occupied->mutable_pos()->set_xpos(90);
    occupied->mutable_pos()->set_ypos(91);
    inject(RALLY_LIST_ACK, list);

    const auto r = warRows();
    // Five rallies and one row from each of the other five lists make ten. It must stop the test
    // on failure, because the loop indexes the expected rows by the number of drawn ones.
    ASSERT_EQ(r.size(), 10u);
    // What one row should show. The key is the leader's id for a rally of the alliance that is not
    // marching, -1 for a marching one, and 0 for rows from the other lists.
    struct Case {
        std::string left;
        std::string right;
        std::string button;
        int64_t key;
    };
    const std::string eye = "ui_button_eye.png", join = "ui_button_join.png";
    const Case cases[] = {
        {"(HOP)Leon", "City", join, 2001},
        {"(HOP)Leon", "World boss", eye, -1},  // marching
        {"(HOP)Leon", "Cyclops", eye, 2003},   // the player's troops are in it
        {"(HOP)Leon", "", join, 2004},
        {"(HOP)Leon", "", join, 2005},
        {"(HOP)Leon", "(PER)Xerxes", join, 0},
        {"(HOP)Leon", "Loner", eye, 0},  // an attack by a member is always viewed
        {"(HOP)Leon", "(PER)Xerxes", join, 0},
        {"(HOP)Leon", "Temple", eye, 0},
        {"Temple", "(PER)Xerxes", eye, 0},
    };
    for (size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rowText(r[i], EUIRallyList_LeftName), cases[i].left);
        EXPECT_EQ(rowText(r[i], EUIRallyList_RightName), cases[i].right);
        EXPECT_EQ(face(r[i]), cases[i].button);
        EXPECT_EQ(key(r[i]), cases[i].key);
    }
    // Only for rows whose right icon exists and is an image, since the result of the cast is used
    // directly.
    auto icon = [&](size_t row) {
        return dynamic_cast<engine::ImageView*>(UI_GetNode(r[row].get(), EUIRallyList_RightIcon))
            ->getTextureFile();
    };
    EXPECT_EQ(icon(0), "ui_icon_head.png");
    EXPECT_EQ(icon(1), "ui_mail_WorldBoss.png");
    EXPECT_EQ(icon(2), "icon_monster_cyclops.png");
    EXPECT_EQ(icon(3), "icon_rally1.png");
    // Capacity 100 less the 40 already taken.
    EXPECT_EQ(rowText(r[0], EUIRallyList_Remain), "Left: 60");
    // Hidden although this rally's attacker position is set to (10, 20).
    EXPECT_FALSE(rowVisible(r[0], EUIRallyList_LeftPos));
    EXPECT_EQ(rowText(r[6], EUIRallyList_LeftPos), "(X:0, Y:0)");  // shown even at (0, 0)
    EXPECT_FALSE(rowVisible(r[6], EUIRallyList_RightPos));         // x = 0
    EXPECT_FALSE(rowVisible(r[8], EUIRallyList_LeftPos));  // a temple row's own side has no tile
    EXPECT_TRUE(rowVisible(r[0], EUIRallyList_AttackMark));
    EXPECT_TRUE(rowVisible(r[5], EUIRallyList_DefenceMark));

    // Join without a captain in the city: the tip, and the page stays.
    ASSERT_TRUE(pressNode(UI_GetNode(r[0].get(), EUIRallyList_Action)));
    EXPECT_EQ(tip(), "You have no free captain to lead this march.");
    EXPECT_TRUE(PageProbe::isOpen(kUnionRallyListPage));
    // View asks for the rally's troops.
    ASSERT_TRUE(pressNode(UI_GetNode(r[2].get(), EUIRallyList_Action)));
    protocol::SingleUserID ask;
    ASSERT_TRUE(lastSent(RALLY_GET_TROOPS_REQ, ask));
    // The request names the rally by its leader, 2003, and not by the place of the row in the
    // list.
    EXPECT_EQ(ask.userid(), 2003);
}

// Both countdowns run out in the same six seconds but ask differently: the preparing rally asks
// for itself by its leader's id, while the marching one, with the key -1, asks for the whole list.
TEST_F(UnionRally, CountdownEndsAskByTheirKeys) {
    joinAs(1);
    protocol::RallyListInfo list;
    *list.add_rallylist() = rally(2001, RALLY_TYPE_CITY, RALLY_STAT_PREPARE);
    *list.add_rallylist() = rally(2002, RALLY_TYPE_CITY, RALLY_STAT_MARCH);
    inject(RALLY_LIST_ACK, list);
    // Clears what was sent while the list was set up, so the counts below belong to the countdowns
    // alone.
    harness.clearSentPackets();
    PageProbe::run(6.0);
    protocol::SingleUserID ask;
    ASSERT_TRUE(lastSent(RALLY_GET_REQ, ask));
    EXPECT_EQ(ask.userid(), 2001);
    // Exactly one: the preparing rally must not ask for the list as well.
    EXPECT_EQ(sentCount(RALLY_LIST_REQ), 1u);

    // RALLY_GET_ACK redraws the first row of that leader only.
    auto again = rally(2001, RALLY_TYPE_CITY, RALLY_STAT_WAITING);
    // The new count leaves 100 - 90 = 10 places. The refresh is called directly here, with no
    // answer packet in between.
    again.set_curcnt(90);
    union_rally_refresh_RallyInfoItem(again);
    EXPECT_EQ(rowText(warRows()[0], EUIRallyList_Remain), "Left: 10");
    // The room never reads below 0: a rally past its capacity, and an answer without one.
    again.set_curcnt(120);
    // The plain difference would be 100 - 120 = -20, and the row must show 0.
    union_rally_refresh_RallyInfoItem(again);
    EXPECT_EQ(rowText(warRows()[0], EUIRallyList_Remain), "Left: 0");
    again.clear_maxcnt();
    union_rally_refresh_RallyInfoItem(again);
    EXPECT_EQ(rowText(warRows()[0], EUIRallyList_Remain), "Left: 0");

    // A marching rally whose countdown ends after the page closed asks nothing.
    protocol::RallyListInfo marching;
    *marching.add_rallylist() = rally(2002, RALLY_TYPE_CITY, RALLY_STAT_MARCH);
    inject(RALLY_LIST_ACK, marching);
    union_rally_CloseRallyListPage();
    settle();
    // Cleared after the close, so only requests made from now on count. The run that follows
    // outlasts the 5000 ms clock that was still going when the page closed.
    harness.clearSentPackets();
    PageProbe::run(6.0);
    EXPECT_EQ(sentCount(RALLY_LIST_REQ), 0u);
    EXPECT_FALSE(PageProbe::isOpen(kUnionRallyListPage));
}

TEST_F(UnionRally, ARefreshOfARallyThatIsOverAsksForTheListAgain) {
    // The leader called his rally off: the answer for him names no target and no clock.
    joinAs(1);
    protocol::RallyListInfo list;
    *list.add_rallylist() = rally(2001, RALLY_TYPE_CITY, RALLY_STAT_PREPARE);
    inject(RALLY_LIST_ACK, list);
    // Keeps the text from before the refresh, to prove afterwards that the row was not redrawn
    // from the bare answer.
    const std::string target = rowText(warRows()[0], EUIRallyList_RightName);
    harness.clearSentPackets();
    // Only the attacker and the state are filled in. Drawing a row from it would lose the target,
    // so the page has to ask for the list instead.
    protocol::RallyInfo over;
    *over.mutable_attacker() = user(2001, "Leon", kAlliance, "HOP");
    over.set_stat(RALLY_STAT_WAITING);
    union_rally_refresh_RallyInfoItem(over);
    EXPECT_EQ(sentCount(RALLY_LIST_REQ), 1u);
    EXPECT_EQ(rowText(warRows()[0], EUIRallyList_RightName), target);
    // Without this the comparison above would also pass if the name had been empty from the start.
    EXPECT_FALSE(target.empty());
}

TEST_F(UnionRally, ARallyPastItsEndAsksNothing) {
    // Gathered and waiting to march: its countdown is drawn at 0 and has nothing to wait for.
    joinAs(1);
    auto waiting = rally(2001, RALLY_TYPE_CITY, RALLY_STAT_WAITING);
    // Puts the end one second into the past, so the countdown has no time left when the row is
    // first drawn.
    waiting.set_progend(GetCurrServerTime() - 1000);
    protocol::RallyListInfo list;
    *list.add_rallylist() = waiting;
    inject(RALLY_LIST_ACK, list);
    harness.clearSentPackets();
    // Two seconds give a countdown that wrongly started at 0 the time to fire. Both kinds of
    // request are checked, since either key could be the one that asks.
    PageProbe::run(2.0);
    EXPECT_EQ(sentCount(RALLY_GET_REQ), 0u);
    EXPECT_EQ(sentCount(RALLY_LIST_REQ), 0u);
}

// One message serves both alerts. The first names the leader and the target, and a monument reads
// "Royal city" here although its row on the war page has no target name; the second names the
// leader only.
TEST_F(UnionRally, AlertsNameTheLeaderAndTheTarget) {
    joinAs(1);
    auto monument = rally(2001, RALLY_TYPE_MONUMENT, RALLY_STAT_PREPARE);
    inject(RALLY_ALERT_NTF, monument);
    EXPECT_EQ(tip(), "Leon started a rally against Royal city!");
    inject(RALLY_DEFENCE_ALERT_NTF, monument);
    EXPECT_EQ(tip(), "Leon is rallying against you!");
}

// Each pair is a troop type and its count, added in the order given, so {{1, 10}} is one entry of
// ten troops of type 1.
protocol::TroopGroup group(int64_t owner, const char* name,
                           std::vector<std::pair<int, int>> troops) {
    protocol::TroopGroup g;
    g.set_owner(owner);
    g.set_ownername(name);
    for (const auto& [type, count] : troops) {
        auto* a = g.add_troops();
        a->set_armytype(type);
        a->set_armycount(count);
    }
    return g;
}

// Runs the same page twice, first for another leader's rally and then for the player's own,
// because the recall button does something different in each.
TEST_F(UnionRally, TheDetailRecallsOnlyThePlayersArrivedGroup) {
    joinAs(1);
    std::vector<std::string> asked;
    // Replaces the registered handler with one that notes the call. It holds a reference to the
    // vector above, so it may only run while this test does.
    script::Registry::instance().define<void(engine::Widget*, engine::TouchEventType)>(
        "TroopProgList_EventClickRecallRallyButton",
        [&](engine::Widget*, engine::TouchEventType) { asked.push_back("cancel box"); });
    for (const int64_t leader : {int64_t{2001}, kMe}) {
        SCOPED_TRACE(leader);
        protocol::RallyTroopInfo info;
        info.set_attackeruserid(leader);
        *info.mutable_rally() = rally(leader, RALLY_TYPE_CITY, RALLY_STAT_PREPARE);
        *info.add_grouplist() = group(leader, "Leon", {{1, 10}});
        // In another's rally the player's group comes second, behind the leader's; in his own he
        // is the leader and his group is the first. The row index "mine" below follows from this.
        if (leader != kMe)
            *info.add_grouplist() =
                group(kMe, "Lysander", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
        // A march under the player's own name that still has 3000 ms to go. It must not bring a
        // second recall button, as only troops that have arrived can be recalled.
        auto* marching = info.add_marchlist();
        marching->set_name("Lysander");
        marching->mutable_simplemarch()->set_progstart(GetCurrServerTime() - 1000);
        marching->mutable_simplemarch()->set_progend(GetCurrServerTime() + 3000);
        inject(RALLY_GET_TROOPS_ACK, info);
        ASSERT_TRUE(PageProbe::isOpen(kUnionRallyDetailPage));
        EXPECT_TRUE(PageProbe::visible(kUnionRallyDetailPage, {80, 733}));  // the attacking side
        const auto r = rows(kUnionRallyDetailPage, EUIRallyGroups_List);
        const size_t mine = leader == kMe ? 0 : 1;
        for (size_t i = 0; i < r.size(); ++i)
            EXPECT_EQ(rowVisible(r[i], EUIRallyGroups_Recall), i == mine) << i;
        // Tags count on from the base by the number of rows, not by the last index: with three
        // rows the last tag is the base plus 3.
        EXPECT_EQ(r.back()->getTag(), kUnionRallyRowTagBase + static_cast<int>(r.size()));
        harness.clearSentPackets();
        ASSERT_TRUE(pressNode(UI_GetNode(r[mine].get(), EUIRallyGroups_Recall)));
        if (leader == kMe) {
            // On his own rally the button goes to the cancel handler and sends nothing. A single
            // entry also proves that the first pass never reached the handler.
            EXPECT_EQ(asked, (std::vector<std::string>{"cancel box"}));
            EXPECT_EQ(sentCount(RALLY_RECALL_GROUP_REQ), 0u);
        } else {
            protocol::SingleUserID ask;
            ASSERT_TRUE(lastSent(RALLY_RECALL_GROUP_REQ, ask));
            // The request carries the leader's id, which tells the rally, and not the id of the
            // player whose troops return.
            EXPECT_EQ(ask.userid(), 2001);
            // Five troop kinds unfold into two lines, the second with one cell.
            ASSERT_TRUE(pressNode(r[1].get()));
            PageProbe::run(0.05);
            const auto unfolded = rows(kUnionRallyDetailPage, EUIRallyGroups_List);
            // A line holds four cells, so five kinds need two lines. They are inserted right after
            // the pressed row, at indexes 2 and 3, and the second fills only its first cell.
            ASSERT_EQ(unfolded.size(), r.size() + 2);
            EXPECT_TRUE(rowVisible(unfolded[2], 4));
            EXPECT_TRUE(rowVisible(unfolded[3], 1));
            EXPECT_FALSE(rowVisible(unfolded[3], 2));
        }
        // Closed before the next pass, so the check that the page is open proves that the next
        // answer opened it.
        UI_ClosePageLayerByName(kUnionRallyDetailPage);
        settle();
    }
    // An id of zero or below is refused before anything is sent. The count is still 0 from the
    // clearing in the last pass.
    union_Rally_RecallTroopByRallyUserId(0);
    union_Rally_RecallTroopByRallyUserId(-4);
    EXPECT_EQ(sentCount(RALLY_RECALL_GROUP_REQ), 0u);
}

TEST_F(UnionRally, TheGarrisonIsSortedByPowerAndGoneAfterLogout) {
    joinAs(1);
    protocol::ReinforceInfo ntf;
    *ntf.add_troops() = group(5, "weak", {{1, 10}});        // power 20
    *ntf.add_troops() = group(6, "strong", {{16, 10}});     // power 200
    *ntf.add_troops() = group(7, "unknown", {{99, 1000}});  // no troop row: 0
    // A march on its way is counted apart and never becomes a group, so the lists below hold three
    // groups and one march.
    ntf.add_marchtroops();
    inject(REINFORCE_NTF, ntf);
    ASSERT_EQ(Union_ReinforceGroups().size(), 3u);
    // Highest power first: 200, then 20, then 0. A thousand troops of an unknown kind add nothing,
    // so the largest group ends up last.
    EXPECT_EQ(Union_ReinforceGroups()[0].ownername(), "strong");
    EXPECT_EQ(Union_ReinforceGroups()[2].ownername(), "unknown");
    EXPECT_EQ(Union_ReinforceMarchCount(), 1u);

    union_OpenUnionGarrisonPage();
    EXPECT_EQ(sentCount(REINFORCE_LIST_REQ), 1u);  // what is stationed now
    const auto r = rows(kUnionGarrisonPage, EUIRallyGroups_List);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(rowText(r[0], EUIRallyGroups_Power), "200");
    // The second row is "weak" with the owner 5, although it was the first one in the notice: the
    // button must follow the sorted order.
    ASSERT_TRUE(pressNode(UI_GetNode(r[1].get(), EUIRallyGroups_SendHome)));
    protocol::SingleUserID home;
    ASSERT_TRUE(lastSent(REINFORCE_SEND_HOME_REQ, home));
    EXPECT_EQ(home.userid(), 5);

    // Stationed groups only: a garrison of none while reinforcements march shows the text.
    protocol::ReinforceInfo marching;
    marching.add_marchtroops();
    // Each notice replaces the whole garrison, so the three earlier groups disappear from the open
    // page.
    inject(REINFORCE_NTF, marching);
    EXPECT_TRUE(rows(kUnionGarrisonPage, EUIRallyGroups_List).empty());
    EXPECT_EQ(PageProbe::text(kUnionGarrisonPage, EUIRallyGroups_NoGarrison),
              "No allied troops are stationed in your city.");

    // Fills the store again, so that finding it empty afterwards is the work of the reload and not
    // of the notice before.
    inject(REINFORCE_NTF, ntf);
    harness.loader().unload("union/union_rally");  // as the logout's reload does
    harness.loader().require("union/union_rally");
    EXPECT_TRUE(Union_ReinforceGroups().empty());
    EXPECT_EQ(Union_ReinforceMarchCount(), 0u);
}

}  // namespace
}  // namespace polis::test
