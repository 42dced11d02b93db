// Pages over the native page manager: creation defaults, one page per name, the open and close
// movements with their end action, the close and on-top listeners, and closing whole layers.
#include "engine/Action.h"
#include "engine/Lookup.h"
#include "engine/Widget.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIActionParams.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "qorex/CUIManger.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace {

using polis::test::PageProbe;

constexpr const char* kMoving = "UI/TestMoving";  // background 400 x 300 at (120, 418), anchor 0
constexpr const char* kPlain = "UI/TestPlain";    // no background
constexpr const char* kOther = "UI/TestOther";

class PageManager : public ::testing::Test {
  protected:
    void SetUp() override {
        PageProbe::freshScreen();
        // Bare pages, one with a background of a known size: stand-ins of the manager's tests.
        PageProbe::useFixtureLayouts("ui/layouts");
    }

    static engine::Node* background(engine::Node* page) {
        return engine::findByName(page, g_UIManager_BGLayoutName);
    }

    // An end action that counts its runs.
    engine::ActionPtr countingEnd() {
        // Each call makes a new action that counts into this fixture, so it must not run after the
        // test object is gone.
        return engine::CallFunc::create([this] { ++endRuns; });
    }

    qorex::CUIManger& ui() { return *qorex::CUIManger::GetInstance(); }

    polis::test::Harness harness;
    int endRuns = 0;
};

bool near(engine::Vec2 a, engine::Vec2 b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
}

TEST_F(PageManager, CreationDefaultsAndOnePagePerName) {
    engine::Widget* page = UI_CreatePageLayerByFileName(kPlain);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getName(), kPlain);
    EXPECT_EQ(ui().GetPageZOrder(kPlain), enZorderUI);
    EXPECT_FALSE(ui().IsPagePersistent(kPlain));
    EXPECT_FALSE(page->checkSubFlag(qorex::EUIWidgetFlag_HasUIAction));

    // The name alone decides: a page that is already open is handed back, whatever layer the
    // second call asks for.
    EXPECT_EQ(UI_CreatePageLayerByFileName(kPlain, EUIOpenAction_None, enZorderMsgBox), page);
    EXPECT_EQ(UI_GetPageLayerByName(kPlain), page);
    EXPECT_TRUE(UI_HasPageLayer(kPlain));

    EXPECT_EQ(UI_CreatePageLayerByFileName("UI/NoSuchLayout"), nullptr);
    EXPECT_FALSE(UI_HasPageLayer("UI/NoSuchLayout"));

    ASSERT_NE(UI_CreatePageLayerByFileName(kOther, EUIOpenAction_None, enZorderTouch, true),
              nullptr);
    EXPECT_EQ(ui().GetPageZOrder(kOther), enZorderTouch);
    EXPECT_TRUE(ui().IsPagePersistent(kOther));

    // Closing a name that is not open changes nothing.
    UI_ClosePageLayerByName("UI/NotOpen");
    EXPECT_TRUE(UI_HasPageLayer(kPlain));
}

TEST_F(PageManager, ClosedAndCreatedAgainIsANewPage) {
    engine::Widget* first = UI_CreatePageLayerByFileName(kMoving);
    ASSERT_NE(first, nullptr);
    // The fade keeps the page alive for half a second more. In that time its name is free again
    // for a new page.
    UI_ClosePageLayerByName(kMoving, EUICloseAction_FadeOut, 0.5);
    // Closing: hidden from the flag-tested lookup, found without the test until removed.
    EXPECT_EQ(UI_GetPageLayerByName(kMoving), nullptr);
    EXPECT_EQ(UI_GetPageLayerByName(kMoving, false), first);

    engine::Widget* second = UI_CreatePageLayerByFileName(kMoving);
    ASSERT_NE(second, nullptr);
    // The first page still exists while it fades, so a different address really means a different
    // page and not reused memory.
    EXPECT_NE(second, first);
    EXPECT_EQ(UI_GetPageLayerByName(kMoving), second);

    // Four frames of 0.125 finish the fade. The removal at its end must hit the first page itself,
    // not whichever page has the name by then.
    PageProbe::run(0.5, 0.125);
    EXPECT_EQ(UI_GetPageLayerByName(kMoving, false), second);
}

