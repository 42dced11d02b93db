// The player's press through the touch dispatcher.
#include "qorex/PlayerTouch.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"
#include "engine/Widget.h"
#include "qorex/CUIManger.h"

#include <memory>
#include <vector>

namespace qorex {
namespace {

bool within(const engine::Node* node, const engine::Node* claimer) {
    for (const engine::Node* at = node; at; at = at->getParent()) {
        if (at == claimer) return true;
    }
    return false;
}

// Whether the touch that is down was taken by `node` (or by a widget it lies in).
bool taken(const engine::Node* node, const std::vector<engine::NodePtr>& claimers) {
    for (const engine::NodePtr& c : claimers) {
        if (within(node, c.get())) return true;
    }
    return false;
}

bool swallows(const engine::Node* node) {
    if (auto* w = dynamic_cast<const engine::Widget*>(node)) return w->isSwallowTouches();
    const auto& listener = node->getTouchListener();
    return listener && listener->swallow;
}

// What keeps a press at the world point `at` from `w` before any touch: empty when nothing does.
std::string staticBlock(const engine::Widget* w, engine::Vec2 at) {
    if (!w->isVisibleInTree()) {
        for (const engine::Node* up = w; up; up = up->getParent()) {
            if (!up->isVisible()) {
                return up == w ? "it is hidden" : "it is hidden with " + DescribeWidget(up);
            }
        }
        return "it is hidden";
    }
    if (!w->isTouchEnabled()) return "it takes no touches";
    if (!w->isEnabled()) return "it is disabled";
    const engine::Size s = w->getContentSize();
    if (s.width <= 0 || s.height <= 0) return "it has no size";
    // A map scene's camera is a model, not a transform: its nodes' world points are map points,
    // drawn where the camera puts them.
    const engine::Vec2 drawn = engine::TouchDispatcher::screenPointOf(w, at);
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    if (drawn.x < 0 || drawn.y < 0 || drawn.x > screen.width || drawn.y > screen.height) {
        return "it is drawn outside the screen, at (" + std::to_string(drawn.x) + ", " +
               std::to_string(drawn.y) + ")";
    }
    for (const engine::Node* up = w->getParent(); up; up = up->getParent()) {
        auto* clip = dynamic_cast<const engine::Widget*>(up);
        if (clip && clip->isClippingEnabled() && !clip->hitTest(at))
            return "it lies outside the view of " + DescribeWidget(clip);
    }
    return {};
}

// Why a touch that `takers` took (in the order they took it) did not reach `node`, or the empty
// text when it did.
std::string whyNotTaken(const engine::Node* node, const std::vector<engine::NodePtr>& takers) {
    if (taken(node, takers)) return {};
    if (!takers.empty() && swallows(takers.back().get()))
        return "it is covered by " + DescribeWidget(takers.back().get());
    return "no touch at its centre reaches it";
}

// Begins a touch at the screen point `at` and says what took it instead of `node`; the touch is
// canceled when `node` did not take it, else left down for the caller to end.
std::string beginOn(const engine::Node* node, engine::Vec2 at) {
    engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
    touches.touchBegan(at);
    const std::vector<engine::NodePtr> claimers = touches.claimers();
    const std::string why = whyNotTaken(node, claimers);
    if (!why.empty()) touches.touchCanceled();
    return why;
}

// A touch begun at `point` of `node` (its centre without one) and ended `shift` world points on
// from there: a tap without a shift, else a swipe.
std::string tapAt(engine::Node* node, const engine::Vec2* point, engine::Vec2 shift = {}) {
    auto* w = dynamic_cast<engine::Widget*>(node);
    if (!w) return "it is no widget";
    // Held for the whole press: a handler may close the page.
    const auto keep = w->shared_from_this();
    const engine::Vec2 at = point ? *point : w->getWorldCenter();
    std::string why = staticBlock(w, at);
    if (why.empty() && point && !w->hitTest(at)) why = "the point lies outside it";
    const engine::Vec2 screen = engine::TouchDispatcher::screenPointOf(w, at);
    if (why.empty()) why = beginOn(w, screen);
    if (!why.empty()) return why;
    engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
    const engine::Vec2 end = engine::TouchDispatcher::screenPointOf(w, at + shift);
    touches.touchMoved(end);
    touches.touchEnded(end);
    return {};
}

}  // namespace

std::string PageOf(const engine::Node* node) {
    auto* pages = CUIManger::GetInstance();
    for (const engine::Node* at = node; at; at = at->getParent()) {
        if (!at->getName().empty() && pages->GetPageLayerByName(at->getName(), true) == at)
            return at->getName();
    }
    return {};
}

std::string DescribeWidget(const engine::Node* node) {
    std::string out = std::string(node->kindName()) + " " + std::to_string(node->getTag());
    if (!node->getName().empty()) out += " \"" + node->getName() + "\"";
    const std::string page = PageOf(node);
    out += page.empty() ? " (on no page)" : " on page " + page;
    return out;
}

std::string WhyNotPressable(engine::Node* node) {
    auto* w = dynamic_cast<engine::Widget*>(node);
    if (!w) return "it is no widget";
    const engine::Vec2 at = w->getWorldCenter();
    std::string why = staticBlock(w, at);
    if (!why.empty()) return why;
    // Asked without a touch: nothing under the point is told.
    const std::vector<engine::NodePtr> takers =
        engine::Director::instance().getTouchDispatcher().takersAt(
            engine::TouchDispatcher::screenPointOf(w, at));
    return whyNotTaken(w, takers);
}

std::string PressAsPlayer(engine::Node* node) {
    return tapAt(node, nullptr);
}

std::string TapAsPlayer(engine::Node* node, engine::Vec2 at) {
    return tapAt(node, &at);
}

std::string SwipeAsPlayer(engine::Node* node, engine::Vec2 by) {
    return tapAt(node, nullptr, by);
}

}  // namespace qorex
