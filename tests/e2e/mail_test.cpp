// Mail against the development server over loopback sockets: a march fights another player's
// city and both players get the battle report, which the combat list shows and opens; two inbox
// mails selected by taps go in one delete; a server's list of 100,000 mails leaves the category
// its most; a system mail raises the badge and reading it lowers it; a report is saved, found in
// the saved box and deleted from it; an attachment reaches the bag (and the resources) once, a
// second claim is refused; the reports on a player who shows his own picture carry it.
#include "devserver/areas/mail.h"
#include "CProto1.pb.h"
#include "devserver/areas/alliance.h"
#include "devserver/areas/royal.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Gamelogic/Gamelogic.h"
#include "game/Rezerur/Rezerur_SkillEffect.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Combat_List.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Fight.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Scout.h"
#include "game/ui/mail/Mail_Inbox_List.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/mail/Mail_Monster_List.h"
#include "game/ui/mail/Mail_Res_List.h"
#include "game/ui/mail/Mail_Save_List.h"
#include "game/ui/mail/Mail_Sys_List.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMailInfo.h"
#include "script/Registry.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/MailRoad.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"
#include "tests/support/PlatformPicture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

constexpr int64_t kMe = 1001;
constexpr int kShieldItem = 96;  // an 8-hour shield

engine::Widget* firstRow(const char* page) {
    engine::ListView* l = UI_GetListView(PageProbe::page(page), mail::kMailListView);
    return l && !l->getItems().empty() ? l->getItem(0) : nullptr;
}

class MailEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        // The player is an officer of rank 4, who may write to its alliance; seeded before the
        // login, whose chat rooms read the alliance's member list.
        e2e.server().run(
            [&] { e2e.server().world().doc("alliances")["alliances"][0]["ranks"]["1001"] = 4; });
        // The seeded level-3 rebel is fought from a senate of level 5 (the seed's is 4).
        e2e.setBuildingLevel(MainCity_Type_Senate, 5);
        ASSERT_TRUE(e2e.logInDirect("mail"));
        ASSERT_EQ(qorex::CAccountData::GetInstance()->GetPlayerUserID(), kMe);
        // Entering the city closes the pages of the UI layer: the mail pages come after it.
        ASSERT_TRUE(e2e.runUntil([] {
            return qorex::CGameLogic::GetInstance()->GetCurrentStateType() ==
                   qorex::enGameState_MainCity;
        }));
    }
    bool playUntil(const std::function<bool()>& done, int64_t maxMs) {
        for (int64_t t = 0; t <= maxMs; t += kStepMs) {
            if (done()) return true;
            e2e.server().advanceClock(kStepMs);
            e2e.runFrames(1, kStepMs / 1000.0);
        }
        return done();
    }
    static int held(int category) { return Mail_GetMailInfo()->GetMailLenByType(category); }
    static constexpr int64_t kStepMs = 250;
    EndToEnd e2e;
};