TEST_F(PageManager, FreeStandingLayerAndMainPage) {
    EXPECT_EQ(UI_CreatePageLayer(""), nullptr);
    // This page belongs to the caller and is not entered in the manager, hence no parent and no
    // hit in the lookup by name.
    auto layer = UI_CreatePageLayer(kPlain);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_FALSE(UI_HasPageLayer(kPlain));
    EXPECT_EQ(layer->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(UI_CreatePageLayer(kPlain, false)->getAnchorPoint(), engine::Vec2(0, 0));

    // With false this only looks the page up; with true it creates the page when needed,
    // persistent and in the UI layer.
    EXPECT_EQ(UI_GetUIMainPage(kPlain, false), nullptr);
    EXPECT_FALSE(UI_HasPageLayer(kPlain));
    engine::Widget* main = UI_GetUIMainPage(kPlain, true);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(ui().GetPageZOrder(kPlain), enZorderUI);
    EXPECT_TRUE(ui().IsPagePersistent(kPlain));
    EXPECT_EQ(UI_GetUIMainPage(kPlain, false), main);
}

TEST_F(PageManager, CloseAllKeepsPersistentPagesUnlessAsked) {
    UI_CreatePageLayerByFileName(kPlain);
    UI_CreatePageLayerByFileName(kOther, EUIOpenAction_None, enZorderUI, true);
    UI_CreatePageLayerByFileName(kMoving, EUIOpenAction_None, enZorderMsgBox);

    // Without arguments this clears the UI layer and spares persistent pages; the message box
    // layer is a separate layer and needs its own call.
    UI_CloseAllPageLayerByZOrder();
    EXPECT_FALSE(UI_HasPageLayer(kPlain));
    EXPECT_TRUE(UI_HasPageLayer(kOther));
    EXPECT_TRUE(UI_HasPageLayer(kMoving));

    UI_CloseAllPageLayerByZOrder(enZorderUI, true);
    EXPECT_FALSE(UI_HasPageLayer(kOther));
    EXPECT_TRUE(UI_HasPageLayer(kMoving));

    UI_CloseAllPageLayerByZOrder(enZorderMsgBox);
    EXPECT_FALSE(UI_HasPageLayer(kMoving));
}

// ---------------------------------------------------------------------------------------------
// Open movements, played on the background of a page that is already open.

struct OpenCase {
    const char* label;
    int kind;
    engine::Vec2 start;  // the background's position once the movement is set up
    float startScale;
    int startOpacity;
};

TEST_F(PageManager, EachOpenMovementStartsWhereItShouldAndEndsInPlaceWithOneEnd) {
    const engine::Vec2 p(120, 418);
    // Each move in starts one background size away: from x = 120 the left one starts at 120 - 400
    // = -280, and the top one at y = 418 + 300 = 718.
    const OpenCase cases[] = {
        {"move in left", EUIOpenAction_MoveIn_Left, {p.x - 400, p.y}, 1, 255},
        {"move in right", EUIOpenAction_MoveIn_Right, {p.x + 400, p.y}, 1, 255},
        {"move in top", EUIOpenAction_MoveIn_Top, {p.x, p.y + 300}, 1, 255},
        {"move in bottom", EUIOpenAction_MoveIn_Bottom, {p.x, p.y - 300}, 1, 255},
        {"fade in", EUIOpenAction_FadeIn, p, 1, 0},
        {"right and back", EUIOpenAction_Move_Right_Left, p, 1, 255},
        {"reel, no movement", EUIOpenAction_Reel, p, 1, 255},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.label);
        endRuns = 0;
        engine::Widget* page = UI_CreatePageLayerByFileName(kMoving);
        ASSERT_NE(page, nullptr);
        engine::Node* bg = background(page);
        ASSERT_NE(bg, nullptr);

        UI_PlayOpenAction(page, c.kind, 0.5, 0, countingEnd());
        // Checked before a frame has passed, so the start state must be set by the call itself;
        // otherwise the page would show for a moment in its final place.
        EXPECT_TRUE(near(bg->getPosition(), c.start));
        EXPECT_FLOAT_EQ(bg->getScale(), c.startScale);
        EXPECT_EQ(bg->getOpacity(), c.startOpacity);

        if (c.kind == EUIOpenAction_Move_Right_Left) {
            // Half of the time goes out and half back: after 0.25 the background is at 120 + 400 =
            // 520, after 0.5 at 120 again.
            PageProbe::run(0.25, 0.125);
            EXPECT_TRUE(near(bg->getPosition(), {p.x + 400, p.y}));
            PageProbe::run(0.25, 0.125);
        } else {
            PageProbe::run(0.375, 0.125);
            // After three of four frames the movements are still under way. Reel has nothing to
            // play and may run its end action early, so it is left out of this check.
            if (c.kind != EUIOpenAction_Reel) {
                EXPECT_EQ(endRuns, 0);
            }
            PageProbe::run(0.125, 0.125);
        }
        EXPECT_EQ(endRuns, 1);
        EXPECT_TRUE(near(bg->getPosition(), p));
        EXPECT_FLOAT_EQ(bg->getScale(), 1);
        EXPECT_EQ(bg->getOpacity(), 255);

        PageProbe::run(2, 0.125);
        EXPECT_EQ(endRuns, 1);
        // Needed for the next case: with the page still open, creation would return this same one
        // instead of a fresh one.
        UI_ClosePageLayerByName(kMoving);
    }
}

