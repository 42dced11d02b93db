// The current map scene: one at a time, made by kind, and what it was asked to do with its camera
// and its click-focus animation.
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CoreReset.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

TEST(GameMapLevel, OneSceneAtATimeOfAKindThatExists) {
    polis::test::Harness harness({.boot = false});
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    EXPECT_EQ(logic->GetCurGameMapLevel(), nullptr);

    qorex::CGameMapLevel* city = logic->CreateLevelMap(qorex::GameMapLevelType_City);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->GetMapLevelType(), qorex::GameMapLevelType_City);
    EXPECT_EQ(logic->GetCurGameMapLevel(), city);

    // A new scene replaces the old; a kind that does not exist builds nothing and keeps it.
    qorex::CGameMapLevel* wild = logic->CreateLevelMap(qorex::GameMapLevelType_Wild);
    ASSERT_NE(wild, nullptr);
    EXPECT_EQ(logic->GetCurGameMapLevel()->GetMapLevelType(), qorex::GameMapLevelType_Wild);
    for (int kind : {0, 4, -1}) {
        EXPECT_EQ(logic->CreateLevelMap(kind), nullptr) << kind;
        EXPECT_EQ(logic->GetCurGameMapLevel(), wild) << kind;
    }

    logic->DeleteLevelMap();
    EXPECT_EQ(logic->GetCurGameMapLevel(), nullptr);
    ASSERT_NE(logic->CreateLevelMap(qorex::GameMapLevelType_Begin), nullptr);
    qorex::resetCore();
    EXPECT_EQ(logic->GetCurGameMapLevel(), nullptr);
}

TEST(GameMapLevel, KeepsTheLastCameraCentreAndFocusAnimation) {
    qorex::CGameMapLevel level(qorex::GameMapLevelType_Wild);
    EXPECT_FALSE(level.GetCameraFocus().has_value());
    EXPECT_FALSE(level.GetLastFocusAnim().has_value());

    level.SetToCamera({1200, 800}, false);
    level.SetToCamera({5, 7}, true);
    level.PlayMapClickFocusAnim({5, 7}, true);
    ASSERT_TRUE(level.GetCameraFocus().has_value());
    EXPECT_EQ(level.GetCameraFocus()->position, engine::Vec2(5, 7));
    EXPECT_TRUE(level.GetCameraFocus()->isTilePos);
    EXPECT_EQ(level.GetCameraMoveCount(), 2);
    ASSERT_TRUE(level.GetLastFocusAnim().has_value());
    EXPECT_EQ(level.GetLastFocusAnim()->position, engine::Vec2(5, 7));
    EXPECT_EQ(level.GetFocusAnimCount(), 1);

    // No bound test: a tile off the map is kept as given.
    level.SetToCamera({-3, 5000}, true);
    EXPECT_EQ(level.GetCameraFocus()->position, engine::Vec2(-3, 5000));
}

}  // namespace
