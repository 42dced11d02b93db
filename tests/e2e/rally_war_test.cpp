// Rallies, reinforcements and the garrison with players of one alliance on one server: the client
// under test and a second player over the real protocol, with a player of no alliance beside them.
// A rally gathers its alliance once each within its room, fights at a player's city and everyone's
// survivors come home to their own cities; an ally's reinforcement stands in the player's garrison,
// fights in its defence and goes home when the player sends it. A rally on its way is neither
// recalled nor called off: both are refused with their box, nothing is spent, and its soldiers
// come home once, after its battle.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/EditBox.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/hero/hero/hero.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Combat_List.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Fight.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "game/ui/marches/TroopProgList_Info/TroopProgList_Info.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/tower/Tower_Enemy/Tower_Enemy.h"
#include "game/union/union_rally.h"
#include "qorex/CAccountData.h"
#include "qorex/CMailInfo.h"
#include "qorex/CProgManager.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace polis::test {
namespace {

constexpr int kRallyWarSoldier = 1;
constexpr int kRallyWarAlliance = 7;  // the player's alliance
// Thalia's city: a player of no alliance, given 1,000 soldiers at home.
constexpr int kRallyWarThaliaX = 210, kRallyWarThaliaY = 184;
constexpr int64_t kRallyWarThalia = 1002;

qorex::CTroopInfo* rallyWarTroops() {
    return qorex::CAccountData::GetInstance()->GetTroopInfo();
}

int64_t rallyWarCityTroops() {
    return rallyWarTroops()->GetCityTroopsNumByType(1) +
           rallyWarTroops()->GetCityTroopsNumByType(2);
}

// The code of the peer's next refusal of `api`, or -1 when none comes.
int rallyWarRefusal(PeerClient& peer, int api) {
    for (;;) {
        if (!peer.waitFor(COMMON_ACK)) return -1;
        for (const qorex::Packet& p : peer.take(COMMON_ACK)) {
            protocol::CommonAckInfo ack;
            if (ack.ParsePartialFromString(p.body) && ack.api() == api) return ack.code();
        }
    }
}

// Whether the server answered the peer's last request with a refusal of `api` or not at all,
// told by a request it always answers sent after it.
bool rallyWarRefusedOrUnanswered(PeerClient& peer, int api, int answer) {
    peer.take(answer);
    const int code = rallyWarRefusal(peer, api);
    peer.pump();
    return code != 0 && peer.take(answer).empty();
}

protocol::RallyReinforceInfo rallyWarJoin(int64_t leader, int64_t soldiers, int hero) {
    protocol::RallyReinforceInfo join;
    join.set_attackeruserid(leader);
    join.set_heroid(hero);
    protocol::ProArmyInfo* army = join.add_armylist();
    army->set_armytype(kRallyWarSoldier);
    army->set_armycount(static_cast<int>(soldiers));
    return join;
}

protocol::MarchReqInfo rallyWarMarch(int fromX, int fromY, int toX, int toY, int type,
                                     int64_t soldiers) {
    protocol::MarchReqInfo order;
    order.set_srcx(fromX);
    order.set_srcy(fromY);
    order.set_dstx(toX);
    order.set_dsty(toY);
    order.set_marchtype(type);
    order.set_heroid(1);
    protocol::ProArmyInfo* army = order.add_troops();
    army->set_armytype(kRallyWarSoldier);
    army->set_armycount(static_cast<int>(soldiers));
    return order;
}

// A rally of 100 soldiers, 300 s to gather, on the level-3 rebel at (195, 183): each group
// loses 3 % of its soldiers.
protocol::RallyReqInfo rallyWarOnTheRebel() {
    protocol::RallyReqInfo rally;
    rally.set_type(RALLY_TYPE_REBEL);
    rally.set_preparetime(300);
    rally.mutable_targetpos()->set_xpos(195);
    rally.mutable_targetpos()->set_ypos(183);
    rally.set_heroid(1);
    protocol::ProArmyInfo* own = rally.add_armylist();
    own->set_armytype(kRallyWarSoldier);
    own->set_armycount(100);
    return rally;
}

// The battle report among what the peer has been sent (the last one), if any.
std::optional<protocol::OneMail> rallyWarReport(PeerClient& peer) {
    std::optional<protocol::OneMail> found;
    for (const qorex::Packet& p : peer.received()) {
        if (p.command != NEW_MAIL_NTF) continue;
        protocol::OneMail mail;
        if (mail.ParsePartialFromString(p.body) &&
            mail.baseinfo().mailtype() == REPORT_PLAYER_BATTLE)
            found = mail;
    }
    return found;
}

class RallyWarEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        // The player's agora at level 1: rallies of up to 2,000 soldiers, 1,000 allied soldiers
        // stationed in the city. Thalia defends with 1,000.
        e2e.server().run([&] {
            for (auto& b : (*e2e.server().world().player(kSeededPlayer))["buildings"])
                if (b.value("type", 0) == 1) b["level"] = 1;
            (*e2e.server().world().player(kRallyWarThalia))["troops"] =
                nlohmann::json::array({{{"type", kRallyWarSoldier}, {"count", 1000}}});
        });
        // A senate of level 5 leads rallies on the seeded level-3 rebel.
        e2e.setBuildingLevel(MainCity_Type_Senate, 5);
        ASSERT_TRUE(e2e.playToCity());
        ASSERT_TRUE(e2e.runUntil(
            [] {
                return Hero_GetTotalCount() == 2 &&
                       rallyWarTroops()->GetCityTroopsNumByType(kRallyWarSoldier) > 0;
            },
            300));
        me = qorex::CAccountData::GetInstance()->GetPlayerUserID();
    }
    // A second player logged in with 1,900 soldiers and a captain for 2,000, its city moved to
    // (x, y), a member of the player's alliance when `member`.
    void enter(PeerClient& peer, const std::string& device, int x, int y, bool member) {
        ASSERT_TRUE(peer.logIn(device, [&](int64_t user) {
            e2e.server().run([&] {
                nlohmann::json& p = *e2e.server().world().player(user);
                p["XPos"] = x;
                p["YPos"] = y;
                p["troops"] =
                    nlohmann::json::array({{{"type", kRallyWarSoldier}, {"count", 1900}}});
                // Its captain leads up to 2,000 (twice his level's 1,000), so the rally's room
                // is what bounds a join.
                nlohmann::json& bonus = e2e.server().world().doc("bonus")["players"];
                nlohmann::json mine = bonus["default"];
                mine["MaxArmyCountPercent"] = 2;
                bonus[std::to_string(user)] = mine;
            });
        }));
        if (member) {
            ASSERT_TRUE(peer.joinAlliance(kRallyWarAlliance));
        }
    }
    engine::ListView* listOf(const char* page, int tag) {
        return UI_GetListView(PageProbe::page(page), tag);
    }

    EndToEnd e2e;
    int64_t me = 0;
};

