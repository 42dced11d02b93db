// The translation pool: jobs started five per run, answers applied five per run, the emoji
// markers' round trip, one job per message, the status sequence, the time-out and failures
// finishing a message with its own text, and the logout's clearing.
#include "game/ChatHelper/ChatHelper.h"
#include "game/GameRecord.h"
#include "game/Norvath/Translation.h"
#include "game/Norvath/TranslationPool.h"
#include "game/login/Login/LoginSteps.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "qorex/CHttpClient.h"
#include "script/Log.h"
#include "tests/game/chat/ChatFixture.h"
#include "tests/support/TranslateStub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace polis::test {
namespace {

// Follows chat messages from their arrival in the kingdom room to the status and text stored with
// them. A job waits in the queue, runs as a request, and comes back as a result that is matched to
// its message. TranslationPool_Run() both starts waiting jobs and applies results, so the tests
// call it by hand and look at the counts between runs. pumpHttpUntil() only brings answers as far
// as the result list. Automatic translation queues a message on arrival, and tests that choose
// their own jobs or results switch it off first.
class TranslationPool : public ChatTest {
  protected:
    void SetUp() override {
        ChatTest::SetUp();
        logIn();
        s_GameServerPath().m_token = "portal-token";
        // Jobs need a target language: with an option that has no service code the messages would
        // finish at once with their own text.
        userOption_Language_SetUserSetLanguageName("de");
    }
    void address(const std::string& url) {
        qorex::CChatManager::GetInstance()->GetProperty()->SetChar("platform_traslate_url", url);
    }
    // A peer's message in the kingdom room; queued on arrival (automatic translation is on).
    qorex::CChatMessage* arrive(const std::string& text, int64_t uid = 2002,
                                const std::string& jid = kPeerJid) {
        wire->roomMessage(kKingdom, jid, body(NORMAL_MESSAGE, text, uid, jid));
        // The frame delivers the message, so the newest one in the room is the one just sent.
        harness.runFrames(1);
        return channel(kKingdom)->GetLatestMessage();
    }
    static int status(const qorex::CChatMessage* m) {
        return m->GetSubParam()->GetInt("TranslationStatus");
    }
    static std::string shown(const qorex::CChatMessage* m) {
        return m->GetSubParam()->GetChar("TranslationText");
    }
    // Builds an answer without any HTTP. The channel tag, the room and the local id name the
    // message it belongs to. The translation is pasted into the JSON unescaped, so it must not
    // hold quotes or backslashes.
    static qorex::CChatManager::TranslationResult result(const qorex::CChatMessage* m,
                                                         const std::string& translated,
                                                         std::vector<std::string> tags = {}) {
        qorex::CChatManager::TranslationResult r;
        r.tag = CHANNEL_TAG_WORLD;
        r.jid = kKingdom;
        r.localId = m->GetSubParam()->GetInt("local_id");
        r.result = true;
        r.code = "200";
        r.content = R"({"data":{"translations":[{"translatedText":")" + translated + R"("}]}})";
        r.method = TRANSLATE_BY_GOOGLE_PAY;
        r.dlanguage = "de";
        r.tags = std::move(tags);
        return r;
    }
};

TEST_F(TranslationPool, TwelveJobsStartAsFiveFiveAndTwo) {
    SilentServer proxy;  // the requests stay open
    address(proxy.address());
    std::vector<qorex::CChatMessage*> messages;
    for (int i = 0; i < 12; ++i) messages.push_back(arrive("hello " + std::to_string(i)));
    EXPECT_EQ(TranslationPool_QueuedCount(), 12);
    EXPECT_EQ(status(messages[0]), MSG_NOT_TRANSLATE);
    // Queued and running after each run: 12 - 5 = 7, 7 - 5 = 2, then the last two start. Five
    // limits the starts of one run and not the open requests, which reach 12. The fourth run has
    // nothing left to start and changes nothing.
    const int expected[][2] = {{7, 5}, {2, 10}, {0, 12}, {0, 12}};
    for (const auto& [queued, running] : expected) {
        TranslationPool_Run();
        EXPECT_EQ(TranslationPool_QueuedCount(), queued);
        EXPECT_EQ(TranslationPool_RunningCount(), running);
    }
    for (auto* m : messages) EXPECT_EQ(status(m), MSG_TRANSLATE_ING);
}

TEST_F(TranslationPool, ABurstQueuesNoMoreThanAChannelKeepsAndGoneJobsTakeNoSlot) {
    SilentServer proxy;
    address(proxy.address());
    for (int i = 0; i < 300; ++i) arrive("burst " + std::to_string(i));
    // 300 arrivals push 200 messages out of the channel, and their jobs must leave the queue with
    // them.
    EXPECT_LE(TranslationPool_QueuedCount(), 100);
    // The channel keeps the newest 100 and no job waits for one of the older: a run starts five
    // jobs of shown messages.
    const int running = TranslationPool_RunningCount();
    TranslationPool_Run();
    // Exactly five more than before: a start spent on a job whose message is gone would leave
    // fewer.
    EXPECT_EQ(TranslationPool_RunningCount(), running + 5);
}

TEST_F(TranslationPool, OwnEmojiOnlyAndLanguagelessMessagesFinishAtOnce) {
    address("http://127.0.0.1:9");
    qorex::CChatMessage* own = arrive("mine", kMe, kMeJid);
    // Two markers, one with spaces inside the brackets, and blanks around them: no text is left to
    // translate.
    qorex::CChatMessage* emoji = arrive(" <12> < 3 > ");
    // Changed only after the first two arrivals, so that those finish for their own reasons and
    // not for want of a language.
    userOption_Language_SetUserSetLanguageName("klingon");
    qorex::CChatMessage* any = arrive("hello");
    for (const auto* m : {own, emoji, any}) {
        EXPECT_EQ(status(m), MSG_TRANSLATE_DONE);
        // The message's own text is taken over unchanged, including the outer blanks of the emoji
        // message.
        EXPECT_EQ(shown(m), m->GetSubParam()->GetChar("Msg"));
    }
    EXPECT_EQ(TranslationPool_QueuedCount(), 0);
    // False tells the caller that no job is waiting or running for this message.
    EXPECT_FALSE(Chat_Helper_DoTranslation(CHANNEL_TAG_WORLD, kKingdom, any));
}

TEST_F(TranslationPool, AMessageIsQueuedOnceWhileItsJobWaitsOrRuns) {
    SilentServer proxy;
    address(proxy.address());
    qorex::CChatMessage* m = arrive("hello");
    ASSERT_EQ(TranslationPool_QueuedCount(), 1);
    // The bubble built for it while its window is open asks again.
    EXPECT_TRUE(Chat_Helper_DoTranslation(CHANNEL_TAG_WORLD, kKingdom, m));
    EXPECT_EQ(TranslationPool_QueuedCount(), 1);
    TranslationPool_Run();
    // Still true while the request is open, though nothing new is queued: the answer means that a
    // translation is under way, not that this call added a job.
    EXPECT_TRUE(Chat_Helper_DoTranslation(CHANNEL_TAG_WORLD, kKingdom, m));
    EXPECT_EQ(TranslationPool_QueuedCount(), 0);
    EXPECT_EQ(TranslationPool_RunningCount(), 1);
}

TEST_F(TranslationPool, AMessageGoesFromTranslatingToDoneWithItsTranslation) {
    TranslateStub proxy;
    address(proxy.address());
    qorex::CChatMessage* m = arrive("hello <12> friends");
    EXPECT_EQ(status(m), MSG_NOT_TRANSLATE);
    TranslationPool_Run();
    EXPECT_EQ(status(m), MSG_TRANSLATE_ING);
    ASSERT_TRUE(pumpHttpUntil(
        [] { return qorex::CChatManager::GetInstance()->TranslationResultCount() == 1; }));
    EXPECT_EQ(status(m), MSG_TRANSLATE_ING);  // applied in the next run, not on arrival
    ASSERT_EQ(proxy.requests().size(), 1u);
    // The emoji tag is swapped for a marker with a space on each side. Together with the spaces
    // already in the text this gives two on both sides.
    EXPECT_EQ(proxy.requests()[0].params.at("q"), "hello  4zaq1  friends");
    EXPECT_EQ(proxy.requests()[0].params.at("target"), "de");
    EXPECT_EQ(proxy.requests()[0].params.at("access_token"), "portal-token");
    TranslationPool_Run();
    EXPECT_EQ(status(m), MSG_TRANSLATE_DONE);
    // Only the marker is replaced on the way back, so the added spaces stay and the result has
    // double spaces around the tag.
    EXPECT_EQ(shown(m), "[de] hello  <12>  friends");
    EXPECT_EQ(Chat_Helper_GetChatTextMessage(m, true), "[de] hello  <12>  friends");
}

TEST_F(TranslationPool, ResultsAreAppliedFivePerRunWithTheirMarkers) {
    std::vector<qorex::CChatMessage*> messages;
    // Switched off before the messages arrive, so that no jobs are queued and the results pushed
    // below are the only work for the pool.
    qorex::CChatManager::GetInstance()->GetProperty()->SetInt("AutoTranslate", 0);
    for (int i = 0; i < 7; ++i) messages.push_back(arrive("m" + std::to_string(i)));
    for (auto* m : messages)
        qorex::CChatManager::GetInstance()->PushTranslationResult(result(m, "t"));
    TranslationPool_Run();
    int done = 0;
    for (auto* m : messages) done += status(m) == MSG_TRANSLATE_DONE;
    // Seven results wait and one run takes five. The other two are applied by the next run.
    EXPECT_EQ(done, 5);
    TranslationPool_Run();
    for (auto* m : messages) EXPECT_EQ(shown(m), "t");

    // Markers: each tag back in order; extra markers stay, extra tags are lost; another case is
    // not a marker.
    std::vector<std::string> tags;
    EXPECT_EQ(TranslationPool_EncodeEmoji("a <12> b <3>", tags), "a  4zaq1  b  4zaq1 ");
    EXPECT_EQ(tags, (std::vector<std::string>{"<12>", "<3>"}));
    // In the third case the upper-case word uses up no tag, so the first tag goes to the marker
    // after it and the second is lost.
    const struct {
        const char* translated;
        std::vector<std::string> tags;
        const char* expected;
    } cases[] = {
        {"x 4zaq1 y 4zaq1", {"<12>", "<3>", "<7>"}, "x <12> y <3>"},
        {"4zaq1 4zaq1", {"<1>"}, "<1> 4zaq1"},
        {"4ZAQ1 4zaq1", {"<1>", "<2>"}, "4ZAQ1 <1>"},
        {"plain", {}, "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslationPool_DecodeEmoji(c.translated, c.tags), c.expected) << c.translated;
    qorex::CChatMessage* m = messages[0];
    qorex::CChatManager::GetInstance()->PushTranslationResult(
        result(m, "x 4zaq1 y", {"<12>", "<3>"}));
    // Applies results without starting jobs. The message was already done with "t", and a later
    // result still replaces its text. The tags travel with the result, and the second has no
    // marker to go to.
    TranslationPool_ProcessFinishJob();
    EXPECT_EQ(shown(m), "x <12> y");
}

TEST_F(TranslationPool, NoAnswerInTenSecondsOrAFailureKeepsTheOwnText) {
    {
        SilentServer proxy;
        address(proxy.address());
        qorex::CChatMessage* m = arrive("hello");
        TranslationPool_Run();
        // One millisecond before the limit the message is still being translated. The single
        // millisecond added further down reaches the limit exactly, and that already counts as no
        // answer.
        harness.clock().advance(kTranslateTimeoutMs - 1);
        TranslationPool_Run();
        EXPECT_EQ(status(m), MSG_TRANSLATE_ING);
        script::LogCapture logs;
        harness.clock().advance(1);
        TranslationPool_Run();
        EXPECT_EQ(status(m), MSG_TRANSLATE_DONE);
        EXPECT_EQ(shown(m), "hello");
        EXPECT_TRUE(logs.contains("no answer for message"));
        EXPECT_EQ(TranslationPool_RunningCount(), 0);
    }
    TranslateStub proxy;
    address(proxy.address());
    // The first two fail as HTTP answers. The third is a good one with a body, and fails only when
    // the parser finds no data object in it.
    const std::pair<int, const char*> answers[] = {{500, "{}"}, {200, ""}, {200, "[1]"}};
    for (const auto& [code, content] : answers) {
        proxy.answer(code, content);
        qorex::CChatMessage* m = arrive("hello again");
        TranslationPool_Run();
        ASSERT_TRUE(pumpHttpUntil(
            [] { return qorex::CChatManager::GetInstance()->TranslationResultCount() == 1; }));
        TranslationPool_Run();
        EXPECT_EQ(status(m), MSG_TRANSLATE_DONE) << code << content;
        EXPECT_EQ(shown(m), "hello again");
    }
}

TEST_F(TranslationPool, ClearingDropsWaitingJobsAndForgetsRunningOnes) {
    TranslateStub proxy;
    address(proxy.address());
    // Switched off so that arrivals queue nothing and the test decides which message gets a job
    // and when.
    qorex::CChatManager::GetInstance()->GetProperty()->SetInt("AutoTranslate", 0);
    qorex::CChatMessage* running = arrive("first");
    qorex::CChatMessage* waiting = arrive("second");
    qorex::CChatMessage* gone = arrive("third");
    // No frame runs from the start of the first request to the clearing: its answer comes later.
    ASSERT_TRUE(Chat_Helper_DoTranslation(CHANNEL_TAG_WORLD, kKingdom, running));
    // Only the first message has been asked for yet, so this run starts that one. The other two
    // are queued after it and are still waiting when the pool is cleared.
    TranslationPool_Run();
    ASSERT_TRUE(Chat_Helper_DoTranslation(CHANNEL_TAG_WORLD, kKingdom, waiting));
    ASSERT_TRUE(Chat_Helper_DoTranslation(CHANNEL_TAG_WORLD, kKingdom, gone));
    ASSERT_EQ(TranslationPool_QueuedCount(), 2);
    TranslationPool_Clear();
    EXPECT_EQ(TranslationPool_QueuedCount(), 0);
    // The status changes when a job starts and not when it is queued, so a dropped waiting job
    // leaves no trace on its message.
    EXPECT_EQ(status(waiting), MSG_NOT_TRANSLATE);
    // The answer of the forgotten request arrives and is dropped.
    ASSERT_TRUE(pumpHttpUntil([] { return qorex::CHttpClient::GetInstance()->Pending() == 0; }));
    EXPECT_EQ(qorex::CChatManager::GetInstance()->TranslationResultCount(), 0u);
    // Clearing does not touch the status of a message whose request had started, and the dropped
    // answer does not either.
    EXPECT_EQ(status(running), MSG_TRANSLATE_ING);
    // A dropped message can be queued again; a job whose message is gone sends nothing.
    EXPECT_TRUE(Chat_Helper_DoTranslation(CHANNEL_TAG_WORLD, kKingdom, waiting));
    EXPECT_TRUE(Chat_Helper_DoTranslation(CHANNEL_TAG_WORLD, kKingdom, gone));
    // Empties the channel while two jobs wait for its messages. The message pointers above must
    // not be used from here on.
    channel(kKingdom)->ClearMessages();
    TranslationPool_Run();
    EXPECT_EQ(TranslationPool_RunningCount(), 0);
    // The one request is that of the first message, sent before the clearing.
    EXPECT_EQ(proxy.requests().size(), 1u);
}

}  // namespace
}  // namespace polis::test