TEST_F(PageManager, EnlargeGrowsForItsOwnTimeWhateverTheDurationAndSettlesBack) {
    engine::Widget* page = UI_CreatePageLayerByFileName(kMoving);
    engine::Node* bg = background(page);
    ASSERT_NE(bg, nullptr);

    // The 3.0 passed here has no effect: growing takes 0.2 seconds, which the checks after 0.15
    // and one more frame of 0.05 pin down.
    UI_PlayOpenAction(page, EUIOpenAction_Enlarge, 3.0, 0, countingEnd());
    // Scale 0, at the background's centre (the anchor is its lower-left corner).
    EXPECT_FLOAT_EQ(bg->getScale(), 0);
    // The centre is (120 + 400 / 2, 418 + 300 / 2) = (320, 568); moving the corner from there to
    // its place while the scale rises makes the page grow from its middle.
    EXPECT_TRUE(near(bg->getPosition(), {320, 568}));

    PageProbe::run(0.15, 0.05);
    EXPECT_EQ(endRuns, 0);
    PageProbe::frame(0.05);
    EXPECT_EQ(endRuns, 1);
    EXPECT_FLOAT_EQ(bg->getScale(), g_EUIOpenAction_Enlarge_MaxScale);
    // Scaling from the lower-left corner pushes the other sides out, so the corner moves back by
    // half of the extra size. With a maximum of 1.1 that would be 20 and 15, giving (100, 403).
    const float grow = g_EUIOpenAction_Enlarge_MaxScale - 1;
    EXPECT_TRUE(near(bg->getPosition(), {120 - 400 * grow / 2, 418 - 300 * grow / 2}));

    PageProbe::frame(0.05);
    // One more frame brings it back to scale 1. The end action ran at the largest scale and not
    // again here.
    EXPECT_FLOAT_EQ(bg->getScale(), 1);
    EXPECT_TRUE(near(bg->getPosition(), {120, 418}));
    EXPECT_EQ(endRuns, 1);
}

TEST_F(PageManager, AStartDelayShowsTheStartStateThroughout) {
    const struct {
        int kind;
        float scale;
        int opacity;
        engine::Vec2 position;
    } cases[] = {
        {EUIOpenAction_Enlarge, 0, 255, {320, 568}},
        {EUIOpenAction_MoveIn_Left, 1, 255, {-280, 418}},
        {EUIOpenAction_FadeIn, 1, 0, {120, 418}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        endRuns = 0;
        engine::Widget* page = UI_CreatePageLayerByFileName(kMoving);
        engine::Node* bg = background(page);
        UI_PlayOpenAction(page, c.kind, 0.25, 0.5, countingEnd());
        // The state is read before each frame, at 0, 0.125, 0.25 and 0.375 seconds, all within the
        // delay of 0.5. After the loop the delay is used up but the movement has not ended.
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(bg->getScale(), c.scale);
            EXPECT_EQ(bg->getOpacity(), c.opacity);
            EXPECT_TRUE(near(bg->getPosition(), c.position));
            PageProbe::frame(0.125);
        }
        EXPECT_EQ(endRuns, 0);
        PageProbe::run(0.5, 0.125);
        EXPECT_EQ(endRuns, 1);
        EXPECT_TRUE(near(bg->getPosition(), {120, 418}));
        UI_ClosePageLayerByName(kMoving);
    }
}

// ---------------------------------------------------------------------------------------------
// Close movements: figures of the page layer (640 x 1136 at the origin, anchor 0).

