// The menu bar's progress rows: routing by kind, collapse and extend with the panel's place,
// icons by march type, the rally rule, the row button, the 30-record bound and the march count.
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/actor/MainCityBuilding.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CMainCityBuilding.h"
#include "qorex/CProgManager.h"
#include "qorex/CTimedWidgets.h"
#include "script/Registry.h"
#include "tests/support/MenuBarFixture.h"
#include "tests/support/PageProbe.h"

#include <vector>

using polis::test::PageProbe;

namespace {

// Feeds timed records to the record manager, opens or refreshes the menu bar, and reads back where
// each record ended up: a bar over a city building, a row in the bar's list, or neither. Tests
// that need buildings call enterState, create them and only then open the bar; the others go
// through enter. A changed record reaches the rows through a refresh call, and one test leaves
// that call out to press a stale row. Starts and ends are milliseconds around this constant, which
// SetUp puts on the clock.
constexpr int64_t kRowsNow = 1'000'000;

class MenuBarRows : public polis::test::MenuBarFixture {
  protected:
    void SetUp() override {
        MenuBarFixture::SetUp();
        harness.clock().set(kRowsNow);
    }
    // The bars the city shows over one building, and over all of them.
    static int barsOver(const qorex::CMainCityBuilding* actor) {
        // A missing actor, layer or list counts as zero bars, so a building that never had a bar
        // and one whose bar was cleared read the same.
        const engine::Node* layer = actor ? actor->GetProgressLayer() : nullptr;
        const auto* list =
            layer ? static_cast<engine::ListView*>(engine::findByTag(layer, kBuildingProgressList))
                  : nullptr;
        return list ? static_cast<int>(list->getItems().size()) : 0;
    }
    static int cityBars() {
        const qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
        int n = 0;
        for (int i = 0; i < actors->GetMainCityBuildingLen(); ++i)
            n += barsOver(actors->GetMainCityBuildingByIndex(i));
        return n;
    }
    // The id also fills the third argument, so two buildings with different ids differ there too.
    // Build records are matched by this id: record 1 stands over building 1.
    static qorex::CMainCityBuilding* building(int id, int type) {
        return qorex::CActorManger::GetInstance()->CreateMainCityBuilding(id, type, id, 0);
    }
    engine::ListView* list() {
        return static_cast<engine::ListView*>(PageProbe::widget(kMainMenuBarPage, {55, 52}));
    }
    int rows() { return static_cast<int>(list()->getItems().size()); }
    engine::Widget* row(int i) { return list()->getItem(i); }
    engine::Node* control() { return PageProbe::widget(kMainMenuBarPage, {55, 71, 9000}); }
};

// Records 3 and 4 match no building id, so the research and healing bars can only have found
// library 50 and hospital 51 by type. Record 5, the daily quest, gets neither a bar nor a row,
// which leaves the wall and the march as the two rows.
TEST_F(MenuBarRows, EachKindGoesToACityBarARowOrNowhere) {
    addProg(qorex::enProgType_Build, 1, kRowsNow - 10, kRowsNow + 1000);
    addProg(qorex::enProgType_Troops, 2, kRowsNow - 10, kRowsNow + 2000);
    addProg(qorex::enProgType_Research, 3, kRowsNow - 10, kRowsNow + 3000);
    addProg(qorex::enProgType_Treat, 4, kRowsNow - 10, kRowsNow + 4000);
    addProg(qorex::enProgType_DailyQuest, 5, kRowsNow - 10, kRowsNow + 5000);
    addProg(qorex::enProgType_Wall, 6, kRowsNow - 10, kRowsNow + 6000);
    addProg(qorex::enProgType_March, 7, kRowsNow - 10, kRowsNow + 7000, MARCH_OCCUPY);
    enterState(enGameState_MainCity);
    qorex::CMainCityBuilding* site = building(1, MainCity_Type_Barracks);
    qorex::CMainCityBuilding* library = building(50, MainCity_Type_Library);
    qorex::CMainCityBuilding* hospital = building(51, MainCity_Type_Hospital);
    MainMenuBar_OpenMainMenuBarForState(enGameState_MainCity);
    // The build, the research and the healing over their buildings (training needs its camp).
    EXPECT_EQ(barsOver(site), 1);
    EXPECT_EQ(barsOver(library), 1);
    EXPECT_EQ(barsOver(hospital), 1);
    ASSERT_EQ(rows(), 2);
    // Keys start at 1 while row() counts from 0, so kinds.at(1) describes row(0), the wall record
    // with the defender icon.
    const auto& kinds = g_MainMenuBar_tableProgListData();
    EXPECT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds.at(1), qorex::enProgType_Wall);
    EXPECT_EQ(kinds.at(2), qorex::enProgType_March);
    EXPECT_EQ(static_cast<engine::ImageView*>(engine::findByTag(row(0), 83))->getTextureFile(),
              "ui_icon_defender.png");
    // Seven records examined: the control shows, its panel only above two rows.
    EXPECT_TRUE(control()->isVisible());
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {55, 71}));
}