TEST_F(MailEndToEnd, AFightLeavesReportsForBothAndTheListOpensIt) {
    protocol::MarchReqInfo order;
    order.set_srcx(200);
    order.set_srcy(180);
    order.set_dstx(kKleonX);
    order.set_dsty(kKleonY);
    order.set_marchtype(MARCH_OCCUPY);
    order.set_heroid(1);  // the seeded captain, in the city
    protocol::ProArmyInfo* troops = order.add_troops();
    troops->set_armytype(1);
    troops->set_armycount(100);
    Packet_Full(MARCH_REQ, order);
    ASSERT_TRUE(playUntil(
        [] { return held(COMBAT_REPORT) == 1 && Mail_Main_List_GetTotalUnreadCount() >= 1; },
        120'000));
    EXPECT_EQ(devserver::mailIds(e2e.server(), kKleon, COMBAT_REPORT).size(), 1u);
    EXPECT_EQ(devserver::mailIds(e2e.server(), kMe, COMBAT_REPORT).size(), 1u);

    // The combat category opens the list; its row opens the report.
    Mail_Main_List_OpenMailPage();
    Mail_Main_List_OpenMailTypePage(COMBAT_REPORT);  // one held, never fetched: asks first
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMailCombatPage); }, 300));
    engine::Widget* row = firstRow(kMailCombatPage);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(PageProbe::textOf(UI_GetNode(row, kMailCombatRowTitle)).find(" VS "),
              std::string::npos);
    PageProbe::press(UI_GetNode(row, kMailCombatRowOpen));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMailFightPage); }, 300));
    EXPECT_EQ(e2e.server().receivedCount(READ_MAIL_REQ), 1);
    auto* back = dynamic_cast<engine::Widget*>(UI_GetNode(row, mail::kMailRowBack));
    EXPECT_TRUE(back->isGray());

    // The attacker's losses: the player's own soldiers of the fight, as the battle left them
    // (this login loads no soldier table, so the page lists the player without troop rows).
    const int64_t reportId = devserver::mailIds(e2e.server(), kMe, COMBAT_REPORT).at(0);
    PageProbe::press(kMailFightPage, {kMailFightAttacker, kMailSideDetail});
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMailFightDetailPage); }, 300));
    engine::ListView* players =
        UI_GetListView(PageProbe::page(kMailFightDetailPage), kMailLossList);
    ASSERT_EQ(players->getItems().size(), 1u);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(players->getItem(0), kMailLossName)), "(HOP)Lysander");
    const protocol::FightMailAck* losses =
        Mail_Combat_List_Detail_Fight_GetFightDetailInfo(reportId, kMe);
    ASSERT_NE(losses, nullptr);
    ASSERT_EQ(losses->part_size(), 1);
    ASSERT_EQ(losses->part(0).lost_size(), 1);
    EXPECT_EQ(losses->part(0).lost(0).armytype(), 1);
    EXPECT_EQ(losses->part(0).lost(0).armycnt(), 100);
    EXPECT_EQ(PageProbe::text(kMailFightPage, {kMailFightAttacker, kMailSideTroops + 1}),
              std::to_string(losses->part(0).lost(0).killedcnt()));
    UI_ClosePageLayerByName(kMailFightDetailPage);

    // Saved from the row's star, found in the saved box, deleted from there.
    PageProbe::press(UI_GetNode(row, mail::kMailRowSave));
    ASSERT_TRUE(e2e.runUntil([] { return held(SAVEBOX) == 1; }, 300));
    const int64_t id = devserver::mailIds(e2e.server(), kMe, COMBAT_REPORT).at(0);
    EXPECT_EQ(devserver::mailIds(e2e.server(), kMe, SAVEBOX), std::vector<int64_t>{id});
    EXPECT_TRUE(UI_GetNode(row, mail::kMailRowUnsave)->isVisible());
    Mail_Combat_List_Detail_Fight_OpenPage(id, SAVEBOX);
    PageProbe::press(kMailFightPage, kMailFightDelete);
    ASSERT_TRUE(e2e.runUntil([] { return held(SAVEBOX) == 0; }, 300));
    EXPECT_TRUE(devserver::mailIds(e2e.server(), kMe, SAVEBOX).empty());
    EXPECT_EQ(held(COMBAT_REPORT), 1);  // the report itself stays
    EXPECT_TRUE(UI_GetNode(row, mail::kMailRowSave)->isVisible());
}

TEST_F(MailEndToEnd, TwoMailsSelectedByTapsAreDeletedInOneBatch) {
    std::vector<int64_t> ids;
    for (const char* title : {"First", "Second", "Third"}) {
        protocol::OneMail mail;
        mail.mutable_baseinfo()->set_mailtype(INBOX_RECIVED_PLAYER);
        mail.mutable_inboxcontent()->set_sendername("Thalia");
        mail.mutable_inboxcontent()->set_title(title);
        ids.push_back(devserver::fileMail(e2e.server(), kMe, mail));
    }
    ASSERT_TRUE(e2e.runUntil([] { return held(INBOX) == 3; }, 300));
    ASSERT_TRUE(TapToMailCategory(INBOX));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMailInboxPage); }, 300));
    mail::ListPage& page = Mail_Inbox_List_Page();
    ASSERT_TRUE(e2e.runUntil([&] { return page.findRow(ids[0]) && page.findRow(ids[2]); }, 300));

    // The first and the third selected by a tap on each box, then the option bar's delete.
    EXPECT_FALSE(PageProbe::visible(kMailInboxPage, mail::kMailListOptionBar));
    for (int64_t id : {ids[0], ids[2]})
        ASSERT_TRUE(PageProbe::press(UI_GetNode(page.findRow(id), mail::kMailRowSelect)));
    EXPECT_TRUE(PageProbe::visible(kMailInboxPage, mail::kMailListOptionBar));
    ASSERT_TRUE(
        PageProbe::press(kMailInboxPage, {mail::kMailListOptionBar, mail::kMailListDelete}));
    ASSERT_TRUE(e2e.runUntil([] { return held(INBOX) == 1; }, 300));
    e2e.runFrames(2);
    EXPECT_EQ(e2e.server().receivedCount(DELETE_MAIL_REQ), 1);
    EXPECT_EQ(e2e.server().receivedCount(READ_MAIL_REQ), 0);  // no row was opened

    // The list shows the second mail alone, and the option bar is gone.
    EXPECT_EQ(page.rowCount(), 1);
    ASSERT_NE(firstRow(kMailInboxPage), nullptr);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(firstRow(kMailInboxPage), kMailInboxRowTitle)),
              "Second");
    EXPECT_FALSE(PageProbe::visible(kMailInboxPage, mail::kMailListOptionBar));
    EXPECT_EQ(devserver::mailIds(e2e.server(), kMe, INBOX), std::vector<int64_t>{ids[1]});
}

