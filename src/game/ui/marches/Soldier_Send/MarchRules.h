// The rules of a march as the send-troops page computes them: how many soldiers a captain may
// lead, the load, the saved formation's text, the march time estimate and the speed factors.
// Pure functions of their inputs; the page gathers the inputs from the account and the tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the page: a soldier type and its count.
struct MarchRow {
    int type = 0;
    int count = 0;
};

// The captain's maximum: floor(armyCnt x factor), with the factor read as its rounded hundredths
// so that 1000 x 1.15f gives 1150 and not 1149. 0 for a negative capacity or factor.
int MarchRules_MaxSendNum(int armyCnt, double factor);

// Totals of the rows: soldiers, and load (a type the table lacks counts with load 0).
struct MarchTotals {
    int64_t count = 0;
    int64_t load = 0;
};
MarchTotals MarchRules_Totals(const std::vector<MarchRow>& rows,
                              const std::vector<MarchRow>& loadTable);

// The formation text: every row's type and count, zeros included, joined by "#".
std::string MarchRules_EncodeFormation(const std::vector<MarchRow>& rows);
// The counts a saved formation gives the rows: each row's wish cut to its maximum (the soldiers in
// the city); every row 0 when the text cannot be read in pairs or the sum passes `maximum`.
// `rows` holds each row's type and its maximum in `count`.
std::vector<int> MarchRules_ApplyFormation(std::string_view text, const std::vector<MarchRow>& rows,
                                           int maximum);

// What the march time estimate depends on.
struct MarchTimeInput {
    int srcX = 0, srcY = 0, dstX = 0, dstY = 0;
    int64_t total = 0;       // soldiers chosen
    int slowestSpeed = -1;   // smallest INT_Speed among chosen types; -1 for none
    double speedBonus = 0;   // march bonus percent (plus the rebel one against monsters)
    bool ruinEnd = false;    // either end on a ruin or Rezerur tile
    bool worldBoss = false;  // the target is a world boss
    int64_t bossMaxMs = 0, bossMinMs = 0;
};
// The march time in seconds by the one march-time rule (MarchTime.h), a world boss's held within
// its limits; 0 with nothing chosen; -1 when too far.
double MarchRules_MarchTime(const MarchTimeInput& in);

// base x (1 + bonus / 100).
double MarchRules_ChangeBaseByMit(double base, double bonus);

// A row's count set by its slider or edit box: kept within 0 and the row's soldiers in the city,
// then lowered by what the total of all rows would pass `maximum` by.
int MarchRules_ClampRowCount(const std::vector<MarchRow>& rows, size_t index, int64_t value,
                             int rowMax, int maximum);
// The max button: the room under `maximum` filled row after row in list order.
void MarchRules_FillToMax(std::vector<MarchRow>& rows, const std::vector<int>& rowMax, int maximum);
// The send button: soldiers chosen and a march time the server accepts (not -1, too far).
bool MarchRules_CanSend(int64_t total, double marchSeconds);
