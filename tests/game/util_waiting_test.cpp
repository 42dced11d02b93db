// The waiting page: one page however often it is opened, its time-out and callback, its lock,
// and a hidden spinner that still catches every touch.
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/reload.h"
#include "tests/support/Harness.h"
#include "tests/support/SourceDir.h"

#include "engine/Director.h"
#include "engine/Widget.h"
#include "qorex/CUIManger.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace {

using polis::test::kWaitingPage;

class UtilWaiting : public ::testing::Test {
  protected:
    void SetUp() override {
        qorex::CUIManger::GetInstance()->SetLayoutFolder(polis::test::sourceDir() +
                                                         "/assets/layouts");
    }
    static bool open() { return UI_HasPageLayer(kWaitingPage); }
    static engine::Node* spinner() { return UI_GetNode(UI_GetPageLayerByName(kWaitingPage), 147); }
    // Whole seconds of frames at 10 frames a second.
    void wait(double seconds) { harness.advance(static_cast<long long>(seconds * 1000), 0.1); }

    polis::test::Harness harness;
};

TEST_F(UtilWaiting, DefaultsShowTheSpinnerAndCloseAfter30Seconds) {
    WaitingConnnect_Start();
    ASSERT_TRUE(open());
    ASSERT_NE(spinner(), nullptr);
    EXPECT_TRUE(spinner()->isVisible());
    auto* background = dynamic_cast<engine::Widget*>(
        UI_GetNodeByName(UI_GetPageLayerByName(kWaitingPage), g_UIManager_BGLayoutName));
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->isTouchEnabled());
    wait(29.8);
    EXPECT_TRUE(open());
    wait(0.4);
    EXPECT_FALSE(open());
}

TEST_F(UtilWaiting, OpeningTwiceLeavesOnePageAndTheLaterTimeout) {
    WaitingConnnect_Start(30);
    engine::Node* first = UI_GetPageLayerByName(kWaitingPage);
    wait(5);
    WaitingConnnect_Start(15);
    EXPECT_EQ(UI_GetPageLayerByName(kWaitingPage), first);
    const qorex::CUIManger* pages = qorex::CUIManger::GetInstance();
    EXPECT_EQ(pages->GetOpenPageNames(enZorderWaitingConnect),
              std::vector<std::string>{kWaitingPage});
    EXPECT_EQ(pages->GetPageZOrder(kWaitingPage), enZorderWaitingConnect);
    wait(14.8);
    EXPECT_TRUE(open());
    wait(0.4);  // 15 s after the second opening, not 30 after the first
    EXPECT_FALSE(open());
}

TEST_F(UtilWaiting, OneCloseTakesThePageAway) {
    WaitingConnnect_Start();
    WaitingConnnect_Start();
    WaitingConnnect_End();
    EXPECT_FALSE(open());
    WaitingConnnect_End();  // nothing open: ignored
    EXPECT_FALSE(open());
}

TEST_F(UtilWaiting, CallbackRunsOnlyOnTimeout) {
    int calls = 0;
    WaitingConnnect_Start(10, false, [&] { ++calls; });
    WaitingConnnect_End();
    wait(20);
    EXPECT_EQ(calls, 0);

    WaitingConnnect_Start(10, false, [&] { ++calls; });
    wait(10.2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(open());

    WaitingConnnect_Start(10);  // no callback: the earlier one is gone
    wait(10.2);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilWaiting, ACallbackMayOpenThePageAgain) {
    int reconnects = 0;
    std::function<void()> reconnect;
    reconnect = [&] {
        ++reconnects;
        if (reconnects < 2) WaitingConnnect_Start(5, false, reconnect);
    };
    WaitingConnnect_Start(5, false, reconnect);
    wait(5.2);
    EXPECT_EQ(reconnects, 1);
    EXPECT_TRUE(open());
    wait(5.2);
    EXPECT_EQ(reconnects, 2);
    EXPECT_FALSE(open());
}

TEST_F(UtilWaiting, LockKeepsThePageAgainstOtherCloses) {
    WaitingConnnect_Start(30, true, {}, 9527);
    WaitingConnnect_End();
    EXPECT_TRUE(open());
    WaitingConnnect_End(1);
    EXPECT_TRUE(open());
    WaitingConnnect_End(9527);
    EXPECT_FALSE(open());

    WaitingConnnect_Start(30, true, {}, 9527);
    WaitingConnnect_Start();  // a later opening replaces the lock
    WaitingConnnect_End();
    EXPECT_FALSE(open());
}

TEST_F(UtilWaiting, TimeoutIgnoresTheLock) {
    int calls = 0;
    WaitingConnnect_Start(
        30, true, [&] { ++calls; }, 9527);
    wait(30.2);
    EXPECT_FALSE(open());
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilWaiting, HiddenSpinnerStillCatchesTouches) {
    // A full-screen button beneath every page.
    auto below = engine::Widget::create();
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    below->setContentSize(screen);
    below->setTouchEnabled(true);
    int clicks = 0;
    below->addClickEventListener([&](engine::Widget*) { ++clicks; });
    engine::Director::instance().getRunningScene()->addChild(below, -1000);
    const engine::Vec2 middle{screen.width / 2, screen.height / 2};
    engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();

    touches.tap(middle);
    ASSERT_EQ(clicks, 1);

    WaitingConnnect_Start(30, true, {}, 9527);
    ASSERT_NE(spinner(), nullptr);
    EXPECT_FALSE(spinner()->isVisible());
    touches.tap(middle);
    EXPECT_EQ(clicks, 1);

    WaitingConnnect_End(9527);
    touches.tap(middle);
    EXPECT_EQ(clicks, 2);
    below->removeFromParent();
}

TEST_F(UtilWaiting, ABadTimeoutStillEnds) {
    WaitingConnnect_Start(-3);
    wait(0.2);
    EXPECT_FALSE(open());
}

TEST_F(UtilWaiting, AReloadTakesDownThePageWhoseTimeoutItEnds) {
    // A logout reloads the layer while a request's page is up: nothing could time it out any
    // more, so it goes with the state that owned its time-out.
    bool called = false;
    WaitingConnnect_Start(30, false, [&] { called = true; });
    ASSERT_TRUE(open());
    game::reload_script_files();
    EXPECT_FALSE(open());
    wait(31);
    EXPECT_FALSE(called);

    // The reloaded layer opens and times out its own page as before.
    WaitingConnnect_Start(5);
    EXPECT_TRUE(open());
    wait(5.2);
    EXPECT_FALSE(open());
}

}  // namespace