// A bar is drawn first so that there is something to clear. With no record left to walk, the
// refresh must still empty the list over the building, or a finished build would keep its bar.
TEST_F(MenuBarRows, NoRecordsHideTheListAndStillClearTheCityBars) {
    enterState(enGameState_MainCity);
    qorex::CMainCityBuilding* site = building(1, MainCity_Type_Barracks);
    addProg(qorex::enProgType_Build, 1, kRowsNow - 10, kRowsNow + 1000);
    MainMenuBar_OpenMainMenuBarForState(enGameState_MainCity);
    ASSERT_EQ(barsOver(site), 1);
    qorex::CProgManager::GetInstance()->RemoveProgDataByTypeID(qorex::enProgType_Build, 1);
    MainMenu_RefreshBuildProgressBar();
    EXPECT_EQ(barsOver(site), 0);
    EXPECT_FALSE(list()->isVisible());
    EXPECT_FALSE(control()->isVisible());
}

// Collapsing hides rows without removing them: rows() and the cached count stay at 3 while shown()
// falls to 2. Each press toggles, so the third one extends the list again and gives the rebuild
// something to collapse.
TEST_F(MenuBarRows, ThreeMarchesCollapseToTwoAndExtendToAll) {
    for (int id = 1; id <= 3; ++id)
        addProg(qorex::enProgType_March, id, kRowsNow, kRowsNow + id * 1000, MARCH_OCCUPY);
    enter(enGameState_MainCity);
    ASSERT_EQ(rows(), 3);
    auto shown = [&] {
        int n = 0;
        for (int i = 0; i < rows(); ++i) n += row(i)->isVisible() ? 1 : 0;
        return n;
    };
    const engine::Node* panel = PageProbe::widget(kMainMenuBarPage, {55, 71});
    const engine::ListView* l = list();
    const float h = row(0)->getContentSize().height;
    // The panel hangs below the last shown row, but no lower than just under the list. Say the
    // list stands at 100 with height 200, rows are 60 and the panel 40: two rows give 140, three
    // give 80, and four would give 20 but are held at 100 - 40 = 60.
    auto expectPanelUnder = [&](int s) {
        const float y =
            l->getPositionY() + l->getContentSize().height - s * h - panel->getContentSize().height;
        EXPECT_FLOAT_EQ(panel->getPositionY(),
                        std::max(y, l->getPositionY() - panel->getContentSize().height));
        EXPECT_FLOAT_EQ(panel->getPositionX(), l->getPositionX());
    };
    EXPECT_EQ(shown(), 2);
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {55, 9000, 9002}));
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {55, 9000, 9003}));
    expectPanelUnder(2);
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {55, 71, 9000}));
    EXPECT_EQ(shown(), 3);
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {55, 9000, 9003}));
    expectPanelUnder(3);
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {55, 71, 9000}));
    EXPECT_EQ(shown(), 2);
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {55, 71, 9000}));
    MainMenu_RefreshBuildProgressBar();  // a rebuild collapses again
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(MainMenuBar_GetCachedRowCount(), 3);
    // The logout's clear releases the cached rows.
    MainMenuBar_PerClear();
    EXPECT_EQ(MainMenuBar_GetCachedRowCount(), 0);
}