TEST_F(MailEndToEnd, AServersListOfAHundredThousandMailsKeepsTheCategorysMost) {
    // A server that answers with 100,000 mails, sender names full of markup: the client keeps
    // the category's maximum of them, stays connected and goes on being served.
    protocol::GetMailListAckInfo list;
    list.set_subtype(INBOX);
    for (int i = 0; i < 100'000; ++i) {
        protocol::MailBaseInfo* m = list.add_list()->mutable_baseinfo();
        m->set_mailid(900'000 + i);
        m->set_mailtype(INBOX_RECIVED_PLAYER);
        m->set_sendername("<b>[color=ff0000]#{LC_x}%s\x01</b>");
    }
    e2e.server().pushRaw(kMe, GET_MAIL_LIST_ACK, list.SerializeAsString());
    ASSERT_TRUE(e2e.runUntil([] { return held(INBOX) > 0; }, 300));
    EXPECT_EQ(held(INBOX), Mail_Main_List_GetKeptMax(INBOX));
    EXPECT_TRUE(PageProbe::isOpen(kMailInboxPage));
    EXPECT_LE(Mail_Inbox_List_Page().rowCount(), Mail_Main_List_GetKeptMax(INBOX));
    const int handled = e2e.server().handledCount();
    // Past one heartbeat's interval, at 30 frames a second.
    e2e.runFrames(static_cast<int>(kHeartbeatMs / 1000 + 1) * 30);
    EXPECT_GT(e2e.server().handledCount(), handled);  // the client's own heartbeats
    bool connected = false;
    e2e.server().run([&] { connected = e2e.server().sessionOfUser(kMe) != 0; });
    EXPECT_TRUE(connected);
}

TEST_F(MailEndToEnd, AnInboxMailRaisesTheBadgeAndReadingItLowersIt) {
    ASSERT_TRUE(e2e.runUntil([] { return true; }, 10));
    const int before = Mail_Main_List_GetTotalUnreadCount();
    protocol::OneMail mail;
    mail.mutable_baseinfo()->set_mailtype(INBOX_SYSTEM_MAIL);
    mail.mutable_inboxcontent()->set_title("Notice");
    mail.mutable_content()->mutable_inbox()->mutable_sysmail()->set_title("Notice");
    devserver::fileMail(e2e.server(), kMe, mail);
    ASSERT_TRUE(
        e2e.runUntil([&] { return Mail_Main_List_GetTotalUnreadCount() == before + 1; }, 300));
    Mail_Main_List_OpenMailTypePage(INBOX);
    ASSERT_TRUE(e2e.runUntil([] { return firstRow(kMailInboxPage) != nullptr; }, 300));
    PageProbe::press(UI_GetNode(firstRow(kMailInboxPage), kMailInboxRowOpen));
    ASSERT_TRUE(e2e.runUntil([&] { return Mail_Main_List_GetTotalUnreadCount() == before; }, 300));
    EXPECT_EQ(e2e.server().receivedCount(READ_MAIL_REQ), 1);
}

TEST_F(MailEndToEnd, RebelFightsAndScoutsLeaveTheirReports) {
    const std::pair<int, int> rebel{195, 183};
    for (int type : {MARCH_OCCUPY, MARCH_SCOUT}) {
        protocol::MarchReqInfo order;
        order.set_srcx(200);
        order.set_srcy(180);
        order.set_dstx(type == MARCH_SCOUT ? kKleonX : rebel.first);
        order.set_dsty(type == MARCH_SCOUT ? kKleonY : rebel.second);
        order.set_marchtype(type);
        if (type == MARCH_OCCUPY) {  // the seeded captain leads the attack; a scout goes alone
            order.set_heroid(1);
            protocol::ProArmyInfo* troops = order.add_troops();
            troops->set_armytype(1);
            troops->set_armycount(10);
        }
        Packet_Full(MARCH_REQ, order);
    }
    ASSERT_TRUE(
        playUntil([] { return held(MONSTER_REPORT) == 1 && held(COMBAT_REPORT) == 1; }, 240'000));
    EXPECT_EQ(
        Mail_GetMailInfo()->GetMailByIndex(0, COMBAT_REPORT)->GetSubParam()->GetInt("MailType"),
        REPORT_PLAYER_SCOUT);
    EXPECT_EQ(devserver::mailIds(e2e.server(), kKleon, COMBAT_REPORT).size(), 1u);
}

TEST_F(MailEndToEnd, AScoutReportAndARebelReportOpenFromTheirLists) {
    const std::pair<int, int> rebel{195, 183};
    for (int type : {MARCH_OCCUPY, MARCH_SCOUT}) {
        protocol::MarchReqInfo order;
        order.set_srcx(200);
        order.set_srcy(180);
        order.set_dstx(type == MARCH_SCOUT ? kKleonX : rebel.first);
        order.set_dsty(type == MARCH_SCOUT ? kKleonY : rebel.second);
        order.set_marchtype(type);
        if (type == MARCH_OCCUPY) {  // the seeded captain leads the attack; a scout goes alone
            order.set_heroid(1);
            protocol::ProArmyInfo* troops = order.add_troops();
            troops->set_armytype(1);
            troops->set_armycount(10);
        }
        Packet_Full(MARCH_REQ, order);
    }
    ASSERT_TRUE(
        playUntil([] { return held(MONSTER_REPORT) == 1 && held(COMBAT_REPORT) == 1; }, 240'000));

    // The scout report: its row asks the server, the answer opens the scout page.
    Mail_Main_List_OpenMailTypePage(COMBAT_REPORT);
    ASSERT_TRUE(e2e.runUntil([] { return firstRow(kMailCombatPage) != nullptr; }, 300));
    PageProbe::press(UI_GetNode(firstRow(kMailCombatPage), kMailCombatRowOpen));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMailScoutPage); }, 300));
    EXPECT_EQ(e2e.server().receivedCount(READ_MAIL_REQ), 1);
    engine::ListView* report = UI_GetListView(PageProbe::page(kMailScoutPage), kMailScoutList);
    ASSERT_EQ(report->getItems().size(), 1u);
    engine::Node* top = UI_GetNode(report->getItem(0), kMailScoutTop);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(top, kMailScoutPos)),
              "X:" + std::to_string(kKleonX) + " Y:" + std::to_string(kKleonY));
    EXPECT_FALSE(PageProbe::textOf(UI_GetNode(top, kMailScoutName)).empty());
    PageProbe::press(kMailScoutPage, {kMailScoutTopBar, kMailScoutBack});
    EXPECT_FALSE(PageProbe::isOpen(kMailScoutPage));

    // The rebel report shows as a kill card, and opening the list marks the category read.
    Mail_Main_List_OpenMailTypePage(MONSTER_REPORT);
    ASSERT_TRUE(e2e.runUntil([] { return firstRow(kMailMonsterPage) != nullptr; }, 300));
    EXPECT_NE(UI_GetNode(firstRow(kMailMonsterPage), kMailMonsterKillList), nullptr);
    ASSERT_TRUE(
        e2e.runUntil([&] { return e2e.server().receivedCount(ALL_TYPE_MAIL_READED) >= 1; }, 300));
    EXPECT_EQ(Mail_GetMailInfo()->GetMailUnreadCnt(MONSTER_REPORT), 0);
}