TEST_F(RallyWarEndToEnd, ARallyGathersItsAllianceOnceEachWithinItsRoomFightsAndComesHome) {
    ASSERT_TRUE(e2e.enterWorldMap());
    PeerClient member(e2e.server()), outsider(e2e.server());
    ASSERT_NO_FATAL_FAILURE(enter(member, "rally-member", 206, 186, true));
    ASSERT_NO_FATAL_FAILURE(enter(outsider, "rally-outsider", 214, 190, false));

    // The player's rally of 120 on Thalia's city, gathering for 300 seconds.
    const int64_t before = rallyWarCityTroops();
    ASSERT_TRUE(
        e2e.tapTileMenu(kRallyWarThaliaX, kRallyWarThaliaY, GetGameTextChar("LC_COMMON_Rally")));
    ASSERT_TRUE(PageProbe::press(kWorldMapRallyTimePage, 1054));  // five minutes
    ASSERT_TRUE(PageProbe::isOpen(kSoldierSendPage));
    auto* send = listOf(kSoldierSendPage, EUISoldierSend_List);
    ASSERT_NE(send, nullptr);
    UI_GetTextField(send->getItem(0), EUISoldierSend_RowEdit)->typeText("120");
    ASSERT_TRUE(PageProbe::press(kSoldierSendPage, EUISoldierSend_SendButton));
    ASSERT_TRUE(e2e.runUntil([] { return GetAccountData()->GetMapGroupInfoLen() == 1; }, 300));
    ASSERT_EQ(rallyWarCityTroops(), before - 120);

    // The alliance hears of it, with the rally's room; the other player does not.
    ASSERT_TRUE(member.waitFor(RALLY_ALERT_NTF));
    const auto alert = member.last<protocol::RallyInfo>(RALLY_ALERT_NTF);
    EXPECT_EQ(alert.attacker().userid(), me);
    EXPECT_EQ(alert.defender().userid(), kRallyWarThalia);
    EXPECT_EQ(alert.maxcnt(), 2000);
    outsider.pump();
    EXPECT_TRUE(outsider.take(RALLY_ALERT_NTF).empty());

    // The player of no alliance can neither join the rally nor see it.
    outsider.send(RALLY_REINFORCE_REQ, rallyWarJoin(me, 10, 1));
    EXPECT_EQ(rallyWarRefusal(outsider, RALLY_REINFORCE_REQ), 1);
    protocol::SingleUserID ask;
    ask.set_userid(me);
    outsider.send(RALLY_GET_REQ, ask);
    EXPECT_TRUE(rallyWarRefusedOrUnanswered(outsider, RALLY_GET_REQ, RALLY_GET_ACK));
    outsider.send(RALLY_LIST_REQ);
    EXPECT_TRUE(rallyWarRefusedOrUnanswered(outsider, RALLY_LIST_REQ, RALLY_LIST_ACK));

    // The member: 1,900 would pass the room of 2,000; 1,880 fill it; a second join is refused.
    member.send(RALLY_REINFORCE_REQ, rallyWarJoin(me, 1900, 1));
    EXPECT_EQ(rallyWarRefusal(member, RALLY_REINFORCE_REQ), 1);
    member.take(USER_MAP_NTF);
    member.take(MARCH_NTF);
    member.send(RALLY_REINFORCE_REQ, rallyWarJoin(me, 1880, 1));
    // The group marches from the member's city to the player's, and the rally's groups list it
    // on its way with its arrival; the rally counts it only once there.
    ASSERT_TRUE(member.waitFor(MARCH_NTF));
    const auto joining = member.last<protocol::MarchNtfInfo>(MARCH_NTF);
    EXPECT_EQ(joining.simplemarch().marchtype(), MARCH_RALLY_REINFORCE);
    EXPECT_EQ(joining.simplemarch().srcpos().xpos(), 206);
    EXPECT_EQ(joining.simplemarch().srcpos().ypos(), 186);
    const int64_t way = joining.simplemarch().progend() - joining.simplemarch().progstart();
    ASSERT_GT(way, 0);
    ASSERT_LT(way, 300'000);
    member.send(RALLY_REINFORCE_REQ, rallyWarJoin(me, 1, 2));
    EXPECT_EQ(rallyWarRefusal(member, RALLY_REINFORCE_REQ), 1);
    const auto rallyNow = [&] {
        member.take(RALLY_GET_ACK);
        member.send(RALLY_GET_REQ, ask);
        EXPECT_TRUE(member.waitFor(RALLY_GET_ACK));
        return member.last<protocol::RallyInfo>(RALLY_GET_ACK);
    };
    EXPECT_EQ(rallyNow().curcnt(), 120);
    member.send(RALLY_GET_TROOPS_REQ, ask);
    ASSERT_TRUE(member.waitFor(RALLY_GET_TROOPS_ACK));
    const auto onItsWay = member.last<protocol::RallyTroopInfo>(RALLY_GET_TROOPS_ACK);
    ASSERT_EQ(onItsWay.grouplist_size(), 1);
    ASSERT_EQ(onItsWay.marchlist_size(), 1);
    EXPECT_EQ(onItsWay.marchlist(0).simplemarch().progend(), joining.simplemarch().progend());
    EXPECT_EQ(onItsWay.marchlist(0).armylist(0).armycount(), 1880);
    e2e.server().advanceClock(way);
    ASSERT_TRUE(member.waitFor(USER_MAP_NTF));
    const auto seen = rallyNow();
    EXPECT_EQ(seen.curcnt(), 2000);
    EXPECT_EQ(seen.maxcnt(), 2000);
    EXPECT_EQ(seen.myoffercnt(), 1880);
    member.take(RALLY_GET_TROOPS_ACK);
    member.send(RALLY_GET_TROOPS_REQ, ask);
    ASSERT_TRUE(member.waitFor(RALLY_GET_TROOPS_ACK));
    const auto arrived = member.last<protocol::RallyTroopInfo>(RALLY_GET_TROOPS_ACK);
    EXPECT_EQ(arrived.grouplist_size(), 2);
    EXPECT_EQ(arrived.marchlist_size(), 0);

    // The player's war list: the full rally has no room left.
    Union_GuildWar();
    auto warList = [&] { return listOf(kUnionRallyListPage, EUIRallyList_List); };
    ASSERT_TRUE(e2e.runUntil([&] { return warList() && warList()->getItems().size() == 1; }, 300));
    const std::string full = GetGameTextChar("LC_COMMON_Remain") + ": 0";
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(warList()->getItem(0), EUIRallyList_Remain)), full);

    // The gathering ends: the row's countdown asks for the rally again, and the answer (with its
    // capacity) still reads no room, never below it.
    const int asked = e2e.server().receivedCount(RALLY_GET_REQ);
    e2e.server().advanceClock(301'000);
    ASSERT_TRUE(
        e2e.runUntil([&] { return e2e.server().receivedCount(RALLY_GET_REQ) > asked; }, 400, 1.0));
    e2e.runFrames(10);
    ASSERT_TRUE(warList() && warList()->getItems().size() == 1);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(warList()->getItem(0), EUIRallyList_Remain)), full);
    UI_ClosePageLayerByName(kUnionRallyListPage);

    // At Thalia's city 2,000 beat 1,000: a fifth of each attacker falls (half of it wounded),
    // two fifths of the defenders. Everyone's survivors come home, each to their own city.
    e2e.server().advanceClock(3'600'000);
    ASSERT_TRUE(e2e.runUntil([&] { return GetAccountData()->GetMapGroupInfoLen() == 0; }, 600));
    e2e.server().advanceClock(3'600'000);
    ASSERT_TRUE(e2e.runUntil([&] { return rallyWarCityTroops() == before - 24; }, 600));
    ASSERT_TRUE(member.waitFor(MARCH_NTF));
    bool memberHome = false;
    for (const qorex::Packet& p : member.take(MARCH_NTF)) {
        protocol::MarchNtfInfo m;
        m.ParsePartialFromString(p.body);
        if (m.simplemarch().marchtype() != MARCH_OCCUPY_BACK) continue;
        memberHome = true;
        EXPECT_EQ(m.dstx(), 206);
        EXPECT_EQ(m.dsty(), 186);
        ASSERT_EQ(m.armylist_size(), 1);
        EXPECT_EQ(m.armylist(0).armycount(), 1880 - 376);
    }
    EXPECT_TRUE(memberHome);

    // The losses in both players' reports: the rally's 200 killed and 200 wounded, Thalia's 200
    // and 200.
    const std::optional<protocol::OneMail> report = rallyWarReport(member);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->fightcontent().isattack(), 1);
    const auto& fight = report->content().comreport().fight();
    EXPECT_EQ(fight.result(), ATK_WIN);
    EXPECT_EQ(fight.attacker().stat().trooplostcnt(), 200);
    EXPECT_EQ(fight.attacker().stat().trooprepaircnt(), 200);
    EXPECT_EQ(fight.defender().stat().trooplostcnt(), 200);

    ASSERT_TRUE(
        e2e.runUntil([] { return Mail_GetMailInfo()->GetMailLenByType(COMBAT_REPORT) == 1; }, 300));
    Mail_Main_List_OpenMailPage();
    Mail_Main_List_OpenMailTypePage(COMBAT_REPORT);
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMailCombatPage); }, 300));
    engine::ListView* mails = listOf(kMailCombatPage, mail::kMailListView);
    ASSERT_TRUE(mails && !mails->getItems().empty());
    PageProbe::press(UI_GetNode(mails->getItem(0), kMailCombatRowOpen));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMailFightPage); }, 300));
    const std::string twoHundred = GetFormatNumberString(200, false);
    EXPECT_EQ(PageProbe::text(kMailFightPage, {kMailFightAttacker, kMailSideTroops + 1}),
              twoHundred);
    EXPECT_EQ(PageProbe::text(kMailFightPage, {kMailFightAttacker, kMailSideTroops + 2}),
              twoHundred);
    EXPECT_EQ(PageProbe::text(kMailFightPage, {kMailFightDefender, kMailSideTroops + 1}),
              twoHundred);
}