// Ends grow with the id, so row i belongs to cases[i]. The last two cases differ only in the
// owner: the same rally type and icon, but no button when the owner is kMe + 1.
TEST_F(MenuBarRows, IconsByMarchTypeAndNoButtonOnAnotherPlayersRally) {
    const struct {
        int marchType;
        int64_t user;
        const char* icon;
        bool button;
    } cases[] = {{MARCH_SCOUT_BACK, kMe, "ui_icon_ScoutReturn.png", true},
                 {MARCH_OCCUPY_BACK, kMe, "ui_icon_retreat.png", true},
                 {MARCH_SCOUT, kMe, "ui_icon_Scout.png", true},
                 {MARCH_RALLY, kMe, "ui_icon_march.png", true},
                 {MARCH_RALLY, kMe + 1, "ui_icon_march.png", false}};
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        addProg(qorex::enProgType_March, id, kRowsNow, kRowsNow + id * 1000, c.marchType, c.user);
    }
    enter(enGameState_MainCity);
    ASSERT_EQ(rows(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<engine::ImageView*>(engine::findByTag(row(i), 83))->getTextureFile(),
                  cases[i].icon);
        EXPECT_EQ(engine::findByTag(row(i), 576)->isVisible(), cases[i].button);
    }
}

TEST_F(MenuBarRows, ARowOpensTheSpeedUpPageWithItsKindAndId) {
    addProg(qorex::enProgType_March, 42, kRowsNow, kRowsNow + 5000, MARCH_OCCUPY);
    std::vector<std::pair<int, int>> opened;
    script::Registry::instance().define<void(int, int64_t)>(
        "SpeedUp_OpenSpeedUpPage",
        [&](int t, int64_t i) { opened.emplace_back(t, static_cast<int>(i)); });
    enter(enGameState_MainCity);
    auto* button = static_cast<engine::Widget*>(engine::findByTag(row(0), 576));
    PageProbe::press(button);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(static_cast<int>(qorex::enProgType_March), 42));
    // A record gone by the tap opens nothing.
    qorex::CProgManager::GetInstance()->RemoveProgDataByTypeID(qorex::enProgType_March, 42);
    // No refresh has run since the removal, so the row and this button pointer are still there.
    // The press has to look the record up again and, finding none, leave opened at one entry.
    PageProbe::press(button);
    EXPECT_EQ(opened.size(), 1u);
}

// Twenty-nine builds and march 100 fill the thirty places; march 101 and build 102 come 31st and
// 32nd. Building 102 exists, so only the limit keeps its bar away. The limit covers bars and rows
// together: 29 bars and one row.
TEST_F(MenuBarRows, OnlyTheFirstThirtyRecordsAreExamined) {
    enterState(enGameState_MainCity);
    for (int id = 1; id <= 29; ++id) {
        building(id, MainCity_Type_Barracks);
        addProg(qorex::enProgType_Build, id, kRowsNow, kRowsNow + id);
    }
    addProg(qorex::enProgType_March, 100, kRowsNow, kRowsNow + 30, MARCH_OCCUPY);
    addProg(qorex::enProgType_March, 101, kRowsNow, kRowsNow + 31, MARCH_OCCUPY);
    building(102, MainCity_Type_Senate);
    addProg(qorex::enProgType_Build, 102, kRowsNow, kRowsNow + 32);
    MainMenuBar_OpenMainMenuBarForState(enGameState_MainCity);
    EXPECT_EQ(cityBars(), 29);
    EXPECT_EQ(rows(), 1);
}

