// Scrolling containers.
#include "engine/ScrollView.h"

#include "engine/Tweens.h"

#include <algorithm>

namespace engine {
namespace {
constexpr int kScrollActionTag = 0x5C01;
}

// ScrollView

std::shared_ptr<ScrollView> ScrollView::create() {
    return std::make_shared<ScrollView>();
}

ScrollView::ScrollView() : inner_(Layout::create()) {
    touchEnabled_ = true;
    setClippingEnabled(true);
    insertChild(inner_, 0);
}

ScrollView::ScrollView(const ScrollView& other)
    : Layout(other),
      inner_(std::make_shared<Layout>(*other.inner_)),
      direction_(other.direction_),
      bounce_(other.bounce_),
      scrollBar_(other.scrollBar_) {
    insertChild(inner_, other.inner_->getLocalZOrder());
}

void ScrollView::cloneChildrenInto(Node& copy) const {
    auto& to = static_cast<ScrollView&>(copy);
    for (const auto& child : getTreeChildren()) {
        if (child == inner_) {
            for (const auto& item : inner_->getTreeChildren())
                to.inner_->insertChild(item->clone(), item->getLocalZOrder());
        } else {
            to.insertChild(child->clone(), child->getLocalZOrder());
        }
    }
}

void ScrollView::setContentSize(Size s) {
    Layout::setContentSize(s);
    setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(Size s) {
    const Size view = getContentSize();
    const Size old = inner_->getContentSize();
    s.width = std::max(s.width, view.width);
    s.height = std::max(s.height, view.height);
    const float top = inner_->getPositionY() + old.height;
    inner_->setContentSize(s);
    inner_->setPosition(clampInner({inner_->getPositionX(), top - s.height}));
}

void ScrollView::setInnerContainerPosition(Vec2 p) {
    inner_->setPosition(clampInner(p));
}

Vec2 ScrollView::clampInner(Vec2 p) const {
    const Size view = getContentSize();
    const Size in = inner_->getContentSize();
    p.x = std::clamp(p.x, std::min(0.0f, view.width - in.width), 0.0f);
    p.y = std::clamp(p.y, std::min(0.0f, view.height - in.height), 0.0f);
    return p;
}

void ScrollView::jumpToTop() {
    inner_->setPositionY(getContentSize().height - inner_->getContentSize().height);
}
void ScrollView::jumpToBottom() {
    inner_->setPositionY(0);
}
void ScrollView::jumpToLeft() {
    inner_->setPositionX(0);
}
void ScrollView::jumpToRight() {
    inner_->setPositionX(getContentSize().width - inner_->getContentSize().width);
}

void ScrollView::jumpToPercentVertical(float percent) {
    percent = std::clamp(percent, 0.0f, 100.0f);
    const float range = getContentSize().height - inner_->getContentSize().height;
    inner_->setPositionY(range * (1 - percent / 100));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    percent = std::clamp(percent, 0.0f, 100.0f);
    const float range = getContentSize().width - inner_->getContentSize().width;
    inner_->setPositionX(range * percent / 100);
}

void ScrollView::scrollInnerTo(Vec2 p, double seconds, bool attenuated) {
    inner_->stopActionByTag(kScrollActionTag);
    p = clampInner(p);
    if (seconds <= 0) {
        inner_->setPosition(p);
        return;
    }
    ActionPtr move = MoveTo::create(seconds, p);
    if (attenuated)
        move = EaseAction::create(std::static_pointer_cast<IntervalAction>(move), Easing::Out, 3);
    move->setTag(kScrollActionTag);
    inner_->runAction(move);
}

void ScrollView::scrollToTop(double seconds, bool attenuated) {
    scrollInnerTo(
        {inner_->getPositionX(), getContentSize().height - inner_->getContentSize().height},
        seconds, attenuated);
}

void ScrollView::scrollToBottom(double seconds, bool attenuated) {
    scrollInnerTo({inner_->getPositionX(), 0}, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, double seconds, bool attenuated) {
    percent = std::clamp(percent, 0.0f, 100.0f);
    const float range = getContentSize().height - inner_->getContentSize().height;
    scrollInnerTo({inner_->getPositionX(), range * (1 - percent / 100)}, seconds, attenuated);
}

void ScrollView::onTouchMoved(const Touch& touch) {
    Widget::onTouchMoved(touch);
    Vec2 delta = touch.location - touch.previousLocation;
    if (direction_ == Direction::Vertical) delta.x = 0;
    if (direction_ == Direction::Horizontal) delta.y = 0;
    if (direction_ == Direction::None) return;
    inner_->stopActionByTag(kScrollActionTag);
    inner_->setPosition(clampInner(inner_->getPosition() + delta));
    if (!scrollEvent_) return;
    auto cb = scrollEvent_;
    cb(ScrollEvent::Scrolling);
    const float top = std::min(0.0f, getContentSize().height - inner_->getContentSize().height);
    if (delta.y < 0 && inner_->getPositionY() <= top) cb(ScrollEvent::ScrollToTop);
}

void ScrollView::onTouchEnded(const Touch& touch) {
    Layout::onTouchEnded(touch);
    if (auto cb = scrollEvent_) cb(ScrollEvent::ScrollEnded);
}

// ListView

std::shared_ptr<ListView> ListView::create() {
    return std::make_shared<ListView>();
}

ListView::ListView() = default;

void ListView::pushBackCustomItem(WidgetPtr item) {
    if (!item) return;
    inner_->insertChild(std::move(item), 0);
    doLayout();
}

void ListView::insertCustomItem(WidgetPtr item, int index) {
    if (!item) return;
    inner_->insertChild(std::move(item), 0, std::max(index, 0));
    doLayout();
}

void ListView::removeItem(int index) {
    if (Widget* item = getItem(index)) {
        item->removeFromParent(true);
        doLayout();
    }
}

void ListView::removeLastItem() {
    removeItem(static_cast<int>(getItems().size()) - 1);
}

void ListView::removeAllItems() {
    inner_->removeAllChildren(true);
    doLayout();
}

Widget* ListView::getItem(int index) const {
    const auto& items = getItems();
    if (index < 0 || static_cast<size_t>(index) >= items.size()) return nullptr;
    return dynamic_cast<Widget*>(items[static_cast<size_t>(index)].get());
}

int ListView::getIndex(const Widget* item) const {
    const auto& items = getItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == item) return static_cast<int>(i);
    return -1;
}

void ListView::pushBackDefaultItem() {
    if (model_) pushBackCustomItem(model_->cloneAs<Widget>());
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    doLayout();
}

void ListView::setGravity(Gravity g) {
    gravity_ = g;
    doLayout();
}

void ListView::setContentSize(Size s) {
    ScrollView::setContentSize(s);
    doLayout();
}

void ListView::doLayout() {
    const auto& items = getItems();
    const Size view = getContentSize();
    const bool vertical = direction_ != Direction::Horizontal;
    float total = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Size s = items[i]->getContentSize();
        total += (vertical ? s.height : s.width) + (i > 0 ? margin_ : 0);
    }
    // How far the list is scrolled from its top, kept across the new size.
    const Size oldInner = inner_->getContentSize();
    const float scrolledDown = inner_->getPositionY() - (view.height - oldInner.height);
    const Size inner = vertical ? Size{view.width, std::max(view.height, total)}
                                : Size{std::max(view.width, total), view.height};
    inner_->setContentSize(inner);

    float cursor = vertical ? inner.height : 0;
    for (const auto& item : items) {
        const Size s = item->getContentSize();
        const Vec2 a = item->getAnchorPoint();
        if (vertical) {
            float x = s.width * a.x;
            if (gravity_ == Gravity::CenterHorizontal) x += (inner.width - s.width) / 2;
            if (gravity_ == Gravity::Right) x += inner.width - s.width;
            item->setPosition(x, cursor - s.height + s.height * a.y);
            cursor -= s.height + margin_;
        } else {
            float y = s.height * a.y;
            if (gravity_ == Gravity::CenterVertical) y += (inner.height - s.height) / 2;
            if (gravity_ == Gravity::Top) y += inner.height - s.height;
            item->setPosition(cursor + s.width * a.x, y);
            cursor += s.width + margin_;
        }
    }
    if (vertical) {
        inner_->setPosition(clampInner({0, view.height - inner.height + scrolledDown}));
    } else {
        inner_->setPosition(clampInner(inner_->getPosition()));
    }
}

// PageView

std::shared_ptr<PageView> PageView::create() {
    return std::make_shared<PageView>();
}

PageView::PageView() {
    direction_ = Direction::Horizontal;
}

void PageView::addPage(WidgetPtr page) {
    if (!page) return;
    inner_->insertChild(std::move(page), 0);
    placePages();
}

void PageView::insertPage(WidgetPtr page, int index) {
    if (!page) return;
    inner_->insertChild(std::move(page), 0, std::max(index, 0));
    placePages();
}

void PageView::removePage(Widget* page) {
    if (!page || page->getParent() != inner_.get()) return;
    page->removeFromParent(true);
    placePages();
}

void PageView::removePageAtIndex(int index) {
    removePage(getPage(index));
}

void PageView::removeAllPages() {
    inner_->removeAllChildren(true);
    placePages();
}

Widget* PageView::getPage(int index) const {
    const auto& pages = getPages();
    if (index < 0 || static_cast<size_t>(index) >= pages.size()) return nullptr;
    return dynamic_cast<Widget*>(pages[static_cast<size_t>(index)].get());
}

void PageView::setCurrentPageIndex(int index) {
    const int count = static_cast<int>(getPages().size());
    current_ = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    inner_->setPositionX(-current_ * getContentSize().width);
}

void PageView::scrollToPage(int index) {
    const int before = current_;
    setCurrentPageIndex(index);
    if (current_ != before && listener_) {
        auto cb = listener_;
        cb(this);
    }
}

void PageView::setContentSize(Size s) {
    ScrollView::setContentSize(s);
    placePages();
}

void PageView::placePages() {
    const Size view = getContentSize();
    const auto& pages = getPages();
    float x = 0;
    for (const auto& page : pages) {
        page->setContentSize(view);
        const Vec2 a = page->getAnchorPoint();
        page->setPosition(x + view.width * a.x, view.height * a.y);
        x += view.width;
    }
    inner_->setContentSize({std::max(view.width, x), view.height});
    setCurrentPageIndex(current_);
}

void PageView::onTouchMoved(const Touch& touch) {
    Widget::onTouchMoved(touch);
}

void PageView::onTouchEnded(const Touch& touch) {
    const float dx = touch.location.x - touch.startLocation.x;
    const float threshold = turnThreshold_ > 0 ? turnThreshold_ : getContentSize().width * 0.15f;
    Widget::onTouchEnded(touch);
    if (dx < -threshold) {
        scrollToPage(current_ + 1);
    } else if (dx > threshold) {
        scrollToPage(current_ - 1);
    }
}

}  // namespace engine
