// The battle report page: the viewer's role and header, the hidden-numbers rule, the side
// panels, the loss details asked once, sharing to chat and the read-only shared report.
#include "CProto1.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/login/Login/LoginAnswers.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/chat/Chat_Share.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Fight.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/mail/Mail_SetData.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "script/Registry.h"
#include "tests/game/mail/MailTestSupport.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <limits>

namespace polis::test {
namespace {

// Builds battle mails, stores them, opens the report page by mail id and reads back its texts, its
// visible parts and the requests it sends. The server is played by the harness: a press sends a
// request that sentAs() returns, and injectPacket() delivers the answer that moves the page on.
// The viewer is the account parameter ID, so it has to be set before the report is opened; role,
// outcome and hidden numbers follow from it. Loss details and shared replays are cached between
// openings, so several tests count the requests as well as the open pages.
class MailFight : public ::testing::Test {
  protected:
    void SetUp() override {
        // Makes 1001 the viewer, so a side with that id reads as "Me" in the header. The text
        // table comes next because the tests compare finished English words such as "Victory" and
        // "Rally"; if it does not load, the fatal assertion keeps the test body from running.
        qorex::CAccountData::GetInstance()->SetInt64Param("ID", 1001);
        ASSERT_TRUE(
            loadShippedTable(qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text));
    }
    // Caches the report under its id and opens it as from the combat list.
    void open(const protocol::OneMail& mail, int subType = COMBAT_REPORT) {
        // The page is opened by id alone, so the full report has to be in the store first. The
        // subtype says which list it was opened from: under SAVEBOX the page hides its save button
        // and sends deletes for that box.
        Mail_GetMailInfo()->AddMailDetailInfo(mail.baseinfo().mailid(),
                                              Mail_SetData_BuildFull(mail));
        Mail_Combat_List_Detail_Fight_OpenPage(mail.baseinfo().mailid(), subType);
        ASSERT_TRUE(PageProbe::isOpen(kMailFightPage));
    }
    // The path is needed because both side panels use the same inner tags: kMailSideTroops alone
    // does not say whether the attacker's or the defender's number is meant.
    static std::string text(std::initializer_list<int> tags) {
        return PageProbe::text(kMailFightPage, tags);
    }
    // A member of the fixture, so it is built before SetUp runs, and each test starts with a new
    // one. sentAs() keeps returning earlier requests within a test, so the counts below are
    // totals, not what the last press added.
    Harness harness;
};

// The outcome is told from the viewer's side: the same ATK_WIN is "Victory" for attacker 1001 and
// "Defeat" for defender 1001. An onlooker sees it from the attacker's side, and a result of 0
// counts as no attacker win, hence "Defeat". Only the viewer who attacked gets the position X:10
// Y:20; the defender and onlookers get X:30 Y:40.
TEST_F(MailFight, HeaderAndCoordinatesFollowTheViewersRole) {
    struct Case {
        int64_t attacker, defender;
        int result;
        std::string title, outcome, pos;
    };
    const Case cases[] = {
        {1001, 2002, ATK_WIN, "Me VS Defo", "Victory", "X:10 Y:20"},
        {2002, 1001, ATK_WIN, "Atta VS Me", "Defeat", "X:30 Y:40"},
        {2002, 1001, DEF_WIN, "Atta VS Me", "Victory", "X:30 Y:40"},
        {5, 6, ATK_WIN, "Atta VS Defo", "Victory", "X:30 Y:40"},
        {5, 6, 0, "Atta VS Defo", "Defeat", "X:30 Y:40"},
    };
    int64_t id = 1;
    for (const Case& c : cases) {
        open(makeBattle(id++, c.attacker, c.defender, 10, 10, c.result));
        EXPECT_EQ(text({kMailFightHeader, kMailFightHeaderTitle}), c.title);
        EXPECT_EQ(text({kMailFightHeader, kMailFightHeaderResult}), c.outcome);
        EXPECT_EQ(text({kMailFightHeader, kMailFightHeaderPos}), c.pos);
    }
}

// The defender's numbers are hidden when three things hold together: the viewer is not the
// defender, the attackers are below 100,000, and 20 times the attackers is still below the
// defenders. The first row sits just inside the limit: 20 x 99,999 = 1,999,980, which is below
// 2,000,000.
TEST_F(MailFight, TheHiddenNumbersRule) {
    struct Case {
        int64_t attackers, defenders, me;
        bool hidden;
    };
    const Case cases[] = {
        {99'999, 2'000'000, 1001, true},     // the attacker sees "???"
        {99'999, 2'000'000, 7, true},        // so does an onlooker
        {99'999, 2'000'000, 2002, false},    // the defender sees the numbers
        {100'000, 90'000'000, 1001, false},  // a large army always sees them
        {5'000, 100'000, 1001, false},       // 20 x 5,000 is not below 100,000
    };
    int64_t id = 1;
    for (const Case& c : cases) {
        qorex::CAccountData::GetInstance()->SetInt64Param("ID", c.me);
        open(makeBattle(id++, 1001, 2002, c.attackers, c.defenders, ATK_WIN));
        EXPECT_EQ(text({kMailFightDefender, kMailSideTroops}) == "???", c.hidden) << c.attackers;
        auto* detail = dynamic_cast<engine::Widget*>(
            PageProbe::widget(kMailFightPage, {kMailFightDefender, kMailSideDetail}));
        // The detail button carries the hidden state itself, as a mark in its user value, so the
        // text and the button have to agree in each case.
        EXPECT_EQ(detail->getUserInt64() == kMailFightHiddenMark, c.hidden);
        // The rule works one way only: the attacker's total stays readable even in the cases where
        // the defender's is masked.
        EXPECT_NE(text({kMailFightAttacker, kMailSideTroops}), "???");
    }
    // The hidden defender's detail asks nothing.
    qorex::CAccountData::GetInstance()->SetInt64Param("ID", 1001);
    // 20 x 10 = 200 is below 1,000 and the viewer is the attacker, so this report is hidden. The
    // id has already moved past those used in the loop, which gives the report its own entry in
    // the store.
    open(makeBattle(id, 1001, 2002, 10, 1000, ATK_WIN));
    PageProbe::press(kMailFightPage, {kMailFightDefender, kMailSideDetail});
    EXPECT_TRUE(harness.sentAs<protocol::FightMailReq>(FIGHT_MAIL_DETAIL).empty());
}

// A side with several participants is shown as a rally: its name becomes "Rally" and the
// participants' faces take the place of a single portrait.
TEST_F(MailFight, SidePanelsRallyFacesBonusesAndPersianShare) {
    protocol::OneMail m = makeBattle(1, 5, 6, 10, 10, ATK_WIN);
    auto* a = m.mutable_content()->mutable_comreport()->mutable_fight()->mutable_attacker();
    // Twelve participants are more than the panel has faces for. The face tags follow
    // kMailSideDetail directly, from +1 to +9, so the last three participants get none.
    for (int i = 0; i < 12; ++i) a->add_part()->set_userid(100 + i);
    for (auto [type, at, he, de] :
         {std::tuple{1, 1000, 200, 34}, {3, 500, 500, 500}, {7, 1, 1, 1}}) {
        // A bonus line is the sum of attack, health and defence in hundredths of a percent: 1000 +
        // 200 + 34 = 1234 gives "+12.34%", and 3 x 500 = 1500 gives "+15%" without trailing zeros.
        // The entry of army type 7 reaches none of the three lines, so cavalry stays at "+0%".
        auto* add = a->add_add();
        add->set_armytype(type);
        add->set_attack(at);
        add->set_health(he);
        add->set_defence(de);
    }
    open(m);
    EXPECT_EQ(text({kMailFightAttacker, kMailSideName}), "Rally");
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(PageProbe::visible(kMailFightPage, {kMailFightAttacker, kMailSideDetail + i}),
                  i <= 9)
            << i;
    EXPECT_EQ(text({kMailFightAttacker, kMailSideInfantry}), "+12.34%");
    EXPECT_EQ(text({kMailFightAttacker, kMailSideArcher}), "+15%");
    EXPECT_EQ(text({kMailFightAttacker, kMailSideCavalry}), "+0%");

    struct Share {
        int64_t dead, troops;
        const char* shown;
    };
    // The share is cut after one decimal, not rounded: 1234 of 5000 is 24.68% and shows as
    // "24.6%". A whole number drops its decimal, and zero troops give "0%" instead of a division
    // by zero.
    for (const Share& s : {Share{1234, 5000, "24.6%"}, Share{250, 1000, "25%"}, Share{5, 0, "0%"}})
        EXPECT_EQ(Mail_Fight_DeadShareText(s.dead, s.troops), s.shown);
}

// Survivors are troops minus dead minus wounded, here 100 - 30 - 20 = 50. The counts come from the
// server's message, and a plain signed subtraction could overflow, which is undefined in C++, so
// the result is held at the nearest end of the int64 range.
TEST_F(MailFight, SurvivorsOfHostileCountsStopAtTheEndsOfTheRange) {
    const int64_t top = std::numeric_limits<int64_t>::max();
    const int64_t bottom = std::numeric_limits<int64_t>::min();
    struct Case {
        int64_t troops, dead, wounded, survivors;
    };
    const Case cases[] = {{100, 30, 20, 50},
                          {10, bottom, 0, top},  // 10 - (-2^63) is beyond the top
                          {bottom, 1, 1, bottom}};
    int64_t id = 1;
    for (const Case& c : cases) {
        protocol::OneMail m = makeBattle(id++, 1001, 2002, c.troops, 10, ATK_WIN);
        auto* stat = m.mutable_content()
                         ->mutable_comreport()
                         ->mutable_fight()
                         ->mutable_attacker()
                         ->mutable_stat();
        stat->set_trooplostcnt(c.dead);
        stat->set_trooprepaircnt(c.wounded);
        open(m);
        // The survivors stand three tags after the troop total. The expected value goes through
        // the same formatter as a double, which cannot hold 2^63 - 1 exactly and rounds it to
        // 2^63, so the comparison is made on the text and not on the number.
        EXPECT_EQ(text({kMailFightAttacker, kMailSideTroops + 3}),
                  GetFormatNumberString(static_cast<double>(c.survivors)))
            << c.troops;
    }
}

// The first press finds no losses and asks the server; the answer is stored under mail and fighter
// and opens the loss page. A second press is served from that store, so the page opens again while
// the number of requests stays at one.
TEST_F(MailFight, LossDetailsAreAskedOnceAndCachedUnderACap) {
    open(makeBattle(1, 1001, 2002, 10, 10, ATK_WIN));
    PageProbe::press(kMailFightPage, {kMailFightAttacker, kMailSideDetail});
    auto asks = harness.sentAs<protocol::FightMailReq>(FIGHT_MAIL_DETAIL);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].mailid(), 1);
    EXPECT_EQ(asks[0].fighterid(), 1001);
    // Type 0 asks about one of the player's own reports; a shared replay asks with type 1.
    EXPECT_EQ(asks[0].type(), 0);
    protocol::FightMailAck ack;
    ack.set_mailid(1);
    ack.set_fighterid(1001);
    ack.add_part()->set_name("Atta");
    harness.injectPacket(FIGHT_MAIL_DETAIL_ACK, ack.SerializeAsString());
    EXPECT_TRUE(PageProbe::isOpen(kMailFightDetailPage));
    UI_ClosePageLayerByName(kMailFightDetailPage);
    PageProbe::press(kMailFightPage, {kMailFightAttacker, kMailSideDetail});
    EXPECT_EQ(harness.sentAs<protocol::FightMailReq>(FIGHT_MAIL_DETAIL).size(), 1u);
    EXPECT_TRUE(PageProbe::isOpen(kMailFightDetailPage));

    // Twice the cap of different mail ids are stored with the same fighter. The size has to end
    // exactly at the cap, so entries are dropped to make room and the cache does not grow with the
    // reports looked at.
    for (int64_t i = 0; i < 2 * static_cast<int64_t>(kMailFightLossCacheCap); ++i)
        Mail_Combat_List_Detail_Fight_SetFightDetailInfo(100 + i, 1, ack);
    EXPECT_EQ(Mail_Combat_List_Detail_Fight_LossCacheSize(), kMailFightLossCacheCap);
}

TEST_F(MailFight, ShareEnablesTheRightChannelsAndSendsTheLink) {
    // Static so that the handler below can reach it without a capture and it outlives the test
    // body. For the same reason it keeps its content when the test is repeated in one process, so
    // it is cleared first.
    static std::vector<std::tuple<int, std::string, std::string>> shared;
    shared.clear();
    script::Registry::instance().define<void(int, const std::string&, const std::string&)>(
        "Chat_Helper_ShareMail2PublicChannel",
        [](int tag, const std::string& link, const std::string& words) {
            shared.emplace_back(tag, link, words);
        });
    protocol::OneMail m = makeBattle(1, 1001, 2002, 10, 10, ATK_WIN);
    // The alliance tag holds a "#", the same character that separates the words of the link from
    // the replay number.
    m.mutable_content()
        ->mutable_comreport()
        ->mutable_fight()
        ->mutable_defender()
        ->mutable_alliance()
        ->set_abbr("H#P");
    open(m);
    // Both values are set before the share page opens, since they decide its buttons: without an
    // alliance the club channel is off, and with GodID 2 the god channel is on.
    Login_Store().simpleAllianceInfo.set_allianceid(0);
    qorex::CAccountData::GetInstance()->SetIntParam("GodID", 2);
    PageProbe::press(kMailFightPage, kMailFightShare);
    ASSERT_TRUE(PageProbe::isOpen(kMailSharePage));
    auto enabled = [](int tag) {
        return dynamic_cast<engine::Widget*>(PageProbe::widget(kMailSharePage, tag))->isEnabled();
    };
    EXPECT_TRUE(enabled(kMailShareWorld));
    EXPECT_FALSE(enabled(kMailShareClub));
    EXPECT_TRUE(enabled(kMailShareGod));
    EXPECT_FALSE(enabled(kMailSharePrivate));
    // Choosing a channel does not post at once. The report is first registered with the server,
    // and only the answer brings the replay id that ends the link; then the script function gets
    // the channel tag, and the share page closes.
    PageProbe::press(kMailSharePage, kMailShareGod);
    auto asks = harness.sentAs<protocol::ShareFightReportInfo>(SHARE_FIGHT_REPORT_REQ);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].mailid(), 1);
    protocol::ReplayInfo replay;
    replay.set_replayid(555);
    harness.injectPacket(SHARE_FIGHT_REPORT_ACK, replay.SerializeAsString());
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(std::get<0>(shared[0]), CHANNEL_TAG_PARLIAMENT);
    EXPECT_EQ(std::get<1>(shared[0]), "Atta VS (H#P)Defo#555");
    EXPECT_FALSE(PageProbe::isOpen(kMailSharePage));

    // The "#" in the alliance name does not break the link.
    EXPECT_EQ(Mail_Combat_List_Detail_Fight_ParseShareLink(std::get<1>(shared[0])), 555);
    // The number is what follows the last "#" and must be digits to the end. No "#", nothing
    // behind it, or "12x" all give an empty result, not a partial number.
    for (const char* bad : {"Atta VS Defo", "Atta VS Defo#", "Atta#12x"})
        EXPECT_FALSE(Mail_Combat_List_Detail_Fight_ParseShareLink(bad).has_value()) << bad;
}

// A replay is fetched by its own id, 555, while the mail inside it keeps its id 40. The viewer
// 1001 took no part in the battle, so the title names both fighters, and the buttons that would
// share, save or delete the report are hidden.
TEST_F(MailFight, ASharedReportOpensReadOnly) {
    Mail_Combat_List_Detail_Fight_OpenShareFightMail(555);
    auto asks = harness.sentAs<protocol::ReadReplayInfo>(READ_REPLAY_REQ);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].replayid(), 555);
    protocol::ReplayDetailInfo ack;
    ack.set_replayid(555);
    ack.set_owner(5);  // the attacker shared it: his resources show
    *ack.mutable_mail() = makeBattle(40, 5, 6, 10, 10, ATK_WIN);
    auto* food = ack.mutable_mail()
                     ->mutable_content()
                     ->mutable_comreport()
                     ->mutable_fight()
                     ->mutable_attacker()
                     ->add_resource();
    food->set_type(RES_FOOD);
    food->set_amount(700);
    harness.injectPacket(READ_REPLAY_ACK, ack.SerializeAsString());
    ASSERT_TRUE(PageProbe::isOpen(kMailFightPage));
    for (int tag : {kMailFightShare, kMailFightSave, kMailFightDelete})
        EXPECT_FALSE(PageProbe::visible(kMailFightPage, tag)) << tag;
    EXPECT_EQ(text({kMailFightHeader, kMailFightHeaderTitle}), "Atta VS Defo");
    EXPECT_EQ(text({kMailFightResFood, kMailFightResAmount}), "700");
    PageProbe::press(kMailFightPage, {kMailFightAttacker, kMailSideDetail});
    EXPECT_EQ(harness.sentAs<protocol::FightMailReq>(FIGHT_MAIL_DETAIL).at(0).type(), 1);

