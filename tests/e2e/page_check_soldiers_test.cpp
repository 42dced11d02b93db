// The page check's soldiers area: the counts slid on the training, healing and dismiss pages and
// soldiers dismissed from the city and from the hospital; the wall's recovery hastened; the elite
// troops on the training page and the overview, and the training page of a city without a
// library.
#include "devserver/Server.h"
#include "devserver/World.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/names/BuildingFuncMenu_Names.h"
#include "game/ui/troops/CityWall_Repair.h"
#include "game/ui/troops/Hospital_Repair/HospitalPage.h"
#include "game/ui/troops/SoldierCamp_Destory.h"
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "game/ui/troops/Soldier_Overview.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace polis::test::page_check_soldiers {
namespace {

constexpr const char* kDismissPage = "UI/SoldierCamp_Destory";
constexpr const char* kWallPage = "UI/CityWall_Repair";
constexpr const char* kOverviewPage = "UI/Soldier_Overview";
constexpr int kHospitalRowEdit = 134, kHospitalRowSlider = 203, kHospitalRowDismiss = 153,
              kHospitalRowWounded = 199;

engine::Slider* sliderOf(engine::Node* node) {
    return dynamic_cast<engine::Slider*>(node);
}

// The player's drag of a slider's ball from its middle leftward: true once the count it chose
// (above 0) shows in its edit box.
bool slidAndShown(EndToEnd& e2e, engine::Node* slider, engine::Node* edit) {
    if (!sliderOf(slider) || !edit || !PageProbe::swipe(slider, {-40, 0})) return false;
    return e2e.runUntil(
        [&] {
            const int count = sliderOf(slider)->getPercent();
            return count > 0 && PageProbe::textOf(edit) == GetFormatNumberString(count);
        },
        300);
}

// The dismiss page, opened, slid and confirmed: the count dismissed, 0 when a step failed.
int dismissedBySlider(EndToEnd& e2e) {
    if (!e2e.runUntil([] { return PageProbe::isOpen(kDismissPage); }, 300) || !PageSettle(e2e))
        return 0;
    engine::Node* slider = PageProbe::widget(kDismissPage, kDestorySlider);
    if (!slidAndShown(e2e, slider, PageProbe::widget(kDismissPage, kDestoryEdit)) ||
        !PageSettleAndCheck(e2e))
        return 0;
    const int count = sliderOf(slider)->getPercent();
    if (!PageProbe::press(kDismissPage, kDestoryButton) ||
        !e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300) ||
        !PageSettleAndCheck(e2e) || !PageProbe::pressBox(PageProbe::BoxButton::Right))
        return 0;
    return count;
}

// The stable, which trains the seeded riders.
void withStable(devserver::Server& s) {
    seedBuilding(s, MainCity_Type_Stable, 1);
}

