// The page check's troops area: the barracks' training running and every tier of its troops, a
// training the stores lack; the hospital's healing running and the hospital with no wounded, and
// with empty stores; the walls repaired at once.
#include "devserver/Server.h"
#include "devserver/World.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/hero/hero/HeroPage.h"
#include "game/names/BuildingFuncMenu_Names.h"
#include "game/ui/troops/CityWall_Repair.h"
#include "game/ui/troops/Hospital_Repair/HospitalPage.h"
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace polis::test::page_check_troops {
namespace {

// The barracks' training page, its troops turned through by swipes over the carousel (leftward
// from the first tier, rightward from the last), each checked once its slide has ended.
bool trainTiersChecked(EndToEnd& e2e, float swipeBy) {
    for (int turn = 1; turn <= 3; ++turn) {
        const int before = SoldierCamp_Train_GetCurTroopId();
        if (!PageProbe::swipe(PageProbe::widget(kSoldierCampTrainPage, kTrainSwipe),
                              {swipeBy, 0}) ||
            !e2e.runUntil([&] { return SoldierCamp_Train_GetCurTroopId() != before; }, 300) ||
            !PageSettleAndCheck(e2e))
            return false;
    }
    return true;
}

constexpr float kTowardTheLastTier = -200, kTowardTheFirstTier = 200;

// A training asked on the barracks' page, which then closes: opened again, its bar runs while
// the troops are turned through.
void trainingRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kSoldierCampTrainPage, kSoldierCampTrainButton));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kSoldierCampTrainPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] { return PageProbe::visible(kSoldierCampTrainPage, kTrainProgPanel); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(trainTiersChecked(e2e, kTowardTheLastTier));
}

// The senate and the barracks at level 16: every resource the city trades in and every tier of
// the barracks' troops open; the stores short of all a tier-3 troop costs, each resource more
// so than the one the page weighs before it (coin, wood, food, iron), so each is marked short.
void shortStoresTopBarracks(devserver::Server& s) {
    seedBuilding(s, MainCity_Type_Senate, 16);
    seedBuilding(s, MainCity_Type_Barracks, 16);
    s.run([&] {
        nlohmann::json& res = (*s.world().player(kSeededPlayer))["resources"];
        res["5"] = 30;   // of a coin's 40
        res["2"] = 100;  // of wood's 200
        res["1"] = 60;   // of food's 200
        res["4"] = 10;   // of iron's 120
    });
}

// Short of resources, the barracks' page (open at its last tier) says what it lacks on every
// tier.
void shortTrainingRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(trainTiersChecked(e2e, kTowardTheFirstTier));
}

// The senate at level 16, every resource the city trades in shown, and the stores all but
// empty.
void emptyStores(devserver::Server& s) {
    seedBuilding(s, MainCity_Type_Senate, 16);
    s.run([&] {
        nlohmann::json& res = (*s.world().player(kSeededPlayer))["resources"];
        for (const char* kind : {"1", "2", "4", "5"}) res[kind] = 1;
    });
}

bool opens(EndToEnd& e2e, std::string_view page) {
    return e2e.runUntil([&] { return PageProbe::isOpen(page); }, 300) && PageSettleAndCheck(e2e);
}

bool openHospital(EndToEnd& e2e) {
    return e2e.tapBuildingMenu(MainCity_Type_Hospital, kBuildingMenuPairSecond) &&
           e2e.runUntil([] { return PageProbe::isOpen(kHospitalRepairPage); }, 300) &&
           PageSettle(e2e);
}

// Every wounded soldier healed on a timer; the hospital, which then closes, opened again shows the
// healing's bar over no wounded.
void healingRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(openHospital(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kHospitalRepairPage, kHospitalHealAll));
    PAGE_ROAD_STEP(PageProbe::press(kHospitalRepairPage, kHospitalHeal));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kHospitalRepairPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(openHospital(e2e));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] { return PageProbe::visible(kHospitalRepairPage, kHospitalProgPanel); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // The healing's speed-up page from its bar's button, read to its last row.
    constexpr int kHospitalSpeedUp = 273;
    PAGE_ROAD_STEP(PageProbe::press(kHospitalRepairPage, {kHospitalProgPanel, kHospitalSpeedUp}));
    PAGE_ROAD_STEP(PageSpeedUpRead(e2e));
}

