// The layouts of the shared pages: every tag the code looks up resolves to the kind it expects.
#include "engine/Lookup.h"
#include "engine/Timeline.h"
#include "engine/Widget.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "qorex/UILayoutReader.h"
#include "tests/support/PageProbe.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using polis::test::LayoutTag;

// Points the shared layout reader at the source tree's layouts for one test and puts the old
// folder back afterwards, since the reader is one instance for the whole test program.
class SharedLayouts : public ::testing::Test {
  protected:
    void SetUp() override {
        // Read before the folder is changed; the other way round, the test's own folder would be
        // restored.
        previous = qorex::UILayoutReader::instance().getFolder();
        qorex::UILayoutReader::instance().setFolder(polis::test::sourceDir() + "/assets/layouts");
    }
    // Runs even after a failed assertion in the test, so later tests do not inherit the folder.
    void TearDown() override { qorex::UILayoutReader::instance().setFolder(previous); }

    std::string previous;
};

// In both boxes 1484 holds the single button 16, and 1486 holds the pair 1489 and 1487. The cost
// box has one more text, 18, on button 1487.
TEST_F(SharedLayouts, EveryTagResolvesToItsKind) {
    const std::vector<LayoutTag> cases = {
        // Message box.
        {"ui_messageBox", {431}, "Text"},
        {"ui_messageBox", {1485}, "Layout"},
        {"ui_messageBox", {1484}, "Layout"},
        {"ui_messageBox", {1486}, "Layout"},
        {"ui_messageBox", {1484, 16}, "Button"},
        {"ui_messageBox", {1484, 16, 23}, "Text"},
        {"ui_messageBox", {1486, 1489}, "Button"},
        {"ui_messageBox", {1486, 1489, 1490}, "Text"},
        {"ui_messageBox", {1486, 1487}, "Button"},
        {"ui_messageBox", {1486, 1487, 1488}, "Text"},
        {"ui_messageBox", {2580}, "Layout"},
        {"ui_messageBox", {2580, 1}, "Text"},
        // Cost box.
        {"ui_messageBoxCost", {431}, "Text"},
        {"ui_messageBoxCost", {1485}, "Layout"},
        {"ui_messageBoxCost", {1484}, "Layout"},
        {"ui_messageBoxCost", {1486}, "Layout"},
        {"ui_messageBoxCost", {1484, 16}, "Button"},
        {"ui_messageBoxCost", {1484, 16, 23}, "Text"},
        {"ui_messageBoxCost", {1486, 1489, 1490}, "Text"},
        {"ui_messageBoxCost", {1486, 1487, 1488}, "Text"},
        {"ui_messageBoxCost", {1486, 1487, 18}, "Text"},
        // Touch catcher.
        {"UI/UI_Touch", {611}, "Button"},
    };
    polis::test::PageProbe::expectLayoutKinds(cases);
}

TEST_F(SharedLayouts, MovingPagesHaveABackgroundAndTheCostPageNoSupport) {
    for (const char* page : {"ui_messageBox", "ui_messageBoxCost"}) {
        SCOPED_TRACE(page);
        // The root owns the whole tree, and the background found below is a plain pointer into it,
        // so the root has to stay alive until the checks are done.
        engine::WidgetPtr root = qorex::UILayoutReader::instance().createLayout(page);
        ASSERT_NE(root, nullptr);
        const engine::Node* bg = engine::findByName(root.get(), g_UIManager_BGLayoutName);
        ASSERT_NE(bg, nullptr);
        EXPECT_STREQ(bg->kindName(), "Layout");
    }
    engine::WidgetPtr cost = qorex::UILayoutReader::instance().createLayout("ui_messageBoxCost");
    // The message box has tag 2580 and the cost box does not, so code serving both has to accept a
    // null result for it.
    EXPECT_EQ(engine::findByTag(cost.get(), 2580), nullptr);
}

// A track names its node by tag only. If a tag in the layout changes, the track has nothing to
// move, which is why each one is looked up in the layout of the same name.
TEST_F(SharedLayouts, SliderTimelineCoversBothWaysAndItsTracksFindTheirNodes) {
    auto& reader = qorex::UILayoutReader::instance();
    std::shared_ptr<engine::Timeline> timeline = reader.createTimeline("UI/app_slider");
    ASSERT_NE(timeline, nullptr);
    EXPECT_GE(timeline->getFrameCount(), 40);
    engine::WidgetPtr root = reader.createLayout("UI/app_slider");
    ASSERT_NE(root, nullptr);
    // With no tracks the loop below would check nothing and the test would pass.
    ASSERT_FALSE(timeline->getTracks().empty());
    for (const auto& track : timeline->getTracks()) {
        SCOPED_TRACE(track.tag);
        EXPECT_NE(engine::findByTag(root.get(), track.tag), nullptr);
        ASSERT_FALSE(track.frames.empty());
        // A first key at frame 0 gives the node a defined state from the start of the timeline.
        EXPECT_EQ(track.frames.front().frame, 0);
    }
}

}  // namespace
