// The private chat page "UI/Chat_Private" (one conversation at a time, in the chat window
// registered under the custom tab), its options pop-up "UI/Chat_Misc" and the share picker
// "UI/Chat_share" that sends a map position or a battle report into a private chat.
#pragma once

#include "game/names/Chat_Private_Names.h"

inline constexpr const char* kChatMiscPage = "UI/Chat_Misc";
inline constexpr const char* kChatSharePage = "UI/Chat_share";
// Widgets of "UI/Chat_Private".
inline constexpr int kChatPrivateBackPanel = 175;
inline constexpr int kChatPrivateBackButton = 30;
inline constexpr int kChatPrivateTitle = 1821;
inline constexpr int kChatPrivateOptions = 857;
// Widgets of "UI/Chat_Misc".
inline constexpr int kChatMiscHead = 110;
inline constexpr int kChatMiscName = 84;
inline constexpr int kChatMiscBack = 258;
inline constexpr int kChatMiscButtons[] = {1054, 1057, 1059, 1061};
inline constexpr int kChatMiscLabels[] = {1056, 1058, 1060, 1062};
// Widgets of "UI/Chat_share".
inline constexpr int kChatShareList = 936;
inline constexpr int kChatShareRow = 1189;
inline constexpr int kChatShareRowHead = 1190;
inline constexpr int kChatShareRowName = 1192;
inline constexpr int kChatShareRowButton = 1416;
inline constexpr int kChatShareRowLabel = 2428;
// The icon id a private chat opened without one gets.
inline constexpr int kChatPrivateDefaultIcon = 2;

// Opens the private page on that peer; a request while one is open only closes it.
void Chat_Private_OpenWindow(const std::string& jid, const std::string& name, int iconId);
// By user id (map and alliance pages): nothing for id 0 or an empty name; the own id gets a tip.
void Chat_Private_OpenWindow2(int64_t userId, const std::string& name, int iconId);
void Chat_Private_CloseWindow();
// The shown private chat: its change time made now, so it leads the lists from their next
// rebuild.
void Chat_Private_Pin(int index);
// Deletes the shown private chat: its record, its channel and its kept history.
void Chat_Private_Delete(int index);
void Chat_Private_OnOptions();

// One action of the options pop-up: run with the pop-up's index.
using ChatMiscAction = std::function<void(int index)>;
struct ChatMiscOption {
    ChatMiscAction action;
    std::string labelKey;
};
// Opens the pop-up with up to four actions (buttons 1 and 2 always disabled).
void Chat_Misc_Create(int index, int headIcon, const std::string& name,
                      const ChatMiscOption (&options)[4]);
void Chat_Misc_Close();

// Opens the picker of private chats for a share of that type.
void Chat_Share_OpenWindow(const std::string& link, const std::string& message, int shareType);
void Chat_Share_CloseWindow();
