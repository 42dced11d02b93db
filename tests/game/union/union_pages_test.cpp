// The alliance's pages: the main page's entries by permission, the manage page, the member list
// with its rank headers, colours and transfer mode, the member window's limits, the permission
// page and the alliance mail.
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/union/union/union.h"
#include "tests/support/PageProbe.h"
#include "tests/support/UnionFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Opens the alliance pages after a join, presses their widgets by tag and checks the rows, texts
// and buttons shown and the requests sent. Rights gate much of what is shown, and they have to be
// derived first: a join that opens the main page does this, otherwise a test calls
// Union_InitPermisson before it opens a page that needs them. Server answers are injected by hand,
// so what happens right after a press is the page's own doing.
class UnionPages : public UnionFixture {
  protected:
    // A missing page or a widget that is not a ListView reads as having no rows. The empty vector
    // is static because the method returns a reference, which must outlive the call.
    const std::vector<engine::NodePtr>& rows(const char* page, int listTag) {
        auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(page, listTag));
        static const std::vector<engine::NodePtr> none;
        return list ? list->getItems() : none;
    }
    std::vector<std::string> texts(const char* page, int listTag, int textTag) {
        std::vector<std::string> out;
        for (const auto& row : rows(page, listTag))
            out.push_back(PageProbe::textOf(UI_GetNode(row.get(), textTag)));
        return out;
    }
    // Buttons carry tag 5000 plus their number, so n = 4 finds 5004. The result is null when the
    // widget there is not a Button.
    engine::Button* windowButton(int n) {
        return dynamic_cast<engine::Button*>(PageProbe::widget(kUnionMemberWindowPage, 5000 + n));
    }
    // Gives false for null or for a node that is not a Widget, so a failed lookup shows up in an
    // assertion on the result. Scrolling first lets the press reach rows below the visible part of
    // a list.
    static bool pressNode(engine::Node* node) {
        auto* w = dynamic_cast<engine::Widget*>(node);
        if (!w) return false;
        PageProbe::scrollIntoView(w);
        return PageProbe::press(w);
    }
};

TEST_F(UnionPages, TheMainPageListsTheEntriesThePlayerMayUse) {
    joinWith(9, {member(9, 5, 1), member(kMe, 1, 1)}, true);
    EXPECT_EQ(rows(kUnionMainPage, 217).size(), 7u);  // no mail without the right
    // The entries are identified by their button tag, not by row position. Number 5 is the one
    // missing here, and it is the mail entry.
    std::vector<int> numbers;
    for (const auto& row : rows(kUnionMainPage, 217))
        for (int n = 1; n <= 8; ++n)
            if (UI_GetButton(row.get(), n)) numbers.push_back(n);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 6, 7, 8}));
    EXPECT_EQ(PageProbe::text(kUnionMainPage, {305, 206}), "(HOP)Hoplites");
    EXPECT_EQ(PageProbe::text(kUnionMainPage, {305, 208}), "2/50");

    Union_Manage(Union_Info());
    EXPECT_EQ(rows(kUnionManagePage, 217).size(), 1u);  // leave only
}

TEST_F(UnionPages, AnOfficerWithRightsSeesTheirEntries) {
    // No call to Union_InitPermisson is needed, since opening the main page derives the six
    // rights. The main page then has eight entries and the manage page six, against seven and one
    // for the plain member above.
    joinWith(kMe,
             {member(kMe, 5, 1,
                     {PERM_CHANGE_ALLIANCE_DESCRIPTION, PERM_CHANGE_ALLIANCE_PROFILE,
                      PERM_DISBAND_ALLIANCE, PERM_MANAGE_INVITE, PERM_SEND_MAIL,
                      PERM_TRANSFER_LEADSHIP})},
             true);
    EXPECT_EQ(rows(kUnionMainPage, 217).size(), 8u);
    Union_Manage(Union_Info());
    EXPECT_EQ(rows(kUnionManagePage, 217).size(), 6u);
}

