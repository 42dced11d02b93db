// The page check's quests: the quest list's detail of the main quests, of the daily and of the
// alliance's quests, each from its row of the list.
#include "game/ui/tasks/Task_Detail.h"
#include "game/ui/tasks/Task_List.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test::page_check_quest {
namespace {

void questDetailRoad(EndToEnd& e2e) {
    for (int group : {1, 2, 3}) {
        PAGE_ROAD_STEP(e2e.openTaskDetail(group));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    }
}

const PageArea& area() {
    static const PageArea a = {
        "the quests",
        {{"the quest detail of each group", nullptr, questDetailRoad}},
        {"UI/Task_Detail"},
        {},
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheQuestDetail) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_quest
