// The map camera as the layer steers it: the screen's middle, where a map point shows, and timed
// moves that centre a point and then call the layer by name, one move at a time.
#include "engine/Director.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qorex::CGameLogic;
using qorex::CQXUtils;

// Steers the map camera through CQXUtils and reads the result from the current scene's camera
// focus. The fixture registers two named callbacks that append their own name to a list, because a
// move is given its callback by name. Moves advance only while the harness runs frames, so each
// test sets the elapsed time as frames times step.
class CameraMove : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"moveEndA", "moveEndB"}) {
            // The name points to a string literal, so the captured pointer stays valid after the
            // loop and SetUp have ended.
            script::Registry::instance().define<qorex::calls::Plain>(
                name, [this, name] { ended.emplace_back(name); });
        }
    }
    polis::test::Harness harness{{.boot = false}};
    std::vector<std::string> ended;
};

TEST_F(CameraMove, TheScreenMiddleFollowsTheScreenSize) {
    EXPECT_EQ(CQXUtils::GetScreenCenterPos(), (engine::Vec2{320, 568}));
    engine::Director::instance().setVisibleSize({1000, 500});
    // Half of the new size, so the middle is worked out from the current size and not kept from
    // the first call.
    EXPECT_EQ(CQXUtils::GetScreenCenterPos(), (engine::Vec2{500, 250}));
}

TEST_F(CameraMove, AMapPointShowsRelativeToTheCameraCentre) {
    const engine::Vec2 point{1010, 790};
    EXPECT_EQ(CQXUtils::GetScreenPosition(point), point);  // no scene
    qorex::CGameMapLevel* city = CGameLogic::GetInstance()->CreateLevelMap(1);
    EXPECT_EQ(CQXUtils::GetScreenPosition(point), point);  // no camera yet
    city->SetToCamera({12, 40}, true);
    EXPECT_EQ(CQXUtils::GetScreenPosition(point), point);  // a tile: not a map position
    city->SetToCamera({1000, 800}, false);
    // The offset from the camera centre is added to the screen's middle: 320 + (1010 - 1000) = 330
    // and 568 + (790 - 800) = 558.
    EXPECT_EQ(CQXUtils::GetScreenPosition(point), (engine::Vec2{330, 558}));
}

TEST_F(CameraMove, AMoveCentresThePointWhenItsTimeIsUpThenCallsBack) {
    CQXUtils::FocusDestinationToScreenCenter({5, 5}, 0.89f, 0.6, "moveEndA");
    EXPECT_FALSE(CQXUtils::GetCameraMove());  // no scene, no move
    // One second, longer than the 0.6 asked for: a request without a scene is dropped, not put
    // off.
    harness.runFrames(10, 0.1);
    EXPECT_TRUE(ended.empty());

    qorex::CGameMapLevel* city = CGameLogic::GetInstance()->CreateLevelMap(1);
    CQXUtils::FocusDestinationToScreenCenter({700, 300}, 0.89f, 0.6, "moveEndA");
    ASSERT_TRUE(CQXUtils::GetCameraMove());
    EXPECT_FLOAT_EQ(CQXUtils::GetCameraMove()->scale, 0.89f);
    // 0.5 of the 0.6 seconds. The scene's focus stays unset until the move is complete.
    harness.runFrames(5, 0.1);
    EXPECT_TRUE(ended.empty());
    EXPECT_FALSE(city->GetCameraFocus());
    // Two steps reach 0.7 seconds, so the result does not hang on how repeated additions of 0.1
    // round near 0.6.
    harness.runFrames(2, 0.1);
    EXPECT_EQ(ended, std::vector<std::string>{"moveEndA"});
    ASSERT_TRUE(city->GetCameraFocus());
    EXPECT_EQ(city->GetCameraFocus()->position, (engine::Vec2{700, 300}));
    EXPECT_EQ(CQXUtils::GetScreenPosition({700, 300}), CQXUtils::GetScreenCenterPos());
    EXPECT_FALSE(CQXUtils::GetCameraMove());
    harness.runFrames(10, 0.1);
    // After another second there is still one entry: the callback runs once per move.
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(CameraMove, AMoveEndedEarlyNeverCallsBack) {
    const struct {
        const char* how;
        // A plain function pointer, so the lambdas below capture nothing and work only through the
        // singletons.
        void (*end)();
        std::vector<std::string> ended;  // the only callback that runs
    } cases[] = {
        {"a new move",
         [] {
             CQXUtils::FocusDestinationToScreenCenter({1, 1}, 1, 0.2, "moveEndB");
         },
         {"moveEndB"}},
        {"a stop", [] { CQXUtils::StopMapCameraMoving(); }, {}},
        {"a new scene", [] { CGameLogic::GetInstance()->CreateLevelMap(2); }, {}},
        {"no scene", [] { CGameLogic::GetInstance()->DeleteLevelMap(); }, {}},
    };
    for (const auto& c : cases) {
        ended.clear();
        CGameLogic::GetInstance()->CreateLevelMap(1);
        CQXUtils::FocusDestinationToScreenCenter({700, 300}, 0.89f, 0.6, "moveEndA");
        // Stops at 0.3 of 0.6 seconds, with the move still under way.
        harness.runFrames(3, 0.1);
        c.end();
        // A full second covers both the 0.3 left of the first move, had it gone on, and the 0.2 of
        // the new one.
        harness.runFrames(10, 0.1);
        EXPECT_EQ(ended, c.ended) << c.how;
        // Asked for afresh, because two of the cases replace or delete the scene; null counts as
        // not centred.
        const qorex::CGameMapLevel* scene = CGameLogic::GetInstance()->GetCurGameMapLevel();
        const bool centred = scene && scene->GetCameraFocus() &&
                             scene->GetCameraFocus()->position == engine::Vec2{700, 300};
        EXPECT_FALSE(centred) << c.how;
    }
}

}  // namespace