TEST_F(UnionPages, TheMemberListShowsFiveRankHeadersAndOnlineStates) {
    // A last offline time in the past marks this member as away; the leader, left as member()
    // makes it, shows as online.
    protocol::AllianceMember away = member(3, 1, 10);
    away.set_lastofflinetime(1);
    joinWith(9, {member(9, 5, 100), member(kMe, 1, 20), away});
    Union_Members(false);
    const auto& list = rows(kUnionMemberListPage, 63);
    // Ranks without members keep their header, so a row index is not a member index. The order is
    // header 5 at 0, the leader at 1, headers 4 to 1 at 2 to 5, then the two rank-1 members at 6
    // and 7.
    ASSERT_EQ(list.size(), 8u);  // five headers, three members
    EXPECT_EQ(
        texts(kUnionMemberListPage, 63, 627),
        (std::vector<std::string>{"Rank 5: Leader", "", "Rank 4: Officers", "Rank 3: Veterans",
                                  "Rank 2: Soldiers", "Rank 1: Recruits", "", ""}));
    // Rows in the rank-1 group: own row first by power, its status hidden.
    engine::Node* own = list[6].get();
    engine::Node* other = list[7].get();
    EXPECT_FALSE(UI_GetNode(own, 1197)->isVisible());
    EXPECT_TRUE(UI_GetNode(own, 6600)->isVisible());
    EXPECT_TRUE(UI_GetNode(other, 1197)->isVisible());
    EXPECT_EQ(UI_GetText(other, 1197)->getTextColor(), (engine::Color4B{0x8C, 0x85, 0x7E, 0xFF}));
    auto* leader = list[1].get();
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(leader, 1197)), "Online");
    EXPECT_EQ(UI_GetText(leader, 1197)->getTextColor(), (engine::Color4B{0x2B, 0x9D, 0x43, 0xFF}));
    EXPECT_EQ(UI_GetText(leader, 70)->getTextColor(), (engine::Color4B{0x3D, 0x2F, 0x24, 0xFF}));
    EXPECT_TRUE(UI_GetNode(leader, 71)->isVisible());

    // Touching the own row does nothing.
    ASSERT_TRUE(pressNode(UI_GetNode(own, 100001)));
    EXPECT_FALSE(PageProbe::isOpen(kUnionMemberWindowPage));
    // The touch tag counts members, not rows: places 1 and 2 in the sorted member list give 100001
    // and 100002, although the rows are 6 and 7.
    ASSERT_TRUE(pressNode(UI_GetNode(other, 100002)));
    EXPECT_TRUE(PageProbe::isOpen(kUnionMemberWindowPage));
}

TEST_F(UnionPages, TransferModeConfirmsThenSendsTheNewOwner) {
    joinWith(kMe, {member(kMe, 5, 100, {PERM_TRANSFER_LEADSHIP}), member(4, 2, 10)}, true);
    Union_Transfer();
    const auto& list = rows(kUnionMemberListPage, 63);
    engine::Node* row = nullptr;
    for (const auto& r : list)
        if (UI_GetNode(r.get(), 100001)) row = r.get();
    ASSERT_TRUE(row);
    EXPECT_FALSE(UI_GetNode(row, 69)->isVisible());  // no arrow
    ASSERT_TRUE(pressNode(UI_GetNode(row, 100001)));
    // In this mode a press asks for confirmation instead of opening the member window, and nothing
    // is sent until the box is accepted.
    EXPECT_FALSE(PageProbe::isOpen(kUnionMemberWindowPage));
    EXPECT_EQ(box(), "Hand over the lead to M4?");
    EXPECT_EQ(sentCount(CHANGE_ALLIANCE_OWNER_REQ), 0u);
    ASSERT_TRUE(PageProbe::press(kMessageBoxPage, {1486, 1489}));
    protocol::AllianceSpecUser ask;
    ASSERT_TRUE(lastSent(CHANGE_ALLIANCE_OWNER_REQ, ask));
    EXPECT_EQ(ask.targetid(), 4);
    EXPECT_FALSE(ask.has_option());
    // The main page closes on sending; no server answer has been injected at this point.
    settle();
    EXPECT_FALSE(PageProbe::isOpen(kUnionMainPage));
}

TEST_F(UnionPages, TheMemberWindowEnablesActionsByRightAndRank) {
    joinWith(9, {member(9, 5, 1), member(kMe, 4, 1, {PERM_MANAGE_RANK, PERM_KICKOUT}),
                 member(2, 2, 1), member(3, 3, 1), member(4, 4, 1), member(1, 1, 1)});
    Union_InitPermisson();
    struct Case {
        int64_t target;
        std::vector<bool> enabled;  // buttons 1 to 6
    };
    // Button 4 promotes, 5 demotes and 6 removes. Promotion needs the new rank to stay below the
    // player's 4: rank 2 may become 3, but rank 3 may not become 4. Button 2 is off for all four
    // targets.
    for (const Case& c : {
             Case{2, {true, false, true, true, true, true}},
             Case{3, {true, false, true, false, true, true}},    // promote stops below own rank
             Case{4, {true, false, true, false, false, false}},  // same rank
             Case{1, {true, false, true, true, false, true}},    // rank 1 cannot go lower
         }) {
        SCOPED_TRACE(c.target);
        PageProbe::freshScreen();
        for (const auto& m : Union_Members_List())
            if (m.userid() == c.target) Union_MemberWindow(m);
        for (int n = 1; n <= 6; ++n) {
            ASSERT_TRUE(windowButton(n));
            EXPECT_EQ(windowButton(n)->isEnabled(), c.enabled[static_cast<size_t>(n - 1)]) << n;
        }
    }
    PageProbe::freshScreen();
    for (const auto& m : Union_Members_List())
        if (m.userid() == 2) Union_MemberWindow(m);  // rank 2
    ASSERT_TRUE(PageProbe::press(kUnionMemberWindowPage, 5004));
    protocol::AllianceModRankInfo ask;
    ASSERT_TRUE(lastSent(ALLIANCE_MOD_RANK_REQ, ask));
    EXPECT_EQ(ask.targetid(), 2);
    // The request carries the resulting rank, 2 + 1 = 3, not a step up or down.
    EXPECT_EQ(ask.newrank(), 3);
    EXPECT_FALSE(ask.has_option());
    settle();
    EXPECT_FALSE(PageProbe::isOpen(kUnionMemberWindowPage));
}

