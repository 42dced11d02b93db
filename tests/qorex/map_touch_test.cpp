// The host's taps on a map scene: the ground under a touch reaches the layer by name (the city's
// building or touch area, the world map's tile actor or empty tile) where the camera shows it;
// a drag, a page over the map, ground with nothing on it and the opening battle's map tap nothing.
#include "engine/Director.h"
#include "engine/Widget.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CMapManager.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;

class MapTouch : public ::testing::Test {
  protected:
    void SetUp() override {
        script::Registry& r = script::Registry::instance();
        r.define(byname::BuildingFuncMenu_OpenFuncMenu,
                 [this](int type) { taps.push_back("building " + std::to_string(type)); });
        r.define(byname::maincity_clickTouchAreaObj,
                 [this](int id) { taps.push_back("area " + std::to_string(id)); });
        r.define(byname::WildMap_ClickBaseActor, [this](qorex::CWildMapBuilding* a) {
            taps.push_back("actor " + std::to_string(a->GetType()) + " at " +
                           std::to_string(a->GetTilePosX()) + "," +
                           std::to_string(a->GetTilePosY()));
        });
        r.define(byname::WildMap_ClickEmptyMap, [this](int x, int y, int gid) {
            taps.push_back("empty " + std::to_string(x) + "," + std::to_string(y) + " gid " +
                           std::to_string(gid));
        });
        r.define(byname::WildMap_ReleaseBuildingActor, [](int, int) {});
        r.define(byname::worldmap_refreshCenterCoordinateWidget, [](int, int) {});
    }

    // A scene of that kind; a city is the shipped one.
    qorex::CGameMapLevel* scene(int kind) {
        return qorex::CGameLogic::GetInstance()->CreateLevelMap(kind);
    }
    engine::TouchDispatcher& touches() { return engine::Director::instance().getTouchDispatcher(); }

    polis::test::Harness harness{{.boot = false}};
    std::vector<std::string> taps;
};

TEST_F(MapTouch, ACityTapReachesTheBuildingOrTouchAreaWhereTheCameraShowsIt) {
    qorex::CGameMapLevel* city = scene(qorex::GameMapLevelType_City);
    ASSERT_NE(city, nullptr);
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    qorex::CMainCityBuilding* barracks =
        actors->CreateMainCityBuilding(5, 11, 1, qorex::enMainCityBuildingNormal);
    ASSERT_NE(barracks, nullptr);
    barracks->SetVisible(true);
    barracks->SetMainCityBuildingTouchWidget({1000, 1040}, {0.5f, 0.5f}, {160, 120});
    actors->AddActorInMap(barracks, false);
    actors->CreateMainCityTouchArea(3)->SetMainCityTouchAreaTouchWidget({1000, 700}, {0.5f, 0.5f},
                                                                        {50, 50});
    city->SetLevelScale(0.5f);
    city->SetToCamera({1000, 900}, false);

    const struct {
        const char* what;
        Vec2 map;
        const char* heard;  // empty: no call
    } cases[] = {
        {"the building's middle", {1000, 1040}, "building 11"},
        {"the building's left edge", {921, 1040}, "building 11"},
        {"beside the building", {900, 1040}, ""},
        {"the touch area", {1010, 690}, "area 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        taps.clear();
        touches().tap(city->MapToScreen(c.map));
        EXPECT_EQ(taps,
                  c.heard[0] ? std::vector<std::string>{c.heard} : std::vector<std::string>{});
    }
    // The map point itself is somewhere else on the screen: no building there.
    taps.clear();
    touches().tap({1000, 1040});
    EXPECT_TRUE(taps.empty());

    // A drag across the building is no tap; a short wobble still is.
    const Vec2 at = city->MapToScreen({1000, 1040});
    taps.clear();
    touches().touchBegan(at);
    touches().touchMoved({at.x + 40, at.y});
    touches().touchEnded({at.x + 40, at.y});
    EXPECT_TRUE(taps.empty());
    touches().touchBegan(at);
    touches().touchEnded({at.x + 10, at.y});
    EXPECT_EQ(taps, std::vector<std::string>{"building 11"});

    // A page over the map takes the touch.
    auto page = engine::Widget::create();
    page->setAnchorPoint({0, 0});
    page->setContentSize(engine::Director::instance().getVisibleSize());
    page->setTouchEnabled(true);
    engine::Director::instance().getRunningScene()->addChild(page, 10);
    taps.clear();
    touches().tap(at);
    EXPECT_TRUE(taps.empty());
}

TEST_F(MapTouch, AWorldTapReachesTheTilesActorOrTheEmptyTile) {
    qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    map->SetWildMapSize(512);
    map->SetGIDOfTile(13, 30, 7);
    qorex::CGameMapLevel* wild = scene(qorex::GameMapLevelType_Wild);
    ASSERT_NE(wild, nullptr);
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    qorex::WildTileRecord city;
    city.actorType = qorex::enActorType_WildCityBuilding;
    city.tileX = 12;
    city.tileY = 30;
    actors->AddWildMapBuilding(city);
    qorex::WildTileRecord land = city;
    land.actorType = qorex::enActorType_WildLandBuilding;
    actors->AddWildMapBuilding(land);  // under the city: the city takes the tap
    land.tileX = 12;
    land.tileY = 31;
    actors->AddWildMapBuilding(land);
    wild->SetLevelScale(1);
    wild->SetToCamera({12, 30}, true);

    const auto middleOf = [&](float x, float y) {
        return wild->MapToScreen(wild->GetMapPosByTilePos({x + 0.5f, y + 0.5f}));
    };
    const struct {
        const char* what;
        Vec2 screen;
        const char* heard;
    } cases[] = {
        {"a city over land", middleOf(12, 30), "actor 6 at 12,30"},
        {"near the city tile's edge", middleOf(12.45f, 30.45f), "actor 6 at 12,30"},
        {"land alone", middleOf(12, 31), "actor 9 at 12,31"},
        {"an empty tile", middleOf(13, 30), "empty 13,30 gid 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        taps.clear();
        touches().tap(c.screen);
        EXPECT_EQ(taps, std::vector<std::string>{c.heard});
    }
    // Off the map's edge nothing is tapped.
    wild->SetToCamera({0, 0}, true);
    taps.clear();
    touches().tap(middleOf(-3, 0));
    EXPECT_TRUE(taps.empty());
}

TEST_F(MapTouch, TheOpeningBattlesMapTapsNothing) {
    ASSERT_NE(scene(qorex::GameMapLevelType_Begin), nullptr);
    touches().tap({320, 568});
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(touches().claimedCount(), 0u);
}

}  // namespace
