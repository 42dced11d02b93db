// The hospital module "ui/Hospital_Repair": the hospital's capacity, the heal rules (row maxima
// from the stock snapshot, costs at 0.4 of the training cost, heal time and price, rebalancing
// of the chosen counts, heal all), the heal request and the answers that keep the wounded
// container and the heal progress record. Costs are kept in tenths of a resource unit, so the
// 0.4 factor never makes a floor inexact (stock 6 at unit cost 5 heals 3, not 2).
#pragma once

#include "game/names/Hospital_Repair_Names.h"

#include "engine/Widget.h"
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "qorex/HostCalls.h"

#include <cstdint>
#include <string>
#include <vector>

// The heal cost factor, as tenths: healing costs 4/10 of training.
inline constexpr int64_t kHospitalRepairRateTenths = 4;

// One row of the hospital: a wounded soldier type, its wounded count, its unit training cost,
// its row maximum and the count chosen.
struct HospitalRow {
    int armyType = 0;
    int64_t wounded = 0;
    TroopUnitCost unit;
    int64_t max = 0;
    int64_t count = 0;
};
// The stock snapshot, in food, wood, iron, coin.
struct HospitalStock {
    double food = 0, wood = 0, iron = 0, coin = 0;
};

// floor(sum x bonus) with the bonus rounded to hundredths first (1.125 -> 1.13).
int64_t Hospital_Repair_CapacityOf(int64_t armyCntSum, double maxPercent);
// The capacity of the player's hospitals; 0 without account data.
int64_t Hospital_Repair_GetCurrCapacity();
// The whole number of soldiers of that unit cost the stock heals, capped by the wounded count
// and never below 0.
int64_t Hospital_Repair_RowMax(const TroopUnitCost& unit, const HospitalStock& stock,
                               int64_t wounded);
// floor(T / (1 + percent / 100)) with the percent taken in tenths (535 s at 7 % is 500 s).
int64_t Hospital_Repair_HealSeconds(int64_t unitSecondsSum, double costTimePercent);
// Lowers the other rows than `keep` (index from 0), one soldier per row and pass in list order,
// until the chosen totals fit the stock. Deficits are taken against max(stock, 0); a pass that
// lowers nothing ends the loop.
void Hospital_Repair_Rebalance(std::vector<HospitalRow>& rows, size_t keep,
                               const HospitalStock& stock);
// Heal all: each row in list order takes the most the remaining stock pays for, up to its
// maximum; the remainder is reduced by the whole soldiers taken, so a part soldier's resources
// stay for the later rows.
void Hospital_Repair_HealAll(std::vector<HospitalRow>& rows, const HospitalStock& stock);

// The page's rows (rebuilt at 0 from the wounded container on opening and full refresh).
const std::vector<HospitalRow>& Hospital_Repair_GetRows();
// A row's count chosen (kept within 0 and its maximum), then the other rows rebalanced.
void Hospital_Repair_SetRowCount(size_t index, int64_t count);
// Only the count of one row, kept within 0 and its maximum.
void Hospital_Repair_PickRowCount(size_t index, int64_t count);
// The rebalancing for a changing row (index from 0).
void Hospital_Repair_UpdateRepairNums(size_t index);
// Heal all over the rows.
void Hospital_Repair_HealAllRows();
void Hospital_Repair_RebuildRows();
void Hospital_Repair_ClearRows();
// Takes the stock snapshot of food, wood, iron and coin.
void Hospital_Repair_RestoreResNum();
const HospitalStock& Hospital_Repair_GetStock();
// The cost of the chosen counts, in food, wood, iron and coin (0.4 of the training cost).
HospitalStock Hospital_Repair_GetTotalRepairResReq();
// Sum of the chosen counts.
int64_t Hospital_Repair_GetCurrTotalRepairNum();
// The heal seconds of the chosen counts; 0 without account data.
int64_t Hospital_Repair_GetRepairTime();
int Hospital_Repair_GetInstantPrice();
// The wounded total of the account.
int64_t Hospital_Repair_GetTotalRepairNum();

inline constexpr int kHospitalRepairInstantButton = 210;
// REPAIR_REQ with the rows above 0; the sender's tag 210 makes it instant behind the waiting
// page. The rows then return to 0.
void Hospital_Repair_EventRepair(engine::Widget* sender, engine::TouchEventType type);
void Hospital_Repair_OnRepairBack(const std::string& body);
void Hospital_Repair_OnRepairNtf(const std::string& body);
void Hospital_Repair_OnDismissAck(const std::string& body);
// The page's half of the module, in HospitalPage.cpp: resets the page's state and defines its
// names. The module reaches the page only through those names, so this file needs no page.
void Hospital_Repair_LoadPage();

// Reached by name. The page's names are declared here, below the page, for the module's answers
// refresh the page through them.
namespace byname {
inline const script::Fn<void()> Hospital_Repair_OpenRepairPage{"Hospital_Repair_OpenRepairPage"};
inline const script::Fn<void()> Hospital_Repair_RepairNtfRefresh{
    "Hospital_Repair_RepairNtfRefresh"};
inline const script::Fn<void()> Hospital_Repair_PerClear{"Hospital_Repair_PerClear"};
inline const script::Fn<void()> Hospital_Repair_RefreshProg{"Hospital_Repair_RefreshProg"};
inline const script::Fn<void()> Hospital_Repair_ResetList{"Hospital_Repair_ResetList"};
inline const script::Fn<void()> Hospital_Repair_RefreshRepairBtnState{
    "Hospital_Repair_RefreshRepairBtnState"};
inline const script::Fn<void()> Hospital_Repair_RefreshRepairNum{
    "Hospital_Repair_RefreshRepairNum"};
inline const script::Fn<void(engine::Widget*, engine::TouchEventType)> Hospital_Repair_EventRepair{
    "Hospital_Repair_EventRepair"};
inline const script::Fn<qorex::calls::PacketHandler> Hospital_Repair_OnRepairBack{
    "Hospital_Repair_OnRepairBack"};
inline const script::Fn<qorex::calls::PacketHandler> Hospital_Repair_OnRepairNtf{
    "Hospital_Repair_OnRepairNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Hospital_Repair_OnDismissAck{
    "Hospital_Repair_OnDismissAck"};
}  // namespace byname
