// The training module: troop tables, training rules and the training protocol. The page itself
// builds on these.
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "game/Cinematic/City_Cinematic_main.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/troops/SoldierCamp_Train/TrainPage.h"

#include "game/AccountData.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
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

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace {

// Holds the selected building and troop, the unit costs and a snapshot of the four resources, and
// derives from them what can be trained, at what cost and in what time. The cost cache, the
// selection and the snapshot must be in place before SoldierCamp_Train_CalculateRealMaxTrainCnt
// combines them, as it reads all three from the shared state. Account factors for batch size and
// cost are turned into whole hundredths, so those results come from integer arithmetic. A train
// press sends a request; its answer comes back through the registered handler, which adds the
// progress record, refreshes the city displays and may close the page.
struct Camp {
    int building;
    int attacker;
    const char* icon;
    std::array<int, 4> troops;  // tier 1 first
};
// Searched in both directions, by building and by attacker type, with the first match winning, so
// each building and each attacker type may stand here only once. Within a row the troop ids rise
// by 4 per tier, as in 3, 7, 11, 15.
constexpr Camp kCamps[] = {
    {MainCity_Type_ArcheryRange, TROOP_ARCHER, "ui_icon_archer.png", {3, 7, 11, 15}},
    {MainCity_Type_Barracks, TROOP_INFANTRY, "ui_icon_infantry.png", {4, 8, 12, 16}},
    {MainCity_Type_Stable, TROOP_CAVALRY, "ui_icon_rider.png", {2, 6, 10, 14}},
    {MainCity_Type_SiegeWorkshop, TROOP_CATAPULT, "ui_icon_catapult.png", {1, 5, 9, 13}},
};

struct SoldierCampTrainState {
    std::map<int, TroopUnitCost> costCache;
    int buildingType = MainCity_Type_ArcheryRange;
    int troopId = 0;
    int64_t coldTime1 = 0;                          // g_SoldierCamp_CalColdTime1
    double food = 0, wood = 0, iron = 0, coin = 0;  // the snapshot
    // A stored result, not a live one: it keeps its value when selection or snapshot change, until
    // SoldierCamp_Train_CalculateRealMaxTrainCnt runs again.
    TrainableMax trainable;
};

script::ModuleState<SoldierCampTrainState>& soldierCampTrainState() {
    static auto* s = new script::ModuleState<SoldierCampTrainState>();
    return *s;
}

// Null when the data manager or the row is absent; callers test for it before reading a column.
const qorex::CDataRow* warriorRow(int troopId) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    return data ? data->GetGameData(DataFileWarriorData, troopId) : nullptr;
}

// The level of the player's building of the current type, or nothing without one.
std::optional<int> curBuildingLevel() {
    qorex::CAccountData* account = GetAccountData();
    qorex::CQXBaseData* building =
        account ? account->GetBuildingInfoByType(soldierCampTrainState()->buildingType) : nullptr;
    if (!building) return std::nullopt;
    return building->GetSubParam()->GetInt("Level");
}

void load() {
    soldierCampTrainState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::SoldierCamp_Train_InitTrainingResReq, SoldierCamp_Train_InitTrainingResReq);
    r.define(byname::SoldierCamp_Train_GetBuildingTypeByAttackType,
             SoldierCamp_Train_GetBuildingTypeByAttackType);
    r.define(byname::SoldierCamp_Train_ArmyTypeIcon, SoldierCamp_Train_ArmyTypeIcon);
    r.define(byname::SoldierCamp_Train_AttackerTypeOfBuilding,
             SoldierCamp_Train_AttackerTypeOfBuilding);
    r.define(byname::SoldierCamp_Train_CancelTrainConfirm, SoldierCamp_Train_CancelTrainConfirm);
    r.define(byname::SoldierCamp_Train_ClosePage, SoldierCamp_Train_ClosePage);
    r.define(byname::SoldierCamp_Train_EventTrain, SoldierCamp_Train_EventTrain);
    r.define(byname::SoldierCamp_Train_OnTroopTrainBack, SoldierCamp_Train_OnTroopTrainBack);
    // Ties the server's answer to the handler, so a request sent by SoldierCamp_Train_EventTrain
    // ends in SoldierCamp_Train_OnTroopTrainBack.
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(
        TROOP_TRAIN_ACK, byname::SoldierCamp_Train_OnTroopTrainBack);
    SoldierCamp_Train_LoadPage();
}

