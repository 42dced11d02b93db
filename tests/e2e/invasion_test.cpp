// The invasion on the development server: an alliance joins at its camp before the invasion
// begins, once, and its members are told; the state then moves from ready to under way on the
// server's clock. A player of no alliance, or a join away from the camp, is refused.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace polis::test {
namespace {

using namespace std::chrono_literals;

constexpr int64_t kInvasionReadyMs = 600'000;

class InvasionEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        // An invasion starting now, ready for ten minutes, lasting an hour.
        e2e.server().run([&] {
            e2e.server().world().doc("events")["events"].push_back({{"ID", 104},
                                                                    {"BigType", 1},
                                                                    {"Type", 1},
                                                                    {"startAfterMs", 0},
                                                                    {"ReadyTime", kInvasionReadyMs},
                                                                    {"LastTime", 3'600'000},
                                                                    {"PointLimit", 1000}});
        });
    }
    static protocol::JoinPersianInvasionReq joinAt(int x, int y) {
        protocol::JoinPersianInvasionReq join;
        join.mutable_pos()->set_xpos(x);
        join.mutable_pos()->set_ypos(y);
        return join;
    }
    static int refusalOf(PeerClient& peer, int api) {
        if (!peer.waitFor(COMMON_ACK, 2000ms)) return 0;
        for (const auto& p : peer.take(COMMON_ACK)) {
            protocol::CommonAckInfo ack;
            if (ack.ParsePartialFromString(p.body) && ack.api() == api) return ack.code();
        }
        return 0;
    }
    static int statusOf(PeerClient& peer) {
        peer.send(PERSIAN_INVASION_STATUS_REQ);
        if (!peer.waitFor(PERSIAN_INVASION_STATUS_NTF, 2000ms)) return -1;
        protocol::PersianInvasionStatusNtf status;
        status.ParsePartialFromString(peer.take(PERSIAN_INVASION_STATUS_NTF).back().body);
        return status.status();
    }

    EndToEnd e2e{EndToEnd::Options{1'800'000'000'000, false}};
};

TEST_F(InvasionEndToEnd, AnAllianceJoinsAtItsCampOnceAndTheInvasionGoesOnByTheClock) {
    // The seeded player, a member of the seeded alliance, through its account; a new guest is in
    // no alliance.
    PeerClient member(e2e.server()), outsider(e2e.server());
    ASSERT_TRUE(member.logInAs(kSeededAccount, kSeededPassword));
    ASSERT_TRUE(outsider.logIn("invasion-outsider"));

    EXPECT_EQ(statusOf(member), PERSIAN_INVASION_UNJOIN);
    member.send(SEARCH_PERSIAN_CAMP_REQ);
    ASSERT_TRUE(member.waitFor(SEARCH_PERSIAN_CAMP_ACK, 2000ms));
    const auto camp = member.last<protocol::SearchPersianCampAck>(SEARCH_PERSIAN_CAMP_ACK).pos();

    outsider.send(JOIN_PERSIAN_INVASION_REQ, joinAt(camp.xpos(), camp.ypos()));
    EXPECT_NE(refusalOf(outsider, JOIN_PERSIAN_INVASION_REQ), 0) << "a player of no alliance";
    member.send(JOIN_PERSIAN_INVASION_REQ, joinAt(camp.xpos() + 1, camp.ypos()));
    EXPECT_NE(refusalOf(member, JOIN_PERSIAN_INVASION_REQ), 0) << "away from the camp";

    member.take(PERSIAN_INVASION_STATUS_NTF);
    member.send(JOIN_PERSIAN_INVASION_REQ, joinAt(camp.xpos(), camp.ypos()));
    ASSERT_TRUE(member.waitFor(PERSIAN_INVASION_STATUS_NTF, 2000ms));
    const auto joined =
        member.last<protocol::PersianInvasionStatusNtf>(PERSIAN_INVASION_STATUS_NTF);
    member.take(PERSIAN_INVASION_STATUS_NTF);
    EXPECT_EQ(joined.status(), PERSIAN_INVASION_READY);
    EXPECT_EQ(joined.deltamsec(), e2e.server().nowMs() + kInvasionReadyMs);
    member.send(JOIN_PERSIAN_INVASION_REQ, joinAt(camp.xpos(), camp.ypos()));
    EXPECT_NE(refusalOf(member, JOIN_PERSIAN_INVASION_REQ), 0) << "a second join";
    EXPECT_EQ(statusOf(outsider), PERSIAN_INVASION_UNJOIN);

    e2e.server().advanceClock(kInvasionReadyMs);
    EXPECT_EQ(statusOf(member), PERSIAN_INVASION_IN_PROGRESS);
}

}  // namespace
}  // namespace polis::test
