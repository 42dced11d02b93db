// The reward pop-ups: gained resources or items pop in on panels, centred in one or two rows with
// an optional critical-hit badge, then fly as icons to where they now live (a resource to its
// counter on the menu bar, an item to the bag button); the pop-up closes and the caller's
// callback runs. A new pop-up of the same kind replaces the one showing, whose flights and
// callback then never happen.
#pragma once

#include "engine/Types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}
namespace protocol {
class ProItemInfo;
}

inline constexpr const char* kRewardResPage = "UI/UI_Reward_Res_Show";
inline constexpr const char* kRewardItemPage = "UI/UI_Reward_Item_Show";

// Widget tags, the same on both pages.
inline constexpr int kRewardBackgroundTag = 354;
inline constexpr int kRewardCritPanelTag = 442;
inline constexpr int kRewardCritImageTag = 55;
inline constexpr int kRewardPanelTags[10] = {355, 360, 363, 366, 369, 164, 168, 172, 176, 180};
// Nine anchors for the first row, then nine for the second.
inline constexpr int kRewardAnchorTags[18] = {359, 379, 372, 378, 373, 377, 374, 376, 375,
                                              167, 51,  171, 50,  175, 49,  179, 48,  183};
inline constexpr int kRewardPanelIconTag = 1;
inline constexpr int kRewardPanelAmountTag = 2;
inline constexpr int kRewardPanelLabelTag = 3;

// Resource kind to amount; only RES_EXP, RES_FOOD, RES_WOOD, RES_IRON, RES_COIN and RES_DIAMOND
// are shown, always in that order.
using RewardResTable = std::map<int, int64_t>;
struct RewardItem {
    int ID = 0;  // a row of DataFileItem
    int64_t Amount = 0;
};
using RewardCallback = std::function<void()>;

// Shows one to ten resource entries; nothing at all (no callback either) for an empty table,
// more than ten entries or a table without any of the six kinds. A critical multiplier, when
// given (0 included), delays the panels by 0.2 s; above 0 it also shows the badge.
void RewardShowManager_ShowResReward(const RewardResTable& resources,
                                     std::optional<int> critical = std::nullopt,
                                     RewardCallback callback = {});

// Shows the first ten items of the list; nothing at all for an empty list. The third argument
// is reserved and callers pass nothing.
void RewardShowManager_ShowItemReward(const std::vector<RewardItem>& items,
                                      std::optional<int> critical = std::nullopt,
                                      std::nullptr_t reserved = nullptr,
                                      RewardCallback callback = {});
// The same for a repeated ProItemInfo field of a parsed answer.
void RewardShowManager_ShowItemReward(
    const google::protobuf::RepeatedPtrField<protocol::ProItemInfo>& items,
    std::optional<int> critical = std::nullopt, std::nullptr_t reserved = nullptr,
    RewardCallback callback = {});

// The flights, started by the pop-ups. Five icons of the kind fly from `start` (a position on the
// fly pool's page) to the kind's counter on the menu bar, whatever the amount; nothing without a
// start point.
void RewardShowManager_FlyResToSelfPos(int resType, std::optional<engine::Vec2> start,
                                       int64_t amount);
// One icon of the item flies along a curve from `start` to the bag button; nothing for an item
// without a row.
void RewardShowManager_FlyItemToBagPos(int itemId, engine::Vec2 start);
