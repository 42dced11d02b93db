// Events against the development server over loopback sockets: a points event starts on the
// server's clock, the guest earns its points by training archers, opens it from the events page
// and sees its own place in the ranking across the world's players; when the event ends its
// rank reward arrives as a prize, whose items reach the bag once when it is claimed. The detail
// page left open across the end shows the event ended.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/EditBox.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/event/event/event.h"
#include "game/event/prize.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "qorex/CAccountData.h"
#include "qorex/CProgManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/ScreenFit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace polis::test {
namespace {

constexpr int kBarEvents = 566;  // the menu bar's events button (in its right panel)

constexpr int kTrainingEvent = 101, kTrainingType = 4;  // seed/events.json: 20 points a soldier

bool holds(int id) {
    const auto& list = Event_GetEventList();
    return list && std::any_of(list->begin(), list->end(),
                               [id](const protocol::EventInfo& e) { return e.id() == id; });
}

int archers() {
    return qorex::CAccountData::GetInstance()->GetTroopInfo()->GetTotlalTroopsNumByType(kArcher);
}

// Time passes on both clocks: the server's, and the client's in one frame of that length.
void pass(EndToEnd& e2e, int64_t ms) {
    e2e.server().advanceClock(ms);
    e2e.runFrames(1, static_cast<double>(ms) / 1000.0);
}

TEST(EventsEndToEnd, AnEventStartsScoresRanksAndPaysItsPrize) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    // The login list holds the events running from the start; the training event is not yet.
    ASSERT_TRUE(e2e.runUntil([] { return Event_GetEventList().has_value(); }, 300));
    EXPECT_FALSE(holds(kTrainingEvent));
    EXPECT_TRUE(holds(102));

    // Whatever prize store the client has sees the prize notice; this records it beside it.
    std::vector<protocol::PrizeInfo> prizes;
    script::Registry::instance().define<qorex::calls::PacketHandler>(
        "EventsEndToEnd_OnPrize",
        [&prizes](const std::string& body) { prizes.emplace_back().ParsePartialFromString(body); });
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(NEW_PRIZE_NTF,
                                                                    "EventsEndToEnd_OnPrize");

