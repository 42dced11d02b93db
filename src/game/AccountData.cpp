// The module `AccountData`.
#include "game/AccountData.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/Enum/DataFileType.h"
#include "game/Util/Saturating.h"
#include "game/Util/Util.h"

#include "qorex/AccountNotices.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace {

// Everything the module stores sits in this one struct, so a single reset clears it all. The
// optionals tell "no message yet" apart from a message whose fields are empty.
struct AccountDataState {
    // The amounts held: the game's resource kinds are small numbers and read on every resource
    // notice, so they sit in an array; any other kind goes to the map.
    std::array<double, kSmallResourceKinds> resources{};
    std::unordered_map<int, double> otherResources;
    std::optional<protocol::VIPNtfInfo> vip;
    std::unordered_map<int, protocol::OneRankList> ranks;  // by ranking type
    std::optional<protocol::UserArmySimpleStatics> armyStatics;
    double trainCostPercent = 0;
    google::protobuf::RepeatedPtrField<protocol::TrainCostBonus> trainCostBonuses;
};

// Built on first use, so it doesn't depend on the order in which files initialise their statics.
// The holder is never deleted, so it stays valid while other statics are destroyed at exit.
script::ModuleState<AccountDataState>& accountDataState() {
    static auto* s = new script::ModuleState<AccountDataState>();
    return *s;
}

constexpr double kNoBonusFactor = 1.0;
// The star levels that have an elite tier; both bounds are included.
constexpr int kEliteStarFirst = 3;
constexpr int kEliteStarLast = 4;

// The state is reset before the names are defined. Pointers and references handed out by the
// getters must not be kept across a load.
void loadAccountData() {
    accountDataState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::AccountData_GetVipLv, AccountData_GetVipLv);
    r.define(byname::AccountData_SetTrainCostPercent, AccountData_SetTrainCostPercent);
    // The name takes the whole UserBonus message, but only its cost bonus list is passed on.
    r.define(byname::AccountData_SetResReducePercent, [](const protocol::UserBonus& bonus) {
        AccountData_SetResReducePercent(bonus.costbonuslist());
    });
    r.define(byname::AccountData_SetVipData, AccountData_SetVipData);
    r.define(byname::AccountData_SetUserRankInfo, AccountData_SetUserRankInfo);
    r.define(byname::AccountData_SetUserArmySimpleStatics, AccountData_SetUserArmySimpleStatics);
    r.define(byname::AccountData_GetTotalSoldiersPower, AccountData_GetTotalSoldiersPower);
    // The function takes optionals while the name is declared with plain ints; the lambda bridges
    // the two, so calls by name always supply both values.
    r.define(byname::AccountData_IsHeigherSoldierOpened,
             [](int atk, int star) { return AccountData_IsHeigherSoldierOpened(atk, star); });
}

script::ModuleRegistrar accountDataModule({"AccountData", {}, loadAccountData, [] {
                                               accountDataState().drop();
                                           }});

}  // namespace

void AccountData_SetResNumByType(int resType, double amount) {
    AccountDataState& s = *accountDataState();
    // Kinds 0 to 15 have an array slot; 16 and above, and negative kinds, go to the map. The
    // getter must split them the same way, or it would look in the wrong place.
    if (resType >= 0 && static_cast<size_t>(resType) < s.resources.size()) {
        s.resources[static_cast<size_t>(resType)] = amount;
    } else {
        s.otherResources[resType] = amount;
    }
}

double AccountData_GetResNumByType(int resType) {
    const AccountDataState& s = *accountDataState();
    if (resType >= 0 && static_cast<size_t>(resType) < s.resources.size())
        return s.resources[static_cast<size_t>(resType)];
    // Looks up without inserting. An unknown kind reads as 0, just like an array slot that was
    // never set, so callers can't tell "never set" from "none held".
    auto it = s.otherResources.find(resType);
    return it == s.otherResources.end() ? 0 : it->second;
}

// This refers to the live array, so later stores show through it. A caller comparing amounts
// before and after a store must copy the array first.
const std::array<double, kSmallResourceKinds>& AccountData_SmallResourceAmounts() {
    return accountDataState()->resources;
}

void AccountData_SetVipData(const protocol::VIPNtfInfo& info) {
    accountDataState()->vip = info;
}