TEST_F(RallyWarEndToEnd, AnAllysReinforcementStandsInTheGarrisonDefendsItAndIsSentHome) {
    PeerClient ally(e2e.server()), outsider(e2e.server());
    ASSERT_NO_FATAL_FAILURE(enter(ally, "garrison-ally", 206, 186, true));
    ASSERT_NO_FATAL_FAILURE(enter(outsider, "garrison-outsider", 214, 190, false));
    const int homeX = g_MainMenuBar_HomePosX, homeY = g_MainMenuBar_HomePosY;

    // Only an ally reinforces the player's city, and within its agora's room of 1,000.
    outsider.send(MARCH_REQ, rallyWarMarch(214, 190, homeX, homeY, MARCH_REINFORCE, 100));
    EXPECT_EQ(rallyWarRefusal(outsider, MARCH_REQ), 1);
    ally.send(MARCH_REQ, rallyWarMarch(206, 186, homeX, homeY, MARCH_REINFORCE, 1100));
    EXPECT_EQ(rallyWarRefusal(ally, MARCH_REQ), 1);
    ally.send(MARCH_REQ, rallyWarMarch(206, 186, homeX, homeY, MARCH_REINFORCE, 300));
    ASSERT_TRUE(ally.waitFor(MARCH_NTF));
    const auto out = ally.last<protocol::MarchNtfInfo>(MARCH_NTF);
    ally.take(MARCH_NTF);

    // On its way it is known and not listed, and the watchtower warns of it as a friend's march;
    // arrived, it stands in the garrison with its owner and the warning is gone.
    ASSERT_TRUE(e2e.runUntil([] { return Union_ReinforceMarchCount() == 1; }, 300));
    EXPECT_TRUE(Union_ReinforceGroups().empty());
    ASSERT_TRUE(e2e.runUntil([] { return Tower_Enemy_IsShowBlueWarning(); }, 300));
    ASSERT_EQ(Tower_Enemy_GetWarnings().size(), 1u);
    EXPECT_EQ(Tower_Enemy_GetWarnings()[0].type(), WARNING_TYPE_BE_REINFORCE);
    EXPECT_FALSE(Tower_Enemy_IsShowRedWarning());
    e2e.server().advanceClock(out.simplemarch().progend() - out.simplemarch().progstart());
    ASSERT_TRUE(e2e.runUntil([] { return Union_ReinforceGroups().size() == 1; }, 300));
    EXPECT_EQ(Union_ReinforceMarchCount(), 0u);
    ASSERT_TRUE(e2e.runUntil([] { return !Tower_Enemy_IsShowBlueWarning(); }, 300));
    union_OpenUnionGarrisonPage();
    ASSERT_TRUE(PageProbe::isOpen(kUnionGarrisonPage));
    auto garrison = [&] { return listOf(kUnionGarrisonPage, EUIRallyGroups_List); };
    ASSERT_TRUE(garrison() && !garrison()->getItems().empty());
    std::string allyName;
    e2e.server().run(
        [&] { allyName = e2e.server().world().player(ally.userId())->value("Name", ""); });
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(garrison()->getItem(0), EUIRallyGroups_Name)), allyName);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(garrison()->getItem(0), EUIRallyGroups_Count)),
              GetFormatNumberString(300, false));

    // The other player attacks with 500: the city's 320 and the ally's 300 hold it, each losing
    // its share; the ally is told from the defending side.
    outsider.send(MARCH_REQ, rallyWarMarch(214, 190, homeX, homeY, MARCH_OCCUPY, 500));
    ASSERT_TRUE(outsider.waitFor(MARCH_NTF));
    const auto attack = outsider.last<protocol::MarchNtfInfo>(MARCH_NTF);
    e2e.server().advanceClock(attack.simplemarch().progend() - attack.simplemarch().progstart());
    ASSERT_TRUE(ally.waitFor(NEW_MAIL_NTF));
    const std::optional<protocol::OneMail> report = rallyWarReport(ally);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->fightcontent().isattack(), 0);
    EXPECT_EQ(report->content().comreport().fight().result(), DEF_WIN);
    // 40 % of the ally's 300 times 500 / 620 fall: 96.
    ASSERT_TRUE(e2e.runUntil(
        [] {
            const auto& groups = Union_ReinforceGroups();
            return groups.size() == 1 && groups[0].troops_size() == 1 &&
                   groups[0].troops(0).armycount() == 300 - 96;
        },
        300));

    // The player sends it home from the garrison page: it marches to the ally's city, and the
    // page shows no group.
    ally.take(MARCH_NTF);
    e2e.runFrames(2);
    ASSERT_TRUE(garrison() && !garrison()->getItems().empty());
    PageProbe::press(UI_GetNode(garrison()->getItem(0), EUIRallyGroups_SendHome));
    ASSERT_TRUE(ally.waitFor(MARCH_NTF));
    const auto home = ally.last<protocol::MarchNtfInfo>(MARCH_NTF);
    EXPECT_EQ(home.simplemarch().marchtype(), MARCH_REINFORCE_BACK);
    EXPECT_EQ(home.dstx(), 206);
    EXPECT_EQ(home.dsty(), 186);
    ASSERT_TRUE(e2e.runUntil([] { return Union_ReinforceGroups().empty(); }, 300));
    EXPECT_TRUE(PageProbe::visible(kUnionGarrisonPage, EUIRallyGroups_NoGarrison));
    EXPECT_EQ(PageProbe::text(kUnionGarrisonPage, EUIRallyGroups_NoGarrison),
              "No allied troops are stationed in your city.");
}

