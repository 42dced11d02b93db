// The list pages on the shared list mechanics: placement in store order without duplicates, the
// "more" row and empty panel rules, selection and the requests on it, opening a row, the row
// texts of the inbox and the combat list, and the layouts.
#include "CProto1.pb.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Touch.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Combat_List.h"
#include "game/ui/mail/Mail_Inbox_List.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/mail/Mail_Save_List.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "tests/game/mail/MailTestSupport.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace polis::test {
namespace {

using mail::kMailListDelete;
using mail::kMailListDeleteLabel;
using mail::kMailListEmptyText;
using mail::kMailListMoreButton;
using mail::kMailListMoreLabel;
using mail::kMailListOptionBar;
using mail::kMailListRow;
using mail::kMailListSelAll;
using mail::kMailListSelAllLabel;
using mail::kMailListSignRead;
using mail::kMailListTitle;
using mail::kMailListView;
using mail::kMailRowBack;
using mail::kMailRowMark;
using mail::kMailRowSave;
using mail::kMailRowSelect;
using mail::kMailRowTitleBack;
using mail::kMailRowUnsave;
using mail::ListPage;

class MailLists : public ::testing::Test {
  protected:
    void SetUp() override {
        qorex::CAccountData::GetInstance()->SetInt64Param("ID", 1001);
        ASSERT_TRUE(
            loadShippedTable(qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text));
    }
    // Limit data under which the inbox shows `most` mails and keeps them all.
    static void allowInbox(int most) {
        ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
            DataFileMailLimit, "ID\tMaxNum\tRefresh\n1\t" + std::to_string(most) + "\t20\n",
            qorex::enDateKeyType_oneKey, "MailLimitData.bin"));
        Mail_Main_List_InitLimitData();
    }
    static engine::ListView* list(const char* page) {
        return UI_GetListView(PageProbe::page(page), kMailListView);
    }
    // The mail ids of the rows the list shows (the "more" row 0), built in view or not.
    static ListPage& listPage(const char* page) {
        return std::string(page) == kMailInboxPage    ? Mail_Inbox_List_Page()
               : std::string(page) == kMailCombatPage ? Mail_Combat_List_Page()
                                                      : Mail_Save_List_Page();
    }
    static std::vector<int64_t> rowIds(const char* page) {
        const ListPage& p = listPage(page);
        std::vector<int64_t> out;
        engine::ListView* l = list(page);
        if (!l) return out;
        EXPECT_EQ(l->getRowCount(), p.rowCount());
        for (int i = 0; i < p.rowCount(); ++i) out.push_back(p.rowId(i));
        return out;
    }
    void inject(int category, std::initializer_list<protocol::OneMail> mails) {
        harness.injectPacket(GET_MAIL_LIST_ACK, listAck(category, mails));
    }
    void notify(const protocol::OneMail& mail) {
        harness.injectPacket(NEW_MAIL_NTF, mail.SerializeAsString());
    }
    static protocol::OneMail inbox(int64_t id) { return makeMail(id, INBOX_RECIVED_PLAYER); }
    Harness harness;
};

