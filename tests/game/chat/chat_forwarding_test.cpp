// The chat module's queries to the chat service handler: each reaches the handler with its
// arguments in place and is answered through its callback at the next frame (room members,
// rosters, history pages by time, the local history), following, the handler's log level, and
// the translator through the portal's translation service.
#include "game/login/Login/LoginSteps.h"
#include "qorex/CKZChatSdkHandler.h"
#include "script/Log.h"
#include "script/Registry.h"
#include "tests/game/chat/ChatFixture.h"
#include "tests/support/TranslateStub.h"

#include <functional>
#include <string>
#include <vector>

namespace polis::test {
namespace {

constexpr const char* kFaithRoom = "faith3@conference.localhost";

class ChatForwarding : public ChatTest {
  protected:
    void SetUp() override {
        ChatTest::SetUp();
        auto& r = script::Registry::instance();
        r.define(byname::KZ_Chat_OnRequestGroupMembers, [this](byname::ChatItems& l) {
            heard.push_back("members:" + items(l, "name", "jid"));
        });
        r.define(byname::KZ_Chat_OnRequestRosters, [this](byname::ChatItems& l) {
            std::string out;
            for (const auto& b : l)
                out += (out.empty() ? "" : ",") + std::to_string(b->GetInt64("uid")) + "=" +
                       b->GetChar("uname");
            heard.push_back("rosters:" + out);
        });
        r.define(byname::KZ_Chat_OnP2GHistoryMessage,
                 [this](byname::ChatRecords& page) { heard.push_back("P2G:" + bodies(page)); });
        r.define(byname::KZ_Chat_OnP2PHistoryMessage,
                 [this](byname::ChatRecords& page) { heard.push_back("P2P:" + bodies(page)); });
        r.define(byname::KZ_Chat_OnLocalHistoryMessage,
                 [this](byname::ChatRecords& page) { heard.push_back("local:" + bodies(page)); });
        r.define(byname::KZ_Chat_OnTranslatorResult,
                 [this](bool ok, std::string txt, std::string userdata, std::string language) {
                     heard.push_back("translator:" + std::to_string(ok) + "|" + txt + "|" +
                                     userdata + "|" + language);
                 });
    }

