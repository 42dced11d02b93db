// The chat model helpers (module `ChatHelper`): channels and their binding to the tabs, the
// blacklist, the registry of private chats, the mute test, tab counts and the menu bar's dirty
// flags, the logout and reconnect resets; the markup of messages and their one-line summaries;
// sending typed text and shares; and the head pictures of other players through the native
// head-icon cache.
#pragma once

#include "game/names/ChatHelper_Names.h"

#include "game/Enum/const.h"  // channel tags and message body kinds

// ---- Head icons (ChatHelper.cpp) -------------------------------------------------------------
// The stored form of a server-form avatar ("facebook|address|stamp"): "address|stamp"; "" for
// anything else.
std::string Chat_Helper_GetFormattedIconUrl(std::string_view avatar);
struct HeadIconRequest {
    std::string address;
    std::string fileName;
};
// The request for a stored-form avatar: the first piece is the address, "<user id>_<stamp>" the
// file name. Refused (nothing, logged) unless the stamp is decimal digits and the address is
// https (http only to a loopback host): the text comes from other players.
std::optional<HeadIconRequest> Chat_Helper_MakeIconRequest(int64_t userId,
                                                           std::string_view picture);
// Sets the cache up: the icon folder (created), its files learnt, at most 50 pictures.
void Chat_Helper_CreateIconFileNameMap();
void Chat_Helper_GetIcon(int64_t userId, std::string_view picture);
bool Chat_Helper_GetIconTextureReady(int64_t userId);
std::string Chat_Helper_GetIconTexture(int64_t userId);
// A user's picture became ready: the open public chat lists show it in that user's bubbles.
void OnRefreshChatList(int64_t userId);

// ---- Channels and local state (ChatHelper/Channels.cpp) --------------------------------------
qorex::CChatChannel* Chat_Helper_GetChatChannel(std::string_view jid);
// (is new, channel): an address with a channel gives that one, whatever its tag and type.
std::pair<bool, qorex::CChatChannel*> Chat_Helper_AllocChatChannel(int tag, std::string_view jid,
                                                                   int type, int maxMessages);
void Chat_Helper_DeleteChatChannel(std::string_view jid);
// Binds a public tab to a room: the same address keeps the channel and its messages, another
// one drops the old channel first.
void Chat_Helper_BindPublicChatChannel(int tag, std::string_view jid);
void Chat_Helper_UnBindPublicChatchannel(int tag);

// The blacklist, matched by each entry's "jid": (found, position from 1).
std::pair<bool, int> Chat_Helper_FindJidInBlacklist(std::string_view jid);
bool Chat_Helper_AddBlockUser(const std::string& entry, std::string_view jid);
std::optional<std::string> Chat_Helper_RemoveBlockUser(std::string_view jid);

// The private-chat registry. Change times ("chgTime") are milliseconds of server time.
qorex::CChatChannel* Chat_Helper_RegistPrivateChatInfo(std::string_view jid, std::string_view nick,
                                                       int icon, std::optional<int64_t> chgTime);
void Chat_Helper_SyncPrivateChannelInfo(qorex::CChatChannel* channel, std::string_view jid,
                                        std::string_view nick, int icon, int64_t chgTime);
bool Chat_Helper_SyncCustomChannelStringInfo(qorex::CChatChannel* channel, std::string_view key,
                                             std::string_view value);
bool Chat_Helper_SyncCustomChannelIntInfo(qorex::CChatChannel* channel, std::string_view key,
                                          int64_t value);
struct ChatSenderInfo {
    bool ok = false;
    std::string name;
    std::string jid;
    int icon = 0;
    std::string recvTime;
};
ChatSenderInfo Chat_Helper_GetSenderInfo(const qorex::CChatMessage* message);

// (muted, mute end in server ms).
std::pair<bool, int64_t> Chat_Helper_GetAccountMuteStatus();
void Chat_Helper_ResetTabNewMessage(int tag);
int Chat_Helper_GetTabNewMessage(int tag);
// The dirty flag of the public channels: bit 2^(tag-1) per public tag that received a message.
void Chat_Helper_SetDirtyFlag(int channelTag);
int Chat_Helper_GetDirtyFlag();
void Chat_Helper_ResetDirtyFlag();
// Game logout: chat service out, chat store reset, window registry rebuilt.
void Chat_Helper_DoLogOut();
// The game session ended or reconnects: chat service out, room messages cleared, status logged
// out, a chat token not yet used dropped (the next login brings one); the tabs stay bound.
void Chat_Helper_ReconnectWhileGSDisConnect();
// Before logging in again: window lists emptied, room messages cleared.
void Chat_Helper_ResetDataForReconnectChatServer();

