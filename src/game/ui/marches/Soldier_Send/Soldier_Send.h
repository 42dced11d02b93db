// The send-troops page "UI/Soldier_Send", its march rules and the march and rally requests. The
// page's model (mode, tiles, captain, rows) is held here; the rules read the account and tables.
#pragma once

#include "game/names/Soldier_Send_Names.h"

#include "game/ui/marches/Soldier_Send/MarchRules.h"

inline constexpr const char* kSoldierSendPage = "UI/Soldier_Send";

// Widgets of "UI/Soldier_Send" that the page's tests and callers reach.
enum EUISoldierSend {
    EUISoldierSend_Back = 44,  // holds the back button 30
    EUISoldierSend_BackButton = 30,
    EUISoldierSend_List = 109,       // troop rows
    EUISoldierSend_Template = 1093,  // the row cloned per list position
    EUISoldierSend_MaxButton = 210,
    EUISoldierSend_SendButton = 211,  // text 111 "March", text 112 the march time
    EUISoldierSend_MarchTime = 112,
    EUISoldierSend_Total = 208,   // soldiers chosen
    EUISoldierSend_Maximum = 95,  // "/" and the captain's maximum
    EUISoldierSend_Load = 209,
    EUISoldierSend_NoTroop = 2904,
    EUISoldierSend_ArrowLeft = 84,  // brings the captain on the left to the centre
    EUISoldierSend_ArrowRight = 83,
    EUISoldierSend_SwipeArea = 102,
    EUISoldierSend_Carousel = 567,  // captain panels 568..573, markers 287 (centre), 288
    EUISoldierSend_FirstPanel = 568,
    EUISoldierSend_CaptainName = 226,  // text 93 the name, text 422 "+" and advance level
    // Inside a row.
    EUISoldierSend_RowFace = 95,
    EUISoldierSend_RowEliteBadge = 10000,
    EUISoldierSend_RowName = 197,
    EUISoldierSend_RowEdit = 201,
    EUISoldierSend_RowSlider = 203,
};
// At most this many captains are offered on the carousel.
inline constexpr int kSoldierSendMaxPanels = 6;
// A swipe must cover more than this many points to slide the carousel.
inline constexpr float kSoldierSendSwipePoints = 20;

// What the page's confirmation sends.
enum SoldierSendMode {
    NORMAL_SEND_SOLDIER = 0,             // MARCH_REQ
    REQ_RALLY_ATTACK_SEND_SOLDIER = 1,   // RALLY_REQ: start a rally
    JOIN_RALLY_ATTACK_SEND_SOLDIER = 2,  // RALLY_REINFORCE_REQ: join one
};

// The open page's model.
struct SoldierSendPage {
    bool open = false;
    int mode = NORMAL_SEND_SOLDIER;
    int srcX = 0, srcY = 0, dstX = 0, dstY = 0;
    int marchType = 0, subType = 0;
    int prepareTime = 0, rallyType = 0;  // starting a rally
    int64_t rallyLeader = 0;             // joining a rally
    int heroId = 0;                      // the selected captain
    int maximum = 0;                     // most soldiers he may lead
    // One row per in-city troop line in list order: its type and the count chosen, and the
    // soldiers of that type in the city (the slider's maximum).
    std::vector<MarchRow> rows;
    std::vector<int> rowMax;
};
SoldierSendPage& Soldier_Send_Page();

// Opens the page for a march (no captain in the city: a tip and no page). The rally entries open
// it the same way, then set their mode: starting a rally with its preparation time and target
// kind, or joining the rally of a leader (both tiles (0, 0)).
void Soldier_Send_OpenSendPage(int srcX, int srcY, int dstX, int dstY, int marchType, int subType);
void Soldier_Send_OpenSendPage_ReqRally(int srcX, int srcY, int dstX, int dstY, int seconds,
                                        int rallyType);
void Soldier_Send_OpenSendPage_JoinRally(int64_t attackerUserId);
// Logout: releases the cached row widgets (kept across openings for the whole login).
void Soldier_Send_PerClear();

// Rules on the page's model.
void Soldier_Send_GetMaxSendNum();
void Soldier_Send_InitSoldierLoadData();
MarchTotals Soldier_Send_GetCurrTotalSendTroopsNum();
void Soldier_Send_SaveTroopsData();
// Refills the rows from the selected captain's saved formation.
void Soldier_Send_RefreshSoldierList();
int Soldier_Send_CalcSpeed();
double Soldier_Send_CalculateMarchTime();
double Soldier_Send_ChangeBaseByMit(double base, double bonus);
double Soldier_Send_GetUserMarchSpeedPercent(double extraBonus);
// The march bonus percent a march's time counts with (MarchTime.h): the march speed value, plus
// the rebel one toward monsters and resource tiles held by rebels.
double Soldier_Send_GetMarchBonus(bool rebels);
double Soldier_Send_GetMarchSpeedPercent();
double Soldier_Send_GetRebelSpeedPercent();

// Counts on the page's rows (0-based index): a slider value, a typed text (a number, 0 when
// none), the max button. Each keeps the total within the maximum and returns the row's count.
int Soldier_Send_SetRowCount(size_t index, int64_t value);
int Soldier_Send_SetRowText(size_t index, const std::string& text);
void Soldier_Send_FillMax();
// A row's count (its slider's value), 0 past the rows.
int Soldier_Send_RowCount(size_t index);
// The edit box text of a row: plain digits, so a value returned unchanged reads back as itself.
std::string Soldier_Send_RowText(size_t index);
// The send button: soldiers chosen and a march that is not too far.
bool Soldier_Send_CanSend();

// The carousel: the slides (a right slide brings the captain on the left to the centre) and the
// captain ids of the panels shown with their path indexes (1 .. 2k - 1, k panels; k the centre).
void Soldier_Send_SlideProcess(bool slideRight);
struct SoldierSendPanel {
    int heroId = 0;
    int pathIndex = 0;
};
std::vector<SoldierSendPanel> Soldier_Send_GetPanels();

// Sends the page's choice: exactly one request by mode (rows at 0 left out), saves the formation
// and closes the page.
void Soldier_Send_ComfirmSend();
// Recalls: MARCH_REQ from the tile with MARCH_OCCUPY_BACK or MARCH_REINFORCE_BACK, the subtype
// and the troop id as Param.
void Soldier_Send_OccupyBack(int x, int y, int subType, int troopId);
void Soldier_Send_ReinForceBack(int x, int y, int subType, int troopId);
