// The chat helper: the head pictures of other players, fetched once through the native
// head-icon cache and shown by the chat pages, the world-map pages and the labels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/Enum/const.h"  // channel tags and message body kinds

// The picture address of an avatar text: for "facebook|address|stamp" (three or more parts) the
// second and third parts joined by "|"; the empty text for anything else.
std::string Chat_Helper_GetFormattedIconUrl(std::string_view avatar);

// What a picture text asks the cache to fetch: the address and the file name the picture is kept
// under inside the cache's folder.
struct HeadIconRequest {
    std::string address;
    std::string fileName;
};
// The request for a user's picture text ("address|...|stamp"): the first part is the address,
// the user id, "_" and the last part the file name. Nothing for fewer than two parts, and
// nothing for a text that would make the file name anything but a plain name inside the
// folder or the address anything but an http(s) address: the text comes from other players.
std::optional<HeadIconRequest> Chat_Helper_MakeIconRequest(int64_t userId,
                                                           std::string_view picture);

// Starts fetching a user's picture into the head-icon cache; nothing without the cache or for a
// text that makes no request.
void Chat_Helper_GetIcon(int64_t userId, std::string_view picture);
// True when the cache holds the user's picture ready to show.
bool Chat_Helper_GetIconTextureReady(int64_t userId);
// The user's cached picture, as a texture name an image view loads; "" when there is none.
std::string Chat_Helper_GetIconTexture(int64_t userId);

// ---------------------------------------------------------------------------------------------
// What the menu bar's chat strip reads of the chat: the public channels' dirty flag and the
// one-line summary of a channel's latest message.

namespace qorex {
class CChatChannel;
class CChatMessage;
}  // namespace qorex

// The dirty flag of the native chat manager: bit 2^(i-1) for public channel i.
void Chat_Helper_SetDirtyFlag(int channelTag);
int Chat_Helper_GetDirtyFlag();
void Chat_Helper_ResetDirtyFlag();

// The sender's display name: "(abbr)name" with an alliance abbreviation, else the name; "" for
// no message.
std::string Chat_Helper_GetChatMessageSenderName(const qorex::CChatMessage* message);
// The message's translation (or, when that is empty, its text) cut to its first 60 characters,
// with "..." when the text is 60 bytes or longer.
std::string Chat_Helper_GetChatSimpleStr(const qorex::CChatMessage* message, bool useTranslation);

struct ChatLatestMessage {
    std::string senderName;
    std::string summary;
    int senderIcon = -1;
    const qorex::CChatMessage* message = nullptr;
};
// The channel's latest message as the strip shows it; empty texts and icon -1 without one.
ChatLatestMessage Chat_Helper_GetLatestMessageText(const qorex::CChatChannel* channel);

// After a translation arrived: when the tag is a public channel and the message is its latest,
// the strip's panel of that channel shows the translated line.
void Chat_Helper_UpdateChatWindowWithTranslate(int channelTag, std::string_view jid,
                                               const qorex::CChatMessage* message);