// The start lies 600 ms ahead of the clock, so the march is already among the records but gets no
// row.
TEST_F(MenuBarRows, AMarchStartingLaterWaitsForTheCheck) {
    addProg(qorex::enProgType_March, 9, kRowsNow + 600, kRowsNow + 5000, MARCH_OCCUPY);
    enter(enGameState_MainCity);
    EXPECT_EQ(rows(), 0);
}

// One march is taken through both states: the city hides the button in spite of it, the world map
// shows it with the count 1. Once the march is gone, the button's own refresh has to hide it.
TEST_F(MenuBarRows, MarchListCountsMarchesAndGroupsOnTheWorldMapOnly) {
    addProg(qorex::enProgType_March, 1, kRowsNow, kRowsNow + 5000, MARCH_OCCUPY);
    enter(enGameState_MainCity);
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {230, 266}));
    enter(enGameState_WildMap);
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {230, 266}));
    EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {230, 266, 459}), "1");
    qorex::CProgManager::GetInstance()->RemoveProgDataByTypeID(qorex::enProgType_March, 1);
    MainMenu_RefreshMarchListButton();
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {230, 266}));
}

// Rebuilds run many times a frame (a burst of notices): each shows the records as they stand,
// whether the server clock, a frame or a record moved since the last, and drops rows that went.
TEST_F(MenuBarRows, EachRebuildShowsTheRecordsAsTheyStandWithinAFrameAndAfter) {
    struct Case {
        const char* what;
        int64_t clockMs;  // the server clock moved before the second rebuild
        bool frame;       // a frame ran before it
        int64_t end;      // the record's end then
        // In seconds, while end and clockMs are milliseconds: an end 10'000 ms away with the clock
        // moved on by 4'000 leaves 6.0. The case with a frame in between expects about 0.033 s
        // less, and the 0.01 tolerance is narrow enough to tell the two apart.
        double left;      // what the row counts down from after it
    };
    const Case cases[] = {
        {"same frame, same record", 0, false, kRowsNow + 10'000, 10.0},
        {"same frame, end moved", 0, false, kRowsNow + 20'000, 20.0},
        {"same frame, server clock moved", 4'000, false, kRowsNow + 10'000, 6.0},
        {"a frame later, server clock moved", 4'000, true, kRowsNow + 10'000, 5.967},
    };
    enter(enGameState_WildMap);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness.clock().set(kRowsNow);
        qorex::CProgData* record =
            addProg(qorex::enProgType_March, 1, kRowsNow, kRowsNow + 10'000, MARCH_OCCUPY);
        addProg(qorex::enProgType_March, 2, kRowsNow, kRowsNow + 30'000, MARCH_OCCUPY);
        MainMenu_RefreshBuildProgressBar();
        ASSERT_EQ(rows(), 2);
        harness.clock().advance(c.clockMs);
        if (c.frame) harness.runFrames(1);
        // The new end is written straight into the record and the bar is not told, so the second
        // rebuild shows it only by reading the record again.
        record->GetSubParam()->SetInt64("ProgEnd", c.end);
        qorex::CProgManager::GetInstance()->RemoveProgDataByTypeID(qorex::enProgType_March, 2);
        MainMenu_RefreshBuildProgressBar();
        ASSERT_EQ(rows(), 1);
        const auto* count = dynamic_cast<engine::TextBMFont*>(engine::findByTag(row(0), 577));
        EXPECT_NEAR(qorex::GetCountDownLeft(count), c.left, 0.01);
        // The button carries the record's id, so 1 proves that the row left is for the march that
        // stayed.
        EXPECT_EQ(static_cast<engine::Button*>(engine::findByTag(row(0), 576))->getUserInt64(), 1);
        qorex::CProgManager::GetInstance()->RemoveProgDataByTypeID(qorex::enProgType_March, 1);
    }
}

}  // namespace
