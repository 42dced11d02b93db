// The send-troops page "UI/Soldier_Send", its march rules and the march and rally requests. The
// page's model (mode, tiles, captain, rows) is held here; the rules read the account and tables.
#pragma once

#include "game/ui/soldier_send/MarchRules.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* kSoldierSendPage = "UI/Soldier_Send";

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

// One opening of the send-troops page: for a march (rally false) or a rally with its preparation
// time and rally type.
struct SoldierSendOpening {
    int srcX = 0, srcY = 0, dstX = 0, dstY = 0;
    int marchType = 0, subType = 0;
    bool rally = false;
    int seconds = 0, rallyType = 0;
};

void Soldier_Send_OpenSendPage(int srcX, int srcY, int dstX, int dstY, int marchType, int subType);
void Soldier_Send_OpenSendPage_ReqRally(int srcX, int srcY, int dstX, int dstY, int seconds,
                                        int rallyType);
// The openings of this login, oldest first.
const std::vector<SoldierSendOpening>& Soldier_Send_GetOpenings();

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
double Soldier_Send_GetMarchSpeedPercent();
double Soldier_Send_GetRebelSpeedPercent();

// Counts on the page's rows (0-based index): a slider value, a typed text (a number, 0 when
// none), the max button. Each keeps the total within the maximum and returns the row's count.
int Soldier_Send_SetRowCount(size_t index, int64_t value);
int Soldier_Send_SetRowText(size_t index, const std::string& text);
void Soldier_Send_FillMax();
// The edit box text of a row: plain digits, so a value returned unchanged reads back as itself.
std::string Soldier_Send_RowText(size_t index);
// The send button: soldiers chosen and a march that is not too far.
bool Soldier_Send_CanSend();

// Sends the page's choice: exactly one request by mode (rows at 0 left out), saves the formation
// and closes the page.
void Soldier_Send_ComfirmSend();
// Recalls: MARCH_REQ from the tile with MARCH_OCCUPY_BACK or MARCH_REINFORCE_BACK, the subtype
// and the troop id as Param.
void Soldier_Send_OccupyBack(int x, int y, int subType, int troopId);
void Soldier_Send_ReinForceBack(int x, int y, int subType, int troopId);
