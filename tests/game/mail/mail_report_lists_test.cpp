// The system, monster and resource report lists: the system rows by kind with their awards and
// collect button, claiming an attachment once and only on a success answer, the monster cards'
// troop pairs, damage shares and rewards, the resource cards' wording and bonus rows, the "more"
// row kept last, and the layouts.
#include "CProto1.pb.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/mail/Mail_Monster_List.h"
#include "game/ui/mail/Mail_Res_List.h"
#include "game/ui/mail/Mail_Sys_List.h"
#include "game/ui/mail/ReportRows.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CMailInfo.h"
#include "tests/game/mail/MailTestSupport.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace polis::test {
namespace {

using mail::kAwardLeftCaption;
using mail::kAwardLeftCount;
using mail::kAwardLeftIcon;
using mail::kAwardRightCaption;
using mail::kAwardRightCount;
using mail::kAwardRightIcon;
using mail::kMailListBack;
using mail::kMailListBackPanel;
using mail::kMailListEmptyText;
using mail::kMailListMoreButton;
using mail::kMailListMoreLabel;
using mail::kMailListRow;
using mail::kMailListTitle;
using mail::kMailListView;
using mail::kTroopLeftCount;
using mail::kTroopLeftIcon;
using mail::kTroopRightCount;
using mail::kTroopRightIcon;
using mail::kTroopRightStar;

// Gives the n items the amounts 1 to n under one id, so a row's text tells which item it shows:
// three items read "x1,x2" and then "x3,-". With n at 0 the field stays empty.
void addItems(google::protobuf::RepeatedPtrField<protocol::ProItemInfo>* into, int n) {
    for (int i = 0; i < n; ++i) {
        protocol::ProItemInfo* item = into->Add();
        item->set_id(59);
        item->set_amount(i + 1);
    }
}

// gtest builds a new fixture for each test, so the harness is constructed anew before SetUp runs.
// The static helpers find widgets by page name and tag on each call, so they can be called again
// after a packet has changed the page.
class MailReportLists : public ::testing::Test {
  protected:
    // A fatal assertion here makes gtest skip the test body, so a table that fails to load is
    // reported as such and not as a string of wrong texts.
    void SetUp() override {
        ASSERT_TRUE(
            loadShippedTable(qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text));
        ASSERT_TRUE(
            loadShippedTable(DataFileWarriorData, "WarriorData.bin", qorex::enDateKeyType_oneKey));
        // Source of the enemy names in the monster titles: config id 901 gives "Cyclops", while an
        // id without a row leaves the name blank.
        ASSERT_TRUE(loadShippedTable(DataFileTypePVEEnemy, "PVEEnemyData.bin",
                                     qorex::enDateKeyType_oneKey));
        ASSERT_TRUE(loadShippedTable(DataFileItem));
    }
    // Delivers the mails as one list answer, that is, as one page of the category. The split into
    // calls matters: five mails in one call count as a full page and bring the "more" row, while
    // five calls with one mail each do not.
    void inject(int category, std::initializer_list<protocol::OneMail> mails) {
        harness.injectPacket(GET_MAIL_LIST_ACK, listAck(category, mails));
    }
    static engine::ListView* list(const char* page) {
        return UI_GetListView(PageProbe::page(page), kMailListView);
    }
    // The index counts the widgets the list holds at the moment, not the rows of the whole list.
    // The two agree for short lists read from the top; the long-list test asks getRowWidget for a
    // row number instead. A missing list or an index past the end gives null.
    static engine::Widget* row(const char* page, int index) {
        engine::ListView* l = list(page);
        return l && index < static_cast<int>(l->getItems().size()) ? l->getItem(index) : nullptr;
    }
    // The mail ids of the rows the list shows (the "more" row 0), built in view or not.
    static std::vector<int64_t> rowIds(const char* page) {
        // The name is wrapped in std::string so that the text is compared and not the pointer. A
        // name that matches neither of the first two falls through to the resource page.
        const mail::ListPage& p = std::string(page) == kMailSysPage       ? Mail_Sys_List_Page()
                                  : std::string(page) == kMailMonsterPage ? Mail_Monster_List_Page()
                                                                          : Mail_Res_List_Page();
        std::vector<int64_t> out;
        engine::ListView* l = list(page);
        if (!l) return out;
        // The view and the page each keep a row count, and they must agree. A mismatch is recorded
        // without stopping, so the ids are still returned for the caller's comparison.
        EXPECT_EQ(l->getRowCount(), p.rowCount());
        for (int i = 0; i < p.rowCount(); ++i) out.push_back(p.rowId(i));
        return out;
    }
    static std::string textIn(const engine::Node* parent, int tag) {
        return PageProbe::textOf(UI_GetNode(parent, tag));
    }
    // The inner rows of a card: an award or troop pair as "left,right" ("-" for a hidden
    // slot), any other row as its first text.
    static std::vector<std::string> innerRows(engine::Node* card, int listTag) {
        std::vector<std::string> out;
        engine::ListView* inner = UI_GetListView(card, listTag);
        if (!inner) return out;
        // Only the inner rows that are built are read, in list order, so the expected vectors also
        // fix the order of headings, pairs and notes.
        for (const auto& item : inner->getItems()) {
            engine::Node* r = item.get();
            // The icon's visibility decides whether a slot is in use, so text left in a hidden
            // slot is not reported. The icon node must exist: the branches below test for the left
            // one and rely on the right one being in the same row.
            auto cell = [r](int icon, int count) {
                return UI_GetNode(r, icon)->isVisible() ? textIn(r, count) : std::string("-");
            };
            // The rows carry no kind of their own here, so a row is recognised by which tagged
            // node it contains. Both pair layouts are tried before the single-text rows.
            if (UI_GetNode(r, kAwardLeftIcon))
                out.push_back(cell(kAwardLeftIcon, kAwardLeftCount) + "," +
                              cell(kAwardRightIcon, kAwardRightCount));
            else if (UI_GetNode(r, kTroopLeftIcon))
                out.push_back(cell(kTroopLeftIcon, kTroopLeftCount) + "," +
                              cell(kTroopRightIcon, kTroopRightCount));
            else
                for (int tag : std::initializer_list<int>{
                         kMailMonsterTroopTitleName, kMailMonsterMemberName,
                         kMailMonsterRewardHeadText, kMailMonsterNotKilledText,
                         kMailMonsterNoInfoText, kMailResBonusHeadText})
                    if (UI_GetNode(r, tag)) {
                        // The first tag found names the row, and the break below keeps it to one
                        // string per row. A row with none of these tags adds nothing, which shows
                        // up as a result that is too short.
                        std::string s = textIn(r, tag);
                        // The heading's number is joined even when it is blank, so a report
                        // without a count reads "Defending troops|" and differs from one that
                        // shows a total.
                        if (tag == kMailMonsterTroopTitleName)
                            s += "|" + textIn(r, kMailMonsterTroopTitleNumber);
                        // A member row becomes name, role and share, for example "Ios|Final
                        // blow|33%".
                        if (tag == kMailMonsterMemberName)
                            s += "|" + textIn(r, kMailMonsterMemberRole) + "|" +
                                 textIn(r, kMailMonsterMemberDamage);
                        out.push_back(s);
                        break;
                    }
        }
        return out;
    }
    Harness harness;
};

// A custom mail carries its own title and content, which the row shows word for word. The status
// says whether the attachment is still to be collected.
protocol::OneMail custom(int64_t id, int items, int status) {
    protocol::OneMail m = makeMail(id, SYSTEM_CUSTOM_MAIL);
    protocol::SystemCustomMail* c = m.mutable_content()->mutable_sysreport()->mutable_custom();
    c->set_title("Gift");
    c->set_content("For you");
    c->set_status(status);
    addItems(c->mutable_items(), items);
    return m;
}

// Rally and binding rewards share this one message and differ only in the mail's kind. The name is
// set for both, but of the texts expected below only the rally's contains it.
protocol::OneMail common(int64_t id, int kind, int items, int resources, int status) {
    protocol::OneMail m = makeMail(id, kind);
    protocol::SystemCommonMail* c = m.mutable_content()->mutable_sysreport()->mutable_common();
    c->set_name("Ios");
    c->set_status(status);
    addItems(c->mutable_items(), items);
    for (int i = 0; i < resources; ++i) {
        protocol::SimpleRes* r = c->add_resinfo();
        r->set_type(RES_WOOD);
        // Amounts are 1000, 2000 and so on. They are shown without the "x" of the items, so a
        // resource cannot be mistaken for an item in the expected pairs.
        r->set_amount(1000 * (i + 1));
    }
    return m;
}

TEST_F(MailReportLists, SystemRowsByKindWithAwardsAndCollectButton) {
    struct Case {
        const char* what;
        protocol::OneMail mail;
        std::string subject, content;
        bool button;
        std::vector<std::string> awards;
    };
    // The cases run in descending mail id, the order in which the list shows them, so case i can
    // be checked against row i.
    const Case cases[] = {
        {"custom, unclaimed",
         custom(9, 3, APPEND_NOT_GET),
         "Gift",
         "For you",
         true,
         {"x1,x2", "x3,-"}},
        {"custom, claimed", custom(8, 1, APPEND_HAVE_GET), "Gift", "For you", false, {"x1,-"}},
        {"custom without items has no button",
         custom(7, 0, APPEND_NOT_GET),
         "Gift",
         "For you",
         false,
         {}},
        {"rally reward never collects",
         common(6, SYSTEM_RALLY_REWARD, 1, 1, APPEND_NOT_GET),
         "Battle honours",
         "You joined Ios's rally. Here is your reward.",
         false,
         {"x1,-", "1000,-"}},
        {"binding: items, then resources apart",
         common(5, SYSTEM_BIND_REWARD, 3, 2, APPEND_NOT_GET),
         "Account linked",
         "Thank you for linking your account. Here is your reward.",
         true,
         {"x1,x2", "x3,-", "1000,2000"}},
    };
    // One packet per mail: each answer is a short page, so no "more" row (id 0) appears in the ids
    // checked next.
    for (const Case& c : cases) inject(SYSTEM_REPORT, {c.mail});
    // Fatal, because the loop below takes rows by position and would otherwise compare each case
    // with the wrong mail.
    ASSERT_EQ(rowIds(kMailSysPage), (std::vector<int64_t>{9, 8, 7, 6, 5}));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        engine::Widget* r = row(kMailSysPage, static_cast<int>(i));
        // The subject lies inside the top panel and the content directly in the row, so the
        // subject needs one lookup more.
        EXPECT_EQ(textIn(UI_GetNode(r, kMailSysRowTop), kMailSysRowSubject), c.subject);
        EXPECT_EQ(textIn(r, kMailSysRowContent), c.content);
        // The button counts as shown only when both it and the heading that holds it are visible;
        // a row without a button may hide either of them.
        EXPECT_EQ(UI_GetNode(r, kMailSysRowCollect)->isVisible() &&
                      UI_GetNode(r, kMailSysRowAwardHead)->isVisible(),
                  c.button);
        EXPECT_EQ(UI_GetNode(r, kMailSysRowAwards)->isVisible(), !c.awards.empty());
        // Items and resources do not share a pair. Three items and two resources give "x1,x2",
        // "x3,-", "1000,2000", with the odd item's right slot left empty and not filled by the
        // first resource.
        EXPECT_EQ(innerRows(r, kMailSysRowAwards), c.awards);
    }
}

