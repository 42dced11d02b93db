// The page check's area of the temple and the watchtower: the talent pages and their boxes, the
// god's experience, a change of god after the talent page; the watchtower's alarm after an attack
// on the city, its warning list, a warning's detail and the threshold setting.
#include "devserver/Server.h"
#include "devserver/areas/tower.h"
#include "engine/EditBox.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/MessageBox/MessageBoxItem.h"
#include "game/UISystem/TipsManager.h"
#include "game/Util/Util.h"
#include "game/names/BuildingFuncMenu_Names.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/temple/Temple_Believe/Temple_Believe_Manage.h"
#include "game/ui/temple/Temple_Believe/Temple_Believe_State.h"
#include "game/ui/temple/Temple_GodExp.h"
#include "game/ui/tower/Tower_Enemy/TowerPages.h"
#include "game/ui/tower/Tower_Enemy/Tower_Enemy.h"
#include "qorex/CAccountData.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test::page_check_temple_tower {
namespace {

void withTempleAndTower(devserver::Server& s) {
    seedBuilding(s, MainCity_Type_Temple, 1);
    seedBuilding(s, MainCity_Type_Tower, 1);
}

// A talent's cell on the talent page, brought into view and pressed.
bool openTalent(EndToEnd& e2e, int talentId) {
    constexpr int kTalentButton = 9;
    engine::Node* talent = PageProbe::widget(kTempleBelievePage, {talentId, kTalentButton});
    if (!talent) return false;
    PageProbe::scrollIntoView(talent);
    return PageProbe::press(talent) && PageSettle(e2e);
}

// A player holding a god's experience item, which its row offers to use.
void godExpItemHeld(devserver::Server& s) {
    constexpr int kGodExpItem = 39;
    withTempleAndTower(s);
    s.run([&] {
        s.world().doc("items")["players"][std::to_string(kSeededPlayer)]["items"]
                              [std::to_string(kGodExpItem)] = 1;
    });
}

// The talent page, its rename page, the reset's item box, a talent's detail and the god's
// experience, each closed as the player closes it before the next.
void talentsRoad(EndToEnd& e2e) {
    constexpr int kPageBar = 55, kRename = 65, kRenameClose = 339, kResetUse = 225;
    constexpr int kTalent = 201, kDetailBack = 2060, kAddExp = 629;
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Temple, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::isOpen(kTempleBelievePage));
    PAGE_ROAD_STEP(PageProbe::press(kTempleBelievePage, {kPageBar, kRename}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // The close is the screen around the rename panel: the player taps beside the panel.
    PAGE_ROAD_STEP(
        PageProbe::pressAt(PageProbe::widget(kTempleChangeNamePage, kRenameClose), {20, 20}));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kTempleBelievePage, kResetUse));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxItemPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kMessageBoxItemPage, kItemBoxCloseTag));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(openTalent(e2e, kTalent));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kTempleTalentDetailPage, kDetailBack));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kTempleBelievePage, kAddExp));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::isOpen(kTempleGodExpPage));
}

// A talent's effect after a chosen level, beside its effect now.
void talentTargetRoad(EndToEnd& e2e) {
    constexpr int kThreeLevels = 202, kAdd = 21;
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Temple, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(openTalent(e2e, kThreeLevels));
    PAGE_ROAD_STEP(PageProbe::press(kTempleTalentDetailPage, kAdd));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The talent page's list of pages, dropped down from the page bar: the page open to the player
// and those a higher VIP level opens, then closed by a tap beside it.
void pageListRoad(EndToEnd& e2e) {
    constexpr int kPageBar = 55, kListButton = 64, kCatcher = 4426;
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Temple, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kTempleBelievePage, {kPageBar, kListButton}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::pressAt(PageProbe::widget(kTempleBelievePage, kCatcher), {600, 600}));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(!PageProbe::widget(kTempleBelievePage, kCatcher)->isVisible());
}