TEST_F(PageManager, EachCloseMovementEndsWhereItShouldWithOneEnd) {
    // The end points follow different rules. Lessen adds half the page layer to the position,
    // giving (440, 986), and stops at scale 0.001, not 0. The left move is relative, 120 - 640 =
    // -520, while the other three moves go to a fixed point whatever the start was.
    const struct {
        const char* label;
        int kind;
        engine::Vec2 end;
        float scale;
        int opacity;
    } cases[] = {
        {"lessen", EUICloseAction_Lessen, {120 + 320, 418 + 568}, 0.001f, 255},
        {"move out left (by)", EUICloseAction_MoveOut_Left, {120 - 640, 418}, 1, 255},
        {"move out right (to)", EUICloseAction_MoveOut_Right, {640, 0}, 1, 255},
        {"move out top (to)", EUICloseAction_MoveOut_Top, {0, 1136}, 1, 255},
        {"move out bottom (to)", EUICloseAction_MoveOut_Bottom, {0, -1136}, 1, 255},
        {"fade out", EUICloseAction_FadeOut, {120, 418}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        endRuns = 0;
        engine::Widget* page = UI_CreatePageLayerByFileName(kMoving);
        engine::Node* bg = background(page);
        // This plays the movement but leaves the page open, so the background can still be read
        // after the end; the loop closes the page itself.
        UI_ClosePageLayerInScript(page, c.kind, 0.5, countingEnd());
        PageProbe::run(0.375, 0.125);
        EXPECT_EQ(endRuns, 0);
        PageProbe::frame(0.125);
        EXPECT_EQ(endRuns, 1);
        EXPECT_TRUE(near(bg->getPosition(), c.end));
        EXPECT_FLOAT_EQ(bg->getScale(), c.scale);
        EXPECT_EQ(bg->getOpacity(), c.opacity);
        PageProbe::run(1, 0.125);
        EXPECT_EQ(endRuns, 1);
        UI_ClosePageLayerByName(kMoving);
    }
}

TEST_F(PageManager, FadeOutOverNoTimeIsTransparentAtOnceAndStillEnds) {
    engine::Widget* page = UI_CreatePageLayerByFileName(kMoving);
    engine::Node* bg = background(page);
    UI_ClosePageLayerInScript(page, EUICloseAction_FadeOut, 0, countingEnd());
    // A frame of zero length is enough: an action over no time is complete on its first step.
    PageProbe::frame(0);
    EXPECT_EQ(bg->getOpacity(), 0);
    EXPECT_EQ(endRuns, 1);
}

TEST_F(PageManager, APageWithoutBackgroundStillRunsTheEndActionOnce) {
    const struct {
        const char* label;
        bool open;
        int kind;
    } cases[] = {
        {"enlarge", true, EUIOpenAction_Enlarge},
        {"move in left", true, EUIOpenAction_MoveIn_Left},
        {"lessen", false, EUICloseAction_Lessen},
        {"fade out", false, EUICloseAction_FadeOut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        endRuns = 0;
        engine::Widget* page = UI_CreatePageLayerByFileName(kPlain);
        ASSERT_NE(page, nullptr);
        // With no background to move, the page must not be moved in its place, while the end
        // action still has to run or a caller waiting for it would never go on.
        const engine::Vec2 before = page->getPosition();
        if (c.open) {
            UI_PlayOpenAction(page, c.kind, 0.5, 0, countingEnd());
        } else {
            UI_ClosePageLayerInScript(page, c.kind, 0.5, countingEnd());
        }
        PageProbe::run(1, 0.125);
        EXPECT_EQ(endRuns, 1);
        EXPECT_EQ(page->getPosition(), before);
        UI_ClosePageLayerByName(kPlain);
    }
    // A page of nothing: nothing to run on, nothing happens.
    endRuns = 0;
    // Unlike a page without a background, a null page does not run the end action either, so a
    // caller cannot count on it here.
    UI_PlayOpenAction(nullptr, EUIOpenAction_FadeIn, 0.5, 0, countingEnd());
    PageProbe::run(1, 0.125);
    EXPECT_EQ(endRuns, 0);
}

TEST_F(PageManager, TheManagerReachesTheMovementsByName) {
    // Creation takes no time arguments, so the manager holds the duration and the delay, and they
    // must be set before the page is made.
    ui().SetOpenActionTiming(0.5, 0);
    engine::Widget* page = UI_CreatePageLayerByFileName(kMoving, EUIOpenAction_FadeIn);
    ASSERT_NE(page, nullptr);
    engine::Node* bg = background(page);
    EXPECT_EQ(bg->getOpacity(), 0);
    // The flag marks a movement in progress: set from the creation on and cleared when the
    // movement ends after 0.5 seconds.
    EXPECT_TRUE(page->checkSubFlag(qorex::EUIWidgetFlag_HasUIAction));
    PageProbe::run(0.5, 0.125);
    EXPECT_EQ(bg->getOpacity(), 255);
    EXPECT_FALSE(page->checkSubFlag(qorex::EUIWidgetFlag_HasUIAction));

    int endCalls = 0;
    UI_ClosePageLayerByName(kMoving, EUICloseAction_MoveOut_Left, 0.25, [&] { ++endCalls; });
    EXPECT_EQ(UI_GetPageLayerByName(kMoving, false), page);
    PageProbe::run(0.25, 0.125);
    EXPECT_EQ(UI_GetPageLayerByName(kMoving, false), nullptr);
    PageProbe::run(2, 0.125);
    EXPECT_EQ(endCalls, 1);
}

// ---------------------------------------------------------------------------------------------
// Listeners

TEST_F(PageManager, CloseListenerRunsOnceWithItsValueAndTheLatestReplacesEarlierOnes) {
    engine::Widget* page = UI_CreatePageLayerByFileName(kPlain);
    std::vector<std::string> calls;
    UI_SetCloseListener(
        page, [&](const std::any& v) { calls.push_back("first " + std::any_cast<std::string>(v)); },
        std::string("a"));
    // Function and value are replaced as a pair. The first expects a string and the second an int,
    // so a mix of the two would make any_cast throw.
    UI_SetCloseListener(
        page,
        [&](const std::any& v) {
            calls.push_back("second " + std::to_string(std::any_cast<int>(v)));
        },
        7);
    UI_SetOnTopListener(page, [&](const std::any&) { calls.push_back("on top"); });
    UI_SetCloseListener(nullptr, [&](const std::any&) { calls.push_back("nobody"); });

    UI_ClosePageLayerByName(kPlain);
    EXPECT_EQ(calls, std::vector<std::string>{"second 7"});
    EXPECT_EQ(UI_GetCloseListener(kPlain), nullptr);
    EXPECT_EQ(UI_GetOnTopListener(kPlain), nullptr);

    // The same name opened again starts without listeners.
    UI_CreatePageLayerByFileName(kPlain);
    UI_ClosePageLayerByName(kPlain);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PageManager, AListenerWithoutFunctionIsStillRemoved) {
    engine::Widget* page = UI_CreatePageLayerByFileName(kPlain);
    // The entry exists even with no function in it. Closing has to skip the call and still remove
    // the entry, or it would stay for the next page of that name.
    UI_SetCloseListener(page, nullptr, 3);
    ASSERT_NE(UI_GetCloseListener(kPlain), nullptr);
    UI_ClosePageLayerByName(kPlain);
    EXPECT_EQ(UI_GetCloseListener(kPlain), nullptr);
}

TEST_F(PageManager, OnTopListenerRunsEachTimeThePageComesBackUntilItCloses) {
    engine::Widget* below = UI_CreatePageLayerByFileName(kPlain);
    int onTop = 0;
    UI_SetOnTopListener(
        below, [&](const std::any& v) { onTop += std::any_cast<int>(v); }, 1);

    // In each round the other page covers this one and closes again, which brings it back on top
    // once: 1 after the first round, 2 after the second.
    for (int round = 1; round <= 2; ++round) {
        UI_CreatePageLayerByFileName(kOther);
        UI_ClosePageLayerByName(kOther);
        EXPECT_EQ(onTop, round);
    }
    ui().SetOnTop(kPlain);
    EXPECT_EQ(onTop, 3);

    UI_ClosePageLayerByName(kPlain);
    EXPECT_EQ(UI_GetOnTopListener(kPlain), nullptr);
    UI_ExecuteSetOnTop(UI_CreatePageLayerByFileName(kPlain));
    EXPECT_EQ(onTop, 3);
}

TEST_F(PageManager, ListenersSurviveAReloadOfTheModule) {
    engine::Widget* page = UI_CreatePageLayerByFileName(kPlain);
    int closed = 0;
    UI_SetCloseListener(page, [&](const std::any&) { ++closed; });

    // The listeners must not live in state that the unload throws away, since the page stays open
    // across it and is closed afterwards.
    harness.loader().unload("UISystem/UIManger");
    ASSERT_TRUE(harness.loader().require("UISystem/UIManger"));
    ASSERT_NE(UI_GetCloseListener(kPlain), nullptr);

    UI_ClosePageLayerByName(kPlain);
    EXPECT_EQ(closed, 1);
}

}  // namespace