// Points into the stored state: the next VIP message overwrites the object it points to.
const protocol::VIPNtfInfo* AccountData_GetVipData() {
    const auto& vip = accountDataState()->vip;
    return vip ? &*vip : nullptr;
}

int AccountData_GetVipLv() {
    const protocol::VIPNtfInfo* vip = AccountData_GetVipData();
    // The current level is required: with CurLevel 3 and a free level of 5 the result is 5, but
    // with no CurLevel it is 0 even if a free VIP is present.
    if (!vip || !vip->has_curlevel()) return 0;
    if (!vip->has_freevip()) return vip->curlevel();
    return std::max(vip->curlevel(), vip->freevip().level());
}

void AccountData_SetUserRankInfo(const protocol::OneRankList& list, int rankType) {
    // Adds the list or replaces the earlier one of that type. Pointers to other types' lists stay
    // valid, since unordered_map doesn't move its elements when it grows.
    accountDataState()->ranks[rankType] = list;
}

const protocol::OneRankList* AccountData_GetUserRankInfo(int rankType) {
    const auto& ranks = accountDataState()->ranks;
    auto it = ranks.find(rankType);
    return it == ranks.end() ? nullptr : &it->second;
}

void AccountData_SetUserArmySimpleStatics(const protocol::UserArmySimpleStatics& statics) {
    accountDataState()->armyStatics = statics;
}

const protocol::UserArmySimpleStatics* AccountData_GetUserArmySimpleStatics() {
    const auto& statics = accountDataState()->armyStatics;
    return statics ? &*statics : nullptr;
}

void AccountData_SetTrainCostPercent(double percent) {
    accountDataState()->trainCostPercent = percent;
}

void AccountData_SetResReducePercent(
    const google::protobuf::RepeatedPtrField<protocol::TrainCostBonus>& bonuses) {
    // Nothing is merged: an empty list removes every bonus, and each type is back to the 1.0
    // factor.
    accountDataState()->trainCostBonuses = bonuses;
}

double AccountData_GetResReducePercent(std::optional<int> soldierType) {
    if (!soldierType) return kNoBonusFactor;
    // The list is scanned in message order, so a second bonus for the same type has no effect. The
    // cost percent counts only when a bonus matches; otherwise the result is 1.0 whatever the
    // percent.
    for (const protocol::TrainCostBonus& bonus : accountDataState()->trainCostBonuses) {
        if (bonus.armytype() == *soldierType) {
            return accountDataState()->trainCostPercent - static_cast<double>(bonus.costresbonus());
        }
    }
    return kNoBonusFactor;
}

int64_t AccountData_GetTotalSoldiersPower() {
    qorex::CAccountData* account = GetAccountData();
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CTroopInfo* troops = account ? account->GetTroopInfo() : nullptr;
    // Missing account, troop or table data gives 0, the same result as having no soldiers.
    if (!troops || !data) return 0;
    int64_t power = 0;
    // For example, 100 soldiers of power 12 and 50 of power 30 give 1200 + 1500 = 2700.
    for (const qorex::CTroopInfo::Entry& entry : troops->GetTotalTroops()) {
        if (const qorex::CDataRow* row = data->GetGameData(DataFileWarriorData, entry.armyType)) {
            // Counts come from the server: the sum stops at the top instead of wrapping.
            power = game::util::SaturatingAdd(
                power, game::util::SaturatingMul(entry.count, row->GetInt64("INT_Power")));
        }
    }
    return power;
}

bool AccountData_IsHeigherSoldierOpened(std::optional<int> attackType, std::optional<int> star) {
    if (!attackType || !star) return false;
    qorex::CAccountData* account = GetAccountData();
    const qorex::CHigherSoldierOpenInfo* open =
        account ? account->GetHigherSoldierOpenInfo() : nullptr;
    // The range check must come before the flag is chosen below: it leaves only 3 and 4, so "not
    // 3" there means 4. A star of 5 returns false here instead of reading IsEnhance4.
    if (!open || *star < kEliteStarFirst || *star > kEliteStarLast) return false;
    const qorex::stArmyEnhance* entry = open->Find(*attackType);
    if (!entry) return false;
    return entry->GetSubParam()->GetBoolean(*star == kEliteStarFirst ? "IsEnhance3" : "IsEnhance4");
}
