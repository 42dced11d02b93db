// The chat history, block list and private-chat records in SQLite.
#include "qorex/ChatLocalStore.h"

#include "engine/Director.h"
#include "qorex/ChatBodyBound.h"
#include "script/Clock.h"
#include "script/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

namespace qorex {
namespace {

// A prepared statement, finalised when it goes.
class Stmt {
  public:
    // A refused statement leaves stmt_ null: bind then does nothing, and step and run return
    // false, so a chain of calls needs no check in between. text and integer have no such guard
    // and are read only after step has returned true.
    Stmt(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            script::log().warn("chat store: statement refused: {}", sqlite3_errmsg(db));
            stmt_ = nullptr;
        }
    }
    ~Stmt() { sqlite3_finalize(stmt_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    explicit operator bool() const { return stmt_ != nullptr; }
    // Parameters count from 1, while the columns of text and integer count from 0.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go before the statement
    // runs.
    Stmt& bind(int i, const std::string& v) {
        if (stmt_)
            sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& bind(int i, int64_t v) {
        if (stmt_) sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    // The end of the rows and an error both read as false.
    bool step() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    // For statements that give no rows: only SQLITE_DONE counts as success.
    bool run() {
        if (stmt_ && sqlite3_step(stmt_) == SQLITE_DONE) return true;
        if (stmt_)
            script::log().warn("chat store: write failed: {}",
                               sqlite3_errmsg(sqlite3_db_handle(stmt_)));
        return false;
    }
    // A NULL column reads as an empty string. The length is asked after the text, so it is the
    // byte count of that same text form.
    std::string text(int col) const {
        const auto* p = sqlite3_column_text(stmt_, col);
        return p ? std::string(reinterpret_cast<const char*>(p),
                               static_cast<size_t>(sqlite3_column_bytes(stmt_, col)))
                 : std::string();
    }
    int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The rows of a query that reads id, sender, to_jid, body and time_sec newest first, oldest first.
std::vector<StoredChatMessage> oldestFirst(Stmt& q, const std::string& peer,
                                           const std::string& chatType) {
    std::vector<StoredChatMessage> out;
    while (q.step())
        out.push_back(
            {q.integer(0), peer, chatType, q.text(1), q.text(2), q.text(3), q.integer(4)});
    // Rows read as ids 9, 8, 7 are returned as 7, 8, 9.
    return {out.rbegin(), out.rend()};
}

// Run at every open, so each statement must accept that its table or index exists. AUTOINCREMENT
// never reuses an id, so id order is the order of writing, which paging and prune rely on. The
// UNIQUE jid is what Block's OR IGNORE acts on, and the (owner, jid) key what SavePrivate's OR
// REPLACE acts on.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS messages (
  id INTEGER PRIMARY KEY AUTOINCREMENT, peer TEXT NOT NULL, chat_type TEXT NOT NULL,
  sender TEXT NOT NULL, to_jid TEXT NOT NULL, body TEXT NOT NULL, time_sec INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS messages_by_peer ON messages (peer, chat_type, id);
CREATE INDEX IF NOT EXISTS messages_by_time ON messages (time_sec);
CREATE TABLE IF NOT EXISTS blocked (
  seq INTEGER PRIMARY KEY AUTOINCREMENT, jid TEXT NOT NULL UNIQUE, entry TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS private_chats (
  owner TEXT NOT NULL, jid TEXT NOT NULL, nick TEXT NOT NULL, icon INTEGER NOT NULL,
  chg_time INTEGER NOT NULL, PRIMARY KEY (owner, jid));
)";

}  // namespace

namespace {

// Damaged lets Open move the file aside; Refused leaves the file where it is.
enum class ChatStoreOpen { Ready, Damaged, Refused };

// Opens the file and prepares its tables; a file that is not a database, or fails SQLite's quick
// check, reads as damaged.
ChatStoreOpen openChatStoreFile(const std::string& path, int busyMs, sqlite3*& db) {
    db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        script::log().warn("chat store: cannot open {}: {}", path, db ? sqlite3_errmsg(db) : "");
        // SQLite can hand back a handle even when opening fails, so it is closed here too; closing
        // a null one does nothing.
        sqlite3_close(db);
        db = nullptr;
        return ChatStoreOpen::Refused;
    }
    // Another process holding the file (a second client, a backup) is retried within this time.
    sqlite3_busy_timeout(db, busyMs);
    char* error = nullptr;
    // SQLite reads the file only when a statement needs it, so a file that is no database can pass
    // the open above and is first noticed here.
    const int rc = sqlite3_exec(db, kSchema, nullptr, nullptr, &error);
    bool damaged = rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
    if (rc == SQLITE_OK) {
        // The statement lives in this block so that it is finalised before the sqlite3_close
        // below, which refuses a connection with open statements.
        Stmt check(db, "PRAGMA quick_check");
        damaged = !check.step() || check.text(0) != "ok";
    } else {
        script::log().warn("chat store: cannot prepare the history: {}", error ? error : "");
    }
    sqlite3_free(error);
    if (rc == SQLITE_OK && !damaged) return ChatStoreOpen::Ready;
    sqlite3_close(db);
    db = nullptr;
    return damaged ? ChatStoreOpen::Damaged : ChatStoreOpen::Refused;
}

}  // namespace

std::unique_ptr<ChatLocalStore> ChatLocalStore::Open(const std::string& folder, int busyMs) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = (std::filesystem::path(folder) / "chat.sqlite").string();
    sqlite3* db = nullptr;
    ChatStoreOpen opened = openChatStoreFile(path, busyMs, db);
    if (opened == ChatStoreOpen::Damaged) {
        // A damaged file would be refused at every start: it is kept aside for inspection and
        // the history starts empty (the block list is filled again from the server).
        const std::string aside = path + ".bad-" + std::to_string(script::clock().nowMs());
        // The damaged file is already closed at this point, since openChatStoreFile closes its
        // handle before it returns anything but Ready. With the clock at 5000 the file becomes
        // chat.sqlite.bad-5000.
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            script::log().error("chat store: {} is damaged and cannot be moved aside: {}", path,
                                ec.message());
            return nullptr;
        }
        script::log().error("chat store: {} was damaged; kept as {}, the history starts empty",
                            path, aside);
        // The path is free after the rename, so this open creates a new file. It is tried once: a
        // second failure of either kind ends in the check below.
        opened = openChatStoreFile(path, busyMs, db);
    }
    if (opened != ChatStoreOpen::Ready) {
        // Held by another process past the wait, or unreadable: history is off until the next
        // login opens the store again.
        script::log().warn("chat store: history is off until the next login ({})", path);
        return nullptr;
    }
    // A commit appends to the log without waiting for the disk; a crash loses at most the last
    // frames' history, never the file.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                 nullptr);
    // From here the store owns the handle and closes it in its destructor.
    return std::unique_ptr<ChatLocalStore>(new ChatLocalStore(db));
}

// The order matters: Flush writes what still waits, but when it fails it schedules a retry that
// holds this object, so the unschedule has to follow it, and the close comes last.
ChatLocalStore::~ChatLocalStore() {
    Flush();
    engine::Director::instance().getScheduler().unschedule(flushSchedule_);  // a retry's too
    sqlite3_close(db_);
}

// Both limits are at least 1. A count of 0 would make prune delete the very messages Flush has
// just inserted.
void ChatLocalStore::SetCleanup(int maxDays, int maxCount) {
    maxDays_ = maxDays > 0 ? maxDays : 1;
    maxCount_ = maxCount > 0 ? maxCount : 1;
}

// Only queues the message. The first one schedules a Flush and later ones find it scheduled, so a
// burst of 20 shares one transaction. A waiting retry counts as scheduled too, and new messages
// then wait for it.
void ChatLocalStore::AddMessage(const StoredChatMessage& m, int64_t nowSec) {
    pending_.push_back(m);
    pending_.back().body = ChatBodyBound(m.body);
    pendingNowSec_ = nowSec;
    engine::Scheduler& scheduler = engine::Director::instance().getScheduler();
    if (!scheduler.isScheduled(flushSchedule_))
        flushSchedule_ = scheduler.schedule([this](double) { Flush(); }, 0, 0);
}

// Writes the queue in one transaction. `written` is carried through each step, so after a failure
// the later steps are skipped and COMMIT is not reached. Besides the scheduler, the message reads
// and deletes call it first, so that they work on queued messages too.
void ChatLocalStore::Flush() {
    // With nothing queued, no old rows are deleted either, which is why the reads apply the age
    // limit themselves.
    if (pending_.empty()) return;
    // The write lock is taken first: a file another connection writes fails here, before any row.
    bool written = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    // A set, so a conversation that received several messages is pruned once.
    std::set<std::pair<std::string, std::string>> conversations;
    for (const StoredChatMessage& m : pending_) {
        if (!written) break;
        written = Stmt(db_,
                       "INSERT INTO messages (peer, chat_type, sender, to_jid, body, time_sec) "
                       "VALUES (?, ?, ?, ?, ?, ?)")
                      .bind(1, m.peer)
                      .bind(2, m.chatType)
                      .bind(3, m.sender)
                      .bind(4, m.toJid)
                      .bind(5, m.body)
                      .bind(6, m.timeSec)
                      .run();
        conversations.emplace(m.peer, m.chatType);
    }
    // With 7 days kept and a time of 1000000, rows before 1000000 - 604800 = 395200 go. The 64-bit
    // factor matters: 24856 days in seconds no longer fit a 32-bit int.
    written = written && Stmt(db_, "DELETE FROM messages WHERE time_sec < ?")
                             .bind(1, pendingNowSec_ - int64_t{maxDays_} * 86400)
                             .run();
    for (const auto& [peer, chatType] : conversations) written = written && prune(peer, chatType);
    written = written && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    // The queue is emptied only after COMMIT succeeded; until then it is the only sure copy.
    if (written) {
        if (failedFlushes_ > 0)
            script::log().info("chat store: the kept history was written after {} failed tries",
                               failedFlushes_);
        pending_.clear();
        failedFlushes_ = 0;
        return;
    }
    // Nothing of the frame is lost: its messages stay kept and are written again a moment later
    // (a busy file is waited for at each try, so the tries are spaced).
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Only the first failure of a row of them is logged; the count is reported once a write
    // succeeds.
    if (failedFlushes_++ == 0)
        script::log().warn("chat store: history not written yet ({}); tried again shortly",
                           sqlite3_errmsg(db_));
    // A file that stays refused keeps the newest messages waiting, not every one.
    const size_t most = static_cast<size_t>(kPendingMax);
    // The oldest are dropped from the front: were the limit 3 with 5 waiting, the first 2 would
    // go.
    if (pending_.size() > most)
        pending_.erase(pending_.begin(),
                       pending_.begin() + static_cast<std::ptrdiff_t>(pending_.size() - most));
    engine::Scheduler& scheduler = engine::Director::instance().getScheduler();
    // A read can call Flush while a scheduled one still waits; dropping that one first keeps a
    // single timer.
    scheduler.unschedule(flushSchedule_);
    flushSchedule_ = scheduler.schedule([this](double) { Flush(); }, 0, 0, kRetrySeconds);
}

// Keeps the newest maxCount_ rows of one conversation: with a limit of 2 and ids 4, 7 and 9, id 4
// goes. The numbered parameters are used twice in the text but bound once. Called inside Flush's
// transaction, so a failure here undoes the inserts as well.
bool ChatLocalStore::prune(const std::string& peer, const std::string& chatType) {
    return Stmt(db_,
                "DELETE FROM messages WHERE peer = ?1 AND chat_type = ?2 AND id NOT IN "
                "(SELECT id FROM messages WHERE peer = ?1 AND chat_type = ?2 "
                "ORDER BY id DESC LIMIT ?3)")
        .bind(1, peer)
        .bind(2, chatType)
        .bind(3, int64_t{maxCount_})
        .run();
}

// Pages backwards by id: with ids 1 to 10, beforeId 8 and count 3, it reads 7, 6, 5 and returns 5,
// 6, 7. The caller passes the oldest id it holds to get the page before; 0 or less starts at the
// newest.
std::vector<StoredChatMessage> ChatLocalStore::Messages(const std::string& peer,
                                                        const std::string& chatType,
                                                        int64_t beforeId, int count,
                                                        int64_t nowSec) {
    // SQLite takes a negative LIMIT as no limit, so such a count must not reach the query.
    if (count <= 0) return {};
    Flush();
    Stmt q(db_,
           "SELECT id, sender, to_jid, body, time_sec FROM messages WHERE peer = ? AND chat_type "
           "= ? AND id < ? AND time_sec >= ? ORDER BY id DESC LIMIT ?");
    q.bind(1, peer)
        .bind(2, chatType)
        .bind(3, beforeId > 0 ? beforeId : INT64_MAX)
        .bind(4, nowSec - int64_t{maxDays_} * 86400)
        .bind(5, int64_t{count});
    return oldestFirst(q, peer, chatType);
}

// Both time bounds are inclusive, and `skip` counts from the newest match: with ids 1 to 10 in
// range, skip 2 and count 3 give 6, 7, 8. A fromSec older than the days kept is raised to that
// limit.
std::vector<StoredChatMessage> ChatLocalStore::Between(const std::string& peer,
                                                       const std::string& chatType, int64_t fromSec,
                                                       int64_t toSec, int skip, int count,
                                                       int64_t nowSec) {
    if (count <= 0 || skip < 0) return {};
    Flush();
    Stmt q(db_,
           "SELECT id, sender, to_jid, body, time_sec FROM messages WHERE peer = ? AND chat_type "
           "= ? AND time_sec >= ? AND time_sec <= ? ORDER BY id DESC LIMIT ? OFFSET ?");
    q.bind(1, peer)
        .bind(2, chatType)
        .bind(3, std::max(fromSec, nowSec - int64_t{maxDays_} * 86400))
        .bind(4, toSec)
        .bind(5, int64_t{count})
        .bind(6, int64_t{skip});
    return oldestFirst(q, peer, chatType);
}

// Written at once, not through the queue. For a jid already blocked, the stored entry and its
// place in the list stay unchanged.
void ChatLocalStore::Block(const std::string& jid, const std::string& entry) {
    Stmt(db_, "INSERT OR IGNORE INTO blocked (jid, entry) VALUES (?, ?)")
        .bind(1, jid)
        .bind(2, entry)
        .run();
}

// Removes the peer's messages of every chat type. The Flush comes first because messages still
// queued would otherwise be written after the delete and reappear.
void ChatLocalStore::DeleteMessages(const std::string& peer) {
    Flush();
    Stmt(db_, "DELETE FROM messages WHERE peer = ?").bind(1, peer).run();
}

void ChatLocalStore::Unblock(const std::string& jid) {
    Stmt(db_, "DELETE FROM blocked WHERE jid = ?").bind(1, jid).run();
}

std::vector<std::string> ChatLocalStore::Blocked() {
    std::vector<std::string> out;
    // In order of blocking; a jid unblocked and blocked again gets a new seq and moves to the end.
    Stmt q(db_, "SELECT entry FROM blocked ORDER BY seq");
    while (q.step()) out.push_back(q.text(0));
    return out;
}

// A record with the same owner and jid is replaced whole, so `info` must carry every field, not
// just the changed ones.
void ChatLocalStore::SavePrivate(const std::string& owner, const StoredPrivateInfo& info) {
    Stmt(db_,
         "INSERT OR REPLACE INTO private_chats (owner, jid, nick, icon, chg_time) "
         "VALUES (?, ?, ?, ?, ?)")
        .bind(1, owner)
        .bind(2, info.jid)
        .bind(3, info.nick)
        .bind(4, int64_t{info.icon})
        .bind(5, info.chgTime)
        .run();
}

// Removes the record only; the messages exchanged with that jid stay until DeleteMessages or the
// cleanup takes them.
void ChatLocalStore::DeletePrivate(const std::string& owner, const std::string& jid) {
    Stmt(db_, "DELETE FROM private_chats WHERE owner = ? AND jid = ?")
        .bind(1, owner)
        .bind(2, jid)
        .run();
}

// Narrower than the overload above: the peer's messages of other chat types stay. It flushes first
// for the same reason.
void ChatLocalStore::DeleteMessages(const std::string& peer, const std::string& chatType) {
    Flush();
    Stmt(db_, "DELETE FROM messages WHERE peer = ? AND chat_type = ?")
        .bind(1, peer)
        .bind(2, chatType)
        .run();
}

// Latest chgTime first; the jid settles equal times, so the order is the same at each call.
std::vector<StoredPrivateInfo> ChatLocalStore::Privates(const std::string& owner) {
    std::vector<StoredPrivateInfo> out;
    Stmt q(db_,
           "SELECT jid, nick, icon, chg_time FROM private_chats WHERE owner = ? "
           "ORDER BY chg_time DESC, jid");
    q.bind(1, owner);
    while (q.step()) {
        out.push_back({q.text(0), q.text(1), static_cast<int>(q.integer(2)), q.integer(3)});
    }
    return out;
}

}  // namespace qorex
