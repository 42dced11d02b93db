// The chat's local store: history, blocked users and private chats survive a restart (a new
// store on the same folder) and history keeps to its age and count limits.
#include "qorex/ChatLocalStore.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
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

}  // namespace
