// The chat's local store: history, blocked users and private chats survive a restart (a new
// store on the same folder), history keeps to its age and count limits, and a write that fails
// loses nothing.
#include "qorex/ChatLocalStore.h"

#include "engine/Director.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class ChatLocalStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = (std::filesystem::temp_directory_path() /
                  ("polis-chat-store-" + std::to_string(::getpid())))
                     .string();
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    static qorex::StoredChatMessage msg(const std::string& body, int64_t sec) {
        return {0, "peer@x", "P2P", "peer@x", "me@x", body, sec};
    }
    std::string folder;
    const int64_t now = 1'800'000'000;
};

TEST_F(ChatLocalStoreTest, EverythingSurvivesARestart) {
    {
        auto store = qorex::ChatLocalStore::Open(folder);
        ASSERT_TRUE(store);
        store->AddMessage(msg("one", now), now);
        store->AddMessage(msg("two'); DROP TABLE messages;--", now), now);
        store->Block("b@x", R"({"jid":"b@x"})");
        store->Block("a@x", R"({"jid":"a@x"})");
        store->Block("b@x", R"({"jid":"b@x"})");  // once
        store->SavePrivate("me@x", {"peer@x", "Thalia", 4, 1'800'000'000'123});
    }
    auto store = qorex::ChatLocalStore::Open(folder);
    ASSERT_TRUE(store);
    const auto history = store->Messages("peer@x", "P2P", 0, 50, now);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].body, "one");
    EXPECT_EQ(history[1].body, "two'); DROP TABLE messages;--");
    // Backwards from a message id: only the older ones.
    EXPECT_EQ(store->Messages("peer@x", "P2P", history[1].id, 50, now).size(), 1u);
    EXPECT_EQ(store->Blocked(), (std::vector<std::string>{R"({"jid":"b@x"})", R"({"jid":"a@x"})"}));
    store->Unblock("b@x");
    EXPECT_EQ(store->Blocked(), (std::vector<std::string>{R"({"jid":"a@x"})"}));
    const auto privates = store->Privates("me@x");
    ASSERT_EQ(privates.size(), 1u);
    EXPECT_EQ(privates[0].nick, "Thalia");
    EXPECT_EQ(privates[0].chgTime, 1'800'000'000'123);
    EXPECT_TRUE(store->Privates("other@x").empty());
}

TEST_F(ChatLocalStoreTest, HistoryKeepsToItsDaysAndCount) {
    auto store = qorex::ChatLocalStore::Open(folder);
    ASSERT_TRUE(store);
    store->SetCleanup(1, 3);
    store->AddMessage(msg("old", now - 86'401), now - 86'401);
    for (int i = 1; i <= 4; ++i) store->AddMessage(msg("m" + std::to_string(i), now), now);
    const auto history = store->Messages("peer@x", "P2P", 0, 50, now);
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history.front().body, "m2");
    // A day later nothing of it is left to read.
    EXPECT_TRUE(store->Messages("peer@x", "P2P", 0, 50, now + 86'401).empty());
}

// A file that is not a database is moved aside, kept for a look, and the history starts again
// in a fresh file, so the next start does not refuse it again.
TEST_F(ChatLocalStoreTest, ADamagedFileIsMovedAsideAndAFreshStoreMade) {
    std::filesystem::create_directories(folder);
    std::ofstream(std::filesystem::path(folder) / "chat.sqlite") << "not a database at all";
    auto store = qorex::ChatLocalStore::Open(folder);
    ASSERT_TRUE(store);
    store->AddMessage(msg("after", now), now);
    EXPECT_EQ(store->Messages("peer@x", "P2P", 0, 50, now).size(), 1u);
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("chat.sqlite.bad-", 0) != 0) continue;
        ++aside;
        std::ifstream kept(entry.path());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a database at all");
    }
    EXPECT_EQ(aside, 1);
    store.reset();
    EXPECT_TRUE(qorex::ChatLocalStore::Open(folder)) << "the fresh file opens at the next start";
}

// A file another process holds past the wait leaves history off for now, touches nothing, and
// opens at the next try once it is free.
TEST_F(ChatLocalStoreTest, AStoreHeldByAnotherProcessOpensOnceItIsFree) {
    ASSERT_TRUE(qorex::ChatLocalStore::Open(folder));
    const std::string path = (std::filesystem::path(folder) / "chat.sqlite").string();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The store's file is in WAL mode, where only a connection in exclusive locking mode keeps
    // readers out.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(qorex::ChatLocalStore::Open(folder, 0));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);  // the exclusive lock goes with the connection
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        aside += entry.path().filename().string().rfind("chat.sqlite.bad-", 0) == 0;
    EXPECT_EQ(aside, 0) << "a held file is not damaged";
    EXPECT_TRUE(qorex::ChatLocalStore::Open(folder, 0));
}

TEST_F(ChatLocalStoreTest, AFramesMessagesAreWrittenTogetherAtItsEnd) {
    engine::Director::instance().reset();
    auto store = qorex::ChatLocalStore::Open(folder);
    auto other = qorex::ChatLocalStore::Open(folder);  // another reader of the same file
    ASSERT_TRUE(store && other);
    store->SetCleanup(1, 3);
    for (int i = 1; i <= 5; ++i) store->AddMessage(msg("m" + std::to_string(i), now), now);
    EXPECT_TRUE(other->Messages("peer@x", "P2P", 0, 50, now).empty());
    engine::Director::instance().update(1.0 / 30);
    const auto history = other->Messages("peer@x", "P2P", 0, 50, now);
    ASSERT_EQ(history.size(), 3u);  // the count clean-up holds across the batch
    EXPECT_EQ(history.front().body, "m3");
    // The writer reads its own kept messages at once.
    store->AddMessage(msg("m6", now), now);
    EXPECT_EQ(store->Messages("peer@x", "P2P", 0, 50, now).back().body, "m6");
}

// A frame whose write is refused (another connection holds the file's write lock) keeps its
// messages, and writes them a moment later.
TEST_F(ChatLocalStoreTest, AFramesMessagesOutliveAFailedWriteAndAreWrittenLater) {
    engine::Director& director = engine::Director::instance();
    director.reset();
    auto store = qorex::ChatLocalStore::Open(folder, 0);
    ASSERT_TRUE(store);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((std::filesystem::path(folder) / "chat.sqlite").c_str(), &other),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->AddMessage(msg("held back", now), now);
    director.update(1.0 / 30);  // the frame's write is refused
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    auto reader = qorex::ChatLocalStore::Open(folder, 0);
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->Messages("peer@x", "P2P", 0, 50, now).empty());
    for (double t = 0; t <= qorex::ChatLocalStore::kRetrySeconds; t += 1.0 / 30)
        director.update(1.0 / 30);
    const auto history = reader->Messages("peer@x", "P2P", 0, 50, now);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].body, "held back");
}

}  // namespace
