// The page check's alliance area: an officer's pages, the join pages and the main page's rows.
#include "CProto1.pb.h"
#include "devserver/Server.h"
#include "engine/EditBox.h"
#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/union/union/union.h"
#include "game/union/union/union_chests.h"
#include "game/union/union/union_territory.h"
#include "game/union/union_change_notice.h"
#include "game/union/union_donate_award.h"
#include "game/union/union_recruit.h"
#include "game/union/union_research.h"
#include "game/union/union_research_detail.h"
#include "game/union/union_shop.h"
#include "qorex/UIConstants.h"
#include "tests/support/AllianceRoad.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace polis::test::page_check_alliance {
namespace {

// The seeded player an officer of rank 4, who may write to the alliance and manage it.
void officer(devserver::Server& s) {
    s.run([&] { s.world().doc("alliances")["alliances"][0]["ranks"]["1001"] = 4; });
}

// The seeded player without diamonds.
void noDiamonds(devserver::Server& s) {
    s.run([&] { (*s.world().player(kSeededPlayer))["resources"]["6"] = 0; });
}

void allianceMemberRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainManage)));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    constexpr int kManageRecruit = 666666 + 3;
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionManagePage, kManageRecruit)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kUnionRecruitPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    constexpr int kTabBar = 163;
    PagePressTabsAndCheck(e2e, kUnionRecruitPage, kTabBar, {2, 3, 1});
}

// An officer of an alliance that takes members by application.
void officerByApplication(devserver::Server& s) {
    officer(s);
    s.run([&] { s.world().doc("alliances")["alliances"][0]["OpenStatus"] = 0; });
}

// A player's application to the alliance, then the officer's recruitment page: the application
// on its tab, and on the search tab a name found and one that finds nobody.
void recruitRoad(EndToEnd& e2e) {
    PeerClient applicant(e2e.server());
    PAGE_ROAD_STEP(applicant.logIn("page-check-applicant", [&](int64_t user) {
        e2e.server().run([&] { (*e2e.server().world().player(user))["OwnTiles"] = 2; });
    }));
    protocol::ApplyJoinAllianceReqInfo apply;
    apply.set_allianceid(7);
    PAGE_ROAD_STEP(applicant.send(JOIN_ALLIANCE_REQ, apply));
    PAGE_ROAD_STEP(applicant.waitFor(JOIN_ALLIANCE_ACK));
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainManage)));
    PAGE_ROAD_STEP(PageSettle(e2e));
    constexpr int kManageRecruit = 666666 + 3;
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionManagePage, kManageRecruit)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kUnionRecruitPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    constexpr int kTabBar = 163, kApplyTab = 2, kSearchTab = 3;
    constexpr int kApplyPanel = 2, kApplyList = 359;
    PAGE_ROAD_STEP(PageProbe::press(kUnionRecruitPage, {kTabBar, kApplyTab}));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            auto* l = dynamic_cast<engine::ListView*>(
                PageProbe::widget(kUnionRecruitPage, {kApplyPanel, kApplyList}));
            return l && !l->getItems().empty();
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    constexpr int kSearchPanel = 3, kSearchBox = 4, kSearchGo = 361, kFound = 45000;
    constexpr int kNobody = 163;
    PAGE_ROAD_STEP(PageProbe::press(kUnionRecruitPage, {kTabBar, kSearchTab}));
    PAGE_ROAD_STEP(PageSettle(e2e));
    auto* box = dynamic_cast<engine::EditBox*>(
        PageProbe::widget(kUnionRecruitPage, {kSearchPanel, kSearchBox}));
    PAGE_ROAD_STEP(box);
    box->setText("Cass");  // Cassander, of VIP level 1
    PAGE_ROAD_STEP(PageProbe::press(kUnionRecruitPage, {kSearchPanel, kSearchGo}));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            auto* l = dynamic_cast<engine::ListView*>(
                PageProbe::widget(kUnionRecruitPage, {kSearchPanel, kFound}));
            return l && !l->getItems().empty();
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    box->setText("Nobody of that name");
    PAGE_ROAD_STEP(PageProbe::press(kUnionRecruitPage, {kSearchPanel, kSearchGo}));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            return PageProbe::visible(kUnionRecruitPage, {kSearchPanel, kNobody});
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// A player whose senate stands below the level an alliance asks, in a kingdom whose only
// alliance hides from the join list.
void lowSenateHiddenAlliance(devserver::Server& s) {
    s.run([&] {
        for (nlohmann::json& b : (*s.world().player(kSeededPlayer))["buildings"])
            if (b.value("type", 0) == MainCity_Type_Senate) b["level"] = 2;
        s.world().doc("alliances")["alliances"][0]["OpenStatus"] = ALLIANCE_HIDE;
    });
}