// A player at the VIP level that opens the second talent page.
void secondPageOpen(devserver::Server& s) {
    constexpr int kLevelThree = 1000;  // VIP 3's points, the first level that gives two pages
    withTempleAndTower(s);
    s.run([&] {
        s.world().doc("items")["players"][std::to_string(kSeededPlayer)]["vip"]["points"] =
            kLevelThree;
    });
}

// The second page chosen from the list: shown beside the page in use, its tree drawn as one not
// in use and its button offering to use it; the list again marks the one shown and the one in
// use.
void otherPageRoad(EndToEnd& e2e) {
    constexpr int kPageBar = 55, kListButton = 64, kList = 1318, kRowSelect = 674;
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Temple, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kTempleBelievePage, {kPageBar, kListButton}));
    PAGE_ROAD_STEP(PageSettle(e2e));
    auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kTempleBelievePage, kList));
    PAGE_ROAD_STEP(list && list->getItems().size() > 1);
    PAGE_ROAD_STEP(PageProbe::press(engine::findByTag(list->getItem(1), kRowSelect)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return Temple_Believe_GetSelection().page == 1; }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kTempleBelievePage, {kPageBar, kListButton}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The shown page renamed on the rename page: the page bar and the list carry the new name.
void renameRoad(EndToEnd& e2e) {
    constexpr int kPageBar = 55, kRename = 65, kListButton = 64, kPageName = 59;
    constexpr int kRenameEdit = 867, kRenameSend = 16;
    constexpr const char* kName = "Siege";
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Temple, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kTempleBelievePage, {kPageBar, kRename}));
    PAGE_ROAD_STEP(PageSettle(e2e));
    auto* edit =
        dynamic_cast<engine::EditBox*>(PageProbe::widget(kTempleChangeNamePage, kRenameEdit));
    PAGE_ROAD_STEP(edit);
    edit->setText(kName);
    PAGE_ROAD_STEP(PageProbe::press(kTempleChangeNamePage, kRenameSend));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kTempleChangeNamePage); }, 300));
    PAGE_ROAD_STEP(
        PageProbe::textOf(PageProbe::widget(kTempleBelievePage, {kPageBar, kPageName})) == kName);
    PAGE_ROAD_STEP(PageProbe::press(kTempleBelievePage, {kPageBar, kListButton}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// A locked talent's detail with its three prerequisites, then a prerequisite's own (locked
// behind one).
void lockedTalentRoad(EndToEnd& e2e) {
    constexpr int kThreePrerequisites = 208, kFirstPrerequisite = 66, kIconButton = 1;
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Temple, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(openTalent(e2e, kThreePrerequisites));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kTempleTalentDetailPage, {kFirstPrerequisite, kIconButton}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// A talent of the page in use raised by `levels` with the detail's add and saved, the server's
// answer come; the detail stays open.
bool raiseTalent(EndToEnd& e2e, int talentId, int levels) {
    constexpr int kAdd = 21, kSave = 16;
    const int to = Temple_Believe_GetTalentLevel(0, talentId) + levels;
    if (!openTalent(e2e, talentId)) return false;
    for (int i = 0; i < levels; ++i)
        if (!PageProbe::press(kTempleTalentDetailPage, kAdd)) return false;
    return PageProbe::press(kTempleTalentDetailPage, kSave) &&
           e2e.runUntil([&] { return Temple_Believe_GetTalentLevel(0, talentId) == to; }, 300);
}

// A talent raised to its top level by the player's adds and save, its final effect shown once
// the server's answer comes.
void topLevelRoad(EndToEnd& e2e) {
    constexpr int kThreeLevels = 202, kTop = 3;
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Temple, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(raiseTalent(e2e, kThreeLevels, kTop));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// A talent locked behind three others, one of them met: the first (204) raised, after the one
// before it (201), then the detail of the talent behind the three (208).
void onePrerequisiteMetRoad(EndToEnd& e2e) {
    constexpr int kFirst = 201, kMet = 204, kThreePrerequisites = 208, kDetailBack = 2060;
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Temple, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettle(e2e));
    for (int talent : {kFirst, kMet}) {
        PAGE_ROAD_STEP(raiseTalent(e2e, talent, 1));
        PAGE_ROAD_STEP(PageProbe::press(kTempleTalentDetailPage, kDetailBack));
        PAGE_ROAD_STEP(PageSettle(e2e));
    }
    PAGE_ROAD_STEP(openTalent(e2e, kThreePrerequisites));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// A commander at the gods' highest level (the game's constant GodLevel): the talent page offers
// no more experience.
void godAtTop(devserver::Server& s) {
    constexpr int kTopLevel = 50;
    withTempleAndTower(s);
    s.run([&] { (*s.world().player(kSeededPlayer))["GodLevel"] = kTopLevel; });
}

void godAtTopRoad(EndToEnd& e2e) {
    constexpr int kAddExp = 629;
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Temple, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    auto* addExp = dynamic_cast<engine::Widget*>(PageProbe::widget(kTempleBelievePage, kAddExp));
    PAGE_ROAD_STEP(addExp && !addExp->isEnabled());
}

// A player whose page in use has no point left.
void noPointsLeft(devserver::Server& s) {
    withTempleAndTower(s);
    s.run([&] {
        s.world().doc("talents")["players"][std::to_string(kSeededPlayer)]["pages"][0]["point"] = 0;
    });
}

// A talent's detail with no point to spend: its note and the button to the god's experience.
void noPointsRoad(EndToEnd& e2e) {
    constexpr int kTalent = 201, kAddExp = 73;
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Temple, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(openTalent(e2e, kTalent));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kTempleTalentDetailPage, kAddExp));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::isOpen(kTempleGodExpPage));
}

// Each talent tree from its tab, moved through from its first talent to its last.
void talentTreesRoad(EndToEnd& e2e) {
    constexpr int kTabs = 163;
    constexpr struct { int tab, list; } kTrees[] = {{220, 224}, {219, 1307}};
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Temple, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettle(e2e));
    for (const auto& tree : kTrees) {
        PAGE_ROAD_STEP(PageProbe::press(kTempleBelievePage, {kTabs, tree.tab}));
        PAGE_ROAD_STEP(PageSettle(e2e));
        PageScrollThroughAndCheck(e2e, PageProbe::widget(kTempleBelievePage, tree.list));
    }
}

