// Test helpers over the open pages.
#include "tests/support/PageProbe.h"

#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Lookup.h"
#include "engine/RichText.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/loading/Loading/Loading.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CUIManger.h"
#include "qorex/PlayerTouch.h"
#include "qorex/UILayoutReader.h"
#include "tests/support/Harness.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace polis::test {

void PageProbe::useSourceLayouts() {
    qorex::CUIManger::GetInstance()->SetLayoutFolder(polis::test::sourceDir() + "/assets/layouts");
}

// Loads a separate copy of the layout and follows the tags down from its root, so the pages open
// on screen play no part. An empty tag list gives the kind of the root itself.
std::string PageProbe::layoutKind(std::string_view page, const std::vector<int>& tags) {
    qorex::UILayoutReader& reader = qorex::UILayoutReader::instance();
    // The reader is shared, so its folder is put back right after the load. Doing that ahead of
    // the null test means a layout that fails to load restores it too.
    const std::string previous = reader.getFolder();
    reader.setFolder(polis::test::sourceDir() + "/assets/layouts");
    const engine::WidgetPtr root = reader.createLayout(page);
    reader.setFolder(previous);
    if (!root) return "no layout";
    const engine::Node* node = root.get();
    // Once a tag is not found, node stays null through the remaining tags and the result is
    // "missing". The raw pointer is good only while root holds the tree.
    for (int tag : tags) node = node ? engine::findByTag(node, tag) : nullptr;
    return node ? node->kindName() : "missing";
}

void PageProbe::expectLayoutKinds(const std::vector<LayoutTag>& cases) {
    for (const LayoutTag& c : cases) {
        std::string where = c.page;
        for (int tag : c.path) where += " " + std::to_string(tag);
        // The trace lasts for one pass of the loop, so a failure carries just its own case, such
        // as the page name followed by " 12 5" for the path {12, 5}.
        SCOPED_TRACE(where);
        EXPECT_EQ(layoutKind(c.page, c.path), c.kind);
    }
}

// Spreads the one page name over all cases and hands them to the other overload, so both report
// failures alike.
void PageProbe::expectLayoutKinds(std::string_view page, const std::vector<PageTag>& cases) {
    std::vector<LayoutTag> all;
    all.reserve(cases.size());
    for (const PageTag& c : cases) all.push_back({std::string(page), c.path, c.kind});
    expectLayoutKinds(all);
}

void PageProbe::useFixtureLayouts(const std::string& relative) {
    qorex::CUIManger::GetInstance()->SetLayoutFolder(fixturePath(relative));
}

engine::Widget* PageProbe::openFixturePage(const std::string& folder, std::string_view name) {
    return openFixturePage(folder, name, enZorderUI);
}

// The fixture folder is in force just for the opening call. Afterwards the source folder is set,
// not the one in use before, so a test that had chosen a fixture folder must choose it again.
engine::Widget* PageProbe::openFixturePage(const std::string& folder, std::string_view name,
                                           int zOrder, bool kept) {
    useFixtureLayouts(folder);
    engine::Widget* page = UI_CreatePageLayerByFileName(name, EUIOpenAction_None, zOrder, kept);
    useSourceLayouts();
    return page;
}

// The layout folder is set through the page manager, so that step has to follow DestroyInstance;
// set earlier, it would go to the manager about to be destroyed.
void PageProbe::freshScreen() {
    engine::Director::instance().reset();
    qorex::CUIManger::DestroyInstance();
    engine::Audio::instance().clear();
    useSourceLayouts();
}

engine::Widget* PageProbe::page(std::string_view name) {
    return qorex::CUIManger::GetInstance()->GetPageLayerByName(name, true);
}

bool PageProbe::isOpen(std::string_view name) {
    return page(name) != nullptr;
}

std::vector<std::string> PageProbe::openPages(int zOrder) {
    return qorex::CUIManger::GetInstance()->GetOpenPageNames(zOrder);
}

engine::Node* PageProbe::widget(std::string_view pageName, std::initializer_list<int> tags) {
    return widget(pageName, std::vector<int>(tags));
}

// An empty tag list returns the page itself, and a page that is not open gives nullptr before any
// lookup.
engine::Node* PageProbe::widget(std::string_view pageName, const std::vector<int>& tags) {
    engine::Node* node = page(pageName);
    for (int tag : tags) {
        if (!node) return nullptr;
        node = engine::findByTag(node, tag);
    }
    return node;
}

