// The page check's area of the city's buildings: every building's ring menu and what the city
// shows over its ground, the walls, captains, trading post, dismissal, research and troops pages,
// an upgrade's bar and speed-up, the cost box of a build asked while the builder works, what an
// upgrade lacks and the way to it, the senate's new level and top level, the watchtower's next
// level, an upgrade sped up into the free finish's window, a training's speed-up and calls for
// help that redraw the ring while the camera goes to a building.
#include "devserver/Server.h"
#include "devserver/World.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/Util/Util.h"
#include "game/actor/MainCityBuilding.h"
#include "game/names/BuildingFuncMenu_Names.h"
#include "game/names/SpeedUpPage_Names.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/BuildingInfo.h"
#include "game/ui/city/BuildingLvup.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/research/Library_Research/Library_Research.h"
#include "game/ui/trade/Trade_View.h"
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CParticleEffect.h"
#include "qorex/CProgManager.h"
#include "tests/support/AllianceRoad.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace polis::test::page_check_buildings {
namespace {

constexpr const char* kBuildingCompletePage = "UI/Building_complete";  // a build's banner

// What a grown city holds beside the seeded one: a bath house, a temple, a watchtower and walls.
void grownCity(devserver::Server& s) {
    for (int type :
         {MainCity_Type_BathHouse, MainCity_Type_Temple, MainCity_Type_Tower, MainCity_Type_Walls})
        seedBuilding(s, type, 1);
}

// The kinds whose ring menu opens the information page: all but the dock, the temple and those
// with no ring menu.
constexpr int kKindsWithInformation[] = {
    MainCity_Type_Agora,    MainCity_Type_ArcheryRange,  MainCity_Type_Arena,
    MainCity_Type_Barracks, MainCity_Type_BathHouse,     MainCity_Type_Granary,
    MainCity_Type_Hospital, MainCity_Type_Library,       MainCity_Type_Market,
    MainCity_Type_Senate,   MainCity_Type_SiegeWorkshop, MainCity_Type_Stable,
    MainCity_Type_Tower,    MainCity_Type_Trade,         MainCity_Type_Walls};

// A city holding one of every kind, the seeded ones at their levels and the others at level 1.
void everyKind(devserver::Server& s) {
    std::set<int> held;
    s.run([&] {
        for (const auto& b : (*s.world().player(kSeededPlayer))["buildings"])
            held.insert(b.value("type", 0));
    });
    for (int type : kKindsWithInformation)
        if (!held.count(type)) seedBuilding(s, type, 1);
    for (int type : {MainCity_Type_Temple, MainCity_Type_Dock})
        if (!held.count(type)) seedBuilding(s, type, 1);
}

// A page opened from a building's ring menu closed by its close button.
bool closeBy(EndToEnd& e2e, const char* page, std::initializer_list<int> close) {
    return PageProbe::press(page, close) &&
           e2e.runUntil([page] { return !PageProbe::isOpen(page); }, 300);
}

// Every kind's information page, read at its first levels and again scrolled to its last, whose
// row may carry the top level's extra line.
void informationRoad(EndToEnd& e2e) {
    constexpr int kLists[] = {1006, 2002, 100};  // the list of panels 1, 2 and 4
    for (int type : kKindsWithInformation) {
        SCOPED_TRACE(type);
        PAGE_ROAD_STEP(e2e.tapBuildingMenu(type, kBuildingMenuInfoButton));
        PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kBuildingInfoPage); }, 300));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
        engine::ListView* list = nullptr;
        for (int tag : kLists) {
            auto* l = dynamic_cast<engine::ListView*>(PageProbe::widget(kBuildingInfoPage, tag));
            if (l && l->isVisible() && l->getParent()->isVisible()) list = l;
        }
        PAGE_ROAD_STEP(list && !list->getItems().empty());
        PageProbe::scrollIntoView(list->getItems().back().get());
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
        constexpr int kInfoFrame = 2, kInfoClose = 30;
        PAGE_ROAD_STEP(closeBy(e2e, kBuildingInfoPage, {kInfoFrame, kInfoClose}));
    }
}

