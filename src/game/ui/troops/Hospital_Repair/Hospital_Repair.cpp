// The hospital module: capacity, heal rules, the heal request and its answers.
#include "game/ui/troops/Hospital_Repair/Hospital_Repair.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"

#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/ProgManager/ProgManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Saturating.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CProgManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include "CProto.pb.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

namespace {

// Starting value for the minimum searches in Hospital_Repair_RowMax and Hospital_Repair_HealAll.
// It also acts as a real ceiling: a row whose unit costs nothing still gets a max of at most
// 9999999, whatever the wounded count.
constexpr double kNoBound = 9999999;

// The stock is a snapshot taken by Hospital_Repair_RestoreResNum, not a live reading, and each
// row's max is worked out from it. After a change in resources, renew the stock first and rebuild
// the rows second, or the maxima belong to the old stock.
struct HospitalRepairState {
    HospitalStock stock;
    std::vector<HospitalRow> rows;
};

script::ModuleState<HospitalRepairState>& hospitalRepairState() {
    // Allocated once and not deleted, so the holder outlives every static object that might still
    // reach it during shutdown; only its content is reset and dropped.
    static auto* s = new script::ModuleState<HospitalRepairState>();
    return *s;
}

void loadHospitalRepair() {
    // A reload starts from an empty stock and no rows, before any handler is defined that could
    // read them.
    hospitalRepairState().reset();
    script::Registry& r = script::Registry::instance();
    Hospital_Repair_LoadPage();
    r.define(byname::Hospital_Repair_EventRepair, Hospital_Repair_EventRepair);
    r.define(byname::Hospital_Repair_OnRepairBack, Hospital_Repair_OnRepairBack);
    r.define(byname::Hospital_Repair_OnRepairNtf, Hospital_Repair_OnRepairNtf);
    r.define(byname::Hospital_Repair_OnDismissAck, Hospital_Repair_OnDismissAck);
    qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    // The callbacks are registered under the names defined in the registry above, so a handler
    // needs both entries: its define and its registration under the same name.
    callbacks->RegisterScriptFunc(REPAIR_ACK, byname::Hospital_Repair_OnRepairBack);
    callbacks->RegisterScriptFunc(REPAIR_NTF, byname::Hospital_Repair_OnRepairNtf);
    callbacks->RegisterScriptFunc(DISMISS_TROOP_ACK, byname::Hospital_Repair_OnDismissAck);
}

script::ModuleRegistrar hospitalRepairModule({"ui/Hospital_Repair", {}, loadHospitalRepair, [] {
                                                  hospitalRepairState().drop();
                                              }});

// The four resources of a cost or a stock, in the order coin, wood, food, iron.
std::array<int64_t, 4> unitTenths(const TroopUnitCost& u) {
    // The cost is kept as whole tenths so that the heal rate needs no fraction. Amounts from here
    // compare only with stockTenths, which scales the stock by the same 10.
    return {u.coin * kHospitalRepairRateTenths, u.wood * kHospitalRepairRateTenths,
            u.food * kHospitalRepairRateTenths, u.iron * kHospitalRepairRateTenths};
}
std::array<double, 4> stockTenths(const HospitalStock& s) {
    return {s.coin * 10, s.wood * 10, s.food * 10, s.iron * 10};
}

// Cost of the chosen counts, not of all the wounded: a row at 0 or below adds nothing. Two
// soldiers at 30 tenths of coin give 60 tenths, which is 6 coin.
std::array<double, 4> totalTenths(const std::vector<HospitalRow>& rows) {
    std::array<double, 4> total{};
    for (const HospitalRow& row : rows) {
        if (row.count <= 0) continue;
        const auto u = unitTenths(row.unit);
        for (size_t r = 0; r < 4; ++r) total[r] += static_cast<double>(row.count * u[r]);
    }
    return total;
}

}  // namespace

void Hospital_Repair_RestoreResNum() {
    // HospitalStock is filled in the order food, wood, iron, coin, which differs from the coin,
    // wood, food, iron order of the arrays in tenths. Mixing the two would swap resources without
    // any compile error.
    hospitalRepairState()->stock = {
        CommUIFunc_GetResNumByResType(RES_FOOD), CommUIFunc_GetResNumByResType(RES_WOOD),
        CommUIFunc_GetResNumByResType(RES_IRON), CommUIFunc_GetResNumByResType(RES_COIN)};
}

const HospitalStock& Hospital_Repair_GetStock() {
    return hospitalRepairState()->stock;
}