// The temple, and a watchtower of `level`: what it tells of a march grows with its level (the
// sender's alliance from 3, the arrival from 8, a delivery's load from 12, each kind's count and
// the captain from 20).
std::function<void(devserver::Server&)> withTowerOf(int level) {
    return [level](devserver::Server& s) {
        seedBuilding(s, MainCity_Type_Temple, 1);
        seedBuilding(s, MainCity_Type_Tower, level);
    };
}

// The demo's march on the city (Kleon's, 90 s away) of the warning's kind (an attack unless
// said), of the four kinds of the first tier under a captain, a delivery carrying food, wood and
// iron: true once the alarm shows.
bool attacked(EndToEnd& e2e, int warningType = WARNING_TYPE_BE_ATTACK) {
    devserver::TowerAttack attack;
    attack.targetUserId = kSeededPlayer;
    attack.attackerUserId = kKleon;
    attack.travelMs = 90'000;
    attack.warningType = warningType;
    attack.kinds = {{1, 120}, {2, 80}, {3, 60}, {4, 40}};
    attack.heroId = 1;
    attack.heroLevel = 2;
    if (warningType == WARNING_TYPE_BE_SENDRES)
        attack.resources = {{RES_FOOD, 12'000}, {RES_WOOD, 8'000}, {RES_IRON, 1'500}};
    return devserver::towerLaunchAttack(e2e.server(), attack) > 0 &&
           e2e.runUntil([] { return PageProbe::isOpen(kTowerWarningPage); }, 300);
}

// The alarm; the bar's red button opens the warnings, whose setting button opens the threshold,
// which tells in a tip what it takes.
void towerRoad(EndToEnd& e2e) {
    constexpr int kBarRedWarning = 20000;  // the bar's red watchtower button, in its right panel
    PAGE_ROAD_STEP(attacked(e2e));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarRedWarning}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kTowerListPage); }, 60));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kTowerListPage, kTowerListSetting));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::isOpen(kTowerSettingPage));
    // The count typed away and set: the tip says what the box takes, read once it has grown.
    auto* count =
        dynamic_cast<engine::EditBox*>(PageProbe::widget(kTowerSettingPage, kTowerSettingEdit));
    PAGE_ROAD_STEP(count);
    count->setText("");
    PAGE_ROAD_STEP(PageProbe::press(kTowerSettingPage, kTowerSettingSet));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kTipsPage); }, 30));
    e2e.runFrames(8);  // the tip grows in 0.2 s and stays a second
    PageCheckOpenPages();
}

