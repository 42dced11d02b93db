// The alliance chests of `union/union`: the chest list and its page, opening a chest, and the red
// points that tell the player an unopened chest waits (main page entry and menu bar button).
#pragma once

#include "CProto.pb.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <string>
#include <vector>

inline constexpr const char* kUnionChestsPage = "UI/union_chests";

// Widgets of "UI/union_chests" the other modules and tests reach.
enum EUIUnionChests {
    EUIUnionChests_BackNode = 208,  // holds the back button 30
    EUIUnionChests_Back = 30,
    EUIUnionChests_Refresh = 433,
    EUIUnionChests_Level = 149,
    EUIUnionChests_Points = 248,
    EUIUnionChests_Bar = 247,
    EUIUnionChests_List = 108,
    EUIUnionChests_Empty = 1580,
    // In a row.
    EUIUnionChests_RowState = 434,
    EUIUnionChests_RowPicture = 909,
    EUIUnionChests_RowPoints = 263,
    EUIUnionChests_RowCountdown = 231,
    EUIUnionChests_RowOpen = 145,
};

// LIST_ALLIANCE_GIFT_REQ without the waiting page (the main page's chest entry: DropExpired false).
void Union_GuildChest();
void Union_GiftAck(const std::string& body);
void Union_ChestOpen(const std::vector<protocol::AllianceGiftInfo>& list);
void Union_ChestRefresh(const std::vector<protocol::AllianceGiftInfo>& list);
void Union_OpenGiftAck(const std::string& body);
void Union_ReceiveGiftNtf(const std::string& body);
void Union_GiftLevelNtf(const std::string& body);
bool Union_CheckChestRedPoint();
// The menu bar's alliance red point follows the unopened-chest mark.
void Union_CheckRedPoint();
// The player left the alliance: its chests are gone, and so are both red points.
void Union_ChestLeave();
const std::vector<protocol::AllianceGiftInfo>& Union_ChestList();

// Called by the module's load.
void Union_Chests_Load();

// Reached by name.
namespace byname {
inline const script::Fn<void()> Union_GuildChest{"Union_GuildChest"};
inline const script::Fn<bool()> Union_CheckChestRedPoint{"Union_CheckChestRedPoint"};
inline const script::Fn<void()> Union_CheckRedPoint{"Union_CheckRedPoint"};
inline const script::Fn<qorex::calls::PacketHandler> Union_GiftAck{"Union_GiftAck"};
inline const script::Fn<qorex::calls::PacketHandler> Union_ReceiveGiftNtf{"Union_ReceiveGiftNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Union_GiftLevelNtf{"Union_GiftLevelNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Union_OpenGiftAck{"Union_OpenGiftAck"};
}  // namespace byname
