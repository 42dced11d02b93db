// The page check's city area: the city, its menu bar, its buildings' pages, the bag and the quest
// list.
#include "devserver/Server.h"
#include "engine/Widget.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/Util/Util.h"
#include "game/names/BuildingFuncMenu_Names.h"
#include "game/shopbag/shopbag/shopbag.h"
#include "game/ui/city/BuildingLvup.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/UIConstants.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test::page_check_city {
namespace {

// The seeded player without diamonds.
void noDiamonds(devserver::Server& s) {
    s.run([&] { (*s.world().player(kSeededPlayer))["resources"]["6"] = 0; });
}

void upgradeRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairFirst));
    PAGE_ROAD_STEP(PageProbe::isOpen(kBuildingLvupPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

void shortageRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairFirst));
    PAGE_ROAD_STEP(
        PageProbe::press(PageProbe::widget(kBuildingLvupPage, EUIBuildingLvup_InstantButton)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// A senate at the level that opens the last resource to the city, the coin.
void everyResourceOpen(devserver::Server& s) {
    constexpr int kCoinOpens = 10;  // the game's constant CoinOpenLv
    seedBuilding(s, MainCity_Type_Senate, kCoinOpens);
}

// The trading post just harvested by its bubble: its view counts down to the storage's filling,
// beside the income of every resource.
void tradeFillingRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.tapHarvestBubble());
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            const qorex::CQXBaseData* post =
                GetAccountData()->GetBuildingInfoByType(MainCity_Type_Trade);
            return post && post->GetSubParam()->GetInt64("CDTime") > 0;
        },
        300));
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Trade, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

void bagRoad(EndToEnd& e2e) {
    constexpr int kBagButton = 12;  // the menu bar's bag, in its right panel
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBagButton}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kShopBagPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    for (int tab = 1; tab <= K_MAX_PAGEINDEX; ++tab) {
        PAGE_ROAD_STEP(PageProbe::press(kShopBagPage, {EUIShopBag_TabBar, 10 + tab}));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    }
}

void questsRoad(EndToEnd& e2e) {
    constexpr int kTaskListButton = 13;  // the menu bar's quest list, in its task panel
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TaskPanel, kTaskListButton}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

const PageArea& area() {
    static const PageArea a = {
        "the city",
        {
            {"the city and its menu bar", nullptr, [](EndToEnd&) {}},
            {"the upgrade page", nullptr, upgradeRoad},
            {"the senate's information", nullptr,
             PageBuildingRoad(MainCity_Type_Senate, kBuildingMenuInfoButton)},
            {"the barracks' training", nullptr,
             PageBuildingRoad(MainCity_Type_Barracks, kBuildingMenuPairSecond)},
            {"the library's research", nullptr,
             PageBuildingRoad(MainCity_Type_Library, kBuildingMenuPairSecond)},
            {"the hospital", nullptr,
             PageBuildingRoad(MainCity_Type_Hospital, kBuildingMenuPairSecond)},
            {"the trading post", nullptr,
             PageBuildingRoad(MainCity_Type_Trade, kBuildingMenuPairSecond)},
            {"the trading post filling again, every resource open", everyResourceOpen,
             tradeFillingRoad},
            {"the agora", nullptr, PageBuildingRoad(MainCity_Type_Agora, kBuildingMenuPairSecond)},
            {"the box of a shortage of diamonds", noDiamonds, shortageRoad},
            {"the bag and its tabs", nullptr, bagRoad},
            {"the quest list", nullptr, questsRoad},
        },
        {
            "UI/BuildingInfo",
            "UI/BuildingLvup",
            "UI/Chat_Main",
            "UI/Hospital_Repair",
            "UI/Library_Research",
            "UI/SoldierCamp_Train",
            "UI/Task_List",
            "UI/Trade_View",
            "UI/ui_bag",
            "UI/union_garrison",
            "ui_mainmenubar",
            "ui_messageBox",
        },
        {},
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheCityItsBuildingsBagAndQuests) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_city
