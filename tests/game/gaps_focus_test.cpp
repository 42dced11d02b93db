// The focus on a city building: the tutorial's command 204 brings the building's slot to the
// middle of the screen and opens its ring menu (at once when it is already there, else when the
// camera arrives); the shared helper runs it in the main city with a button of the menu marked.
#include "game/Cinematic/Cinematic_func_guide/Cinematic_func_guide.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/enumdata.h"
#include "game/Util/Util.h"
#include "game/reload.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/BuildingLvup.h"
#include "tests/support/Harness.h"

#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using qorex::CQXUtils;

// The barracks' actor stands a little beside its slot; the focus is on the slot.
constexpr float kActorOffSlot = 40;

// Every test runs command 204 or the helper against the real map and camera, and only the final
// opening of the menu is replaced by a recorder. The map and actor managers are singletons, so
// whatever a test changes in them lasts until it is reset.
class FocusCityBuilding : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& registry = script::Registry::instance();
        // Empty bodies under the names of the state entry functions keep a state change in these
        // tests from running anything through them.
        for (const char* entry : {"gamestate_maincitystate_Enter", "gamestate_worldmapstate_Enter"})
            registry.define<qorex::calls::Plain>(entry, [] {});
        // Records the building type instead of opening a page, so a test can check both how often
        // the menu was asked for and for which building.
        registry.define<void(int)>("BuildingFuncMenu_OpenFuncMenu",
                                   [this](int type) { opened.push_back(type); });
        // The layout path lives in the singleton map manager; it is kept here because barracks()
        // points the manager at a file of its own.
        cityLayout = qorex::CMapManager::GetInstance()->GetCityLayoutFile();
    }
    void TearDown() override {
        // The path goes back before the reload, since LoadCityLayout takes no argument and works
        // from the path set last.
        qorex::CMapManager::GetInstance()->SetCityLayoutFile(cityLayout);
        qorex::CMapManager::GetInstance()->LoadCityLayout();
    }

    // The state is only requested by SetNextState; one frame lets the change happen, and the
    // assertion confirms it. A city level is created only if none exists, so coming back to the
    // city keeps the one already there.
    void enter(int state) {
        qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
        logic->SetNextState(state);
        harness.runFrames(1);
        ASSERT_EQ(logic->GetCurrentStateType(), state);
        if (state == enGameState_MainCity && !logic->GetCurGameMapLevel()) {
            logic->CreateLevelMap(GameMapLevelType_City);
        }
    }

    // A barracks at slot 12, the slot at `at` on the city map, with the camera on (1000, 1000);
    // the camera aims at the slot.
    qorex::CMainCityBuilding* barracks(engine::Vec2 at) {
        // A file of this test's own: tests run in parallel processes.
        const std::string layout = harness.writablePath() + "/focus_city_layout.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before LoadCityLayout reads the file.
        std::ofstream(layout) << nlohmann::json{
            {"slots",
             {{{"pos", 12}, {"type", MainCity_Type_Barracks}, {"position", {at.x, at.y}}}}}};
        qorex::CMapManager::GetInstance()->SetCityLayoutFile(layout);
        qorex::CMapManager::GetInstance()->LoadCityLayout();
        // Needs a current level map, so enter(enGameState_MainCity) has to come before barracks().
        qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()->SetToCamera({1000, 1000}, false);
        // Slot 12 is the link between the actor and the layout entry written above: the command
        // starts from a building type and ends at the position of that slot.
        auto* actor = qorex::CActorManger::GetInstance()->CreateMainCityBuilding(
            5001, MainCity_Type_Barracks, 12, enMainCityBuildingNormal);
        // With the slot at (1000, 1000) the actor stands at (1040, 1000). A focus that aimed at
        // the actor would find it off the middle and start a camera move, failing the cases that
        // expect the menu at once.
        actor->SetPosition({at.x + kActorOffSlot, at.y});
        return actor;
    }

    // Calls the handler through the command table, as a tutorial step with these two fields. False
    // means that the table has no entry for the command or that the handler refused the step.
    static bool run204(int type) {
        qorex::Cjson step;
        step.SetValueInt("cmd", Cinematic_CMD_FocusCityBuilding);
        step.SetValueInt("BuildingType", type);
        const auto& commands = Cinematic_Function_List();
        const auto it = commands.find(Cinematic_CMD_FocusCityBuilding);
        return it != commands.end() && it->second(step);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    polis::test::Harness harness;
    std::vector<int> opened;
    std::string cityLayout;
};

TEST_F(FocusCityBuilding, OnlyInTheCityAndForABuildingThatStands) {
    enter(enGameState_WildMap);
    EXPECT_FALSE(run204(MainCity_Type_Barracks));
    enter(enGameState_MainCity);
    EXPECT_FALSE(run204(MainCity_Type_Barracks));  // none built yet
    EXPECT_FALSE(BuildingLvup_GetNextFocusBuildPos());
    EXPECT_FALSE(CQXUtils::GetCameraMove());
    // Thirty frames leave time for a delayed opening, so the check covers more than the moment of
    // the call.
    harness.runFrames(30);
    EXPECT_TRUE(opened.empty());
}