TEST_F(MailReportLists, AnAttachmentIsClaimedOnlyOnASuccessAnswer) {
    inject(SYSTEM_REPORT, {custom(9, 2, APPEND_NOT_GET)});
    engine::Widget* r = row(kMailSysPage, 0);
    ASSERT_NE(r, nullptr);
    // Pressing only sends the request. Nothing is granted until an answer arrives, which is why
    // the answers are injected by hand below.
    PageProbe::press(UI_GetNode(r, kMailSysRowCollect));
    auto sent = harness.sentAs<protocol::GetMailAppendReq>(GET_MAIL_APPEND);
    // Exactly one request must go out for one press, and the check is fatal because the next line
    // reads the first element.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].mailid(), 9);
    // Looks the record up afresh on each call, so it sees the stored mail and not what the row
    // widget happens to show.
    const auto status = [] {
        return Mail_GetMailInfo()->GetMailByID(9, SYSTEM_REPORT)->GetSubParam()->GetInt("Status");
    };

    // A refusal grants nothing: the mail stays claimable and no reward shows.
    protocol::GetMailAppendAck ack;
    // This answer object is used twice: first as a refusal, then, with another code and items
    // added, as the success for the same mail.
    ack.set_mailid(9);
    ack.set_code(1);
    harness.injectPacket(GET_MAIL_APPEND_ACK, ack.SerializeAsString());
    EXPECT_EQ(status(), APPEND_NOT_GET);
    EXPECT_TRUE(UI_GetNode(r, kMailSysRowCollect)->isVisible());
    EXPECT_FALSE(PageProbe::isOpen(kRewardItemPage));

    // Collected before (another device, a stale page): shown collected, no reward.
    harness.injectPacket(NEW_MAIL_NTF, custom(10, 2, APPEND_NOT_GET).SerializeAsString());
    // Found by mail id and not by position, because the notified mail goes in above mail 9.
    engine::Widget* stale = Mail_Sys_List_Page().findRow(10);
    ASSERT_NE(stale, nullptr);
    ASSERT_TRUE(UI_GetNode(stale, kMailSysRowCollect)->isVisible());
    protocol::GetMailAppendAck before;
    before.set_mailid(10);
    // The third kind of answer: the code equals the "already collected" status. It changes the
    // record and hides the button as a success does, but must not open the reward page.
    before.set_code(APPEND_HAVE_GET);
    harness.injectPacket(GET_MAIL_APPEND_ACK, before.SerializeAsString());
    EXPECT_EQ(Mail_GetMailInfo()->GetMailByID(10, SYSTEM_REPORT)->GetSubParam()->GetInt("Status"),
              APPEND_HAVE_GET);
    EXPECT_FALSE(UI_GetNode(stale, kMailSysRowCollect)->isVisible());
    EXPECT_FALSE(PageProbe::isOpen(kRewardItemPage));

    // Success on a hidden page: the record and the hidden row change, the items show.
    Mail_Sys_List_ClosePage();
    // Mail id 9 is still set from the refusal above, so only the code and the items change. Code 0
    // is the success answer.
    ack.set_code(0);
    addItems(ack.mutable_items(), 2);
    harness.injectPacket(GET_MAIL_APPEND_ACK, ack.SerializeAsString());
    EXPECT_EQ(status(), APPEND_HAVE_GET);
    // The newer mail took the top row: mail 9's row is the second now.
    r = Mail_Sys_List_Page().findRow(9);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(UI_GetNode(r, kMailSysRowCollect)->isVisible());
    EXPECT_TRUE(PageProbe::isOpen(kRewardItemPage));
    // After reopening, the top row is mail 10, collected by the earlier answer; its button must
    // stay hidden when the page is shown again.
    Mail_Sys_List_OpenPage();
    EXPECT_FALSE(UI_GetNode(row(kMailSysPage, 0), kMailSysRowCollect)->isVisible());
}