// Tries the known kinds one after another. A node of another kind gives the empty text just as a
// null node does, so an empty result does not show that the widget exists.
std::string PageProbe::textOf(const engine::Node* node) {
    if (!node) return {};
    if (auto* t = dynamic_cast<const engine::Text*>(node)) return t->getString();
    if (auto* t = dynamic_cast<const engine::TextBMFont*>(node)) return t->getString();
    if (auto* t = dynamic_cast<const engine::TextAtlas*>(node)) return t->getString();
    if (auto* b = dynamic_cast<const engine::Button*>(node)) return b->getTitleText();
    if (auto* e = dynamic_cast<const engine::EditBox*>(node)) return e->getText();
    if (auto* r = dynamic_cast<const engine::RichText*>(node)) {
        std::string out;
        for (const std::string& line : r->getLines()) {
            // The break is added once there is text before it: the lines "a", "", "b" become
            // "a\n\nb", while empty lines ahead of the first text add nothing.
            if (!out.empty()) out += "\n";
            out += line;
        }
        return out;
    }
    return {};
}

std::string PageProbe::text(std::string_view pageName, std::initializer_list<int> tags) {
    return textOf(widget(pageName, tags));
}

bool PageProbe::visible(std::string_view pageName, std::initializer_list<int> tags) {
    engine::Node* node = widget(pageName, tags);
    return node && node->isVisibleInTree();
}

// Unlike press, this neither waits for the page to settle nor fails the test; the result is what
// the dispatcher reports.
bool PageProbe::tap(std::string_view pageName, std::initializer_list<int> tags) {
    engine::Node* node = widget(pageName, tags);
    if (!node) return false;
    return engine::Director::instance().getTouchDispatcher().tapNode(node);
}

void PageProbe::tapAt(engine::Vec2 at) {
    engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
    touches.touchBegan(at);
    touches.touchMoved(at);
    touches.touchEnded(at);
}

namespace {

// How a press waits while the waiting page covers the screen, as a player waits for the
// answer; none in a test without a network.
std::function<bool(const std::function<bool()>&)>& pageProbeWaiter() {
    // One waiter for the whole process, handed out by reference so that the setter and the readers
    // share it. It outlives a single test until setAnswerWaiter replaces it; an empty function
    // brings back waiting by engine frames.
    static std::function<bool(const std::function<bool()>&)> waiter;
    return waiter;
}

// Whether the page `node` sits on still plays its open movement.
bool pageProbeMoving(const engine::Node* node) {
    // A node on no page, or on a page no longer found open, counts as not moving, so a page that
    // closes during the wait ends it.
    const std::string name = qorex::PageOf(node);
    const engine::Widget* page = name.empty() ? nullptr : PageProbe::page(name);
    return page && page->checkSubFlag(static_cast<uint32_t>(EUIWidgetFlag_HasUIAction));
}

// A player waits for the answer, the loading and a page's movement before touching. Without a
// waiter (no network) only the movement is waited for, by engine frames.
void pageProbeSettle(const engine::NodePtr& node) {
    // Captures the shared pointer by value, which keeps the node alive while frames run and
    // handlers may close its page.
    const auto settled = [node] {
        return !pageProbeMoving(node.get()) && (!pageProbeWaiter() || !PageProbe::screenBusy());
    };
    // An already settled screen costs no frame, so the press leaves the test's clock where it was.
    if (settled()) return;
    if (pageProbeWaiter()) {
        // A copy, so the function being run stays alive even if the waiter is replaced meanwhile.
        // Its result is not used: after a wait in vain the press goes ahead and its own check
        // reports what is in the way.
        const auto waiter = pageProbeWaiter();
        waiter(settled);
        return;
    }
    // Gives up after 120 frames of 1/60 s, which is 2 seconds of engine time; the condition is
    // tested before each frame.
    for (int i = 0; i < 120 && !settled(); ++i) PageProbe::frame(1.0 / 60.0);
}

}  // namespace

bool PageProbe::screenBusy() {
    return isOpen(kWaitingPage) || isOpen(kLoadingPage);
}

// Answers for this very moment without settling first, so during an open movement it can differ
// from what press meets after its wait.
std::string PageProbe::whyNotPressable(engine::Node* node) {
    return qorex::WhyNotPressable(node);
}