TEST_F(MailEndToEnd, AnAttachmentIsClaimedFromItsRowOnceAndRefusedTwice) {
    ASSERT_TRUE(e2e.runUntil([] { return Util_GetItemCount(kHourItem) == 1; }, 300));
    devserver::mailSystem(e2e.server(), kMe, "Gift", "For you", {{kHourItem, 2}});
    ASSERT_TRUE(e2e.runUntil([] { return held(SYSTEM_REPORT) == 1; }, 300));
    Mail_Main_List_OpenMailTypePage(SYSTEM_REPORT);
    ASSERT_TRUE(e2e.runUntil([] { return firstRow(kMailSysPage) != nullptr; }, 300));
    engine::Widget* row = firstRow(kMailSysPage);
    const int64_t id = row->getUserInt64();
    PageProbe::press(UI_GetNode(row, kMailSysRowCollect));
    const auto status = [id] {
        return Mail_GetMailInfo()->GetMailByID(id, SYSTEM_REPORT)->GetSubParam()->GetInt("Status");
    };
    ASSERT_TRUE(e2e.runUntil([&] { return status() == APPEND_HAVE_GET; }, 300));
    EXPECT_FALSE(UI_GetNode(row, kMailSysRowCollect)->isVisible());
    ASSERT_TRUE(e2e.runUntil([] { return Util_GetItemCount(kHourItem) == 3; }, 300));

    // A second claim (a stale page, another device) pays nothing; the page shows it collected.
    protocol::GetMailAppendReq again;
    again.set_mailid(id);
    Packet_Full(GET_MAIL_APPEND, again);
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return e2e.server().receivedCount(GET_MAIL_APPEND) == 2 &&
                   !UI_HasPageLayer("UI/Waiting_connect");
        },
        300));
    e2e.runFrames(5);
    EXPECT_EQ(status(), APPEND_HAVE_GET);
    EXPECT_FALSE(UI_GetNode(firstRow(kMailSysPage), kMailSysRowCollect)->isVisible());
    EXPECT_EQ(Util_GetItemCount(kHourItem), 3);

    // A claim of a mail that is not the player's is refused with the refusal box.
    again.set_mailid(id + 1000);
    Packet_Full(GET_MAIL_APPEND, again);
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    EXPECT_EQ(Util_GetItemCount(kHourItem), 3);
}

