// The recruitment page: tabs and their requests, the settings and their answer, applications and
// their removal notice, the search, the invitation and its chat message, the invitation notice.
#include "game/union/union_recruit.h"
#include "engine/EditBox.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/union/union/union.h"
#include "script/Registry.h"
#include "tests/support/PageProbe.h"
#include "tests/support/UnionFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Drives the recruitment page through its three tabs, from a button press to the request it sends,
// the injected answer and the redrawn page. The fixture opens the page as a member who may manage
// invitations, and each test then presses buttons by their node path. Applications are held in a
// store beside the page, so their removal is checked in both. An answer ends the wait that its
// request began, whereas a notice must leave a running wait alone.
protocol::AllianceJoinApply application(int64_t id, int vip = 0) {
    protocol::AllianceJoinApply a;
    a.set_userid(id);
    a.set_name("P" + std::to_string(id));
    a.set_viplv(vip);
    a.set_isonline(true);
    return a;
}

// The player must be in an alliance and hold the invitation right before the page is opened, so
// the setup keeps that order.
class UnionRecruit : public UnionFixture {
  protected:
    void SetUp() override {
        UnionFixture::SetUp();
        joinWith(kMe, {member(kMe, 5, 1, {PERM_MANAGE_INVITE})});
        Union_Recruit_Open();
    }
    // Returns 0 both for an empty list and for a path that leads to no list view, so a count of 0
    // alone does not prove that the list is there.
    size_t rows(std::initializer_list<int> path) {
        auto* view = dynamic_cast<engine::ListView*>(PageProbe::widget(kUnionRecruitPage, path));
        return view ? view->getItems().size() : 0;
    }
    // Answers with the complete list each time, one application per id. Applicant 2 has the VIP
    // level 5 and the others 0; no ids at all give a valid empty answer.
    void applications(std::initializer_list<int64_t> ids) {
        protocol::AllianceJoinApplyList ack;
        for (const int64_t id : ids) *ack.add_list() = application(id, id == 2 ? 5 : 0);
        inject(LIST_ALLIANCE_JOIN_APPLY_ACK, ack);
    }
};

TEST_F(UnionRecruit, TheApplicationsTabAsksOncePerVisit) {
    ASSERT_TRUE(PageProbe::press(kUnionRecruitPage, {163, 2}));
    applications({});  // the answer ends the wait, as the player waits for it
    ASSERT_TRUE(PageProbe::press(kUnionRecruitPage, {163, 2}));
    // Pressing the tab that is already open sends nothing more, so two presses made one request.
    EXPECT_EQ(sentCount(LIST_ALLIANCE_JOIN_APPLY_REQ), 1u);
    // Going to another tab ends the visit, which is why coming back asks a second time.
    ASSERT_TRUE(PageProbe::press(kUnionRecruitPage, {163, 1}));
    ASSERT_TRUE(PageProbe::press(kUnionRecruitPage, {163, 2}));
    EXPECT_EQ(sentCount(LIST_ALLIANCE_JOIN_APPLY_REQ), 2u);
}

TEST_F(UnionRecruit, ApplicationsAreListedAndGoOnlyWhenTheNoticeNamesThem) {
    ASSERT_TRUE(PageProbe::press(kUnionRecruitPage, {163, 2}));
    applications({});
    // This node appears only for an empty list and has to go again once three rows arrive.
    EXPECT_TRUE(PageProbe::visible(kUnionRecruitPage, {2, 162}));
    applications({1, 2, 3});
    EXPECT_EQ(rows({2, 359}), 3u);
    EXPECT_FALSE(PageProbe::visible(kUnionRecruitPage, {2, 162}));
    ASSERT_TRUE(PageProbe::press(kUnionRecruitPage, {2, 359, 648}));  // accept the first
    protocol::ManageAllianceJoinApply ask;
    ASSERT_TRUE(lastSent(MANAGE_ALLIANCE_JOIN_APPLY_REQ, ask));
    EXPECT_EQ(ask.targetid(), 1);
    EXPECT_EQ(ask.opertype(), 1);
    // Accepting starts no wait and takes no row away. The applicant leaves the list only when the
    // server's notice names him.
    EXPECT_FALSE(waiting());
    EXPECT_EQ(rows({2, 359}), 3u);

    protocol::DelAllianceJoinApplyInfo gone;
    gone.add_users(99);  // no such application: nothing
    inject(DEL_ALLIANCE_JOIN_APPLY_NTF, gone);
    EXPECT_EQ(Union_Recruit_ApplyList().size(), 3u);
    // A notice naming several applicants removes every one of them.
    gone.add_users(1);
    gone.add_users(3);
    inject(DEL_ALLIANCE_JOIN_APPLY_NTF, gone);
    ASSERT_EQ(Union_Recruit_ApplyList().size(), 1u);
    // The store and the drawn list must agree: both keep only applicant 2.
    EXPECT_EQ(Union_Recruit_ApplyList()[0].userid(), 2);
    EXPECT_EQ(rows({2, 359}), 1u);
}