// A rebel of the shipped enemies: cyclopes.
constexpr int kCyclopsCamp = 901;

// Troops are pairs of army type and count, added in the order given. Type 0 is the total that goes
// into the card's heading; the other types fill the pairs below it.
protocol::OneMail rebelScout(int64_t id, bool exact, bool canGet,
                             std::initializer_list<std::pair<int, int>> troops) {
    protocol::OneMail m = makeMail(id, REPORT_PLAYER_REBEL_SCOUT);
    protocol::RebelScoutReportDetail* d =
        m.mutable_content()->mutable_monreport()->mutable_rebelscout();
    d->mutable_baseinfo()->set_level(12);
    d->mutable_baseinfo()->set_cfgid(kCyclopsCamp);
    // An inexact report puts "~" before its numbers: 1200 reads "~1,200", while an exact 18 reads
    // "18".
    d->set_isexact(exact);
    // When false, the card shows the "could not count" note in place of the numbers, even if
    // troops are present in the message.
    d->set_canget(canGet);
    for (auto [type, count] : troops) {
        protocol::ProArmyInfo* a = d->add_troops();
        a->set_armytype(type);
        a->set_armycount(count);
    }
    return m;
}

// Builds a summary with three fixed members. The parameter `rewards` counts the killer's items
// only, and a config id other than the default lets a test ask for an enemy missing from the
// table.
protocol::OneMail rebelKill(int64_t id, int result, int rewards, int cfg = kCyclopsCamp) {
    protocol::OneMail m = makeMail(id, REPORT_REBEL_SUMMARY);
    protocol::RebelSummaryReportDetailInfo* d =
        m.mutable_content()->mutable_monreport()->mutable_rebelsummary();
    d->mutable_baseinfo()->set_level(12);
    d->mutable_baseinfo()->set_cfgid(cfg);
    d->mutable_baseinfo()->set_result(result);
    // The amounts test the share's rounding and limits: 333 of 1000 is 33%, 999 of 1000 is cut
    // down to 99% and not rounded to 100%, and a maximum of 0 gives 0%. The finder is expected
    // under the same "Attacker" role as the attacker.
    const struct {
        int type;
        const char* name;
        int64_t killed, max;
    } members[] = {{REBEL_PLAYER_KILLER, "Ios", 333, 1000},
                   {REBEL_PLAYER_ATTACKER, "Kleon", 999, 1000},
                   {REBEL_PLAYER_FINDER, "Nobody", 5, 0}};
    for (const auto& mem : members) {
        protocol::RebelSummaryReportMemberInfo* u = d->add_users();
        u->set_type(mem.type);
        u->set_username(mem.name);
        u->set_killedhp(mem.killed);
        u->set_maxhp(mem.max);
        // The killer gets user id 1001, which the tests also set as the account's id, so the
        // killer is the reader of the report.
        u->set_userid(mem.type == REBEL_PLAYER_KILLER ? 1001 : 5);
        // The other members get one item each, which must not appear on the card: only the
        // reader's own rewards are listed.
        addItems(u->mutable_items(), mem.type == REBEL_PLAYER_KILLER ? rewards : 1);
    }
    return m;
}