// Every kind's upgrade page, from the ring's upgrade button (the pair's first, or the single one
// of a building with no function of its own).
void upgradePagesRoad(EndToEnd& e2e) {
    for (int type : kKindsWithInformation) {
        SCOPED_TRACE(type);
        PAGE_ROAD_STEP(e2e.tapCityBuilding(type));
        engine::Widget* ring =
            qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()->GetMapActorPanel();
        PAGE_ROAD_STEP(ring && ring->isVisible());
        e2e.runFrames(15);  // the ring opens with a movement the player sees end
        engine::Node* pair = engine::findByTag(ring, kBuildingMenuPairFirst);
        PAGE_ROAD_STEP(PageProbe::press(
            pair && pair->isVisible() ? pair : engine::findByTag(ring, kBuildingMenuSingleButton)));
        PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kBuildingLvupPage); }, 300));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
        constexpr int kLvupFrame = 117, kLvupClose = 30;
        PAGE_ROAD_STEP(closeBy(e2e, kBuildingLvupPage, {kLvupFrame, kLvupClose}));
    }
}

// Each building of the city tapped in turn, its ring menu checked once it has opened (a tap on
// the next building closes the one before).
void ringsRoad(EndToEnd& e2e) {
    std::vector<int> kinds(std::begin(kKindsWithInformation), std::end(kKindsWithInformation));
    kinds.insert(kinds.end(), {MainCity_Type_Temple, MainCity_Type_Dock});
    for (int type : kinds) {
        SCOPED_TRACE(type);
        PAGE_ROAD_STEP(e2e.tapCityBuilding(type));
        e2e.runFrames(15);  // the ring opens with a movement the player sees end
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    }
}

void tradeHelpRoad(EndToEnd& e2e) {
    constexpr int kTradeHelp = 483;  // the trading post's help button
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Trade, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kTradeViewPage, kTradeHelp));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The stable trains the seeded riders, which the player may dismiss.
void withStable(devserver::Server& s) {
    seedBuilding(s, MainCity_Type_Stable, 1);
}

void dismissRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Stable, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kSoldierCampTrainPage, {kTrainOwnPanel, kTrainDismiss}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The economy tree's first research done to its last level (5): its node opens its detail.
void researchDone(devserver::Server& s) {
    s.run([&] { s.world().doc("research")["players"]["1001"]["levels"]["101"] = 5; });
}

// The economy tree's first research the player may open, pressed.
void researchRoad(EndToEnd& e2e) {
    constexpr int kEconomyTab = 220;
    constexpr int kResearchTree = 1717;  // the economy tree's list, its one row the nodes
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Library, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kLibraryResearchPage, kEconomyTab));
    PAGE_ROAD_STEP(PageSettle(e2e));
    auto* tree =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kLibraryResearchPage, kResearchTree));
    PAGE_ROAD_STEP(tree && !tree->getItems().empty());
    engine::Node* check = nullptr;
    for (const engine::NodePtr& node : tree->getItem(0)->getTreeChildren()) {
        engine::Node* c = engine::findByTag(node.get(), kLibraryNodeCheck);
        if (c && c->isVisible() && node->isVisible()) {
            check = c;
            break;
        }
    }
    PAGE_ROAD_STEP(check);
    PageProbe::scrollIntoView(check);
    PAGE_ROAD_STEP(PageProbe::press(check));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The archery range's timed upgrade to level 4 (320 s, past the free finish's window), asked on its
// upgrade page: true once the build record has come.
bool timedUpgrade(EndToEnd& e2e) {
    constexpr int kArcheryRangeId = 2;
    return PageUpgradeStarted(e2e, MainCity_Type_ArcheryRange, kArcheryRangeId);
}

// Each tree of the research page from its tab, moved through from its first node to its last.
void researchTreesRoad(EndToEnd& e2e) {
    constexpr struct {
        int tab, list;
    } kTrees[] = {{220, 1717}, {351, kLibraryCombatList}, {219, 366}};
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Library, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettle(e2e));
    for (const auto& tree : kTrees) {
        PAGE_ROAD_STEP(PageProbe::press(kLibraryResearchPage, tree.tab));
        PAGE_ROAD_STEP(PageSettle(e2e));
        PageScrollThroughAndCheck(e2e, PageProbe::widget(kLibraryResearchPage, tree.list));
    }
}

