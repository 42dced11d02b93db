// The page check's city area: the city, its menu bar, its buildings' pages, the bag and the quest
// list; the menu bar with a shield in force, an ally's help asked and the royal city's war; a
// march's speed-up from the bar's march list.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "devserver/areas/royal.h"
#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/MessageBox/MessageBoxItem.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/names/BuildingFuncMenu_Names.h"
#include "game/shopbag/shopbag/shopbag.h"
#include "game/ui/city/BuildingLvup.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "game/ui/marches/TroopProgList_Info/TroopProgList_Info.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CProgManager.h"
#include "qorex/UIConstants.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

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
    // The harvest's resources fly to the menu bar; the player opens the post once they land.
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen("UI/Harvest_Res"); }, 300));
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

// --- The menu bar's states

constexpr int kBarShield = 453, kBarShieldCountDown = 5730;  // in the bar's top panel
constexpr int kBarHelpAll = 415;                             // in its right panel
constexpr int kBarRoyal = 945, kBarRoyalText = 236;          // in its right panel

// The bar's shield bought and used from its item box: the shield's count-down in force.
void shieldRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TopPanel, kBarShield}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxItemPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kMessageBoxItemPage, kItemBoxGetUseTag));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            return PageProbe::visible(kMainMenuBarPage,
                                      {EUIMainMenuBar_TopPanel, kBarShield, kBarShieldCountDown});
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// A member of the player's alliance trains archers and asks the alliance's help: the bar's
// help-all counts it, and helps.
void helpAllRoad(EndToEnd& e2e) {
    PeerClient ally(e2e.server());
    PAGE_ROAD_STEP(PageMemberAsksHelp(e2e, ally, "page-check-ally"));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarHelpAll}));
    PAGE_ROAD_STEP(ally.waitFor(ALLIANCE_OFFER_HELP_NTF));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The royal city's war under way, from the start of the road.
void royalWar(devserver::Server& s) {
    s.run([&] { s.world().doc("royal")["peaceMs"] = 0; });
}

// On the world map, the royal city seen: the bar's royal button says its war is under way.
void royalWarRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(PageWorldMapByBar(e2e));
    PAGE_ROAD_STEP(e2e.searchTile(devserver::kRoyalCityX, devserver::kRoyalCityY));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            return PageProbe::visible(kMainMenuBarPage,
                                      {EUIMainMenuBar_RightPanel, kBarRoyal, kBarRoyalText});
        },
        600));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// Soldiers sent to attack Ione's city, ten tiles off: the bar's march list, whose row's speed-up
// button opens the march's speed-up page.
void marchSpeedUpRoad(EndToEnd& e2e) {
    constexpr int kIone[] = {190, 190};
    constexpr int kBarMarchList = 266;  // in the bar's right panel
    PAGE_ROAD_STEP(PageWorldMapByBar(e2e));
    PAGE_ROAD_STEP(e2e.tapTileMenu(kIone[0], kIone[1], GetGameTextChar("LC_COMMON_ATK_Formation")));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kSoldierSendPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kSoldierSendPage, EUISoldierSend_MaxButton));
    PAGE_ROAD_STEP(PageProbe::press(kSoldierSendPage, EUISoldierSend_SendButton));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] { return qorex::CProgManager::GetInstance()->GetProgDataCount(enProgType_March) == 1; },
        300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarMarchList}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMarchListPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    engine::ListView* marches = UI_GetListView(PageProbe::page(kMarchListPage), EUIMarchList_List);
    PAGE_ROAD_STEP(marches && marches->getItem(0));
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(marches->getItem(0), EUIMarchList_RowSpeedUp)));
    PAGE_ROAD_STEP(PageSpeedUpRead(e2e));
    PAGE_ROAD_STEP(PageSpeedUpBack(e2e));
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
            {"the menu bar's shield in force", nullptr, shieldRoad},
            {"the menu bar's help-all", nullptr, helpAllRoad},
            {"the menu bar in the royal city's war", royalWar, royalWarRoad},
            {"a march's speed-up from the bar's march list", nullptr, marchSpeedUpRoad},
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