TEST_F(MailReportLists, MonsterCardsPairTroopsAndShowDamageAndRewards) {
    // Makes the reader the killer of the summaries; the reward rows are chosen by this id.
    qorex::CAccountData::GetInstance()->SetInt64Param("ID", 1001);
    // The first scout covers three things at once: the total of 1200 goes to the heading, 500 and
    // 400 form a pair, and the count of 0 reads "Unknown" beside an empty slot. The last summary
    // uses config id 99, which has no enemy row.
    inject(MONSTER_REPORT, {rebelScout(6, false, true, {{0, 1200}, {1, 500}, {2, 400}, {3, 0}}),
                            rebelScout(5, true, false, {{1, 500}}), rebelScout(4, true, true, {}),
                            rebelKill(3, 1, 3), rebelKill(2, REBEL_SUMMARY_REPORT_FAILED, 0, 99)});
    // Five mails in one answer are a full page, so the "more" row with id 0 follows them. The card
    // table below leaves it out.
    ASSERT_EQ(rowIds(kMailMonsterPage), (std::vector<int64_t>{6, 5, 4, 3, 2, 0}));
    const struct {
        int inner;
        std::vector<std::string> rows;
    } cards[] = {
        {kMailMonsterScoutTroops, {"Defending troops|~1,200", "~500,~400", "Unknown,-"}},
        {kMailMonsterScoutTroops, {"Defending troops|", "Your scouts could not count the troops."}},
        {kMailMonsterScoutTroops, {}},
        {kMailMonsterKillList,
         {"Ios|Final blow|33%", "Kleon|Attacker|99%", "Nobody|Attacker|0%", "Rewards", "x1,x2",
          "x3,-"}},
        {kMailMonsterKillList,
         {"Ios|Final blow|33%", "Kleon|Attacker|99%", "Nobody|Attacker|0%", "Rewards",
          "Your attack failed. Bring more troops next time."}},
    };
    for (size_t i = 0; i < std::size(cards); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(innerRows(row(kMailMonsterPage, static_cast<int>(i)), cards[i].inner),
                  cards[i].rows);
    }
    // The title joins the level, the enemy's name from the table and the wording, so it fails if
    // any of the three is missing.
    engine::Node* scout = UI_GetNode(row(kMailMonsterPage, 0), kMailMonsterScoutHeader);
    EXPECT_EQ(textIn(scout, kMailMonsterScoutTitle), "LV.12 Cyclops Scouting");
    engine::Node* failed = UI_GetNode(row(kMailMonsterPage, 4), kMailMonsterKillHeader);
    // Without an enemy row the name is empty, which leaves two spaces in a row; the card is still
    // built.
    EXPECT_EQ(textIn(failed, kMailMonsterKillTitle), "LV.12  defeated");  // no enemy row
    EXPECT_EQ(textIn(failed, kMailMonsterKillDesc), "Defeat");
    EXPECT_EQ(Mail_Monster_List_DamagePercent(333, 1000), 33);
    // A maximum of zero has to be caught before the division.
    EXPECT_EQ(Mail_Monster_List_DamagePercent(1, 0), 0);
    // Hostile numbers: a product past the 64-bit range, a negative killed amount.
    const int64_t huge = 100'000'000'000'000'000;
    // Here huge is 10^17, and huge times 100 is 10^19, above the signed 64-bit limit of about 9.2
    // * 10^18. Multiplying first would overflow, yet the share must still come out as 50.
    EXPECT_EQ(Mail_Monster_List_DamagePercent(huge, 2 * huge), 50);
    // A negative amount is held at 0 and does not show as a negative percentage.
    EXPECT_EQ(Mail_Monster_List_DamagePercent(-5, 100), 0);
}

