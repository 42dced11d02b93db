// The page check's deeper alliance pages: a member's window and permissions (read, after he
// changed his portrait, with his own picture, and edited by the leader for an officer), a leader's
// profile and logo pages, an alliance's recruitment card from the join list and the join row of an
// alliance without a god, the research's donation ranking with four donors and a full award, the
// alliance shop's purchase record, and the war list with another alliance's rally and attack on the
// player and a member's attack, and with a temple a member holds and the alliance's temple another
// holds.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/union/union/union.h"
#include "game/union/union_change_information.h"
#include "game/union/union_donate_award.h"
#include "game/union/union_rally.h"
#include "game/union/union_research.h"
#include "game/union/union_research_detail.h"
#include "game/union/union_shop.h"
#include "qorex/CHeadIconCache.h"
#include "tests/support/AllianceRoad.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"
#include "tests/support/PlatformPicture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace polis::test::page_check_alliance_more {
namespace {

constexpr int kSeededAlliance = 7;
constexpr const char* kProfilePage = "UI/union_change_information";
constexpr int kManageProfile = 666666 + 2;
constexpr int kAllianceMainMembers = 1;
constexpr int kMemberListRows = 63;
constexpr int kMemberRowButtonBase = 100000;  // a member row's button: 100000 + its place
constexpr int kMemberRowName = 70;
constexpr int kWindowPermissions = 5003, kWindowClose = 258;
constexpr int kOptionClose = 258, kOptionRows = 198, kOptionTick = 149, kOptionSave = 1057;
constexpr int kProfileLogo = 111;
constexpr int kJoinRowRecruitment = 185;
constexpr int kFirstTechnology = 1301;  // the technology all donate to
constexpr int kNormalOffer = 1, kSuperOffer = 2;
constexpr int kDonateAwardTabs[] = {274, 273};  // the history tab, then the daily again
constexpr int kAllianceMainWar = 3;

bool opens(EndToEnd& e2e, const char* page) {
    return e2e.runUntil(
        [page] { return PageProbe::isOpen(page) && !PageProbe::isOpen(kWaitingPage); }, 300);
}

// The seeded player the alliance's leader.
void leader(devserver::Server& s) {
    s.run([&] { s.world().doc("alliances")["alliances"][0]["leader"] = kSeededPlayer; });
}

// The member list's row button of the member named `name`.
engine::Node* memberButton(std::string_view name) {
    auto* list =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kUnionMemberListPage, kMemberListRows));
    if (!list) return nullptr;
    for (const auto& row : list->getItems()) {
        if (PageProbe::textOf(UI_GetNode(row.get(), kMemberRowName)) != name) continue;
        for (int place = 0; place < 50; ++place)
            if (engine::Node* button = UI_GetNode(row.get(), kMemberRowButtonBase + place);
                button && button->isVisible())
                return button;
    }
    return nullptr;
}

// The seeded player the alliance's leader, and Kleon, its other member, an officer of rank 4.
void leaderOfAnOfficer(devserver::Server& s) {
    s.run([&] {
        nlohmann::json& alliance = s.world().doc("alliances")["alliances"][0];
        alliance["leader"] = kSeededPlayer;
        alliance["ranks"]["2001"] = 4;
    });
}

// The daily ranking's first place awarded three kinds of item, as many as its slots.
void fullDailyAward(devserver::Server& s) {
    s.run([&] {
        s.world().doc("alliance_extras")["research"]["dailyAward"].push_back(
            {{"ID", 109}, {"Amount", 1}});
    });
}

// From the member list: Kleon's row (the other member's), his window, then his permissions.
bool kleonsPermissions(EndToEnd& e2e) {
    engine::Node* other = memberButton("Kleon");
    if (!other) return false;
    PageProbe::scrollIntoView(other);
    return PageProbe::press(other) && opens(e2e, kUnionMemberWindowPage) &&
           PageSettleAndCheck(e2e) &&
           PageProbe::press(kUnionMemberWindowPage, kWindowPermissions) &&
           opens(e2e, kUnionMemberOptionPage) && PageSettleAndCheck(e2e);
}

// Kleon's row in the member list (the other member's), his window, then his permissions.
void memberRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainMembers)));
    PAGE_ROAD_STEP(opens(e2e, kUnionMemberListPage));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(kleonsPermissions(e2e));
}

// Kleon, from his own client, picks another portrait (his avatar then his choice of none), then
// the player reads his window.
void portraitChangedRoad(EndToEnd& e2e) {
    PeerClient kleon(e2e.server());
    PAGE_ROAD_STEP(kleon.logInAs("kleon", "kleon-secret"));
    protocol::SetIconMsg portrait;
    portrait.set_icon(3);
    portrait.set_avatar("0||");
    PAGE_ROAD_STEP(kleon.send(SET_USER_ICON_REQ, portrait));
    PAGE_ROAD_STEP(kleon.waitFor(SET_USER_ICON_ACK));
    memberRoad(e2e);
}

