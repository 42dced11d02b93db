// The alliance model: the permission checks, when permissions are derived, the member order,
// the membership notices, the three ways out and the getters other areas read.
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/union/union/union.h"
#include "qorex/CAccountData.h"
#include "tests/support/PageProbe.h"
#include "tests/support/UnionFixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace polis::test {
namespace {

// Drives the alliance model with injected server packets and checks the getters, permission
// checks, outgoing requests and open pages that follow. Most tests first call joinWith, which sets
// the owner id and the member list and, with true as its last argument, also opens the main page.
// The player's rights are derived state, so a test that needs them has to open the main page,
// inject a notice about the player or call Union_InitPermisson after joining. Requests are then
// counted or decoded by their command.
class UnionModel : public UnionFixture {};

TEST_F(UnionModel, PermissionChecksFollowTheDerivedListAndRanks) {
    // Without a derivation only id 0 passes.
    EXPECT_TRUE(Union_HasPerm(0));
    EXPECT_FALSE(Union_HasPerm(PERM_KICKOUT));
    EXPECT_TRUE(Union_HasPermRelativeToUser(0, 424242));

    // The player's record, rank 4, also lists -1 and MAXN_PERMISSION. Because both are in the
    // list, the refusals below show that the range is checked, not just that the id is missing.
    joinWith(9, {member(9, 5, 100), member(kMe, 4, 50, {PERM_KICKOUT, -1, MAXN_PERMISSION}),
                 member(2, 4, 40), member(3, 3, 30), member(4, 5, 20)});
    Union_InitPermisson();
    struct Case {
        int permission;
        bool held;
    };
    // The accepted ids run from 0 up to but not including MAXN_PERMISSION. PERM_MANAGE_RANK is in
    // range but not in the record, so it fails for the other reason.
    for (const Case& c : {Case{0, true}, Case{PERM_KICKOUT, true}, Case{PERM_MANAGE_RANK, false},
                          Case{-1, false}, Case{MAXN_PERMISSION, false}, Case{INT_MAX, false}})
        EXPECT_EQ(Union_HasPerm(c.permission), c.held) << c.permission;

    struct Relative {
        int permission;
        int64_t user;
        bool allowed;
    };
    // The target's rank must be strictly below the player's 4: member 3 with rank 3 passes, member
    // 2 with rank 4 and member 4 with rank 5 fail. A user who is not in the list is refused too,
    // except for permission 0.
    for (const Relative& c : {
             Relative{PERM_KICKOUT, 3, true},       // lower rank
             Relative{PERM_KICKOUT, 2, false},      // same rank
             Relative{PERM_KICKOUT, 4, false},      // higher rank
             Relative{PERM_KICKOUT, 999, false},    // unknown user
             Relative{PERM_MANAGE_RANK, 3, false},  // not held
             Relative{0, 999, true},                // id 0 needs nothing
             Relative{MAXN_PERMISSION, 3, false},   // out of range though "held"
         })
        EXPECT_EQ(Union_HasPermRelativeToUser(c.permission, c.user), c.allowed)
            << c.permission << " on " << c.user;
}

// The player is the owner here, so each derivation also sends one request for the rank lists. The
// request count therefore doubles as a count of derivations: 0 after joining, 1 after the page
// opens, 3 after both notices.
TEST_F(UnionModel, PermissionsAreDerivedOnlyAtTheirThreeMomentsAndOnlyTheOwnerAsksForLists) {
    joinWith(kMe, {member(kMe, 5, 100, {PERM_KICKOUT}), member(2, 3, 10)});
    EXPECT_FALSE(Union_HasPerm(PERM_KICKOUT));  // a member answer alone derives nothing
    EXPECT_EQ(sentCount(LIST_ALLIANCE_AUTHORITY_REQ), 0u);

    Union_BaseInfo_Open(Union_Info());  // the main page's creation
    EXPECT_TRUE(Union_HasPerm(PERM_KICKOUT));
    protocol::ListAllianceAuthorityReq ask;
    ASSERT_TRUE(lastSent(LIST_ALLIANCE_AUTHORITY_REQ, ask));
    EXPECT_EQ(std::vector<int>(ask.ranks().begin(), ask.ranks().end()),
              (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(ask.has_option());

    Union_BaseInfo_Open(Union_Info());  // open already: no second derivation
    EXPECT_EQ(sentCount(LIST_ALLIANCE_AUTHORITY_REQ), 1u);

    // The notice replaces the player's list instead of adding to it: it carries PERM_SEND_MAIL
    // alone, so PERM_KICKOUT from the join is gone afterwards.
    protocol::UpdateAllianceAuthority authority;
    authority.set_targetid(kMe);
    authority.add_permissions(PERM_SEND_MAIL);
    inject(UPDATE_ALLIANCE_AUTHORITY_NTF, authority);
    EXPECT_TRUE(Union_HasPerm(PERM_SEND_MAIL));
    EXPECT_FALSE(Union_HasPerm(PERM_KICKOUT));

    // A rank change drops the rights held under the old rank: PERM_SEND_MAIL is no longer held
    // after it, so a right has to be checked again after such a notice.
    protocol::AllianceModRankNtf rank;
    rank.set_userid(kMe);
    rank.set_newrank(2);
    inject(ALLIANCE_MOD_RANK_NTF, rank);
    EXPECT_EQ(Union_SelfRank(), 2);
    EXPECT_FALSE(Union_HasPerm(PERM_SEND_MAIL));
    EXPECT_EQ(sentCount(LIST_ALLIANCE_AUTHORITY_REQ), 3u);
}

TEST_F(UnionModel, AMemberWhoIsNotTheOwnerNeverAsksForTheLists) {
    // The player has rank 4 and the main page opens, which is a moment of derivation, yet nothing
    // is asked because the owner id is 9.
    joinWith(9, {member(9, 5, 100), member(kMe, 4, 50)}, true);
    EXPECT_TRUE(PageProbe::isOpen(kUnionMainPage));
    EXPECT_EQ(sentCount(LIST_ALLIANCE_AUTHORITY_REQ), 0u);
}

TEST_F(UnionModel, MembersAreOrderedByRankThenPowerAndNotResortedByARankNotice) {
    // Rank puts member 2 first in spite of the lowest power, and power then puts member 3 with 900
    // ahead of member 1 with 500.
    joinWith(9, {member(1, 3, 500), member(2, 4, 100), member(3, 3, 900)});
    auto ids = [] {
        std::vector<int64_t> out;
        for (const auto& m : Union_Members_List()) out.push_back(m.userid());
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<int64_t>{2, 3, 1}));
    protocol::AllianceModRankNtf rank;
    rank.set_userid(1);
    rank.set_newrank(5);
    // The notice changes the rank in place, so member 1 stays last although its rank 5 is now the
    // highest. Positions survive the notice, but the list is no longer in rank order.
    inject(ALLIANCE_MOD_RANK_NTF, rank);
    EXPECT_EQ(ids(), (std::vector<int64_t>{2, 3, 1}));
    EXPECT_EQ(Union_Members_List()[2].rank(), 5);
}

TEST_F(UnionModel, TheThreeWaysOutHaveTheirOwnSideEffects) {
    struct Path {
        const char* name;
        int command;
        std::string body;
        // Compared as a whole vector, so the order of the calls is part of the expectation, as is
        // the missing Task_List_RefreshList in the disband case.
        std::vector<std::string> calls;
        std::string tip;
    };
    protocol::UserAllianceNtfInfo removed;
    removed.set_userid(kMe);
    protocol::DismissAllianceInfo dismissed;
    dismissed.set_allianceid(kAlliance);
    const std::vector<Path> paths = {
        {"leave",
         QUIT_ALLIANCE_ACK,
         "",
         {"MainMenuBar_UnionLogoRefresh", "Union_Research_ClearAllInfoWhileQuiteUnion",
          "Task_List_RefreshList", "maincity_ClearLocalAlliance_HelpInfo"},
         ""},
        {"disband",
         DISMISS_ALLIANCE_NTF,
         dismissed.SerializeAsString(),
         {"MainMenuBar_UnionLogoRefresh", "Union_Research_ClearAllInfoWhileQuiteUnion",
          "maincity_ClearLocalAlliance_HelpInfo"},
         "The alliance was disbanded."},
        // Removal clears the logo and the help cache too, like the other two.
        {"removed",
         QUIT_ALLIANCE_NTF,
         removed.SerializeAsString(),
         {"Union_Research_ClearAllInfoWhileQuiteUnion", "Task_List_RefreshList",
          "MainMenuBar_UnionLogoRefresh", "maincity_ClearLocalAlliance_HelpInfo"},
         "You were removed from the alliance."},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        PageProbe::freshScreen();
        joinWith(9, {member(9, 5, 1), member(kMe, 1, 1)}, true);
        ASSERT_TRUE(PageProbe::isOpen(kUnionMainPage));
        record({"MainMenuBar_UnionLogoRefresh", "Union_Research_ClearAllInfoWhileQuiteUnion",
                "Task_List_RefreshList", "maincity_ClearLocalAlliance_HelpInfo"});
        // Clearing the log after joining keeps calls made during the join out of the comparison.
        calls.clear();
        WaitingConnnect_Start();
        harness.injectPacket(p.command, p.body);
        EXPECT_EQ(calls, p.calls);
        EXPECT_EQ(tip(), p.tip);
        EXPECT_FALSE(PageProbe::isOpen(kUnionMainPage));
        EXPECT_EQ(Union_GetMyAllianceID(), 0);
        EXPECT_EQ(qorex::CAccountData::GetInstance()->GetPlayerAllianceID(), 0);
        EXPECT_FALSE(Union_Info().has_allianceid());
        EXPECT_EQ(Union_GetAllianceLogo(), 0);
        // The removal notice is no answer: it leaves another request's waiting page alone.
        EXPECT_EQ(waiting(), p.command == QUIT_ALLIANCE_NTF);
        // The removal path leaves the waiting page up, so it is ended by hand before the next
        // round.
        WaitingConnnect_End();
    }
}

TEST_F(UnionModel, TheOwnersLeaveGivesTheTipOnlyAndOthersConfirmFirst) {
    joinWith(kMe, {member(kMe, 5, 1)});
    Union_Leave();
    EXPECT_EQ(tip(), "You lead this alliance. Hand over the lead before you leave.");
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
    EXPECT_EQ(sentCount(QUIT_ALLIANCE_REQ), 0u);

    joinWith(9, {member(9, 5, 1), member(kMe, 1, 1)});
    Union_Leave();
    ASSERT_TRUE(PageProbe::press(kMessageBoxPage, {1486, 1489}));
    EXPECT_EQ(sentCount(QUIT_ALLIANCE_REQ), 1u);
    EXPECT_TRUE(waiting());
}

TEST_F(UnionModel, DisbandAndTransferAreTheOwnersByOwnerId) {
    // Two members have rank 5, and the player holds the disband right as well. The owner id 9
    // decides, so neither rank nor right can stand in for it.
    joinWith(9, {member(9, 5, 1), member(kMe, 5, 1, {PERM_DISBAND_ALLIANCE})});
    Union_InitPermisson();
    Union_Disband();  // rank 5 and the right, but not the owner
    EXPECT_EQ(box(), "You do not have the rank to do this.");
    EXPECT_EQ(sentCount(DISMISS_ALLIANCE_REQ), 0u);
}

TEST_F(UnionModel, NoticesForOthersChangeTheListOnly) {
    joinWith(9, {member(9, 5, 1), member(kMe, 1, 1), member(5, 1, 1)});
    protocol::UserAllianceNtfInfo quit;
    quit.set_userid(5);
    inject(QUIT_ALLIANCE_NTF, quit);
    EXPECT_EQ(Union_Members_List().size(), 2u);
    quit.set_userid(77);  // not a member: nothing
    inject(QUIT_ALLIANCE_NTF, quit);
    EXPECT_EQ(Union_Members_List().size(), 2u);
    EXPECT_EQ(Union_GetMyAllianceID(), kAlliance);
}

TEST_F(UnionModel, TheBriefNoticeNeedsAFullRecordFirst) {
    protocol::UpdateAllianceBriefInfo ntf;
    ntf.set_name("Phalanx");
    ntf.set_logo(6);
    // With no alliance record loaded the notice leaves the name unset. The same message takes
    // effect once joinWith has filled the record.
    inject(UPDATE_ALLIANCE_BRIEF_NTF, ntf);
    EXPECT_FALSE(Union_Info().has_name());
    joinWith(9, {member(9, 5, 1)});
    inject(UPDATE_ALLIANCE_BRIEF_NTF, ntf);
    EXPECT_EQ(Union_Info().name(), "Phalanx");
    EXPECT_EQ(Union_GetAllianceLogo(), 6);
}

TEST_F(UnionModel, GettersReadTheFullRecordThenTheSummary) {
    EXPECT_EQ(Union_GetIDAbbrName(), std::make_tuple(0, std::string(), std::string()));
    EXPECT_EQ(Union_GetAllianceLogo(), 0);
    // With no alliance the player's id is 0, yet 0 must not match it, or two players without an
    // alliance would count as allies.
    EXPECT_FALSE(Union_IsSameAlliance(0));
    Union_SimpleInfo().set_allianceid(kAlliance);
    Union_SimpleInfo().set_abbr("HOP");
    Union_SimpleInfo().set_name("Hoplites");
    Union_SimpleInfo().set_logo(2);
    EXPECT_EQ(Union_GetIDAbbrName(),
              std::make_tuple(kAlliance, std::string("HOP"), std::string("Hoplites")));
    EXPECT_EQ(Union_GetAllianceLogo(), 2);
    EXPECT_TRUE(Union_IsSameAlliance(kAlliance));
    EXPECT_FALSE(Union_IsSameAlliance(8));
    // Ids outside the known ones fall back to the colour of id 1, both below and above the range.
    for (const int god : {0, -1, 4})
        EXPECT_EQ(Union_GetGodColorByGodID(god), Union_GetGodColorByGodID(1));
    EXPECT_EQ(Union_GetGodColorByGodID(2), (engine::Color4B{0xDC, 0x59, 0x59, 0xFF}));
}

TEST_F(UnionModel, ClosingAllPagesNeedsTheMainPage) {
    // With the join page alone open the call does nothing. Once the main page is open too, the
    // same call closes both.
    ASSERT_TRUE(UI_CreatePageLayerByFileName(kUnionJoinPage));
    Union_CloseAllPage();
    settle();
    EXPECT_TRUE(PageProbe::isOpen(kUnionJoinPage));
    joinWith(9, {member(9, 5, 1)}, true);
    Union_CloseAllPage();
    settle();
    EXPECT_FALSE(PageProbe::isOpen(kUnionJoinPage));
    EXPECT_FALSE(PageProbe::isOpen(kUnionMainPage));
}

TEST_F(UnionModel, ARefusalEndsTheWaitShowsItsBoxAndChangesNothing) {
    // A refusal mistaken for success would show in the alliance id, the count of three members or
    // the name, which are checked at the end of each round.
    joinWith(9, {member(9, 5, 1), member(kMe, 4, 1, {PERM_KICKOUT}), member(5, 1, 1)});
    for (const int api :
         {QUIT_ALLIANCE_REQ, DISMISS_ALLIANCE_REQ, KICK_ALLIANCE_REQ, ALLIANCE_MOD_RANK_REQ,
          UPDATE_ALLIANCE_AUTHORITY_REQ, CHANGE_ALLIANCE_OWNER_REQ, CREATE_MAIL_REQ,
          CREATE_ALLIANCE_REQ, JOIN_ALLIANCE_REQ, LIST_INVITE_REQ, ALLIANCE_LIST_REQ,
          ALLIANCE_INVITE_CONFIRM_REQ, ALLIANCE_RECRUIT_REQ, CHANGE_ALLIANCE_INFO_REQ,
          MANAGE_ALLIANCE_RECRUITMENT_REQ, LIST_ALLIANCE_JOIN_APPLY_REQ,
          MANAGE_ALLIANCE_JOIN_APPLY_REQ, SEARCH_USERS_REQ, ALLIANCE_INVITE_REQ}) {
        SCOPED_TRACE(api);
        PageProbe::freshScreen();
        WaitingConnnect_Start();
        refuse(api);
        EXPECT_FALSE(waiting());
        EXPECT_EQ(box(), "You do not have the rank to do this.");
        EXPECT_EQ(Union_GetMyAllianceID(), kAlliance);
        EXPECT_EQ(Union_Members_List().size(), 3u);
        EXPECT_EQ(Union_Info().name(), "Hoplites");
    }
}

}  // namespace
}  // namespace polis::test