TEST_F(MailEndToEnd, ABindRewardPaysItsItemsAndResourcesOnce) {
    ASSERT_TRUE(e2e.runUntil([] { return Util_GetItemCount(kHourItem) == 1; }, 300));
    const double diamonds = CommUIFunc_GetResNumByResType(RES_DIAMOND);
    devserver::mailReward(e2e.server(), kMe, SYSTEM_BIND_REWARD, {{kHourItem, 1}},
                          {{RES_DIAMOND, 100}});
    ASSERT_TRUE(e2e.runUntil([] { return held(SYSTEM_REPORT) == 1; }, 300));
    Mail_Main_List_OpenMailTypePage(SYSTEM_REPORT);
    ASSERT_TRUE(e2e.runUntil([] { return firstRow(kMailSysPage) != nullptr; }, 300));
    engine::Widget* row = firstRow(kMailSysPage);
    PageProbe::press(UI_GetNode(row, kMailSysRowCollect));
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return Util_GetItemCount(kHourItem) == 2 &&
                   CommUIFunc_GetResNumByResType(RES_DIAMOND) == diamonds + 100 &&
                   !UI_GetNode(row, kMailSysRowCollect)->isVisible();
        },
        300));

    protocol::GetMailAppendReq again;
    again.set_mailid(row->getUserInt64());
    Packet_Full(GET_MAIL_APPEND, again);
    ASSERT_TRUE(
        e2e.runUntil([&] { return e2e.server().receivedCount(GET_MAIL_APPEND) == 2; }, 300));
    e2e.runFrames(5);
    EXPECT_FALSE(UI_GetNode(row, kMailSysRowCollect)->isVisible());
    EXPECT_EQ(Util_GetItemCount(kHourItem), 2);
    EXPECT_EQ(CommUIFunc_GetResNumByResType(RES_DIAMOND), diamonds + 100);
}

TEST_F(MailEndToEnd, AGatheringMarchLeavesAResourceReport) {
    protocol::MarchReqInfo order;
    order.set_srcx(200);
    order.set_srcy(180);
    order.set_dstx(202);  // the seeded food tile beside the city
    order.set_dsty(181);
    order.set_marchtype(MARCH_OCCUPY);
    order.set_heroid(1);  // the seeded captain, in the city
    protocol::ProArmyInfo* troops = order.add_troops();
    troops->set_armytype(1);
    troops->set_armycount(100);
    Packet_Full(MARCH_REQ, order);
    ASSERT_TRUE(playUntil([] { return GetAccountData()->GetMapGroupInfoLen() == 1; }, 120'000));
    e2e.server().advanceClock(60'000);  // a minute of gathering
    protocol::MarchReqInfo recall;
    recall.set_srcx(202);
    recall.set_srcy(181);
    recall.set_marchtype(MARCH_OCCUPY_BACK);
    Packet_Full(MARCH_REQ, recall);
    ASSERT_TRUE(e2e.runUntil([] { return held(RES_REPORT) == 1; }, 300));

    Mail_Main_List_OpenMailTypePage(RES_REPORT);
    ASSERT_TRUE(e2e.runUntil([] { return firstRow(kMailResPage) != nullptr; }, 300));
    engine::Node* header = UI_GetNode(firstRow(kMailResPage), kMailResHeader);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(header, kMailResPos)), "X:202 Y:181");
    EXPECT_NE(PageProbe::textOf(UI_GetNode(header, kMailResAmount)), "0");
}

TEST_F(MailEndToEnd, AllianceMailReachesTheMembersAndAStrangerIsRefused) {
    protocol::CreateMailInfo ask;
    ask.set_asid(7);  // the player's own alliance: Lysander and Kleon
    ask.set_title("Muster");
    ask.set_content("At dawn.");
    Packet_Full(CREATE_MAIL_REQ, ask);
    ASSERT_TRUE(e2e.runUntil([] { return held(INBOX) == 1; }, 300));
    EXPECT_EQ(devserver::mailIds(e2e.server(), kKleon, INBOX).size(), 1u);
    ask.set_asid(8);  // not the player's alliance
    Packet_Full(CREATE_MAIL_REQ, ask);
    ASSERT_TRUE(
        e2e.runUntil([&] { return e2e.server().receivedCount(CREATE_MAIL_REQ) == 2; }, 300));
    e2e.runFrames(5);
    EXPECT_EQ(held(INBOX), 1);
    EXPECT_EQ(devserver::mailIds(e2e.server(), kKleon, INBOX).size(), 1u);

    // An empty subject is sent; the content is counted in characters, 2,000 at most.
    auto sent = [&](const std::string& title, const std::string& content) {
        const int before = e2e.server().receivedCount(CREATE_MAIL_REQ);
        ask.set_asid(7);
        ask.set_title(title);
        ask.set_content(content);
        Packet_Full(CREATE_MAIL_REQ, ask);
        EXPECT_TRUE(e2e.runUntil(
            [&] { return e2e.server().receivedCount(CREATE_MAIL_REQ) > before; }, 300));
        e2e.runFrames(5);
        return devserver::mailIds(e2e.server(), kKleon, INBOX).size();
    };
    std::string greek;
    for (int i = 0; i < 2000; ++i) greek += "\u03b1";  // two bytes each
    EXPECT_EQ(sent("", "At noon."), 2u);
    EXPECT_EQ(sent("", greek), 3u);
    EXPECT_EQ(sent("", greek + "\u03b1"), 3u);

    // A member of rank 1 holds no right to write to the alliance.
    PeerClient member(e2e.server());
    ASSERT_TRUE(member.logIn("mail-member"));
    ASSERT_TRUE(member.joinAlliance(7));
    ask.set_title("Muster");
    ask.set_content("At dawn.");
    member.send(CREATE_MAIL_REQ, ask);
    ASSERT_TRUE(member.waitFor(COMMON_ACK));
    EXPECT_EQ(member.last<protocol::CommonAckInfo>(COMMON_ACK).api(), CREATE_MAIL_REQ);
    EXPECT_EQ(devserver::mailIds(e2e.server(), kKleon, INBOX).size(), 3u);
}

TEST_F(MailEndToEnd, KingdomMailGoesOnlyFromThePresidentToTheOwnKingdom) {
    constexpr int64_t kNeighbour = 1002;  // another player of kingdom 1
    protocol::CreateMailInfo ask;
    ask.set_serverid(1);
    ask.set_title("Decree");
    ask.set_content("Peace holds.");
    auto send = [&](int serverId) {
        ask.set_serverid(serverId);
        const int before = e2e.server().receivedCount(CREATE_MAIL_REQ);
        Packet_Full(CREATE_MAIL_REQ, ask);
        ASSERT_TRUE(e2e.runUntil(
            [&] { return e2e.server().receivedCount(CREATE_MAIL_REQ) == before + 1; }, 300));
        e2e.runFrames(5);
    };
    send(1);  // not the president
    EXPECT_EQ(held(INBOX), 0);
    EXPECT_TRUE(devserver::mailIds(e2e.server(), kNeighbour, INBOX).empty());
    devserver::royalCapture(e2e.server(), 7, kMe);
    send(2);  // another kingdom
    EXPECT_TRUE(devserver::mailIds(e2e.server(), kNeighbour, INBOX).empty());
    send(1);
    ASSERT_TRUE(e2e.runUntil([] { return held(INBOX) == 1; }, 300));
    EXPECT_EQ(devserver::mailIds(e2e.server(), kNeighbour, INBOX).size(), 1u);
}

TEST_F(MailEndToEnd, AReportSharedToChatOpensReadOnlyWithItsLosses) {
    static std::string link;
    link.clear();
    script::Registry::instance().define<void(int, const std::string&, const std::string&)>(
        "Chat_Helper_ShareMail2PublicChannel",
        [](int, const std::string& l, const std::string&) { link = l; });
    devserver::mailBattle(e2e.server(), kMe, kKleon, kKleonX, kKleonY, 200, 180, 100, true);
    ASSERT_TRUE(e2e.runUntil([] { return held(COMBAT_REPORT) == 1; }, 300));
    Mail_Combat_List_OpenMailPage();
    PageProbe::press(UI_GetNode(firstRow(kMailCombatPage), kMailCombatRowOpen));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMailFightPage); }, 300));
    PageProbe::press(kMailFightPage, kMailFightShare);
    ASSERT_TRUE(PageProbe::isOpen(kMailSharePage));
    PageProbe::press(kMailSharePage, kMailShareWorld);
    ASSERT_TRUE(e2e.runUntil([] { return !link.empty(); }, 300));
    const std::optional<int64_t> replay = Mail_Combat_List_Detail_Fight_ParseShareLink(link);
    ASSERT_TRUE(replay.has_value());

    UI_ClosePageLayerByName(kMailFightPage);
    e2e.runFrames(2);
    Mail_Combat_List_Detail_Fight_OpenShareFightMail(*replay);
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMailFightPage); }, 300));
    EXPECT_FALSE(PageProbe::visible(kMailFightPage, kMailFightShare));
    PageProbe::press(kMailFightPage, {kMailFightDefender, kMailSideDetail});
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMailFightDetailPage); }, 300));
    EXPECT_EQ(e2e.server().receivedCount(READ_REPLAY_REQ), 1);
}