// The speed-up page's free row's button.
engine::Widget* speedUpFreeButton() {
    constexpr int kFreeRow = 9999999, kFreeButton = 2002;
    engine::Node* row =
        engine::findByTag(PageProbe::widget(kSpeedUpPage, EUISpeedUpPage_List), kFreeRow);
    return row ? dynamic_cast<engine::Widget*>(engine::findByTag(row, kFreeButton)) : nullptr;
}

// A timed upgrade: its bar over the building, the ring's speed-up page moved through to the
// rows of the items the player holds.
void upgradeRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(timedUpgrade(e2e));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_ArcheryRange, kBuildingMenuPairFirst));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::isOpen(kSpeedUpPage));
    PageScrollThroughAndCheck(e2e, PageProbe::widget(kSpeedUpPage, EUISpeedUpPage_List));
    // The free row's button waits out the time past the free finish's window, then finishes the
    // upgrade.
    const auto freeButton = speedUpFreeButton;
    PAGE_ROAD_STEP(freeButton() && !freeButton()->isEnabled());
    e2e.server().advanceClock(60'000);
    e2e.client().clock().advance(60'000);
    PAGE_ROAD_STEP(e2e.runUntil([&] { return freeButton() && freeButton()->isEnabled(); }, 300));
    PageProbe::scrollIntoView(freeButton());
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(freeButton()));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kSpeedUpPage); }, 300));
}

constexpr int kMinuteSpeedUp = 58;  // the common one-minute speed-up

// One one-minute speed-up held.
void oneMinuteHeld(devserver::Server& s) {
    s.run([&] {
        s.world().doc("items")["players"][std::to_string(kSeededPlayer)]["items"]
                              [std::to_string(kMinuteSpeedUp)] = 1;
    });
}

// A timed upgrade 20 s past the free finish's window: its speed-up page's one-minute item brings
// it within the window, and the free row's button finishes it at once.
void intoFreeWindowRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(timedUpgrade(e2e));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_ArcheryRange, kBuildingMenuPairFirst));
    PAGE_ROAD_STEP(PageSpeedUpRead(e2e));
    PAGE_ROAD_STEP(PageSpeedUpUsed(kMinuteSpeedUp));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            engine::Widget* free = speedUpFreeButton();
            return Util_GetItemCount(kMinuteSpeedUp) == 0 && free && free->isEnabled();
        },
        300));
    PageProbe::scrollIntoView(speedUpFreeButton());
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(speedUpFreeButton()));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kSpeedUpPage); }, 300));
}

// Archers trained on the barracks' page: the barracks' ring shows the training, whose button
// opens its speed-up page.
void trainingSpeedUpRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kSoldierCampTrainPage, kSoldierCampTrainButton));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kSoldierCampTrainPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageRingWorkSpeedUp(e2e, MainCity_Type_Barracks));
}

// The help counter of the first bar over the archery range, once its bar shows.
engine::Node* rangeBarHelp() {
    constexpr int kArcheryRangeId = 2;
    const qorex::CMainCityBuilding* range =
        qorex::CActorManger::GetInstance()->FindMainCityBuildingById(kArcheryRangeId);
    engine::Node* layer = range ? range->GetProgressLayer() : nullptr;
    auto* bars =
        layer ? dynamic_cast<engine::ListView*>(engine::findByTag(layer, kBuildingProgressList))
              : nullptr;
    if (!bars || bars->getItems().empty() || !bars->getItem(0)->isVisible()) return nullptr;
    return engine::findByTag(bars->getItem(0), kBuildingProgressHelpText);
}

// A player in no alliance, whom no one can help, upgrades for a while: the bar over the building
// shows its countdown and no help counter.
void unhelpedBarRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadLeave(e2e));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(timedUpgrade(e2e));
    PAGE_ROAD_STEP(e2e.runUntil([] { return rangeBarHelp() != nullptr; }));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    engine::Node* help = rangeBarHelp();
    EXPECT_FALSE(help->isVisible()) << "the bar counts helps: " << PageProbe::textOf(help);
}

