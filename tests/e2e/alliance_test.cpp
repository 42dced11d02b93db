// The alliance against the development server over real sockets: a second guest (a bare protocol
// peer) founds an alliance that takes applications; the client's player leaves the seeded
// alliance from its manage page, applies from the menu bar's join page and is accepted, is
// promoted, is refused a kick it has no right to, and is finally kicked, which clears its alliance
// logo and help cache. The member list tells who is online and when the others were last seen.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/union/union/union.h"
#include "qorex/CAccountData.h"
#include "tests/support/AllianceRoad.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace polis::test {
namespace {

bool waiting() {
    return PageProbe::isOpen(kWaitingPage);
}

protocol::AllianceMemberAckInfo members(PeerClient& peer, int allianceId) {
    peer.take(ALLIANCE_MEMBER_ACK);
    protocol::SpecAlliance ask;
    ask.set_allianceid(allianceId);
    peer.send(ALLIANCE_MEMBER_REQ, ask);
    EXPECT_TRUE(peer.waitFor(ALLIANCE_MEMBER_ACK));
    return peer.last<protocol::AllianceMemberAckInfo>(ALLIANCE_MEMBER_ACK);
}

TEST(AllianceEndToEnd, FoundApplyAcceptPromoteRefuseAndKick) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return !waiting(); }, 300));
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    const int64_t me = account->GetPlayerUserID();
    ASSERT_EQ(Union_GetMyAllianceID(), 7);  // the seeded alliance

    // The client's player leaves the seeded alliance from the manage page.
    ASSERT_TRUE(AllianceRoadOpen(e2e, kUnionMainPage));
    EXPECT_EQ(PageProbe::text(kUnionMainPage, {305, 206}), "(HOP)Hoplites");
    ASSERT_TRUE(AllianceRoadLeave(e2e));
    EXPECT_FALSE(PageProbe::isOpen(kUnionMainPage));

    // The peer founds an alliance that takes applications.
    PeerClient founder(e2e.server());
    ASSERT_TRUE(founder.logIn("alliance-a"));
    const int id = founder.foundAlliance("Phalanx", "PHX", 4);
    ASSERT_GT(id, 0);
    protocol::ManageAllianceRecruit closed;
    closed.set_open(ALLIANCE_NOT_OPEN);
    founder.send(MANAGE_ALLIANCE_RECRUITMENT_REQ, closed);
    ASSERT_TRUE(founder.waitFor(MANAGE_ALLIANCE_RECRUITMENT_ACK));

    // The client finds it on the join page and applies.
    ASSERT_TRUE(AllianceRoadOpen(e2e, kUnionJoinPage));
    engine::Node* row = AllianceRoadJoinRow("(PHX)Phalanx");
    ASSERT_TRUE(row);
    ASSERT_TRUE(AllianceRoadCloseRecommendation(e2e));
    auto* apply = dynamic_cast<engine::Widget*>(UI_GetNode(row, kAllianceJoinRowApply));
    ASSERT_TRUE(apply);
    EXPECT_TRUE(PageProbe::press(apply));
    ASSERT_TRUE(e2e.runUntil([] { return !waiting(); }, 300));
    EXPECT_EQ(Union_GetMyAllianceID(), 0);  // an application, not a membership
    ASSERT_TRUE(founder.waitFor(ALLIANCE_JOIN_APPLY_NTF));

    // The founder lists the applications and accepts; the client becomes a member.
    founder.send(LIST_ALLIANCE_JOIN_APPLY_REQ, protocol::CommOption());
    ASSERT_TRUE(founder.waitFor(LIST_ALLIANCE_JOIN_APPLY_ACK));
    const auto applications =
        founder.last<protocol::AllianceJoinApplyList>(LIST_ALLIANCE_JOIN_APPLY_ACK);
    ASSERT_EQ(applications.list_size(), 1);
    EXPECT_EQ(applications.list(0).userid(), me);
    protocol::ManageAllianceJoinApply accept;
    accept.set_targetid(me);
    accept.set_opertype(1);
    founder.send(MANAGE_ALLIANCE_JOIN_APPLY_REQ, accept);
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kUnionMainPage); }, 600));
    EXPECT_EQ(Union_GetMyAllianceID(), id);
    EXPECT_EQ(Union_Info().name(), "Phalanx");
    EXPECT_EQ(Union_Members_List().size(), 2u);
    // The main page the acceptance opens shows the new alliance and its two members.
    ASSERT_TRUE(e2e.runUntil(
        [] {
            return PageProbe::text(kUnionMainPage, {305, 206}) == "(PHX)Phalanx";
        },
        300));
    EXPECT_EQ(PageProbe::text(kUnionMainPage, {305, 208}).rfind("2/", 0), 0u);
    ASSERT_TRUE(founder.waitFor(DEL_ALLIANCE_JOIN_APPLY_NTF));
    EXPECT_EQ(members(founder, id).members_size(), 2);

    // Promoted by the founder, the client's permissions follow the server's.
    EXPECT_FALSE(Union_HasPerm(PERM_ALLIANCE_REASEARCH));
    protocol::AllianceModRankInfo promote;
    promote.set_targetid(me);
    promote.set_newrank(2);
    founder.send(ALLIANCE_MOD_RANK_REQ, promote);
    ASSERT_TRUE(e2e.runUntil([] { return Union_SelfRank() == 2; }, 300));
    EXPECT_TRUE(Union_HasPerm(PERM_ALLIANCE_REASEARCH));
    EXPECT_FALSE(Union_HasPerm(PERM_KICKOUT));

    // A kick without the right, sent straight past the pages (a forged order: no page offers
    // it at this rank), is the server's to refuse.
    Union_Kick(founder.userId());
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    EXPECT_EQ(members(founder, id).members_size(), 2);

    // Kicked: the alliance, its logo and the help cache go.
    account->AddAllianceHelpInfo(founder.userId(), 1, 1, 0, 1, 0, 1);
    ASSERT_GT(account->GetAllianceHelpInfoLen(), 0);
    protocol::AllianceSpecUser kick;
    kick.set_targetid(me);
    founder.send(KICK_ALLIANCE_REQ, kick);
    ASSERT_TRUE(e2e.runUntil([] { return Union_GetMyAllianceID() == 0; }, 300));
    EXPECT_EQ(Union_GetAllianceLogo(), 0);
    EXPECT_EQ(account->GetAllianceHelpInfoLen(), 0);
    EXPECT_FALSE(PageProbe::isOpen(kUnionMainPage));
    EXPECT_EQ(members(founder, id).members_size(), 1);
}

