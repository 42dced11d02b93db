// The world map's tile store follows the camera: blocks far from it go as it moves (released
// like any removal), the view around each new centre is asked for, and browsing the whole map
// keeps the store within a few screens' worth.
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

using qorex::CActorManger;

constexpr int kSpan = CActorManger::kWildBlockTiles * (2 * CActorManger::kWildKeptBlocks + 1);

class WildStore : public ::testing::Test {
  protected:
    void SetUp() override {
        polis::test::enterWorldMap(harness, {.mapSize = 1024});
        level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
        auto& registry = script::Registry::instance();
        registry.define<void(int, int)>("WildMap_ReleaseBuildingActor",
                                        [this](int x, int y) { released.emplace(x, y); });
        registry.define<void(int, int, int)>(
            "WorldMapMsg_ReqTileInfo", [this](int x, int y, int) { asked.emplace_back(x, y); });
        qorex::CQXUtils::SetEnableSendWildMapViewRequest(true);
    }
    void look(int x, int y) {
        level->SetToCamera({static_cast<float>(x), static_cast<float>(y)}, true);
    }
    static void put(int x, int y, int type = qorex::enActorType_WildResBuilding) {
        qorex::WildTileRecord r;
        r.actorType = type;
        r.tileX = x;
        r.tileY = y;
        CActorManger::GetInstance()->AddWildMapBuilding(r);
    }
    // The view a server answers around a tile, `radius` tiles each way, every second tile.
    static void view(int cx, int cy, int radius) {
        for (int y = std::max(0, cy - radius); y <= std::min(1023, cy + radius); y += 2)
            for (int x = std::max(0, cx - radius); x <= std::min(1023, cx + radius); x += 2)
                put(x, y);
    }
    static int count() { return CActorManger::GetInstance()->GetWildMapBuildingCount(); }

    polis::test::Harness harness{{.boot = false}};
    qorex::CGameMapLevel* level = nullptr;
    std::set<std::pair<int, int>> released;
    std::vector<std::pair<int, int>> asked;
};

TEST_F(WildStore, AMoveIntoAnotherBlockDropsTheFarBlocksAndKeepsTheNearAndTheProtected) {
    CActorManger* actors = CActorManger::GetInstance();
    look(100, 100);  // block (6, 6): blocks 4 to 8 are kept, tiles 64 to 143
    for (int y = 0; y < 256; y += 8)
        for (int x = 0; x < 256; x += 8) put(x, y);
    put(64, 64, qorex::enActorType_WildLandBuilding);
    put(20, 20, qorex::enActorType_WildLandBuilding);
    // A monster a march heads for, and a fight's stand-in, both far away later.
    put(203, 43, qorex::enActorType_WildSingleWarrior);
    actors->FindWildMapBuildingByTilePos(203, 43)->SetWillNotRemove(true);
    ASSERT_NE(actors->CreateFakeWildRebelBuilding(101, 205, 45,
                                                  qorex::CQXUtils::GetCurrentServerTime() + 60'000),
              nullptr);
    const int all = count();
    // A move within the block drops nothing (the store was filled after the camera stood).
    look(110, 97);
    EXPECT_EQ(count(), all);
    EXPECT_TRUE(released.empty());

    look(210, 200);  // block (13, 12): tiles 176..255 by 160..239 are kept
    const auto kept = [](int x, int y) { return x >= 176 && x < 256 && y >= 160 && y < 240; };
    int expected = 0;
    for (int y = 0; y < 256; y += 8)
        for (int x = 0; x < 256; x += 8) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(actors->FindWildMapBuildingByTilePos(x, y) != nullptr, kept(x, y));
            EXPECT_EQ(released.count({x, y}) == 1, !kept(x, y));
            expected += kept(x, y);
        }
    EXPECT_EQ(actors->FindWildMapLandingByTilePos(20, 20), nullptr);
    EXPECT_EQ(actors->FindWildMapLandingByTilePos(64, 64), nullptr);
    EXPECT_TRUE(released.count({20, 20}));
    ASSERT_NE(actors->FindWildMapBuildingByTilePos(203, 43), nullptr);
    ASSERT_NE(actors->FindWildMapBuildingByTilePos(205, 45), nullptr);
    EXPECT_EQ(count(), expected + 2);
    // The new centre's view was asked for.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), (std::pair{210, 200}));
}

TEST_F(WildStore, BrowsingTheWholeMapStaysBoundedAndTheViewIsAskedAgainOnReturn) {
    look(10, 10);
    view(10, 10, 24);
    int most = 0;
    // Across the map and back along its diagonal, a view answered at each step.
    std::vector<int> path;
    for (int t = 10; t < 1014; t += 12) path.push_back(t);
    for (int t = 1014; t >= 10; t -= 12) path.push_back(t);
    path.push_back(10);
    for (int t : path) {
        look(t, t);
        view(t, t, 24);
        most = std::max(most, count());
    }
    // 49 x 49 views every second tile, and never more than the kept blocks can hold.
    EXPECT_LE(most, kSpan * kSpan / 4 + kSpan);
    EXPECT_GT(released.size(), 10'000u);
    // Back at the start: the tile there went on the way out, its view was asked again, and the
    // answer brought it back.
    EXPECT_TRUE(released.count({10, 10}));
    EXPECT_EQ(asked.back(), (std::pair{10, 10}));
    EXPECT_NE(CActorManger::GetInstance()->FindWildMapBuildingByTilePos(10, 10), nullptr);
}

TEST_F(WildStore, ALeftMapStartsAfreshAndItsFirstStandKeepsWhatCameBefore) {
    look(500, 500);
    CActorManger::GetInstance()->ClearWildMapActors();
    // What is decoded before the camera stands again is kept by its first stand, then the next
    // move into another block sorts it.
    put(10, 10);
    put(900, 900);
    look(905, 910);
    EXPECT_EQ(count(), 2);
    look(930, 930);
    EXPECT_EQ(count(), 1);
    EXPECT_NE(CActorManger::GetInstance()->FindWildMapBuildingByTilePos(900, 900), nullptr);
}

}  // namespace