bool PageProbe::press(std::string_view pageName, std::initializer_list<int> tags) {
    engine::Node* node = widget(pageName, tags);
    // A missing widget returns false here without a test failure, whereas a null node given to the
    // other overload does fail the test.
    if (!node) return false;
    return press(node);
}

namespace {
// A press at the widget's centre, or at `at`, failing the test with what kept it from the widget.
// A press at `at` (the centre without it), or a swipe from the centre `by` world points.
bool pressAsPlayer(engine::Node* node, const engine::Vec2* at, const engine::Vec2* by = nullptr) {
    // The cast gives null for a null node as well as for a node that is no widget, so both end in
    // this failure.
    auto* w = dynamic_cast<engine::Widget*>(node);
    if (!w) {
        ADD_FAILURE() << "no widget to press";
        return false;
    }
    // Held for the whole press: a handler may close the page.
    const auto keep = w->shared_from_this();
    // Settle before the check and the touch, since both depend on where the widget is drawn once
    // its page has stopped moving.
    pageProbeSettle(keep);
    // A swipe takes precedence over a point, and a point over the centre. An empty answer means
    // the touch was made; other text is the reason it was not.
    const std::string why = by   ? qorex::SwipeAsPlayer(w, *by)
                            : at ? qorex::TapAsPlayer(w, *at)
                                 : qorex::PressAsPlayer(w);
    if (!why.empty()) {
        ADD_FAILURE() << "cannot " << (by ? "swipe " : "press ") << qorex::DescribeWidget(w)
                      << (at ? " at (" + std::to_string(at->x) + ", " + std::to_string(at->y) + ")"
                             : std::string())
                      << ": " << why;
        return false;
    }
    return true;
}
}  // namespace

bool PageProbe::press(engine::Node* node) {
    return pressAsPlayer(node, nullptr);
}

void PageProbe::scrollIntoView(engine::Node* node) {
    if (!node) return;
    for (engine::Node* up = node->getParent(); up; up = up->getParent()) {
        auto* view = dynamic_cast<engine::ScrollView*>(up);
        if (!view) continue;
        const engine::Rect shown = view->getWorldBoundingBox();
        // Measured afresh for each enclosing view, because scrolling an inner view has already
        // moved the node.
        const engine::Rect at = node->getWorldBoundingBox();
        engine::Vec2 move;
        // Each axis is skipped when the view scrolls only along the other. With the view's middle
        // at y 300 and the node's at 120, move.y is 180 and the container shifts by that much.
        if (view->getDirection() != engine::ScrollView::Direction::Horizontal)
            move.y = shown.getMidY() - at.getMidY();
        if (view->getDirection() != engine::ScrollView::Direction::Vertical)
            move.x = shown.getMidX() - at.getMidX();
        view->setInnerContainerPosition(view->getInnerContainerPosition() + move);
    }
}

bool PageProbe::pressAt(engine::Node* node, engine::Vec2 at) {
    return pressAsPlayer(node, &at);
}

bool PageProbe::swipe(engine::Node* node, engine::Vec2 by) {
    return pressAsPlayer(node, nullptr, &by);
}

bool PageProbe::tapMap(engine::Vec2 mapPosition) {
    const qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    qorex::CGameMapLevel* level = logic ? logic->GetCurGameMapLevel() : nullptr;
    if (!level) {
        ADD_FAILURE() << "no map scene to tap";
        return false;
    }
    engine::Node* ground = level->GetMapNode();
    pageProbeSettle(ground->shared_from_this());
    // A page closing with a movement still lies over the map until it ends.
    for (int i = 0; i < 120 && qorex::CUIManger::GetInstance()->GetClosingPageCount() > 0; ++i)
        frame(1.0 / 60.0);
    // Converted after both waits, as frames run there could change where the map point is drawn.
    const engine::Vec2 at = engine::TouchDispatcher::screenPointOf(ground, mapPosition);
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    // The edges count as inside: on a screen 960 wide, x = 960 passes and 961 fails.
    if (at.x < 0 || at.y < 0 || at.x > screen.width || at.y > screen.height) {
        ADD_FAILURE() << "cannot tap the map at (" << mapPosition.x << ", " << mapPosition.y
                      << "): it is drawn outside the screen, at (" << at.x << ", " << at.y << ")";
        return false;
    }
    engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
    touches.touchBegan(at);
    // The list holds shared pointers, so the covering widget can still be described after the
    // cancel. The last claimer must be the ground; others ahead of it do not matter.
    const std::vector<engine::NodePtr> claimers = touches.claimers();
    if (claimers.empty() || claimers.back().get() != ground) {
        // The touch has already begun in order to learn its claimers, so it is cancelled here to
        // leave none down for the next press.
        touches.touchCanceled();
        ADD_FAILURE() << "cannot tap the map at (" << mapPosition.x << ", " << mapPosition.y
                      << "): "
                      << (claimers.empty()
                              ? std::string("nothing takes the touch")
                              : "it is covered by " + qorex::DescribeWidget(claimers.back().get()));
        return false;
    }
    touches.touchMoved(at);
    touches.touchEnded(at);
    return true;
}