// The watchtower's ring opens the same list; a row's detail button its warning's detail.
std::function<void(EndToEnd&)> towerDetailRoad(int warningType) {
    return [warningType](EndToEnd& e2e) {
        PAGE_ROAD_STEP(attacked(e2e, warningType));
        PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Tower, kBuildingMenuPairSecond));
        PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kTowerListPage); }, 60));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
        PAGE_ROAD_STEP(PageProbe::press(kTowerListPage, {kTowerList, 1, kTowerRowDetail}));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
        PAGE_ROAD_STEP(PageProbe::isOpen(kTowerDetailPage));
    };
}

// A collision on the city's tile: its row in the list, which offers no detail.
void collisionRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(attacked(e2e, WARNING_TYPE_COLLISION));
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Tower, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kTowerListPage); }, 60));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::widget(kTowerListPage, {kTowerList, 1, kTowerRowDetail}));
    PAGE_ROAD_STEP(!PageProbe::visible(kTowerListPage, {kTowerList, 1, kTowerRowDetail}));
}

// A player outside an alliance holding the god-change item.
void godChangeHeld(devserver::Server& s) {
    constexpr int kGodChange = 716;
    s.run([&] {
        s.world().doc("items")["players"][std::to_string(kSeededPlayer)]["items"]
                              [std::to_string(kGodChange)] = 1;
        (*s.world().player(kSeededPlayer))["AllianceID"] = 0;
    });
}

// The bag's god-change item opens the god carousel in its change mode, checked.
bool godCarousel(EndToEnd& e2e) {
    constexpr int kGodChange = 716;
    return e2e.runUntil([] { return Util_GetItemCount(kGodChange) == 1; }, 300) &&
           e2e.useFromBag(kGodChange) &&
           e2e.runUntil([] { return PageProbe::isOpen(kSelectGodPage); }, 300) &&
           PageSettleAndCheck(e2e);
}

void godChangeRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(godCarousel(e2e));
}

// The god-change item held, and the temple whose talent page the player reads first.
void godChangeHeldWithTemple(devserver::Server& s) {
    godChangeHeld(s);
    seedBuilding(s, MainCity_Type_Temple, 1);
}

// The talent page left by its back button; then another god chosen on the carousel and the
// change confirmed: its answer logs the player out, and the logout lets the talent page's rows
// go.
void godChangedRoad(EndToEnd& e2e) {
    constexpr int kHeader = 877, kBack = 30;
    constexpr int kCostButtons = 1486, kCostConfirm = 1487;
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Temple, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kTempleBelievePage, {kHeader, kBack}));
    PAGE_ROAD_STEP(!PageProbe::page(kTempleBelievePage)->isVisible());
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    const int own = GetAccountData()->GetIntParam("GodID");
    PAGE_ROAD_STEP(godCarousel(e2e));
    engine::Node* mask = PageProbe::widget(kSelectGodPage, EUISelectGod_TouchMask);
    PAGE_ROAD_STEP(mask);
    // A touch on the right turns the carousel on to the next god.
    PAGE_ROAD_STEP(e2e.runUntil([] { return !Cinematic_func_Begin_IsSliding(); }, 300));
    if (Cinematic_func_Begin_GetSelectedGodID() == own) {
        PAGE_ROAD_STEP(PageProbe::pressAt(mask, {600, 568}));
        PAGE_ROAD_STEP(e2e.runUntil([] { return !Cinematic_func_Begin_IsSliding(); }, 300));
    }
    PAGE_ROAD_STEP(Cinematic_func_Begin_GetSelectedGodID() != own);
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // The god in the middle, tapped, asks the change's price.
    PAGE_ROAD_STEP(PageProbe::pressAt(mask, {320, 568}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kMessageBoxPage, {kCostButtons, kCostConfirm}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return Temple_Believe_CachedRows() == 0; }, 600));
}