protocol::OneMail gathering(int64_t id, bool attackedBack, int items) {
    protocol::OneMail m = makeMail(id, REPORT_COLLECT_RES);
    protocol::CollectResReportDetail* d =
        m.mutable_content()->mutable_resreport()->mutable_collectres();
    // This flag alone chooses between "Attacked while gathering" and "Gathering finished"; the
    // other fields are the same for both.
    d->set_isattackback(attackedBack);
    d->mutable_resinfo()->set_type(RES_WOOD);
    d->mutable_resinfo()->set_amount(2'500'000);
    d->mutable_baseinfo()->mutable_pos()->set_xpos(4);
    d->mutable_baseinfo()->mutable_pos()->set_ypos(5);
    addItems(d->mutable_items(), items);
    return m;
}

TEST_F(MailReportLists, ResourceCardsFollowTheirFlagAndKeepTheMoreRowLast) {
    // Five reports, a full page: the category may hold more.
    inject(RES_REPORT, {gathering(20, true, 3), gathering(19, false, 0), gathering(18, false, 1),
                        gathering(17, false, 0), gathering(16, false, 0)});
    // Id 0 at the end is the "more" row, offered because the page was full.
    ASSERT_EQ(rowIds(kMailResPage), (std::vector<int64_t>{20, 19, 18, 17, 16, 0}));
    engine::Node* flagged = UI_GetNode(row(kMailResPage, 0), kMailResHeader);
    EXPECT_EQ(textIn(flagged, kMailResDesc), "Attacked while gathering");
    EXPECT_EQ(textIn(UI_GetNode(row(kMailResPage, 1), kMailResHeader), kMailResDesc),
              "Gathering finished");
    EXPECT_EQ(textIn(flagged, kMailResPos), "X:4 Y:5");
    // The "Bonus" heading is a row of the inner list, ahead of the pairs. A report without items
    // must have no heading either, which the next check covers.
    EXPECT_EQ(innerRows(row(kMailResPage, 0), kMailResBonusList),
              (std::vector<std::string>{"Bonus", "x1,x2", "x3,-"}));
    EXPECT_TRUE(innerRows(row(kMailResPage, 1), kMailResBonusList).empty());

    // An older page goes in before the "more" row; a short page ends the offer.
    inject(RES_REPORT, {gathering(15, false, 0), gathering(14, false, 0)});
    // Two mails are fewer than a full page, so nothing older is left to fetch: the 0 is gone and
    // 15 and 14 follow 16 directly.
    EXPECT_EQ(rowIds(kMailResPage), (std::vector<int64_t>{20, 19, 18, 17, 16, 15, 14}));
}

