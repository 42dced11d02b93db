// The native chat service handler: logs the player's chat address into the chat service, joins
// rooms, sends and receives messages and hands what arrives to the layer's named callbacks
// (`KZ_Chat_OnLoginResult`, `KZ_Chat_OnDisconnect`, `KZ_Chat_OnMessageReceived`) from `Pump`,
// which the host runs once a frame on the frame thread. It keeps the local conversation history,
// the blocked users and the private-chat records in the history folder (ChatLocalStore). What is
// sent while not logged in waits in a bounded queue and goes out after the next login; a room's
// history handed on at entry is marked "is_history" (with its "msg_id") and is not stored again;
// a message the service bounces is reported to the layer (`KZ_Chat_OnSendFailed`) by its id.
// The layer's queries (room members, the roster, history pages) and follows are answered through
// their callbacks from `Pump` too.
#pragma once

#include "qorex/CChatManager.h"
#include "qorex/ChatTransport.h"
#include "script/Registry.h"

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qorex {

class ChatLocalStore;

class CKZChatSdkHandler {
  public:
    static CKZChatSdkHandler* GetInstance();
    ~CKZChatSdkHandler();

    // Puts a transport in place of the XMPP one (tests); the old one is dropped unheard.
    void SetTransport(std::unique_ptr<ChatTransport> transport);
    ChatTransport* GetTransport() { return transport_.get(); }

    // Starts a login; its result comes through `KZ_Chat_OnLoginResult`. The game code, key and
    // version identify the game to the service and are not logged.
    void Login(const std::string& jid, const std::string& token, const std::string& nick,
               const std::string& host, int port, const std::string& game, const std::string& key,
               const std::string& version);
    void LoginOut();
    bool IsConnected() const { return connected_; }
    const std::string& OwnJid() const { return ownJid_; }

    // Enters a room once per connection; a room entered already is left alone.
    void JoinRoom(const std::string& room);
    void CreateGroup(const std::string& room, const std::string& title);
    // Sends a record made by the body codec ("to_jid", "chat_type", "content_type", "body");
    // while not logged in it waits (at most kMaxPending) for the next login. A sent private
    // message is kept in the history and handed back to the layer as received (its "msg_id" the
    // message's id), as the service returns room messages to their sender. False when nothing
    // was sent or queued (the queue is full, or no address).
    bool SendChatMessage(const QXProperty& record);
    // Sends a bounced message's body again under a new id, without a second echo; the new id,
    // "" when it could not go (not logged in).
    std::string Resend(const std::string& to, const std::string& chatType, const std::string& body);
    static constexpr size_t kMaxPending = 20;
    size_t PendingCount() const { return pending_.size(); }
    void ping_server(const std::string& room);

    // The history folder; the store there is opened at once (created when missing).
    void SetWritePath(const std::string& folder);
    void SetHistoryCleanup(int maxDays, int maxCount);
    // The newest `count` messages of a private conversation, oldest first, as received records.
    std::vector<std::unique_ptr<CChatMessage>> GetLastP2PChatMessage(const std::string& own,
                                                                     const std::string& peer,
                                                                     int count);
    // Reads backwards from `lastMsgId` (0: from the newest); oldest first.
    std::vector<std::unique_ptr<CChatMessage>> GetLocalHistory(const std::string& jid,
                                                               const std::string& chatType,
                                                               int64_t lastMsgId, int count);
    // Blocked users, by the entry's "jid".
    void BlockUser(const std::string& entry);
    void UnBlockUser(const std::string& entry);
    std::vector<std::string> LoadBlockedEntries();
    // The device's private-chat records of an own address.
    std::vector<std::unique_ptr<QXProperty>> LoadPrivateInfo(const std::string& own);
    void SavePrivateInfo(const std::string& own, const QXProperty& info);
    void DeletePrivateInfo(const std::string& own, const std::string& peer);
    // Forgets the stored history of a conversation, so a restart does not bring it back.
    void DeleteLocalHistory(const std::string& peer);
    // Forgets the kept history of a private conversation, so a deleted chat does not come back.
    void DeleteP2PHistory(const std::string& peer);

    // Queries: each answers through its named callback at the next pump.
    // The occupants of a room entered, as the room announced them ("name", "jid"); none for a
    // room not entered: `KZ_Chat_OnRequestGroupMembers`.
    void RequestGroupMembers(const std::string& room);
    // The account's roster at the service ("uid", "uname"); a contact that is no player's address
    // is left out: `KZ_Chat_OnRequestRosters`.
    void RequestRosters();
    // Following another player (a subscription at the service): the answer comes through
    // `KZ_Chat_OnFollowResult`. A player who asks to follow this one is answered by what
    // `KZ_Chat_OnAccessFollow` returns (no answer declines); `AckFollow` answers again.
    void FollowUser(const std::string& to);
    void UnFollowUser(const std::string& to);
    void AckFollow(const std::string& to, bool isAgree);
    // A page of the kept history of a room (`KZ_Chat_OnP2GHistoryMessage`) or of a private
    // conversation (`KZ_Chat_OnP2PHistoryMessage`) sent between two times ("YYYY-MM-DD
    // HH:MM:SS" of the device clock, UTC, both included): the newest `index` passed over, then up
    // to `count`, oldest first. A time that does not read answers an empty page.
    void GetP2GMessageHistory(const std::string& bg, const std::string& ed, const std::string& room,
                              int index, int count);
    void GetPersonalHistory(const std::string& peer, const std::string& bg, const std::string& ed,
                            int index, int count);
    // `GetLocalHistory`'s page, through `KZ_Chat_OnLocalHistoryMessage`.
    void RequestLocalHistory(const std::string& jid, const std::string& chatType, int64_t lastMsgId,
                             int count);
    // The handler logs its own lines from this level up: 0 info, 1 warning, 2 error, 3 fatal.
    // False, and nothing changed, for any other level.
    bool SetDebugLogLevel(int level);

    // One frame: moves the connection on and delivers what arrived. Never blocks.
    void Pump();

    // Back to the start of the process: logged out, store closed, XMPP transport.
    void reset();

  private:
    struct Pending {
        std::string to, chatType, body, id;
        std::string from;  // the own address when it was sent
    };
    CKZChatSdkHandler();
    std::unique_ptr<CChatMessage> receivedRecord(const ChatTransportEvent& event);
    std::string nextId();
    void transmit(const Pending& message);
    // Sends what waited for the room (or, with "", every private message that waited).
    void flushPending(const std::string& room);
    void historyPage(const std::string& peer, const std::string& chatType, const std::string& bg,
                     const std::string& ed, int index, int count);

    std::unique_ptr<ChatTransport> transport_;
    std::unique_ptr<ChatLocalStore> store_;
    std::string ownJid_;
    std::string nick_;
    std::set<std::string> joined_;
    std::vector<ChatTransportEvent> events_;
    std::vector<std::unique_ptr<CChatMessage>> echoes_;
    std::deque<Pending> pending_;
    std::vector<std::function<void()>> answers_;  // queries' answers, for the next pump
    std::string idPrefix_;
    long ids_ = 0;
    bool connected_ = false;
    bool loggingIn_ = false;
};

}  // namespace qorex

