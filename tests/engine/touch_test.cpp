// Touch dispatch over the running scene: what a touch reaches, in what order, and what it tells.
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The running scene, the dispatcher and the listeners are reached through the one Director.
// Resetting it around each test matters here because listeners refer to logs that are locals of
// the test body and are gone once it returns.
class Touches : public ::testing::Test {
  protected:
    void SetUp() override { Director::instance().reset(); }
    void TearDown() override { Director::instance().reset(); }

    Scene& scene() { return *Director::instance().getRunningScene(); }
    TouchDispatcher& touches() { return Director::instance().getTouchDispatcher(); }

    // A full-screen panel that takes touches, on its own layer at `z`, recording what it hears.
    std::shared_ptr<Layout> layer(int z, bool swallow, std::vector<std::string>& log,
                                  std::string name) {
        auto panel = Layout::create();
        panel->setContentSize(Director::instance().getVisibleSize());
        panel->setTouchEnabled(true);
        panel->setSwallowTouches(swallow);
        // The log is held by reference and must outlive the panel's last touch. The name is a
        // parameter of this call, so the listener keeps its own copy.
        panel->addTouchEventListener([&log, name](Widget*, TouchEventType t) {
            static const char* kinds[] = {"began", "moved", "ended", "canceled"};
            // The enum value indexes the table, so the table must keep the order of
            // TouchEventType: began, moved, ended, canceled.
            log.push_back(name + " " + kinds[static_cast<int>(t)]);
        });
        scene().addChild(panel, z);
        return panel;
    }
};

// Both layers cover the tapped point, and the lower one is added first, so the outcome rests on
// the upper layer's swallow flag. When the upper one lets the touch through, each phase reaches
// both layers, upper first, before the next phase starts.
TEST_F(Touches, SwallowingLayerKeepsTheTouchFromTheLayerBelow) {
    struct Case {
        bool upperSwallows;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {true, {"upper began", "upper ended"}},
        {false, {"upper began", "lower began", "upper ended", "lower ended"}},
    };
    for (const auto& c : cases) {
        // The log belongs to one pass of the loop. The reset takes the panels of the pass before,
        // which still refer to a destroyed log, out of the running scene before anything is
        // tapped.
        Director::instance().reset();
        std::vector<std::string> log;
        auto lower = layer(1, true, log, "lower");
        auto upper = layer(2, c.upperSwallows, log, "upper");
        touches().tap({100, 100});
        EXPECT_EQ(log, c.heard) << "upper swallows: " << c.upperSwallows;
    }
}

TEST_F(Touches, WhatDoesNotTakeTouchesLetsThemThrough) {
    std::vector<std::string> log;
    auto lower = layer(1, true, log, "lower");
    auto upper = layer(2, true, log, "upper");
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"touch switched off", [&] { upper->setTouchEnabled(false); }},
        {"disabled", [&] { upper->setEnabled(false); }},
        {"hidden", [&] { upper->setVisible(false); }},
        {"outside it",
         [&] {
             // The panel stays at the origin and now reaches only to 50 on each axis, so the tap
             // at (300, 300) misses it.
             upper->setContentSize({50, 50});
         }},
    };
    for (const auto& c : cases) {
        // Each case starts from a fully working upper layer. Without undoing the change before it,
        // a later case would pass because of an earlier one.
        upper->setTouchEnabled(true);
        upper->setEnabled(true);
        upper->setVisible(true);
        upper->setContentSize(Director::instance().getVisibleSize());
        c.change();
        log.clear();
        touches().tap({300, 300});
        EXPECT_EQ(log, (std::vector<std::string>{"lower began", "lower ended"})) << c.what;
    }
}

TEST_F(Touches, LaterAndHigherWidgetsAreOnTop) {
    std::vector<std::string> log;
    auto page = Layout::create();
    page->setContentSize({640, 1136});
    scene().addChild(page);
    // Three buttons share one place, so the order among siblings alone decides which of them a tap
    // reaches first.
    auto make = [&](const char* name, int z) {
        auto b = Button::create();
        b->setContentSize({100, 100});
        b->setPosition(200, 200);
        b->addClickEventListener([&log, name](Widget*) { log.push_back(name); });
        page->addChild(b, z);
        return b;
    };
    auto first = make("first", 0);
    auto second = make("second", 0);
    // Added last, yet its z of -1 puts it under the two buttons at 0. Order of adding counts only
    // between equal z values.
    auto below = make("below", -1);
    touches().tap({200, 200});
    EXPECT_EQ(log, std::vector<std::string>{"second"});
    log.clear();
    // Reordering to the z it already has is still a change: the child goes behind its equals in
    // the list, which puts it on top of second.
    page->reorderChild(first.get(), 0);
    touches().tap({200, 200});
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    log.clear();
    // With the two upper buttons letting touches through, one tap clicks all three from the top
    // down. The lowest still swallows, which changes nothing here because no button lies under it.
    first->setSwallowTouches(false);
    second->setSwallowTouches(false);
    touches().tap({200, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "below"}));
}