HospitalStock Hospital_Repair_GetTotalRepairResReq() {
    const auto t = totalTenths(hospitalRepairState()->rows);  // coin, wood, food, iron
    // Dividing by 10 turns tenths back into resource units, so the result may carry a fraction.
    // The indexes reorder the array into the field order of HospitalStock.
    return {t[2] / 10, t[1] / 10, t[3] / 10, t[0] / 10};
}

namespace {

// Whether `type` is one of the soldier kinds the tables know (the training tiers).
bool hospitalRepairKnownKind(int type) {
    const auto& kinds = g_SoldierCamp_tableTroopKeyList();
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}

// Wounded lines merged by soldier type, in the order each type first appears: the container
// keeps at most one line per known kind, whatever the server repeats or makes up, so the rows
// stay as few as the kinds.
std::vector<std::pair<int, int64_t>> mergedByType(
    const google::protobuf::RepeatedPtrField<protocol::ProArmyInfo>& lines) {
    std::vector<std::pair<int, int64_t>> merged;
    std::unordered_map<int, size_t> at;
    int unknown = 0;
    for (const protocol::ProArmyInfo& p : lines) {
        if (!hospitalRepairKnownKind(p.armytype())) {
            ++unknown;
            continue;
        }
        // The map holds positions in the merged list, so a repeated type adds to its first entry.
        // Lines (3, 10), (1, 5), (3, 7) become (3, 17), (1, 5).
        const auto [it, added] = at.emplace(p.armytype(), merged.size());
        if (added)
            merged.emplace_back(p.armytype(), p.armycount());
        else
            merged[it->second].second =
                game::util::SaturatingAdd(merged[it->second].second, p.armycount());
    }
    if (unknown > 0)
        script::log().warn("hospital: {} lines of unknown soldier kinds dropped", unknown);
    return merged;
}

// A count as the container holds it (a whole number of the int range, never below 0).
int containerCount(int64_t count) {
    return static_cast<int>(std::clamp<int64_t>(count, 0, std::numeric_limits<int>::max()));
}

// The wounded container and the heal record from an answer or notification.
void applyFactory(const protocol::RepairFactoryInfo& info) {
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    // The message replaces the pending wounded as a whole, so the old lines go first; without
    // this, types that are no longer listed would stay and the others would be added on top.
    account->ClearRepairInfo();
    for (const auto& [type, count] : mergedByType(info.pendinglist()))
        account->AddRepairInfoScript(type, containerCount(count));
    // Soldiers being healed go into the heal record, not into the container of the wounded. An
    // empty list means no heal is running, so no record is added.
    if (info.repairinglist_size() > 0) {
        if (qorex::CProgData* record =
                AddRepairProg(info.progid(), info.progstart(), info.progend(), info.joinedas())) {
            for (const auto& [type, count] : mergedByType(info.repairinglist()))
                record->AddRepair(type, containerCount(count));
        }
    }
}

bool parseFactory(protocol::RepairFactoryInfo& info, const std::string& body, const char* what) {
    // Callers return on false before they touch the account, so a broken body leaves the earlier
    // wounded and heal record as they were.
    if (game::proto::Parse(info, body)) return true;
    script::log().warn("{}: body is no valid message, dropped", what);
    return false;
}

}  // namespace

int64_t Hospital_Repair_CapacityOf(int64_t armyCntSum, double maxPercent) {
    return SoldierCamp_Train_ScaleByFactor(armyCntSum, maxPercent, "hospital capacity");
}

int64_t Hospital_Repair_GetCurrCapacity() {
    const qorex::CAccountData* account = GetAccountData();
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (!account || !data) return 0;
    // The capacities of all hospitals are summed first and the percentage is applied once to the
    // sum, so rounding happens once and not per building. A level without a data row adds nothing.
    int64_t sum = 0;
    for (int i = 0; i < account->GetBuildingInfoLen(); ++i) {
        const qorex::CQXBaseData* b = account->GetBuildingInfoByIndex(i);
        if (!b || b->GetSubParam()->GetInt("Type") != MainCity_Type_Hospital) continue;
        if (const qorex::CDataRow* row =
                data->GetGameData(DataFileHospital, b->GetSubParam()->GetInt("Level")))
            sum = game::util::SaturatingAdd(sum, row->GetInt64("INT_ArmyCnt"));
    }
    return Hospital_Repair_CapacityOf(sum, account->GetFloatParam("HospitalMaxPercent"));
}

