// The library's research: the store of the player's research (records in the native account data,
// the running research as a progress record), its requests and answers, the tree page
// "UI/Library_Research", the upgrade page "UI/Library_ResearchLvup" and its two information
// pages. The rules the pages follow are widget-free functions below, so they are tested alone.
#pragma once

#include "game/names/Library_Research_Names.h"

inline constexpr const char* kLibraryResearchPage = "UI/Library_Research";
inline constexpr const char* kLibraryResearchLvupPage = "UI/Library_ResearchLvup";
inline constexpr const char* kLibraryResearchDetailPage = "UI/Library_ResearchDetail";
inline constexpr const char* kLibraryScoutInfoPage = "UI/Library_Scout_Info";

// s_Library_Research_Type: the tabs callers pass to the focus entry point.
enum LibraryResearchTab : int {
    kResearchTabEconomy = 0,
    kResearchTabCombat = 1,
    kResearchTabWallDefence = 2,  // no tree: refused wherever a tab is chosen
    kResearchTabProduction = 3,
};
// The scouting research: its level is the player's scouting level.
inline constexpr int kResearchScouting = 201;

// Widgets other modules reach: the tutorial's research guide walks list 224, item 0, the node
// tagged with the research id, then its check button.
enum : int {
    kLibraryCombatList = 224,    // the combat tab's list; its item 0 is the tree panel
    kLibraryNodeCheck = 9,       // a node's check button
    kLibraryNodeScoutInfo = 100  // the scouting node's information button
};

// ---- Rules (no widgets)

// A prerequisite code: id x 100 + level; 0 or less is none.
struct ResearchPreCond {
    int id = 0;
    int level = 0;
    bool operator==(const ResearchPreCond&) const = default;
};
std::optional<ResearchPreCond> Library_Research_DecodePreCond(int code);
// The research ids of a tab's tree in refresh order; empty for WallDefence and unknown values.
const std::vector<int>& Library_Research_TreeIds(int tab);
// The tab whose tree holds the research, or nothing.
std::optional<int> Library_Research_TabOf(int researchId);
// Whether a tab value may be selected (0, 1 and 3).
bool Library_Research_IsSelectableTab(int tab);

// The level held of a research: its record's level, 0 without one.
using ResearchLevelOf = std::function<int(int researchId)>;
// Whether a prerequisite code is met by the levels held (a code of none is met).
bool Library_Research_PreCondMet(int code, const ResearchLevelOf& levelOf);
// A node is locked while any of its level-1 prerequisite codes is unmet.
bool Library_Research_IsLocked(const std::array<int, 3>& codes, const ResearchLevelOf& levelOf);
// The colour of a prerequisite line: #4AAEE8 met, #AFABA5 not.
engine::Color3B Library_Research_LineColor(bool met);

// A node tap: the page it opens and the level it selects (capped at the maximum).
enum class ResearchTapRoute { Upgrade, Detail };
struct ResearchTap {
    ResearchTapRoute route = ResearchTapRoute::Upgrade;
    int level = 0;
    bool operator==(const ResearchTap&) const = default;
};
ResearchTap Library_Research_TapRoute(int level, int maxLevel);

// A bar's percent of `value` against `goal`, within 0 to 100. A goal of 0 or less divides
// nothing: 100 once something is held, 0 otherwise.
double Library_Research_Percent(int64_t value, int64_t goal);

// The list's vertical scroll percent that brings a node into view: (1 - (y + h) / H) x 100,
// within 0 to 100; 0 for a panel of no height.
double Library_Research_FocusPercent(double nodeY, double nodeHeight, double panelHeight);

// The research time factor as the page uses it: the server's value when it is a number from 0
// to a million, otherwise (NaN, infinite, negative, absurd) 1 with a log line, so a bad notice
// shows the full time and its full price instead of a free research.
double Library_Research_UsableFactor(double factor);
// The research time after the player's bonus (ResearchTime.h's rule, which the server shares; a
// factor that is no usable number counts as 1, with a log line).
double Library_Research_RealSeconds(int64_t baseSeconds, double factor);

// One resource cost of the next level against what is held.
struct ResearchCost {
    int resType = 0;
    const char* priceColumn = "";  // the resource's column of the exchange table
    int64_t cost = 0;
    int64_t held = 0;
};
// The instant price: the real time's price plus each shortfall's price, each taken separately
// from its exchange table; costs of 0 or less are not needed.
int64_t Library_Research_InstantPrice(double realSeconds, const std::vector<ResearchCost>& costs);

// What decides the upgrade page's action panel and buttons.
struct ResearchLvupInput {
    bool opened = true;            // the node was unlocked when tapped
    bool preCondsMet = true;       // every shown prerequisite is met
    bool resourceShort = false;    // a resource cost is not held
    bool running = false;          // a research runs
    bool runningSelected = false;  // the running research is the selected one
};
struct ResearchLvupButtons {
    bool panelShown = false;
    bool researchEnabled = false;
    bool instantEnabled = false;
    bool realTimeShown = false;
    bool queueFullShown = false;
    bool operator==(const ResearchLvupButtons&) const = default;
};
ResearchLvupButtons Library_Research_LvupButtons(const ResearchLvupInput& in);

// A prerequisite go-to button's number: id x 100 + kind (1 library level, 2 research level).
inline constexpr int kResearchPreCondLibrary = 1;
inline constexpr int kResearchPreCondResearch = 2;
int Library_Research_GotoNumber(int id, int kind);
ResearchPreCond Library_Research_DecodeGoto(int number);  // {id, kind}

// ---- The store and its entry points

void Library_Research_OpenLibraryResearchPage();
void Library_Research_SetFocus(int tab, int researchId);
// The focus waiting for the list answer, if any.
std::optional<std::pair<int, int>> Library_Research_GetFocus();
void Library_Research_ClearDataForVMBug();
// The level held of a research (0 without a record) and the running research's id (0: none).
int Library_Research_GetLevel(int researchId);
int Library_Research_RunningId();

void Library_Research_OnResAck(const std::string& body);
void Library_Research_OnResUpgradeAck(const std::string& body);
void Library_Research_OnUpgradeResearchNtfInfo(const std::string& body);
void Library_Research_OnResearchCompleteNtf(const std::string& body);

// ---- The tree page

engine::Widget* Library_Research_OpenPage();
void Library_Research_SetCurSelectedTalent(int tab);
int Library_Research_GetCurSelectedTab();
void Library_Research_RefreshResTabState();
void Library_Research_RefreshResList();
void Library_Research_RefreshProg();
const std::vector<int>& Library_Research_GetCurrResTable();
engine::Widget* Library_Research_GetCurrResPanel();
void Library_Research_FocusTalent(engine::Widget* page, int tab, int researchId);
void Library_Research_EventCheckTalent(engine::Widget* sender, engine::TouchEventType type);
void Library_Research_CancelResearchConfirm();

// ---- The upgrade page and the information pages

// The selection the node tap made: id, level, maximum, unlocked when tapped.
struct ResearchSelection {
    int id = 0;
    int level = 0;
    int maxLevel = 0;
    bool opened = false;
};
const ResearchSelection& Library_Research_GetSelection();
void Library_Research_EventOpenUpgradepage();
void Library_Research_RefreshLvupPage();
void Library_Research_OpenTalentDetailPage();
void Library_Research_OpenScoutInfo();
void Library_Research_EventClickPreCondGoto(int number);
