// The way into an alliance: the list's order and recommendations, founding under a fixed random
// source, joining with and without an application, invitations and the recruitment card.
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ScrollView.h"
#include "game/AccountData.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/union/union/union.h"
#include "qorex/CAccountData.h"
#include "tests/support/PageProbe.h"
#include "tests/support/UnionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace polis::test {
namespace {

// Takes a player without an alliance through the join page: reading the sorted list, founding,
// joining, applying, and answering invitations or a recruitment card. The tests build brief
// alliance entries, inject them as server answers, press widgets by tag path, and compare the
// requests sent, the wait state, the stored alliance id and the pages left open. Pressing a button
// only sends a request; membership begins when the answer to founding or joining arrives. In the
// sorting and recommendation tests the player's own god is 1.
protocol::AllianceBriefInfo alliance(int id, int god, int open, int members, int max = 10) {
    protocol::AllianceBriefInfo a;
    a.set_allianceid(id);
    a.set_name("A" + std::to_string(id));
    a.set_abbr("A" + std::to_string(id % 100));
    a.set_god(god);
    a.set_openstatus(open);
    a.set_membercnt(members);
    a.set_maxmembercnt(max);
    a.set_logo(1);
    return a;
}

class UnionJoin : public UnionFixture {
  protected:
    void list(const std::vector<protocol::AllianceBriefInfo>& alliances) {
        protocol::AllianceListInfo ack;
        for (const auto& a : alliances) *ack.add_list() = a;
        inject(ALLIANCE_LIST_ACK, ack);
    }
    std::vector<int> order() {
        std::vector<int> ids;
        for (const auto& a : Union_JoinList()) ids.push_back(a.allianceid());
        return ids;
    }
    // Panel 13 holds the name and panel 14 the abbreviation; in both the edit box has tag 4.
    engine::EditBox* box(int panel) {
        return dynamic_cast<engine::EditBox*>(PageProbe::widget(kUnionJoinPage, {1, panel, 4}));
    }
    // A path that does not lead to a ListView counts as 0 rows, so expecting a number above zero
    // also proves that the list is there.
    size_t listed(std::initializer_list<int> path) {
        auto* view = dynamic_cast<engine::ListView*>(PageProbe::widget(kUnionJoinPage, path));
        return view ? view->getItems().size() : 0;
    }
};

TEST_F(UnionJoin, TheListIsAStrictOrderOwnGodOpenWithRoomThenFreeSlots) {
    list({alliance(1, 2, ALLIANCE_OPEN, 1), alliance(2, 1, ALLIANCE_NOT_OPEN, 1),
          alliance(3, 1, ALLIANCE_OPEN, 10), alliance(4, 1, ALLIANCE_OPEN, 5),
          alliance(5, 1, ALLIANCE_HIDE, 5), alliance(6, 1, ALLIANCE_OPEN, 2),
          alliance(7, 3, ALLIANCE_OPEN, 1)});
    // God 1 first: open with room (6 then 4 by free slots), then the rest by free slots and id.
    EXPECT_EQ(order(), (std::vector<int>{6, 4, 2, 5, 3, 1, 7}));
    // Sorting needs a strict order. The loops also pair each entry with itself, so a comparison
    // that returned true for equal entries would fail here too.
    for (const auto& b : Union_JoinList())
        for (const auto& a : Union_JoinList())
            EXPECT_FALSE(Union_Comps(a, b, 1) && Union_Comps(b, a, 1));
    EXPECT_TRUE(PageProbe::isOpen(kUnionJoinPage));
    EXPECT_EQ(listed({2, 1}), 7u);
}

TEST_F(UnionJoin, OnlyTheFirstThreeCanBeRecommended) {
    list({alliance(1, 1, ALLIANCE_OPEN, 1), alliance(2, 1, ALLIANCE_OPEN, 2),
          alliance(3, 1, ALLIANCE_OPEN, 3), alliance(4, 1, ALLIANCE_OPEN, 4)});
    EXPECT_EQ(Union_GetRecommendList().size(), 3u);
    EXPECT_TRUE(PageProbe::isOpen(kUnionJoinAwardPage));

    PageProbe::freshScreen();
    // Alliance 3 shares the god but is full at 10 of 10, and the others have room but god 2, so
    // nothing is recommended and no pop-up opens.
    list({alliance(1, 2, ALLIANCE_OPEN, 1), alliance(2, 2, ALLIANCE_OPEN, 1),
          alliance(3, 1, ALLIANCE_OPEN, 10), alliance(4, 2, ALLIANCE_OPEN, 1)});
    EXPECT_TRUE(Union_GetRecommendList().empty());
    EXPECT_FALSE(PageProbe::isOpen(kUnionJoinAwardPage));
}

TEST_F(UnionJoin, TheChatsRequestShowsOnlyTheRecommendation) {
    // The flag works once: the next list answer opens the recommendation alone and clears it, so
    // the second list below opens the join page instead.
    g_CallRecAllianceListForChat() = true;
    list({alliance(1, 1, ALLIANCE_OPEN, 1)});
    EXPECT_TRUE(PageProbe::isOpen(kUnionJoinAwardPage));
    EXPECT_FALSE(PageProbe::isOpen(kUnionJoinPage));
    EXPECT_FALSE(g_CallRecAllianceListForChat());
    ASSERT_TRUE(PageProbe::press(kUnionJoinAwardPage, 376));  // more
    EXPECT_EQ(sentCount(ALLIANCE_LIST_REQ), 1u);
    settle();
    list({alliance(1, 1, ALLIANCE_OPEN, 1)});
    EXPECT_TRUE(PageProbe::isOpen(kUnionJoinPage));
    EXPECT_FALSE(PageProbe::isOpen(kUnionJoinAwardPage));
}

TEST_F(UnionJoin, AnEmptyListSaysSoWithoutAPopUp) {
    list({});
    EXPECT_TRUE(PageProbe::visible(kUnionJoinPage, {2, 363}));
    EXPECT_EQ(PageProbe::text(kUnionJoinPage, {2, 363}), "No alliances to join right now.");
    EXPECT_FALSE(PageProbe::isOpen(kUnionJoinAwardPage));
}

TEST_F(UnionJoin, CreateChecksNameAndAbbreviationThenSendsUnderTheRandomSource) {
    AccountData_SetResNumByType(RES_DIAMOND, 1000);
    list({});
    ASSERT_TRUE(PageProbe::press(kUnionJoinPage, {163, 1}));
    struct Case {
        const char* name;
        const char* abbr;
        const char* tip;
    };
    // Each case breaks one rule: a name of 2 characters, then a tag of 2 and one of 4 where 3 are
    // asked for. None of the three presses may send a request.
    for (const Case& c : {Case{"Ph", "PHX", "The name must be 3 to 16 characters."},
                          Case{"Phalanx", "PH", "The tag must be 3 letters or digits."},
                          Case{"Phalanx", "PHXX", "The tag must be 3 letters or digits."}}) {
        box(13)->setText(c.name);
        box(14)->setText(c.abbr);
        ASSERT_TRUE(PageProbe::press(kUnionJoinPage, {1, 3}));
        EXPECT_EQ(tip(), c.tip) << c.name << " " << c.abbr;
    }
    EXPECT_EQ(sentCount(CREATE_ALLIANCE_REQ), 0u);

    std::vector<std::pair<int, int>> asked;
    // Fixes the draws and notes the ranges asked for: 1 to 8 yields 5, which comes back as the
    // logo, and another range yields 4. The recorded pairs also pin the order of the two draws.
    Union_SetRandomSource([&](int lo, int hi) {
        asked.emplace_back(lo, hi);
        return hi == 8 ? 5 : 4;
    });
    box(13)->setText("Phalanx");
    box(14)->setText("PHX");
    ASSERT_TRUE(PageProbe::press(kUnionJoinPage, {1, 3}));
    protocol::CreateAllianceInfo ask;
    ASSERT_TRUE(lastSent(CREATE_ALLIANCE_REQ, ask));
    EXPECT_EQ(ask.name(), "Phalanx");
    EXPECT_EQ(ask.abbr(), "PHX");
    EXPECT_EQ(ask.logo(), 5);
    EXPECT_EQ(ask.color(), 0);
    EXPECT_EQ(ask.desc(), "Fight at our side and share the spoils.");
    EXPECT_FALSE(ask.has_userid());
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 8}, {1, 10}}));
    EXPECT_TRUE(waiting());

    protocol::CreateAllianceAckInfo ack;
    *ack.mutable_info() = alliance(42, 1, ALLIANCE_OPEN, 1);
    inject(CREATE_ALLIANCE_ACK, ack);
    // The new id is kept in three places, and each has to follow the answer.
    EXPECT_EQ(Union_GetMyAllianceID(), 42);
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetPlayerAllianceID(), 42);
    EXPECT_EQ(Union_Info().allianceid(), 42);
    protocol::SpecAlliance members;
    // Founding leads straight on to asking for the members of alliance 42, and that request leaves
    // no wait behind.
    ASSERT_TRUE(lastSent(ALLIANCE_MEMBER_REQ, members));
    EXPECT_EQ(members.allianceid(), 42);
    EXPECT_FALSE(waiting());
    settle();
    EXPECT_FALSE(PageProbe::isOpen(kUnionJoinPage));
}