// The most soldiers of one kind the whole stock could heal, as if no other row were chosen. With a
// unit cost of 30 tenths of coin and 100 coin in stock, 1000 / 30 floors to 33; 50 wounded then
// give 33, and 20 wounded give 20. A resource the unit doesn't need sets no limit, and a negative
// stock of a needed one gives 0.
int64_t Hospital_Repair_RowMax(const TroopUnitCost& unit, const HospitalStock& stock,
                               int64_t wounded) {
    double m = kNoBound;
    const auto u = unitTenths(unit);
    const auto s = stockTenths(stock);
    for (size_t r = 0; r < 4; ++r) {
        if (u[r] > 0) m = std::min(m, std::floor(s[r] / static_cast<double>(u[r])));
    }
    m = std::min(m, static_cast<double>(wounded));
    return m < 0 ? 0 : static_cast<int64_t>(m);
}

int64_t Hospital_Repair_HealSeconds(int64_t unitSecondsSum, double costTimePercent) {
    // floor(T ÷ (1 + bonus ÷ 100)), in millionths of the divisor.
    const std::optional<int64_t> bonus = Util_FactorMillionths(costTimePercent / 100.0);
    // A bonus that can't be expressed, or one of -100 percent or lower, would make the divisor
    // unusable, zero or negative. The time is then returned without any bonus.
    if (!bonus || 1'000'000 + *bonus <= 0) {
        script::log().warn("hospital: heal time bonus {} ignored", costTimePercent);
        return unitSecondsSum;
    }
    // The 128-bit product keeps large sums from overflowing before the division. With 3600 seconds
    // and a bonus of 25, 3600 * 1000000 / 1250000 gives 2880 seconds.
    const __int128 seconds =
        static_cast<__int128>(unitSecondsSum) * 1'000'000 / (1'000'000 + *bonus);
    return seconds > std::numeric_limits<int64_t>::max() ? std::numeric_limits<int64_t>::max()
                                                         : static_cast<int64_t>(seconds);
}

// Lowers the other rows until the total cost fits the stock, leaving row `keep` as the player set
// it. Each pass takes at most one soldier per row, which spreads the loss evenly. With all units
// at 10 tenths, a stock of 60 tenths and counts 5, 3, 2 with row 0 kept, the first pass gives 5,
// 2, 1 and the second 5, 1, 0, where the cost is exactly 60. An index past the end protects no
// row.
void Hospital_Repair_Rebalance(std::vector<HospitalRow>& rows, size_t keep,
                               const HospitalStock& stock) {
    auto s = stockTenths(stock);
    for (double& v : s) v = std::max(v, 0.0);
    // The totals follow each soldier taken off, so a pass costs one step per row.
    auto total = totalTenths(rows);
    std::array<double, 4> d{};
    auto refresh = [&] {
        for (size_t r = 0; r < 4; ++r) d[r] = total[r] - s[r];
    };
    auto any = [&] { return std::any_of(d.begin(), d.end(), [](double v) { return v > 0; }); };
    refresh();
    while (any()) {
        bool lowered = false;
        // The shortage is tested again before each row, so a pass stops as soon as the stock
        // suffices and no soldier is taken off needlessly.
        for (size_t i = 0; i < rows.size() && any(); ++i) {
            HospitalRow& row = rows[i];
            if (i == keep || row.count <= 0) continue;
            const auto u = unitTenths(row.unit);
            for (size_t r = 0; r < 4; ++r) {
                // Only a row that uses a resource in shortage is lowered; taking soldiers off
                // others wouldn't help. The soldier's full cost leaves all four totals, so one
                // step may ease several shortages.
                if (d[r] > 0 && u[r] > 0) {
                    --row.count;
                    for (size_t k = 0; k < 4; ++k) total[k] -= static_cast<double>(u[k]);
                    refresh();
                    lowered = true;
                    break;
                }
            }
        }
        // If no other row can ease the shortage, for example because the kept row alone exceeds
        // the stock, the loop has to end here or it would run forever.
        if (!lowered) break;
    }
}

