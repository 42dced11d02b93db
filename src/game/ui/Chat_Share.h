// Chat shares of map positions. So far the least the world map needs: the position shares to a
// public channel and the private-chat picker, kept (for the chat pages to come) as they are
// asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ChatShareRecord {
    int channelTag = 0;  // 0 for the private-chat picker
    std::string link;
    std::string message;
    int shareType = 0;
};

// Sends the message with the link as a position share into the public channel of the tag and
// shows the tip "LC_HINT_MailShare".
void Chat_Helper_ShareMapInfo2PublicChannel(int channelTag, const std::string& link,
                                            const std::string& message);
// Opens the picker of private chats for the share.
void Chat_Share_OpenWindow(const std::string& link, const std::string& message, int shareType);
const std::vector<ChatShareRecord>& Chat_Share_GetRecords();
// The number of the player's private chats (0 until the chat pages keep them).
int Chat_Share_PrivateChatCount();
void Chat_Share_SetPrivateChatCount(int count);

// Opens the private chat with a player; nothing for user id 0 or an empty name.
void Chat_Private_OpenWindow2(int64_t userId, const std::string& name, int iconId);
int64_t Chat_Private_GetLastPeer();