TEST_F(UnionJoin, CreateIsDisabledWithoutTheDiamondsAtOpening) {
    // One below the 300 shown on the page. It is set before the list, because the button's state
    // is decided when the page opens.
    AccountData_SetResNumByType(RES_DIAMOND, 299);
    list({});
    auto* create = dynamic_cast<engine::Button*>(PageProbe::widget(kUnionJoinPage, {1, 3}));
    ASSERT_TRUE(create);
    EXPECT_FALSE(create->isEnabled());
    EXPECT_EQ(PageProbe::text(kUnionJoinPage, {1, 129}), "300");
}

TEST_F(UnionJoin, NameMarksFollowTheLengthWhenEditingEnds) {
    list({});
    ASSERT_TRUE(PageProbe::press(kUnionJoinPage, {163, 1}));
    // Ph has 2 characters and gets mark 140 instead of 134; PHX has the 3 that a tag needs and
    // gets mark 135.
    box(13)->typeText("Ph");
    EXPECT_TRUE(PageProbe::visible(kUnionJoinPage, {1, 13, 140}));
    EXPECT_FALSE(PageProbe::visible(kUnionJoinPage, {1, 13, 134}));
    box(14)->typeText("PHX");
    EXPECT_TRUE(PageProbe::visible(kUnionJoinPage, {1, 14, 135}));
}