// Fills rows from the top, so earlier rows have first claim on the stock, and overwrites earlier
// picks. Each max assumes the full stock, hence the running remainder. With 100 tenths in stock,
// units at 20 tenths and maxima 3 and 5, the first row gets 3, leaving 40 tenths, and the second
// gets 2.
void Hospital_Repair_HealAll(std::vector<HospitalRow>& rows, const HospitalStock& stock) {
    auto remainder = stockTenths(stock);
    for (HospitalRow& row : rows) {
        double a = kNoBound;
        const auto u = unitTenths(row.unit);
        for (size_t r = 0; r < 4; ++r)
            if (u[r] > 0) a = std::min(a, remainder[r] / static_cast<double>(u[r]));
        a = std::max(std::min(a, static_cast<double>(row.max)), 0.0);
        row.count = static_cast<int64_t>(std::floor(a));
        for (size_t r = 0; r < 4; ++r) remainder[r] -= static_cast<double>(row.count * u[r]);
    }
}

const std::vector<HospitalRow>& Hospital_Repair_GetRows() {
    return hospitalRepairState()->rows;
}

void Hospital_Repair_SetRowCount(size_t index, int64_t count) {
    // The order matters: the count is clamped first, then the other rows give way to it.
    Hospital_Repair_PickRowCount(index, count);
    Hospital_Repair_UpdateRepairNums(index);
}

void Hospital_Repair_PickRowCount(size_t index, int64_t count) {
    auto& rows = hospitalRepairState()->rows;
    // Other rows stay untouched, so the total may exceed the stock until
    // Hospital_Repair_UpdateRepairNums runs for the same index. The clamp needs a max of at least
    // 0, which Hospital_Repair_RowMax guarantees. An index out of range is ignored.
    if (index < rows.size()) rows[index].count = std::clamp<int64_t>(count, 0, rows[index].max);
}

void Hospital_Repair_UpdateRepairNums(size_t index) {
    if (index < hospitalRepairState()->rows.size())
        Hospital_Repair_Rebalance(hospitalRepairState()->rows, index, hospitalRepairState()->stock);
}

void Hospital_Repair_HealAllRows() {
    Hospital_Repair_HealAll(hospitalRepairState()->rows, hospitalRepairState()->stock);
}

void Hospital_Repair_ClearRows() {
    hospitalRepairState()->rows.clear();
}

// Builds the rows from the account's wounded in container order, using the stock already held in
// the state. Without an account the list stays empty.
void Hospital_Repair_RebuildRows() {
    HospitalRepairState& s = *hospitalRepairState();
    s.rows.clear();
    SoldierCamp_Train_InitTrainingResReq();
    const qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    const auto& cache = g_SoldierCamp_TableTrainingResReq();
    // One row per soldier type, even for a container filled with repeated types.
    std::unordered_map<int, size_t> rowOfType;
    for (int i = 0; i < account->GetRepairLen(); ++i) {
        const qorex::CQXBaseData* line = account->GetRepairInfo(i);
        if (!line) continue;
        const int type = line->GetSubParam()->GetInt("ArmyType");
        if (!hospitalRepairKnownKind(type)) continue;
        const int64_t count = line->GetSubParam()->GetInt64("ArmyCount");
        // A position is stored rather than a pointer, because push_back may move the rows in
        // memory.
        const auto [it, added] = rowOfType.emplace(type, s.rows.size());
        if (!added) {
            HospitalRow& row = s.rows[it->second];
            row.wounded = game::util::SaturatingAdd(row.wounded, count);
            // The max depends on the wounded count, so it is worked out again after each merge:
            // lines of 30 and 20 make one row that may reach 50 if the stock allows.
            row.max = Hospital_Repair_RowMax(row.unit, s.stock, row.wounded);
            continue;
        }
        HospitalRow row;
        row.armyType = type;
        row.wounded = count;
        if (const auto c = cache.find(type); c != cache.end()) row.unit = c->second;
        row.max = Hospital_Repair_RowMax(row.unit, s.stock, row.wounded);
        s.rows.push_back(row);
    }
}

// Counts the soldiers chosen for healing, while Hospital_Repair_GetTotalRepairNum counts all the
// wounded in the account.
int64_t Hospital_Repair_GetCurrTotalRepairNum() {
    int64_t total = 0;
    for (const HospitalRow& row : hospitalRepairState()->rows)
        total += std::max<int64_t>(row.count, 0);
    return total;
}

int64_t Hospital_Repair_GetRepairTime() {
    const qorex::CAccountData* account = GetAccountData();
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (!account || !data) return 0;
    int64_t seconds = 0;
    for (const HospitalRow& row : hospitalRepairState()->rows) {
        if (row.count <= 0) continue;
        // A kind without a warrior data row adds no time, though its soldiers still count in the
        // cost and in the request.
        if (const qorex::CDataRow* w = data->GetGameData(DataFileWarriorData, row.armyType))
            seconds += row.count * w->GetInt64("INT_RepairTime");
    }
    return Hospital_Repair_HealSeconds(seconds, account->GetFloatParam("HospitalCostTimePercent"));
}