// The permission page's toggle of permission `id` (its row's button carries 5000 + the id).
engine::Node* permissionToggle(int id) {
    auto* rows =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kUnionMemberOptionPage, kOptionRows));
    if (!rows) return nullptr;
    for (const auto& row : rows->getItems())
        if (engine::Node* toggle = UI_GetNode(row.get(), 5000 + id)) return toggle;
    return nullptr;
}

bool ticked(int id) {
    engine::Node* toggle = permissionToggle(id);
    const engine::Node* tick =
        toggle && toggle->getParent() ? UI_GetNode(toggle->getParent(), kOptionTick) : nullptr;
    return tick && tick->isVisible();
}

// The leader takes the research permission from his officer Kleon and saves it; the permissions
// opened again show it taken.
void permissionsEditedRoad(EndToEnd& e2e) {
    memberRoad(e2e);
    PAGE_ROAD_STEP(PageProbe::isOpen(kUnionMemberOptionPage) && ticked(PERM_ALLIANCE_REASEARCH));
    PAGE_ROAD_STEP(PageProbe::press(permissionToggle(PERM_ALLIANCE_REASEARCH)));
    PAGE_ROAD_STEP(!ticked(PERM_ALLIANCE_REASEARCH));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kUnionMemberOptionPage, kOptionSave));
    // The alliance's notice of the change come to the client's record of Kleon.
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            for (const protocol::AllianceMember& m : Union_Members_List())
                if (m.userid() == kKleon)
                    return std::find(m.permissions().begin(), m.permissions().end(),
                                     PERM_ALLIANCE_REASEARCH) == m.permissions().end();
            return false;
        },
        300));
    PAGE_ROAD_STEP(PageProbe::press(kUnionMemberOptionPage, kOptionClose));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kUnionMemberOptionPage); }, 300));
    PAGE_ROAD_STEP(kleonsPermissions(e2e));
    EXPECT_FALSE(ticked(PERM_ALLIANCE_REASEARCH));
    EXPECT_TRUE(ticked(PERM_CHANGE_ALLIANCE_DESCRIPTION));
}

// The leader's manage page: the alliance's profile, then its logo.
void profileRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainManage)));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionManagePage, kManageProfile)));
    PAGE_ROAD_STEP(opens(e2e, kProfilePage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kProfilePage, kProfileLogo));
    PAGE_ROAD_STEP(opens(e2e, kUnionChangeHeadPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// Out of the alliance: the join list's row of the seeded alliance, its recruitment card.
void recruitmentCardRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadLeave(e2e));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionJoinPage));
    PAGE_ROAD_STEP(AllianceRoadCloseRecommendation(e2e));
    engine::Node* row = AllianceRoadJoinRow("(HOP)Hoplites");
    PAGE_ROAD_STEP(row);
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(row, kJoinRowRecruitment)));
    PAGE_ROAD_STEP(opens(e2e, kUnionInvitePage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The seeded alliance without a god, as its leader Kleon has none.
void godlessAlliance(devserver::Server& s) {
    s.run([&] { s.world().doc("alliances")["alliances"][0]["God"] = 0; });
}

// Out of the alliance: its row on the join list in the look of an alliance without a god.
void godlessAllianceRowRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadLeave(e2e));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionJoinPage));
    PAGE_ROAD_STEP(AllianceRoadCloseRecommendation(e2e));
    PAGE_ROAD_STEP(AllianceRoadJoinRow("(HOP)Hoplites"));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// Three more members donate to the first technology, one its super offer and two its normal one;
// the player donates to it from its detail and reads the ranking of four from the research page's
// head, on both tabs.
void donationRankingRoad(EndToEnd& e2e) {
    PeerClient donors[] = {PeerClient(e2e.server()), PeerClient(e2e.server()),
                           PeerClient(e2e.server())};
    for (int i = 0; i < 3; ++i) {
        PeerClient& donor = donors[i];
        PAGE_ROAD_STEP(donor.logIn("page-check-donor-" + std::to_string(i)));
        PAGE_ROAD_STEP(donor.joinAlliance(kSeededAlliance));
        protocol::ExchangeResearchPointInfo donate;
        donate.set_type(kFirstTechnology);
        donate.set_exchangeid(i == 0 ? kSuperOffer : kNormalOffer);
        PAGE_ROAD_STEP(donor.send(EXCHANGE_RESEARCH_POINT_REQ, donate));
        PAGE_ROAD_STEP(donor.waitFor(EXCHANGE_RESEARCH_POINT_ACK));
    }

    PAGE_ROAD_STEP(AllianceRoadDonationRanking(e2e, "100 / 100"));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    for (int tab : kDonateAwardTabs) {
        PAGE_ROAD_STEP(PageProbe::press(kUnionDonateAwardPage, {EUIUnionDonateAward_Tabs, tab}));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    }
}

