// The bubble over a city building: exactly one panel by the priority finish, alliance help,
// function; where the layer stands in the regular and the reduced build; and no change at all
// for a building without a layer or a layer without its three panels.
#include "engine/Node.h"
#include "engine/Widget.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CUIManger.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace {

class CommonUIBubbles : public ::testing::Test {
  protected:
    void SetUp() override {
        building = qorex::CActorManger::GetInstance()->CreateMainCityBuilding(
            9001, MainCity_Type_Hospital, 12, enMainCityBuildingNormal);
        building->SetPosition({400, 900});
        std::shared_ptr<engine::Widget> layer = UI_CreatePageLayer("UI/BuildTopFloat");
        ASSERT_NE(layer, nullptr);
        building->SetTopFloatLayer(layer);
    }
    engine::Node* layer() const { return building->GetTopFloatLayerNode(); }
    engine::Node* panel(int tag) const { return UI_GetNode(layer(), tag); }
    // The tags of the panels shown.
    std::vector<int> shown() const {
        std::vector<int> tags;
        for (int tag : {kTopFloatFunctionPanel, kTopFloatFinishPanel, kTopFloatAllianceHelpPanel}) {
            if (panel(tag)->isVisible()) tags.push_back(tag);
        }
        return tags;
    }
    void setStates(bool function, bool finish, bool help) {
        building->SetTopFloatState(enMainCityTopFloatFunction, function);
        building->SetTopFloatState(enMainCityTopFloatFinish, finish);
        building->SetTopFloatState(enMainCityTopFloatAllianceHelp, help);
    }

    polis::test::Harness harness;
    qorex::CMainCityBuilding* building = nullptr;
};

TEST_F(CommonUIBubbles, ExactlyOnePanelByPriority) {
    const struct {
        bool function, finish, help;
        std::vector<int> shown;
    } cases[] = {
        {false, false, false, {}},
        {true, false, false, {kTopFloatFunctionPanel}},
        {true, false, true, {kTopFloatAllianceHelpPanel}},
        {false, true, true, {kTopFloatFinishPanel}},
        {true, true, true, {kTopFloatFinishPanel}},
        {true, true, false, {kTopFloatFinishPanel}},
    };
    for (const auto& c : cases) {
        setStates(c.function, c.finish, c.help);
        CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(building);
        EXPECT_EQ(shown(), c.shown) << c.function << c.finish << c.help;
    }
    // The panel is what is found first by its tag, not the icon button of the same tag inside.
    EXPECT_EQ(panel(kTopFloatFunctionPanel)->getParent(), layer());
}

TEST_F(CommonUIBubbles, StandsOnTheBuildingOrAboveTheLevelSignInTheReducedBuild) {
    qorex::CMapManager::GetInstance()->SetBuildLvInfo(12, {380, 960});
    CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(building);
    EXPECT_EQ(layer()->getPosition(), engine::Vec2(400, 900));

    qorex::CGameLogic::GetInstance()->SetGameChannelID(qorex::kReducedBuildChannelId);
    CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(building);
    EXPECT_EQ(layer()->getPosition(), engine::Vec2(380, 1060));

    // The temple stands higher; a slot without a sign falls back to the building itself.
    auto* actors = qorex::CActorManger::GetInstance();
    qorex::CMainCityBuilding* temple =
        actors->CreateMainCityBuilding(9002, MainCity_Type_Temple, 13, enMainCityBuildingNormal);
    temple->SetPosition({100, 200});
    temple->SetTopFloatLayer(UI_CreatePageLayer("UI/BuildTopFloat"));
    CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(temple);
    EXPECT_EQ(temple->GetTopFloatLayerNode()->getPosition(), engine::Vec2(100, 480));
    qorex::CMapManager::GetInstance()->SetBuildLvInfo(13, {120, 260});
    CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(temple);
    EXPECT_EQ(temple->GetTopFloatLayerNode()->getPosition(), engine::Vec2(120, 540));
}

TEST_F(CommonUIBubbles, NothingChangesWithoutTheLayerOrAPanel) {
    CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(nullptr);
    qorex::CMainCityBuilding* bare = qorex::CActorManger::GetInstance()->CreateMainCityBuilding(
        9003, MainCity_Type_Dock, 14, enMainCityBuildingNormal);
    bare->SetTopFloatState(enMainCityTopFloatFinish, true);
    CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(bare);
    EXPECT_EQ(bare->GetTopFloatLayerNode(), nullptr);

    // A layer without the alliance-help panel is left exactly as it was: a faulty layout of the
    // test's own.
    polis::test::PageProbe::useFixtureLayouts("commonui/layouts");
    std::shared_ptr<engine::Widget> partial = UI_CreatePageLayer("UI/BuildTopFloatNoHelp");
    polis::test::PageProbe::useSourceLayouts();
    ASSERT_NE(partial, nullptr);
    partial->setPosition(5, 6);
    bare->SetTopFloatLayer(partial);
    CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(bare);
    EXPECT_EQ(partial->getPosition(), engine::Vec2(5, 6));
    EXPECT_TRUE(UI_GetNode(partial.get(), kTopFloatFunctionPanel)->isVisible());
    EXPECT_TRUE(UI_GetNode(partial.get(), kTopFloatFinishPanel)->isVisible());
}

}  // namespace
