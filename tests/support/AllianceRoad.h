// The player's ways through the alliance pages, each a tap: the menu bar's alliance button, a
// row of the main or manage page's function list, leaving from the manage page, and joining or
// applying from the join page's row of an alliance, a research technology's detail and its
// donations, and the research's donation ranking after the player's own donation.
#pragma once

#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/union/union/union.h"
#include "game/union/union_donate_award.h"
#include "game/union/union_research.h"
#include "game/union/union_research_detail.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <string>
#include <string_view>

namespace polis::test {

// The function lists of the main and manage pages number their rows' buttons: the main page's
// members 1, chests 4, manage 6, research 7, shop 8; the manage page's from 666666 + 1, leaving
// 666666 + 6.
inline constexpr int kAllianceFunctionList = 217;
inline constexpr int kAllianceMainChests = 4, kAllianceMainManage = 6;
inline constexpr int kAllianceMainResearch = 7, kAllianceMainShop = 8;
inline constexpr int kAllianceManageLeave = 666666 + 6;
inline constexpr int kAllianceJoinRowApply = 75;  // a join page row's join (or apply) button

// The button `tag` in a row of the function list of `page`, or nullptr.
inline engine::Node* AllianceRoadFunction(std::string_view page, int tag) {
    auto* rows = dynamic_cast<engine::ListView*>(PageProbe::widget(page, kAllianceFunctionList));
    if (!rows) return nullptr;
    for (const auto& row : rows->getItems())
        if (engine::Node* button = UI_GetNode(row.get(), tag)) return button;
    return nullptr;
}

// The menu bar's alliance button, until `opens` (the main page of a member, the join page of
// anyone else) is up with its answer.
inline bool AllianceRoadOpen(EndToEnd& e2e, std::string_view opens) {
    if (!PageProbe::press(kMainMenuBarPage,
                          {EUIMainMenuBar_BottomPanel, EUIMainMenuBar_AllianceButton}))
        return false;
    return e2e.runUntil(
        [&] { return PageProbe::isOpen(opens) && !PageProbe::isOpen(kWaitingPage); }, 300);
}

// The main page (from the bar unless it is open), its manage row, the leave row, and the warning's
// leave button.
inline bool AllianceRoadLeave(EndToEnd& e2e) {
    return (PageProbe::isOpen(kUnionMainPage) || AllianceRoadOpen(e2e, kUnionMainPage)) &&
           PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainManage)) &&
           PageProbe::isOpen(kUnionManagePage) &&
           PageProbe::press(AllianceRoadFunction(kUnionManagePage, kAllianceManageLeave)) &&
           PageProbe::isOpen(kMessageBoxPage) &&
           PageProbe::pressBox(PageProbe::BoxButton::Left) &&  // "leave"
           e2e.runUntil(
               [] { return Union_GetMyAllianceID() == 0 && !PageProbe::isOpen(kWaitingPage); },
               300);
}

// On the join page: the row whose name reads `abbrName` ("(ABBR)Name"), or nullptr.
inline engine::Node* AllianceRoadJoinRow(std::string_view abbrName) {
    auto* rows = dynamic_cast<engine::ListView*>(PageProbe::widget(kUnionJoinPage, {2, 1}));
    if (!rows) return nullptr;
    for (const auto& r : rows->getItems())
        if (PageProbe::textOf(UI_GetNode(r.get(), 206)).find(abbrName) == 0) return r.get();
    return nullptr;
}

// The first-join recommendation that pops up over the join list, closed by its "more".
inline bool AllianceRoadCloseRecommendation(EndToEnd& e2e) {
    e2e.runFrames(30);
    return !PageProbe::isOpen(kUnionJoinAwardPage) || PageProbe::press(kUnionJoinAwardPage, 376);
}

// From the city (or the research tree, when it is open): the alliance research's technology `id`
// in detail, its answer come.
inline bool AllianceRoadResearchDetail(EndToEnd& e2e, int id) {
    const auto idle = [] { return !PageProbe::isOpen(kWaitingPage); };
    if (!Union_Research_IsPageOpen() &&
        (!AllianceRoadOpen(e2e, kUnionMainPage) ||
         !PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainResearch)) ||
         !e2e.runUntil([&] { return Union_Research_IsPageOpen() && idle(); }, 300)))
        return false;
    auto* list = dynamic_cast<engine::ListView*>(
        PageProbe::widget(kUnionResearchPage, EUIUnionResearch_List));
    engine::Node* tree = list ? UI_GetNode(list, EUIUnionResearch_Tree) : nullptr;
    engine::Node* node = tree ? UI_GetNode(tree, id) : nullptr;
    if (!node) return false;
    PageProbe::scrollIntoView(UI_GetNode(node, EUIUnionResearch_NodeDetail));
    return PageProbe::press(UI_GetNode(node, EUIUnionResearch_NodeDetail)) &&
           e2e.runUntil([&] { return Union_ResearchDetail_IsPageOpen() && idle(); }, 300);
}

// On the research detail page: the donation button `tags` pressed, until the technology's points
// read `points` of the level's need with the answer's offers drawn.
inline bool AllianceRoadDonate(EndToEnd& e2e, std::initializer_list<int> tags,
                               const std::string& points) {
    return PageProbe::press(kUnionResearchDetailPage, tags) &&
           e2e.runUntil(
               [&] {
                   return !PageProbe::isOpen(kWaitingPage) &&
                          PageProbe::textOf(PageProbe::widget(
                              kUnionResearchDetailPage, EUIUnionResearchDetail_Points)) == points;
               },
               300);
}

// From the city: the alliance research's first technology in detail, the player's diamond
// donation to it (its points `points` after), then the donation ranking from the research page's
// head, its answer come.
inline bool AllianceRoadDonationRanking(EndToEnd& e2e, const std::string& points = "100 / 100") {
    constexpr int kFirstTechnology = 1301;
    const auto idle = [] { return !PageProbe::isOpen(kWaitingPage); };
    return AllianceRoadResearchDetail(e2e, kFirstTechnology) &&
           AllianceRoadDonate(e2e,
                              {EUIUnionResearchDetail_Donate, EUIUnionResearchDetail_Super,
                               EUIUnionResearchDetail_SuperDonate},
                              points) &&
           PageProbe::press(kUnionResearchDetailPage, EUIUnionResearchDetail_Close) &&
           PageProbe::press(kUnionResearchPage,
                            {EUIUnionResearch_Head, EUIUnionResearch_RankingButton}) &&
           e2e.runUntil(
               [&] {
                   return idle() &&
                          PageProbe::visible(kUnionDonateAwardPage, EUIUnionDonateAward_Daily);
               },
               300);
}

}  // namespace polis::test
