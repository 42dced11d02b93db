// The development server against peers that attack it over its sockets: a flood that never
// reads its answers, and positions at the edges of 32 bits.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace polis::test {
namespace {

using namespace std::chrono_literals;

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

    ASSERT_TRUE(other.send(TIME_REQ));
    EXPECT_TRUE(other.waitFor(TIME_NTF, 1000ms));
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
            ASSERT_TRUE(peer.waitFor(GRID_INFO_NTF, 1000ms));
            last.ParsePartialFromString(peer.take(GRID_INFO_NTF).back().body);
            protocol::TilePos at;
            at.set_xpos(x);
            at.set_ypos(y);
            peer.send(TILE_INFO_REQ, at);
            ASSERT_TRUE(peer.waitFor(TILE_INFO_ACK, 1000ms));
            peer.take(TILE_INFO_ACK);
            peer.send(SIMPLE_GRID_VIEW_REQ, at);
            ASSERT_TRUE(peer.waitFor(SIMPLE_GRID_VIEW_NTF, 1000ms));
            peer.take(SIMPLE_GRID_VIEW_NTF);
        }
    }
    EXPECT_EQ(last.tilelist_size(), 0) << "a view at the far corner of 32 bits shows no tile";
}

}  // namespace
}  // namespace polis::test