TEST_F(MailLists, LayoutsHoldEveryTagTheirPagesUse) {
    PageProbe::expectLayoutKinds(kMailMainPage, {{{kMailMainTitle}, "Text"},
                                                 {{kMailMainSaveBox}, "Button"},
                                                 {{kMailMainList}, "ListView"},
                                                 {{kMailMainHeading, kMailMainHeadingText}, "Text"},
                                                 {{kMailMainRow, kMailMainRowIcon}, "ImageView"},
                                                 {{kMailMainRow, kMailMainRowName}, "Text"},
                                                 {{kMailMainRow, kMailMainRowBadge}, "ImageView"},
                                                 {{kMailMainRow, kMailMainRowCount}, "Text"},
                                                 {{kMailMainRow, kMailMainRowOpen}, "Button"},
                                                 {{305, 30}, "Button"}});
    for (auto [page, more, empty, open, light] : {std::tuple{kMailInboxPage, 1498, 439, 333, 981},
                                                  {kMailCombatPage, 1554, 10000, 1586, 208}}) {
        PageProbe::expectLayoutKinds(page,
                                     {{{kMailListTitle}, "Text"},
                                      {{kMailListView}, "ListView"},
                                      {{kMailListOptionBar, kMailListSelAll}, "Button"},
                                      {{kMailListOptionBar, kMailListSelAllLabel}, "Text"},
                                      {{kMailListOptionBar, kMailListSignRead}, "Button"},
                                      {{kMailListOptionBar, kMailListDelete}, "Button"},
                                      {{kMailListOptionBar, kMailListDeleteLabel}, "Text"},
                                      {{empty, kMailListEmptyText}, "Text"},
                                      {{more, kMailListMoreButton, kMailListMoreLabel}, "Text"},
                                      {{kMailListRow, kMailRowSelect}, "Button"},
                                      {{kMailListRow, kMailRowMark}, "ImageView"},
                                      {{kMailListRow, kMailRowSave}, "Button"},
                                      {{kMailListRow, kMailRowUnsave}, "Button"},
                                      {{kMailListRow, open}, "Button"},
                                      {{kMailListRow, kMailRowBack}, "ImageView"},
                                      {{kMailListRow, kMailRowTitleBack}, "ImageView"},
                                      {{kMailListRow, 264}, "Text"},
                                      {{kMailListRow, 539}, "Text"},
                                      {{kMailListRow, 210}, "Text"},
                                      {{kMailListRow, light}, "Text"},
                                      {{305, 30}, "Button"}});
    }
}

TEST_F(MailLists, RowsFollowTheStoreWithoutDuplicates) {
    struct Case {
        const char* what;
        std::function<void(MailLists&)> act;
        std::vector<int64_t> rows;
    };
    // One page of 20 on the server: has-more stays and the "more" row (0) closes the list.
    auto page = [](int64_t from) {
        protocol::GetMailListAckInfo ack;
        ack.set_subtype(INBOX);
        for (int64_t id = from; id > from - 20; --id) *ack.add_list() = makeMail(id, 155);
        return ack.SerializeAsString();
    };
    harness.injectPacket(GET_MAIL_LIST_ACK, page(100));  // opens the inbox page
    ASSERT_TRUE(PageProbe::isOpen(kMailInboxPage));
    std::vector<int64_t> first;
    for (int64_t id = 100; id > 80; --id) first.push_back(id);
    first.push_back(0);
    EXPECT_EQ(rowIds(kMailInboxPage), first);

    // New mails while shown go on top in store order; a repeated one is not duplicated.
    notify(inbox(102));
    notify(inbox(101));
    notify(inbox(101));
    EXPECT_EQ(rowIds(kMailInboxPage).front(), 102);
    EXPECT_EQ(rowIds(kMailInboxPage)[1], 101);
    EXPECT_EQ(rowIds(kMailInboxPage).size(), 23u);

    // Hidden, a new mail waits; reopening adds it once above the kept rows.
    PageProbe::press(PageProbe::widget(kMailInboxPage, {305, 30}));
    notify(inbox(103));
    EXPECT_EQ(rowIds(kMailInboxPage).size(), 23u);
    Mail_Inbox_List_OpenMailPage();
    EXPECT_EQ(rowIds(kMailInboxPage).front(), 103);
    EXPECT_EQ(rowIds(kMailInboxPage).size(), 24u);

    // Older mails go just above the "more" row, in store order; the same page twice adds nothing.
    harness.injectPacket(GET_MAIL_LIST_ACK, page(80));
    harness.injectPacket(GET_MAIL_LIST_ACK, page(80));
    std::vector<int64_t> rows = rowIds(kMailInboxPage);
    ASSERT_EQ(rows.size(), 44u);
    EXPECT_EQ(rows[23], 80);
    EXPECT_EQ(rows[42], 61);
    EXPECT_EQ(rows.back(), 0);

    // Past the show maximum of 50 rows the "more" row goes; the page's mails all show.
    harness.injectPacket(GET_MAIL_LIST_ACK, page(60));
    rows = rowIds(kMailInboxPage);
    EXPECT_EQ(rows.size(), 63u);
    EXPECT_NE(rows.back(), 0);
}