constexpr const char* kSideCards =
    "the god carousel's side cards stand behind the middle card by design: their descriptions "
    "lie under the middle card, which covers them, until a slide brings one to the middle";

const PageArea& area() {
    static const PageArea a = {
        "the temple and the watchtower",
        {
            {"the talent pages", godExpItemHeld, talentsRoad},
            {"the talent page left, then the god changed", godChangeHeldWithTemple, godChangedRoad},
            {"the talent trees", withTempleAndTower, talentTreesRoad},
            {"a talent's detail with a level chosen", withTempleAndTower, talentTargetRoad},
            {"the talent page's list of pages", withTempleAndTower, pageListRoad},
            {"a talent page not in use", secondPageOpen, otherPageRoad},
            {"a talent page renamed", withTempleAndTower, renameRoad},
            {"a commander at the highest level", godAtTop, godAtTopRoad},
            {"a locked talent's detail", withTempleAndTower, lockedTalentRoad},
            {"a talent at its top level", withTempleAndTower, topLevelRoad},
            {"a locked talent with one prerequisite met", withTempleAndTower,
             onePrerequisiteMetRoad},
            {"a talent's detail with no point left", noPointsLeft, noPointsRoad},
            {"the watchtower's alarm and setting", withTempleAndTower, towerRoad},
            {"the watchtower with no warning", withTempleAndTower,
             PageBuildingRoad(MainCity_Type_Tower, kBuildingMenuPairSecond)},
            {"a warning's detail by a watchtower of level 1", withTempleAndTower,
             towerDetailRoad(WARNING_TYPE_BE_ATTACK)},
            {"a warning's detail by a watchtower of level 20", withTowerOf(20),
             towerDetailRoad(WARNING_TYPE_BE_ATTACK)},
            {"a scout's warning in detail", withTowerOf(8), towerDetailRoad(WARNING_TYPE_BE_SCOUT)},
            {"a reinforcement's warning in detail", withTowerOf(16),
             towerDetailRoad(WARNING_TYPE_BE_REINFORCE)},
            {"a collision's row", withTowerOf(8), collisionRoad},
            {"a delivery's warning in detail", withTowerOf(12),
             towerDetailRoad(WARNING_TYPE_BE_SENDRES)},
            {"the god carousel from the bag", godChangeHeld, godChangeRoad},
        },
        {
            "UI/Temple_Believe",
            "UI/Temple_GodExp",
            "UI/Temple_TalentDetail",
            "UI/Temple_change_name",
            "UI/Tower_Enemy",
            "UI/Tower_EnemyDetail",
            "UI/Tower_Setting",
            "UI/UI_Tips",
            "UI/ui_warning",
            "ui_messageBoxitem",
        },
        {
            {"UI/Beginmap_SelectGeekGods",
             "/1/1",
             {FitFault::TextOverlap, FitFault::TextUnderPicture},
             kSideCards},
            {"UI/Beginmap_SelectGeekGods",
             "/2/1",
             {FitFault::TextOverlap, FitFault::TextUnderPicture},
             kSideCards},
            {"UI/Beginmap_SelectGeekGods",
             "/3/1",
             {FitFault::TextOverlap, FitFault::TextUnderPicture},
             kSideCards},
        },
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheTempleAndTheWatchtower) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_temple_tower