// What the member list's row named `name` shows under `tag` (its presence by default), or ""
// when no row is.
constexpr int kMemberPower = 68, kMemberPresence = 1197;
std::string presenceOf(const std::string& name, int tag = kMemberPresence) {
    constexpr int kMemberRows = 63, kMemberName = 70;
    auto* list =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kUnionMemberListPage, kMemberRows));
    if (!list) return "";
    for (const auto& row : list->getItems())
        if (PageProbe::textOf(UI_GetNode(row.get(), kMemberName)) == name)
            return PageProbe::textOf(UI_GetNode(row.get(), tag));
    return "";
}

// The member list from the menu bar, its answer come.
bool openMemberList(EndToEnd& e2e) {
    if (PageProbe::isOpen(kUnionMemberListPage)) UI_ClosePageLayerByName(kUnionMemberListPage);
    if (PageProbe::isOpen(kUnionMainPage)) UI_ClosePageLayerByName(kUnionMainPage);
    constexpr int kAllianceMainMembers = 1;
    return AllianceRoadOpen(e2e, kUnionMainPage) &&
           PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainMembers)) &&
           e2e.runUntil([] { return PageProbe::isOpen(kUnionMemberListPage) && !waiting(); }, 300);
}

// An ally is online while its session lasts; once it has logged out the list shows when it was
// last seen, and so it does for the leader until he plays: a player of his own, with his power.
TEST(AllianceEndToEnd, TheMemberListShowsWhoIsOnlineAndWhenTheOthersWereLastSeen) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return !waiting(); }, 600));
    const std::string online = GetGameTextChar("LC_ALLIANCE_member_Login_time1");
    std::string name;
    {
        PeerClient ally(e2e.server());
        ASSERT_TRUE(ally.logIn("presence-ally"));
        ASSERT_TRUE(ally.joinAlliance(7));
        e2e.server().run(
            [&] { name = e2e.server().world().player(ally.userId())->value("Name", ""); });
        ASSERT_TRUE(openMemberList(e2e));
        EXPECT_EQ(presenceOf(name), online);
        EXPECT_NE(presenceOf("Kleon"), online);
        EXPECT_FALSE(presenceOf("Kleon").empty());
        EXPECT_EQ(presenceOf("Kleon", kMemberPower), GetFormatNumberString(18600));
        // The server's clock where the client's reckoning of it has come, as a real one runs.
        e2e.server().advanceClock(std::max<int64_t>(0, GetCurrServerTime() - e2e.server().nowMs()));
    }
    // The ally has logged out; five minutes later the list reads how long ago it left.
    ASSERT_TRUE(e2e.runUntil([&] { return e2e.server().sessionCount() == 1; }, 300));
    e2e.server().advanceClock(5 * 60'000);
    e2e.putClientClockAhead(5 * 60'000);
    ASSERT_TRUE(openMemberList(e2e));
    const std::string ago = GetGameTextChar("LC_ALLIANCE_alliance_comments4");
    const std::string minutes = ago.substr(ago.find(']') + 1);  // "[p1] min ago"
    const std::string seen = presenceOf(name);
    ASSERT_GT(seen.size(), minutes.size());
    EXPECT_EQ(seen.substr(seen.size() - minutes.size()), minutes);
    EXPECT_EQ(std::stoi(seen), 5);

    // The leader logs in through his account.
    PeerClient leader(e2e.server());
    ASSERT_TRUE(leader.logInAs("kleon", "kleon-secret"));
    EXPECT_EQ(leader.userId(), kKleon);
    ASSERT_TRUE(openMemberList(e2e));
    EXPECT_EQ(presenceOf("Kleon"), online);
}

}  // namespace
}  // namespace polis::test