// The page's half is loaded at the end of load and dropped together with the state here, so both
// halves share one lifetime.
script::ModuleRegistrar soldierCampTrainModule({"ui/SoldierCamp_Train", {}, load, [] {
                                                    soldierCampTrainState().drop();
                                                    SoldierCamp_Train_DropPage();
                                                }});

}  // namespace

const std::array<int, 16>& g_SoldierCamp_tableTroopKeyList() {
    static const std::array<int, 16> keys = [] {
        std::array<int, 16> k{};
        // Runs from 16 down to 1: index 0 holds 16 and index 15 holds 1.
        for (int i = 0; i < 16; ++i) k[static_cast<size_t>(i)] = 16 - i;
        return k;
    }();
    return keys;
}

std::array<int, 4> SoldierCamp_Train_TroopsOfBuilding(int buildingType) {
    for (const Camp& c : kCamps)
        if (c.building == buildingType) return c.troops;
    // Four zeros for an unknown building, so SoldierCamp_Train_GetMaxUnlockArmyType then falls
    // back to troop 0.
    return {0, 0, 0, 0};
}

int SoldierCamp_Train_AttackerTypeOfBuilding(int buildingType) {
    for (const Camp& c : kCamps)
        if (c.building == buildingType) return c.attacker;
    return 0;
}

int SoldierCamp_Train_GetBuildingTypeByAttackType(int attackerType) {
    for (const Camp& c : kCamps)
        if (c.attacker == attackerType) return c.building;
    return 0;
}

std::string SoldierCamp_Train_ArmyTypeIcon(int attackerType) {
    for (const Camp& c : kCamps)
        if (c.attacker == attackerType) return c.icon;
    return "";
}

const std::map<int, TroopUnitCost>& g_SoldierCamp_TableTrainingResReq() {
    return soldierCampTrainState()->costCache;
}

void SoldierCamp_Train_InitTrainingResReq() {
    auto& cache = soldierCampTrainState()->costCache;
    // Filled once and then kept until the module state is reset. If no row was found the cache is
    // still empty, so the next call tries again.
    if (!cache.empty()) return;
    for (int troop : g_SoldierCamp_tableTroopKeyList()) {
        // A troop without a data row gets no entry, so readers must look it up with find and
        // handle its absence.
        if (const qorex::CDataRow* row = warriorRow(troop)) {
            cache[troop] = {row->GetInt64("INT_FoodReq"), row->GetInt64("INT_WoodReq"),
                            row->GetInt64("INT_IronReq"), row->GetInt64("INT_CoinReq")};
        }
    }
}

std::optional<int64_t> SoldierCamp_Train_Hundredths(double factor) {
    // The server's float (1.13f is 1.1299999...) is read in millionths first and then rounded to
    // hundredths, halves up, so its hundredths are the ones the server meant.
    const std::optional<int64_t> millionths = Util_FactorMillionths(factor);
    if (!millionths) return std::nullopt;
    // Adding 5000, half a hundredth, turns the floor below into rounding: 1125000 becomes 1130000
    // and gives 113, while 1124999 becomes 1129999 and gives 112.
    const int64_t shifted = *millionths + 5000;
    // Integer division cuts towards zero, so a negative value with a remainder needs one less to
    // be a floor: -1127000 shifts to -1122000, divides to -112 and ends at -113.
    return shifted / 10000 - (shifted % 10000 < 0 ? 1 : 0);
}

// The product is formed in 128 bits, so no pair of 64-bit inputs overflows it. Zero and negative
// products give 0, and a result too large for 64 bits stays at the largest value. For example, 7
// at 113 hundredths is 791 / 100, so 7.
int64_t SoldierCamp_Train_FloorTimesHundredths(int64_t count, int64_t hundredths) {
    const __int128 product = static_cast<__int128>(count) * hundredths;
    if (product <= 0) return 0;
    const __int128 whole = product / 100;
    return whole > std::numeric_limits<int64_t>::max() ? std::numeric_limits<int64_t>::max()
                                                       : static_cast<int64_t>(whole);
}

// An unusable factor counts as 100 hundredths, which leaves the amount unchanged, and the log
// names the calculation through the text passed in.
int64_t SoldierCamp_Train_UsableHundredths(double factor, std::string_view what) {
    if (const std::optional<int64_t> hundredths = SoldierCamp_Train_Hundredths(factor))
        return *hundredths;
    script::log().warn("{}: factor {} is no usable number, counted as 1", what, factor);
    return 100;
}