TEST_F(MailLists, MoreRowOnlyUnderAMailRowAndTheEmptyPanel) {
    inject(COMBAT_REPORT, {});  // has-more cleared, nothing held
    ASSERT_TRUE(PageProbe::isOpen(kMailCombatPage));
    EXPECT_TRUE(rowIds(kMailCombatPage).empty());
    EXPECT_TRUE(PageProbe::visible(kMailCombatPage, kMailCombatEmpty));

    // While more may come, an empty list still gets no "more" row.
    Mail_Combat_List_Page().refresh(g_Mail_Main_List_optCreate);
    EXPECT_TRUE(rowIds(kMailCombatPage).empty());
    notify(makeBattle(5, 1001, 2002, 1, 1, ATK_WIN));
    EXPECT_EQ(rowIds(kMailCombatPage), std::vector<int64_t>{5});  // has-more is off now
    EXPECT_FALSE(PageProbe::visible(kMailCombatPage, kMailCombatEmpty));
    protocol::MailReqInfo del;
    del.set_subtype(COMBAT_REPORT);
    del.add_idlist(5);
    harness.injectPacket(DELETE_MAIL_ACK, del.SerializeAsString());
    EXPECT_TRUE(rowIds(kMailCombatPage).empty());
    EXPECT_TRUE(PageProbe::visible(kMailCombatPage, kMailCombatEmpty));
}

TEST_F(MailLists, SelectionSelectAllAndTheRequestsTopRowFirst) {
    inject(INBOX, {inbox(9), inbox(8), inbox(7)});
    engine::ListView* l = list(kMailInboxPage);
    ASSERT_EQ(l->getItems().size(), 3u);
    ListPage& page = Mail_Inbox_List_Page();
    PageProbe::press(UI_GetNode(l->getItem(2), kMailRowSelect));
    PageProbe::press(UI_GetNode(l->getItem(0), kMailRowSelect));
    EXPECT_EQ(page.selectionCount(), 2);
    EXPECT_TRUE(PageProbe::visible(kMailInboxPage, kMailListOptionBar));
    PageProbe::press(UI_GetNode(l->getItem(2), kMailRowSelect));
    EXPECT_EQ(page.selectionCount(), 1);

    // Select-all selects the rest; again it clears everything.
    PageProbe::press(PageProbe::widget(kMailInboxPage, {kMailListOptionBar, kMailListSelAll}));
    EXPECT_EQ(page.selectionCount(), 3);
    PageProbe::press(PageProbe::widget(kMailInboxPage, {kMailListOptionBar, kMailListSelAll}));
    EXPECT_EQ(page.selectionCount(), 0);
    EXPECT_FALSE(PageProbe::visible(kMailInboxPage, kMailListOptionBar));

    // Delete and mark-read send the selected ids top row first and clear at once.
    for (int command : {DELETE_MAIL_REQ, MARK_MAIL_READED_REQ}) {
        PageProbe::press(UI_GetNode(l->getItem(2), kMailRowSelect));
        PageProbe::press(UI_GetNode(l->getItem(0), kMailRowSelect));
        PageProbe::press(PageProbe::widget(
            kMailInboxPage, {kMailListOptionBar,
                             command == DELETE_MAIL_REQ ? kMailListDelete : kMailListSignRead}));
        auto sent = harness.sentAs<protocol::MailReqInfo>(command);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].subtype(), INBOX);
        EXPECT_EQ(std::vector<int64_t>(sent[0].idlist().begin(), sent[0].idlist().end()),
                  (std::vector<int64_t>{9, 7}));
        EXPECT_EQ(page.selectionCount(), 0);
        EXPECT_EQ(l->getItems().size(), 3u);  // rows change with the answer only
    }

    // Closing clears the selection; reopening shows none.
    PageProbe::press(UI_GetNode(l->getItem(1), kMailRowSelect));
    PageProbe::press(PageProbe::widget(kMailInboxPage, {305, 30}));
    Mail_Inbox_List_OpenMailPage();
    EXPECT_EQ(page.selectionCount(), 0);
    EXPECT_FALSE(UI_GetNode(l->getItem(1), kMailRowMark)->isVisible());
    EXPECT_FALSE(PageProbe::visible(kMailInboxPage, kMailListOptionBar));
}