// Built cards stand one under the other, each as tall as its own contents, `margin` apart.
void expectCardsStacked(engine::ListView& l, float margin) {
    std::vector<engine::Rect> boxes;
    // The boxes are copied and sorted by position because a list that reuses its widgets need not
    // hold them in screen order.
    for (const auto& item : l.getItems()) boxes.push_back(item->getBoundingBox());
    // Y grows upwards and a box's origin is its lower edge, so the greatest y comes first and the
    // order runs from top to bottom.
    std::sort(boxes.begin(), boxes.end(),
              [](const engine::Rect& a, const engine::Rect& b) { return a.origin.y > b.origin.y; });
    // With a lower card at y 0, 40 high and a margin of 5, the card above must start at 45. Both
    // overlaps and gaps fail. Starting at 1 also means that a list of no or one card checks
    // nothing.
    for (size_t i = 1; i < boxes.size(); ++i)
        EXPECT_EQ(boxes[i - 1].origin.y, boxes[i].origin.y + boxes[i].size.height + margin) << i;
}

TEST_F(MailReportLists, LongListsOfCardsReuseThemAtEachCardsOwnHeight) {
    // The same reader as in the monster card test, so the killer's rewards are shown and the kill
    // cards vary in height with them.
    qorex::CAccountData::GetInstance()->SetInt64Param("ID", 1001);
    // Limit data under which each of the three report lists keeps its 600 cards.
    ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
        DataFileMailLimit,
        "ID\tMaxNum\tRefresh\n" + std::to_string(SYSTEM_REPORT) + "\t600\t20\n" +
            std::to_string(RES_REPORT) + "\t600\t20\n" + std::to_string(MONSTER_REPORT) +
            "\t600\t20\n",
        qorex::enDateKeyType_oneKey, "MailLimitData.bin"));
    // Has to follow the load above and come before the first mails, so that the limit of 600 is in
    // force when they are stored.
    Mail_Main_List_InitLimitData();
    const struct {
        const char* page;
        int category;
        std::function<protocol::OneMail(int64_t)> mail;
    } lists[] = {
        {kMailSysPage, SYSTEM_REPORT,
         [](int64_t id) {
             // Odd ids carry 0 to 6 items, even ids 0 to 2 items and 0 to 4 resources, so
             // neighbouring rows differ in height. Mail 600 has no awards at all, mail 599 has
             // four items.
             return id % 2 ? custom(id, static_cast<int>(id % 7), APPEND_NOT_GET)
                           : common(id, SYSTEM_BIND_REWARD, static_cast<int>(id % 3),
                                    static_cast<int>(id % 5), APPEND_NOT_GET);
         }},
        {kMailMonsterPage, MONSTER_REPORT,
         [](int64_t id) {
             // The remainder picks the card kind, so two scout cards and one kill card alternate
             // and the list has to switch between both layouts while scrolling.
             switch (id % 3) {
                 case 0:
                     // The total of 18 is 5 + 6 + 7 and is given last on purpose of the check at
                     // the end: it must still land in the heading and not in a pair.
                     return rebelScout(id, true, true, {{1, 5}, {2, 6}, {3, 7}, {0, 18}});
                 case 1:
                     return rebelScout(id, true, id % 2 == 0, {});
                 default:
                     // Odd ids are victories and even ids failures, with 0 to 5 rewards. Id 302 is
                     // therefore a failure that still has two items.
                     return rebelKill(id, id % 2 ? 1 : REBEL_SUMMARY_REPORT_FAILED,
                                      static_cast<int>(id % 6));
             }
         }},
        {kMailResPage, RES_REPORT,
         [](int64_t id) { return gathering(id, id % 2 == 0, static_cast<int>(id % 6)); }},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.page);
        protocol::GetMailListAckInfo ack;
        ack.set_subtype(list.category);
        // Ids are added from 600 down to 1, so row n holds mail 600 - n; the checks below rely on
        // this.
        for (int64_t id = 600; id >= 1; --id) *ack.add_list() = list.mail(id);
        harness.injectPacket(GET_MAIL_LIST_ACK, ack.SerializeAsString());
        // The loop variable `list` hides the fixture's method of the same name, so the call needs
        // `this->`.
        engine::ListView* l = this->list(list.page);
        ASSERT_NE(l, nullptr);
        // Exactly 600 rows also means that no "more" row was added; row 599 is the last mail.
        ASSERT_EQ(l->getRowCount(), 600);
        // Far fewer widgets than rows shows that cards are reused and not built for each mail.
        EXPECT_LT(l->getItems().size(), 30u);
        // Down the list and back: copies of tall cards show short ones and the other way round.
        for (int row : {0, 300, 599, 151, 0}) {
            SCOPED_TRACE(row);
            // The jump brings the row into view, and only then is there a widget to ask for by row
            // number.
            l->jumpToRow(row);
            engine::Widget* card = l->getRowWidget(row);
            ASSERT_NE(card, nullptr);
            // Each card keeps its mail id as user data: row 151 must hold mail 449. A reused card
            // that was not bound again would still carry an old id.
            EXPECT_EQ(card->getUserInt64(), 600 - row);
            expectCardsStacked(*l, l->getItemsMargin());
        }
        // The cards' heights add up to the list's: the last ends at its bottom.
        l->jumpToBottom();
        // Row 599 must rest on the content's lower edge. If the heights assumed for cards not yet
        // built did not match their real ones, it would end above or below 0.
        EXPECT_EQ(l->getRowWidget(599)->getBoundingBox().origin.y, 0);
        // The top mail again, of another shape: its card takes its new height.
        protocol::OneMail again = list.mail(599);
        // Contents of mail 599 under id 600. In all three lists this changes the top card's shape;
        // the resource card, for one, goes from no bonus items to five.
        again.mutable_baseinfo()->set_mailid(600);
        harness.injectPacket(NEW_MAIL_NTF, again.SerializeAsString());
        l->jumpToRow(0);
        // The id is already in the list, so the notification replaces that mail and adds no row.
        EXPECT_EQ(l->getRowCount(), 600);
        EXPECT_EQ(l->getRowWidget(0)->getUserInt64(), 600);
        expectCardsStacked(*l, l->getItemsMargin());
        l->jumpToBottom();
        EXPECT_EQ(l->getRowWidget(599)->getBoundingBox().origin.y, 0);
    }
    // A bound card shows its own record: the monster list's kill cards after scout cards.
    engine::ListView* monsters = list(kMailMonsterPage);
    // Rows 298, 299 and 300 hold mails 302, 301 and 300: a kill card, a scout that could not count
    // and a scout with troops, side by side.
    monsters->jumpToRow(298);
    // Failure and rewards are independent: the failure note comes first, and the two items of mail
    // 302 follow it.
    EXPECT_EQ(innerRows(monsters->getRowWidget(298), kMailMonsterKillList),
              (std::vector<std::string>{
                  "Ios|Final blow|33%", "Kleon|Attacker|99%", "Nobody|Attacker|0%", "Rewards",
                  "Your attack failed. Bring more troops next time.", "x1,x2"}));
    EXPECT_EQ(
        innerRows(monsters->getRowWidget(299), kMailMonsterScoutTroops),
        (std::vector<std::string>{"Defending troops|", "Your scouts could not count the troops."}));
    // The total 18 stands in the heading although it was the last troop in the message, and the
    // third type leaves its right slot empty.
    EXPECT_EQ(innerRows(monsters->getRowWidget(300), kMailMonsterScoutTroops),
              (std::vector<std::string>{"Defending troops|18", "5,6", "7,-"}));
}