// Reached by name.
namespace byname {
inline const script::Fn<void(bool, std::string)> KZ_Chat_OnLoginResult{"KZ_Chat_OnLoginResult"};
inline const script::Fn<void()> KZ_Chat_OnDisconnect{"KZ_Chat_OnDisconnect"};
inline const script::Fn<void(std::unique_ptr<qorex::CChatMessage>&)> KZ_Chat_OnMessageReceived{
    "KZ_Chat_OnMessageReceived"};
// A message the service bounced: the address it was for and its id.
inline const script::Fn<void(std::string, std::string)> KZ_Chat_OnSendFailed{
    "KZ_Chat_OnSendFailed"};
// The queries' answers.
using ChatItems = std::vector<std::unique_ptr<qorex::QXProperty>>;
using ChatRecords = std::vector<std::unique_ptr<qorex::CChatMessage>>;
inline const script::Fn<void(ChatItems&)> KZ_Chat_OnRequestGroupMembers{
    "KZ_Chat_OnRequestGroupMembers"};
inline const script::Fn<void(ChatItems&)> KZ_Chat_OnRequestRosters{"KZ_Chat_OnRequestRosters"};
// Following: a player's answer to this one's follow, a player who asks to follow this one (true
// accepts), a player who stopped following this one.
inline const script::Fn<void(std::string, bool)> KZ_Chat_OnFollowResult{"KZ_Chat_OnFollowResult"};
inline const script::Fn<bool(std::string)> KZ_Chat_OnAccessFollow{"KZ_Chat_OnAccessFollow"};
inline const script::Fn<void(std::string)> KZ_Chat_OnUnFollowNotify{"KZ_Chat_OnUnFollowNotify"};
inline const script::Fn<void(ChatRecords&)> KZ_Chat_OnP2GHistoryMessage{
    "KZ_Chat_OnP2GHistoryMessage"};
inline const script::Fn<void(ChatRecords&)> KZ_Chat_OnP2PHistoryMessage{
    "KZ_Chat_OnP2PHistoryMessage"};
inline const script::Fn<void(ChatRecords&)> KZ_Chat_OnLocalHistoryMessage{
    "KZ_Chat_OnLocalHistoryMessage"};
}  // namespace byname
