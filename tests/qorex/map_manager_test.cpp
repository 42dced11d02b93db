// The level-sign spots of the city's building slots.
#include "qorex/CMapManager.h"
#include "qorex/CoreReset.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

TEST(MapManager, LevelSignSpotBySlot) {
    polis::test::Harness harness({.boot = false});
    qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    // A slot without a spot gives null, so callers have to test the pointer before using it.
    EXPECT_EQ(map->GetBuildLvInfoByPosId(3), nullptr);
    map->SetBuildLvInfo(3, {100, 200});
    map->SetBuildLvInfo(4, {150, 250});
    map->SetBuildLvInfo(3, {110, 210});  // set again: the new spot

    const qorex::CMapPosInfo* sign = map->GetBuildLvInfoByPosId(3);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->GetPosId(), 3);
    EXPECT_EQ(sign->GetPosition(), engine::Vec2(110, 210));
    // Three sets but two slots: the second set for slot 3 replaced its entry instead of adding
    // one.
    EXPECT_EQ(map->GetMainCityBuildLvInfoCount(), 2);
    EXPECT_EQ(map->GetBuildLvInfoByPosId(5), nullptr);

    // The reset empties the spots, while the manager pointer taken earlier is still used.
    qorex::resetCore();
    EXPECT_EQ(map->GetBuildLvInfoByPosId(3), nullptr);
}

}  // namespace
