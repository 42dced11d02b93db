// Pictures of the two maps as a player sees them, against the development server: the main city
// with its buildings named and levelled, and the world map with its tiles, the player's city, a
// rebel and the player's army marching on it. Each actor's name is drawn inside its box.
#include "CProto.pb.h"
#include "engine/Director.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CGameLogic.h"
#include "qorex/CProgManager.h"
#include "render/MapActors.h"
#include "render/SceneSnapshot.h"
#include "tests/render/Picture.h"
#include "tests/render/Pixels.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace polis::test {
namespace {

// A seeded rebel below the player's city at (200, 180), and the tile halfway.
constexpr int kRebelX = 204, kRebelY = 186;
constexpr int kHalfwayX = 202, kHalfwayY = 183;
constexpr int kWidth = 640, kHeight = 1136;

render::ActorNames layerNames() {
    return {CommUIFunc_GetCityBuildingNameByType, [](int tileType) {
                return GetGameTextChar(CommUIFunc_GetResNameByTileType(tileType));
            }};
}

// A picture with the map's actors as drawn.
struct MapPicture : Picture {
    render::MapView map;
};

void snapshot(MapPicture& picture, const char* name) {
    picture.place(name);
    picture.map = render::DescribeMapScene(layerNames(), {kWidth, kHeight});
    ASSERT_NE(picture.map.root, nullptr);
    ASSERT_TRUE(render::WriteSceneSnapshot(*engine::Director::instance().getRunningScene(),
                                           picture.path, kWidth, kHeight, &picture.stats,
                                           &picture.map));
}

const render::ActorMark* markNamed(const MapPicture& picture, const std::string& name) {
    for (const render::ActorMark& mark : picture.map.actors) {
        if (!mark.lines.empty() && mark.lines.front() == name) return &mark;
    }
    return nullptr;
}

// The actor's name is written, in dark pixels, inside the actor's box in the picture.
void expectLabelDrawnInItsBox(const MapPicture& picture, const std::string& name) {
    SCOPED_TRACE(name);
    const auto& labels = picture.stats.actorLabels;
    auto it = std::find_if(labels.begin(), labels.end(),
                           [&](const render::DrawnLabel& l) { return l.text == name; });
    ASSERT_NE(it, labels.end());
    const engine::Rect frame(0, 0, kWidth, kHeight);
    EXPECT_TRUE(Pixels::contains(frame, it->owner));
    EXPECT_TRUE(Pixels::contains(it->owner, it->box));
    const Pixels pixels(picture.path);
    ASSERT_TRUE(pixels.ok());
    EXPECT_GT(pixels.darkIn(it->box), 10);
}

// The city as the player first sees it, the camera where the city opens: its standing buildings
// in view, each named with its level.
TEST(MapSnapshotEndToEnd, TheCityShowsItsBuildingsWithTheirNamesAndLevels) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    e2e.runFrames(60);
    MapPicture picture;
    snapshot(picture, "polis_render_city_test.png");

    // The standing buildings whose box the screen shows whole.
    const engine::Rect screen(0, 0, kWidth, kHeight);
    std::vector<int> inView;
    const qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    for (int i = 0; i < actors->GetMainCityBuildingCount(); ++i) {
        const qorex::CMainCityBuilding* b = actors->GetMainCityBuildingByIndex(i);
        if (!b || b->GetBuildLevel() <= 0) continue;
        const render::ActorMark* mark =
            markNamed(picture, CommUIFunc_GetCityBuildingNameByType(b->GetBuildType()));
        if (!mark) continue;
        const engine::Rect& box = mark->box;
        const engine::Vec2 low{box.getMinX() * picture.map.scale + picture.map.offset.x,
                               box.getMinY() * picture.map.scale + picture.map.offset.y};
        const engine::Vec2 high{box.getMaxX() * picture.map.scale + picture.map.offset.x,
                                box.getMaxY() * picture.map.scale + picture.map.offset.y};
        if (screen.containsPoint(low) && screen.containsPoint(high))
            inView.push_back(b->GetBuildType());
    }
    EXPECT_GE(inView.size(), 3u);
    for (const int type : inView) {
        const qorex::CMainCityBuilding* building = actors->FindMainCityBuildingByType(type);
        ASSERT_NE(building, nullptr);
        const std::string name = CommUIFunc_GetCityBuildingNameByType(type);
        ASSERT_FALSE(name.empty());
        const render::ActorMark* mark = markNamed(picture, name);
        ASSERT_NE(mark, nullptr) << name;
        EXPECT_EQ(mark->kind, render::ActorKind::Building);
        ASSERT_GE(mark->lines.size(), 2u);
        EXPECT_EQ(mark->lines[1], "Lv " + std::to_string(building->GetBuildLevel()));
        expectLabelDrawnInItsBox(picture, name);
    }
    EXPECT_EQ(picture.stats.tiles, 0);
}