TEST_F(MailReportLists, LayoutsHoldTheirTags) {
    // Each entry is a path of nested tags from the page down to a node, with the widget kind
    // expected there. A renamed tag or a node moved to another parent fails here by itself.
    PageProbe::expectLayoutKinds(
        kMailSysPage, {{{kMailListTitle}, "Text"},
                       {{kMailListBackPanel, kMailListBack}, "Button"},
                       {{kMailListView}, "ListView"},
                       {{kMailSysEmpty, kMailListEmptyText}, "Text"},
                       {{kMailListRow, kMailSysRowTop, kMailSysRowSubject}, "Text"},
                       {{kMailListRow, kMailSysRowContent}, "Text"},
                       {{kMailListRow, kMailSysRowAwardHead, kMailSysRowCollect}, "Button"},
                       {{kMailListRow, kMailSysRowAwards}, "ListView"},
                       {{kMailListRow, kMailSysRowBack}, "ImageView"},
                       {{kMailSysAwardTemplate, kAwardRightCount}, "Text"},
                       {{kMailSysMoreTemplate, kMailListMoreButton, kMailListMoreLabel}, "Text"}});
    // This page has two card layouts, scout and kill, in place of the single row the other two
    // use, and each has its own inner list to check.
    PageProbe::expectLayoutKinds(
        kMailMonsterPage,
        {{{kMailListView}, "ListView"},
         {{kMailMonsterEmpty, kMailListEmptyText}, "Text"},
         {{kMailMonsterScoutCard, kMailMonsterScoutHeader, kMailMonsterScoutGoTo}, "Button"},
         {{kMailMonsterScoutCard, kMailMonsterScoutTroops}, "ListView"},
         {{kMailMonsterScoutCard, kMailMonsterScoutBack}, "ImageView"},
         {{kMailMonsterKillCard, kMailMonsterKillHeader, kMailMonsterKillDamageHead}, "Text"},
         {{kMailMonsterKillCard, kMailMonsterKillList}, "ListView"},
         {{kMailMonsterTroopPair, kTroopRightStar}, "ImageView"},
         {{kMailMonsterMember, kMailMonsterMemberDamage}, "Text"},
         {{kMailMonsterNotKilled, kMailMonsterNotKilledText}, "Text"},
         {{kMailMonsterRewardPair, kAwardLeftCaption}, "Text"},
         {{kMailMonsterMoreTemplate, kMailListMoreButton}, "Button"}});
    // The row tag is the same as on the system page, but the nodes inside are this page's own, so
    // the paths are checked separately.
    PageProbe::expectLayoutKinds(kMailResPage,
                                 {{{kMailListView}, "ListView"},
                                  {{kMailResEmpty, kMailListEmptyText}, "Text"},
                                  {{kMailListRow, kMailResHeader, kMailResIcon}, "ImageView"},
                                  {{kMailListRow, kMailResHeader, kMailResGoTo}, "Button"},
                                  {{kMailListRow, kMailResBonusList}, "ListView"},
                                  {{kMailResBonusHead, kMailResBonusHeadText}, "Text"},
                                  {{kMailResBonusPair, kAwardRightCaption}, "Text"},
                                  {{kMailResMoreTemplate, kMailListMoreButton}, "Button"}});
}

}  // namespace
}  // namespace polis::test