TEST_F(MailEndToEnd, ASavedReportGoesWithItsOriginalOnClientAndServer) {
    devserver::mailBattle(e2e.server(), kMe, kKleon, kKleonX, kKleonY, 200, 180, 100, true);
    ASSERT_TRUE(e2e.runUntil([] { return held(COMBAT_REPORT) == 1; }, 300));
    Mail_Combat_List_OpenMailPage();
    ASSERT_TRUE(e2e.runUntil([] { return firstRow(kMailCombatPage) != nullptr; }, 300));
    engine::Widget* row = firstRow(kMailCombatPage);
    const int64_t id = row->getUserInt64();
    PageProbe::press(UI_GetNode(row, mail::kMailRowSave));
    ASSERT_TRUE(e2e.runUntil([] { return held(SAVEBOX) == 1; }, 300));
    EXPECT_EQ(devserver::mailIds(e2e.server(), kMe, SAVEBOX), std::vector<int64_t>{id});

    // The original deleted from its report page: the saved copy goes with it on both sides.
    PageProbe::press(UI_GetNode(row, kMailCombatRowOpen));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMailFightPage); }, 300));
    PageProbe::press(kMailFightPage, kMailFightDelete);
    ASSERT_TRUE(e2e.runUntil([] { return held(COMBAT_REPORT) == 0; }, 300));
    EXPECT_EQ(held(SAVEBOX), 0);
    EXPECT_TRUE(devserver::mailIds(e2e.server(), kMe, COMBAT_REPORT).empty());
    EXPECT_TRUE(devserver::mailIds(e2e.server(), kMe, SAVEBOX).empty());

    // The saved box opened afterwards has no row; a stale delete of the copy is answered done.
    Mail_Main_List_OpenMailTypePage(SAVEBOX);
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMailSavePage); }, 300));
    EXPECT_EQ(firstRow(kMailSavePage), nullptr);
    protocol::MailReqInfo stale;
    stale.set_subtype(SAVEBOX);
    stale.add_idlist(id);
    Packet_Full(DELETE_MAIL_REQ, stale);
    ASSERT_TRUE(
        e2e.runUntil([&] { return e2e.server().receivedCount(DELETE_MAIL_REQ) == 2; }, 300));
    e2e.runFrames(5);
    EXPECT_EQ(held(SAVEBOX), 0);
    EXPECT_TRUE(devserver::mailIds(e2e.server(), kMe, SAVEBOX).empty());
}