TEST_F(UnionRecruit, SavingSendsTheStatusAndTextAndTheAnswerUpdatesTheRecord) {
    // Chooses the hidden status; the mark that shows the choice is checked before saving, while
    // the alliance's record has not changed yet.
    ASSERT_TRUE(PageProbe::press(kUnionRecruitPage, {1, 33}));
    EXPECT_TRUE(PageProbe::visible(kUnionRecruitPage, {1, 26}));
    auto* text = dynamic_cast<engine::EditBox*>(PageProbe::widget(kUnionRecruitPage, {1, 30}));
    text->setText("Shields up");
    ASSERT_TRUE(PageProbe::press(kUnionRecruitPage, {1, 6}));
    protocol::ManageAllianceRecruit ask;
    ASSERT_TRUE(lastSent(MANAGE_ALLIANCE_RECRUITMENT_REQ, ask));
    EXPECT_EQ(ask.open(), ALLIANCE_HIDE);
    EXPECT_EQ(ask.content(), "Shields up");
    EXPECT_TRUE(waiting());
    EXPECT_NE(Union_Info().openstatus(), ALLIANCE_HIDE);  // until the answer
    // The request's own message is sent back as the answer, since both carry the status and the
    // text. Only now is the record written and the wait ended.
    inject(MANAGE_ALLIANCE_RECRUITMENT_ACK, ask);
    EXPECT_EQ(Union_Info().openstatus(), ALLIANCE_HIDE);
    EXPECT_EQ(Union_Info().recruit().recruitcontent(), "Shields up");
    EXPECT_FALSE(waiting());
}

TEST_F(UnionRecruit, SearchInviteAndTheRecruitMessage) {
    ASSERT_TRUE(PageProbe::press(kUnionRecruitPage, {163, 3}));
    ASSERT_TRUE(PageProbe::press(kUnionRecruitPage, {3, 361}));  // empty box: nothing
    EXPECT_EQ(sentCount(SEARCH_USERS_REQ), 0u);
    EXPECT_EQ(rows({3, 45000}), 0u);
    // The node for a search without results must stay hidden until a search was really answered,
    // and an empty box sends none.
    EXPECT_FALSE(PageProbe::visible(kUnionRecruitPage, {3, 163}));
    dynamic_cast<engine::EditBox*>(PageProbe::widget(kUnionRecruitPage, {3, 4}))->setText("a");
    ASSERT_TRUE(PageProbe::press(kUnionRecruitPage, {3, 361}));
    protocol::SearchUsersReq search;
    ASSERT_TRUE(lastSent(SEARCH_USERS_REQ, search));
    // One letter is enough to search by.
    EXPECT_EQ(search.prefix(), "a");

    inject(SEARCH_USERS_ACK, protocol::SearchUsersResult());
    EXPECT_TRUE(PageProbe::visible(kUnionRecruitPage, {3, 163}));
    protocol::SearchUsersResult found;
    auto* user = found.add_users();
    user->set_userid(1002);
    user->set_name("Thalia");
    inject(SEARCH_USERS_ACK, found);
    EXPECT_EQ(rows({3, 45000}), 1u);

    std::vector<int64_t> recruited;
    bool blocked = false;
    // Takes the place of the chat function that delivers the invitation message. Its result tells
    // whether the message went through, and because the flag is held by reference, the loop can
    // switch it between the passes.
    script::Registry::instance().define<bool(int64_t)>("Chat_PrivateRecruitMsg", [&](int64_t id) {
        recruited.push_back(id);
        return !blocked;
    });
    // Invites the same player twice from the same row. The request and the wait are alike in both
    // passes, and only the chat result changes the tip: delivered gives "Invitation sent to
    // Thalia.", refused gives the blocked text.
    for (const bool b : {false, true}) {
        blocked = b;
        ASSERT_TRUE(PageProbe::press(kUnionRecruitPage, {3, 45000, 75}));
        protocol::AllianceSpecUser ask;
        ASSERT_TRUE(lastSent(ALLIANCE_INVITE_REQ, ask));
        EXPECT_EQ(ask.targetid(), 1002);
        EXPECT_TRUE(waiting());
        harness.injectPacket(ALLIANCE_INVITE_ACK, "");
        EXPECT_FALSE(waiting());
        EXPECT_EQ(tip(), b ? "This player has blocked you." : "Invitation sent to Thalia.");
    }
    // The message is tried once per invitation, also when the player turns out to have blocked the
    // sender.
    EXPECT_EQ(recruited, (std::vector<int64_t>{1002, 1002}));
}

TEST_F(UnionRecruit, AnInvitationNoticeLeavesAnotherRequestsWaitAlone) {
    // Starts a wait that belongs to some other request. The notice comes unasked, so it may show
    // its tip but must not end that wait.
    WaitingConnnect_Start();
    protocol::AllianceInviteNtfInfo ntf;
    ntf.mutable_brief()->set_allianceid(12);
    inject(ALLIANCE_INVITE_NTF, ntf);
    EXPECT_EQ(tip(), "You have been invited to join an alliance.");
    EXPECT_TRUE(waiting());
}

}  // namespace
}  // namespace polis::test
