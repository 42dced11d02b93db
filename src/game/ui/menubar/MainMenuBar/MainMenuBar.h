// The main menu bar "ui_mainmenubar": the one page that stays over the main city and the world
// map for a whole login. It is built at the first state entry of a login and set up again for
// every later entry; its refreshers are called by name and by header from the subsystems whose
// data they show, and each returns at once while the bar is not open.
#pragma once

#include "game/names/MainMenuBar_Names.h"

namespace qorex {
class CChatMessage;
}

// Tags of the bar that other modules reach (the tutorial's tag paths among them).
enum EUIMainMenuBarTag {
    EUIMainMenuBar_TopPanel = 55,           // resources, diamonds, power, VIP, shield, head
    EUIMainMenuBar_RightPanel = 230,        // mail, bag, warnings, help-all, march list, events
    EUIMainMenuBar_LeftPanel = 148,         // award centre
    EUIMainMenuBar_BottomPanel = 558,       // world, home and alliance buttons
    EUIMainMenuBar_ChatStrip = 260,         // the chat strip's container
    EUIMainMenuBar_ChatTouch = 895,         // the strip's swipe and tap area (under 260)
    EUIMainMenuBar_TaskPanel = 59,          // the recommended task
    EUIMainMenuBar_TaskButton = 69,         // the task button (under 59)
    EUIMainMenuBar_RowTemplate = 575,       // template of a progress row
    EUIMainMenuBar_ProgList = 52,           // the progress rows (under 55)
    EUIMainMenuBar_RowSpeedUp = 576,        // a row's speed-up button
    EUIMainMenuBar_WorldButton = 56,        // city to world map (under 558)
    EUIMainMenuBar_HomeButton = 75,         // world map to city (under 558)
    EUIMainMenuBar_AllianceButton = 87,     // under 558
    EUIMainMenuBar_AllianceRedPoint = 519,  // under 558, set by the alliance
    EUIMainMenuBar_BagPanel = 232,          // under 230
    EUIMainMenuBar_BagRedPoint = 144,       // under 232, set by the bag
    EUIMainMenuBar_WildControl = 1059,      // world-map control panel
    EUIMainMenuBar_CoordLabel = 58,         // the centre coordinate (under 1059), by the world map
    EUIMainMenuBar_HomeArrow = 67,          // under 1059
};

// ---------------------------------------------------------------------------------------------
// Construction and buttons

// Creates the bar when it is missing and sets it up for the state (enGameState_MainCity or
// enGameState_WildMap).
void MainMenuBar_OpenMainMenuBarForState(int gameState);
// The bag panel's screen position recorded when the bar was built; (0, 0) before.
engine::Vec2 MainMenuBar_GetBagPos();
// Kept for callers of the earlier form: records the bag position unless one is recorded.
void MainMenuBar_RecordBagPos(engine::Vec2 screenPos);
// The world-map control panel's set-up at every open; nothing without the panel. The bar's
// creation defines the two handlers below by name and binds the panel's buttons to those names.
void MainMenu_InitWildControl(engine::Node* panel, bool createdNow);
// The location button: the camera to the home tile with the focus mark, the panels slid back.
void MainMenu_click_LocationButton(engine::Widget* sender, engine::TouchEventType type);
// The search button: the go-to-coordinates page.
void MainMenu_click_SearchButton(engine::Widget* sender, engine::TouchEventType type);
// The home arrow: hidden while the home city is on screen, else rotated by -degrees.
void MainMenuBar_RefershDirectionArrow(float degrees, bool homeVisible);
// Uses (or buys and uses) one shield item.
void MainMenuBar_OpenShieldConfirm();
// The shield item.
inline constexpr int kMainMenuBarShieldItemId = 96;
// The help-all and Rezerur button rules.
void MainMenu_RefreshAllianceHelpButton();
void MainMenu_RefreshRezerurWarButton();

// The player's own city on the world map; 0, 0 until the login answer stores it.
extern int g_MainMenuBar_HomePosX;
extern int g_MainMenuBar_HomePosY;
// Stores the home tile (the login answer and the relocation notice, also by name).
void MainMenuBar_SetHomePos(int x, int y);

// The 5 s red-point check's schedule of this login; 0 when none runs.
int64_t MainMenuBar_GetRedPointScheduleId();
// The logout clear: stops the red-point schedule and releases the row cache.
void MainMenuBar_PerClear();

// ---------------------------------------------------------------------------------------------
// Progress rows