// A timed upgrade holds the builder: another building's upgrade page shows its bar. The player
// then asks the alliance's help from the upgrading building's bubble, and its bar counts the
// helps; a member's call for help draws the bars again, the count kept.
void helpedUpgradeRoad(EndToEnd& e2e) {
    constexpr int kLvupFrame = 117, kLvupClose = 30;
    PAGE_ROAD_STEP(timedUpgrade(e2e));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairFirst));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kBuildingLvupPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(closeBy(e2e, kBuildingLvupPage, {kLvupFrame, kLvupClose}));
    PAGE_ROAD_STEP(e2e.tapBuildingBubble(MainCity_Type_ArcheryRange, kTopFloatAllianceHelpPanel,
                                         kTopFloatHelpButton));
    PAGE_ROAD_STEP(e2e.runUntil([] {
        engine::Node* help = rangeBarHelp();
        return help && help->isVisible();
    }));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    const std::string counted = PageProbe::textOf(rangeBarHelp());
    PeerClient member(e2e.server());
    PAGE_ROAD_STEP(PageMemberAsksHelp(e2e, member, "page-check-member"));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    EXPECT_EQ(PageProbe::textOf(rangeBarHelp()), counted);
}

// A timed upgrade holds the builder; a build asked on a free lot then offers to build at once for
// diamonds, and the build done at once shows its banner.
void buildNowRoad(EndToEnd& e2e) {
    constexpr int kCostButtons = 1486, kCostConfirm = 1487;
    PAGE_ROAD_STEP(timedUpgrade(e2e));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Granary, kBuildingMenuSingleButton));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxCostPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kMessageBoxCostPage, {kCostButtons, kCostConfirm}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kBuildingCompletePage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// Short of food, the upgrade page's row of it leads to the items that add food.
void noFood(devserver::Server& s) {
    s.run([&] { (*s.world().player(kSeededPlayer))["resources"]["1"] = 0; });
}

// A level that asks for an item the player lacks: the agora's 21st, once the senate stands at 21.
void itemAsked(devserver::Server& s) {
    seedBuilding(s, MainCity_Type_Senate, 21);
    seedBuilding(s, MainCity_Type_Agora, 20);
}

// The building's upgrade page from its ring's `button`, then the first of its requirement rows
// that offers a way to what it lacks, pressed.
bool lackPressed(EndToEnd& e2e, int buildingType, int button) {
    constexpr int kRowGoto = 44;
    if (!e2e.tapBuildingMenu(buildingType, button) || !PageSettle(e2e)) return false;
    auto* rows =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kBuildingLvupPage, EUIBuildingLvup_List));
    if (!rows) return false;
    for (const auto& row : rows->getItems()) {
        engine::Node* go = engine::findByTag(row.get(), kRowGoto);
        if (go && go->isVisible()) {
            PageProbe::scrollIntoView(go);
            return PageProbe::press(go);
        }
    }
    return false;
}

std::function<void(EndToEnd&)> lackRoad(int buildingType, int button) {
    return [buildingType, button](EndToEnd& e2e) {
        PAGE_ROAD_STEP(lackPressed(e2e, buildingType, button));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    };
}

// The city's ring menu when it shows the walls.
engine::Widget* wallsRingShown() {
    engine::Widget* ring =
        qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()->GetMapActorPanel();
    return ring && ring->isVisible() && BuildingFuncMenu_GetSelectedType() == MainCity_Type_Walls
               ? ring
               : nullptr;
}

// The walls' ring, opened at the end of the camera's move to them, once its movement has ended.
bool wallsRingOpened(EndToEnd& e2e) {
    if (!e2e.runUntil([] { return wallsRingShown() != nullptr; }, 300)) return false;
    e2e.runFrames(15);  // the ring opens with a movement the player sees end
    return true;
}