    // Opened again from chat: from the cache, no request.
    UI_ClosePageLayerByName(kMailFightPage);
    // The replay stays cached after its page is closed, so the total of read requests is still
    // one.
    Mail_Combat_List_Detail_Fight_OpenShareFightMail(555);
    EXPECT_EQ(harness.sentAs<protocol::ReadReplayInfo>(READ_REPLAY_REQ).size(), 1u);
}

// A replay's losses and the player's own report of the same number never answer for each other.
TEST_F(MailFight, AReplaysLossesAreNotAnOwnReportsOfTheSameNumber) {
    Mail_Combat_List_Detail_Fight_OpenShareFightMail(555);
    protocol::ReplayDetailInfo replay;
    replay.set_replayid(555);
    replay.set_owner(5);
    *replay.mutable_mail() = makeBattle(40, 5, 6, 10, 10, ATK_WIN);
    harness.injectPacket(READ_REPLAY_ACK, replay.SerializeAsString());
    ASSERT_TRUE(PageProbe::isOpen(kMailFightPage));
    PageProbe::press(kMailFightPage, {kMailFightAttacker, kMailSideDetail});
    // The answer as built here names only mail 555 and fighter 5, the same pair the player's own
    // report uses below. Which kind of report it belongs to has to come from what was open when it
    // arrived.
    protocol::FightMailAck losses;
    losses.set_mailid(555);
    losses.set_fighterid(5);
    losses.add_part()->set_name("Replay");
    harness.injectPacket(FIGHT_MAIL_DETAIL_ACK, losses.SerializeAsString());
    ASSERT_TRUE(PageProbe::isOpen(kMailFightDetailPage));
    UI_ClosePageLayerByName(kMailFightDetailPage);
    UI_ClosePageLayerByName(kMailFightPage);

    open(makeBattle(555, 5, 6, 10, 10, ATK_WIN));  // the player's own mail 555
    // The lookup follows the report now open, so the replay's stored losses are not found for the
    // own report.
    EXPECT_EQ(Mail_Combat_List_Detail_Fight_GetFightDetailInfo(555, 5), nullptr);
    PageProbe::press(kMailFightPage, {kMailFightAttacker, kMailSideDetail});
    const auto asks = harness.sentAs<protocol::FightMailReq>(FIGHT_MAIL_DETAIL);
    ASSERT_EQ(asks.size(), 2u);  // asked, not answered from the replay's losses
    EXPECT_EQ(asks[1].type(), 0);
}

