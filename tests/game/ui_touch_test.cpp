// The touch catcher: one persistent page on the touch layer that every touch reaches, on any page
// or on the map, without being taken from what lies below; and the test probe's press on a widget
// found already.
#include "game/ui/common/UI_Touch.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Touch.h"
#include "engine/Widget.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/Gamelogic.h"
#include "game/SceneMap/gamelevel_common.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "qorex/CUIManger.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using polis::test::PageProbe;

class TouchCatcher : public ::testing::Test {
  protected:
    void SetUp() override {
        PageProbe::freshScreen();
        // The map beneath every page: it takes each touch that reaches it.
        map = engine::Node::create();
        auto listener = std::make_shared<engine::TouchListener>();
        listener->onBegan = [this](const engine::Touch&) {
            ++mapTouches;
            return true;
        };
        map->setTouchListener(listener);
        engine::Director::instance().getRunningScene()->addChild(map, 0);
    }

    void idleAndFollowing() {
        Gamelogic_MainCityNoTouchTime(25'000);
        GameLevel_SetWildLevelCameraFollowArmyID(77);
    }

    polis::test::Harness harness;
    engine::NodePtr map;
    int mapTouches = 0;
};

TEST_F(TouchCatcher, OpeningTwiceMakesOnePageAndShowsItAgain) {
    UI_Touch_OpenPage();
    engine::Widget* page = PageProbe::page(kUITouchPage);
    ASSERT_NE(page, nullptr);
    auto& ui = *qorex::CUIManger::GetInstance();
    EXPECT_EQ(ui.GetPageZOrder(kUITouchPage), enZorderTouch);
    EXPECT_TRUE(ui.IsPagePersistent(kUITouchPage));
    auto* surface = dynamic_cast<engine::Button*>(PageProbe::widget(kUITouchPage, 611));
    ASSERT_NE(surface, nullptr);
    EXPECT_FALSE(surface->isClickSoundEnabled());
    EXPECT_FALSE(surface->isSwallowTouches());

    page->setVisible(false);
    UI_Touch_OpenPage();
    EXPECT_EQ(PageProbe::page(kUITouchPage), page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(PageProbe::openPages(enZorderTouch), std::vector<std::string>{kUITouchPage});
}

TEST_F(TouchCatcher, ATouchOnAPageOrOnTheMapReachesItAndGoesOn) {
    UI_Touch_OpenPage();
    int pressed = 0;
    MessageBox_CreateOne("Note", "", "OK", [&](const MessageBoxParam&) { ++pressed; });
    PageProbe::run(0.3);

    idleAndFollowing();
    ASSERT_TRUE(PageProbe::tap("ui_messageBox", 16));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(Gamelogic_GetMainCityNoTouchTime(), 0);
    EXPECT_EQ(GameLevel_GetWildLevelCameraFollowArmyID(), 0);
    EXPECT_EQ(mapTouches, 0);  // the box took it

    // With no box up, the touch reaches the map after the catcher.
    idleAndFollowing();
    engine::Director::instance().getTouchDispatcher().tap({100, 900});
    EXPECT_EQ(mapTouches, 1);
    EXPECT_EQ(Gamelogic_GetMainCityNoTouchTime(), 0);
    EXPECT_EQ(GameLevel_GetWildLevelCameraFollowArmyID(), 0);
}

TEST_F(TouchCatcher, OnlyATouchThatBeginsResets) {
    idleAndFollowing();
    for (auto type : {engine::TouchEventType::Moved, engine::TouchEventType::Ended,
                      engine::TouchEventType::Canceled}) {
        UI_Touch_EventTouch(nullptr, type);
    }
    EXPECT_EQ(Gamelogic_GetMainCityNoTouchTime(), 25'000);
    EXPECT_EQ(GameLevel_GetWildLevelCameraFollowArmyID(), 77);
    UI_Touch_EventTouch(nullptr, engine::TouchEventType::Began);
    EXPECT_EQ(Gamelogic_GetMainCityNoTouchTime(), 0);
    EXPECT_EQ(GameLevel_GetWildLevelCameraFollowArmyID(), 0);
}

TEST_F(TouchCatcher, SurvivesTheLayerClosesOfLogout) {
    UI_Touch_OpenPage();
    engine::Widget* page = PageProbe::page(kUITouchPage);
    for (int layer : {enZorderMap, enZorderMainMenuBar, enZorderUI, enZorderMsgBox}) {
        UI_CloseAllPageLayerByZOrder(layer, true);
    }
    EXPECT_EQ(PageProbe::page(kUITouchPage), page);
    UI_Touch_OpenPage();
    EXPECT_EQ(PageProbe::page(kUITouchPage), page);

    idleAndFollowing();
    engine::Director::instance().getTouchDispatcher().tap({320, 568});
    EXPECT_EQ(GameLevel_GetWildLevelCameraFollowArmyID(), 0);
    EXPECT_EQ(mapTouches, 1);
}

// The probe's press on a widget found already: a began and an ended event to the widget itself,
// and a test failure, not a crash, for what is no widget.
// The player's press goes through the touch dispatcher at the widget's drawn centre; what a
// player could not press is not touched, and the failure says why.
TEST(PageProbePress, TapsThroughTheDispatcherAndSaysWhyAWidgetCannotBePressed) {
    PageProbe::freshScreen();
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    const auto make = [scene](engine::Vec2 at) {
        auto w = engine::Widget::create();
        w->setContentSize({100, 60});
        w->setPosition(at);
        w->setTouchEnabled(true);
        scene->addChild(w);
        return w;
    };
    const auto button = make({320, 568});
    std::vector<engine::TouchEventType> seen;
    button->addTouchEventListener(
        [&seen](engine::Widget*, engine::TouchEventType type) { seen.push_back(type); });
    EXPECT_TRUE(PageProbe::press(button.get()));
    EXPECT_EQ(seen, (std::vector<engine::TouchEventType>{engine::TouchEventType::Began,
                                                         engine::TouchEventType::Moved,
                                                         engine::TouchEventType::Ended}));

    struct Case {
        const char* why;
        std::function<void(engine::Widget&)> spoil;
    };
    const Case cases[] = {
        {"it is hidden", [](engine::Widget& w) { w.setVisible(false); }},
        {"it takes no touches", [](engine::Widget& w) { w.setTouchEnabled(false); }},
        {"it is disabled", [](engine::Widget& w) { w.setEnabled(false); }},
        {"outside the screen", [](engine::Widget& w) { w.setPosition(700, 568); }},
        {"covered by Widget 77",
         [&make](engine::Widget&) {
             make({320, 568})->setTag(77);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto target = make({320, 568});
        int touches = 0;
        target->addTouchEventListener(
            [&touches](engine::Widget*, engine::TouchEventType) { ++touches; });
        c.spoil(*target);
        EXPECT_NE(PageProbe::whyNotPressable(target.get()).find(c.why), std::string::npos);
        EXPECT_NONFATAL_FAILURE(PageProbe::press(target.get()), c.why);
        EXPECT_EQ(touches, 0);
        scene->removeAllChildren();
    }

    const auto plain = engine::Node::create();
    EXPECT_NONFATAL_FAILURE(PageProbe::press(plain.get()), "no widget to press");
    EXPECT_NONFATAL_FAILURE(PageProbe::press(nullptr), "no widget to press");
}

// The escape hatch for a unit test of one widget: its events handed to it, off any screen.
TEST(PageProbePress, FiresEventsDirectlyOnAWidgetOffTheScreen) {
    const auto button = engine::Widget::create();
    std::vector<engine::TouchEventType> seen;
    button->addTouchEventListener(
        [&seen](engine::Widget*, engine::TouchEventType type) { seen.push_back(type); });
    PageProbe::fireEventsDirectly(button.get());
    EXPECT_EQ(seen, (std::vector<engine::TouchEventType>{engine::TouchEventType::Began,
                                                         engine::TouchEventType::Ended}));
    const auto plain = engine::Node::create();
    EXPECT_NONFATAL_FAILURE(PageProbe::fireEventsDirectly(plain.get()), "no widget");
}

}  // namespace
