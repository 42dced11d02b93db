// The widget base.
#include "engine/Widget.h"

#include "engine/Timeline.h"

namespace engine {

std::shared_ptr<Widget> Widget::create() {
    return std::make_shared<Widget>();
}

Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
}

// Listeners are copied with the rest: a copy of a template behaves as the template did. The
// layout's timeline is not shared; onCloned gives the copy its own.
Widget::Widget(const Widget& other)
    : Node(other),
      touchEnabled_(other.touchEnabled_),
      swallowTouches_(other.swallowTouches_),
      enabled_(other.enabled_),
      bright_(other.bright_),
      gray_(other.gray_),
      ignoreSize_(other.ignoreSize_),
      touchCallback_(other.touchCallback_),
      clickCallback_(other.clickCallback_) {}

bool Widget::hitTest(Vec2 world) const {
    const Size s = getContentSize();
    if (s.width <= 0 || s.height <= 0) return false;
    const Vec2 local = convertToNodeSpace(world);
    return Rect(0, 0, s.width, s.height).containsPoint(local);
}

Vec2 Widget::getWorldCenter() const {
    const Size s = getContentSize();
    return convertToWorldSpace({s.width / 2, s.height / 2});
}

void Widget::setLayoutTimeline(std::shared_ptr<Timeline> timeline) {
    if (layoutTimeline_) stopAction(layoutTimeline_.get());
    layoutTimeline_ = std::move(timeline);
    if (layoutTimeline_) runAction(layoutTimeline_);
}

void Widget::onCloned(const Node& source) {
    const auto* from = dynamic_cast<const Widget*>(&source);
    if (from && from->layoutTimeline_) {
        setLayoutTimeline(std::static_pointer_cast<Timeline>(from->layoutTimeline_->clone()));
    }
}

void Widget::notify(TouchEventType type) {
    if (touchCallback_) {
        auto cb = touchCallback_;  // the call may replace the listener
        cb(this, type);
    }
}

bool Widget::onTouchBegan(const Touch& touch) {
    touchBegan_ = touchEnd_ = touch.location;
    highlighted_ = true;
    notify(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(const Touch& touch) {
    touchEnd_ = touch.location;
    highlighted_ = hitTest(touch.location);
    notify(TouchEventType::Moved);
}

// A touch that ends off the widget, or after the widget left the screen, is a cancel.
void Widget::onTouchEnded(const Touch& touch) {
    touchEnd_ = touch.location;
    highlighted_ = false;
    if (!isVisibleInTree() || !hitTest(touch.location)) {
        notify(TouchEventType::Canceled);
        return;
    }
    finishTouch();
}

namespace {
Widget::TouchEndObserver& touchEndObserver() {
    static Widget::TouchEndObserver observer;
    return observer;
}
}  // namespace

void Widget::setTouchEndObserver(TouchEndObserver observer) {
    touchEndObserver() = std::move(observer);
}

void Widget::finishTouch() {
    // Kept alive for the observer: a listener may close the page that holds this widget.
    std::shared_ptr<Node> keep = weak_from_this().lock();
    notify(TouchEventType::Ended);
    if (clickCallback_) {
        auto cb = clickCallback_;
        cb(this);
    }
    onClicked();
    if (touchEndObserver()) {
        auto observer = touchEndObserver();
        observer(this);
    }
}

void Widget::onTouchCanceled(const Touch&) {
    highlighted_ = false;
    notify(TouchEventType::Canceled);
}

void Widget::fireTouchEvent(TouchEventType type) {
    Touch touch;
    touch.location = touch.startLocation = touch.previousLocation = getWorldCenter();
    if (type == TouchEventType::Began) touchBegan_ = touch.location;
    touchEnd_ = touch.location;
    switch (type) {
        case TouchEventType::Began:
            onTouchBegan(touch);
            break;
        case TouchEventType::Moved:
            onTouchMoved(touch);
            break;
        case TouchEventType::Ended:
            highlighted_ = false;
            finishTouch();
            break;
        case TouchEventType::Canceled:
            onTouchCanceled(touch);
            break;
    }
}

}  // namespace engine