TEST_F(Touches, EndOffTheWidgetIsACancelAndNoClick) {
    std::vector<std::string> log;
    auto b = Button::create();
    b->setContentSize({100, 40});
    b->setPosition(320, 568);
    int clicks = 0;
    b->addClickEventListener([&](Widget*) { ++clicks; });
    b->addTouchEventListener([&](Widget* w, TouchEventType t) {
        // The highlight is read inside the listener, so it must already match the new position
        // when Moved is told: off at x 600, over at x 321.
        if (t == TouchEventType::Moved) log.push_back(w->isHighlighted() ? "over" : "off");
        if (t == TouchEventType::Canceled) log.push_back("canceled");
        if (t == TouchEventType::Ended) log.push_back("ended");
    });
    scene().addChild(b);
    touches().touchBegan({320, 568});
    // x 600 is 280 points from the button's position, well off its width of 100. The button still
    // hears the move, because it took the touch when it began.
    touches().touchMoved({600, 568});
    touches().touchEnded({600, 568});
    touches().touchBegan({320, 568});
    touches().touchMoved({321, 569});
    touches().touchEnded({321, 569});
    touches().touchBegan({320, 568});
    touches().touchCanceled();
    // The first touch gives off and canceled, the second over and ended, and the third, broken off
    // by the system call, canceled without a move. Only the second counts as a click.
    EXPECT_EQ(log, (std::vector<std::string>{"off", "canceled", "over", "ended", "canceled"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Touches, HandlerMayRemoveWhatItTouches) {
    auto page = Layout::create();
    page->setContentSize({640, 1136});
    scene().addChild(page);
    auto b = Button::create();
    b->setContentSize({100, 100});
    b->setPosition(100, 100);
    bool removed = false;
    // The handler destroys its own button while the dispatcher is still inside the tap. It
    // captures no shared pointer to the button or page, since that would form a cycle and keep
    // them alive.
    b->addClickEventListener([&](Widget* w) {
        w->getParent()->removeFromParent();
        removed = true;
    });
    page->addChild(b);
    // After the two resets the test holds no owning pointer, so the scene's reference is what
    // keeps the page alive. The weak pointer then shows whether anything, the dispatcher included,
    // holds on to the page once the tap is over.
    std::weak_ptr<Node> watch = page;
    page.reset();
    b.reset();
    touches().tap({100, 100});
    EXPECT_TRUE(removed);
    EXPECT_TRUE(watch.expired());
}

TEST_F(Touches, ClippingHidesTouchesOutsideIt) {
    auto list = ListView::create();
    list->setContentSize({100, 100});
    list->setPosition(0, 0);
    scene().addChild(list);
    std::vector<int> clicked;
    // Four items of 50 make 200 points of content in a window of 100. At the start item 0 covers y
    // 50 to 100, item 1 covers 0 to 50, and items 2 and 3 lie below the window.
    for (int i = 0; i < 4; ++i) {
        auto item = Button::create();
        item->setContentSize({100, 50});
        item->setTag(i);
        item->addClickEventListener([&clicked](Widget* w) { clicked.push_back(w->getTag()); });
        list->pushBackCustomItem(item);
    }
    touches().tap({50, 75});   // item 0, at the top
    touches().tap({50, 125});  // above the list
    touches().tap({50, -25});  // item 2, scrolled out below
    EXPECT_EQ(clicked, std::vector<int>{0});
    // At the bottom the content has moved up by 100, so item 3 now covers y 0 to 50 and takes the
    // tap at 25.
    list->jumpToBottom();
    touches().tap({50, 25});
    EXPECT_EQ(clicked, (std::vector<int>{0, 3}));
}

TEST_F(Touches, NodeListenersDecideWhetherTheyTakeATouch) {
    std::vector<std::string> log;
    auto map = Node::create();
    auto listener = std::make_shared<TouchListener>();
    // The listener reads this flag by reference at each touch, so the same listener first refuses
    // a touch and later takes one.
    bool take = false;
    listener->onBegan = [&](const Touch&) {
        log.push_back("map began");
        return take;
    };
    listener->onEnded = [&](const Touch& t) {
        log.push_back("map ended at " + std::to_string(int(t.location.x)));
    };
    map->setTouchListener(listener);
    scene().addChild(map, 0);
    // The catcher lies above the map and must let touches through, or the map would never be
    // asked.
    auto catcher = layer(5, false, log, "catcher");
    // The map answers false, so it is asked once and hears no end of this touch, while the catcher
    // hears both phases.
    touches().tap({10, 10});
    take = true;
    touches().touchBegan({10, 10});
    touches().touchMoved({40, 10});
    touches().touchEnded({40, 10});
    // The move adds one line, from the catcher, because the map's listener sets no handler for
    // moves. The end reaches the map with the last location, 40, and not the 10 where the touch
    // began.
    EXPECT_EQ(log, (std::vector<std::string>{"catcher began", "map began", "catcher ended",
                                             "catcher began", "map began", "catcher moved",
                                             "catcher ended", "map ended at 40"}));
}

TEST_F(Touches, TransformsPlaceWidgetsInTheWorld) {
    auto parent = Layout::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    scene().addChild(parent);
    auto child = Widget::create();  // anchored in its middle
    child->setContentSize({10, 20});
    child->setPosition(5, 5);
    parent->addChild(child);
    // The parent's scale applies to the child's position: 100 + 2 * 5 = 110 and 200 + 2 * 5 = 210.
    EXPECT_EQ(child->getWorldPosition(), (Vec2{110, 210}));
    // The child's lower left corner is half its size from its anchor, at (0, -5) in the parent,
    // which gives (100, 200 - 10). Its 10 by 20 box becomes 20 by 40 in the world.
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), (Vec2{100, 190}));
    EXPECT_EQ(child->convertToNodeSpace({110, 210}), (Vec2{5, 10}));
    EXPECT_EQ(child->getWorldBoundingBox(), (Rect{100, 190, 20, 40}));
    child->setRotation(90);
    // From the anchor this point is 5 to the right. A clockwise quarter turn makes that 5 down,
    // and the scale makes it 10, so y goes from 210 to 200. The checks allow a small error for the
    // sine and cosine.
    const Vec2 p = child->convertToWorldSpace({10, 10});  // right edge: clockwise goes down
    EXPECT_NEAR(p.x, 110, 1e-4);
    EXPECT_NEAR(p.y, 200, 1e-4);
}

// A node drawn through a view of its own (a map under its camera): its subtree is hit and told
// in its own points, a widget where the view shows it, the rest of the screen as it is.
TEST_F(Touches, ANodesOwnViewPlacesItsSubtreeAndTellsItsPoints) {
    std::vector<std::string> log;
    auto map = Node::create();
    auto view = std::make_shared<TouchListener>();
    // The view shows map point p at screen 100 + (p - 1000) / 2.
    view->fromScreen = [](Vec2 p) { return Vec2{1000 + (p.x - 100) * 2, 1000 + (p.y - 100) * 2}; };
    // The two functions must be inverses of each other, as one places touches in the map and the
    // other places map points on the screen.
    view->toScreen = [](Vec2 p) { return Vec2{100 + (p.x - 1000) / 2, 100 + (p.y - 1000) / 2}; };
    view->onBegan = [&](const Touch& t) {
        log.push_back("ground began at " + std::to_string(int(t.location.x)));
        return true;
    };
    view->onEnded = [&](const Touch& t) {
        // Start and current location are both in map points: screen 120 is 1000 + 20 * 2 = 1040,
        // and screen 130 is 1060.
        log.push_back("ground ended at " + std::to_string(int(t.location.x)) + " from " +
                      std::to_string(int(t.startLocation.x)));
    };
    map->setTouchListener(view);
    scene().addChild(map, -100);
    auto button = Widget::create();  // the map points 990..1010, on the screen 95..105
    button->setContentSize({20, 20});
    button->setPosition(1000, 1000);
    button->setTouchEnabled(true);
    button->addTouchEventListener([&](Widget*, TouchEventType t) {
        if (t == TouchEventType::Ended) log.push_back("button ended");
    });
    map->addChild(button);
    auto page = layer(5, false, log, "page");  // a page above that lets touches through

    // The point goes in as the map has it and comes out as the screen shows it, so a test can tap
    // a widget under a moved or scaled view.
    EXPECT_EQ(TouchDispatcher::screenPointOf(button.get(), {1000, 1000}), (Vec2{100, 100}));
    touches().tap({100, 100});         // where the view shows the button
    touches().touchBegan({120, 100});  // beside it: the ground, in map points
    touches().touchMoved({130, 100});
    touches().touchEnded({130, 100});
    touches().tap({1000, 1000});  // off the screen's page; the button is not drawn there
    // The button takes the first tap and the ground under it hears nothing. The last tap has the
    // button's own map numbers, but as a screen point it is map point 1000 + 900 * 2 = 2800, so
    // the ground takes it.
    EXPECT_EQ(log,
              (std::vector<std::string>{"page began", "page ended", "button ended", "page began",
                                        "ground began at 1040", "page moved", "page ended",
                                        "ground ended at 1060 from 1040", "ground began at 2800",
                                        "ground ended at 2800 from 2800"}));
}

}  // namespace
}  // namespace engine
