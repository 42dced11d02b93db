// The page check's menu bar: its recommended task claimed when it is the player's last main
// quest, which leaves the bar without a task to recommend.
#include "devserver/Server.h"
#include "devserver/World.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace polis::test::page_check_menubar {
namespace {

constexpr int kTaskClaim = 193;  // the recommended task's claim button
constexpr int kLastQuest = 3;    // a main quest of the shipped table, done

// The player's one main quest left is done, its reward not claimed yet.
void oneQuestLeft(devserver::Server& s) {
    s.run([&] {
        (*s.world().player(kSeededPlayer))["quests"] = {{"main", {kLastQuest}},
                                                        {"finished", {kLastQuest}}};
    });
}

// The bar recommends the done quest with its claim button; claimed, the quest is gone and the
// bar recommends none.
void lastQuestRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            return PageProbe::visible(kMainMenuBarPage, {EUIMainMenuBar_TaskPanel, kTaskClaim});
        },
        600));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TaskPanel, kTaskClaim}));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] { return !PageProbe::visible(kMainMenuBarPage, EUIMainMenuBar_TaskPanel); }, 600));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

const PageArea& area() {
    static const PageArea a = {
        "the menu bar",
        {
            {"the last main quest claimed from the menu bar", oneQuestLeft, lastQuestRoad},
        },
        {},
        {},
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheMenuBarsLastRecommendedTask) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_menubar
