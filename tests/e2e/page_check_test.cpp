// The page check: every page a player reaches by taps, against the development server, held to
// the screen as the player reads it once its answers have come, its texts as the server's data
// fills them and again widened to the widest values a player meets (a long player and alliance
// name, a power of 8 digits). A fault a page shows fails the test unless the list of faults known
// names it; a layout no road opens is listed with why, and one listed that a road opens fails
// until it leaves the list.
#include "devserver/areas/mail.h"
#include "engine/RichText.h"
#include "engine/ScrollView.h"
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/names/BuildingFuncMenu_Names.h"
#include "game/shopbag/shopbag/shopbag.h"
#include "game/ui/city/BuildingLvup.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Combat_List.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Scout.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/union/union/union.h"
#include "game/union/union_recruit.h"
#include "game/union/union_research.h"
#include "game/union/union_research_detail.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMailInfo.h"
#include "qorex/CMapManager.h"
#include "qorex/Host.h"
#include "qorex/UIConstants.h"
#include "tests/support/AllianceRoad.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/MailRoad.h"
#include "tests/support/PageProbe.h"
#include "tests/support/ScreenFit.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TutorialRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace polis::test {
namespace {

// Faults the rules over the whole page find that are not mended yet, by kind.
constexpr const char* kNoCaptionYet =
    "a control the layout gives neither caption nor picture: its caption or picture is not made "
    "yet";
constexpr const char* kLeftBlank =
    "a label the page shows with nothing in it: its text, or its hiding while it has none, is not "
    "made yet";
constexpr const char* kLaidOver =
    "a text laid over another text or over a control it does not caption: not mended yet";

// What a page shows with its data in that is not what the page means yet, and why: a widget the
// code places so by design, or a fault whose mend is under way. Each must still show.
const std::vector<FitException>& knownFaults() {
    static const std::vector<FitException> table = {
        {"UI/Beginmap_SelectGeekGods", "/", {FitFault::TextOverlap}, kLaidOver},
        {"UI/BuildingInfo", "/2000/2002/content", {FitFault::BlankText}, kLeftBlank},
        {"UI/Hospital_Repair", "/BGLayout", {FitFault::BareButton}, kNoCaptionYet},
        {"UI/Library_Research", "/224/content/22301/201/7", {FitFault::TextOverButton}, kLaidOver},
        {"UI/Mail_Combat_List", "/BGLayout/1620/content/70", {FitFault::BareButton}, kNoCaptionYet},
        {"UI/Mail_Combat_List_Detail_Scout",
         "/BGLayout/1620/content",
         {FitFault::BareButton},
         kNoCaptionYet},
        {"UI/Mail_Combat_List_Detail_Scout",
         "/BGLayout/1620/content/70/498/content/84/109",
         {FitFault::BlankText},
         kLeftBlank},
        {"UI/Mail_Main_List", "/BGLayout/72", {FitFault::BareButton}, kNoCaptionYet},
        {"UI/Rename", "/BGLayout/11", {FitFault::TextOverButton}, kLaidOver},
        {"UI/Rename", "/BGLayout/44", {FitFault::BareButton}, kNoCaptionYet},
        {"UI/Task_List", "/BGLayout/5000/content", {FitFault::BareButton}, kNoCaptionYet},
        {"UI/Trade_View", "/483", {FitFault::BareButton}, kNoCaptionYet},
        {"UI/ui_bag", "/", {FitFault::BlankText}, kLeftBlank},
        {"UI/union_build", "/BGLayout/217/content/441/8", {FitFault::BareButton}, kNoCaptionYet},
        {"UI/union_build", "/BGLayout/431", {FitFault::BlankText}, kLeftBlank},
        {"UI/union_join_award", "/BGLayout/12/content/13/56", {FitFault::BlankText}, kLeftBlank},
        {"UI/union_member_list", "/BGLayout/63/content", {FitFault::BlankText}, kLeftBlank},
        {"UI/union_recruit", "/BGLayout/3/361", {FitFault::BareButton}, kNoCaptionYet},
        {"UI/union_research", "/1661", {FitFault::BareButton}, kNoCaptionYet},
        {"UI/union_research_detail", "/487", {FitFault::BareButton}, kNoCaptionYet},
        {"UI/union_shop", "/149", {FitFault::BareButton}, kNoCaptionYet},
        {"UI/union_territory", "/5000/content/3/1222", {FitFault::BareButton}, kNoCaptionYet},
        {"ui_guide_TipBox", "/11", {FitFault::BareButton}, kNoCaptionYet},
        {"ui_mainmenubar", "/", {FitFault::BareButton}, kNoCaptionYet},
        {"ui_mainmenubar", "/260", {FitFault::BlankText}, kLeftBlank},
        {"UI/union_territory", "/2", {FitFault::BareButton}, kNoCaptionYet},

        {"ui_mainmenubar",
         "/230/233/14/180",
         {FitFault::OutsideParent},
         "the unread mail count sits over its button's corner by design"},
        {"ui_mainmenubar",
         "/59/13/476",
         {FitFault::OutsideParent},
         "the quest count sits over its button's corner by design"},
        {"ui_mainmenubar",
         "/260/2",
         {FitFault::OffScreen, FitFault::OutsideParent},
         "the chat strip's other channels wait beside the screen for the swipe that brings "
         "them in"},
        {"ui_mainmenubar",
         "/260/3",
         {FitFault::OffScreen, FitFault::OutsideParent},
         "the chat strip's other channels wait beside the screen for the swipe that brings "
         "them in"},
        {"UI/SoldierCamp_Train",
         "/BGLayout/392",
         {FitFault::OffScreen, FitFault::OutsideParent},
         "the carousel's side soldiers wait beside the screen and the middle one stands out of "
         "the strip, by design"},
    };
    return table;
}

// A layout no road of this check opens, and why.
struct Unreached {
    const char* layout;
    const char* why;
};

// Why a layout is not reached yet, by the kind of road it needs.
constexpr const char* kNewcomer =
    "a newcomer's page the opening's road does not show (a battle's, a later guide's)";
constexpr const char* kWorldMap =
    "a world-map page: its road goes through the world map's tiles, not taken by this check yet";
constexpr const char* kCityBuilding =
    "a city building's page: its road goes through that building's ring menu, not taken yet";
constexpr const char* kNotBuilt =
    "a page of a building the seeded city does not hold (the temple, the watchtower)";
constexpr const char* kChat = "a chat page: its road needs a peer writing in the chat service";
constexpr const char* kEvent = "an event's page: the seed holds no running event";
constexpr const char* kRoyal = "a royal city's page: the seed's royal city is not the player's";
constexpr const char* kOptions = "the player's options: the head button's road, not taken yet";
constexpr const char* kShop = "a shop or reward page: its road is not taken by this check yet";
constexpr const char* kAllianceDeeper =
    "an alliance page below another one (a member's window, a detail, a leader's page): not "
    "taken yet";
constexpr const char* kMailDeeper =
    "a mail page that needs a battle, an inbox mail or a saved mail opened: not taken yet";
constexpr const char* kQuestDetail = "a quest's detail: not taken yet";
constexpr const char* kBoxes = "a cost or item box: asked by pages not on these roads";
constexpr const char* kAround =
    "shown around other pages (the waiting and loading covers, the splash, a warning, a "
    "template, a tip): not a page a player reads on its own road";

const std::vector<Unreached>& unreached() {
    static const std::vector<Unreached> table = {
        {"UI/Beginmap_loading", kNewcomer},
        {"UI/Guide_occupy", kNewcomer},
        {"UI/Map_BeginMap_Sand", kNewcomer},
        {"UI/UI_Touch", kAround},
        {"ui_guide_Focus", kNewcomer},
        {"ui_guide_FocusLock", kNewcomer},
        {"ui_guide_PopTip", kNewcomer},
        {"ui_guide_ScreenLock", kNewcomer},
        {"UI/Library_Scout_Info", kWorldMap},
        {"UI/Map_Rebel", kWorldMap},
        {"UI/Map_ui", kWorldMap},
        {"UI/March_List", kWorldMap},
        {"UI/SkillSpeakDown", kWorldMap},
        {"UI/SkillSpeakUp", kWorldMap},
        {"UI/Soldier_Send", kWorldMap},
        {"UI/Tower_Enemy", kNotBuilt},
        {"UI/Tower_EnemyDetail", kNotBuilt},
        {"UI/Tower_Setting", kNotBuilt},
        {"UI/Ui_attack_boss", kWorldMap},
        {"UI/rally_choosetime", kWorldMap},
        {"UI/rally_detail", kWorldMap},
        {"UI/rally_list", kWorldMap},
        {"UI/simple_info", kWorldMap},
        {"UI/ui_attack_monster", kWorldMap},
        {"UI/ui_mapSearch", kWorldMap},
        {"UI/wildCity_Buff", kWorldMap},
        {"UI/wildbuilding_info", kWorldMap},
        {"UI/wildbuilding_share", kWorldMap},
        {"UI/wildempty_info", kWorldMap},
        {"UI/wildlandbuilding_info", kWorldMap},
        {"UI/wildmainbuilding_info", kWorldMap},
        {"ui_newcitymenu", kWorldMap},
        {"ui_teleport", kWorldMap},
        {"UI/BuildLvSign", kCityBuilding},
        {"UI/BuildTopFloat", kCityBuilding},
        {"UI/BuildingFuncNewMenu.csb", kCityBuilding},
        {"UI/BuildingProgress", kCityBuilding},
        {"UI/Building_complete", kCityBuilding},
        {"UI/CityWall_Repair", kCityBuilding},
        {"UI/Harvest_Res", kCityBuilding},
        {"UI/Hero_Preview", kCityBuilding},
        {"UI/Library_ResearchDetail", kCityBuilding},
        {"UI/Library_ResearchLvup", kCityBuilding},
        {"UI/Material_List", kCityBuilding},
        {"UI/Material_Single", kCityBuilding},
        {"UI/SoldierCamp_Destory", kCityBuilding},
        {"UI/Soldier_GetHero", kCityBuilding},
        {"UI/Soldier_Herolist", kCityBuilding},
        {"UI/Soldier_Overview", kCityBuilding},
        {"UI/Temple_Believe", kNotBuilt},
        {"UI/Temple_ChooseGod", kNotBuilt},
        {"UI/Temple_GodDetail", kNotBuilt},
        {"UI/Temple_GodExp", kNotBuilt},
        {"UI/Temple_TalentDetail", kNotBuilt},
        {"UI/Temple_change_name", kNotBuilt},
        {"UI/Trade_Info", kCityBuilding},
        {"UI/levelup_notice", kCityBuilding},
        {"UI/ui_SpeedUpList", kCityBuilding},
        {"UI/ChatRoom_Main", kChat},
        {"UI/Chat_Misc", kChat},
        {"UI/Chat_Private", kChat},
        {"UI/Chat_Window", kChat},
        {"UI/Chat_share", kChat},
        {"UI/channelSelect", kChat},
        {"UI/channelSelectMain", kChat},
        {"UI/Boss_hurtaward", kEvent},
        {"UI/Boss_rankaward", kEvent},
        {"UI/Event_Point", kEvent},
        {"UI/Event_RankAll", kEvent},
        {"UI/Event_all", kEvent},
        {"UI/Event_chest", kEvent},
        {"UI/Event_invade", kEvent},
        {"UI/Event_monster", kEvent},
        {"UI/Event_persin_monster", kEvent},
        {"UI/Event_rank", kEvent},
        {"UI/Event_rankaward", kEvent},
        {"UI/Rezerur_Announce", kRoyal},
        {"UI/Rezerur_Countdown", kRoyal},
        {"UI/Rezerur_Garrison", kRoyal},
        {"UI/Rezerur_GarrisonTroopDetail", kRoyal},
        {"UI/Rezerur_GodSkillPoint", kRoyal},
        {"UI/Rezerur_JobDetail", kRoyal},
        {"UI/Rezerur_Menu", kRoyal},
        {"UI/Rezerur_Skill", kRoyal},
        {"UI/Rezerur_SkillDonate", kRoyal},
        {"UI/Rezerur_SkillDonateRank", kRoyal},
        {"UI/Rezerur_TitleUI", kRoyal},
        {"UI/Blacklist", kOptions},
        {"UI/UI_ChgHeadIcon", kOptions},
        {"UI/UserOption", kOptions},
        {"UI/UserOption_Flag", kOptions},
        {"UI/UserOption_language", kOptions},
        {"UI/UserOption_music", kOptions},
        {"UI/UserOption_push", kOptions},
        {"UI/UserOption_rank", kOptions},
        {"UI/accountCenter", kOptions},
        {"UI/bindAcc", kOptions},
        {"UI/chooseServer", kOptions},
        {"UI/ui_announcement", kOptions},
        {"UI/ui_ranklist", kOptions},
        {"UI/Award_Center", kShop},
        {"UI/UI_Reward_Item_Show", kShop},
        {"UI/UI_Reward_RedBag_Show", kShop},
        {"UI/UI_Reward_Res_Show", kShop},
        {"UI/Vip", kShop},
        {"UI/diamond_GodsDetail", kShop},
        {"UI/diamond_Shop", kShop},
        {"UI/diamond_returngif", kShop},
        {"UI/dock_shop", kShop},
        {"UI/item_info", kShop},
        {"UI/ui_bag_buy", kShop},
        {"UI/union_change_head", kAllianceDeeper},
        {"UI/union_change_information", kAllianceDeeper},
        {"UI/union_donate_award", kAllianceDeeper},
        {"UI/union_invite", kAllianceDeeper},
        {"UI/union_member_option", kAllianceDeeper},
        {"UI/union_member_window", kAllianceDeeper},
        {"UI/union_shop_detail", kAllianceDeeper},
        {"UI/Mail_Combat_List_Detail_Fight", kMailDeeper},
        {"UI/Mail_Combat_List_Detail_Fight_Detail", kMailDeeper},
        {"UI/Mail_Inbox_List_Detail", kMailDeeper},
        {"UI/Mail_Save_List", kMailDeeper},
        {"UI/Task_Detail", kQuestDetail},
        {"ui_messageBoxCost", kBoxes},
        {"ui_messageBoxitem", kBoxes},
        {"UI/99999", kAround},
        {"UI/ItemIcon", kAround},
        {"UI/RunHorseLight", kAround},
        {"UI/UI_Tips", kAround},
        {"UI/Waiting_connect", kAround},
        {"UI/app_slider", kAround},
        {"UI/ui_Loading", kAround},
        {"UI/ui_warning", kAround},
    };
    return table;
}

// The widest values a player meets, in place of the seeded ones the server's data gives.
const std::vector<std::pair<std::string, std::string>>& widest() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"Lysander", "Lysandermaximusx"},  // a player name of 16 characters
        {"Hoplites", "Hoplitesofsparta"},  // an alliance name of 16 characters
        {"12,500", "12,345,678"},          // a power of 8 digits
    };
    return table;
}