TEST(MapSnapshotEndToEnd, TheWorldMapShowsTilesTheCityARebelAndAMarchingArmy) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.logInDirect("snapshot"));
    ASSERT_TRUE(e2e.enterWorldMap());
    ASSERT_TRUE(e2e.runUntil([] { return actorAt(kRebelX, kRebelY) != nullptr; }, 300));

    protocol::MarchReqInfo order;
    order.set_srcx(g_MainMenuBar_HomePosX);
    order.set_srcy(g_MainMenuBar_HomePosY);
    order.set_dstx(kRebelX);
    order.set_dsty(kRebelY);
    order.set_marchtype(MARCH_OCCUPY);
    order.set_heroid(1);  // the seeded captain leads the attack
    protocol::ProArmyInfo* troops = order.add_troops();
    troops->set_armytype(1);
    troops->set_armycount(100);
    Packet_Full(MARCH_REQ, order);
    const auto march = [] {
        return qorex::CProgManager::GetInstance()->GetProgDataByTypeIndex(enProgType_March, 0);
    };
    ASSERT_TRUE(e2e.runUntil([&] { return march() != nullptr; }, 300));
    const int armyId = march()->GetSubParam()->GetInt("ArmyID");
    // Both clocks on a quarter second a frame: the army leaves the city and walks.
    const auto army = [armyId] {
        return qorex::CActorManger::GetInstance()->FindArmyByUniID(armyId);
    };
    for (int i = 0; i < 40 && !(army() && army()->IsCurrentActionAt(enActionState_Move)); ++i) {
        e2e.server().advanceClock(250);
        e2e.runFrames(1, 0.25);
    }
    ASSERT_NE(army(), nullptr);
    // On until it is a tile and a half out of the city, clear of its box.
    const auto out = [&] {
        const engine::Vec2 at = army()->GetPosition();
        const float dx = at.x - g_MainMenuBar_HomePosX, dy = at.y - g_MainMenuBar_HomePosY;
        return dx * dx + dy * dy >= 2.25f;
    };
    for (int i = 0; i < 2000 && army() && !out(); ++i) {
        e2e.server().advanceClock(250);
        e2e.runFrames(1, 0.25);
    }
    ASSERT_NE(army(), nullptr);
    ASSERT_TRUE(out());

    // The player zooms out as far as the map allows and looks at the way to the rebel.
    qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    ASSERT_NE(level, nullptr);
    level->SetLevelScale(0.75f);
    level->SetToCamera({kHalfwayX, kHalfwayY}, true);
    e2e.runFrames(2);
    MapPicture picture;
    snapshot(picture, "polis_render_world_test.png");
    EXPECT_GT(picture.stats.tiles, 20);
    const qorex::CWildMapBuilding* home = actorAt(g_MainMenuBar_HomePosX, g_MainMenuBar_HomePosY);
    ASSERT_NE(home, nullptr);
    // A city is named after its owner ("City" while the owner has no name yet).
    const std::string owner = home->GetCityOwnerName();
    expectLabelDrawnInItsBox(picture, owner.empty() ? "City" : owner);
    expectLabelDrawnInItsBox(picture, "Rebel");
    expectLabelDrawnInItsBox(picture, "My army");
    const render::ActorMark* mine = markNamed(picture, "My army");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->lines.back(), "marching");
}

}  // namespace
}  // namespace polis::test
