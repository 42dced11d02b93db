// A channel's chat window. So far the least the chat core and the menu bar's chat strip rely
// on: opening a window takes its red-envelope mark off the strip, and a window's message list
// can be emptied.
#pragma once

namespace engine {
class Node;
}

// The message list inside a chat window node.
inline constexpr int kChatWindowMessageList = 110;

// A channel's window opens: a red-envelope mark of that channel is cleared and hidden.
void Chat_Window_Open(int channelTag);
// Empties the window's message list; nothing for an absent node or list.
void Chat_Window_ClearListView(engine::Node* window);
