// Chat shares of map positions into a public channel, and what the world map and the battle
// report read of the share picker (its requests kept in order, the number of private chats).
#pragma once

#include "game/names/Chat_Share_Names.h"

#include "game/ui/chat/Chat_Private.h"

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
// The shares asked for since the module loaded, oldest first.
const std::vector<ChatShareRecord>& Chat_Share_GetRecords();
void Chat_Share_AddRecord(ChatShareRecord record);
// The number of the player's private chats: the chat store's, or the count a page was told when
// that is larger (pages shown before the chat starts).
int Chat_Share_PrivateChatCount();
void Chat_Share_SetPrivateChatCount(int count);