    // A minute on the server's clock: the start notice; another: the ready phase is over.
    pass(e2e, 60'000);
    ASSERT_TRUE(e2e.runUntil([] { return holds(kTrainingEvent); }, 300));
    pass(e2e, 60'000);

    // Ten archers trained: 200 points, ahead of the seeded 120 of another player.
    const int before = archers();
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    const int training = progs->GetProgDataCount(enProgType_Troops);
    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_ArcheryRange, kBuildingMenuPairSecond));
    ASSERT_TRUE(PageProbe::isOpen(kSoldierCampTrainPage));
    static_cast<engine::EditBox*>(
        PageProbe::widget(kSoldierCampTrainPage, {kTrainAmountPanel, kTrainEdit}))
        ->typeText("10");
    PageProbe::press(PageProbe::widget(kSoldierCampTrainPage, kSoldierCampTrainButton));
    // The training has started on the server before its clock moves on: read after the move,
    // the order would start by the moved clock and end that much later.
    ASSERT_TRUE(e2e.runUntil(
        [&] { return progs->GetProgDataCount(enProgType_Troops) == training + 1; }, 300));
    pass(e2e, 10 * 12'000);
    ASSERT_TRUE(e2e.runUntil([&] { return archers() == before + 10; }, 600));

    // The events page lists it; a tap opens its detail with the points and reports it read.
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarEvents}));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kEventAllPage); }, 300));
    auto* list = static_cast<engine::ListView*>(PageProbe::widget(kEventAllPage, 936));
    engine::Node* open = nullptr;
    for (int i = 0; i < list->getRowCount(); ++i) {
        engine::Node* button = UI_GetNode(list->getRowWidget(i), 395);
        if (button && button->getUserInt() == kTrainingEvent) open = button;
    }
    ASSERT_NE(open, nullptr);
    PageProbe::press(open);
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kEventPointPage); }, 300));
    EXPECT_EQ(Event_GetEventDetail()->points(), 200);
    EXPECT_EQ(Event_GetEventDetail()->rank(), 1);
    // The tiers of 50 and 150 points are reached, the one of 300 not: its box stays grey.
    const auto& tiers = Event_GetEventDetail()->info().rewards();
    ASSERT_EQ(tiers.size(), 3);
    EXPECT_EQ(std::vector<int>({tiers[0].stat(), tiers[1].stat(), tiers[2].stat()}),
              std::vector<int>({1, 1, 0}));
    const auto grey = [](int box) {
        auto* w = dynamic_cast<engine::Widget*>(PageProbe::widget(kEventPointPage, {box, 2}));
        return w && w->isGray();
    };
    EXPECT_FALSE(grey(1));
    EXPECT_FALSE(grey(2));
    EXPECT_TRUE(grey(3));
    ASSERT_TRUE(e2e.runUntil([] { return Event_HasReaded(kTrainingEvent); }, 300));

    // The ranking across the world's players shows the guest first.
    Event_RankOpen(kTrainingType, kTrainingEvent);
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kEventRankPage); }, 300));
    const auto& rank = *Event_GetRankList();
    ASSERT_GE(rank.infos_size(), 3);
    EXPECT_EQ(rank.infos(0).rank(), 1);
    EXPECT_EQ(rank.infos(0).power(), 200);
    EXPECT_EQ(rank.infos(1).name(), "Kleon");
    auto* rows = static_cast<engine::ListView*>(PageProbe::widget(kEventRankPage, 95));
    ASSERT_GE(rows->getItems().size(), 3u);  // the title row, then the ranked players
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(rows->getItem(1), 172)), "200");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(rows->getItem(2), 206)), "#1 (HOP)Kleon");

    // The end on both clocks: the detail page left open shows the event ended by itself, then
    // the stop notice comes, and the first band's reward as a prize.
    UI_ClosePageLayerByName(kEventRankPage);
    ASSERT_TRUE(PageProbe::isOpen(kEventPointPage));
    EXPECT_EQ(PageProbe::text(kEventPointPage, {1032, 2155}),
              GetGameTextChar("LC_EVENT_Time_Activity_End"));
    pass(e2e, 3'720'000);
    EXPECT_EQ(PageProbe::text(kEventPointPage, {1032, 2155}),
              GetGameTextChar("LC_EVENT_Time_Activity_Over"));
    EXPECT_FALSE(PageProbe::visible(kEventPointPage, {1032, 90000}));
    ASSERT_TRUE(e2e.runUntil([&] { return !holds(kTrainingEvent) && !prizes.empty(); }, 600));
    EXPECT_EQ(PageProbe::text(kEventPointPage, {1032, 2155}),
              GetGameTextChar("LC_EVENT_Time_Activity_Over"));
    ASSERT_EQ(prizes.size(), 1u);
    ASSERT_EQ(prizes[0].info().item_size(), 2);
    EXPECT_EQ(prizes[0].info().item(0).id(), 110);
    EXPECT_EQ(prizes[0].info().item(1).amount(), 5);
    // The prize centre holds it too, to be claimed there.
    const std::optional<bool> held =
        script::Registry::instance().call<bool(int)>("Prize_HasPrize", enGameState_MainCity);
    ASSERT_TRUE(held.has_value());
    EXPECT_TRUE(*held);

    // Claimed, its items reach the bag once; a second claim pays nothing.
    const protocol::ProItemInfo first = prizes[0].info().item(0), second = prizes[0].info().item(1);
    const int firstHeld = Util_GetItemCount(first.id()),
              secondHeld = Util_GetItemCount(second.id());
    Prize_Claim(prizes[0].id());
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return Util_GetItemCount(first.id()) == firstHeld + first.amount() &&
                   Util_GetItemCount(second.id()) == secondHeld + second.amount();
        },
        300));
    Prize_Claim(prizes[0].id());
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    EXPECT_EQ(Util_GetItemCount(first.id()), firstHeld + first.amount());
    EXPECT_EQ(Util_GetItemCount(second.id()), secondHeld + second.amount());
}

