// The script-side account data: what the client keeps of the player's state beside the native
// account data: the amount of each resource, the last VIP message, the last rank list of each
// ranking type, the army fight-bonus summary, and the training-cost factor with its bonuses per
// soldier type; with two queries over native data, the power of all soldiers and whether a
// soldier kind's elite tier is open. Messages are kept whole as parsed and handed back as they
// are. Everything starts empty whenever the module loads (so after every logout).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "script/Registry.h"

namespace google::protobuf {
template <typename Element>
class RepeatedPtrField;
}  // namespace google::protobuf
namespace protocol {
class OneRankList;
class TrainCostBonus;
class UserArmySimpleStatics;
class UserBonus;
class VIPNtfInfo;
}  // namespace protocol

// Replaces the amount held of a resource kind (any kind a notification names).
void AccountData_SetResNumByType(int resType, double amount);
// The amount held of a resource kind; 0 for a kind without an amount. Power is not kept here.
double AccountData_GetResNumByType(int resType);
// The amounts held of the kinds below kSmallResourceKinds, by kind: what
// AccountData_GetResNumByType gives for them, read in one go by the resource notices, which read
// a handful of kinds before and after they store. Valid until the module loads again.
inline constexpr int kSmallResourceKinds = 16;
const std::array<double, kSmallResourceKinds>& AccountData_SmallResourceAmounts();

void AccountData_SetVipData(const protocol::VIPNtfInfo& info);
// The last VIP message, or nullptr.
const protocol::VIPNtfInfo* AccountData_GetVipData();
// The VIP level in force: CurLevel, or the free VIP's level when that is higher; 0 without one.
int AccountData_GetVipLv();

void AccountData_SetUserRankInfo(const protocol::OneRankList& list, int rankType);
// The last list of that ranking type, or nullptr.
const protocol::OneRankList* AccountData_GetUserRankInfo(int rankType);

void AccountData_SetUserArmySimpleStatics(const protocol::UserArmySimpleStatics& statics);
const protocol::UserArmySimpleStatics* AccountData_GetUserArmySimpleStatics();

void AccountData_SetTrainCostPercent(double percent);
// Replaces the per-type bonuses.
void AccountData_SetResReducePercent(
    const google::protobuf::RepeatedPtrField<protocol::TrainCostBonus>& bonuses);
// The training-cost factor of a soldier type: the cost percent less the first bonus listed for
// that type; 1.0 without a type or without a bonus for it.
double AccountData_GetResReducePercent(std::optional<int> soldierType);

// The power of all the player's soldiers: each total troop count times its INT_Power in the
// warrior table; types without a row add nothing.
int64_t AccountData_GetTotalSoldiersPower();
// Whether the elite tier (star level 3 or 4) of an attack type is open.
bool AccountData_IsHeigherSoldierOpened(std::optional<int> attackType, std::optional<int> star);

// Reached by name.
namespace byname {
inline const script::Fn<int()> AccountData_GetVipLv{"AccountData_GetVipLv"};
inline const script::Fn<void(double)> AccountData_SetTrainCostPercent{
    "AccountData_SetTrainCostPercent"};
inline const script::Fn<void(const protocol::UserBonus&)> AccountData_SetResReducePercent{
    "AccountData_SetResReducePercent"};
inline const script::Fn<void(const protocol::VIPNtfInfo&)> AccountData_SetVipData{
    "AccountData_SetVipData"};
inline const script::Fn<void(const protocol::OneRankList&, int)> AccountData_SetUserRankInfo{
    "AccountData_SetUserRankInfo"};
inline const script::Fn<void(const protocol::UserArmySimpleStatics&)>
    AccountData_SetUserArmySimpleStatics{"AccountData_SetUserArmySimpleStatics"};
inline const script::Fn<int64_t()> AccountData_GetTotalSoldiersPower{
    "AccountData_GetTotalSoldiersPower"};
inline const script::Fn<bool(int, int)> AccountData_IsHeigherSoldierOpened{
    "AccountData_IsHeigherSoldierOpened"};
}  // namespace byname