// Out of the alliance, invited back by its leader: the join page's create panel with the senate
// it waits for, the join list with no alliance in it and the invitation.
void invitedRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadLeave(e2e));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PeerClient leader(e2e.server());
    PAGE_ROAD_STEP(leader.logInAs("kleon", "kleon-secret"));
    protocol::AllianceSpecUser invite;
    invite.set_targetid(kSeededPlayer);
    PAGE_ROAD_STEP(leader.send(ALLIANCE_INVITE_REQ, invite));
    PAGE_ROAD_STEP(leader.waitFor(ALLIANCE_INVITE_ACK));
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionJoinPage));
    PAGE_ROAD_STEP(PageSettle(e2e));
    if (PageProbe::isOpen(kUnionJoinAwardPage)) {
        constexpr int kAwardClose = 258;
        PAGE_ROAD_STEP(PageProbe::press(kUnionJoinAwardPage, kAwardClose));
        PAGE_ROAD_STEP(PageSettle(e2e));
    }
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    constexpr int kTabBar = 163, kCreateTab = 1, kJoinTab = 2, kInviteTab = 3;
    constexpr int kInvitePanel = 3, kInviteList = 1;
    for (int tab : {kCreateTab, kJoinTab}) {
        PAGE_ROAD_STEP(PageProbe::press(kUnionJoinPage, {kTabBar, tab}));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    }
    PAGE_ROAD_STEP(PageProbe::press(kUnionJoinPage, {kTabBar, kInviteTab}));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            auto* l = dynamic_cast<engine::ListView*>(
                PageProbe::widget(kUnionJoinPage, {kInvitePanel, kInviteList}));
            return l && !l->getItems().empty();
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

void joinRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadLeave(e2e));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionJoinPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));  // with the recommendation pop-up over it
    if (PageProbe::isOpen(kUnionJoinAwardPage)) {
        constexpr int kAwardClose = 258;
        PAGE_ROAD_STEP(PageProbe::press(kUnionJoinAwardPage, kAwardClose));
        PAGE_ROAD_STEP(PageSettle(e2e));
    }
    constexpr int kTabBar = 163;
    PagePressTabsAndCheck(e2e, kUnionJoinPage, kTabBar, {2, 3, 1});
}

// A row of the alliance main page's function list, from the menu bar's alliance button.
std::function<void(EndToEnd&)> allianceRowRoad(int row) {
    return [row](EndToEnd& e2e) {
        PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
        PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, row)));
        PAGE_ROAD_STEP(PageOpensOver(e2e, kUnionMainPage));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    };
}

// The alliance's territory: its held lands, then the resource tiles of its second tab.
void territoryRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, 2)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kUnionTerritoryPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PagePressTabsAndCheck(e2e, kUnionTerritoryPage, EUIUnionTerritory_TabBar, {2, 1});
}

// A player who holds no alliance chest.
void noChests(devserver::Server& s) {
    s.run([&] {
        s.world().doc("alliance_extras")["chests"]["players"].erase(std::to_string(kSeededPlayer));
    });
}

// The seeded alliance holding no land.
void noTerritory(devserver::Server& s) {
    s.run([&] { s.world().doc("alliance_extras")["territory"].erase("7"); });
}

// The chests, the first one opened: its reward shows and goes, and the row reads the item with
// the points it brought.
void openedChestRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainChests)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kUnionChestsPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    auto* rows =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kUnionChestsPage, EUIUnionChests_List));
    PAGE_ROAD_STEP(rows && !rows->getItems().empty());
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(rows->getItem(0), EUIUnionChests_RowOpen)));
    PAGE_ROAD_STEP(PageRewardShownAndGone(e2e));
    PAGE_ROAD_STEP(e2e.runUntil(
        [&] {
            const engine::Node* points = UI_GetNode(rows->getItem(0), EUIUnionChests_RowPoints);
            return points && points->isVisible();
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// A member without the description right reads the alliance's notice from a tap on it.
void noticeReadRoad(EndToEnd& e2e) {
    constexpr int kMainDescription = 431;
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kUnionMainPage, kMainDescription));
    PAGE_ROAD_STEP(PageOpensOver(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(PageProbe::isOpen(kUnionChangeNoticePage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// A row of the manage page's list (an officer's), from the alliance main page.
std::function<void(EndToEnd&)> manageRowRoad(int row) {
    return [row](EndToEnd& e2e) {
        PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
        PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainManage)));
        PAGE_ROAD_STEP(PageSettle(e2e));
        PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionManagePage, row)));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    };
}