// Thirty soldiers of the first kind on a march to attack the city at `to`, led by captain `hero`.
protocol::MarchReqInfo attackOn(std::pair<int, int> from, std::pair<int, int> to, int hero) {
    protocol::MarchReqInfo march;
    march.set_srcx(from.first);
    march.set_srcy(from.second);
    march.set_dstx(to.first);
    march.set_dsty(to.second);
    march.set_marchtype(MARCH_OCCUPY);
    march.set_heroid(hero);
    protocol::ProArmyInfo* army = march.add_troops();
    army->set_armytype(1);
    army->set_armycount(30);
    return march;
}

// A player of another alliance founded for it rallies on the player's city and attacks it alone
// as well, and a member of the player's alliance attacks the rival's city: the war list shows the
// rally aimed at the alliance, the member's attack and the attack on the player.
void rallyOnThePlayerRoad(EndToEnd& e2e) {
    PeerClient rival(e2e.server()), member(e2e.server());
    PAGE_ROAD_STEP(rival.logIn("page-check-rival"));
    PAGE_ROAD_STEP(rival.foundAlliance("Spartans", "SPA", 2) > 0);
    PAGE_ROAD_STEP(member.logIn("page-check-war-member"));
    PAGE_ROAD_STEP(member.joinAlliance(kSeededAlliance));
    const std::pair<int, int> home = {g_MainMenuBar_HomePosX, g_MainMenuBar_HomePosY};
    PAGE_ROAD_STEP(rival.send(MARCH_REQ, attackOn(rival.city(), home, 2)));
    PAGE_ROAD_STEP(rival.waitFor(MARCH_NTF));
    PAGE_ROAD_STEP(member.send(MARCH_REQ, attackOn(member.city(), rival.city(), 1)));
    PAGE_ROAD_STEP(member.waitFor(MARCH_NTF));
    protocol::RallyReqInfo rally;
    rally.set_type(RALLY_TYPE_CITY);
    rally.set_preparetime(900);
    rally.mutable_targetpos()->set_xpos(g_MainMenuBar_HomePosX);
    rally.mutable_targetpos()->set_ypos(g_MainMenuBar_HomePosY);
    rally.set_heroid(1);
    protocol::ProArmyInfo* army = rally.add_armylist();
    army->set_armytype(1);
    army->set_armycount(50);
    PAGE_ROAD_STEP(rival.send(RALLY_REQ, rally));
    PAGE_ROAD_STEP(rival.waitFor(RALLY_ALERT_NTF));
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainWar)));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            auto* l = UI_GetListView(PageProbe::page(kUnionRallyListPage), EUIRallyList_List);
            return l && l->getItems().size() == 3 && !PageProbe::isOpen(kWaitingPage);
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The alliance shop's purchase record, from the shop's record button.
void shopRecordRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainShop)));
    PAGE_ROAD_STEP(opens(e2e, kUnionShopPage));
    PAGE_ROAD_STEP(PageSettle(e2e));
    // The first goods bought: the record lists the purchase.
    auto* goods =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kUnionShopPage, EUIUnionShop_List));
    PAGE_ROAD_STEP(goods && !goods->getItems().empty());
    const int buys = e2e.server().receivedCount(ALLIANCE_SHOP_BUY_REQ);
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(goods->getItem(0), EUIUnionShop_RowBuy)));
    PAGE_ROAD_STEP(e2e.runUntil(
        [&] {
            return e2e.server().receivedCount(ALLIANCE_SHOP_BUY_REQ) > buys &&
                   !PageProbe::isOpen(kWaitingPage);
        },
        300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kUnionShopPage, EUIUnionShop_Record));
    PAGE_ROAD_STEP(opens(e2e, kUnionShopRecordPage));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            auto* l = dynamic_cast<engine::ListView*>(
                PageProbe::widget(kUnionShopRecordPage, EUIUnionShopRecord_List));
            return l && !l->getItems().empty();
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The peer's soldiers, all of them, march on the seeded temple (210, 175), beat its guard and
// hold it: the server's clock moves on a minute at a time until they stand there.
bool holdTheTemple(EndToEnd& e2e, PeerClient& peer) {
    constexpr int kTempleX = 210, kTempleY = 175;
    protocol::MarchReqInfo march = attackOn(peer.city(), {kTempleX, kTempleY}, 1);
    march.mutable_troops(0)->set_armycount(200);
    protocol::ProArmyInfo* second = march.add_troops();
    second->set_armytype(2);
    second->set_armycount(120);
    if (!peer.send(MARCH_REQ, march) || !peer.waitFor(MARCH_NTF)) return false;
    peer.clearReceived();
    for (int minute = 0; minute < 60; ++minute) {
        e2e.server().advanceClock(60'000);
        peer.pump();
        if (!peer.take(MARCH_COMPLETE_NTF).empty()) return true;
    }
    return false;
}

// The war list once the temple is held, read when its row is drawn.
void warListWithATemple(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainWar)));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            auto* l = UI_GetListView(PageProbe::page(kUnionRallyListPage), EUIRallyList_List);
            return l && !l->getItems().empty() && !PageProbe::isOpen(kWaitingPage);
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// A member converts the seeded temple: the war list's row of a temple a member holds.
void memberHoldsATempleRoad(EndToEnd& e2e) {
    PeerClient member(e2e.server());
    PAGE_ROAD_STEP(member.logIn("page-check-temple-member"));
    PAGE_ROAD_STEP(member.joinAlliance(kSeededAlliance));
    PAGE_ROAD_STEP(holdTheTemple(e2e, member));
    warListWithATemple(e2e);
}

