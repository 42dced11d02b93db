// The chat service's client (module `Norvath/KZChat`): the life of the chat connection (login
// only in the main city or on the world map, rejoining rooms on a second token, back-off after a
// failed login or a broken connection, logout), the per-tick update the host calls, the message
// body codec, and the receive path that decodes, filters and stores what arrives.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/Registry.h"

namespace qorex {
class CChatMessage;
class CChatChannel;
}  // namespace qorex

// The game code given at login and used inside chat addresses.
inline constexpr const char* kChatGameCode = "vyr";
// The chat's settings file: the game key the service knows the game by, and the chat domain
// used when no own address is known yet.
inline constexpr const char* kChatSettingsFile = "assets/settings/ChatSettings.json";
// Back-off of the login after a failure or a broken connection.
inline constexpr int64_t kChatRetryFirstMs = 1000;
inline constexpr int64_t kChatRetryMaxMs = 60000;

// ---- Connection (KZChat.cpp) ----------------------------------------------------------------
// The per-tick update: connects on an armed request (or when a retry is due) in the game, then,
// logged in, once a second runs the translation pool, the menu bar's chat strip and the marks'
// expiry, and on the other ticks the chat page's per-frame loading.
void KZ_Chat_OnUpdate();
// The login's result: success sets the status logged-in and joins the rooms; a failure keeps
// it logged-out and schedules the next attempt (1 s doubling to 60 s; reset on success).
void KZ_Chat_OnLoginResult(bool isSuccess, const std::string& err);
// The connection broke: the room messages are cleared and a login follows with the back-off.
void KZ_Chat_OnDisconnect();
void KZ_Chat_OnPingChannelMsg();
void KZ_Chat_OnFakePingMsg(const std::string& toJid);

void KZ_Chat_DoLogin();
void KZ_Chat_DoLoginOut();
void KZ_Chat_DoInitKZChatGroupList();
void KZ_Chat_DoCreateRoom(const std::string& roomId, const std::string& title);
void KZ_Chat_DoSetWritePath(const std::string& ignored);
void KZ_Chat_DoSetHistoryCleanup(int maxDays, int maxCount);
void KZ_Chat_DoBlockUser(const std::string& entry);
void KZ_Chat_DoUnBlockUser(const std::string& entry);
// The blocked entries the device keeps, or nothing when none are stored.
std::optional<std::vector<std::string>> KZ_Chat_DoGetLocalBlockList();

// The delay before the next login attempt (0 while none is scheduled), and its due time on the
// device clock in ms.
int64_t KZChat_GetRetryDelayMs();
int64_t KZChat_GetRetryAtMs();
// Whether the chat service is logged in (the chat store's status), and its setter for pages
// that fake a login in tests.
bool KZChat_IsLoggedIn();
void KZChat_SetLoggedIn(bool loggedIn);
// "gateway|vyr|<user id>@<domain>": the domain of the own address, else of the settings file.
std::string KZChat_AddressOf(int64_t userId);

// ---- Queries, following and the translator (KZChat_Forward.cpp) -----------------------------
// Each returns at once; its answer comes through the handler's callback of that query at the next
// frame (`KZ_Chat_OnRequestGroupMembers`, `..._OnRequestRosters`, `..._OnP2GHistoryMessage`,
// `..._OnP2PHistoryMessage`, `..._OnLocalHistoryMessage`, `KZ_Chat_OnTranslatorResult`), which
// the client takes and does nothing with. Times are "YYYY-MM-DD HH:MM:SS" (device clock, UTC).
void KZ_Chat_DoRequestGroupMembers(const std::string& grpName);
void KZ_Chat_DoRequestRosters();
// Following another player: its answer comes through `KZ_Chat_OnFollowResult`. The client
// answers no one who asks to follow the player, so every such request is declined.
void KZ_Chat_DoFollowUser(const std::string& toCid);
void KZ_Chat_DoUnFollowUser(const std::string& toCid);
void KZ_Chat_DoAckFollow(const std::string& toCid, bool isAgree);
void KZ_Chat_DoGetGroupHistory(const std::string& jid, const std::string& bg, const std::string& ed,
                               int index, int ct);