// A saved report cannot be saved again, so that button is hidden. Delete names the saved box in
// its request and closes the page without waiting for an answer; none is injected here.
TEST_F(MailFight, SavedBoxHidesSaveAndDeleteClosesAtOnce) {
    open(makeBattle(1, 1001, 2002, 10, 10, ATK_WIN), SAVEBOX);
    EXPECT_FALSE(PageProbe::visible(kMailFightPage, kMailFightSave));
    PageProbe::press(kMailFightPage, kMailFightDelete);
    auto del = harness.sentAs<protocol::MailReqInfo>(DELETE_MAIL_REQ);
    ASSERT_EQ(del.size(), 1u);
    EXPECT_EQ(del[0].subtype(), SAVEBOX);
    EXPECT_FALSE(PageProbe::isOpen(kMailFightPage));
}

// The page code finds its nodes by tag, so a tag that is lost or changes its kind in a layout
// would break it. The entry kMailSideDetail + 9 covers the last of the face pictures.
TEST_F(MailFight, LayoutHoldsItsTags) {
    PageProbe::expectLayoutKinds(kMailFightPage,
                                 {{{kMailFightSave, kMailFightSaveLabel}, "Text"},
                                  {{kMailFightDelete}, "Button"},
                                  {{kMailFightShare}, "Button"},
                                  {{kMailFightHeader, kMailFightHeaderGoTo}, "Button"},
                                  {{kMailFightHeader, kMailFightHeaderTitle}, "Text"},
                                  {{kMailFightResultBack}, "ImageView"},
                                  {{kMailFightResCoin, kMailFightResAmount}, "Text"},
                                  {{kMailFightDefender, kMailSideRowTitle}, "Text"},
                                  {{kMailFightDefender, kMailSideDetail}, "Button"},
                                  {{kMailFightAttacker, kMailSideDetail + 9}, "ImageView"},
                                  {{kMailFightAttacker, kMailSidePortrait}, "ImageView"}});
    PageProbe::expectLayoutKinds(kMailFightDetailPage,
                                 {{{kMailLossBack}, "Button"},
                                  {{kMailLossList}, "ListView"},
                                  {{kMailLossPlayer, kMailLossTroopList}, "ListView"},
                                  {{kMailLossTroopRow, kMailLossRowDead}, "Text"},
                                  {{kMailLossEmpty, kMailLossEmptyText}, "Text"}});
}

