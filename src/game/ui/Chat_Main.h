// The chat page "UI/Chat_Main". So far what the menu bar's chat strip uses: the selected tab,
// the page's showing and closing, and the marks that an arriving public message puts up.
#pragma once

#include <string_view>

namespace qorex {
class CChatMessage;
}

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
// A public message that arrived while the chat page is closed: a red envelope or a rally puts
// its mark up for 30 s; every public message sets its channel's dirty bit.
void Chat_Main_RecvMessage(int channelTag, const qorex::CChatMessage* message);