TEST_F(MailLists, EveryMailRowIsSelectedByATapOnItsBoxInsideTheRow) {
    struct Case {
        const char* what;
        int category;
        const char* page;
        protocol::OneMail mail;
    };
    // Each page opens on top of the one before; the saved box gets a report, then a mail.
    const Case cases[] = {
        {"inbox", INBOX, kMailInboxPage, inbox(9)},
        {"combat", COMBAT_REPORT, kMailCombatPage, makeBattle(8, 1001, 2002, 1, 1, ATK_WIN)},
        {"saved report", SAVEBOX, kMailSavePage, makeBattle(7, 1001, 2002, 1, 1, ATK_WIN)},
        {"saved inbox mail", SAVEBOX, kMailSavePage, inbox(6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inject(c.category, {c.mail});
        const int64_t id = c.mail.baseinfo().mailid();
        ListPage& page = listPage(c.page);
        engine::Widget* row = page.findRow(id);
        ASSERT_NE(row, nullptr);
        auto* box = dynamic_cast<engine::Widget*>(UI_GetNode(row, kMailRowSelect));
        ASSERT_NE(box, nullptr);
        // Drawn inside its row, and nothing of the row lies over its centre.
        EXPECT_TRUE(row->hitTest(box->getWorldCenter()));
        EXPECT_EQ(PageProbe::whyNotPressable(box), "");
        ASSERT_TRUE(PageProbe::press(box));
        EXPECT_TRUE(page.isSelected(id));
        EXPECT_TRUE(UI_GetNode(row, kMailRowMark)->isVisible());
        EXPECT_TRUE(PageProbe::visible(c.page, kMailListOptionBar));
        EXPECT_TRUE(harness.sentAs<protocol::ReadMailReqInfo>(READ_MAIL_REQ).empty());
        page.clearSelect();
    }
}

TEST_F(MailLists, OpeningAnUncachedRowAsksWithItsCategoryAndTheReadShowsOnRebuild) {
    inject(INBOX, {makeMail(9, INBOX_SYSTEM_MAIL)});
    engine::ListView* l = list(kMailInboxPage);
    PageProbe::press(UI_GetNode(l->getItem(0), kMailInboxRowOpen));
    PageProbe::press(UI_GetNode(l->getItem(0), kMailInboxRowOpen));
    auto asks = harness.sentAs<protocol::ReadMailReqInfo>(READ_MAIL_REQ);
    ASSERT_EQ(asks.size(), 2u);  // every tap while uncached
    EXPECT_EQ(asks[0].mailid(), 9);
    EXPECT_EQ(asks[0].subtype(), INBOX);

    protocol::ReadMailAckInfo read;
    read.set_subtype(INBOX);
    *read.mutable_mailcontent() = makeMail(9, INBOX_SYSTEM_MAIL);
    harness.injectPacket(READ_MAIL_ACK, read.SerializeAsString());
    auto* back = dynamic_cast<engine::Widget*>(UI_GetNode(l->getItem(0), kMailRowBack));
    EXPECT_TRUE(back->isGray());

    // A page built anew from the store draws the mail read.
    UI_ClosePageLayerByName(kMailInboxPage);
    PageProbe::frame(1);
    Mail_Inbox_List_OpenMailPage();
    l = list(kMailInboxPage);
    ASSERT_EQ(l->getItems().size(), 1u);
    back = dynamic_cast<engine::Widget*>(UI_GetNode(l->getItem(0), kMailRowBack));
    EXPECT_TRUE(back->isGray());
}

TEST_F(MailLists, InboxRowTexts) {
    protocol::OneMail player = inbox(9);
    player.mutable_inboxcontent()->set_sendername("Ione");
    player.mutable_inboxcontent()->set_senderabbr("HOP");
    player.mutable_inboxcontent()->set_title("Hello");
    player.mutable_inboxcontent()->set_content("Come");
    protocol::OneMail bare = inbox(8);
    bare.mutable_inboxcontent()->set_sendername("Kleon");
    protocol::OneMail table = makeMail(7, INBOX_SYSTEM_MAIL);
    protocol::InBoxMailContent* t = table.mutable_inboxcontent();
    t->set_istable(true);
    t->set_sendername("LC_MAIL_Mail_classification_1");
    t->set_title("LC_OTHER_Army_Trained_Tips");
    t->set_content("LC_MAIL_Mail_Honor_1");
    t->add_titlepara("A");  // no second value: its placeholder stays
    t->add_contentpara("x");
    inject(INBOX, {player, bare, table});
    engine::ListView* l = list(kMailInboxPage);
    auto text = [&](int row, int tag) {
        return PageProbe::textOf(UI_GetNode(l->getItem(row), tag));
    };
    EXPECT_EQ(text(0, kMailInboxRowSender), "(HOP)Ione");
    EXPECT_EQ(text(0, kMailInboxRowTitle), "Hello");
    EXPECT_EQ(text(0, kMailInboxRowSummary), "Come...");
    EXPECT_EQ(text(1, kMailInboxRowSender), "Kleon");
    EXPECT_EQ(text(2, kMailInboxRowSender), "System");
    EXPECT_EQ(text(2, kMailInboxRowTitle), "A [p2] trained.");
    // The summary is cut to its first 25 characters.
    EXPECT_EQ(text(2, kMailInboxRowSummary), "You joined x's rally. Her...");
}

TEST_F(MailLists, CombatRowTextsByKindAndRole) {
    struct Case {
        const char* what;
        protocol::OneMail mail;
        std::string title, outcome;
    };
    auto battle = [](int64_t id, int64_t a, int64_t d, int isAttack, int result, std::string abbr) {
        protocol::OneMail m = makeBattle(id, a, d, 1, 1, result);
        m.mutable_fightcontent()->set_isattack(isAttack);
        m.mutable_fightcontent()->set_alliancename(abbr);
        return m;
    };
    protocol::OneMail scout = makeMail(4, REPORT_PLAYER_SCOUT);
    scout.mutable_fightcontent()->set_enemyname("Ione");
    scout.mutable_fightcontent()->set_result(SCOUT_SUCC);
    protocol::OneMail other = makeMail(3, REPORT_PLAYER_REFORCE);
    const Case cases[] = {
        {"my attack lost", battle(9, 1001, 2002, 1, DEF_WIN, ""), "Me VS Defo", "Defeat"},
        {"my defence held", battle(8, 2002, 1001, 0, DEF_WIN, "HOP"), "(HOP) Atta VS Me",
         "Victory"},
        {"a battle I joined", battle(7, 5, 6, 1, ATK_WIN, ""), "Atta VS Defo", "Victory"},
        {"scout", scout, "You scouted Ione", "Scouting succeeded"},
        {"no page", other, "", ""},
    };
    for (const Case& c : cases) notify(c.mail);
    Mail_Combat_List_OpenMailPage();
    engine::ListView* l = list(kMailCombatPage);
    ASSERT_EQ(l->getItems().size(), std::size(cases) + 1);  // and the "more" row
    for (size_t i = 0; i < std::size(cases); ++i) {
        engine::Node* row = l->getItem(static_cast<int>(i));
        EXPECT_EQ(PageProbe::textOf(UI_GetNode(row, kMailCombatRowTitle)), cases[i].title)
            << cases[i].what;
        EXPECT_EQ(PageProbe::textOf(UI_GetNode(row, kMailCombatRowOutcome)), cases[i].outcome)
            << cases[i].what;
    }
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(l->getItem(4), kMailCombatRowPos)), "Location: X:0 Y:0");
}