int64_t SoldierCamp_Train_ScaleByFactor(int64_t count, double factor, std::string_view what) {
    return SoldierCamp_Train_FloorTimesHundredths(count,
                                                  SoldierCamp_Train_UsableHundredths(factor, what));
}

// The buff is in ten-thousandths on top of the whole: 120 with a buff of 500 is 120 x 10500 /
// 10000 = 126. A buff of 0 leaves a positive value as it is.
int64_t SoldierCamp_Train_EliteValue(int64_t value, int64_t eliteBuff) {
    const int64_t product = value * (10000 + eliteBuff);
    return product <= 0 ? 0 : product / 10000;
}

// Finds the resource that runs out first: the smallest of held / unit cost limits the number. The
// result is not floored, so 250 held at a unit cost of 100 gives 2.5.
TrainableMax SoldierCamp_Train_ComputeTrainableMax(const TroopUnitCost& unit, double food,
                                                   double wood, double iron, double coin,
                                                   int64_t batch) {
    TrainableMax out;
    double m = 9999999;
    struct Res {
        int64_t unit;
        double held;
        bool* flag;
    };
    const Res order[] = {{unit.coin, coin, &out.coinShort},
                         {unit.wood, wood, &out.woodShort},
                         {unit.food, food, &out.foodShort},
                         {unit.iron, iron, &out.ironShort}};
    // A flag is set only when a resource lowers the minimum and pays for less than one soldier, so
    // the order decides what is flagged. Coin at 0.5 followed by wood at 0.8 flags coin alone;
    // coin at 0.8 followed by wood at 0.5 flags both.
    for (const Res& r : order) {
        // A free resource sets no limit, and skipping it also avoids dividing by zero.
        if (r.unit <= 0) continue;
        const double ratio = r.held / static_cast<double>(r.unit);
        if (ratio < m) {
            m = ratio;
            if (ratio < 1) *r.flag = true;
        }
    }
    // The batch limit comes after the loop and so raises no shortage flag. If nothing costs
    // anything, it replaces the starting value of 9999999 whenever it is smaller.
    if (m > static_cast<double>(batch)) m = static_cast<double>(batch);
    if (m < 0) m = 0;
    out.max = m;
    return out;
}

void SoldierCamp_Train_SetSelection(int buildingType, int troopId) {
    soldierCampTrainState()->buildingType = buildingType;
    soldierCampTrainState()->troopId = troopId;
}
int SoldierCamp_Train_GetCurBuildingType() {
    return soldierCampTrainState()->buildingType;
}
int SoldierCamp_Train_GetCurTroopId() {
    return soldierCampTrainState()->troopId;
}

// A refused call leaves the stamp alone, so repeated presses do not lengthen the wait. A call
// exactly g_SoldierCamp_detalColdTime after the last accepted one passes.
bool SoldierCamp_Train_TakeColdTime1(int64_t nowMs) {
    int64_t& stamp = soldierCampTrainState()->coldTime1;
    if (nowMs - stamp < g_SoldierCamp_detalColdTime) return false;
    stamp = nowMs;
    return true;
}

// Later changes of the account's stock do not show in these four values until this runs again, so
// take the snapshot before computing the trainable maximum.
void SoldierCamp_Train_RestoreResNum() {
    SoldierCampTrainState& s = *soldierCampTrainState();
    s.food = CommUIFunc_GetResNumByResType(RES_FOOD);
    s.wood = CommUIFunc_GetResNumByResType(RES_WOOD);
    s.iron = CommUIFunc_GetResNumByResType(RES_IRON);
    s.coin = CommUIFunc_GetResNumByResType(RES_COIN);
}

double SoldierCamp_Train_GetSnapshotOf(int resType) {
    const SoldierCampTrainState& s = *soldierCampTrainState();
    switch (resType) {
        case RES_FOOD:
            return s.food;
        case RES_WOOD:
            return s.wood;
        case RES_IRON:
            return s.iron;
        case RES_COIN:
            return s.coin;
        default:
            return 0;
    }
}