// Records examined per rebuild, and rows shown while collapsed.
inline constexpr int m_cacheMaxCnt = 30;
inline constexpr int MAX_DISPLAY_PROG_ITEM_WHEN_CLOSE = 2;

// Rebuilds the rows and hands the building, training, research and healing timers to the city.
void MainMenu_RefreshBuildProgressBar();
// The cached row widget of a position from 1, made on first use; nullptr below 1 or without bar.
engine::Widget* MainMenuBar_GetCacheItemBuIndex(int position);
int MainMenuBar_GetCachedRowCount();
// The extend control's touch: collapsed to all rows, else back to two.
void EventProgListButtonClick(engine::Widget* control);
// The march-list button and the monster-event panel.
void MainMenu_RefreshMarchListButton();
void MainMenuBar_RefreshMonterPanle(std::optional<int> gameState = std::nullopt);
// Row position from 1 to the ProgType of that row, as the last rebuild made them.
const std::unordered_map<int, int>& g_MainMenuBar_tableProgListData();
// Progress kind's icon; for marches entry 1 march, 2 retreat, 3 scout, 4 scout return.
const char* MainMenuBar_GetProgIcon(int progType, int marchIcon = 1);

// ---------------------------------------------------------------------------------------------
// Refreshers, show and hide, slides

void MainMenuBar_UnionLogoRefresh();
void MainMenuBar_RefreshResource();
void MainMenuBar_RefreshPower();
void MainMenuBar_RefreshMailUnreadRedTip();
void MainMenuBar_RefreshTaskUnGettedRedTip();
void MainMenuBar_RefreshShield();
void MainMenuBar_RefreshVip();
void MainMenuBar_RefreshRedPoint(engine::Widget* bar = nullptr);
void MainMenuBar_RefreshAwardCenter(std::optional<int> gameState = std::nullopt);
void MainMenuBar_RefreshEventResPoint();
void MainMenuBar_RefreshGodPenaltySkill();
void MainMenuBar_RefreshTowerWarningButton();
void MainMenuBar_CheckRedPoint();
void MainMenuBar_UpdateHeadIcon();
void MainMenuBar_PlayPowerUpPartical();
void MainMenuBar_ShowScreenBlood(int dir);
void MainMenuBar_HeroPreview();

void MainMenu_HideMainMenuBar();
void MainMenu_ShowMainMenuBar();
// Entry points by name that no module of the layer calls: the task-panel switch takes its flag
// and changes nothing; the progress panel's hide hides the row template.
void MainMenuBar_SetShowHidTaskPanel(bool showTask);
void MainMenu_HideProgressPanel();
void MainMenuBar_CloseMenuBarAction(bool isOut);
void MainMenuBar_RunTopPanelAction(bool isUp);
void MainMenuBar_RunBottomPanelAction(bool isDown);
void MainMenuBar_ResetMenuBarAction();
// Seconds every slide of the edge panels takes.
inline constexpr double kMainMenuBarSlideSeconds = 0.5;

// ---------------------------------------------------------------------------------------------
// Chat strip

void MainMenuBar_ShowChatSimpleInfoPanel(int dirtyFlag);
void MainMenuBar_RefreshActiveChatPanel();
// A user's picture finished downloading: the strip's lines of that sender show it at once.
void MainMenuBar_ShowChatHeadOf(int64_t userId);
void MainMenuBar_UpdateChatMenuMessageWithTranslateRes(int channelTag,
                                                       const qorex::CChatMessage* message);
void MainManue_ShowRedBagChatTips(int channelTag, bool show);
void MainManue_ShowRallyChatTips(bool show);
void MainMenuBar_Chat_SlideRun(bool toLeft);
void MainMenuBar_ShowChatSelectWindow(int channelTag);
// The slot (1 left bound .. 5 right bound) of channel panel 1 to 3; 0 for another panel.
int MainMenuBar_GetChatPanelSlot(int channelTag);
bool MainMenuBar_IsChatChannelSliding();
inline constexpr double m_CHAT_CHANNEL_SLIDE_TIME = 0.2;
inline constexpr double kChatLineMoveSeconds = 0.75;
inline constexpr float kChatSwipePoints = 20;

// ---------------------------------------------------------------------------------------------
// Recommended task

void MainMenuBar_RefreshRecommandTask();
void MainMenuBar_FocusRecommandTask();
void MainMenuBar_SetRecommandTaskIgnoreRunningGuide(bool ignore);
// The recommended quest and its status, as the last refresh took them.
int MainMenuBar_GetRecommandTaskID();
int MainMenuBar_GetRecommandTaskStatus();