TEST_F(MailLists, SavedBoxPlacesInsertsAndReachesPastItsFirstPage) {
    // A full first page of 50 (inbox and combat mixed, even ids 200 down to 102).
    protocol::GetMailListAckInfo ack;
    ack.set_subtype(SAVEBOX);
    for (int64_t id = 200; id > 100; id -= 2)
        *ack.add_list() = makeMail(id, id % 4 == 0 ? INBOX_RECIVED_PLAYER : REPORT_PLAYER_BATTLE);
    harness.injectPacket(GET_MAIL_LIST_ACK, ack.SerializeAsString());
    ASSERT_TRUE(PageProbe::isOpen(kMailSavePage));
    std::vector<int64_t> rows = rowIds(kMailSavePage);
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_EQ(rows.back(), 0);  // more stays offered: the next page is reachable
    // Saved rows show no stars.
    engine::Node* first = list(kMailSavePage)->getItem(0);
    EXPECT_FALSE(UI_GetNode(first, kMailRowSave)->isVisible());
    EXPECT_FALSE(UI_GetNode(first, kMailRowUnsave)->isVisible());

    // A mail saved now goes before the first lower id, also while the page is hidden.
    PageProbe::press(PageProbe::widget(kMailSavePage, {305, 30}));
    protocol::SaveMailAckInfo saved;
    saved.set_mailid(171);
    saved.set_action(true);
    *saved.mutable_mailcontent() = makeMail(171, INBOX_RECIVED_PLAYER);
    harness.injectPacket(SAVE_MAIL_ACK, saved.SerializeAsString());
    rows = rowIds(kMailSavePage);
    auto at = std::find(rows.begin(), rows.end(), 171);
    ASSERT_NE(at, rows.end());
    EXPECT_EQ(*(at - 1), 172);
    EXPECT_EQ(*(at + 1), 170);

    // The next page comes through "more" and lands above the "more" row.
    Mail_Save_List_OpenMailPage();
    Mail_Main_List_RequestPage(SAVEBOX);
    EXPECT_EQ(harness.sentAs<protocol::GetMailListReqInfo>(GET_MAIL_LIST_REQ).back().startid(),
              102);
    harness.injectPacket(GET_MAIL_LIST_ACK, listAck(SAVEBOX, {makeMail(90, REPORT_PLAYER_BATTLE)}));
    rows = rowIds(kMailSavePage);
    EXPECT_EQ(rows.back(), 90);  // a short page ends the paging: the "more" row goes

    // Delete sends the selected ids top-down under the saved box.
    engine::ListView* l = list(kMailSavePage);
    PageProbe::press(UI_GetNode(l->getItem(3), kMailRowSelect));
    PageProbe::press(UI_GetNode(l->getItem(1), kMailRowSelect));
    EXPECT_TRUE(PageProbe::visible(kMailSavePage, kMailListOptionBar));
    PageProbe::press(PageProbe::widget(kMailSavePage, {kMailListOptionBar, kMailListDelete}));
    auto del = harness.sentAs<protocol::MailReqInfo>(DELETE_MAIL_REQ);
    ASSERT_EQ(del.size(), 1u);
    EXPECT_EQ(del[0].subtype(), SAVEBOX);
    EXPECT_EQ(std::vector<int64_t>(del[0].idlist().begin(), del[0].idlist().end()),
              (std::vector<int64_t>{rows[1], rows[3]}));
    EXPECT_EQ(Mail_Save_List_Page().selectionCount(), 0);
}

