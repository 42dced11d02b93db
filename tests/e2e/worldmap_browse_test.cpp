// Browsing the world map against the development server: far from home the tiles around the
// player's city leave the store, the store never holds more than the blocks around the camera,
// and coming back asks the server for the view again and shows the same tiles.
#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CActorManger.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace polis::test {
namespace {

TEST(WorldMapBrowse, FarFromHomeItsTilesGoAndComingBackAsksForThemAgain) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.logInDirect("worldmap"));
    ASSERT_TRUE(e2e.enterWorldMap());
    ASSERT_TRUE(e2e.runUntil([] { return actorAt(190, 190) && actorAt(200, 180); }, 300));
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    const int home = actors->GetWildMapBuildingCount();
    const int homeX = g_MainMenuBar_HomePosX, homeY = g_MainMenuBar_HomePosY;

    // A screen at a time towards the far side of the map, each step's view answered.
    constexpr int kSpan =
        qorex::CActorManger::kWildBlockTiles * (2 * qorex::CActorManger::kWildKeptBlocks + 1);
    int most = home;
    for (int step = 1; step <= 20; ++step) {
        worldmpa_SetToCamera(homeX + 14 * step, homeY + 14 * step);
        e2e.runFrames(4);
        most = std::max(most, actors->GetWildMapBuildingCount());
    }
    EXPECT_LE(most, kSpan * kSpan);
    EXPECT_EQ(actorAt(190, 190), nullptr);
    EXPECT_EQ(actorAt(200, 180), nullptr);
    EXPECT_LT(actors->GetWildMapBuildingCount(), home);

    const int views = e2e.server().receivedCount(GRID_VIEW_REQ);
    worldmpa_SetToCamera(homeX, homeY);
    ASSERT_TRUE(e2e.runUntil([] { return actorAt(190, 190) && actorAt(200, 180); }, 300));
    EXPECT_GT(e2e.server().receivedCount(GRID_VIEW_REQ), views);
    EXPECT_EQ(actorAt(190, 190)->GetCityOwnerName(), "Ione");
    EXPECT_EQ(actors->GetWildMapBuildingCount(), home);
}

}  // namespace
}  // namespace polis::test
