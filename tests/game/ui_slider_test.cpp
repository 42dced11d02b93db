// The two-state slider: runs between its ends once, jumps to an end at once, ignores what is not
// a slider or an end.
#include "engine/Lookup.h"
#include "engine/Node.h"
#include "engine/Timeline.h"
#include "engine/Widget.h"
#include "game/ui/common/UI_AppSlider.h"
#include "qorex/UILayoutReader.h"
#include "tests/support/PageProbe.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;

// The knob (tag 1) sits at x 20 on the left end and x 80 on the right end.
constexpr float kLeftX = 20;
constexpr float kRightX = 80;

// Each test gets a fresh screen, its own switch built from the layout and a timeline that moves
// that switch's knob. The knob is a plain pointer into the switch's tree, so it is good only while
// switchNode is held.
class AppSlider : public ::testing::Test {
  protected:
    void SetUp() override {
        PageProbe::freshScreen();
        qorex::UILayoutReader::instance().setFolder(polis::test::sourceDir() + "/assets/layouts");
        switchNode = qorex::UILayoutReader::instance().createLayout("UI/app_slider");
        ASSERT_NE(switchNode, nullptr);
        // The page's own copy of the switch: no timeline of its layout running on it.
        switchNode->setLayoutTimeline(nullptr);
        slider = UI_AppSlider_CreateOneAction(switchNode.get());
        // A fatal failure here makes gtest skip the test body, so the tests use slider and knob
        // without checking them again.
        ASSERT_NE(slider, nullptr);
        knob = engine::findByTag(switchNode.get(), 1);
        ASSERT_NE(knob, nullptr);
    }

    engine::WidgetPtr switchNode;
    std::shared_ptr<engine::Timeline> slider;
    engine::Node* knob = nullptr;
};

TEST_F(AppSlider, RunsPlayOnceAndStopOnTheirLastFrame) {
    UI_AppSlider_RunLeftToRight(slider.get());
    // The frame is read before any time passes: starting a run puts the knob on the run's first
    // frame at once. Left to right covers frames 0 to 20, right to left 20 to 39.
    EXPECT_EQ(slider->getCurrentFrame(), 0);
    EXPECT_FLOAT_EQ(knob->getPositionX(), kLeftX);
    PageProbe::run(1.0);
    EXPECT_EQ(slider->getCurrentFrame(), 20);
    EXPECT_FALSE(slider->isPlaying());
    EXPECT_FLOAT_EQ(knob->getPositionX(), kRightX);

    UI_AppSlider_RunRightToLeft(slider.get());
    EXPECT_EQ(slider->getCurrentFrame(), 20);
    PageProbe::run(1.0);
    EXPECT_EQ(slider->getCurrentFrame(), 39);
    EXPECT_FALSE(slider->isPlaying());
    // Frame 39 is allowed half a unit, so 19.5 to 20.5 passes, while frames 0 and 20 must match
    // their ends.
    EXPECT_NEAR(knob->getPositionX(), kLeftX, 0.5f);
}

TEST_F(AppSlider, StartingOneRunDuringTheOtherRestartsFromItsFirstFrame) {
    UI_AppSlider_RunLeftToRight(slider.get());
    PageProbe::run(0.1);
    // Proves that the first run is still going after 0.1 s; otherwise the next call would
    // interrupt nothing.
    ASSERT_TRUE(slider->isPlaying());
    UI_AppSlider_RunRightToLeft(slider.get());
    EXPECT_EQ(slider->getCurrentFrame(), 20);
    EXPECT_FLOAT_EQ(knob->getPositionX(), kRightX);
    PageProbe::run(1.0);
    EXPECT_EQ(slider->getCurrentFrame(), 39);
}

TEST_F(AppSlider, SetPositionJumpsWithoutPlayingAndIgnoresOtherValues) {
    const struct {
        int position;
        int frame;
        float x;
    } cases[] = {
        {SLIDER_ACTION_AT_RIGHT, 20, kRightX}, {3, 20, kRightX}, {0, 20, kRightX},
        {SLIDER_ACTION_AT_LEFT, 0, kLeftX},    {-1, 0, kLeftX},
    };
    // The order of the rows matters, because the slider is not reset between them: 3 and 0 must
    // leave it on frame 20 from the first row, and -1 must leave it on frame 0 from the fourth.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        UI_AppSlider_SetSliderPos(slider.get(), c.position);
        EXPECT_EQ(slider->getCurrentFrame(), c.frame);
        EXPECT_FLOAT_EQ(knob->getPositionX(), c.x);
        EXPECT_FALSE(slider->isPlaying());
        // Lets time pass, so that a jump which also started a run would show as a changed frame.
        PageProbe::run(0.5);
        EXPECT_EQ(slider->getCurrentFrame(), c.frame);
    }
}

TEST_F(AppSlider, NothingHappensWithoutASlider) {
    EXPECT_EQ(UI_AppSlider_CreateOneAction(nullptr), nullptr);
    UI_AppSlider_RunLeftToRight(nullptr);
    UI_AppSlider_RunRightToLeft(nullptr);
    UI_AppSlider_SetSliderPos(nullptr, SLIDER_ACTION_AT_RIGHT);
    EXPECT_FLOAT_EQ(knob->getPositionX(), kLeftX);
}

TEST_F(AppSlider, EachSwitchGetsItsOwnTimeline) {
    engine::WidgetPtr other = qorex::UILayoutReader::instance().createLayout("UI/app_slider");
    other->setLayoutTimeline(nullptr);
    auto second = UI_AppSlider_CreateOneAction(other.get());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, slider);
    UI_AppSlider_SetSliderPos(second.get(), SLIDER_ACTION_AT_RIGHT);
    EXPECT_FLOAT_EQ(engine::findByTag(other.get(), 1)->getPositionX(), kRightX);
    // The first switch's knob stays at 20 while the second one's goes to 80.
    EXPECT_FLOAT_EQ(knob->getPositionX(), kLeftX);
}

}  // namespace