// A long inbox: mails `count` down to 1, each titled "Mail <id>", in one page answer.
std::string longInbox(int count) {
    protocol::GetMailListAckInfo ack;
    ack.set_subtype(INBOX);
    for (int64_t id = count; id >= 1; --id) {
        protocol::OneMail m = makeMail(id, INBOX_RECIVED_PLAYER);
        m.mutable_inboxcontent()->set_title("Mail " + std::to_string(id));
        *ack.add_list() = m;
    }
    return ack.SerializeAsString();
}

// What every built row of the inbox shows against the marks the mails hold: its title, the
// selection mark, the read look and the saved star.
void expectBuiltInboxRows(const engine::ListView& l, const std::set<int64_t>& selected,
                          const std::set<int64_t>& read, const std::set<int64_t>& saved) {
    for (const auto& item : l.getItems()) {
        const int64_t id = item->getUserInt64();
        SCOPED_TRACE(id);
        EXPECT_EQ(PageProbe::textOf(UI_GetNode(item.get(), kMailInboxRowTitle)),
                  "Mail " + std::to_string(id));
        EXPECT_EQ(UI_GetNode(item.get(), kMailRowMark)->isVisible(), selected.count(id) > 0);
        EXPECT_EQ(dynamic_cast<engine::Widget*>(UI_GetNode(item.get(), kMailRowBack))->isGray(),
                  read.count(id) > 0);
        EXPECT_EQ(UI_GetNode(item.get(), kMailRowUnsave)->isVisible(), saved.count(id) > 0);
        EXPECT_EQ(UI_GetNode(item.get(), kMailRowSave)->isVisible(), saved.count(id) == 0);
    }
}

TEST_F(MailLists, TheMoreRowCountsAgainstTheShowMaximum) {
    // A show maximum of 50: the rows, the "more" row among them, stay below it.
    for (auto [mails, more] : {std::pair{47, true}, {48, true}, {49, false}, {50, false}}) {
        SCOPED_TRACE(mails);
        PageProbe::freshScreen();
        Mail_Main_List_ClearMailData();
        harness.injectPacket(GET_MAIL_LIST_ACK, longInbox(mails));
        ASSERT_TRUE(PageProbe::isOpen(kMailInboxPage));
        const std::vector<int64_t> rows = rowIds(kMailInboxPage);
        EXPECT_EQ(rows.size(), static_cast<size_t>(mails + (more ? 1 : 0)));
        EXPECT_EQ(rows.back() == 0, more);
    }
}