TEST_F(UnionPages, KickAsksFirstThenSendsTheMember) {
    joinWith(9, {member(9, 5, 1), member(kMe, 4, 1, {PERM_KICKOUT}), member(2, 2, 1)});
    Union_InitPermisson();
    Union_MemberWindow(Union_Members_List()[2]);
    ASSERT_TRUE(PageProbe::press(kUnionMemberWindowPage, 5006));
    EXPECT_EQ(sentCount(KICK_ALLIANCE_REQ), 0u);
    // This box is confirmed with tag 1487, while the leave and transfer boxes use 1489.
    ASSERT_TRUE(PageProbe::press(kMessageBoxPage, {1486, 1487}));
    protocol::AllianceSpecUser ask;
    ASSERT_TRUE(lastSent(KICK_ALLIANCE_REQ, ask));
    EXPECT_EQ(ask.targetid(), 2);
}

TEST_F(UnionPages, ThePermissionPageEditsACopyForTheOwnerOnly) {
    // The player is the owner, and sorting puts member 3 at index 1 and member 2 at index 2. No
    // rank lists have arrived yet, which decides what the edit mode can show.
    joinWith(kMe, {member(kMe, 5, 1), member(3, 3, 1, {PERM_SEND_MAIL, PERM_KICKOUT}),
                   member(2, 2, 1, {PERM_VIEW_LOCATION})});
    // View mode: a rank-2 member, read only.
    Union_Opiton(Union_Members_List()[2]);
    EXPECT_EQ(rows(kUnionMemberOptionPage, 198).size(), 1u);
    EXPECT_FALSE(PageProbe::visible(kUnionMemberOptionPage, 1057));
    PageProbe::freshScreen();

    // Edit mode without a known list: empty.
    Union_Opiton(Union_Members_List()[1]);
    EXPECT_TRUE(rows(kUnionMemberOptionPage, 198).empty());
    PageProbe::freshScreen();

    // The rows in edit mode come from the list for the member's rank, not from the member's own
    // rights. Rank 3 gets four entries, and the one whose flag is false, PERM_DISBAND_ALLIANCE,
    // yields no row.
    protocol::AllianceAuthorityList lists;
    auto* rank3 = lists.add_list();
    rank3->set_rank(3);
    for (const auto& [type, flag] :
         {std::pair{PERM_KICKOUT, true}, std::pair{PERM_DISBAND_ALLIANCE, false},
          std::pair{PERM_SEND_MAIL, true}, std::pair{PERM_ALLIANCE_REASEARCH, true}}) {
        auto* info = rank3->add_list();
        info->set_authtype(type);
        info->set_authflag(flag);
    }
    inject(LIST_ALLIANCE_AUTHORITY_ACK, lists);
    Union_Opiton(Union_Members_List()[1]);
    const auto& list = rows(kUnionMemberOptionPage, 198);
    ASSERT_EQ(list.size(), 3u);  // the entry that may not be granted has no row
    // Each row names the right its toggle grants.
    std::vector<std::string> labels;
    for (const auto& row : list) labels.push_back(PageProbe::textOf(UI_GetNode(row.get(), 84)));
    EXPECT_EQ(labels, (std::vector<std::string>{"Remove members", "Send alliance mail",
                                                "Start alliance research"}));
    // Toggle kick off and on again; add research.
    auto toggle = [&](int id) {
        for (const auto& row : list)
            if (engine::Node* b = UI_GetNode(row.get(), 5000 + id)) pressNode(b);
    };
    // The member starts with mail and kick. Kick off, research on and kick on again must leave
    // each right in the request once, three in all. The order compared below is exact and is not
    // the order of pressing.
    toggle(PERM_KICKOUT);
    toggle(PERM_ALLIANCE_REASEARCH);
    toggle(PERM_KICKOUT);
    ASSERT_TRUE(PageProbe::press(kUnionMemberOptionPage, 1057));
    protocol::UpdateAllianceAuthority ask;
    ASSERT_TRUE(lastSent(UPDATE_ALLIANCE_AUTHORITY_REQ, ask));
    EXPECT_EQ(ask.targetid(), 3);
    EXPECT_EQ(std::vector<int>(ask.permissions().begin(), ask.permissions().end()),
              (std::vector<int>{PERM_ALLIANCE_REASEARCH, PERM_SEND_MAIL, PERM_KICKOUT}));
    // The member's record waits for the notice.
    EXPECT_EQ(Union_Members_List()[1].permissions_size(), 2);
}