TEST_F(UnionJoin, JoiningAtOnceOrByApplication) {
    // Alliance 3 sorts first because of its god, although it is not open. It is therefore the row
    // that the press on tag 75 reaches, and its label is Apply.
    list({alliance(3, 1, ALLIANCE_NOT_OPEN, 1), alliance(4, 2, ALLIANCE_OPEN, 1)});
    auto* view = dynamic_cast<engine::ListView*>(PageProbe::widget(kUnionJoinPage, {2, 1}));
    ASSERT_EQ(view->getItems().size(), 2u);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(view->getItems()[0].get(), 76)), "Apply");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(view->getItems()[1].get(), 76)), "Join");
    ASSERT_TRUE(PageProbe::press(kUnionJoinPage, {2, 1, 75}));  // the first row
    protocol::ApplyJoinAllianceReqInfo ask;
    ASSERT_TRUE(lastSent(JOIN_ALLIANCE_REQ, ask));
    EXPECT_EQ(ask.allianceid(), 3);
    // The profile is sent as present but empty, which differs from leaving the field out.
    EXPECT_TRUE(ask.has_profile());
    EXPECT_EQ(ask.profile(), "");

    protocol::AllianceAckInfo applied;
    applied.set_allianceid(3);
    // One answer command covers both outcomes. With apply set, the player stays without an
    // alliance and the page stays open; with it false, alliance 4 becomes the player's own and the
    // page closes.
    applied.set_apply(true);
    inject(JOIN_ALLIANCE_ACK, applied);
    EXPECT_EQ(tip(), "Your request was sent.");
    EXPECT_EQ(Union_GetMyAllianceID(), 0);
    EXPECT_TRUE(PageProbe::isOpen(kUnionJoinPage));

    record({"maincity_requestForAllianceHelpList"});
    protocol::AllianceAckInfo joined;
    joined.set_allianceid(4);
    joined.set_apply(false);
    inject(JOIN_ALLIANCE_ACK, joined);
    EXPECT_EQ(Union_GetMyAllianceID(), 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"maincity_requestForAllianceHelpList"}));
    protocol::SpecAlliance members;
    ASSERT_TRUE(lastSent(ALLIANCE_MEMBER_REQ, members));
    EXPECT_EQ(members.allianceid(), 4);
    settle();
    EXPECT_FALSE(PageProbe::isOpen(kUnionJoinPage));
}