// The events page's row of event `id` (the row whose open button carries it), or nullptr while
// it is not listed.
engine::Node* eventRow(int id) {
    auto* list = static_cast<engine::ListView*>(PageProbe::widget(kEventAllPage, 936));
    if (!list) return nullptr;
    for (int i = 0; i < list->getRowCount(); ++i) {
        engine::Node* button = UI_GetNode(list->getRowWidget(i), 395);
        if (button && button->getUserInt() == id) return list->getRowWidget(i);
    }
    return nullptr;
}

// Every seeded event, opened by a tap on its row of the events page, reads under its own name
// and description: the row, the page title and the header name, and the description the page
// lists (the monster waves' header also gives its one-line description).
TEST(EventsEndToEnd, EachEventOpensUnderItsOwnNameAndDescription) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return Event_GetEventList().has_value(); }, 300));
    pass(e2e, 60'000);  // the training event's start
    ASSERT_TRUE(e2e.runUntil([] { return holds(kTrainingEvent); }, 300));
    struct Case {
        int id;
        const char* page;
        const char* name;
        const char* description;
    };
    const Case cases[] = {
        {kTrainingEvent, kEventPointPage, "Training contest", "Train troops to earn points."},
        {102, kEventPointPage, "Alliance contest",
         "Train troops with your alliance: the points of every member count together."},
        {103, kEventMonsterPage, "Monster siege",
         "Monsters march on the cities in waves. Defeat them before the next wave comes."},
    };
    for (const Case& c : cases) {
        if (!PageProbe::isOpen(kEventAllPage)) {
            ASSERT_TRUE(
                PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarEvents}));
        }
        ASSERT_TRUE(e2e.runUntil([&] { return eventRow(c.id) != nullptr; }, 300)) << c.id;
        engine::Node* row = eventRow(c.id);
        EXPECT_EQ(PageProbe::textOf(UI_GetNode(row, 1192)), c.name) << c.id;
        ASSERT_TRUE(PageProbe::press(UI_GetNode(row, 395)));
        ASSERT_TRUE(e2e.runUntil([&] { return PageProbe::isOpen(c.page); }, 300)) << c.id;
        EXPECT_EQ(PageProbe::text(c.page, 138), c.name) << c.id;
        EXPECT_EQ(PageProbe::text(c.page, {1032, 1035}), c.name) << c.id;
        const auto* rows = static_cast<engine::ListView*>(PageProbe::widget(c.page, 131));
        ASSERT_FALSE(rows->getItems().empty()) << c.id;
        const engine::Node* last = rows->getItems().back().get();
        const bool monster = std::string(c.page) == kEventMonsterPage;
        EXPECT_EQ(PageProbe::textOf(monster ? last : UI_GetNode(last, 579)), c.description) << c.id;
        if (monster) {
            EXPECT_EQ(PageProbe::text(c.page, {1032, 850}), "Hold off the waves");
        }
        // The page reads whole: every shown text on the screen, inside its parent and its box.
        // (Its controls' captions are the page check's to hold.)
        const std::vector<FitFault> held = {FitFault::OffScreen, FitFault::OutsideParent,
                                            FitFault::TextOverflow, FitFault::RawKey};
        std::vector<std::string> faults;
        for (const FitFailure& f : FitCheck(*PageProbe::page(c.page), {true, true})) {
            const bool allowed =
                std::find(held.begin(), held.end(), f.fault) == held.end() ||
                std::any_of(FitExceptions().begin(), FitExceptions().end(),
                            [&](const FitException& e) { return FitCovers(e, c.page, f); });
            if (!allowed) faults.push_back(f.widget + " " + FitFaultName(f.fault) + " " + f.detail);
        }
        EXPECT_THAT(faults, ::testing::IsEmpty()) << c.id;
        ASSERT_TRUE(PageProbe::press(c.page, {12, 30}));
        ASSERT_FALSE(PageProbe::isOpen(c.page)) << c.id;
    }
}

}  // namespace
}  // namespace polis::test
