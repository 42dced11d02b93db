// The chat-room list page "UI/ChatRoom_Main": the rooms the chat service offers to everyone, in
// rows of two, and the creation of a room.
#pragma once

#include <cstdint>

#include "script/Registry.h"

inline constexpr const char* kChatRoomPage = "UI/ChatRoom_Main";
inline constexpr int kChatRoomCreateButton = 2021;
inline constexpr int kChatRoomCreateLabel = 382;
inline constexpr int kChatRoomList = 943;
inline constexpr int kChatRoomHeading = 371;
inline constexpr int kChatRoomHeadingText = 376;
inline constexpr int kChatRoomRow = 372;
inline constexpr int kChatRoomLeftCell = 374;
inline constexpr int kChatRoomRightCell = 379;

void ChatRoom_Main_OpenWidown();
void ChatRoom_Main_RefreshChatRoomList();
void ChatRoom_Main_OnCreateNewChatRoom();
void ChatRoom_Main_OnBackBtnClick();
// The seed of a new room's number: the last six digits of the clock's second, reversed.
uint32_t ChatRoom_Main_Seed(int64_t epochSecond);

// Reached by name.
namespace byname {
inline const script::Fn<void()> ChatRoom_Main_OpenWidown{"ChatRoom_Main_OpenWidown"};
}  // namespace byname