TEST_F(UnionPages, AllianceMailNeedsTheRightAndContent) {
    joinWith(9, {member(9, 5, 1), member(kMe, 1, 1)});
    // The right is checked before the page opens, so a refusal shows a box and no page.
    Union_MailAll(Union_Info());
    EXPECT_FALSE(PageProbe::isOpen(kUnionMailPage));
    EXPECT_EQ(box(), "You do not have the rank to do this.");

    PageProbe::freshScreen();
    joinWith(9, {member(9, 5, 1), member(kMe, 4, 1, {PERM_SEND_MAIL})});
    Union_InitPermisson();
    Union_MailAll(Union_Info());
    ASSERT_TRUE(PageProbe::isOpen(kUnionMailPage));
    EXPECT_EQ(PageProbe::text(kUnionMailPage, 1343), "(HOP)Lysander");
    // The subject may stay empty, but the content may not: the first press gives a tip and sends
    // nothing.
    ASSERT_TRUE(PageProbe::press(kUnionMailPage, 3));
    EXPECT_EQ(tip(), "Type a message first.");
    EXPECT_EQ(sentCount(CREATE_MAIL_REQ), 0u);
    auto* content = dynamic_cast<engine::EditBox*>(PageProbe::widget(kUnionMailPage, 1666));
    content->typeText("March at dawn");
    EXPECT_EQ(PageProbe::text(kUnionMailPage, 1857), "13 / 2000");
    ASSERT_TRUE(PageProbe::press(kUnionMailPage, 3));
    protocol::CreateMailInfo mail;
    ASSERT_TRUE(lastSent(CREATE_MAIL_REQ, mail));
    // The alliance id addresses the mail, so the receiver list stays empty.
    EXPECT_EQ(mail.asid(), kAlliance);
    EXPECT_EQ(mail.title(), "");
    EXPECT_EQ(mail.content(), "March at dawn");
    EXPECT_EQ(mail.recevierlist_size(), 0);
    EXPECT_FALSE(mail.has_serverid());
    EXPECT_TRUE(waiting());
}

// The page takes no longer subject or content than the server accepts, and counts the content
// each time editing ends.
TEST_F(UnionPages, AllianceMailBoxesTakeWhatTheServerAccepts) {
    joinWith(9, {member(9, 5, 1), member(kMe, 4, 1, {PERM_SEND_MAIL})});
    Union_InitPermisson();
    Union_MailAll(Union_Info());
    ASSERT_TRUE(PageProbe::isOpen(kUnionMailPage));
    auto* subject = dynamic_cast<engine::EditBox*>(PageProbe::widget(kUnionMailPage, 4));
    auto* content = dynamic_cast<engine::EditBox*>(PageProbe::widget(kUnionMailPage, 1666));
    ASSERT_TRUE(subject && content);
    std::string greek;
    // 70 letters make 140 bytes, and 60 letters, 120 bytes, must remain. The limit thus counts
    // letters; a cut at 60 bytes would leave 30.
    for (int i = 0; i < 70; ++i) greek += "\u03b1";  // two bytes a letter
    subject->typeText(greek);
    EXPECT_EQ(subject->getText(), greek.substr(0, 2 * 60));
    content->openKeyboard();
    // 2100 characters go in while the box is being edited; the cut to 2000 and the new count must
    // both be there once the keyboard is gone.
    content->setText(std::string(2100, 'x'));
    content->dismissKeyboard();  // no Done key
    EXPECT_EQ(content->getText().size(), 2000u);
    EXPECT_EQ(PageProbe::text(kUnionMailPage, 1857), "2000 / 2000");
    ASSERT_TRUE(PageProbe::press(kUnionMailPage, 3));
    protocol::CreateMailInfo mail;
    ASSERT_TRUE(lastSent(CREATE_MAIL_REQ, mail));
    EXPECT_EQ(mail.title(), greek.substr(0, 2 * 60));
    EXPECT_EQ(mail.content().size(), 2000u);
}

}  // namespace
}  // namespace polis::test