// The layers on which pages open, from the bottom up.
constexpr int kPageLayers[] = {qorex::enZorderMainMenuBar, qorex::enZorderUI,
                               qorex::enZorderAwardDrop,   qorex::enZorderMsgBox,
                               qorex::enZorderPopUp,       qorex::enZorderSystem};

// What the check found over all the roads.
struct PageCheckRecord {
    std::set<std::string> opened;
    // page -> "widget|fault" -> the failure, the first time it showed
    std::map<std::string, std::map<std::string, FitFailure>> failures;
};

PageCheckRecord& record() {
    static PageCheckRecord r;
    return r;
}

void note(const std::string& page, const FitFailure& f) {
    for (const FitException& e : FitExceptions())
        if (FitCovers(e, page, f)) return;
    record().failures[page].emplace(f.widget + "|" + FitFaultName(f.fault), f);
}

// The body text of the message box shown now.
std::string boxBody() {
    constexpr int kBoxBody = 1485;  // the layout whose rich text the box fills
    engine::Node* body = PageProbe::widget(kMessageBoxPage, kBoxBody);
    std::string text;
    if (body)
        for (const engine::NodePtr& child : body->getTreeChildren())
            text += PageProbe::textOf(child.get());
    return text;
}

// Checks every page open now, as shown and with its texts widened; only the page on top takes
// presses.
void checkOpenPages() {
    std::vector<std::string> pages;
    for (int layer : kPageLayers)
        for (const std::string& name : PageProbe::openPages(layer))
            if (name != kWaitingPage && PageProbe::page(name)) pages.push_back(name);
    for (const std::string& name : pages) {
        engine::Widget* page = PageProbe::page(name);
        record().opened.insert(name);
        FitOptions texts;
        texts.texts = true;
        texts.pressable = name == pages.back();
        for (const FitFailure& f : FitCheck(*page, texts)) note(name, f);
        for (const FitFailure& f : FitEmptyTexts(*page, name)) note(name, f);
        if (name == kMessageBoxPage && boxBody().empty())
            note(name, {"/1485", FitFault::EmptyText, "a message box with no body text"});
        const std::vector<FitWidened> widened = FitWiden(*page, widest());
        if (widened.empty()) continue;
        for (const FitFailure& f : FitCheck(*page, texts)) {
            FitFailure w = f;
            w.detail += " (widened)";
            note(name, w);
        }
        FitRestore(widened);
    }
}