bool SoldierCamp_Train_IsSoldierUnlock(int troopId) {
    const std::optional<int> level = curBuildingLevel();
    const qorex::CDataRow* row = warriorRow(troopId);
    // Without the building the troop is locked, whatever level its row asks for.
    return level && row && *level >= row->GetInt("INT_PreBuildLevel");
}

bool SoldierCamp_Train_IsSelectedUnlock() {
    const qorex::CDataRow* row = warriorRow(soldierCampTrainState()->troopId);
    // A missing building counts as level 0 here, unlike in SoldierCamp_Train_IsSoldierUnlock, so a
    // row asking for level 0 passes without one.
    return row && curBuildingLevel().value_or(0) >= row->GetInt("INT_PreBuildLevel");
}

int SoldierCamp_Train_GetMaxUnlockArmyType() {
    const std::array<int, 4> troops =
        SoldierCamp_Train_TroopsOfBuilding(soldierCampTrainState()->buildingType);
    // Tier 1 is the answer even when nothing is unlocked. The list runs from tier 1 up, so the
    // last unlocked entry is the highest: with 4 and 8 unlocked out of 4, 8, 12, 16 the result is
    // 8.
    int best = troops[0];
    for (int troop : troops)
        if (SoldierCamp_Train_IsSoldierUnlock(troop)) best = troop;
    return best;
}

int64_t SoldierCamp_Train_GetTrainingProductMaxCnt() {
    qorex::CAccountData* account = GetAccountData();
    const std::optional<int> level = curBuildingLevel();
    if (!account || !level) return 0;
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    // The row is picked by the level of the current building, whichever of the four types that is.
    // A row count of 200 with a factor of 1.125 becomes 200 x 113 / 100 = 226.
    const qorex::CDataRow* row = data ? data->GetGameData(DataFileBarracks, *level) : nullptr;
    if (!row) return 0;
    return SoldierCamp_Train_ScaleByFactor(row->GetInt64("INT_ArmyCnt"),
                                           account->GetFloatParam("MunitionsFactoryCapacity"),
                                           "batch maximum");
}

void SoldierCamp_Train_CalculateRealMaxTrainCnt() {
    SoldierCampTrainState& s = *soldierCampTrainState();
    // With no costs loaded the previous maximum stays, rather than being worked out as if training
    // were free.
    if (s.costCache.empty()) return;
    const auto it = s.costCache.find(s.troopId);
    // A troop missing from a filled cache gets a default cost, and the calculation still runs.
    const TroopUnitCost unit = it == s.costCache.end() ? TroopUnitCost{} : it->second;
    s.trainable = SoldierCamp_Train_ComputeTrainableMax(
        unit, s.food, s.wood, s.iron, s.coin, SoldierCamp_Train_GetTrainingProductMaxCnt());
}

const TrainableMax& SoldierCamp_Train_GetTrainableMax() {
    return soldierCampTrainState()->trainable;
}

TrainCost SoldierCamp_Train_GetTotalTrainingResReq() {
    const SoldierCampTrainState& s = *soldierCampTrainState();
    const auto it = s.costCache.find(s.troopId);
    if (it == s.costCache.end()) return {};
    const int64_t n = SoldierCamp_Train_GetTrainNum();
    const int64_t f = SoldierCamp_Train_UsableHundredths(AccountData_GetResReducePercent(s.troopId),
                                                         "training cost");
    const TroopUnitCost& u = it->second;
    // The count is multiplied in before the factor, so rounding down happens once on the total: 3
    // soldiers at unit cost 5 and factor 0.9 cost floor(13.5) = 13, where rounding per soldier
    // would give 12. The first product saturates instead of wrapping.
    auto cost = [&](int64_t unit) {
        return SoldierCamp_Train_FloorTimesHundredths(game::util::SaturatingMul(n, unit), f);
    };
    return {cost(u.food), cost(u.wood), cost(u.iron), cost(u.coin)};
}

// Gives 0 while the training page is not open. Despite its name, TrainTimePercent is a plain
// multiplier: 10 soldiers at 15 each with 0.8 take 120.
double SoldierCamp_Train_GetTrainTime() {
    if (!UI_GetPageLayerByName(kSoldierCampTrainPage)) return 0;
    const qorex::CDataRow* row = warriorRow(soldierCampTrainState()->troopId);
    qorex::CAccountData* account = GetAccountData();
    if (!row || !account) return 0;
    double percent = account->GetFloatParam("TrainTimePercent");
    // NaN, infinite and negative factors count as 1, so they cannot spread into the time or the
    // instant price. A factor of 0 is accepted and gives no training time.
    if (!std::isfinite(percent) || percent < 0) {
        script::log().warn("training time: factor {} is no usable number, counted as 1", percent);
        percent = 1;
    }
    return SoldierCamp_Train_GetTrainNum() * row->GetFloat("INT_TrainTime") * percent;
}