    static std::string items(const byname::ChatItems& list, const char* a, const char* b) {
        std::string out;
        for (const auto& bag : list)
            out += (out.empty() ? "" : ",") + bag->GetChar(a) + "=" + bag->GetChar(b);
        return out;
    }
    static std::string bodies(const byname::ChatRecords& page) {
        std::string out;
        for (const auto& m : page)
            out += (out.empty() ? "" : ",") + m->GetSubParam()->GetChar("body");
        return out;
    }
    // "YYYY-MM-DD HH:MM:SS" of the fixture's start plus `sec`: it starts at 2027-01-15 08:00:00.
    static std::string at(int sec) {
        return "2027-01-15 08:0" + std::to_string(sec / 60) + ":" + (sec % 60 < 10 ? "0" : "") +
               std::to_string(sec % 60);
    }
    // The messages the store holds: the kingdom's "one", "two", "three" a minute apart, the
    // alliance room's "ally" and the peer's private "psst" at the second minute.
    void talk() {
        wire->roomMessage(kKingdom, kPeerJid, "one");
        harness.runFrames(1);
        harness.clock().advance(60'000);
        wire->roomMessage(kKingdom, kPeerJid, "two");
        wire->roomMessage(kAllianceRoom, kPeerJid, "ally");
        wire->directMessage(kPeerJid, "psst");
        harness.runFrames(1);
        harness.clock().advance(60'000);
        wire->roomMessage(kKingdom, kPeerJid, "three");
        harness.runFrames(1);
    }

    std::vector<std::string> heard;
};

TEST_F(ChatForwarding, EachQueryIsAnsweredThroughItsCallbackAtTheNextFrame) {
    logIn();
    talk();
    wire->roomOccupants[kKingdom] = {{"gateway|vyr|1001", kMeJid}, {"gateway|vyr|2002", kPeerJid}};
    wire->roomOccupants[kFaithRoom] = {{"gateway|vyr|2002", kPeerJid}};  // a room not entered
    struct Row {
        const char* what;
        std::function<void()> ask;
        std::string answer;
    };
    const std::string me = std::string("gateway|vyr|1001=") + kMeJid;
    const std::string peer = std::string("gateway|vyr|2002=") + kPeerJid;
    const Row rows[] = {
        {"members of an entered room", [] { KZ_Chat_DoRequestGroupMembers(kKingdom); },
         "members:" + me + "," + peer},
        {"members of a room not entered", [] { KZ_Chat_DoRequestGroupMembers(kFaithRoom); },
         "members:"},
        // The room comes first here and third at the handler; both times are included.
        {"a room's history in a time span",
         [] { KZ_Chat_DoGetGroupHistory(kKingdom, at(0), at(60), 0, 10); }, "P2G:one,two"},
        {"its second page of one",
         [] { KZ_Chat_DoGetGroupHistory(kKingdom, at(0), at(120), 1, 1); }, "P2G:two"},
        {"another room's history",
         [] { KZ_Chat_DoGetGroupHistory(kAllianceRoom, at(0), at(120), 0, 10); }, "P2G:ally"},
        {"a time that does not read",
         [] { KZ_Chat_DoGetGroupHistory(kKingdom, "yesterday", at(120), 0, 10); }, "P2G:"},
        {"a private conversation's history",
         [] { KZ_Chat_DoGetPersonalHistory(kPeerJid, at(0), at(120), 0, 10); }, "P2P:psst"},
        {"the local history, newest two", [] { KZ_Chat_DoGetLocalHistory(kKingdom, "P2G", 0, 2); },
         "local:two,three"},
        {"the roster, a contact of no player left out",
         [this] {
             KZ_Chat_DoRequestRosters();
             wire->roster({{kPeerJid, "Thalia"}, {"someone@elsewhere.example", "Else"}});
         },
         "rosters:2002=Thalia"},
    };
    for (const Row& row : rows) {
        heard.clear();
        row.ask();
        EXPECT_TRUE(heard.empty()) << row.what;
        harness.runFrames(1);
        EXPECT_EQ(heard, std::vector<std::string>{row.answer}) << row.what;
    }
    EXPECT_EQ(wire->rosterRequests, 1);
    // Logged out, the service is not asked for the roster.
    KZ_Chat_DoLoginOut();
    KZ_Chat_DoRequestRosters();
    EXPECT_EQ(wire->rosterRequests, 1);
}

// Following is the service's subscription: asked, answered, ended; a player who asks to follow
// this one is declined, since the client answers no one.
TEST_F(ChatForwarding, AFollowIsAskedAnsweredAndEndedAndAskersAreDeclined) {
    std::vector<std::string> notes;
    auto& r = script::Registry::instance();
    r.define(byname::KZ_Chat_OnFollowResult, [&](std::string who, bool accepted) {
        notes.push_back((accepted ? "accepted by " : "refused by ") + who);
    });
    r.define(byname::KZ_Chat_OnUnFollowNotify,
             [&](std::string who) { notes.push_back("unfollowed by " + who); });
    // Logged out, nothing reaches the service.
    KZ_Chat_DoFollowUser(kPeerJid);
    EXPECT_TRUE(wire->followCalls.empty());
    logIn();
    const std::string peer = kPeerJid;
    KZ_Chat_DoFollowUser(peer);
    wire->followEvent(FakeChatTransport::Kind::FollowAccepted, peer);
    wire->followEvent(FakeChatTransport::Kind::FollowRefused, "gateway|vyr|3003@localhost");
    wire->followEvent(FakeChatTransport::Kind::Unfollowed, peer);
    wire->followEvent(FakeChatTransport::Kind::FollowAsked, peer);
    harness.runFrames(1);
    EXPECT_EQ(notes, (std::vector<std::string>{"accepted by " + peer,
                                               "refused by gateway|vyr|3003@localhost",
                                               "unfollowed by " + peer}));
    KZ_Chat_DoAckFollow(peer, true);
    KZ_Chat_DoUnFollowUser(peer);
    EXPECT_EQ(wire->followCalls, (std::vector<std::string>{"follow " + peer, "refuse " + peer,
                                                           "accept " + peer, "unfollow " + peer}));
}

TEST_F(ChatForwarding, TheLogLevelKeepsTheHandlersLinesBelowItOut) {
    script::LogCapture logs;
    struct Row {
        int level;
        bool info, warning;
    };
    for (const Row row : {Row{0, true, true}, Row{1, false, true}, Row{2, false, false},
                          Row{3, false, false}, Row{0, true, true}}) {
        KZ_Chat_DoSetLogLevel(row.level);
        logs.clear();
        // Not logged in: the message waits (an info line); a time that does not read (a warning).
        KZ_Chat_DoSendP2PTextMessage(kPeerJid, "hi", "", NORMAL_MESSAGE);
        KZ_Chat_DoGetPersonalHistory(kPeerJid, "never", "never", 0, 1);
        EXPECT_EQ(logs.contains("waits for the next login"), row.info) << row.level;
        EXPECT_EQ(logs.contains("names no time"), row.warning) << row.level;
    }
    // A level of none of the four is refused and changes nothing.
    KZ_Chat_DoSetLogLevel(1);
    KZ_Chat_DoSetLogLevel(7);
    EXPECT_TRUE(logs.contains("log level 7 is none of 0 to 3"));
    logs.clear();
    KZ_Chat_DoSendP2PTextMessage(kPeerJid, "hi", "", NORMAL_MESSAGE);
    EXPECT_FALSE(logs.contains("waits for the next login"));
}

TEST_F(ChatForwarding, TheTranslatorAnswersThroughThePortalsTranslation) {
    logIn();
    TranslateStub proxy;
    s_GameServerPath().m_token = "portal-token";
    qorex::CChatManager::GetInstance()->GetProperty()->SetChar("platform_traslate_url",
                                                               proxy.address());
    KZ_Chat_DoTranslator("auto", "fr", "good day", "row 7");
    ASSERT_TRUE(pumpHttpUntil([this] { return !heard.empty(); }));
    EXPECT_EQ(heard, std::vector<std::string>{"translator:1|[fr] good day|row 7|en"});
    ASSERT_EQ(proxy.requests().size(), 1u);
    EXPECT_EQ(proxy.requests()[0].params.at("access_token"), "portal-token");
    // A refusal and a blank text answer a failure, the blank one at once without a request.
    heard.clear();
    proxy.answer(500, "");
    KZ_Chat_DoTranslator("auto", "fr", "good day", "row 8");
    ASSERT_TRUE(pumpHttpUntil([this] { return !heard.empty(); }));
    EXPECT_EQ(heard, std::vector<std::string>{"translator:0||row 8|"});
    heard.clear();
    KZ_Chat_DoTranslator("auto", "fr", "  ", "row 9");
    EXPECT_EQ(heard, std::vector<std::string>{"translator:0||row 9|"});
    EXPECT_EQ(proxy.requests().size(), 2u);
}

}  // namespace
}  // namespace polis::test