TEST_F(MailEndToEnd, AnAllianceMailReadTurnsGreyAndTheBadgeAgrees) {
    protocol::CreateMailInfo ask;
    ask.set_asid(7);
    ask.set_title("Muster");
    ask.set_content("At dawn.");
    Packet_Full(CREATE_MAIL_REQ, ask);
    ASSERT_TRUE(e2e.runUntil(
        [] { return held(INBOX) == 1 && Mail_Main_List_GetTotalUnreadCount() >= 1; }, 300));
    const int before = Mail_Main_List_GetTotalUnreadCount();
    Mail_Main_List_OpenMailTypePage(INBOX);
    ASSERT_TRUE(e2e.runUntil([] { return firstRow(kMailInboxPage) != nullptr; }, 300));
    engine::Widget* row = firstRow(kMailInboxPage);
    auto* back = dynamic_cast<engine::Widget*>(UI_GetNode(row, mail::kMailRowBack));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isGray());
    PageProbe::press(UI_GetNode(row, kMailInboxRowOpen));
    ASSERT_TRUE(
        e2e.runUntil([&] { return Mail_Main_List_GetTotalUnreadCount() == before - 1; }, 300));
    e2e.runFrames(2);
    EXPECT_TRUE(back->isGray());
    EXPECT_TRUE(Mail_GetMailInfo()->GetMailByIndex(0, INBOX)->GetSubParam()->GetBoolean("Readed"));
}

TEST_F(MailEndToEnd, AScoutOfAShieldedCityFailsOnBothReports) {
    // The player shields the city with a bought shield.
    protocol::BuyItemInfo buy;
    buy.set_itemid(kShieldItem);
    buy.set_cnt(1);
    Packet_Full(BUY_ITEM_REQ, buy);
    ASSERT_TRUE(e2e.runUntil([] { return Util_GetItemCount(kShieldItem) == 1; }, 300));
    protocol::UseItemInfo use;
    use.set_itemid(kShieldItem);
    use.set_optype(0);
    use.set_itemcnt(1);
    Packet_Full(USE_ITEM_REQ, use);
    ASSERT_TRUE(e2e.runUntil([] { return Util_GetItemCount(kShieldItem) == 0; }, 300));

    // Another player's scout of the city: his report fails on the shield.
    PeerClient scout(e2e.server());
    ASSERT_TRUE(scout.logIn("mail-scout"));
    scout.take(NEW_MAIL_NTF);
    devserver::mailScout(e2e.server(), scout.userId(), kMe, 200, 180);
    ASSERT_TRUE(scout.waitFor(NEW_MAIL_NTF));
    const auto seen = scout.last<protocol::OneMail>(NEW_MAIL_NTF);
    const protocol::ScoutReportBase& base = seen.content().comreport().scout().baseinfo();
    EXPECT_EQ(base.result(), SCOUT_FAIL);
    EXPECT_EQ(base.failtype(), SCOUT_FAILURE_SHIELD);
    EXPECT_EQ(seen.content().comreport().scout().troops_size(), 0);

    // The player's own report of being scouted opens from the combat list.
    ASSERT_TRUE(e2e.runUntil([] { return held(COMBAT_REPORT) == 1; }, 300));
    Mail_Main_List_OpenMailTypePage(COMBAT_REPORT);
    ASSERT_TRUE(e2e.runUntil([] { return firstRow(kMailCombatPage) != nullptr; }, 300));
    PageProbe::press(UI_GetNode(firstRow(kMailCombatPage), kMailCombatRowOpen));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMailScoutPage); }, 300));
    EXPECT_EQ(
        Mail_GetMailInfo()->GetMailByIndex(0, COMBAT_REPORT)->GetSubParam()->GetInt("MailType"),
        REPORT_PLAYER_BE_SCOUT);
}