int SoldierCamp_Train_GetInstantPrice() {
    return TimeConvertToDiamond(SoldierCamp_Train_GetTrainTime());
}

int64_t SoldierCamp_Train_GetHasNum() {
    qorex::CAccountData* account = GetAccountData();
    if (!account) return 0;
    return account->GetTroopInfo()->GetTotlalTroopsNumByType(soldierCampTrainState()->troopId);
}

TroopStrength SoldierCamp_Train_GetTroopStrength(int troopId) {
    TroopStrength out;
    const qorex::CDataRow* row = warriorRow(troopId);
    if (!row) return out;
    const int level = row->GetInt("INT_Level");
    // The account is asked only for levels above 2; lower tiers are never elite. The buff raises
    // attack, defence, health and power, while speed and load stay at their row values.
    out.elite = level > 2 && AccountData_IsHeigherSoldierOpened(row->GetInt("INT_AtkType"), level);
    const int64_t buff = out.elite ? row->GetInt64("EliteBuff") : 0;
    out.atk = SoldierCamp_Train_EliteValue(row->GetInt64("INT_Atk"), buff);
    out.def = SoldierCamp_Train_EliteValue(row->GetInt64("INT_Def"), buff);
    out.hp = SoldierCamp_Train_EliteValue(row->GetInt64("MaxHP"), buff);
    out.power = SoldierCamp_Train_EliteValue(row->GetInt64("INT_Power"), buff);
    out.speed = row->GetInt64("INT_Speed");
    out.load = row->GetInt64("INT_Load");
    return out;
}

void SoldierCamp_Train_EventTrain(engine::Widget* button, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !button) return;
    protocol::TroopTrainInfo message;
    protocol::ProArmyInfo* entry = message.add_troops();
    entry->set_armytype(soldierCampTrainState()->troopId);
    entry->set_armycount(SoldierCamp_Train_GetTrainNum());
    // Both kinds of training share this handler, and only the tag of the pressed button tells them
    // apart.
    const bool instant = button->getTag() == kSoldierCampTrainInstantButton;
    message.set_instant(instant);
    // The waiting state begins before the packet goes out and is ended by
    // SoldierCamp_Train_OnTroopTrainBack.
    if (instant) WaitingConnnect_Start();
    Packet_Full(TROOP_TRAIN_REQ, message);
}

void SoldierCamp_Train_CancelTrainConfirm() {
    protocol::TroopTrainCancelInfo message;
    // The server's index is the attacker type of the current building, not the building type or
    // the troop id.
    message.set_index(
        SoldierCamp_Train_AttackerTypeOfBuilding(soldierCampTrainState()->buildingType));
    Packet_Full(TROOP_TRAIN_CANCEL_REQ, message);
}

void SoldierCamp_Train_OnTroopTrainBack(const std::string& body) {
    protocol::TroopProgInfo info;
    if (!game::proto::Parse(info, body)) {
        script::log().warn("TROOP_TRAIN_ACK: body is no valid message, dropped");
        // An unreadable answer must end the waiting state too, or an instant press would leave the
        // player stuck behind it.
        WaitingConnnect_End();
        return;
    }
    // An answer whose start is not before its end adds no progress record, yet the refreshes and
    // the end of waiting below still run.
    if (info.progstart() < info.progend()) {
        if (qorex::CProgData* record = AddTroopProg(info.progid(), info.progstart(), info.progend(),
                                                    info.iswait(), info.armytype())) {
            for (const protocol::ProArmyInfo& t : info.troops())
                record->AddTroops(t.armytype(), t.armycount());
        }
    }
    // Refreshed after the record and its troops are added, so what is redrawn can already include
    // them.
    byname::MainMenu_RefreshBuildProgressBar();
    byname::City_Cinematic_RefreshBuildSoldier();
    WaitingConnnect_End();
    // Only an answer with a positive progress id closes the page; otherwise it stays open with the
    // player's selection.
    if (info.progid() > 0) SoldierCamp_Train_ClosePage();
}