TEST_F(MailLists, ALongCategoryBuildsTheRowsInViewAndEveryJumpBindsTheMailWithItsMarks) {
    allowInbox(20000);
    harness.injectPacket(GET_MAIL_LIST_ACK, longInbox(20000));
    ASSERT_TRUE(PageProbe::isOpen(kMailInboxPage));
    engine::ListView* l = list(kMailInboxPage);
    ListPage& page = Mail_Inbox_List_Page();
    EXPECT_EQ(l->getRowCount(), 20000);  // past the show maximum: no "more" row
    EXPECT_EQ(page.rowId(19999), 1);
    // 900 high, rows of 120 and 17 apart: seven in view, the margins beyond.
    const size_t most = 7 + 2 + 2 * engine::ListView::kRowMargin;
    EXPECT_LE(l->getItems().size(), most);
    EXPECT_EQ(l->getItem(0)->getUserInt64(), 20000);

    // Marks on rows in view and far out of it: a selection by a tap on its box, a read and a
    // saved mail from the server's answers.
    PageProbe::press(UI_GetNode(l->getItem(2), kMailRowSelect));
    std::set<int64_t> selected{19998}, read{15000, 14999}, saved{10000};
    protocol::MailReqInfo mark;
    mark.set_subtype(INBOX);
    for (int64_t id : read) mark.add_idlist(id);
    harness.injectPacket(MARK_MAIL_READED_ACK, mark.SerializeAsString());
    protocol::SaveMailAckInfo save;
    save.set_mailid(10000);
    save.set_action(true);
    *save.mutable_mailcontent() = makeMail(10000, INBOX_RECIVED_PLAYER);
    harness.injectPacket(SAVE_MAIL_ACK, save.SerializeAsString());

    // Jumps to the read rows, the saved one, the end and back: every built copy shows its own
    // mail, also the copies that showed a marked mail before.
    for (int row : {5000, 10000, 19999, 4998, 0}) {
        SCOPED_TRACE(row);
        l->jumpToRow(row);
        ASSERT_NE(l->getRowWidget(std::min(row, 19993)), nullptr);
        EXPECT_EQ(l->getRowWidget(std::min(row, 19993))->getUserInt64(),
                  20000 - std::min(row, 19993));
        EXPECT_LE(l->getItems().size(), most);
        expectBuiltInboxRows(*l, selected, read, saved);
    }

    // A drag by a row binds the row that comes in below.
    l->jumpToRow(5003);
    EXPECT_EQ(l->getRowWidget(5014), nullptr);
    l->onTouchMoved(engine::Touch{1, {300, 300}, {300, 163}, {300, 163}});
    ASSERT_NE(l->getRowWidget(5014), nullptr);
    EXPECT_EQ(l->getRowWidget(5014)->getUserInt64(), 20000 - 5014);
    expectBuiltInboxRows(*l, selected, read, saved);
}

