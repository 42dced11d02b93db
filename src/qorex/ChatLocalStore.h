// The chat service handler's local store: one SQLite file in the history folder with the
// conversations (messages per peer or room, by a growing id), the blocked users and the
// private-chat records. Every value goes in through bound parameters; nothing a peer sends
// becomes SQL. History is bounded by age (days) and by count per conversation. Messages are
// written in one transaction per frame (WAL, no sync on commit), never one by one; a write that
// fails keeps them, and they are written again a moment later.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace qorex {

struct StoredChatMessage {
    int64_t id = 0;
    std::string peer;      // the other player, or the room
    std::string chatType;  // "P2P" or "P2G"
    std::string sender;    // the authenticated sender's address
    std::string toJid;
    std::string body;
    int64_t timeSec = 0;  // device clock, whole seconds
};

struct StoredPrivateInfo {
    std::string jid;
    std::string nick;
    int icon = 0;
    int64_t chgTime = -1;
};

class ChatLocalStore {
  public:
    // Opens (creating when missing) "chat.sqlite" in `folder`; nothing when it cannot be. A
    // damaged file is moved aside and a fresh one made; a file another process holds is waited
    // for `busyMs` (at open and at each write) before the store gives up.
    static constexpr int kBusyMs = 2000;
    static std::unique_ptr<ChatLocalStore> Open(const std::string& folder, int busyMs = kBusyMs);
    // After a failed write the kept messages are written again this much later; at most this
    // many (the newest) wait meanwhile.
    static constexpr double kRetrySeconds = 1.0;
    static constexpr int kPendingMax = 2000;
    ~ChatLocalStore();

    void SetCleanup(int maxDays, int maxCount);
    // Appends a message and applies the clean-up to its conversation; `nowSec` is the clock.
    // The message is kept until the end of the frame and written then with the frame's others;
    // reading or deleting messages writes the kept ones first.
    void AddMessage(const StoredChatMessage& message, int64_t nowSec);
    // Writes the kept messages now, in one transaction, with one clean-up per conversation; when
    // the write fails they stay kept and a retry is scheduled.
    void Flush();
    // Up to `count` messages of a conversation older than `beforeId` (0: from the newest),
    // oldest first.
    std::vector<StoredChatMessage> Messages(const std::string& peer, const std::string& chatType,
                                            int64_t beforeId, int count, int64_t nowSec);
    // A page of a conversation's messages sent from `fromSec` to `toSec` (both included): `skip`
    // of the newest passed over, then up to `count`, oldest first.
    std::vector<StoredChatMessage> Between(const std::string& peer, const std::string& chatType,
                                           int64_t fromSec, int64_t toSec, int skip, int count,
                                           int64_t nowSec);

    // Forgets every stored message of one conversation (a blocked peer's).
    void DeleteMessages(const std::string& peer);
    void Block(const std::string& jid, const std::string& entry);
    void Unblock(const std::string& jid);
    // The blocked entries in the order they were blocked.
    std::vector<std::string> Blocked();

    void SavePrivate(const std::string& owner, const StoredPrivateInfo& info);
    void DeletePrivate(const std::string& owner, const std::string& jid);
    std::vector<StoredPrivateInfo> Privates(const std::string& owner);
    // Forgets every kept message of one conversation.
    void DeleteMessages(const std::string& peer, const std::string& chatType);

  private:
    explicit ChatLocalStore(sqlite3* db) : db_(db) {}
    bool prune(const std::string& peer, const std::string& chatType);
    sqlite3* db_;
    int maxDays_ = 1;
    int maxCount_ = 500;
    std::vector<StoredChatMessage> pending_;
    int64_t pendingNowSec_ = 0;
    int64_t flushSchedule_ = 0;  // the engine's schedule that writes at the frame's end
    int failedFlushes_ = 0;      // in a row; the first is logged
};

}  // namespace qorex