// The senate's level 5 asks for the walls at 4: its row's way there brings the camera to the
// walls, whose ring opens pointing at their upgrade.
void wallsLackedRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(lackPressed(e2e, MainCity_Type_Senate, kBuildingMenuSingleButton));
    PAGE_ROAD_STEP(wallsRingOpened(e2e));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The count of the menu bar's help-all button.
std::string helpAllCount() {
    constexpr int kHelpAll = 415, kHelpAllBack = 416, kHelpAllCount = 417;
    return PageProbe::textOf(PageProbe::widget(
        kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kHelpAll, kHelpAllBack, kHelpAllCount}));
}

// The pointing particles on the ring's buttons, by button.
std::vector<std::pair<int, const engine::Node*>> ringPointers(const engine::Widget& ring) {
    std::vector<std::pair<int, const engine::Node*>> found;
    for (int tag : {kBuildingMenuSingleButton, kBuildingMenuPairFirst, kBuildingMenuPairSecond}) {
        const engine::Node* button = engine::findByTag(&ring, tag);
        if (!button) continue;
        for (const engine::NodePtr& child : button->getChildren())
            if (child->getTag() == kBuildingMenuPointer &&
                dynamic_cast<const qorex::CParticleEffect*>(child.get()))
                found.emplace_back(tag, child.get());
    }
    return found;
}

// Two members ask the alliance's help while the camera is on its way to the walls (frames with
// no time pass, so the move cannot end first): each call redraws the hidden ring of the senate,
// whose upgrade the way's focus marks, the second over the pointer the first left. The walls'
// ring then opens with one pointer, on its upgrade.
void helpAskedOnTheWayRoad(EndToEnd& e2e) {
    PeerClient first(e2e.server()), second(e2e.server());
    PAGE_ROAD_STEP(first.logIn("page-check-member") && first.joinAlliance(7));
    PAGE_ROAD_STEP(second.logIn("page-check-member-2") && second.joinAlliance(7));
    PAGE_ROAD_STEP(lackPressed(e2e, MainCity_Type_Senate, kBuildingMenuSingleButton));
    for (const auto& [member, count] : {std::pair{&first, "1"}, std::pair{&second, "2"}}) {
        PAGE_ROAD_STEP(member->trainAndAskHelp(kArcher, 10));
        const std::string shown = count;
        PAGE_ROAD_STEP(e2e.runUntil([&shown] { return helpAllCount() == shown; }, 300, 0.0));
    }
    PAGE_ROAD_STEP(!wallsRingShown());  // the camera still on its way
    PAGE_ROAD_STEP(wallsRingOpened(e2e));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    const engine::Widget* ring = wallsRingShown();
    PAGE_ROAD_STEP(ring);
    const auto pointers = ringPointers(*ring);
    ASSERT_EQ(pointers.size(), 1u) << "pointers stacked on the walls' ring";
    EXPECT_EQ(pointers[0].first, kBuildingMenuPairFirst);
    EXPECT_TRUE(pointers[0].second->isVisible());
}

// A watchtower of level 2, whose next level tells more of a march, under a senate at its top
// level.
void towerAndTopSenate(devserver::Server& s) {
    seedBuilding(s, MainCity_Type_Tower, 2);
    seedBuilding(s, MainCity_Type_Senate, 21);
}

// The watchtower's upgrade page says what its next level tells; the senate's ring at the top
// level offers no upgrade.
void towerAndTopSenateRoad(EndToEnd& e2e) {
    constexpr int kLvupFrame = 117, kLvupClose = 30;
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Tower, kBuildingMenuPairFirst));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kBuildingLvupPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(closeBy(e2e, kBuildingLvupPage, {kLvupFrame, kLvupClose}));
    PAGE_ROAD_STEP(e2e.tapCityBuilding(MainCity_Type_Senate));
    e2e.runFrames(15);  // the ring opens with a movement the player sees end
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The senate's level 6 asks for the walls at 5; done at once, it shows the level's notice.
void senateReady(devserver::Server& s) {
    seedBuilding(s, MainCity_Type_Walls, 5);
}

void senateRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Senate, kBuildingMenuSingleButton));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(
        PageProbe::press(PageProbe::widget(kBuildingLvupPage, EUIBuildingLvup_InstantButton)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kLevelUpNoticePage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The troops' ground beside the camps, tapped where the camera brings it, opens the overview.
void troopsRoad(EndToEnd& e2e) {
    constexpr engine::Vec2 kTroopsGround{3005, 1130};  // the city layout's first touch area
    PAGE_ROAD_STEP(PageTapCityGround(kTroopsGround));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::isOpen("UI/Soldier_Overview"));
}

// The trading post's harvest: the resources fly from the post to the menu bar and their reward
// shows, read in flight.
void harvestRoad(EndToEnd& e2e) {
    constexpr const char* kFlyingResources = "UI/Harvest_Res";
    PAGE_ROAD_STEP(e2e.tapHarvestBubble());
    PAGE_ROAD_STEP(e2e.runUntil([&] { return PageProbe::isOpen(kFlyingResources); }, 300));
    PageCheckOpenPages();
}

// The menu bar's captains button previews what captains are.
void heroPreviewRoad(EndToEnd& e2e) {
    constexpr int kHeroPreview = 164;  // in the bar's right panel
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kHeroPreview}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

const PageArea& area() {
    static const PageArea a = {
        "the city's buildings",
        {
            {"every building's ring menu", everyKind, ringsRoad},
            {"every building's information page", everyKind, informationRoad},
            {"every building's upgrade page", everyKind, upgradePagesRoad},
            {"the walls' repair", grownCity,
             PageBuildingRoad(MainCity_Type_Walls, kBuildingMenuPairSecond)},
            {"the bath house's captains", grownCity,
             PageBuildingRoad(MainCity_Type_BathHouse, kBuildingMenuPairSecond)},
            {"the trading post's help", nullptr, tradeHelpRoad},
            {"the stable's dismissal", withStable, dismissRoad},
            {"the research's trees", nullptr, researchTreesRoad},
            {"a research's upgrade", nullptr, researchRoad},
            {"a research done to its last level", researchDone, researchRoad},
            {"an upgrade's bar and speed-up", nullptr, upgradeRoad},
            {"a build asked while the builder works", nullptr, buildNowRoad},
            {"the bar of a player in no alliance", nullptr, unhelpedBarRoad},
            {"the builder's work on another upgrade page, the alliance's help asked", nullptr,
             helpedUpgradeRoad},
            {"the food an upgrade lacks", noFood,
             lackRoad(MainCity_Type_Barracks, kBuildingMenuPairFirst)},
            {"the item an upgrade lacks", itemAsked,
             lackRoad(MainCity_Type_Agora, kBuildingMenuPairFirst)},
            {"the senate's new level", senateReady, senateRoad},
            {"the walls the senate's next level lacks", grownCity, wallsLackedRoad},
            {"members' calls for help while the camera goes to the walls the senate lacks",
             grownCity, helpAskedOnTheWayRoad},
            {"the watchtower's next level and the senate at its top", towerAndTopSenate,
             towerAndTopSenateRoad},
            {"an upgrade brought into the free finish's window", oneMinuteHeld, intoFreeWindowRoad},
            {"a training's speed-up from the barracks' ring", nullptr, trainingSpeedUpRoad},
            {"the troops' overview", nullptr, troopsRoad},
            {"the captains' preview", nullptr, heroPreviewRoad},
            {"the trading post's harvest", nullptr, harvestRoad},
        },
        {
            "UI/BuildLvSign",          "UI/BuildTopFloat",      "UI/BuildingFuncNewMenu.csb",
            "UI/BuildingProgress",     "UI/Building_complete",  "UI/CityWall_Repair",
            "UI/Harvest_Res",          "UI/Hero_Preview",       "UI/Library_ResearchDetail",
            "UI/Library_ResearchLvup", "UI/Material_List",      "UI/Material_Single",
            "UI/SoldierCamp_Destory",  "UI/Soldier_Herolist",   "UI/Soldier_Overview",
            "UI/Trade_Info",           "UI/UI_Reward_Res_Show", "UI/levelup_notice",
            "UI/ui_SpeedUpList",       "ui_messageBoxCost",
        },
        {},
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheCitysBuildingsTheirRingsAndPages) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_buildings