bool PageProbe::pressBox(BoxButton button) {
    switch (button) {
        case BoxButton::Only:
            return press(kMessageBoxPage, {EUIMessageBox_OnePanel, EUIMessageBox_MidButton});
        case BoxButton::Left:
            return press(kMessageBoxPage, {EUIMessageBox_TwoPanel, EUIMessageBox_LeftButton});
        case BoxButton::Right:
            return press(kMessageBoxPage, {EUIMessageBox_TwoPanel, EUIMessageBox_RightButton});
    }
    return false;
}

bool PageProbe::dismissBox() {
    // With no box open the first panel is not visible, so this tries the left button, finds no
    // widget and returns false.
    return visible(kMessageBoxPage, EUIMessageBox_OnePanel) ? pressBox(BoxButton::Only)
                                                            : pressBox(BoxButton::Left);
}

std::string PageProbe::boxBody() {
    const engine::Node* panel = widget(kMessageBoxPage, 1485);
    if (!panel || panel->getChildrenCount() == 0) return "";
    // Just the panel's first child is taken as the body; one that is not rich text gives the empty
    // text.
    const auto* rich = dynamic_cast<const engine::RichText*>(panel->getChildren()[0].get());
    if (!rich) return "";
    // In the panel's own points: the box opens with a scale movement.
    const engine::Size lines = rich->getVirtualRendererSize();
    const engine::Size box = rich->getContentSize();
    const engine::Rect drawn = rich->getBoundingBox();
    const engine::Rect frame{0, 0, panel->getContentSize().width, panel->getContentSize().height};
    const bool holds = lines.height > 0 && box.height >= lines.height && box.width >= lines.width &&
                       frame.containsPoint(drawn.origin) &&
                       frame.containsPoint({drawn.getMaxX(), drawn.getMaxY()});
    return holds ? textOf(rich) : "";
}

void PageProbe::setAnswerWaiter(std::function<bool(const std::function<bool()>&)> waiter) {
    pageProbeWaiter() = std::move(waiter);
}

// True means a node was found at the tags; whether it is a widget is checked by the other
// overload, which fails the test if not.
bool PageProbe::fireEventsDirectly(std::string_view pageName, std::initializer_list<int> tags) {
    engine::Node* node = widget(pageName, tags);
    if (!node) return false;
    fireEventsDirectly(node);
    return true;
}

void PageProbe::fireEventsDirectly(engine::Node* node) {
    auto* found = dynamic_cast<engine::Widget*>(node);
    if (!found) {
        ADD_FAILURE() << "no widget to hand the events to";
        return;
    }
    // Held for the whole press, as the touch dispatcher does: a handler may close the page.
    const auto w = std::static_pointer_cast<engine::Widget>(found->shared_from_this());
    w->fireTouchEvent(engine::TouchEventType::Began);
    w->fireTouchEvent(engine::TouchEventType::Ended);
}

void PageProbe::frame(double dt) {
    engine::Director::instance().update(dt);
}

void PageProbe::run(double seconds, double dt) {
    // The small margin absorbs rounding in the running sum, so 1 second at 1/60 gives 60 frames
    // and not 61. A span that is no multiple of dt is overrun: 0.1 s at 0.04 takes 3 frames. dt
    // must be above zero for the loop to end.
    for (double passed = 0; passed < seconds - 1e-9; passed += dt) frame(dt);
}

}  // namespace polis::test
