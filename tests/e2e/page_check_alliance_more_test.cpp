// The page check's deeper alliance pages: a member's window and permissions, a leader's profile
// and logo pages, an alliance's
// recruitment card from the join list, the research's donation ranking with two donors, and the
// alliance shop's purchase record.
#include "CProto.pb.h"
#include "devserver/Server.h"
#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "game/Enum/Cmd.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/union/union/union.h"
#include "game/union/union_change_information.h"
#include "game/union/union_donate_award.h"
#include "game/union/union_research.h"
#include "game/union/union_research_detail.h"
#include "game/union/union_shop.h"
#include "tests/support/AllianceRoad.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>

namespace polis::test::page_check_alliance_more {
namespace {

constexpr int kSeededAlliance = 7;
constexpr const char* kProfilePage = "UI/union_change_information";
constexpr int kManageProfile = 666666 + 2;
constexpr int kAllianceMainMembers = 1;
constexpr int kMemberListRows = 63;
constexpr int kMemberRowButtonBase = 100000;  // a member row's button: 100000 + its place
constexpr int kMemberRowOwnMark = 6600;
constexpr int kWindowPermissions = 5003;
constexpr int kProfileLogo = 111;
constexpr int kJoinRowRecruitment = 185;
constexpr int kFirstTechnology = 1301;          // the technology both donate to
constexpr int kDonateAwardTabs[] = {274, 273};  // the history tab, then the daily again

bool opens(EndToEnd& e2e, const char* page) {
    return e2e.runUntil(
        [page] { return PageProbe::isOpen(page) && !PageProbe::isOpen(kWaitingPage); }, 300);
}

// The seeded player the alliance's leader.
void leader(devserver::Server& s) {
    s.run([&] { s.world().doc("alliances")["alliances"][0]["leader"] = kSeededPlayer; });
}

// The member list's row button of another member than the player.
engine::Node* otherMemberButton() {
    auto* list =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kUnionMemberListPage, kMemberListRows));
    if (!list) return nullptr;
    for (const auto& row : list->getItems()) {
        const engine::Node* own = UI_GetNode(row.get(), kMemberRowOwnMark);
        if (own && own->isVisible()) continue;
        for (int place = 0; place < 50; ++place)
            if (engine::Node* button = UI_GetNode(row.get(), kMemberRowButtonBase + place);
                button && button->isVisible())
                return button;
    }
    return nullptr;
}

// The leader's row in the member list, its window, then its permissions.
void memberRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainMembers)));
    PAGE_ROAD_STEP(opens(e2e, kUnionMemberListPage));
    PAGE_ROAD_STEP(PageSettle(e2e));
    engine::Node* other = otherMemberButton();
    PAGE_ROAD_STEP(other);
    PageProbe::scrollIntoView(other);
    PAGE_ROAD_STEP(PageProbe::press(other));
    PAGE_ROAD_STEP(opens(e2e, kUnionMemberWindowPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kUnionMemberWindowPage, kWindowPermissions));
    PAGE_ROAD_STEP(opens(e2e, kUnionMemberOptionPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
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

// A second member donates to the first technology; the player donates to it from its detail
// and reads the ranking from the research page's head, on both tabs.
void donationRankingRoad(EndToEnd& e2e) {
    PeerClient donor(e2e.server());
    PAGE_ROAD_STEP(donor.logIn("page-check-donor"));
    PAGE_ROAD_STEP(donor.joinAlliance(kSeededAlliance));
    protocol::ExchangeResearchPointInfo donate;
    donate.set_type(kFirstTechnology);
    donate.set_exchangeid(2);  // the super offer
    PAGE_ROAD_STEP(donor.send(EXCHANGE_RESEARCH_POINT_REQ, donate));
    PAGE_ROAD_STEP(donor.waitFor(EXCHANGE_RESEARCH_POINT_ACK));

    PAGE_ROAD_STEP(AllianceRoadDonationRanking(e2e));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    for (int tab : kDonateAwardTabs) {
        PAGE_ROAD_STEP(PageProbe::press(kUnionDonateAwardPage, {EUIUnionDonateAward_Tabs, tab}));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    }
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

const PageArea& area() {
    static const PageArea a = {
        "the alliance's deeper pages",
        {
            {"a member's window and permissions", nullptr, memberRoad},
            {"the leader's profile and logo", leader, profileRoad},
            {"an alliance's recruitment card from the join list", nullptr, recruitmentCardRoad},
            {"the research's donation ranking with two donors", nullptr, donationRankingRoad},
            {"the alliance shop's purchase record after a purchase", nullptr, shopRecordRoad},
        },
        {
            "UI/union_change_head",
            "UI/union_change_information",
            "UI/union_donate_award",
            "UI/union_invite",
            "UI/union_member_option",
            "UI/union_member_window",
            "UI/union_shop_detail",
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