// The stable's training count slid; then riders dismissed from the city by the dismiss page's
// slider: the page says the player owns that many fewer.
void trainingSlidAndDismissedRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Stable, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kSoldierCampTrainPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(slidAndShown(
        e2e, PageProbe::widget(kSoldierCampTrainPage, {kTrainAmountPanel, kTrainSlider}),
        PageProbe::widget(kSoldierCampTrainPage, {kTrainAmountPanel, kTrainEdit})));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    const auto owned = [] {
        return PageProbe::text(kSoldierCampTrainPage, {kTrainOwnPanel, kTrainOwnText});
    };
    const std::string before = owned();
    PAGE_ROAD_STEP(before.size() > 4 && before.substr(before.size() - 4) == " 120");
    PAGE_ROAD_STEP(PageProbe::press(kSoldierCampTrainPage, {kTrainOwnPanel, kTrainDismiss}));
    const int dismissed = dismissedBySlider(e2e);
    PAGE_ROAD_STEP(dismissed > 0);
    const std::string left = " " + GetFormatNumberString(120 - dismissed);
    PAGE_ROAD_STEP(e2e.runUntil(
        [&] {
            const std::string now = owned();
            return now.size() > left.size() && now.substr(now.size() - left.size()) == left;
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The hospital's first row slid; then its wounded dismissed by the dismiss page's slider: the row
// shows that many fewer.
void healingSlidAndDismissedRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Hospital, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kHospitalRepairPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    const auto firstRow = []() -> engine::Widget* {
        auto* list =
            dynamic_cast<engine::ListView*>(PageProbe::widget(kHospitalRepairPage, kHospitalList));
        return list && !list->getItems().empty() ? list->getItem(0) : nullptr;
    };
    PAGE_ROAD_STEP(firstRow());
    PAGE_ROAD_STEP(slidAndShown(e2e, UI_GetNode(firstRow(), kHospitalRowSlider),
                                UI_GetNode(firstRow(), kHospitalRowEdit)));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    const auto wounded = [&] {
        return PageProbe::textOf(UI_GetNode(firstRow(), kHospitalRowWounded));
    };
    const int before = std::stoi(wounded());
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(firstRow(), kHospitalRowDismiss)));
    const int dismissed = dismissedBySlider(e2e);
    PAGE_ROAD_STEP(dismissed > 0);
    PAGE_ROAD_STEP(
        e2e.runUntil([&] { return wounded() == GetFormatNumberString(before - dismissed); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

void withWalls(devserver::Server& s) {
    seedBuilding(s, MainCity_Type_Walls, 1);
}

// The worn wall's recovery hastened by its button: the page's arrow says so, and the button is
// gone.
void wallHastenedRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Walls, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kWallPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kWallPage, kWallNormalRepair));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            return PageProbe::visible(kWallPage, {kWallStatePanel, kWallArrowHasten}) &&
                   !PageProbe::visible(kWallPage, kWallNormalRepair);
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The barracks' training page turned to `troop` by swipes toward the last tier, each tier
// checked once its slide has ended.
bool turnedTo(EndToEnd& e2e, int troop) {
    for (int turn = 0; turn < 4 && SoldierCamp_Train_GetCurTroopId() != troop; ++turn) {
        const int before = SoldierCamp_Train_GetCurTroopId();
        if (!PageProbe::swipe(PageProbe::widget(kSoldierCampTrainPage, kTrainSwipe), {-200, 0}) ||
            !e2e.runUntil([&] { return SoldierCamp_Train_GetCurTroopId() != before; }, 300) ||
            !PageSettleAndCheck(e2e))
            return false;
    }
    return SoldierCamp_Train_GetCurTroopId() == troop;
}

constexpr int kInfantryTier3 = 12, kInfantryTier4 = 16, kArcherTier3 = 11;

bool openBarracks(EndToEnd& e2e) {
    return e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairSecond) &&
           e2e.runUntil([] { return PageProbe::isOpen(kSoldierCampTrainPage); }, 300) &&
           PageSettleAndCheck(e2e);
}

// The infantry drill researched to its third level, which opens the elite infantry of tier 3;
// that elite's soldiers and the archers of tier 3 in the city.
void eliteInfantry(devserver::Server& s) {
    s.run([&] {
        s.world().doc("research")["players"][std::to_string(kSeededPlayer)]["levels"]["101"] = 3;
        nlohmann::json& troops = (*s.world().player(kSeededPlayer))["troops"];
        troops.push_back({{"type", kInfantryTier3}, {"count", 80}});
        troops.push_back({{"type", kArcherTier3}, {"count", 50}});
    });
}

// The barracks' elite troop of tier 3 named and marked so, the tier above it pointing to the
// library; the overview marks the elite infantry of tier 3, not the archers beside it.
void eliteRoad(EndToEnd& e2e) {
    constexpr int kEliteMark = 100000;  // in the properties panel
    PAGE_ROAD_STEP(openBarracks(e2e));
    PAGE_ROAD_STEP(turnedTo(e2e, kInfantryTier3));
    EXPECT_TRUE(PageProbe::visible(kSoldierCampTrainPage, {kTrainProps, kEliteMark}));
    PAGE_ROAD_STEP(turnedTo(e2e, kInfantryTier4));
    PAGE_ROAD_STEP(PageProbe::press(kSoldierCampTrainPage, {kTrainTopBar, kTrainBack}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kSoldierCampTrainPage); }, 300));
    constexpr engine::Vec2 kTroopsGround{3015, 1130};  // the city layout's second touch area
    PAGE_ROAD_STEP(PageTapCityGround(kTroopsGround));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kOverviewPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // Of the four kinds in the city, only the elite infantry's cell wears the elite mark.
    auto* rows = dynamic_cast<engine::ListView*>(PageProbe::widget(kOverviewPage, kOverviewList));
    PAGE_ROAD_STEP(rows);
    int marked = 0;
    for (const auto& row : rows->getItems())
        for (int slot : {kOverviewSlot1, kOverviewSlot2, kOverviewSlot3, kOverviewSlot4}) {
            engine::Node* cell = UI_GetNode(row.get(), slot);
            engine::Node* mark = cell ? UI_GetNode(cell, kOverviewSlotElite) : nullptr;
            if (mark && mark->isVisibleInTree()) ++marked;
        }
    EXPECT_EQ(marked, 1);
}

// A city with no library yet, as the seeded Thalia's: the training page's library button shows
// disabled beside a troop of tier 3.
void noLibrary(devserver::Server& s) {
    s.run([&] {
        nlohmann::json& buildings = (*s.world().player(kSeededPlayer))["buildings"];
        for (auto it = buildings.begin(); it != buildings.end(); ++it)
            if (it->value("type", 0) == MainCity_Type_Library) {
                buildings.erase(it);
                break;
            }
    });
}

void noLibraryRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(openBarracks(e2e));
    PAGE_ROAD_STEP(turnedTo(e2e, kInfantryTier3));
    auto* library = dynamic_cast<engine::Widget*>(
        PageProbe::widget(kSoldierCampTrainPage, {kTrainProps, kTrainLibrary}));
    PAGE_ROAD_STEP(library);
    EXPECT_TRUE(library->isVisibleInTree());
    EXPECT_FALSE(library->isEnabled());
}

const PageArea& area() {
    static const PageArea a = {
        "the soldiers",
        {
            {"a training's count slid, riders dismissed", withStable, trainingSlidAndDismissedRoad},
            {"a healing's count slid, wounded dismissed", nullptr, healingSlidAndDismissedRoad},
            {"the wall's recovery hastened", withWalls, wallHastenedRoad},
            {"the elite infantry on the training page and the overview", eliteInfantry, eliteRoad},
            {"the training page of a city without a library", noLibrary, noLibraryRoad},
        },
        {"UI/SoldierCamp_Destory"},
        {},
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheSoldiersCountsDismissalEliteAndWall) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_soldiers