// The answers in, the pages' open movements done.
bool settle(EndToEnd& e2e) {
    const bool answered = e2e.runUntil([] { return !PageProbe::isOpen(kWaitingPage); }, 300);
    e2e.runFrames(30);
    return answered;
}

bool settleAndCheck(EndToEnd& e2e) {
    const bool ok = settle(e2e);
    checkOpenPages();
    return ok;
}

engine::Widget* firstRow(const char* page) {
    engine::ListView* l = UI_GetListView(PageProbe::page(page), mail::kMailListView);
    return l && !l->getItems().empty() ? l->getItem(0) : nullptr;
}

// A step of a road that did not come: the test fails saying which, and the road stops.
#define PAGE_ROAD_STEP(step)                                 \
    do {                                                     \
        if (!(step)) {                                       \
            ADD_FAILURE() << "the road stops at: " << #step; \
            return;                                          \
        }                                                    \
    } while (0)

// The tabs of a page: each pressed in turn, the page checked on each.
void pressTabsAndCheck(EndToEnd& e2e, const char* page, int bar, std::initializer_list<int> tabs) {
    for (int tab : tabs) {
        EXPECT_TRUE(PageProbe::press(page, {bar, tab})) << page << " tab " << tab;
        EXPECT_TRUE(settleAndCheck(e2e));
    }
}

