// The chat-window registry: one window record per channel tag (its address once the chat
// service has bound it) and the expiries of the chat strip's marks (epoch seconds, 0 for none).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct ChatWindowInfo {
    std::string jid;               // the channel's address, empty until bound
    int64_t redBagExpiredSec = 0;  // the red-envelope mark's expiry on the strip
};

// The record of channel tag 1 to 4, or nullptr for any other tag.
ChatWindowInfo* ChatWindowManager_GetChatWindowInfo(int channelTag);
// Binds a channel tag to its address; nothing for a tag out of range.
void ChatWindowManager_SetChatWindowJid(int channelTag, std::string_view jid);

// The rally mark's expiry; the setter takes seconds from now, 0 clearing it.
int64_t ChatWindowManager_GetRallyFlagExpirdSec();
void ChatWindowManager_SetRallyFlagExpirdSec(int64_t seconds);
// The epoch second now, on the client clock.
int64_t ChatWindowManager_NowSec();
