// The page check's alliance research in its states: a technology donated to its end by an officer,
// its normal donations used up, its upgrade started and running on the tree; a member's view of a
// technology whose donations are done and of the locked ones after it; a technology researched to
// its end, one at its top level and one locked behind another with it met; the normal offer
// alone.
#include "CProto.pb.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "game/Enum/Cmd.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/Util/Util.h"
#include "game/union/union_research.h"
#include "game/union/union_research_detail.h"
#include "game/union/union_research_info.h"
#include "tests/support/AllianceRoad.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace polis::test::page_check_alliance_research {
namespace {

constexpr int kSeededAlliance = 7;
constexpr int kFirstTechnology = 1301;   // no prerequisite
constexpr int kOnePrerequisite = 1302;   // the first at level 1
constexpr int kTwoPrerequisites = 1303;  // the first and the second at level 1
constexpr int kCornerMarked = 1305;      // marked by its picture's corner, behind 1303 and 1304
constexpr int kSuperOffer = 2;
constexpr int kResearchCountdown = 501;  // in the research layout

constexpr std::initializer_list<int> kNormalDonate = {EUIUnionResearchDetail_Donate,
                                                      EUIUnionResearchDetail_Normal,
                                                      EUIUnionResearchDetail_NormalDonate};
constexpr std::initializer_list<int> kSuperDonate = {EUIUnionResearchDetail_Donate,
                                                     EUIUnionResearchDetail_Super,
                                                     EUIUnionResearchDetail_SuperDonate};

// The seeded player an officer of rank 4, who holds the research permission, with the diamonds
// of a refill and two super donations.
void officer(devserver::Server& s) {
    s.run([&] {
        s.world().doc("alliances")["alliances"][0]["ranks"]["1001"] = 4;
        (*s.world().player(kSeededPlayer))["resources"]["6"] = 1000;
    });
}

// The seeded alliance's first technology at its top level.
void firstAtTop(devserver::Server& s) {
    s.run([&] {
        s.world().doc(
            "alliance_extras")["research"]["technologies"][std::to_string(kSeededAlliance)] =
            nlohmann::json::array({{{"ID", kFirstTechnology}, {"Level", 3}}});
    });
}

bool closeDetail(EndToEnd& e2e) {
    return PageProbe::press(kUnionResearchDetailPage, EUIUnionResearchDetail_Close) &&
           e2e.runUntil([] { return !Union_ResearchDetail_IsPageOpen(); }, 300);
}

// The open technology's upgrade pressed: true once its count-down runs on the detail.
bool upgradeStarted(EndToEnd& e2e) {
    return PageProbe::press(kUnionResearchDetailPage,
                            {EUIUnionResearchDetail_Research, EUIUnionResearchDetail_Upgrade}) &&
           e2e.runUntil(
               [] {
                   return !PageProbe::isOpen(kWaitingPage) &&
                          PageProbe::visible(kUnionResearchDetailPage,
                                             {EUIUnionResearchDetail_Research, kResearchCountdown});
               },
               300);
}

// The officer's donations to the first technology: three normal ones (the last leaves the refill's
// count-down, and the refill is bought), then two super ones that fill its points; its upgrade
// started, the tree with the running upgrade's bar, and the upgrade cancelled from it.
void researchedRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadResearchDetail(e2e, kFirstTechnology));
    for (const char* points : {"10 / 100", "20 / 100", "30 / 100"})
        PAGE_ROAD_STEP(AllianceRoadDonate(e2e, kNormalDonate, points));
    PAGE_ROAD_STEP(PageProbe::visible(kUnionResearchDetailPage,
                                      {EUIUnionResearchDetail_Donate, EUIUnionResearchDetail_Normal,
                                       EUIUnionResearchDetail_NormalRefill}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // A fourth offers the refill for diamonds, paid: three normal donations again.
    constexpr int kCostButtons = 1486, kCostConfirm = 1487;
    PAGE_ROAD_STEP(PageProbe::press(kUnionResearchDetailPage, kNormalDonate));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxCostPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kMessageBoxCostPage, {kCostButtons, kCostConfirm}));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            return !PageProbe::isOpen(kWaitingPage) &&
                   PageProbe::visible(kUnionResearchDetailPage,
                                      {EUIUnionResearchDetail_Donate, EUIUnionResearchDetail_Normal,
                                       EUIUnionResearchDetail_NormalLeft});
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(AllianceRoadDonate(e2e, kSuperDonate, "80 / 100"));
    PAGE_ROAD_STEP(AllianceRoadDonate(e2e, kSuperDonate, "100 / 100"));
    PAGE_ROAD_STEP(PageProbe::visible(kUnionResearchDetailPage, EUIUnionResearchDetail_Research));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(upgradeStarted(e2e));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(closeDetail(e2e));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] { return PageProbe::visible(kUnionResearchPage, EUIUnionResearch_Prog); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // Cancelled from its bar: the tree stands without it.
    PAGE_ROAD_STEP(
        PageProbe::press(kUnionResearchPage, {EUIUnionResearch_Prog, EUIUnionResearch_ProgCancel}));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            return !PageProbe::isOpen(kWaitingPage) &&
                   !PageProbe::visible(kUnionResearchPage, EUIUnionResearch_Prog);
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// A second member fills the first technology's points; the player, a member without the research
// permission, reads it waiting for an officer, then the technologies locked behind it, one of them
// marked in its picture's corner.
void memberRoad(EndToEnd& e2e) {
    PeerClient donor(e2e.server());
    PAGE_ROAD_STEP(donor.logIn("page-check-research-donor"));
    PAGE_ROAD_STEP(donor.joinAlliance(kSeededAlliance));
    protocol::ExchangeResearchPointInfo donate;
    donate.set_type(kFirstTechnology);
    donate.set_exchangeid(kSuperOffer);
    for (int i = 0; i < 2; ++i) {
        PAGE_ROAD_STEP(donor.send(EXCHANGE_RESEARCH_POINT_REQ, donate));
        PAGE_ROAD_STEP(donor.waitFor(EXCHANGE_RESEARCH_POINT_ACK));
    }
    PAGE_ROAD_STEP(AllianceRoadResearchDetail(e2e, kFirstTechnology));
    PAGE_ROAD_STEP(
        PageProbe::visible(kUnionResearchDetailPage,
                           {EUIUnionResearchDetail_Research, EUIUnionResearchDetail_ResearchTip}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // The tree behind: the technology marked ready for its upgrade, the next ones locked.
    PAGE_ROAD_STEP(closeDetail(e2e));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    for (int locked : {kOnePrerequisite, kTwoPrerequisites, kCornerMarked}) {
        if (Union_ResearchDetail_IsPageOpen()) PAGE_ROAD_STEP(closeDetail(e2e));
        PAGE_ROAD_STEP(AllianceRoadResearchDetail(e2e, locked));
        PAGE_ROAD_STEP(
            PageProbe::visible(kUnionResearchDetailPage, EUIUnionResearchDetail_Unmatched));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    }
}

// The officer with the first technology's points for level 1 all donated.
void officerWithPointsDonated(devserver::Server& s) {
    officer(s);
    s.run([&] {
        s.world().doc(
            "alliance_extras")["research"]["technologies"][std::to_string(kSeededAlliance)] =
            nlohmann::json::array({{{"ID", kFirstTechnology}, {"Point", 100}}});
    });
}

// The research tree closed from its button and opened again from the main page, its answer come.
bool treeOpenedAgain(EndToEnd& e2e) {
    constexpr int kTreeClose = 30;
    return PageProbe::press(kUnionResearchPage, {EUIUnionResearch_Background, kTreeClose}) &&
           e2e.runUntil([] { return !Union_Research_IsPageOpen(); }, 300) &&
           PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainResearch)) &&
           e2e.runUntil(
               [] { return Union_Research_IsPageOpen() && !PageProbe::isOpen(kWaitingPage); }, 300);
}

// The officer starts the first technology's upgrade. The server's clock moves on to a second
// before its end, and the player's, set again by its next heartbeat, passes the end before the
// server's completion comes: the tree opened again while the answer still holds the upgrade shows
// no bar. Then the upgrade ends on the server's clock: the tree reads it at level 1 without the
// running bar, and its detail offers the next level's donations.
void researchedToItsEndRoad(EndToEnd& e2e) {
    constexpr int64_t kLevelOneMs = 600'000;
    PAGE_ROAD_STEP(AllianceRoadResearchDetail(e2e, kFirstTechnology));
    PAGE_ROAD_STEP(upgradeStarted(e2e));
    PAGE_ROAD_STEP(closeDetail(e2e));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] { return PageProbe::visible(kUnionResearchPage, EUIUnionResearch_Prog); }, 300));
    const protocol::AllianceResearchProgInfo* prog = AsResearchInfo_GetResearchProg();
    PAGE_ROAD_STEP(prog);
    const int64_t end = prog->progend();
    e2e.server().advanceClock(kLevelOneMs - 1000);
    PAGE_ROAD_STEP(e2e.runUntil([end] { return GetCurrServerTime() > end; }, 3000));
    PAGE_ROAD_STEP(treeOpenedAgain(e2e));
    PAGE_ROAD_STEP(!PageProbe::visible(kUnionResearchPage, EUIUnionResearch_Prog));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    e2e.server().advanceClock(1000);
    const auto levelShown = [] {
        auto* list = dynamic_cast<engine::ListView*>(
            PageProbe::widget(kUnionResearchPage, EUIUnionResearch_List));
        engine::Node* tree = list ? UI_GetNode(list, EUIUnionResearch_Tree) : nullptr;
        engine::Node* node = tree ? UI_GetNode(tree, kFirstTechnology) : nullptr;
        return node ? PageProbe::textOf(UI_GetNode(node, EUIUnionResearch_NodeLevel)) : "";
    };
    PAGE_ROAD_STEP(e2e.runUntil(
        [&] {
            return levelShown() == "Lv 1" &&
                   !PageProbe::visible(kUnionResearchPage, EUIUnionResearch_Prog);
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(AllianceRoadResearchDetail(e2e, kFirstTechnology));
    PAGE_ROAD_STEP(PageProbe::visible(kUnionResearchDetailPage, EUIUnionResearchDetail_Donate));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// Donation offers without a super one: the normal offer alone, in the super one's place.
void noSuperOffer(devserver::Server& s) {
    s.run([&] { s.world().doc("alliance_extras")["research"].erase("special"); });
}

void normalOfferRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadResearchDetail(e2e, kFirstTechnology));
    PAGE_ROAD_STEP(!PageProbe::visible(
        kUnionResearchDetailPage, {EUIUnionResearchDetail_Donate, EUIUnionResearchDetail_Super}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The first technology at its top level, then the third, locked behind the second with the first
// of its prerequisites met.
void topLevelRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadResearchDetail(e2e, kFirstTechnology));
    PAGE_ROAD_STEP(PageProbe::visible(kUnionResearchDetailPage, EUIUnionResearchDetail_MaxLevel));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(closeDetail(e2e));
    PAGE_ROAD_STEP(AllianceRoadResearchDetail(e2e, kTwoPrerequisites));
    PAGE_ROAD_STEP(PageProbe::visible(kUnionResearchDetailPage, EUIUnionResearchDetail_Unmatched));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

const PageArea& area() {
    static const PageArea a = {
        "the alliance research's states",
        {
            {"an officer's technology donated to its end and researched", officer, researchedRoad},
            {"a member's view of a technology waiting for an officer and of locked ones", nullptr,
             memberRoad},
            {"an officer's technology researched to its end", officerWithPointsDonated,
             researchedToItsEndRoad},
            {"a technology at its top level and one locked with it met", firstAtTop, topLevelRoad},
            {"a technology's donations without a super offer", noSuperOffer, normalOfferRoad},
        },
        {
            "UI/union_research",
            "UI/union_research_detail",
        },
        {},
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheAllianceResearchsStates) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_alliance_research