void mailRoad(EndToEnd& e2e) {
    devserver::mailScout(e2e.server(), kSeededPlayer, kKleon, kKleonX, kKleonY);
    devserver::mailForceRelocate(e2e.server(), kSeededPlayer, kKleon, kKleonX, kKleonY);
    PAGE_ROAD_STEP(
        e2e.runUntil([] { return Mail_GetMailInfo()->GetMailLenByType(COMBAT_REPORT) == 2; }, 600));
    PAGE_ROAD_STEP(TapToCombatReports());
    PAGE_ROAD_STEP(e2e.runUntil([] { return firstRow(kMailCombatPage) != nullptr; }, 300));
    PAGE_ROAD_STEP(settleAndCheck(e2e));
    // A row selected shows the option bar.
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(firstRow(kMailCombatPage), mail::kMailRowSelect)));
    PAGE_ROAD_STEP(settleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(firstRow(kMailCombatPage), mail::kMailRowSelect)));
    // Each report's page from its row.
    for (int i = 0;; ++i) {
        engine::ListView* rows =
            UI_GetListView(PageProbe::page(kMailCombatPage), mail::kMailListView);
        PAGE_ROAD_STEP(rows);
        if (i >= static_cast<int>(rows->getItems().size())) break;
        engine::Node* open = UI_GetNode(rows->getItem(i), kMailCombatRowOpen);
        if (!open || !open->isVisible()) continue;
        PageProbe::scrollIntoView(open);
        PAGE_ROAD_STEP(PageProbe::press(open));
        PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMailScoutPage); }, 300));
        PAGE_ROAD_STEP(settleAndCheck(e2e));
        PAGE_ROAD_STEP(PageProbe::press(kMailScoutPage, {kMailScoutTopBar, kMailScoutBack}));
        PAGE_ROAD_STEP(settle(e2e));
    }
}

void allianceMemberRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(settleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainManage)));
    PAGE_ROAD_STEP(settleAndCheck(e2e));
    constexpr int kManageRecruit = 666666 + 3;
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionManagePage, kManageRecruit)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kUnionRecruitPage); }, 300));
    PAGE_ROAD_STEP(settleAndCheck(e2e));
    constexpr int kTabBar = 163;
    pressTabsAndCheck(e2e, kUnionRecruitPage, kTabBar, {2, 3, 1});
}

void joinRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadLeave(e2e));
    PAGE_ROAD_STEP(settle(e2e));
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionJoinPage));
    PAGE_ROAD_STEP(settleAndCheck(e2e));  // with the recommendation pop-up over it
    if (PageProbe::isOpen(kUnionJoinAwardPage)) {
        constexpr int kAwardClose = 258;
        PAGE_ROAD_STEP(PageProbe::press(kUnionJoinAwardPage, kAwardClose));
        PAGE_ROAD_STEP(settle(e2e));
    }
    constexpr int kTabBar = 163;
    pressTabsAndCheck(e2e, kUnionJoinPage, kTabBar, {2, 3, 1});
}

void upgradeRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairFirst));
    PAGE_ROAD_STEP(PageProbe::isOpen(kBuildingLvupPage));
    PAGE_ROAD_STEP(settleAndCheck(e2e));
}

void shortageRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairFirst));
    PAGE_ROAD_STEP(
        PageProbe::press(PageProbe::widget(kBuildingLvupPage, EUIBuildingLvup_InstantButton)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    PAGE_ROAD_STEP(settleAndCheck(e2e));
}

// Whether a page opens over `below` (the one whose row was pressed) within 300 frames.
bool aPageOpensOver(EndToEnd& e2e, const char* below) {
    return e2e.runUntil(
        [below] {
            const std::vector<std::string> open = PageProbe::openPages(qorex::enZorderUI);
            return !open.empty() && open.back() != below;
        },
        300);
}

// A mail category's list from the menu bar's mail button and the mail page's row.
std::function<void(EndToEnd&)> mailCategoryRoad(int category) {
    return [category](EndToEnd& e2e) {
        PAGE_ROAD_STEP(TapToMailCategory(category));
        PAGE_ROAD_STEP(aPageOpensOver(e2e, kMailMainPage));
        PAGE_ROAD_STEP(settleAndCheck(e2e));
    };
}

// A row of the alliance main page's function list, from the menu bar's alliance button.
std::function<void(EndToEnd&)> allianceRowRoad(int row) {
    return [row](EndToEnd& e2e) {
        PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
        PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, row)));
        PAGE_ROAD_STEP(aPageOpensOver(e2e, kUnionMainPage));
        PAGE_ROAD_STEP(settleAndCheck(e2e));
    };
}

// A row of the manage page's list (an officer's), from the alliance main page.
std::function<void(EndToEnd&)> manageRowRoad(int row) {
    return [row](EndToEnd& e2e) {
        PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
        PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainManage)));
        PAGE_ROAD_STEP(settle(e2e));
        PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionManagePage, row)));
        PAGE_ROAD_STEP(settleAndCheck(e2e));
    };
}

// A button of a city building's ring menu (its information, upgrade or function button).
std::function<void(EndToEnd&)> buildingRoad(int buildingType, int button) {
    return [buildingType, button](EndToEnd& e2e) {
        PAGE_ROAD_STEP(e2e.tapBuildingMenu(buildingType, button));
        PAGE_ROAD_STEP(settleAndCheck(e2e));
    };
}