void KZ_Chat_DoGetPersonalHistory(const std::string& jid, const std::string& bg,
                                  const std::string& ed, int index, int ct);
void KZ_Chat_DoGetLocalHistory(const std::string& jid, const std::string& chatType,
                               int64_t lastMsgId, int count);
// Translates through the game's translation service (the portal's); the answer is
// (success, text, `userdata`, the detected source language).
void KZ_Chat_DoTranslator(const std::string& sl, const std::string& dl, const std::string& txt,
                          const std::string& userdata);
// The handler's own log lines from `level` up: 0 info, 1 warning, 2 error, 3 fatal.
void KZ_Chat_DoSetLogLevel(int level);
// Defines the queries' answers (at the module's load).
void KZChat_DefineQueryAnswers();

// ---- Body codec (KZChat_Codec.cpp) -----------------------------------------------------------
// An outgoing record: routing fields and the ordered JSON body; nothing without a chat store.
std::unique_ptr<qorex::CChatMessage> KZ_Chat_DoCreateMessage(
    const std::string& toJid, const std::string& chatType, const std::string& contentType,
    const std::string& content, const std::string& subject, int msgType);
// Sends through the handler; a muted player gets the mute tip and nothing is sent. True when
// the record was sent or waits for the next login; false (with a tip) when it cannot.
bool KZ_Chat_DoSendMessage(const std::string& toJid, const std::string& chatType,
                           const std::string& contentType, const std::string& content,
                           const std::string& subject, int msgType);
bool KZ_Chat_DoSendP2PTextMessage(const std::string& toCid, const std::string& body,
                                  const std::string& subject, int msgType);
bool KZ_Chat_DoSendP2GTextMessage(const std::string& toGcid, const std::string& body,
                                  const std::string& subject, int msgType);
// The alliance's recruit card to a player, privately; false when that player is blocked.
bool Chat_PrivateRecruitMsg(int64_t recvUid);
// Decodes a received record's body into its typed fields; false when it is not a usable
// message. The sender the body declares must be the one the service authenticated
// ("from_jid"), both by address and by user id.
bool KZ_Chat_ParseMessage(qorex::CChatMessage& message);

// ---- Receive path (KZChat_Receive.cpp) -------------------------------------------------------
// Every received message, by name from the handler: decoded, dropped when its sender is
// blocked, stored in its room or private channel and routed to the pages.
void KZ_Chat_OnMessageReceived(std::unique_ptr<qorex::CChatMessage>& message);
// Stores a room message in its bound channel; (stored, channel).
qorex::CChatChannel* KZ_Chat_OnReceivedP2GMessage(std::unique_ptr<qorex::CChatMessage>& message,
                                                  qorex::CChatMessage** kept);
// The service bounced the message `id` sent to `jid`: its bubble is marked failed.
void KZ_Chat_OnSendFailed(const std::string& jid, const std::string& id);
// Sends a message marked failed again; false when it is not failed or chat is not logged in.
bool KZ_Chat_ResendFailedMessage(const std::string& jid, int localId);
qorex::CChatChannel* KZ_Chat_OnReceivedP2PMessage(std::unique_ptr<qorex::CChatMessage>& message,
                                                  const std::string& peer,
                                                  qorex::CChatMessage** kept);

// ---- Blocked users (KZChat_Blacklist.cpp) ----------------------------------------------------
// The blocked users, oldest first: JSON texts with "jid", "name", "headIcon" and "time". Emptied
// when the module loads; filled from the device at chat start.
std::vector<std::string>& g_blacklist();
// Drops the entry with that chat address and tells the chat service to unblock the user,
// handing it the stored entry; nothing when the address is not listed.
void OnRemoveBlockUser(std::string_view jid);

// Reached by name.
namespace byname {
inline const script::Fn<void()> KZ_Chat_OnPingChannelMsg{"KZ_Chat_OnPingChannelMsg"};
inline const script::Fn<void(std::string)> KZ_Chat_OnFakePingMsg{"KZ_Chat_OnFakePingMsg"};
inline const script::Fn<void(bool, std::string, std::string, std::string)>
    KZ_Chat_OnTranslatorResult{"KZ_Chat_OnTranslatorResult"};
}  // namespace byname