// Kleon shows his platform account's picture: a scout's and a battle's report on him carry it
// for his face and his losses; the other player, who shows none, is carried without one.
TEST_F(MailEndToEnd, TheReportsOnAPlayerCarryHisOwnPicture) {
    PlatformPictureShowKleons(e2e.server());
    std::string kleons;
    e2e.server().run([&] { kleons = e2e.server().world().player(kKleon)->value("Avatar", ""); });
    ASSERT_EQ(kleons.rfind("facebook|", 0), 0u);
    PeerClient reader(e2e.server());
    ASSERT_TRUE(reader.logIn("mail-pictures"));
    reader.take(NEW_MAIL_NTF);
    devserver::mailScout(e2e.server(), reader.userId(), kKleon, kKleonX, kKleonY);
    ASSERT_TRUE(reader.waitFor(NEW_MAIL_NTF));
    const auto scout = reader.last<protocol::OneMail>(NEW_MAIL_NTF);
    EXPECT_EQ(scout.content().comreport().scout().baseinfo().avatar(), kleons);
    reader.take(NEW_MAIL_NTF);
    devserver::mailBattle(e2e.server(), reader.userId(), kKleon, kKleonX, kKleonY, 200, 180, 100,
                          true);
    ASSERT_TRUE(reader.waitFor(NEW_MAIL_NTF));
    const auto battle = reader.last<protocol::OneMail>(NEW_MAIL_NTF).content().comreport().fight();
    EXPECT_EQ(battle.defender().avatar(), kleons);
    ASSERT_EQ(battle.defender().part_size(), 1);
    EXPECT_EQ(battle.defender().part(0).avatar(), kleons);
    EXPECT_EQ(battle.attacker().avatar(), "");
}

// Divine punishment cast by the president near the player's city: it spares the cities of the
// alliance holding the royal city; on any other city it leaves a common report in the combat
// list, and the row opens it with the server's title and the struck tile put into its text.
TEST_F(MailEndToEnd, ADivineStrikeNearTheCityLeavesACommonReportThatItsRowOpens) {
    // This login loads no texts: the report's are read from the shipped table.
    ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataFile(
        qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text));
    // The president's city stands within the strike's reach of the target, as the player's does.
    PeerClient president(e2e.server());
    ASSERT_TRUE(president.logIn("mail-president", [&](int64_t user) {
        e2e.server().run([&] {
            nlohmann::json& p = *e2e.server().world().player(user);
            p["XPos"] = 201;
            p["YPos"] = 184;
        });
    }));
    int mine = 0;
    e2e.server().run([&] { mine = devserver::allianceOfUser(e2e.server().world(), kMe); });
    ASSERT_NE(mine, 0);
    const auto strike = [&](int holder, int skill) {
        e2e.server().run(
            [&] { devserver::royalCapture(e2e.server(), holder, president.userId()); });
        protocol::MonumentSkillRelease cast;
        cast.set_skillid(skill);
        cast.mutable_target()->mutable_pos()->set_xpos(203);
        cast.mutable_target()->mutable_pos()->set_ypos(183);
        president.send(MONUMENT_RELEASE_SKILL_REQ, cast);
        e2e.runFrames(5);
        EXPECT_EQ(held(COMBAT_REPORT), 0);  // nothing before the charge runs out
        e2e.server().advanceClock(600'000);
        e2e.runFrames(5);
    };
    strike(mine, PRESIDENT_SKILL_GOD_PENALTY);  // the player's own alliance holds the city
    EXPECT_TRUE(devserver::mailIds(e2e.server(), kMe, COMBAT_REPORT).empty());
    EXPECT_EQ(devserver::mailIds(e2e.server(), president.userId(), COMBAT_REPORT).size(), 1u);
    strike(0, PRESIDENT_SKILL_GOD_PENALTY_1);  // held by no alliance, the strike spares no one
    ASSERT_TRUE(e2e.runUntil([] { return held(COMBAT_REPORT) == 1; }, 300));
    EXPECT_EQ(devserver::mailIds(e2e.server(), kMe, COMBAT_REPORT).size(), 1u);
    EXPECT_TRUE(devserver::mailIds(e2e.server(), kKleon, COMBAT_REPORT).empty());  // out of reach

    // The mail button, the combat category's row, then the report's own row.
    ASSERT_TRUE(TapToCombatReports());
    ASSERT_TRUE(e2e.runUntil([] { return firstRow(kMailCombatPage) != nullptr; }, 300));
    // The row says what struck and where.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(firstRow(kMailCombatPage), kMailCombatRowTitle)),
              "Divine punishment");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(firstRow(kMailCombatPage), kMailCombatRowOutcome))
                  .rfind("Divine punishment struck", 0),
              0u);
    ASSERT_TRUE(PageProbe::press(UI_GetNode(firstRow(kMailCombatPage), kMailCombatRowOpen)));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMailScoutPage); }, 300));
    EXPECT_EQ(PageProbe::text(kMailScoutPage, kMailScoutTitle), "Divine punishment");
    engine::ListView* blocks = UI_GetListView(PageProbe::page(kMailScoutPage), kMailScoutList);
    ASSERT_EQ(blocks->getItems().size(), 1u);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(blocks->getItem(0), kMailBlockInfo)),
              "Divine punishment struck at X:203 Y:183!");
    EXPECT_EQ(
        Mail_GetMailInfo()->GetMailByIndex(0, COMBAT_REPORT)->GetSubParam()->GetInt("MailType"),
        REPORT_PLAYER_COMMON_COMBAT);
}

}  // namespace
}  // namespace polis::test
