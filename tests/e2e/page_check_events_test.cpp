// The page check's events area: the events page from the menu bar and its tabs, each running
// event's page opened from its row (the points page, the monster waves, the invasion), the
// ranking, the rank and tier rewards, a tier's chest and the weekly ranking; the weekly ranking
// of a week no one has scored in and of one of five players, the points event under a special
// rule.
#include "CProto1.pb.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/event/event/event.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace polis::test::page_check_events {
namespace {

constexpr int kBarEvents = 566;  // the menu bar's events button, in its right panel
// The events page.
constexpr int kTabPanel = 163;
constexpr int kTabs[] = {220, 351, 219, 1924};
constexpr int kEventList = 936, kRowOpen = 395, kWeekButton = 194;
// An event's page.
constexpr int kTopBar = 12, kBack = 30, kRankButton = 581, kAwardButton = 583;
constexpr int kTierButton = 3;  // in each tier box 1..4 of the points page
constexpr int kTierList = 236;  // the invasion page's tier rewards
// The ranking and reward pages' close button.
constexpr int kListClose = 14;
// The weekly ranking's reward button.
constexpr int kWeekReward = 1119;

// An event of the world's seed, by its id.
nlohmann::json* seededEvent(devserver::Server& s, int id) {
    for (nlohmann::json& e : s.world().doc("events")["events"])
        if (e.value("ID", 0) == id) return &e;
    return nullptr;
}

// The invasion, which the seeded world does not run, running from now for the road's player's
// alliance to join, each tier paying four kinds of item; the points event's rank band pays four
// kinds too.
void invasion(devserver::Server& s) {
    seedRunningInvasion(s, {50, 100});
    s.run([&] {
        const nlohmann::json more = {
            {{"ID", 201}, {"Amount", 2}}, {{"ID", 96}, {"Amount", 1}}, {{"ID", 39}, {"Amount", 3}}};
        for (nlohmann::json& tier : (*seededEvent(s, 104))["Rewards"])
            for (const nlohmann::json& item : more) tier["Items"].push_back(item);
        for (nlohmann::json& band : (*seededEvent(s, 102))["RankRewards"])
            for (const nlohmann::json& item : more) band["Items"].push_back(item);
    });
}

bool opens(EndToEnd& e2e, const char* page) {
    return e2e.runUntil([page] { return PageProbe::isOpen(page); }, 300);
}

// A page opened by a press, checked, and closed by its own close button.
bool pressCheckAndClose(EndToEnd& e2e, engine::Node* button, const char* page,
                        std::initializer_list<int> close) {
    if (!button || !PageProbe::press(button) || !opens(e2e, page) || !PageSettleAndCheck(e2e))
        return false;
    return PageProbe::press(page, close) && PageSettle(e2e) && !PageProbe::isOpen(page);
}

// The row of the events page that opens an event, by its id; null without one.
engine::Node* rowOpen(int id) {
    auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kEventAllPage, kEventList));
    if (!list) return nullptr;
    for (int i = 0; i < list->getRowCount(); ++i) {
        engine::Node* open = UI_GetNode(list->getRowWidget(i), kRowOpen);
        if (open && dynamic_cast<engine::Widget*>(open)->getUserInt() == id) {
            PageProbe::scrollIntoView(open);
            return open;
        }
    }
    return nullptr;
}

void pointsPage(EndToEnd& e2e) {
    PAGE_ROAD_STEP(pressCheckAndClose(e2e, PageProbe::widget(kEventPointPage, kRankButton),
                                      kEventRankPage, {kListClose}));
    PAGE_ROAD_STEP(pressCheckAndClose(e2e, PageProbe::widget(kEventPointPage, kAwardButton),
                                      kEventRankAwardPage, {kListClose}));
    PAGE_ROAD_STEP(pressCheckAndClose(e2e, PageProbe::widget(kEventPointPage, {1, kTierButton}),
                                      kEventChestPage, {kListClose}));
}

void invasionPage(EndToEnd& e2e) {
    PAGE_ROAD_STEP(pressCheckAndClose(e2e, PageProbe::widget(kEventInvadePage, kRankButton),
                                      kEventRankPage, {kListClose}));
    PAGE_ROAD_STEP(pressCheckAndClose(e2e, PageProbe::widget(kEventInvadePage, kTierList),
                                      kEventRankAwardPage, {kListClose}));
}

void eventsRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarEvents}));
    PAGE_ROAD_STEP(opens(e2e, kEventAllPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PagePressTabsAndCheck(e2e, kEventAllPage, kTabPanel, {kTabs[1], kTabs[2], kTabs[3], kTabs[0]});

    // Each running event's page from its row, and the pages it leads to.
    struct Kind {
        int id;
        const char* page;
        void (*deeper)(EndToEnd&);
    };
    for (const Kind& k :
         {Kind{102, kEventPointPage, pointsPage}, Kind{103, kEventMonsterPage, nullptr},
          Kind{104, kEventInvadePage, invasionPage}}) {
        SCOPED_TRACE(k.page);
        engine::Node* open = rowOpen(k.id);
        PAGE_ROAD_STEP(open);
        PAGE_ROAD_STEP(PageProbe::press(open));
        PAGE_ROAD_STEP(opens(e2e, k.page));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
        if (k.deeper) k.deeper(e2e);
        PAGE_ROAD_STEP(PageProbe::press(k.page, {kTopBar, kBack}));
        PAGE_ROAD_STEP(PageSettle(e2e));
    }

    // The weekly ranking and its rewards.
    PAGE_ROAD_STEP(PageProbe::press(kEventAllPage, kWeekButton));
    PAGE_ROAD_STEP(opens(e2e, kEventRankAllPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(pressCheckAndClose(e2e, PageProbe::widget(kEventRankAllPage, kWeekReward),
                                      kEventRankAwardPage, {kListClose}));
}

// The events page from the menu bar, its answers in.
bool eventsPage(EndToEnd& e2e) {
    return PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarEvents}) &&
           opens(e2e, kEventAllPage) && PageSettleAndCheck(e2e);
}

// The weekly ranking from the events page, checked.
bool weekRanking(EndToEnd& e2e) {
    return PageProbe::press(kEventAllPage, kWeekButton) && opens(e2e, kEventRankAllPage) &&
           PageSettleAndCheck(e2e);
}

// A week of five players' points, the player's the fewest (his row marked below the top three),
// and the points event under a special rule of the event bonus table.
void busyWeek(devserver::Server& s) {
    s.run([&] {
        nlohmann::json& points = s.world().doc("events")["points"];
        points["1002"]["102"] = 40;
        points["1003"]["102"] = 90;
        points[std::to_string(kSeededPlayer)] = {{"102", 30}};
        (*seededEvent(s, 102))["EffectID"] = 2;
    });
}

void busyWeekRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(eventsPage(e2e));
    engine::Node* open = rowOpen(102);
    PAGE_ROAD_STEP(open);
    PAGE_ROAD_STEP(PageProbe::press(open));
    PAGE_ROAD_STEP(opens(e2e, kEventPointPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kEventPointPage, {kTopBar, kBack}));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(weekRanking(e2e));
}

// A week in which no one has scored yet.
void quietWeek(devserver::Server& s) {
    s.run([&] { s.world().doc("events")["points"] = nlohmann::json::object(); });
}

void quietWeekRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(eventsPage(e2e));
    PAGE_ROAD_STEP(weekRanking(e2e));
}

// A member of the player's alliance joins the invasion at its camp during its ready time: the
// invasion page counts down to the monsters' coming, and says the siege is on once they come.
void invasionReadyRoad(EndToEnd& e2e) {
    PeerClient member(e2e.server());
    PAGE_ROAD_STEP(member.logIn("page-check-invasion-member"));
    PAGE_ROAD_STEP(member.joinAlliance(7));
    PAGE_ROAD_STEP(member.send(SEARCH_PERSIAN_CAMP_REQ));
    PAGE_ROAD_STEP(member.waitFor(SEARCH_PERSIAN_CAMP_ACK));
    protocol::JoinPersianInvasionReq join;
    *join.mutable_pos() =
        member.last<protocol::SearchPersianCampAck>(SEARCH_PERSIAN_CAMP_ACK).pos();
    PAGE_ROAD_STEP(member.send(JOIN_PERSIAN_INVASION_REQ, join));
    PAGE_ROAD_STEP(member.waitFor(PERSIAN_INVASION_STATUS_NTF));
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarEvents}));
    PAGE_ROAD_STEP(opens(e2e, kEventAllPage));
    PAGE_ROAD_STEP(PageSettle(e2e));
    engine::Node* open = rowOpen(104);
    PAGE_ROAD_STEP(open);
    PAGE_ROAD_STEP(PageProbe::press(open));
    PAGE_ROAD_STEP(opens(e2e, kEventInvadePage));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            const auto& s = g_PersianInvasionStatusNtf();
            return s && s->status() == PERSIAN_INVASION_READY;
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // The ready time over, the members hear that the monsters come: the page says the siege is on.
    e2e.server().advanceClock(600'000);
    e2e.client().clock().advance(600'000);
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            const auto& s = g_PersianInvasionStatusNtf();
            return s && s->status() == PERSIAN_INVASION_IN_PROGRESS;
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

const PageArea& area() {
    static const PageArea a = {
        "events",
        {
            {"the events and their pages", invasion, eventsRoad},
            {"a week of five players' points and an event's special rule", busyWeek, busyWeekRoad},
            {"a week no one has scored in", quietWeek, quietWeekRoad},
            {"the invasion getting ready, joined by a member", invasion, invasionReadyRoad},
        },
        {
            "UI/Event_Point",
            "UI/Event_RankAll",
            "UI/Event_all",
            "UI/Event_chest",
            "UI/Event_invade",
            "UI/Event_monster",
            "UI/Event_rank",
            "UI/Event_rankaward",
        },
        {},
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheEventsAndTheirPages) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_events