// ---- Markup and summaries (ChatHelper/Messages.cpp) ------------------------------------------
inline constexpr int kChatEmojiCount = 36;
inline constexpr int kChatSummaryCharacters = 60;
std::string Chat_Helper_GetChatMessageSenderName(const qorex::CChatMessage* message);
std::string Chat_Helper_GetChatTextMessage(const qorex::CChatMessage* message, bool useTranslation);
bool Chat_Helper_IsMyChatMessage(const qorex::CChatMessage* message);
bool Chat_Helper_IsAllEmojiMessage(const qorex::CChatMessage* message);
// Rich-text markup escapes: a peer's text cannot open an image piece or a coloured run.
std::string Chat_Helper_EscapeRichText(std::string_view text);
// The (escaped) text with its emoji tags as pictures.
std::string Chat_Helper_CovertToRichTextString(std::string_view text, int size);
std::string Chat_Helper_ConvertToHyperPosTextString(const qorex::CChatMessage* message,
                                                    std::string_view text, int size);
std::string Chat_Helper_ConvertToHyperMailTextString(const qorex::CChatMessage* message,
                                                     std::string_view text, int size);
std::string Chat_Helper_ConvertToRecallTextString(const qorex::CChatMessage* message,
                                                  std::string_view text, int size);
std::string Chat_Helper_ConvertToAsRecruitTextString(const qorex::CChatMessage* message,
                                                     std::string_view text, int size);
std::string Chat_Helper_ConvertToRedbagSimpleTextString(const qorex::CChatMessage* message,
                                                        std::string_view text, int size);
std::string Chat_Helper_GetTextMessageStrAsRichTextFormat(const qorex::CChatMessage* message,
                                                          bool useTranslation);
// The one-line summary: the first N characters (UTF-8), a cut-off emoji tag removed, "..."
// when the text has N characters or more, then the kind's markup at icon size 20.
std::string Chat_Helper_GetChatSimpleStr(const qorex::CChatMessage* message, bool useTranslation,
                                         int maxCharacters = kChatSummaryCharacters);
struct ChatLatestMessage {
    std::string senderName;
    std::string summary;
    int senderIcon = -1;
    const qorex::CChatMessage* message = nullptr;
};
ChatLatestMessage Chat_Helper_GetLatestMessageText(const qorex::CChatChannel* channel,
                                                   int maxCharacters = kChatSummaryCharacters);

// ---- Sending and sharing (ChatHelper/Send.cpp) -----------------------------------------------
// The longest text that may be sent, in bytes of UTF-8.
inline constexpr size_t MAX_MESSAGE_SIZE = 200;
// Sends typed text into the channel of the address (or queues it while chat reconnects). False
// when it was refused (empty: tip "LC_POPBOX_Chat_Empty"; over 200 characters, counted as the
// box counts them: tip "LC_POPBOX_Chat_text"; muted; too much waiting) or nothing was sent (no
// channel for the address), so the caller keeps the text in the edit box and the press does not
// count as a send.
bool Chat_Helper_SendTextMessage(std::string_view jid, std::string_view text);
// Shares into the room bound to a public tab (one tip "LC_HINT_MailShare"); false, with nothing
// sent, for an unbound tab.
bool Chat_Helper_SharePublic(int tag, const std::string& shareData, const std::string& text,
                             int bodyType);
void Chat_Helper_ShareMail2PublicChannel(int tag, const std::string& shareData,
                                         const std::string& text);
void Chat_Helper_ShareMapInfo2Private(const std::string& jid, const std::string& shareData,
                                      const std::string& text);
void Chat_Helper_ShareMailInfo2Private(const std::string& jid, const std::string& shareData,
                                       const std::string& text);
bool Chat_Helper_IsAutoTranslateOpen();
// Queues the message for translation (the pool, by name); false when none was queued.
bool Chat_Helper_DoTranslation(int tag, std::string_view jid, qorex::CChatMessage* message);
// A stored translation reached a message: the strip shows it for a public channel's newest.
void Chat_Helper_UpdateChatWindowWithTranslate(int channelTag, std::string_view jid,
                                               const qorex::CChatMessage* message);
std::string Chat_Helper_GetRedBagInfoFromChatMessage(const qorex::CChatMessage* message);
// The red envelope that can be sent now: its picture ("ui_button_redbag.png" until the server
// names one) and diamond price (500 until the server names one, -1 standing for none).
struct ChatRedBagOffer {
    std::string image;
    int price = 0;
};
ChatRedBagOffer Chat_Helper_GetCurRedBagInfo();
