// The development server against peers that attack it over its sockets: a flood that never
// reads its answers, positions at the edges of 32 bits, a report shared without end; and what
// its loss answer says of a report filed without its forces.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/areas/alliance.h"
#include "devserver/areas/mail.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MailConst.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <vector>

namespace polis::test {
namespace {

class DevServerAttackTest : public ::testing::Test {
  protected:
    EndToEnd e2e{EndToEnd::Options{1'800'000'000'000, false}};
};

// A peer that sends requests and never reads the answers is cut off once its queue is full, and
// the server goes on answering the others.
TEST_F(DevServerAttackTest, CutsOffAPeerThatNeverReadsAndAnswersTheOthers) {
    ASSERT_TRUE(e2e.started());
    PeerClient flood(e2e.server()), other(e2e.server());
    ASSERT_TRUE(flood.logIn("attack-flood"));
    ASSERT_TRUE(other.logIn("attack-other"));

    protocol::GridViewReq view;
    view.mutable_pos()->set_xpos(100);
    view.mutable_pos()->set_ypos(100);
    const auto floodConnected = [&] {
        bool connected = false;
        e2e.server().run([&] { connected = e2e.server().sessionOfUser(flood.userId()) != 0; });
        return connected;
    };
    // Sent in rounds until the server has cut the peer off (its socket then refuses writes too),
    // at most a count that a bounded queue cannot hold.
    constexpr int kRounds = 200, kPerRound = 1000;
    bool writable = true;
    for (int round = 0; round < kRounds && writable && floodConnected(); ++round)
        for (int i = 0; i < kPerRound && writable; ++i) writable = flood.send(GRID_VIEW_REQ, view);
    EXPECT_FALSE(floodConnected()) << "a peer that reads nothing was never cut off";

    other.take(TIME_NTF);  // the login's own: the wait is for this answer
    ASSERT_TRUE(other.send(TIME_REQ));
    EXPECT_TRUE(other.waitFor(TIME_NTF));
}

// Positions at the edges of 32 bits are answered (empty where no tile stands), with no overflow
// on the way, by every request of the map that takes a position.
TEST_F(DevServerAttackTest, AnswersMapRequestsAtEveryEdgeOfThirtyTwoBits) {
    ASSERT_TRUE(e2e.started());
    PeerClient peer(e2e.server());
    ASSERT_TRUE(peer.logIn("attack-edges"));
    const std::vector<int> edges = {INT_MIN, INT_MIN + 1, -1, 0, 511, 512, INT_MAX - 1, INT_MAX};
    protocol::GridInfo last;
    for (const int x : edges) {
        for (const int y : {INT_MIN, 0, INT_MAX}) {
            SCOPED_TRACE(testing::Message() << "x " << x << ", y " << y);
            protocol::GridViewReq view;
            view.mutable_pos()->set_xpos(x);
            view.mutable_pos()->set_ypos(y);
            peer.send(GRID_VIEW_REQ, view);
            ASSERT_TRUE(peer.waitFor(GRID_INFO_NTF));
            last.ParsePartialFromString(peer.take(GRID_INFO_NTF).back().body);
            protocol::TilePos at;
            at.set_xpos(x);
            at.set_ypos(y);
            peer.send(TILE_INFO_REQ, at);
            ASSERT_TRUE(peer.waitFor(TILE_INFO_ACK));
            peer.take(TILE_INFO_ACK);
            peer.send(SIMPLE_GRID_VIEW_REQ, at);
            ASSERT_TRUE(peer.waitFor(SIMPLE_GRID_VIEW_NTF));
            peer.take(SIMPLE_GRID_VIEW_NTF);
        }
    }
    EXPECT_EQ(last.tilelist_size(), 0) << "a view at the far corner of 32 bits shows no tile";
}

// A peer's battle report, filed without its forces (as a report of the seed or a test is).
int64_t fileBareReport(devserver::Server& server, int64_t userId) {
    int64_t id = 0;
    server.run([&] {
        devserver::mailBattleTo(server, {userId}, {kKleon}, {userId, 100, 10, 5},
                                {kKleon, 50, 5, 0}, kKleonX, kKleonY, 200, 180, true);
        id = devserver::mailIds(server, userId, COMBAT_REPORT).at(0);
    });
    return id;
}

// A report shared again and again is one replay: the server keeps a replay per report, not per
// share.
TEST_F(DevServerAttackTest, AReportSharedWithoutEndIsOneReplay) {
    ASSERT_TRUE(e2e.started());
    PeerClient peer(e2e.server());
    ASSERT_TRUE(peer.logIn("attack-share"));
    protocol::ShareFightReportInfo share;
    share.set_mailid(fileBareReport(e2e.server(), peer.userId()));
    std::vector<int64_t> replays;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(peer.send(SHARE_FIGHT_REPORT_REQ, share));
        ASSERT_TRUE(peer.waitFor(SHARE_FIGHT_REPORT_ACK));
        replays.push_back(peer.last<protocol::ReplayInfo>(SHARE_FIGHT_REPORT_ACK).replayid());
        peer.take(SHARE_FIGHT_REPORT_ACK);
    }
    EXPECT_GT(replays[0], 0);
    EXPECT_EQ(replays, std::vector<int64_t>(3, replays[0]));
}

// The losses of a report filed without its forces name the fighter and no soldiers of a kind the
// battle never named.
TEST_F(DevServerAttackTest, TheLossesOfABareReportInventNoSoldiers) {
    ASSERT_TRUE(e2e.started());
    PeerClient peer(e2e.server());
    ASSERT_TRUE(peer.logIn("bare-report"));
    protocol::FightMailReq ask;
    ask.set_mailid(fileBareReport(e2e.server(), peer.userId()));
    ask.set_fighterid(peer.userId());
    ASSERT_TRUE(peer.send(FIGHT_MAIL_DETAIL, ask));
    ASSERT_TRUE(peer.waitFor(FIGHT_MAIL_DETAIL_ACK));
    const auto losses = peer.last<protocol::FightMailAck>(FIGHT_MAIL_DETAIL_ACK);
    ASSERT_EQ(losses.part_size(), 1);
    EXPECT_EQ(losses.part(0).userid(), peer.userId());
    EXPECT_EQ(losses.part(0).lost_size(), 0);
}

// Counts at the edges of 32 bits in a heal are refused, however they add up.
TEST_F(DevServerAttackTest, AHealOfCountsAtTheEdgesOfThirtyTwoBitsIsRefused) {
    ASSERT_TRUE(e2e.started());
    PeerClient peer(e2e.server());
    ASSERT_TRUE(peer.logIn("attack-heal"));
    const std::vector<std::vector<int>> lists = {
        {INT_MIN, INT_MIN}, {INT_MIN, -1}, {INT_MAX, INT_MAX}, {-1}, {0}};
    for (const auto& counts : lists) {
        protocol::RepairReqInfo heal;
        for (const int count : counts) {
            protocol::ProArmyInfo* army = heal.add_repairlist();
            army->set_armytype(1);
            army->set_armycount(count);
        }
        peer.send(REPAIR_REQ, heal);
        ASSERT_TRUE(peer.waitFor(COMMON_ACK));
        protocol::CommonAckInfo ack;
        ASSERT_TRUE(ack.ParsePartialFromString(peer.take(COMMON_ACK).back().body));
        EXPECT_EQ(ack.api(), REPAIR_REQ);
        EXPECT_NE(ack.code(), 0) << counts.front();
    }
}

// The answer of the peer's next COMMON_ACK of `api`: its code (-1 when none comes).
int refusalOf(PeerClient& peer, int api) {
    for (;;) {
        if (!peer.waitFor(COMMON_ACK)) return -1;
        for (const qorex::Packet& p : peer.take(COMMON_ACK)) {
            protocol::CommonAckInfo ack;
            if (ack.ParsePartialFromString(p.body) && ack.api() == api) return ack.code();
        }
    }
}

// A member's help request for a build at the edges of 32 bits is refused before its id is used.
TEST_F(DevServerAttackTest, AHelpRequestForABuildAtTheEdgesOfThirtyTwoBitsIsRefused) {
    ASSERT_TRUE(e2e.started());
    PeerClient member(e2e.server());
    ASSERT_TRUE(member.logIn("attack-help"));
    int alliance = 0;
    e2e.server().run(
        [&] { alliance = devserver::allianceOfUser(e2e.server().world(), member.userId()); });
    if (alliance == 0) {
        ASSERT_NE(member.foundAlliance("Edges", "EDG", 1), 0);
    }
    for (const int id : {INT_MAX, INT_MAX - 1, INT_MIN, -1}) {
        SCOPED_TRACE(id);
        protocol::AllianceHelpReq help;
        help.set_progtype(1);  // a build
        help.set_progid(id);
        member.send(ALLIANCE_HELP_REQ, help);
        EXPECT_GT(refusalOf(member, ALLIANCE_HELP_REQ), 0);
    }
}

// A name that is not valid UTF-8, or hides controls or a change of direction, is refused with
// the rename's own code and the name kept; a name in any script is taken.
TEST_F(DevServerAttackTest, NamesThatCannotBeShownAreRefused) {
    ASSERT_TRUE(e2e.started());
    PeerClient peer(e2e.server());
    ASSERT_TRUE(peer.logIn("attack-names"));
    const auto nameNow = [&] {
        std::string name;
        e2e.server().run(
            [&] { name = e2e.server().world().player(peer.userId())->value("Name", ""); });
        return name;
    };
    const std::string before = nameNow();
    const auto rename = [&](const std::string& name) {
        protocol::RenameReqInfo req;
        req.set_newname(name);
        peer.send(RENAME_REQ, req);
        return refusalOf(peer, RENAME_REQ);
    };
    const std::vector<std::string> refused = {
        "\xff\xfe",        // no UTF-8 at all
        "Ab\xc0\x80",      // an overlong zero
        "Ab\xed\xa0\x80",  // a surrogate
        "Ab\xe2\x82",      // a character cut short
        "Ab\x7f",          // DEL
        "Ab\xc2\x85",      // a C1 control
        "Ab\xe2\x80\xae"
        "ba",  // a right-to-left override
        "Ab\xe2\x81\xa6"
        "ba",  // a left-to-right isolate
    };
    for (const std::string& name : refused) {
        SCOPED_TRACE(testing::PrintToString(name));
        EXPECT_EQ(rename(name), 2);
        EXPECT_EQ(nameNow(), before);
    }
    EXPECT_EQ(rename("\xce\xa9mega \xe7\x8e\x8b"), 0);  // "Ωmega 王"
    EXPECT_EQ(nameNow(), "\xce\xa9mega \xe7\x8e\x8b");
}

// A guest is reached only with the secret its device was given: its name follows a count, so a
// second device that guesses the name and any password made from it gets nothing, and no answer
// but the first one carries a password.
TEST_F(DevServerAttackTest, AGuestCannotBeTakenOverByItsGuessableName) {
    ASSERT_TRUE(e2e.started());
    httplib::Client http(e2e.server().host(), e2e.server().portalPort());
    const auto auth = [&](const nlohmann::json& request) {
        auto answer = http.Post("/auth", request.dump(), "application/json");
        return answer ? nlohmann::json::parse(answer->body, nullptr, false) : nlohmann::json();
    };
    const nlohmann::json made =
        auth({{"username", ""}, {"pwd", ""}, {"open_udid", "victim-device"}, {"user_id", 0}});
    ASSERT_EQ(made.value("code", ""), "0");
    const std::string name = made.value("account", ""), secret = made.value("pwd", "");
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(secret.size(), 32u);

    const std::vector<std::string> guesses = {
        "guest-secret-1", "guest-secret-" + name.substr(5), "", name, "guest", "1", "password"};
    for (const std::string& guess : guesses) {
        SCOPED_TRACE(guess);
        const nlohmann::json taken =
            auth({{"username", name}, {"pwd", guess}, {"open_udid", "thief"}, {"user_id", 0}});
        EXPECT_NE(taken.value("code", ""), "0");
        EXPECT_TRUE(taken.value("token", "").empty());
        EXPECT_FALSE(taken.contains("pwd"));
    }
    const nlohmann::json again =
        auth({{"username", name}, {"pwd", secret}, {"open_udid", "victim-device"}, {"user_id", 0}});
    EXPECT_EQ(again.value("code", ""), "0");
    EXPECT_EQ(again.value("user_id", int64_t{0}), made.value("user_id", int64_t{0}));
    EXPECT_FALSE(again.contains("pwd")) << "the password is told once, when it is made";
}

// New guests are bounded per minute of the server's clock over every device; the next minute
// takes them again.
TEST_F(DevServerAttackTest, NewGuestsAreBoundedPerMinute) {
    ASSERT_TRUE(e2e.started());
    httplib::Client http(e2e.server().host(), e2e.server().portalPort());
    const auto newGuest = [&](int n) {
        const nlohmann::json request = {{"username", ""},
                                        {"pwd", ""},
                                        {"open_udid", "rate-" + std::to_string(n)},
                                        {"user_id", 0}};
        auto answer = http.Post("/auth", request.dump(), "application/json");
        return answer ? nlohmann::json::parse(answer->body, nullptr, false).value("code", "") : "";
    };
    int made = 0, n = 0;
    while (n < 1000 && newGuest(n++) == "0") ++made;
    EXPECT_EQ(made, e2e.server().options().limits.guestsPerPeerPerMinute);
    EXPECT_LT(made, 1000) << "guests were never bounded";
    e2e.server().advanceClock(60'000);
    EXPECT_EQ(newGuest(n++), "0");
}

// The portal's own rules on accounts and roles: no guest is given a player another account holds
// as a role, no role is started on a closed or unknown server, and a user has one live token.
class PortalRulesTest : public DevServerAttackTest {
  protected:
    nlohmann::json auth(const nlohmann::json& request) {
        httplib::Client http(e2e.server().host(), e2e.server().portalPort());
        auto answer = http.Post("/auth", request.dump(), "application/json");
        return answer ? nlohmann::json::parse(answer->body, nullptr, false) : nlohmann::json();
    }
    nlohmann::json tester(int64_t userId, int serverId) {
        return auth({{"username", "tester"},
                     {"pwd", "tester-secret"},
                     {"open_udid", "tester-device"},
                     {"user_id", userId},
                     {"server_id", serverId}});
    }
    int64_t userOfToken(const std::string& token) {
        int64_t user = 0;
        e2e.server().run([&] { user = e2e.server().world().userOfToken(token); });
        return user;
    }
};

TEST_F(PortalRulesTest, NoGuestIsGivenAPlayerAnotherAccountHolds) {
    ASSERT_TRUE(e2e.started());
    for (int i = 0; i < 3; ++i) {
        const nlohmann::json guest = auth({{"username", ""},
                                           {"pwd", ""},
                                           {"open_udid", "roles-" + std::to_string(i)},
                                           {"user_id", 0}});
        ASSERT_EQ(guest.value("code", ""), "0");
        const int64_t user = guest.value("user_id", int64_t{0});
        SCOPED_TRACE(user);
        EXPECT_NE(user, 1002) << "the tester's own player";
        EXPECT_NE(user, 1003) << "the tester's second role";
        EXPECT_NE(tester(user, 0).value("code", ""), "0")
            << "the guest's player is not the tester's";
    }
}

TEST_F(PortalRulesTest, RolesStartOnlyOnOpenServers) {
    ASSERT_TRUE(e2e.started());
    EXPECT_EQ(tester(0, 3).value("code", ""), "403") << "server 3 is closed";
    EXPECT_EQ(tester(0, 99'999).value("code", ""), "403") << "no such server";
    const nlohmann::json open = tester(0, 2);
    EXPECT_EQ(open.value("code", ""), "0");
    EXPECT_EQ(open.value("server_id", 0), 2);
}

TEST_F(PortalRulesTest, ANewTokenEndsTheOneBefore) {
    ASSERT_TRUE(e2e.started());
    const std::string first = tester(0, 0).value("token", "");
    ASSERT_EQ(userOfToken(first), 1002);
    const std::string second = tester(0, 0).value("token", "");
    EXPECT_EQ(userOfToken(second), 1002);
    EXPECT_EQ(userOfToken(first), 0) << "a leaked earlier token lets no one in";
}

}  // namespace
}  // namespace polis::test