// The alliance research's first technology in detail, then its diamond donation without the
// diamonds: the refusal's box.
void researchDonationRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainResearch)));
    PAGE_ROAD_STEP(settle(e2e));
    constexpr int kFirstTechnology = 1301;
    auto* list = dynamic_cast<engine::ListView*>(
        PageProbe::widget(kUnionResearchPage, EUIUnionResearch_List));
    engine::Node* tree = list ? UI_GetNode(list, EUIUnionResearch_Tree) : nullptr;
    engine::Node* node = tree ? UI_GetNode(tree, kFirstTechnology) : nullptr;
    PAGE_ROAD_STEP(node);
    PageProbe::scrollIntoView(UI_GetNode(node, EUIUnionResearch_NodeDetail));
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(node, EUIUnionResearch_NodeDetail)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return Union_ResearchDetail_IsPageOpen(); }, 300));
    PAGE_ROAD_STEP(settleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kUnionResearchDetailPage,
                                    {EUIUnionResearchDetail_Donate, EUIUnionResearchDetail_Super,
                                     EUIUnionResearchDetail_SuperDonate}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    PAGE_ROAD_STEP(settleAndCheck(e2e));
}

void bagRoad(EndToEnd& e2e) {
    constexpr int kBagButton = 12;  // the menu bar's bag, in its right panel
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBagButton}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kShopBagPage); }, 300));
    PAGE_ROAD_STEP(settleAndCheck(e2e));
    for (int tab = 1; tab <= K_MAX_PAGEINDEX; ++tab) {
        PAGE_ROAD_STEP(PageProbe::press(kShopBagPage, {EUIShopBag_TabBar, 10 + tab}));
        PAGE_ROAD_STEP(settleAndCheck(e2e));
    }
}

void questsRoad(EndToEnd& e2e) {
    constexpr int kTaskListButton = 13;  // the menu bar's quest list, in its task panel
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TaskPanel, kTaskListButton}));
    PAGE_ROAD_STEP(settleAndCheck(e2e));
}

// Every text a page shows, in drawing order: what changes when a speech goes on.
std::string shownTexts(const engine::Node* node) {
    if (!node || !node->isVisible()) return {};
    std::string out = PageProbe::textOf(node);
    for (const engine::NodePtr& child : node->getTreeChildren())
        out += "|" + shownTexts(child.get());
    return out;
}

// A newcomer's opening: each speech checked as it shows, the player pressing it on, naming the
// city and choosing a god, until the city.
void openingRoad(EndToEnd& e2e) {
    qorex::CMapManager::GetInstance()->SetCityLayoutFile(polis::test::sourceDir() +
                                                         "/assets/maps/MainCityLayout.json");
    qorex::Host::instance().start();
    e2e.runFrames(12);
    PAGE_ROAD_STEP(e2e.enterFromSplash());
    OpeningPlayer player;
    std::string seen;
    PAGE_ROAD_STEP(e2e.runUntil(
        [&] {
            // Checked whenever a page opens or closes or a speech goes on.
            std::string now = shownTexts(PageProbe::page(kBeginDialogPage));
            for (int layer : kPageLayers)
                for (const std::string& name : PageProbe::openPages(layer)) now += "|" + name;
            if (now != seen) {
                checkOpenPages();
                seen = std::move(now);
            }
            player.act();
            return qorex::CGameLogic::GetInstance()->GetCurrentStateType() ==
                   qorex::enGameState_MainCity;
        },
        9000));
    PAGE_ROAD_STEP(settleAndCheck(e2e));
}

// One road: what the server's seed holds first, then the player's taps from the city.
struct PageRoad {
    const char* name;
    std::function<void(devserver::Server&)> seed;
    std::function<void(EndToEnd&)> taps;
    bool newcomer = false;  // a new guest from the splash on, its taps from there
};

// The seeded player an officer of rank 4, who may write to the alliance and manage it.
void officer(devserver::Server& s) {
    s.run([&] { s.world().doc("alliances")["alliances"][0]["ranks"]["1001"] = 4; });
}

// The seeded player without diamonds.
void noDiamonds(devserver::Server& s) {
    s.run([&] { (*s.world().player(kSeededPlayer))["resources"]["6"] = 0; });
}