TEST_F(MailLists, ASelectionScrolledOutAndBackStaysAndTheOptionBarActsOnIt) {
    allowInbox(1000);
    harness.injectPacket(GET_MAIL_LIST_ACK, longInbox(1000));
    engine::ListView* l = list(kMailInboxPage);
    ListPage& page = Mail_Inbox_List_Page();
    PageProbe::press(UI_GetNode(l->getItem(0), kMailRowSelect));
    PageProbe::press(UI_GetNode(l->getItem(3), kMailRowSelect));

    // Out of view the rows are gone, the selection and its bar are not.
    l->jumpToRow(600);
    EXPECT_EQ(page.findRow(1000), nullptr);
    EXPECT_EQ(page.selectionCount(), 2);
    EXPECT_TRUE(PageProbe::visible(kMailInboxPage, kMailListOptionBar));
    // Rows selected out there join them; one unselected again leaves.
    PageProbe::press(UI_GetNode(l->getRowWidget(600), kMailRowSelect));
    PageProbe::press(UI_GetNode(l->getRowWidget(601), kMailRowSelect));
    PageProbe::press(UI_GetNode(l->getRowWidget(601), kMailRowSelect));
    EXPECT_FALSE(UI_GetNode(l->getRowWidget(601), kMailRowMark)->isVisible());

    // Back at the top the rows show their marks; mark-read acts on every selected mail.
    l->jumpToRow(0);
    EXPECT_TRUE(UI_GetNode(page.findRow(1000), kMailRowMark)->isVisible());
    EXPECT_TRUE(UI_GetNode(page.findRow(997), kMailRowMark)->isVisible());
    EXPECT_FALSE(UI_GetNode(page.findRow(999), kMailRowMark)->isVisible());
    ASSERT_TRUE(PageProbe::press(kMailInboxPage, {kMailListOptionBar, kMailListSignRead}));
    auto sent = harness.sentAs<protocol::MailReqInfo>(MARK_MAIL_READED_REQ);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::vector<int64_t>(sent[0].idlist().begin(), sent[0].idlist().end()),
              (std::vector<int64_t>{1000, 997, 400}));
    EXPECT_FALSE(UI_GetNode(page.findRow(1000), kMailRowMark)->isVisible());

    // Select-all reaches the rows never built; the delete answer takes them out.
    PageProbe::press(UI_GetNode(l->getItem(1), kMailRowSelect));
    ASSERT_TRUE(PageProbe::press(kMailInboxPage, {kMailListOptionBar, kMailListSelAll}));
    EXPECT_EQ(page.selectionCount(), 1000);
    ASSERT_TRUE(PageProbe::press(kMailInboxPage, {kMailListOptionBar, kMailListDelete}));
    auto del = harness.sentAs<protocol::MailReqInfo>(DELETE_MAIL_REQ);
    ASSERT_EQ(del.size(), 1u);
    ASSERT_EQ(del[0].idlist_size(), 1000);
    EXPECT_EQ(del[0].idlist(0), 1000);
    EXPECT_EQ(del[0].idlist(999), 1);
    protocol::MailReqInfo gone;
    gone.set_subtype(INBOX);
    for (int64_t id = 1000; id > 2; --id) gone.add_idlist(id);
    harness.injectPacket(DELETE_MAIL_ACK, gone.SerializeAsString());
    EXPECT_EQ(rowIds(kMailInboxPage), (std::vector<int64_t>{2, 1}));
    EXPECT_EQ(l->getItem(0)->getUserInt64(), 2);
}

TEST_F(MailLists, MainPageRowsBadgesAndTheSavedBoxButton) {
    Mail_Main_List_OpenMailPage();
    ASSERT_TRUE(PageProbe::isOpen(kMailMainPage));
    engine::ListView* l = UI_GetListView(PageProbe::page(kMailMainPage), kMailMainList);
    ASSERT_EQ(l->getItems().size(), 6u);
    const int tags[] = {INBOX, -1, SYSTEM_REPORT, RES_REPORT, MONSTER_REPORT, COMBAT_REPORT};
    for (int i = 0; i < 6; ++i) {
        if (tags[i] < 0) continue;
        EXPECT_EQ(l->getItem(i)->getTag(), tags[i]);
        EXPECT_FALSE(UI_GetNode(l->getItem(i), kMailMainRowBadge)->isVisible());
    }
    EXPECT_NE(UI_GetNode(l->getItem(1), kMailMainHeadingText), nullptr);

    protocol::UnreadMailCountNtfInfo ntf;
    auto* e = ntf.add_list();
    e->set_type(INBOX);
    e->set_num(3);
    harness.injectPacket(UNREAD_MAIL_COUNT_NTF, ntf.SerializeAsString());
    EXPECT_TRUE(UI_GetNode(l->getItem(0), kMailMainRowBadge)->isVisible());
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(l->getItem(0), kMailMainRowCount)), "3");

    // A row asks for its category first; the saved-box button for the saved box.
    PageProbe::press(UI_GetNode(l->getItem(5), kMailMainRowOpen));
    PageProbe::press(PageProbe::widget(kMailMainPage, kMailMainSaveBox));
    auto asks = harness.sentAs<protocol::GetMailListReqInfo>(GET_MAIL_LIST_REQ);
    ASSERT_EQ(asks.size(), 2u);
    EXPECT_EQ(asks[0].type(), COMBAT_REPORT);
    EXPECT_EQ(asks[1].type(), SAVEBOX);
}

}  // namespace
}  // namespace polis::test