TEST_F(MailFight, OneFaceShowsThePortraitAndTheSpecialFightersTheirOwnPictures) {
    const auto portrait = [](int side) {
        return dynamic_cast<engine::ImageView*>(
            PageProbe::widget(kMailFightPage, {side, kMailSidePortrait}));
    };
    // These fighters are known by fixed ids instead of player accounts, so their picture is chosen
    // by id and not from the icon number in the report.
    const struct {
        int64_t attacker;
        const char* picture;
    } cases[] = {{PERSIAN_INVASION_UID, "ui_icon_head_PersianSoldiers.png"},
                 {TEMPLE_REBEL, "icon_H_MonsterGuardian.png"},
                 {BOSS_REBEL, "ui_mail_WorldBoss.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attacker);
        open(makeBattle(1, c.attacker, 1001, 10, 10, ATK_WIN));
        ASSERT_NE(portrait(kMailFightAttacker), nullptr);
        EXPECT_TRUE(portrait(kMailFightAttacker)->isVisible());
        EXPECT_EQ(portrait(kMailFightAttacker)->getTextureFile(), c.picture);
    }
    // A player's single face is his head icon; a rally shows its faces and no single portrait.
    protocol::OneMail m = makeBattle(1, 5, 1001, 10, 10, ATK_WIN);
    auto* fight = m.mutable_content()->mutable_comreport()->mutable_fight();
    fight->mutable_defender()->set_icon(3);
    // Three participants make the attacker a rally, while the defender has none listed and keeps
    // the single portrait, so both forms are checked on one page.
    for (int i = 0; i < 3; ++i) fight->mutable_attacker()->add_part()->set_userid(100 + i);
    open(m);
    EXPECT_FALSE(portrait(kMailFightAttacker)->isVisible());
    EXPECT_TRUE(PageProbe::visible(kMailFightPage, {kMailFightAttacker, kMailSideDetail + 1}));
    EXPECT_TRUE(portrait(kMailFightDefender)->isVisible());
    EXPECT_EQ(portrait(kMailFightDefender)->getTextureFile(), Util_GetIconImageFile(3));
}

TEST_F(MailFight, TheLossPageShowsHeadingsStarsAndGrowsWithItsRows) {
    // The loss page looks up each army type in this table and leaves out a type without a row, so
    // the table has to be loaded before the answer arrives.
    ASSERT_TRUE(
        loadShippedTable(DataFileWarriorData, "WarriorData.bin", qorex::enDateKeyType_oneKey));
    open(makeBattle(1, 1001, 2002, 10, 10, ATK_WIN));
    protocol::FightMailAck ack;
    ack.set_mailid(1);
    ack.set_fighterid(1001);
    protocol::Participant* one = ack.add_part();
    one->set_name("Atta");
    // Infantry of tier 3, cavalry of tier 4; 99 has no table row: left out.
    for (int type : {12, 14, 99}) {
        protocol::FightArmyLost* lost = one->add_lost();
        lost->set_armytype(type);
        lost->set_armycnt(100);
        lost->set_repaircnt(10);
        lost->set_killedcnt(5);
    }
    ack.add_part()->set_name("Ally");  // no losses: the empty row
    // No button was pressed before this answer: arriving for the open report is enough to open the
    // loss page.
    harness.injectPacket(FIGHT_MAIL_DETAIL_ACK, ack.SerializeAsString());
    ASSERT_TRUE(PageProbe::isOpen(kMailFightDetailPage));
    engine::ListView* players =
        UI_GetListView(PageProbe::page(kMailFightDetailPage), kMailLossList);
    // One block for each participant, also for the one without losses.
    ASSERT_EQ(players->getItems().size(), 2u);
    engine::Widget* block = players->getItem(0);
    engine::Node* top = UI_GetNode(block, kMailLossTop);
    for (auto [tag, shown] : {std::pair{kMailLossTroopsHeading, "Troops"},
                              {kMailLossWoundedHeading, "Wounded"},
                              {kMailLossDeadHeading, "Killed"}})
        EXPECT_EQ(PageProbe::textOf(UI_GetNode(top, tag)), shown) << tag;
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(block, kMailLossColumnTroops)), "Troops");
    // Only the types found in the table are added up: 12 and 14 bring 100 each, and the 100 of
    // type 99 would have made it 300.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(top, kMailLossTroopsValue)), "200");
    engine::ListView* troops = UI_GetListView(block, kMailLossTroopList);
    ASSERT_EQ(troops->getItems().size(), 2u);
    for (auto [row, level] : {std::pair{0, 3}, {1, 4}}) {
        auto* star = UI_GetImageView(troops->getItem(row), kMailLossRowStar);
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->getTextureFile(), CommUIFunc_GetSoldierStartIconByStarLv(level));
    }
    // Two rows make a block taller than one empty row's.
    engine::Widget* empty = players->getItem(1);
    EXPECT_GT(block->getContentSize().height, empty->getContentSize().height);
    // A block is exactly its top part plus its troop list. The list therefore has to be sized to
    // its rows before the block is, or neighbouring blocks would overlap or leave gaps.
    EXPECT_FLOAT_EQ(block->getContentSize().height,
                    troops->getContentSize().height + top->getContentSize().height);
}

}  // namespace
}  // namespace polis::test