// With empty stores no wounded soldier can be chosen: each row says what it lacks.
void unaffordableHealingRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(openHospital(e2e));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The walls repaired at once for diamonds: the page then says the wall is intact.
void wallRepairRoad(EndToEnd& e2e) {
    constexpr const char* kWallPage = "UI/CityWall_Repair";
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Walls, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(e2e.runUntil([=] { return PageProbe::isOpen(kWallPage); }, 300));
    PAGE_ROAD_STEP(PageProbe::press(kWallPage, kWallDiamondRepair));
    PAGE_ROAD_STEP(e2e.runUntil([=] { return PageProbe::visible(kWallPage, kWallPerfect); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

void withWalls(devserver::Server& s) {
    seedBuilding(s, MainCity_Type_Walls, 1);
}

// Four kinds of the first tier's soldiers in the city: the overview fills every cell of the
// tier's row.
void fourKindsOfATier(devserver::Server& s) {
    s.run([&] {
        nlohmann::json& troops = (*s.world().player(kSeededPlayer))["troops"];
        troops = nlohmann::json::array();
        for (const auto& [type, count] : {std::pair{1, 200}, {2, 120}, {3, 90}, {4, 60}})
            troops.push_back({{"type", type}, {"count", count}});
    });
}

// The troops' ground beside the camps, tapped where the camera brings it, opens the overview.
void overviewRoad(EndToEnd& e2e) {
    constexpr engine::Vec2 kTroopsGround{3015, 1130};  // the city layout's second touch area
    PAGE_ROAD_STEP(PageTapCityGround(kTroopsGround));
    PAGE_ROAD_STEP(opens(e2e, "UI/Soldier_Overview"));
}

// Three captains: the first ready to advance (its items held), the second short of the senate
// level its advance needs, the third at his highest level.
void threeCaptains(devserver::Server& s) {
    seedBuilding(s, MainCity_Type_BathHouse, 1);
    s.run([&] {
        (*s.world().player(kSeededPlayer))["heroes"] =
            nlohmann::json::array({{{"ID", 1}, {"AdvLevel", 0}, {"Status", 1}},
                                   {{"ID", 2}, {"AdvLevel", 1}, {"Status", 1}},
                                   {{"ID", 3}, {"AdvLevel", 5}, {"Status", 1}}});
        nlohmann::json& items =
            s.world().doc("items")["players"][std::to_string(kSeededPlayer)]["items"];
        items["301"] = 1;  // captain 1's advance: a 301 and a 201
        items["201"] = 1;
    });
}

// The bath house's captains page, each captain brought to the middle by a swipe; the one ready
// advanced, his new level shown.
void captainsRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_BathHouse, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(opens(e2e, kHeroListPage));
    for (int chosen = 2; chosen <= 3; ++chosen) {
        PAGE_ROAD_STEP(PageProbe::swipe(PageProbe::widget(kHeroListPage, kHeroSwipe), {-200, 0}));
        PAGE_ROAD_STEP(e2e.runUntil([&] { return Hero_GetSelectIndex() == chosen; }, 300));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    }
    for (int chosen = 2; chosen >= 1; --chosen) {
        PAGE_ROAD_STEP(PageProbe::swipe(PageProbe::widget(kHeroListPage, kHeroSwipe), {200, 0}));
        PAGE_ROAD_STEP(e2e.runUntil([&] { return Hero_GetSelectIndex() == chosen; }, 300));
    }
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kHeroListPage, kHeroAdvance));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            return PageProbe::text(kHeroListPage, {kHeroNamePanel, kHeroLevel}) == "+1";
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

const PageArea& area() {
    static const PageArea a = {
        "the troops",
        {
            {"a training running, every tier", nullptr, trainingRoad},
            {"a training the stores lack, every tier open", shortStoresTopBarracks,
             shortTrainingRoad},
            {"a healing running over no wounded", nullptr, healingRoad},
            {"a healing the stores lack", emptyStores, unaffordableHealingRoad},
            {"the walls repaired at once", withWalls, wallRepairRoad},
            {"the overview of four kinds of a tier", fourKindsOfATier, overviewRoad},
            {"the captains: one ready to advance, advanced, and one at his highest level",
             threeCaptains, captainsRoad},
        },
        {"UI/SoldierCamp_Train", "UI/Hospital_Repair", "UI/CityWall_Repair"},
        {
            {"UI/Soldier_Herolist",
             "/BGLayout/567/*$",
             {FitFault::OffScreen, FitFault::OutsideParent},
             "the captains' cards two places from the middle lean out past the screen's edges, "
             "the carousel sliding them in"},
        },
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheTroopsTrainingHealingAndWalls) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_troops
