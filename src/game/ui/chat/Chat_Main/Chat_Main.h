// The chat page "UI/Chat_Main": four tabs (kingdom, alliance, faith and the list of private
// chats), one chat window per public tab, the automatic-translation switch; the selected tab the
// menu bar's chat strip and the tutorial share with it, the learned keyboard height, the
// per-frame loading of messages into the visible window, the chat-token notification that
// starts the chat once per login, and the routing of every stored incoming message.
#pragma once

#include "game/names/Chat_Main_Names.h"

// How long a red-envelope or rally mark stays on the strip, in seconds.
inline constexpr int kChatStripMarkSeconds = 30;

// Widgets of "UI/Chat_Main".
inline constexpr int kChatMainBackPanel = 175;
inline constexpr int kChatMainBackButton = 30;
inline constexpr int kChatMainTitle = 1111;
inline constexpr int kChatMainSliderNode = 3301;
inline constexpr int kChatMainTranslateButton = 1652;
inline constexpr int kChatMainLogo = 670;
inline constexpr int kChatMainTabPanel = 163;
inline constexpr int kChatMainCustomPanel = 86;
inline constexpr int kChatMainRoomButton = 937;
inline constexpr int kChatMainSearchButton = 941;
inline constexpr int kChatMainCustomList = 936;
inline constexpr int kChatMainRowTemplate = 1188;
// Inside a custom-list row.
inline constexpr int kChatRowPrivate = 1189;
inline constexpr int kChatRowRoom = 1197;
inline constexpr int kChatRowHead = 1190;
inline constexpr int kChatRowName = 1192;
inline constexpr int kChatRowText = 1193;
inline constexpr int kChatRowButton = 1416;
inline constexpr int kChatRowDot = 1194;
inline constexpr int kChatRowCount = 1195;

// One tab: its channel tag and widgets.
struct ChatMainTab {
    int channelTag;
    int button;
    int label;
    int selected;
    int redDot;
};
inline constexpr ChatMainTab kChatMainTabs[] = {
    {1, 220, 222, 262, 111},
    {2, 351, 221, 349, 112},
    {3, 219, 935, 63, 114},
    {4, 1924, 1925, 1923, 1947},
};

// Per-frame statuses.
inline constexpr int kChatFrameDoNothing = 0;
inline constexpr int kChatFrameLoadNew = 1;
inline constexpr int kChatFrameLoadHistory = 2;
inline constexpr int kChatDefaultKeyboard = 512;
// The custom list's summaries: this many characters of the latest message.
inline constexpr int kChatCustomSummaryCharacters = 10;

// The tab now selected (a channel tag; the world channel at load), and its setter, which redraws
// nothing.
int Chat_Main_GetActiveChannel();
void Chat_Main_SetActiveChannel(int channelTag);
bool Chat_Main_IsPublicChatChannel(int channelTag);
// Creates the page hidden (once per login, from the main-city loading) and wires it.
void Chat_Main_PreInit();
// Shows the preloaded chat page on the selected tab; nothing when it was not preloaded.
void Chat_Main_OpenMainWindow();
// How often the page was asked to show since the module loaded.
int Chat_Main_GetOpenRequestCount();
// 1 while the page is shown.
int Chat_Main_GetOpenMark();
// The back button: windows hidden and trimmed, the switch written when toggled, page hidden.
void Chat_Main_CloseMainWindow();
void Chat_Main_RefreshChannelTabs();
void Chat_Main_RefreshCustomList();
void Chat_Main_SwitchChatChannel(int buttonTag);
void Chat_Main_RefreshActiveChannelList(bool force);
void Chat_Main_RefreshActiveChatWindow(bool force);
void Chat_Main_RefreshTitle();
// Button 1652: automatic translation on or off; the device record is written at close.
void Chat_Main_OnAutoTranslate();
// The learned keyboard height; 512 when none is learned and the default is asked for.
int Chat_Main_GetKeyboardHeight(bool useDefault);
// Learns the height once and keeps it in the device record.
void Chat_Main_SetKeyboardHeight(int height);
void Chat_Main_SetEveryFrameFlag(int status, int windowTag);
int Chat_Main_GetEveryFrameStatus();
int Chat_Main_GetEveryFrameWindow();
int Chat_Main_GetFrameLoadHistoryMsgBaseNum();
void Chat_Main_SetFrameLoadHistoryMsgBaseNum(int count);
// Routes a stored incoming message: translation when automatic, the private page's unread
// count, the tabs' red dots or the strip's red-envelope and rally marks (30 s), and the dirty
// flag of a public channel.
void Chat_Main_RecvMessage(qorex::CChatChannel* channel, qorex::CChatMessage* message);
// One step of the per-frame loading into the window it names.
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
