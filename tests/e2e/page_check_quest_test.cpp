// The page check's quests: the quest list's detail of the main quests, of the daily and of the
// alliance's quests, each from its row of the list; a timed quest started, run to its end and
// claimed, its speed-up page on the way; the day's activities and timed quests all done, and the
// alliance's then for a player expelled from the alliance.
#include "CProto.pb.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/Util/Util.h"
#include "game/ui/tasks/Task_Detail.h"
#include "game/ui/tasks/Task_List.h"
#include "qorex/CAccountData.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace polis::test::page_check_quest {
namespace {

void questDetailRoad(EndToEnd& e2e) {
    for (int group : {1, 2, 3}) {
        PAGE_ROAD_STEP(e2e.openTaskDetail(group));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    }
}

constexpr int kDailyGroup = 3;  // the timed quests of the day

// The first row of the detail's list whose control `tag` shows, or null.
engine::Node* rowControl(int tag) {
    auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kTaskDetailPage, kDetailList));
    if (!list) return nullptr;
    for (const auto& row : list->getItems()) {
        engine::Node* n = engine::findByTag(row.get(), tag);
        if (n && n->isVisible()) return n;
    }
    return nullptr;
}

// A timed quest started: its row counts down, and the list's row of its group too; run to its
// end (the server's clock following), it is claimed and its reward shows.
void timedQuestRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.openTaskDetail(kDailyGroup));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(rowControl(kTimedStart)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return rowControl(kTimedCount) != nullptr; }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // Its speed-up page, from the row's button, names the quest's group; back, the detail again.
    PAGE_ROAD_STEP(PageProbe::press(rowControl(kTimedSpeed)));
    PAGE_ROAD_STEP(PageSpeedUpRead(e2e));
    PAGE_ROAD_STEP(PageSpeedUpBack(e2e));
    PAGE_ROAD_STEP(PageProbe::isOpen(kTaskDetailPage) && rowControl(kTimedCount));
    PAGE_ROAD_STEP(PageProbe::press(kTaskDetailPage, {kDetailBackNode, kDetailBack}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(e2e.openTaskDetail(kDailyGroup));
    // The quest's half hour, two seconds a frame.
    PAGE_ROAD_STEP(e2e.runUntil([] { return rowControl(kTimedClaim) != nullptr; }, 1200, 2.0));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(rowControl(kTimedClaim)));
    // The reward pop-up closes itself soon after it opens: it is checked as it shows.
    PageWatch watch({});
    bool shown = false;
    PAGE_ROAD_STEP(e2e.runUntil(
        [&] {
            watch.look([](const std::string& page) { return page == kRewardResPage; });
            shown = shown || PageProbe::isOpen(kRewardResPage);
            return shown && !PageProbe::isOpen(kRewardResPage);
        },
        600));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The day's activities and timed quests all done: the server lists none.
void dayDone(devserver::Server& s) {
    s.run([&] {
        nlohmann::json& quests = s.world().doc("quests")["users"]["default"];
        quests["timed"] = nlohmann::json::array();
        quests["events"] = nlohmann::json::array();
    });
}

// The day's quests all done, the alliance's timed quests' detail offers their reset; the
// alliance's leader, in a client of his own, expels the player, and at the day's renewal the
// detail offers the reset no more.
void expelledRoad(EndToEnd& e2e) {
    constexpr int kAllianceGroup = 4;
    constexpr int64_t kDayMs = 86'400'000;
    PAGE_ROAD_STEP(e2e.openTaskDetail(kAllianceGroup));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::visible(kTaskDetailPage, kDetailReset));
    PeerClient leader(e2e.server());
    PAGE_ROAD_STEP(leader.logInAs("kleon", "kleon-secret"));
    protocol::AllianceSpecUser expel;
    expel.set_targetid(kSeededPlayer);
    PAGE_ROAD_STEP(leader.send(KICK_ALLIANCE_REQ, expel));
    PAGE_ROAD_STEP(e2e.runUntil([] { return GetAccountData()->GetPlayerAllianceID() <= 0; }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    e2e.server().advanceClock(kDayMs);
    e2e.client().clock().advance(kDayMs);
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            engine::Node* reset = PageProbe::widget(kTaskDetailPage, kDetailReset);
            return reset && !reset->isVisible();
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

const PageArea& area() {
    static const PageArea a = {
        "the quests",
        {
            {"the quest detail of each group", nullptr, questDetailRoad},
            {"a timed quest run to its end and claimed", nullptr, timedQuestRoad, false, false,
             true},
            {"the day's quests all done", dayDone, questDetailRoad},
            {"the alliance's quests of a player expelled", dayDone, expelledRoad},
        },
        {"UI/Task_Detail", "UI/UI_Reward_Res_Show"},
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
