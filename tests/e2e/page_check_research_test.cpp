// The page check's research area: a research started on its upgrade page, its bar on the tree
// page, the upgrade page of a research with three costs and two prerequisites opened while the
// one queue is taken, the library's ring while the research runs and the running research's
// speed-up page, and the upgrade page of a research with no effect in numbers.
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/names/BuildingFuncMenu_Names.h"
#include "game/ui/research/Library_Research/Library_Research.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test::page_check_research {
namespace {

// A tree of the research page: its tab and its list, whose one row holds the nodes.
struct Tree {
    int tab, list;
};
constexpr Tree kEconomy{220, 1717}, kProduction{219, 366}, kCombat{351, kLibraryCombatList};
constexpr int kBarPanel = 55;  // the running research's bar on the tree page
constexpr int kLvupActions = 826, kLvupResearch = 57;

// The node of research `id` on its tree, pressed as the player finds it: its tab, then the tree
// moved until the node shows.
bool pressNode(EndToEnd& e2e, Tree tree, int id) {
    if (!PageProbe::press(kLibraryResearchPage, tree.tab) || !PageSettle(e2e)) return false;
    auto* list =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kLibraryResearchPage, tree.list));
    engine::Node* node =
        list && !list->getItems().empty() ? engine::findByTag(list->getItem(0), id) : nullptr;
    engine::Node* check = node ? engine::findByTag(node, kLibraryNodeCheck) : nullptr;
    if (!check) return false;
    PageProbe::scrollIntoView(check);
    return PageProbe::press(check) &&
           e2e.runUntil([] { return PageProbe::isOpen(kLibraryResearchLvupPage); }, 300);
}

// The economy tree's first research started: its bar runs on the tree page; the next one, open to
// the player, then says the queue is taken, and research 321 of the production tree (food, wood
// and coin; the library's level and another research before it) offers no start. Back in the
// city, the library's ring shows the running research in place of its description.
void runningResearchRoad(EndToEnd& e2e) {
    constexpr int kFirstEconomy = 101, kNextEconomy = 102, kThreeCosts = 321;
    constexpr int kLvupFrame = 34, kLvupClose = 87;
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Library, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(pressNode(e2e, kEconomy, kFirstEconomy));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kLibraryResearchLvupPage, {kLvupActions, kLvupResearch}));
    PAGE_ROAD_STEP(
        e2e.runUntil([] { return PageProbe::visible(kLibraryResearchPage, kBarPanel); }, 300));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kLibraryResearchLvupPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(pressNode(e2e, kEconomy, kNextEconomy));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kLibraryResearchLvupPage, {kLvupFrame, kLvupClose}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kLibraryResearchLvupPage); }, 300));
    PAGE_ROAD_STEP(pressNode(e2e, kProduction, kThreeCosts));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kLibraryResearchLvupPage, {kLvupFrame, kLvupClose}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kLibraryResearchLvupPage); }, 300));
    constexpr int kTitleBar = 877, kBack = 30;
    PAGE_ROAD_STEP(PageProbe::press(kLibraryResearchPage, {kTitleBar, kBack}));
    // The page stays made, hidden until the library's next opening.
    PAGE_ROAD_STEP(!PageProbe::page(kLibraryResearchPage)->isVisible());
    // The ring's running research opens its speed-up page, which names the research's level.
    PAGE_ROAD_STEP(PageRingWorkSpeedUp(e2e, MainCity_Type_Library));
}

// The scouting research of the combat tree, whose levels tell more of a scouted city and add no
// number: its upgrade page shows no effect.
void scoutingResearchRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Library, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(pressNode(e2e, kCombat, kResearchScouting));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

const PageArea& area() {
    static const PageArea a = {
        "the research",
        {
            {"a research running, another asked", nullptr, runningResearchRoad},
            {"the scouting research", nullptr, scoutingResearchRoad},
        },
        {"UI/Library_Research", "UI/Library_ResearchLvup"},
        {},
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheResearchRunningAndItsQueue) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_research