TEST_F(RallyWarEndToEnd, ARallyOnARebelLosesAsASingleMarchDoesAndEveryoneIsTold) {
    PeerClient member(e2e.server());
    ASSERT_NO_FATAL_FAILURE(enter(member, "rebel-member", 206, 186, true));
    // A join on monsters waits for the senate level they ask, as the leader's rally does.
    e2e.setBuildingLevel(MainCity_Type_Senate, 5, member.userId());
    const int64_t before = rallyWarTroops()->GetCityTroopsNumByType(kRallyWarSoldier);
    Packet_Full(RALLY_REQ, rallyWarOnTheRebel());
    ASSERT_TRUE(e2e.runUntil(
        [&] { return rallyWarTroops()->GetCityTroopsNumByType(kRallyWarSoldier) == before - 100; },
        300));
    member.send(RALLY_REINFORCE_REQ, rallyWarJoin(me, 200, 1));
    // The group stands in the rally once it has marched to the player's city.
    ASSERT_TRUE(member.waitFor(MARCH_NTF));
    const auto joining = member.last<protocol::MarchNtfInfo>(MARCH_NTF);
    member.take(MARCH_NTF);
    e2e.server().advanceClock(joining.simplemarch().progend() - joining.simplemarch().progstart());
    ASSERT_TRUE(member.waitFor(USER_MAP_NTF));
    member.take(NEW_MAIL_NTF);
    e2e.server().advanceClock(300'000);
    e2e.server().advanceClock(3'600'000);
    e2e.server().advanceClock(3'600'000);
    ASSERT_TRUE(e2e.runUntil(
        [&] { return rallyWarTroops()->GetCityTroopsNumByType(kRallyWarSoldier) == before - 3; },
        600));
    ASSERT_TRUE(member.waitFor(NEW_MAIL_NTF));
    bool home = false;
    for (const qorex::Packet& p : member.take(MARCH_NTF)) {
        protocol::MarchNtfInfo m;
        m.ParsePartialFromString(p.body);
        if (m.simplemarch().marchtype() != MARCH_OCCUPY_BACK) continue;
        home = true;
        ASSERT_EQ(m.armylist_size(), 1);
        EXPECT_EQ(m.armylist(0).armycount(), 200 - 6);
    }
    EXPECT_TRUE(home);
}

// The rally on its way: the march list offers no recall on its row; a recall asked all the same
// is refused with its box and spends neither the item nor diamonds, and so is calling it off.
// Its soldiers come home once, after its fight.
TEST_F(RallyWarEndToEnd, ARallyOnItsWayIsNeitherRecalledNorCalledOffAndComesHomeOnce) {
    constexpr int kRecallItem = 120, kBarMarchList = 266;
    ASSERT_TRUE(e2e.enterWorldMap());
    const int64_t before = rallyWarTroops()->GetCityTroopsNumByType(kRallyWarSoldier);
    Packet_Full(RALLY_REQ, rallyWarOnTheRebel());  // 3 of its 100 fall
    const auto inCity = [] { return rallyWarTroops()->GetCityTroopsNumByType(kRallyWarSoldier); };
    // The rally's group on the map comes after its gathering has started on the server's clock.
    ASSERT_TRUE(e2e.runUntil(
        [&] { return inCity() == before - 100 && GetAccountData()->GetMapGroupInfoLen() == 1; },
        300));
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    e2e.server().advanceClock(300'000);
    ASSERT_TRUE(e2e.runUntil([&] { return progs->GetProgDataCount(enProgType_March) == 1; }, 300));
    const qorex::CProgData* march = progs->GetProgDataByTypeIndex(enProgType_March, 0);
    ASSERT_EQ(march->GetSubParam()->GetInt("MarchType"), MARCH_RALLY);
    const int marchId = march->GetProgID();

    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarMarchList}));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMarchListPage); }, 60));
    auto* rows = listOf(kMarchListPage, EUIMarchList_List);
    ASSERT_TRUE(rows && !rows->getItems().empty());
    const engine::Node* recallButton = UI_GetNode(rows->getItem(0), EUIMarchList_RowRecall);
    EXPECT_TRUE(!recallButton || !recallButton->isVisible());
    UI_ClosePageLayerByName(kMarchListPage);

    const int items = Util_GetItemCount(kRecallItem);
    const int64_t diamonds = CommUIFunc_GetResNumByResType(RES_DIAMOND);
    const auto refusedWith = [&](int command, const google::protobuf::MessageLite& body) {
        const MessageBoxRecord* last = MessageBox_GetRecord(MessageBox_GetMessagesLen());
        Packet_Full(command, body);
        ASSERT_TRUE(e2e.runUntil(
            [&] { return MessageBox_GetRecord(MessageBox_GetMessagesLen()) != last; }, 300));
        EXPECT_NE(MessageBox_GetRecord(MessageBox_GetMessagesLen())
                      ->info.find(GetGameTextChar("LC_ALERT_rally_set_out")),
                  std::string::npos);
        ASSERT_TRUE(PageProbe::dismissBox());
    };
    protocol::MarchRecallInfo recall;
    recall.set_marchid(marchId);
    ASSERT_NO_FATAL_FAILURE(refusedWith(MARCH_RECALL_REQ, recall));
    ASSERT_NO_FATAL_FAILURE(refusedWith(RALLY_CANCEL_REQ, protocol::CommOption()));
    e2e.runFrames(10);
    EXPECT_EQ(Util_GetItemCount(kRecallItem), items);
    EXPECT_EQ(CommUIFunc_GetResNumByResType(RES_DIAMOND), diamonds);
    EXPECT_EQ(inCity(), before - 100);
    ASSERT_EQ(progs->GetProgDataCount(enProgType_March), 1);
    EXPECT_EQ(
        progs->GetProgDataByTypeIndex(enProgType_March, 0)->GetSubParam()->GetInt("MarchType"),
        MARCH_RALLY);

    // It fights and comes home: the 97 left are back once.
    e2e.server().advanceClock(3'600'000);
    e2e.server().advanceClock(3'600'000);
    ASSERT_TRUE(e2e.runUntil(
        [&] { return progs->GetProgDataCount(enProgType_March) == 0 && inCity() == before - 3; },
        600));
    e2e.runFrames(10);
    EXPECT_EQ(inCity(), before - 3);
    EXPECT_EQ(GetAccountData()->GetMapGroupInfoLen(), 0);
}

