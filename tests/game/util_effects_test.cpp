// Small shared effects: the completion banner, the breathing scale, the focus on a city
// building, putting a widget back.
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "tests/support/Harness.h"

#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "engine/Widget.h"
#include "game/Enum/MainCityBuildType.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CParticleManager.h"
#include "qorex/CUIManger.h"
#include "qorex/HostCalls.h"
#include "qorex/UILayoutReader.h"
#include "script/Log.h"
#include "script/Registry.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

namespace {

// Runs the shared effect helpers against a live scene and lets the harness move time forward, then
// looks at the nodes, actors or game state they leave behind. The banner layout serves two
// purposes: the banner tests show it through its helper, and the widget test uses it as a source
// of laid-out positions. Effects that end or repeat by themselves are checked after enough frames
// have run, not straight after the call.
constexpr const char* kBanner = "UI/Building_complete";

class UtilEffects : public ::testing::Test {
  protected:
    void SetUp() override {
        // Layouts are read from the source tree, so the tags used below, such as 537, 2 and 3,
        // must match the real banner layout.
        qorex::CUIManger::GetInstance()->SetLayoutFolder(polis::test::sourceDir() +
                                                         "/assets/layouts");
    }
    // A member is built before SetUp runs, and each test has its own fixture object, so every test
    // starts with a new harness.
    polis::test::Harness harness;
};

TEST_F(UtilEffects, BannerShowsTextAndIconLetsTouchesThroughAndClosesItself) {
    Util_BuildingComplete("Senate done", "icon_Build_Senate.png");
    engine::Node* page = UI_GetPageLayerByName(kBanner);
    ASSERT_NE(page, nullptr);
    auto* layout = dynamic_cast<engine::Widget*>(UI_GetNode(page, 537));
    ASSERT_NE(layout, nullptr);
    EXPECT_FALSE(layout->isTouchEnabled());
    ASSERT_NE(UI_GetText(page, 2), nullptr);
    EXPECT_EQ(UI_GetText(page, 2)->getString(), "Senate done");
    ASSERT_NE(UI_GetImageView(page, 3), nullptr);
    EXPECT_EQ(UI_GetImageView(page, 3)->getTextureFile(), "icon_Build_Senate.png");

    // Nothing in the test closes the banner; the passing of time has to do it.
    harness.advance(10'000, 0.1);
    EXPECT_FALSE(UI_HasPageLayer(kBanner));
}

TEST_F(UtilEffects, ASecondBannerReplacesTheFirst) {
    Util_BuildingComplete("one", "a.png");
    harness.advance(500, 0.1);
    Util_BuildingComplete("two", "b.png");
    engine::Node* page = UI_GetPageLayerByName(kBanner);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(UI_GetText(page, 2)->getString(), "two");
    // One wait must leave no page of this name, so the replaced banner may not linger behind the
    // second.
    harness.advance(10'000, 0.1);
    EXPECT_FALSE(UI_HasPageLayer(kBanner));
}

TEST_F(UtilEffects, BreathingScaleRepeats) {
    auto node = engine::Node::create();
    engine::Director::instance().getRunningScene()->addChild(node);
    Util_EaseBounceOut(node.get());
    const struct {
        double atSeconds;
        float scale;
    } cases[] = {{0.3, 1.25f}, {0.9, 1.0f}, {2.9, 1.0f}, {3.2, 1.25f}, {3.8, 1.0f}};
    double now = 0;
    for (const auto& c : cases) {
        // Only the time since the last sample is run, in frames of 0.01 s. The added 0.5 rounds to
        // the nearest frame, since the cast truncates and a difference such as 0.9 - 0.3 may fall
        // just short of 60 frames.
        harness.runFrames(static_cast<int>((c.atSeconds - now) * 100 + 0.5), 0.01);
        now = c.atSeconds;
        EXPECT_NEAR(node->getScale(), c.scale, 1e-3) << c.atSeconds;
    }
    // The repetition is a single action that is still running after the last sample.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    Util_EaseBounceOut(nullptr);
    node->removeFromParent();
}

// Puts the game logic into `state` without running that state's own entry.
void enterStateWithoutEntry(polis::test::Harness& harness, int state) {
    // Both entries are emptied whichever state is asked for, so the helper serves the city and the
    // world map alike.
    for (const char* entry : {"gamestate_maincitystate_Enter", "gamestate_worldmapstate_Enter"}) {
        script::Registry::instance().define<qorex::calls::Plain>(entry, [] {});
    }
    qorex::CGameLogic::GetInstance()->SetNextState(state);
    // The new state takes effect with the next frame, so one has to run before the state is
    // checked.
    harness.runFrames(1);
    ASSERT_EQ(qorex::CGameLogic::GetInstance()->GetCurrentStateType(), state);
}

TEST_F(UtilEffects, FocusOnACityBuildingOnlyInTheCity) {
    // The map comes first on purpose: a focus already stored by the city call could hide whether
    // the call on the map was ignored.
    enterStateWithoutEntry(harness, qorex::enGameState_WildMap);
    Util_FocusMCBuildMenu(MainCity_Type_Senate, kBuildingMenuFocusUpgrade);
    EXPECT_EQ(BuildingFunc_Menu_GetNeedFocusMenuType(), kBuildingMenuFocusNone);

    enterStateWithoutEntry(harness, qorex::enGameState_MainCity);
    Util_FocusMCBuildMenu(MainCity_Type_Senate, kBuildingMenuFocusFunction);
    EXPECT_EQ(BuildingFunc_Menu_GetNeedFocusMenuType(), kBuildingMenuFocusFunction);
}

TEST_F(UtilEffects, ClearingParticlesIsLogged) {
    // The capture has to exist before the call, or the line would be logged unseen.
    script::LogCapture log;
    ClearAllParticles();
    EXPECT_EQ(log.count("ClearAllParticles"), 1);
}

TEST_F(UtilEffects, ClearingParticlesRemovesEveryEffectFromItsNode) {
    auto parent = engine::Node::create();
    engine::Director::instance().getRunningScene()->addChild(parent);
    qorex::CParticleManager* particles = qorex::CParticleManager::GetInstance();
    auto ring = particles->CreateParticleEffect("UI_yindaoquan.bin");
    auto light = particles->CreateParticleEffect("UI_guild_2.bin");
    parent->addChild(ring);
    parent->addChild(light);
    // Clearing has to reach three places: the node tree, the effect's own active state and the
    // manager's count.
    ClearAllParticles();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_FALSE(ring->isActive());
    EXPECT_EQ(particles->GetEffectCount(), 0u);
    parent->removeFromParent();
}

TEST_F(UtilEffects, AnActorMarkedForRemovalGoesAtTheEndOfTheFrame) {
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    qorex::CMainCityBuilding* actor =
        actors->CreateMainCityBuilding(5001, MainCity_Type_Barracks, 12, enMainCityBuildingNormal);
    // A null actor is accepted and ignored.
    Util_SetUseState(nullptr, enUseState_NeedRemove);
    // This only marks the actor; the lookup by id finds it until the frame has run.
    Util_SetUseState(actor, enUseState_NeedRemove);
    EXPECT_EQ(actor->GetUseState(), enUseState_NeedRemove);
    EXPECT_EQ(actors->FindMainCityBuildingById(5001), actor);  // still usable this frame
    harness.runFrames(1);
    // After the frame the actor is looked up by id, because the pointer may no longer be valid.
    EXPECT_EQ(actors->FindMainCityBuildingById(5001), nullptr);
}

TEST_F(UtilEffects, AMovedWidgetGoesBackToItsLayoutPlace) {
    engine::Node* page = UI_CreatePageLayerByFileName(kBanner);
    ASSERT_NE(page, nullptr);
    engine::Node* label = UI_GetNode(page, 2);
    ASSERT_NE(label, nullptr);
    // The position is noted before anything moves and is the expected result for the label, its
    // copy and the separately built layer.
    const engine::Vec2 laidOut = label->getPosition();
    // An added sibling with the same tag, drawn beneath, does not confuse the way back.
    auto extra = engine::Widget::create();
    extra->setTag(2);
    // With order -1 the extra widget is drawn before the label, so a search by tag 2 alone could
    // meet it first.
    label->getParent()->addChild(extra, -1);
    label->setPosition(5, 5);
    Util_ResetUtilsPos(label);
    EXPECT_EQ(label->getPosition(), laidOut);

    // A copy added at run time, and a layer built from a layout outside the page manager.
    auto copy = label->clone();
    page->addChild(copy);
    copy->setPosition(9, 9);
    Util_ResetUtilsPos(copy.get());
    EXPECT_EQ(copy->getPosition(), laidOut);
    engine::WidgetPtr layer = qorex::UILayoutReader::instance().createLayout(kBanner);
    ASSERT_NE(layer, nullptr);
    engine::Node* free = UI_GetNode(layer.get(), 2);
    ASSERT_NE(free, nullptr);
    free->setPosition(-3, 4);
    Util_ResetUtilsPos(free);
    EXPECT_EQ(free->getPosition(), laidOut);

    auto loose = engine::Node::create();
    loose->setPosition(7, 7);
    Util_ResetUtilsPos(loose.get());  // made in code: left alone
    EXPECT_EQ(loose->getPosition(), (engine::Vec2{7, 7}));
    Util_ResetUtilsPos(nullptr);
}

}  // namespace