TEST_F(UnionJoin, InvitationsAreAskedOnTheTabAndDeclinedOrAccepted) {
    list({});
    ASSERT_TRUE(PageProbe::press(kUnionJoinPage, {163, 3}));
    EXPECT_EQ(sentCount(LIST_INVITE_REQ), 1u);
    WaitingConnnect_End();                                    // the answer to the request before
    ASSERT_TRUE(PageProbe::press(kUnionJoinPage, {163, 3}));  // the selected tab: nothing
    EXPECT_EQ(sentCount(LIST_INVITE_REQ), 1u);
    EXPECT_TRUE(PageProbe::visible(kUnionJoinPage, 3));
    EXPECT_FALSE(PageProbe::visible(kUnionJoinPage, 2));

    protocol::InviteListInfo invites;
    *invites.add_list()->mutable_brief() = alliance(8, 1, ALLIANCE_OPEN, 1);
    *invites.add_list()->mutable_brief() = alliance(9, 1, ALLIANCE_OPEN, 1);
    inject(LIST_INVITE_ACK, invites);
    EXPECT_EQ(listed({3, 1}), 2u);

    ASSERT_TRUE(PageProbe::press(kUnionJoinPage, {3, 1, 113}));  // decline the first
    protocol::ConfirmAllianceInvite declined;
    ASSERT_TRUE(lastSent(ALLIANCE_INVITE_CONFIRM_REQ, declined));
    EXPECT_FALSE(declined.accept());
    EXPECT_EQ(declined.allianceid(), 8);
    // A decline does not wait: the stored list shrinks to 1 at once, while the two rows are
    // redrawn only by the answer.
    EXPECT_FALSE(waiting());
    EXPECT_EQ(Union_InviteList()->size(), 1u);
    EXPECT_EQ(listed({3, 1}), 2u);  // the rows stay until the answer
    inject(ALLIANCE_INVITE_CONFIRM_ACK, declined);
    EXPECT_EQ(listed({3, 1}), 1u);

    // With alliance 8 gone, the first row is alliance 9, so this path now reaches the other
    // invitation. Unlike a decline, accepting raises the wait.
    ASSERT_TRUE(PageProbe::press(kUnionJoinPage, {3, 1, 112}));
    protocol::ConfirmAllianceInvite accepted;
    ASSERT_TRUE(lastSent(ALLIANCE_INVITE_CONFIRM_REQ, accepted));
    EXPECT_TRUE(accepted.accept());
    EXPECT_EQ(accepted.allianceid(), 9);
    EXPECT_TRUE(waiting());
}

TEST_F(UnionJoin, TheRecruitmentCardJoinsAppliesOrAcceptsByMode) {
    protocol::AllianceRecruitInfo card;
    auto* r = card.mutable_alliance();
    r->mutable_simplealliance()->set_allianceid(12);
    r->mutable_simplealliance()->set_abbr("SPT");
    r->mutable_simplealliance()->set_name("Sparta");
    r->set_membercnt(17);
    r->set_openstatus(ALLIANCE_NOT_OPEN);
    card.mutable_bidding()->set_content("Strong shields");
    struct Case {
        bool invite;
        const char* label;
        int command;
    };
    for (const Case& c : {Case{false, "Apply", JOIN_ALLIANCE_REQ},
                          Case{true, "Join", ALLIANCE_INVITE_CONFIRM_REQ}}) {
        SCOPED_TRACE(c.invite);
        // Both modes start from a fresh screen and no sent packets, so the count of 1 below
        // belongs to the press in this pass.
        PageProbe::freshScreen();
        harness.clearSentPackets();
        // The card in the answer is the same for both modes, so whether a press applies or accepts
        // has to be remembered from this request.
        Union_RecruitReq(12, c.invite);
        protocol::CommOption ask;
        ASSERT_TRUE(lastSent(ALLIANCE_RECRUIT_REQ, ask));
        EXPECT_EQ(ask.allianceid(), 12);
        EXPECT_FALSE(ask.has_userid());
        inject(ALLIANCE_RECRUIT_ACK, card);
        EXPECT_EQ(PageProbe::text(kUnionInvitePage, 1208), c.label);
        EXPECT_EQ(PageProbe::text(kUnionInvitePage, {305, 208}), "17");
        EXPECT_EQ(PageProbe::text(kUnionInvitePage, 343), "Strong shields");
        ASSERT_TRUE(PageProbe::press(kUnionInvitePage, 1207));
        EXPECT_EQ(sentCount(c.command), 1u);
    }
    PageProbe::freshScreen();
    // A non-zero id makes the player a member, so the press gives a tip and leaves the card open.
    Union_SimpleInfo().set_allianceid(3);
    inject(ALLIANCE_RECRUIT_ACK, card);
    ASSERT_TRUE(PageProbe::press(kUnionInvitePage, 1207));
    EXPECT_EQ(tip(), "You are already in an alliance.");
    EXPECT_TRUE(PageProbe::isOpen(kUnionInvitePage));
}

}  // namespace
}  // namespace polis::test
