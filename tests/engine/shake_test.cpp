// The shake: stays within its strengths, moves, and ends exactly where it started, also when
// stopped early, however the frames split its time.
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Resetting the shared Director on both sides of a test keeps nodes and running actions from
// reaching the next one.
class Shakes : public ::testing::Test {
  protected:
    void SetUp() override { Director::instance().reset(); }
    void TearDown() override { Director::instance().reset(); }
};

TEST_F(Shakes, StaysWithinItsStrengthsAndEndsInPlace) {
    for (double dt : {1.0 / 60, 1.0 / 30, 0.25, 1.2}) {
        SCOPED_TRACE(dt);
        auto node = Node::create();
        node->setPosition({100, 50});
        node->runAction(Shake::create(1.2, 7, 2, 3.5));
        bool moved = false;
        // The 1e-9 slack stops rounding in the summed steps from adding a frame. A step of 0.25
        // runs five updates, the last of them at 1.25, past the end.
        for (double t = 0; t < 1.2 - 1e-9; t += dt) {
            Director::instance().update(dt);
            const Vec2 off = node->getPosition() - Vec2{100, 50};
            EXPECT_LE(std::abs(off.x), 7.0f);
            EXPECT_LE(std::abs(off.y), 2.0f);
            moved = moved || off != Vec2{};
        }
        EXPECT_EQ(node->getPosition(), Vec2(100, 50));
        // A step of 1.2 finishes the shake in its one update, so no offset is seen.
        EXPECT_EQ(moved, dt < 1.2);
    }
}

TEST_F(Shakes, StoppedEarlyGoesBackInPlace) {
    auto node = Node::create();
    node->setPosition({10, 20});
    node->runAction(Shake::create(1.2, 7, 2, 3.5));
    Director::instance().update(0.1);
    // Without this check, a shake that never moved would pass the last one.
    ASSERT_NE(node->getPosition(), Vec2(10, 20));
    node->stopAllActions();
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
}

}  // namespace
}  // namespace engine