// The alliance research's first technology in detail, then its diamond donation without the
// diamonds: the refusal's box.
void researchDonationRoad(EndToEnd& e2e) {
    constexpr int kFirstTechnology = 1301;
    PAGE_ROAD_STEP(AllianceRoadResearchDetail(e2e, kFirstTechnology));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kUnionResearchDetailPage,
                                    {EUIUnionResearchDetail_Donate, EUIUnionResearchDetail_Super,
                                     EUIUnionResearchDetail_SuperDonate}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The alliance research's tree, moved through from its first technology to its last.
void researchTreeRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainResearch)));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PageScrollThroughAndCheck(e2e, PageProbe::widget(kUnionResearchPage, EUIUnionResearch_List));
}

// A goods row reads each label by what it labels: the item's caption on its icon, "Owned" just
// before the count on one line.
void expectLabelsByTheirValues(engine::Node* row) {
    constexpr int kIcon = 71, kIconCaption = 102, kOwnedLabel = 171;
    const auto box = [row](int tag) { return UI_GetNode(row, tag)->getBoundingBox(); };
    EXPECT_TRUE(FitInside(box(kIconCaption), box(kIcon)))
        << FitDescribe(box(kIconCaption)) << " beside its icon " << FitDescribe(box(kIcon));
    const engine::Rect owned = box(EUIUnionShop_RowOwned), label = box(kOwnedLabel);
    EXPECT_TRUE(owned.getMinX() >= label.getMaxX() && owned.getMinX() - label.getMaxX() < 20 &&
                owned.getMidY() == label.getMidY())
        << "the count " << FitDescribe(owned) << " far from its label " << FitDescribe(label);
}

// The alliance shop, then its purchase history from the record button.
void shopRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainShop)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kUnionShopPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    auto* goods =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kUnionShopPage, EUIUnionShop_List));
    PAGE_ROAD_STEP(goods && !goods->getItems().empty());
    expectLabelsByTheirValues(goods->getItem(0));
    PAGE_ROAD_STEP(PageProbe::press(kUnionShopPage, EUIUnionShop_Record));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kUnionShopRecordPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The alliance research, then its donation ranking from the head panel's button, both tabs.
void donationRankingRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainResearch)));
    PAGE_ROAD_STEP(PageSettle(e2e));
    constexpr int kHeadPanel = 1661, kRanking = 7;
    PAGE_ROAD_STEP(PageProbe::press(kUnionResearchPage, {kHeadPanel, kRanking}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kUnionDonateAwardPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    constexpr int kHistoryTab = 274, kDailyTab = 273;
    PagePressTabsAndCheck(e2e, kUnionDonateAwardPage, EUIUnionDonateAward_Tabs,
                          {kHistoryTab, kDailyTab});
}

const PageArea& area() {
    static const PageArea a = {
        "the alliance",
        {
            {"the alliance pages of an officer", officer, allianceMemberRoad},
            {"the join pages of a player without an alliance", nullptr, joinRoad},
            {"an officer's recruitment with an application and a search", officerByApplication,
             recruitRoad},
            {"the join pages of a player of a low senate invited back", lowSenateHiddenAlliance,
             invitedRoad},
            {"the alliance's members", nullptr, allianceRowRoad(1)},
            {"the alliance's territory and its tabs", nullptr, territoryRoad},
            {"the alliance's chests", nullptr, allianceRowRoad(kAllianceMainChests)},
            {"an alliance chest opened", nullptr, openedChestRoad},
            {"the territory of an alliance holding no land", noTerritory, allianceRowRoad(2)},
            {"the alliance's notice read by a member", nullptr, noticeReadRoad},
            {"the chests of a player who holds none", noChests,
             allianceRowRoad(kAllianceMainChests)},
            {"the alliance's war list with no war", nullptr, allianceRowRoad(3)},
            {"the alliance's mail", officer, allianceRowRoad(5)},
            {"the alliance's research tree", nullptr, researchTreeRoad},
            {"the alliance's shop and its purchase history", nullptr, shopRoad},
            {"the alliance research's donation ranking", nullptr, donationRankingRoad},
            {"the alliance's notice", officer, manageRowRoad(666666 + 1)},
            {"an alliance research's diamond donation without diamonds", noDiamonds,
             researchDonationRoad},
        },
        {
            "UI/union_build",
            "UI/union_change_notice",
            "UI/union_chests",
            "UI/union_control",
            "UI/union_donate_award",
            "UI/union_join",
            "UI/union_join_award",
            "UI/union_mail",
            "UI/union_member_list",
            "UI/union_recruit",
            "UI/union_research",
            "UI/union_research_detail",
            "UI/union_shop",
            "UI/union_shop_detail",
            "UI/union_territory",
        },
        {},
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheAlliancePages) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_alliance