TEST_F(FocusCityBuilding, ABuildingNearTheMiddleGetsItsMenuAtOnce) {
    enter(enGameState_MainCity);
    // The limit is 5 on each axis, the bound included, and not a distance: (1005, 995) is about
    // 7.1 away and still opens at once, while (1005.5, 1000) is only 5.5 away and needs a move.
    const struct {
        engine::Vec2 at;  // the camera is on (1000, 1000)
        bool atOnce;
    } cases[] = {
        {{1000, 1000}, true},     {{1005, 995}, true},  {{995, 1005}, true},
        {{1005.5f, 1000}, false}, {{1000, 994}, false}, {{300, 2000}, false},
    };
    for (const auto& c : cases) {
        // Removes the barracks of the previous case, which would otherwise still stand at slot 12
        // beside the new one.
        qorex::CActorManger::GetInstance()->Reset();
        opened.clear();
        barracks(c.at);
        EXPECT_TRUE(run204(MainCity_Type_Barracks));
        // The slot is noted in both outcomes, whether the menu opens now or after a move.
        EXPECT_EQ(BuildingLvup_GetNextFocusBuildPos(), 12);
        EXPECT_EQ(opened.size(), c.atOnce ? 1u : 0u) << c.at.x << "," << c.at.y;
        EXPECT_EQ(CQXUtils::GetCameraMove().has_value(), !c.atOnce) << c.at.x << "," << c.at.y;
        // Ends a move the case may have started, so the next one begins with a still camera and
        // its has_value() check sees only its own move.
        CQXUtils::StopMapCameraMoving();
    }
}

TEST_F(FocusCityBuilding, AFarBuildingGetsItsMenuWhenTheCameraArrives) {
    enter(enGameState_MainCity);
    barracks({300, 2000});
    ASSERT_TRUE(run204(MainCity_Type_Barracks));
    const auto move = CQXUtils::GetCameraMove();
    ASSERT_TRUE(move);
    EXPECT_EQ(move->destination, (engine::Vec2{300, 2000}));
    EXPECT_FLOAT_EQ(move->scale, 0.89f);
    EXPECT_DOUBLE_EQ(move->seconds, 0.6);
    // Five frames of 0.1 s make 0.5 s, short of the 0.6 s move. The two frames below bring it to
    // 0.7 s, past the end without resting on an exact sum of 0.6.
    harness.runFrames(5, 0.1);
    EXPECT_TRUE(opened.empty());
    harness.runFrames(2, 0.1);
    EXPECT_EQ(opened, std::vector<int>{MainCity_Type_Barracks});
    // The slot's map position now falls on the screen's centre, which also holds after the change
    // of scale.
    EXPECT_EQ(CQXUtils::GetScreenPosition({300, 2000}), CQXUtils::GetScreenCenterPos());
}

TEST_F(FocusCityBuilding, TheMenuOpensForTheBuildingStandingAtTheSlotWhenTheMoveEnds) {
    enter(enGameState_MainCity);
    qorex::CMainCityBuilding* actor = barracks({300, 2000});
    ASSERT_TRUE(run204(MainCity_Type_Barracks));
    // The command has already been accepted, so an empty result shows that the building is looked
    // up again on arrival. Ten frames of 0.1 s run well past the 0.6 s move.
    Util_SetUseState(actor, enUseState_NeedRemove);  // gone before the camera arrives
    harness.runFrames(10, 0.1);
    EXPECT_TRUE(opened.empty());
}

TEST_F(FocusCityBuilding, TheHelperMarksTheButtonAndFocusesInTheCityOnly) {
    enter(enGameState_MainCity);
    barracks({1000, 1000});
    enter(enGameState_WildMap);
    // Asks for the upgrade button here and the function button below, so the mark found later can
    // only come from the second call.
    Util_FocusMCBuildMenu(MainCity_Type_Barracks, kBuildingMenuFocusUpgrade);
    EXPECT_EQ(BuildingFunc_Menu_GetNeedFocusMenuType(), kBuildingMenuFocusNone);
    EXPECT_TRUE(opened.empty());

    // The barracks is not created again: it and the camera position outlast the visit to the world
    // map, so the menu opens within the helper call.
    enter(enGameState_MainCity);
    Util_FocusMCBuildMenu(MainCity_Type_Barracks, kBuildingMenuFocusFunction);
    EXPECT_EQ(BuildingFunc_Menu_GetNeedFocusMenuType(), kBuildingMenuFocusFunction);
    EXPECT_EQ(opened, std::vector<int>{MainCity_Type_Barracks});
}

TEST_F(FocusCityBuilding, TheCommandTableIsBuiltAgainByTheReload) {
    // One entry is taken out and a foreign one put in. A reload that only added entries would
    // leave 9999 behind, and one that did nothing would leave 204 missing.
    Cinematic_Function_List().erase(Cinematic_CMD_FocusCityBuilding);
    constexpr int kNoModulesCommand = 9999;  // a number no module registers
    Cinematic_Function_List()[kNoModulesCommand] = [](const CinematicStep&) { return true; };
    game::reload_script_files();
    EXPECT_FALSE(Cinematic_Function_List().count(kNoModulesCommand));
    EXPECT_TRUE(Cinematic_Function_List().count(Cinematic_CMD_FocusCityBuilding));
    EXPECT_FALSE(BuildingLvup_GetNextFocusBuildPos());
}

}  // namespace