int Hospital_Repair_GetInstantPrice() {
    // The price follows from the time after the heal time bonus, so a bonus that shortens the heal
    // is already in it.
    return TimeConvertToDiamond(static_cast<double>(Hospital_Repair_GetRepairTime()));
}

int64_t Hospital_Repair_GetTotalRepairNum() {
    const qorex::CAccountData* account = GetAccountData();
    int64_t total = 0;
    // Read from the account and not from the rows, so the figure is right even after
    // Hospital_Repair_ClearRows. The filter on known kinds matches Hospital_Repair_RebuildRows,
    // which keeps this total in line with the rows.
    for (int i = 0; account && i < account->GetRepairLen(); ++i)
        if (const qorex::CQXBaseData* line = account->GetRepairInfo(i);
            line && hospitalRepairKnownKind(line->GetSubParam()->GetInt("ArmyType")))
            total = game::util::SaturatingAdd(total, line->GetSubParam()->GetInt64("ArmyCount"));
    return total;
}

void Hospital_Repair_EventRepair(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !sender) return;
    protocol::RepairReqInfo message;
    for (const HospitalRow& row : hospitalRepairState()->rows) {
        if (row.count <= 0) continue;
        protocol::ProArmyInfo* entry = message.add_repairlist();
        entry->set_armytype(row.armyType);
        // The narrowing loses nothing: counts are held at or below the row's max, and kNoBound
        // keeps that max within the int32 range.
        entry->set_armycount(static_cast<int32_t>(row.count));
    }
    const bool instant = sender->getTag() == kHospitalRepairInstantButton;
    message.set_instant(instant);
    // Only an instant heal starts the waiting state; Hospital_Repair_OnRepairBack ends it when the
    // answer arrives.
    if (instant) WaitingConnnect_Start();
    Packet_Full(REPAIR_REQ, message);
    // The counts are cleared only after the message has been filled from them, and before the
    // refreshers, so that the page is redrawn from zeros.
    for (HospitalRow& row : hospitalRepairState()->rows) row.count = 0;
    byname::Hospital_Repair_ResetList();
    byname::Hospital_Repair_RefreshRepairBtnState();
    byname::Hospital_Repair_RefreshRepairNum();
}

void Hospital_Repair_OnRepairBack(const std::string& body) {
    // Ends the waiting state before parsing, so that even an answer with an unreadable body
    // doesn't leave the player waiting.
    WaitingConnnect_End();
    protocol::RepairFactoryInfo info;
    if (!parseFactory(info, body, "REPAIR_ACK")) return;
    applyFactory(info);
    byname::MainMenu_RefreshBuildProgressBar();
    byname::Hospital_Repair_Close();
}

void Hospital_Repair_OnRepairNtf(const std::string& body) {
    protocol::RepairFactoryInfo info;
    if (!parseFactory(info, body, "REPAIR_NTF")) return;
    if (qorex::CProgManager* progs = qorex::CProgManager::GetInstance())
        progs->RemoveProgDataByType(enProgType_Treat);
    applyFactory(info);
    // The container's order: by soldier type.
    if (qorex::CAccountData* account = GetAccountData()) {
        // The lines are copied out first because ClearRepairInfo empties the container they are
        // read from. Sorting here also sets the order in which Hospital_Repair_RebuildRows creates
        // the rows.
        std::vector<std::pair<int, int64_t>> lines;
        for (int i = 0; i < account->GetRepairLen(); ++i)
            if (const qorex::CQXBaseData* line = account->GetRepairInfo(i))
                lines.emplace_back(line->GetSubParam()->GetInt("ArmyType"),
                                   line->GetSubParam()->GetInt64("ArmyCount"));
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        account->ClearRepairInfo();
        for (const auto& [type, count] : lines)
            account->AddRepairInfoScript(type, static_cast<int>(count));
    }
    // The refreshers come last, once the heal record and the sorted wounded are both in place.
    // Unlike the answer to a request, a notification leaves the page open.
    byname::Hospital_Repair_RefreshProg();
    byname::MainMenu_RefreshBuildProgressBar();
    byname::SpeedUp_UpdateData();
}

void Hospital_Repair_OnDismissAck(const std::string&) {
    // The body isn't read; the full refresh renews the wounded total, the stock and the maxima.
    byname::Hospital_Repair_RepairNtfRefresh();
}