TEST_F(RallyWarEndToEnd, TheWarListShowsTheRalliesAndAttacksOnBothSidesWithTheAlert) {
    PeerClient member(e2e.server()), rival(e2e.server());
    ASSERT_NO_FATAL_FAILURE(enter(member, "war-member", 206, 186, true));
    ASSERT_NO_FATAL_FAILURE(enter(rival, "war-rival", 214, 190, false));
    ASSERT_GT(rival.foundAlliance("Spartans", "SPA", 2), 0);
    const int homeX = g_MainMenuBar_HomePosX, homeY = g_MainMenuBar_HomePosY;

    // Another alliance's rally aims at the player's city: the player is warned.
    protocol::RallyReqInfo rally;
    rally.set_type(RALLY_TYPE_CITY);
    rally.set_preparetime(900);
    rally.mutable_targetpos()->set_xpos(homeX);
    rally.mutable_targetpos()->set_ypos(homeY);
    rally.set_heroid(1);
    protocol::ProArmyInfo* army = rally.add_armylist();
    army->set_armytype(kRallyWarSoldier);
    army->set_armycount(50);
    rival.send(RALLY_REQ, rally);
    ASSERT_TRUE(rival.waitFor(RALLY_ALERT_NTF));  // to its own alliance
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen("UI/UI_Tips"); }, 300));
    member.pump();
    EXPECT_TRUE(member.take(RALLY_ALERT_NTF).empty());

    // The rival attacks the member's city; the player attacks Thalia's.
    protocol::MarchReqInfo raid = rallyWarMarch(214, 190, 206, 186, MARCH_OCCUPY, 30);
    raid.set_heroid(2);  // captain 1 leads the rally
    rival.take(MARCH_NTF);
    rival.send(MARCH_REQ, raid);
    ASSERT_TRUE(rival.waitFor(MARCH_NTF));
    protocol::MarchReqInfo attack =
        rallyWarMarch(homeX, homeY, kRallyWarThaliaX, kRallyWarThaliaY, MARCH_OCCUPY, 10);
    attack.set_heroid(2);
    Packet_Full(MARCH_REQ, attack);
    ASSERT_TRUE(e2e.runUntil(
        [] { return rallyWarTroops()->GetCityTroopsNumByType(kRallyWarSoldier) == 190; }, 300));

    // The player's war list: the rally on the player, the player's attack, the attack on the
    // member, in the list's order, each with its sides.
    Union_GuildWar();
    auto warList = [&] { return listOf(kUnionRallyListPage, EUIRallyList_List); };
    ASSERT_TRUE(e2e.runUntil([&] { return warList() && warList()->getItems().size() == 3; }, 300));
    auto side = [&](size_t row, int tag) {
        return PageProbe::textOf(UI_GetNode(warList()->getItem(row), tag));
    };
    std::string memberName, rivalName;
    e2e.server().run([&] {
        memberName = e2e.server().world().player(member.userId())->value("Name", "");
        rivalName = e2e.server().world().player(rival.userId())->value("Name", "");
    });
    EXPECT_EQ(side(0, EUIRallyList_LeftName), "(HOP)Lysander");
    EXPECT_EQ(side(0, EUIRallyList_RightName), "(SPA)" + rivalName);
    EXPECT_EQ(side(1, EUIRallyList_LeftName), "(HOP)Lysander");
    EXPECT_EQ(side(1, EUIRallyList_RightName), "Thalia");
    EXPECT_EQ(side(2, EUIRallyList_LeftName), "(HOP)" + memberName);
    EXPECT_EQ(side(2, EUIRallyList_RightName), "(SPA)" + rivalName);
    // The rival's rally is not the player's alliance's: it cannot be viewed or joined as one.
    protocol::SingleUserID ask;
    ask.set_userid(rival.userId());
    member.send(RALLY_GET_REQ, ask);
    EXPECT_TRUE(rallyWarRefusedOrUnanswered(member, RALLY_GET_REQ, RALLY_GET_ACK));
    member.send(RALLY_REINFORCE_REQ, rallyWarJoin(rival.userId(), 10, 1));
    EXPECT_EQ(rallyWarRefusal(member, RALLY_REINFORCE_REQ), 1);
}

}  // namespace
}  // namespace polis::test
