// The chat page "UI/Chat_Main". So far what the chat core and the menu bar's chat strip use:
// the selected tab, the page's showing and closing, the chat-token notification that starts the
// chat once per login, and the routing of every stored incoming message.
#pragma once

#include <string_view>

#include <string>

namespace qorex {
class CChatChannel;
class CChatMessage;
}  // namespace qorex

inline constexpr const char* kChatMainPage = "UI/Chat_Main";
// How long a red-envelope or rally mark stays on the strip, in seconds.
inline constexpr int kChatStripMarkSeconds = 30;

// The tab now selected (a channel tag; the world channel at load), and its setter, which redraws
// nothing.
int Chat_Main_GetActiveChannel();
void Chat_Main_SetActiveChannel(int channelTag);
// Shows the preloaded chat page on the selected tab; nothing when it was not preloaded.
void Chat_Main_OpenMainWindow();
// How often the page was asked to show since the module loaded.
int Chat_Main_GetOpenRequestCount();
// Closing the chat page: the strip places its panels around the tab last chosen.
void Chat_Main_CloseMainWindow();
// Routes a stored incoming message: translation when automatic, the private page's unread
// count, the tabs' red dots or the strip's red-envelope and rally marks (30 s), and the dirty
// flag of a public channel.
void Chat_Main_RecvMessage(qorex::CChatChannel* channel, qorex::CChatMessage* message);
// The per-frame loading of the open chat list (the chat window's work; none while no window).
void Chat_Main_DoEveryFrame();
// No per-frame loading until a window asks again.
void Chat_Main_ClearEveryFrameWork();

// ---- Start-up (chatmain/Startup.cpp) ----------------------------------------------------------
// CHAT_TOKEN_NTF: the login values stored, the once-per-login set-up, the rooms bound to the
// tabs, the connect request armed.
void Chat_Main_OnChatTokenNtf(const std::string& body);
// SYNC_CURRENT_RED_BAG: the red envelope's picture and price.
void Chat_Main_OnSyncRedBagInfo(const std::string& body);
void Chat_Main_InitLocalPrivateChatInfo(const std::string& ownJid);
void Chat_Main_InitLocalBlacklist();
// The kingdom room's address of the latest token ("" before one).
const std::string& Chat_Main_GetPublicChannelJid();
// The history folder of a user: the writable folder, the user id, "/".
std::string Chat_Main_HistoryFolder(int64_t userId);
// Registers the start-up's answer handlers (the module's load).
void Chat_Main_LoadStartup();
