// Red envelopes of the public chats: sending one (an item 599 while the player owns any, else
// diamonds), the cost display of the emoji panel's send area, grabbing a share with its opening
// effect and reward, and the list of who grabbed what.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/Enum/const.h"  // the grab results
#include "game/UISystem/RewardShowManager.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

namespace engine {
class Node;
}
namespace protocol {
class ProGetDetail;
class GetRedBagAck;
}  // namespace protocol

inline constexpr int kRedBagItemId = 599;
inline constexpr const char* kRedBagShowPage = "UI/UI_Reward_RedBag_Show";
inline constexpr const char* kRedBagEffectFile = "UI_OpenGift.bin";
// When the opening effect reaches the moment its reward shows, in seconds.
inline constexpr double kRedBagHitSeconds = 0.8;
// The send area inside a window's emoji panel.
inline constexpr int kRedBagEmojiPanel = 126;
inline constexpr int kRedBagSendButton = 230;
inline constexpr int kRedBagSendIcon = 229;
inline constexpr int kRedBagDescription = 232;
inline constexpr int kRedBagDiamondImage = 143;
inline constexpr int kRedBagItemImage = 29600;
inline constexpr int kRedBagCostText = 283;

// What one grab gave, as last evaluated.
struct RedBagReward {
    std::vector<RewardItem> items;
    RewardResTable res;
    bool empty() const { return items.empty() && res.empty(); }
};

void Chat_Window_SendRedBagReq(const std::string& jid);
void Chat_Window_SendRedBagAck(const std::string& body);
void Chat_Window_GetRedBagReq(int id);
void Chat_Window_GetRedBagAck(const std::string& body);
// Evaluates one grab into the kept reward: items when it has any, else the five resources (a
// later entry of a type replaces the shown amount, the total counts both). The total, 0 when
// nothing counted.
int64_t Chat_Window_GetRedBagAward(const protocol::ProGetDetail& detail);
const RedBagReward& Chat_Window_GetRedBagKeptReward();
void Chat_Window_ShowRedBagRewardItem(const protocol::GetRedBagAck& answer);
// The effect's hit moment: the reward evaluated when that effect started.
void Chat_Window_RedBagRewardShowCb();
void Chat_Window_ShowRedBagInfoList(const protocol::GetRedBagAck& answer);
// The cost display of the active public window whose emoji panel is shown.
void Chat_Window_RefreshRedBagCostInfo();
void RefreshRedBagCostInfo(engine::Node* window);
// Sets up the send area of a window's emoji panel: shown in a public window only, its button
// sending into `jid`.
void Chat_Window_InitRedBagSendArea(engine::Node* window, bool maySend, const std::string& jid);

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::PacketHandler> Chat_Window_SendRedBagAck{
    "Chat_Window_SendRedBagAck"};
inline const script::Fn<qorex::calls::PacketHandler> Chat_Window_GetRedBagAck{
    "Chat_Window_GetRedBagAck"};
inline const script::Fn<void(const std::string&)> Chat_Window_SendRedBagReq{
    "Chat_Window_SendRedBagReq"};
inline const script::Fn<void(int)> Chat_Window_GetRedBagReq{"Chat_Window_GetRedBagReq"};
inline const script::Fn<void()> Chat_Window_RedBagRewardShowCb{"Chat_Window_RedBagRewardShowCb"};
inline const script::Fn<void()> Chat_Window_RefreshRedBagCostInfo{
    "Chat_Window_RefreshRedBagCostInfo"};
inline const script::Fn<void(engine::Node*)> RefreshRedBagCostInfo{"RefreshRedBagCostInfo"};
inline const script::Fn<void(engine::Node*, bool, const std::string&)>
    Chat_Window_InitRedBagSendArea{"Chat_Window_InitRedBagSendArea"};
}  // namespace byname