const std::vector<PageRoad>& roads() {
    static const std::vector<PageRoad> table = {
        {"the city and its menu bar", nullptr, [](EndToEnd&) {}},
        {"the mail pages and the reports", nullptr, mailRoad},
        {"the alliance pages of an officer", officer, allianceMemberRoad},
        {"the join pages of a player without an alliance", nullptr, joinRoad},
        {"the inbox", nullptr, mailCategoryRoad(INBOX)},
        {"the system mails", nullptr, mailCategoryRoad(SYSTEM_REPORT)},
        {"the gathering reports", nullptr, mailCategoryRoad(RES_REPORT)},
        {"the monster reports", nullptr, mailCategoryRoad(MONSTER_REPORT)},
        {"the alliance's members", nullptr, allianceRowRoad(1)},
        {"the alliance's territory", nullptr, allianceRowRoad(2)},
        {"the alliance's chests", nullptr, allianceRowRoad(kAllianceMainChests)},
        {"the alliance's mail", officer, allianceRowRoad(5)},
        {"the alliance's research", nullptr, allianceRowRoad(kAllianceMainResearch)},
        {"the alliance's shop", nullptr, allianceRowRoad(kAllianceMainShop)},
        {"the alliance's notice", officer, manageRowRoad(666666 + 1)},
        {"the bag and its tabs", nullptr, bagRoad},
        {"an alliance research's diamond donation without diamonds", noDiamonds,
         researchDonationRoad},
        {"the quest list", nullptr, questsRoad},
        {"a newcomer's opening", nullptr, openingRoad, true},
        {"the upgrade page", nullptr, upgradeRoad},
        {"the senate's information", nullptr,
         buildingRoad(MainCity_Type_Senate, kBuildingMenuInfoButton)},
        {"the barracks' training", nullptr,
         buildingRoad(MainCity_Type_Barracks, kBuildingMenuPairSecond)},
        {"the library's research", nullptr,
         buildingRoad(MainCity_Type_Library, kBuildingMenuPairSecond)},
        {"the hospital", nullptr, buildingRoad(MainCity_Type_Hospital, kBuildingMenuPairSecond)},
        {"the trading post", nullptr, buildingRoad(MainCity_Type_Trade, kBuildingMenuPairSecond)},
        {"the agora", nullptr, buildingRoad(MainCity_Type_Agora, kBuildingMenuPairSecond)},
        {"the box of a shortage of diamonds", noDiamonds, shortageRoad},
    };
    return table;
}

// Each road from a fresh start as the seeded grown player, each page it opens checked; then the
// faults the pages showed, the pages opened and the layouts listed as not reached.
TEST(PageCheck, EveryPageAPlayerReachesReadsWholeAndEveryOtherIsListedWithWhy) {
    for (const PageRoad& road : roads()) {
        SCOPED_TRACE(road.name);
        EndToEnd::Options options;
        options.asNewGuest = road.newcomer;
        EndToEnd e2e(options);
        ASSERT_TRUE(e2e.started());
        if (road.seed) road.seed(e2e.server());
        if (!road.newcomer) {
            ASSERT_TRUE(e2e.playToCity());
            ASSERT_TRUE(settleAndCheck(e2e));
        }
        road.taps(e2e);
    }
    const PageCheckRecord& r = record();
    FitLedger ledger(knownFaults());
    for (const auto& [page, faults] : r.failures) {
        for (const auto& [key, f] : faults) ledger.hold(page, f);
    }
    ledger.finish("the known fault of", "shows no more: take it off the list");
    std::set<std::string> listed;
    for (const Unreached& u : unreached()) {
        listed.insert(u.layout);
        EXPECT_FALSE(r.opened.count(u.layout))
            << u.layout << " is opened by a road now: take it off the list of pages not reached";
    }
    for (const std::string& layout : FitShippedLayouts()) {
        EXPECT_TRUE(r.opened.count(layout) || listed.count(layout))
            << layout << " is neither opened by a road nor listed with why";
    }
    std::cout << "[ page check ] " << r.opened.size() << " pages opened:";
    for (const std::string& p : r.opened) std::cout << " " << p;
    std::cout << "\n[ page check ] " << unreached().size() << " not reached:\n";
    for (const Unreached& u : unreached()) std::cout << "  " << u.layout << ": " << u.why << "\n";
}

}  // namespace
}  // namespace polis::test