// The seeded temple the seeded alliance's.
void allianceTemple(devserver::Server& s) {
    s.run([&] { s.world().doc("temples")["temples"][0]["allianceId"] = kSeededAlliance; });
}

// A player of no alliance converts the alliance's temple: the war list's row of a temple of the
// alliance another holds.
void templeTakenRoad(EndToEnd& e2e) {
    PeerClient rival(e2e.server());
    PAGE_ROAD_STEP(rival.logIn("page-check-temple-rival"));
    PAGE_ROAD_STEP(holdTheTemple(e2e, rival));
    warListWithATemple(e2e);
}

// Kleon's window from his row of the member list, its portrait showing his picture as `shown`
// says, closed again.
bool kleonsWindowShows(EndToEnd& e2e, bool shown) {
    engine::Node* row = memberButton("Kleon");
    if (!row) return false;
    PageProbe::scrollIntoView(row);
    return PageProbe::press(row) && opens(e2e, kUnionMemberWindowPage) && PageSettleAndCheck(e2e) &&
           PlatformPictureShown(kUnionMemberWindowPage, kKleon) == shown &&
           PageProbe::press(kUnionMemberWindowPage, kWindowClose) &&
           e2e.runUntil([] { return !PageProbe::isOpen(kUnionMemberWindowPage); }, 300);
}

// Kleon shows his platform account's picture: his window, opened while it is on its way, shows
// his portrait; opened once it has come, his picture.
void memberPictureRoad(EndToEnd& e2e) {
    qorex::CHeadIconCache::GetInstance()->SetDownloading(true);
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainMembers)));
    PAGE_ROAD_STEP(opens(e2e, kUnionMemberListPage));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PlatformPictureHost().hold();
    PAGE_ROAD_STEP(kleonsWindowShows(e2e, false));
    PlatformPictureHost().release();
    PAGE_ROAD_STEP(e2e.runUntil([] { return PlatformPictureReady(kKleon); }, 300));
    PAGE_ROAD_STEP(kleonsWindowShows(e2e, true));
}

const PageArea& pictureArea() {
    static const PageArea a = {
        "a member's own picture",
        {
            {"a member's window with his own picture", PlatformPictureShowKleons,
             memberPictureRoad},
        },
        {
            "UI/union_member_window",
        },
        {},
    };
    return a;
}

const bool pictureRegistered = PageCheckRegister(pictureArea);

TEST(PageCheck, AMembersOwnPicture) {
    PageCheckWalk(pictureArea());
}

const PageArea& area() {
    static const PageArea a = {
        "the alliance's deeper pages",
        {
            {"a member's window and permissions", nullptr, memberRoad},
            {"a member's window after he changed his portrait", nullptr, portraitChangedRoad},
            {"the leader's window of an officer and his permissions edited", leaderOfAnOfficer,
             permissionsEditedRoad},
            {"the leader's profile and logo", leader, profileRoad},
            {"an alliance's recruitment card from the join list", nullptr, recruitmentCardRoad},
            {"the join list's row of an alliance without a god", godlessAlliance,
             godlessAllianceRowRoad},
            {"the research's donation ranking with four donors and a full award", fullDailyAward,
             donationRankingRoad},
            {"the alliance shop's purchase record after a purchase", nullptr, shopRecordRoad},
            {"the war list with another alliance's rally and attack and a member's attack", nullptr,
             rallyOnThePlayerRoad},
            {"the war list with a temple a member holds", nullptr, memberHoldsATempleRoad},
            {"the war list with the alliance's temple another holds", allianceTemple,
             templeTakenRoad},
        },
        {
            "UI/union_change_head",
            "UI/union_change_information",
            "UI/union_donate_award",
            "UI/union_invite",
            "UI/union_member_option",
            "UI/union_member_window",
            "UI/union_shop_detail",
            "UI/rally_list",
        },
        {},
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheAlliancesDeeperPages) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_alliance_more
