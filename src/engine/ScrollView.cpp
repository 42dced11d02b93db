// Scrolling containers.
#include "engine/ScrollView.h"

#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Moves an inner container behind a clipped view, and builds lists and pages on top of that.
// Coordinates grow upwards, so the inner container shows its top at y = view height - inner height
// and its bottom at y = 0. Scrolling code ends in onInnerMoved(), which a list with a row source
// uses to place widgets for only the rows near the view. List changes mark the layout as pending
// and doLayout() later does the work, whereas page changes are placed at once. The tag marks the
// running scroll, so that a new scroll or a drag can stop it.
constexpr int kScrollActionTag = 0x5C01;

// A scroll over time that tells its view after every step, so a list of bound rows follows it.
class ScrollViewStep : public IntervalAction {
  public:
    // The base class is initialised first, so the duration is read before move is moved from. The
    // view is held weakly because it owns the inner container that runs this action; a strong
    // pointer would form a cycle.
    ScrollViewStep(IntervalActionPtr move, std::weak_ptr<Node> view)
        : IntervalAction(move->getDuration()), move_(std::move(move)), view_(std::move(view)) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        move_->start(target);
    }
    void update(double t) override {
        move_->update(t);
        // The cast relies on scrollInnerTo() having passed a ScrollView. If the view is gone, the
        // move still runs but nobody is told.
        if (auto view = view_.lock()) static_cast<ScrollView&>(*view).onInnerMoved();
    }
    ActionPtr clone() const override {
        return std::make_shared<ScrollViewStep>(
            std::static_pointer_cast<IntervalAction>(move_->clone()), view_);
    }

  private:
    IntervalActionPtr move_;
    std::weak_ptr<Node> view_;
};

}  // namespace

// ScrollView

std::shared_ptr<ScrollView> ScrollView::create() {
    return std::make_shared<ScrollView>();
}

ScrollView::ScrollView() : ScrollView(Layout::create()) {}

ScrollView::ScrollView(std::shared_ptr<Layout> inner) : inner_(std::move(inner)) {
    touchEnabled_ = true;
    setClippingEnabled(true);
    insertChild(inner_, 0);
}

ScrollView::ScrollView(const ScrollView& other)
    : ScrollView(other, std::make_shared<Layout>(*other.inner_)) {}

ScrollView::ScrollView(const ScrollView& other, std::shared_ptr<Layout> inner)
    : Layout(other),
      inner_(std::move(inner)),
      direction_(other.direction_),
      bounce_(other.bounce_),
      scrollBar_(other.scrollBar_) {
    // The copy gets an inner container of its own, at the same z-order; sharing the original's
    // would tie the two views together.
    insertChild(inner_, other.inner_->getLocalZOrder());
}

void ScrollView::cloneChildrenInto(Node& copy) const {
    auto& to = static_cast<ScrollView&>(copy);
    for (const auto& child : getTreeChildren()) {
        // The copy already has its inner container from the constructor, so only the items are
        // cloned into it. Cloning the container itself would add a second one that inner_ does not
        // point to.
        if (child == inner_) {
            for (const auto& item : inner_->getTreeChildren())
                to.inner_->insertChild(item->clone(), item->getLocalZOrder());
        } else {
            to.insertChild(child->clone(), child->getLocalZOrder());
        }
    }
}

void ScrollView::setContentSize(Size s) {
    settle();
    Layout::setContentSize(s);
    // Passes the inner size through again so that it is never smaller than the new view: an inner
    // height of 400 in a view grown to 500 becomes 500.
    setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(Size s) {
    settle();
    const Size view = getContentSize();
    const Size old = inner_->getContentSize();
    s.width = std::max(s.width, view.width);
    s.height = std::max(s.height, view.height);
    // Holds the top edge still while the height changes. An inner container 600 high at y = -200
    // has its top at 400; at 800 high it goes to y = -400 and the top stays at 400.
    const float top = inner_->getPositionY() + old.height;
    inner_->setContentSize(s);
    inner_->setPosition(clampInner({inner_->getPositionX(), top - s.height}));
    onInnerMoved();
}

void ScrollView::setInnerContainerPosition(Vec2 p) {
    settle();
    inner_->setPosition(clampInner(p));
    onInnerMoved();
}

Vec2 ScrollView::clampInner(Vec2 p) const {
    const Size view = getContentSize();
    const Size in = inner_->getContentSize();
    // With a view 400 high and an inner container 1000 high, y may run from -600 (top) to 0
    // (bottom). The min keeps the lower bound at or below 0 if the content is smaller than the
    // view, as std::clamp requires ordered bounds.
    p.x = std::clamp(p.x, std::min(0.0f, view.width - in.width), 0.0f);
    p.y = std::clamp(p.y, std::min(0.0f, view.height - in.height), 0.0f);
    return p;
}

void ScrollView::jumpToTop() {
    settle();
    inner_->setPositionY(getContentSize().height - inner_->getContentSize().height);
    onInnerMoved();
}
void ScrollView::jumpToBottom() {
    settle();
    inner_->setPositionY(0);
    onInnerMoved();
}
void ScrollView::jumpToLeft() {
    settle();
    inner_->setPositionX(0);
    onInnerMoved();
}
void ScrollView::jumpToRight() {
    settle();
    inner_->setPositionX(getContentSize().width - inner_->getContentSize().width);
    onInnerMoved();
}

void ScrollView::jumpToPercentVertical(float percent) {
    settle();
    percent = std::clamp(percent, 0.0f, 100.0f);
    const float range = getContentSize().height - inner_->getContentSize().height;
    // Percentages count from the top: with a range of -600, 0 gives -600 (top), 25 gives -450 and
    // 100 gives 0 (bottom).
    inner_->setPositionY(range * (1 - percent / 100));
    onInnerMoved();
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    settle();
    percent = std::clamp(percent, 0.0f, 100.0f);
    const float range = getContentSize().width - inner_->getContentSize().width;
    // Percentages count from the left, where x is 0, so unlike the vertical case there is no
    // inversion: 25 of a -600 range gives -150.
    inner_->setPositionX(range * percent / 100);
    onInnerMoved();
}

void ScrollView::scrollInnerTo(Vec2 p, double seconds, bool attenuated) {
    settle();
    // Only one scroll may drive the inner container; an older one left running would keep
    // overwriting the position.
    inner_->stopActionByTag(kScrollActionTag);
    p = clampInner(p);
    if (seconds <= 0) {
        inner_->setPosition(p);
        onInnerMoved();
        return;
    }
    IntervalActionPtr move = MoveTo::create(seconds, p);
    if (attenuated) move = EaseAction::create(move, Easing::Out, 3);
    // The wrapper goes outside the easing, so the view is told after the eased position has been
    // set. The tag belongs on this outer action because it is the one that is run and later looked
    // up.
    ActionPtr step = std::make_shared<ScrollViewStep>(move, weak_from_this());
    step->setTag(kScrollActionTag);
    inner_->runAction(step);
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
    settle();
    // A drag takes over from a scroll in progress, which would otherwise pull the content back on
    // its next step.
    inner_->stopActionByTag(kScrollActionTag);
    inner_->setPosition(clampInner(inner_->getPosition() + delta));
    onInnerMoved();
    if (!scrollEvent_) return;
    // Called through a copy, since the handler may replace scrollEvent_ and the same function may
    // be needed again below.
    auto cb = scrollEvent_;
    cb(ScrollEvent::Scrolling);
    const float top = std::min(0.0f, getContentSize().height - inner_->getContentSize().height);
    // Dragging down brings the top into view. The event repeats on each further downward move
    // while the top edge is reached, and never comes from a horizontal view, whose delta.y was
    // zeroed.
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

ListView::ListView(const ListView& other)
    : ScrollView(other),
      model_(other.model_),
      margin_(other.margin_),
      gravity_(other.gravity_),
      rowModels_(other.rowModels_),
      rowKind_(other.rowKind_),
      bindRow_(other.bindRow_),
      rowHeight_(other.rowHeight_),
      rowTops_(other.rowTops_),
      rowKinds_(other.rowKinds_) {}

void ListView::onCloned(const Node& source) {
    ScrollView::onCloned(source);
    // The copies of bound rows came along as plain children; the copy builds its own.
    if (hasRowSource()) inner_->removeAllChildren(true);
    // Starts with one empty pool per row model. The offsets and kinds were copied by the
    // constructor, so the copy can lay out its rows without measuring them again.
    spare_.assign(rowModels_.size(), {});
    rowsStale_ = true;
    markDirty();
}

void ListView::markDirty() {
    // The view and its inner container are flagged together, and doLayout() clears both.
    layoutPending_ = true;
    markLayoutPending(*inner_, true);
}

void ListView::pushBackCustomItem(WidgetPtr item) {
    if (!item) return;
    inner_->insertChild(std::move(item), 0);
    markDirty();
}

void ListView::insertCustomItem(WidgetPtr item, int index) {
    if (!item) return;
    inner_->insertChild(std::move(item), 0, std::max(index, 0));
    markDirty();
}

void ListView::removeItem(int index) {
    if (Widget* item = getItem(index)) {
        item->removeFromParent(true);
        markDirty();
        // An emptied list scrolls back to its top at once, as if laid out after each change.
        if (getItems().empty()) doLayout();
    }
}

void ListView::removeLastItem() {
    // On an empty list this passes -1, which getItem() rejects, so nothing happens.
    removeItem(static_cast<int>(getItems().size()) - 1);
}

void ListView::removeAllItems() {
    inner_->removeAllChildren(true);
    // Drops the shown and spare row copies too, so none outlives the clearing. The row models and
    // callbacks stay, and the single 0 offset stands for a list without rows.
    shown_.clear();
    spare_.assign(rowModels_.size(), {});
    rowTops_.assign(1, 0.0f);
    rowKinds_.clear();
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
    if (hasRowSource()) {
        // The count is read before the offsets are reset, because setRowCount() then rebuilds them
        // with the new margin.
        const int count = getRowCount();
        rowTops_.assign(1, 0.0f);
        setRowCount(count);
    }
    markDirty();
}

void ListView::setGravity(Gravity g) {
    gravity_ = g;
    markDirty();
}

void ListView::setContentSize(Size s) {
    ScrollView::setContentSize(s);
    markDirty();
}

void ListView::doLayout() {
    // Cleared before the work starts, because onInnerMoved() places rows only when no layout is
    // pending.
    layoutPending_ = false;
    markLayoutPending(*inner_, false);
    if (hasRowSource()) {
        layoutRows();
    } else {
        layoutItems();
    }
}

void ListView::layoutItems() {
    const auto& items = getItems();
    const Size view = getContentSize();
    // Any direction other than Horizontal is laid out as a column.
    const bool vertical = direction_ != Direction::Horizontal;
    float total = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Size s = items[i]->getContentSize();
        total += (vertical ? s.height : s.width) + (i > 0 ? margin_ : 0);
    }
    // How far the list is scrolled from its top, kept across the new size.
    const Size oldInner = inner_->getContentSize();
    // With a view of 400, an old inner height of 1000 and y = -500, this is -500 + 600 = 100. If
    // the content grows to 1200, y becomes -800 + 100 = -700, still 100 below the top.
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
            // The cursor is the item's top edge and the anchor shifts the point that is
            // positioned: a 50-high item anchored at 0.5 under a cursor at 400 is set at 400 - 50
            // + 25 = 375.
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

// Bound rows

void ListView::setRowSource(std::vector<WidgetPtr> models, RowKind kindOf, RowBinder bind,
                            RowHeight heightOf) {
    // Runs while the pools still match the old models. It also leaves the list without rows, so
    // setRowCount() has to follow before anything shows.
    removeAllItems();
    // Kinds index the list after null models are dropped, so a null in the middle shifts the later
    // kinds down by one.
    std::erase(models, nullptr);
    rowModels_ = std::move(models);
    rowKind_ = std::move(kindOf);
    bindRow_ = std::move(bind);
    rowHeight_ = std::move(heightOf);
    spare_.assign(rowModels_.size(), {});
    markDirty();
}

void ListView::setRowCount(int count) {
    if (!hasRowSource()) return;
    count = std::max(count, 0);
    const int kinds = static_cast<int>(rowModels_.size());
    // Rows of one kind keep their places, so a longer list only measures the new rows.
    const int from = kinds == 1 && !rowKind_ && !rowHeight_ ? std::min(getRowCount(), count) : 0;
    rowKinds_.resize(static_cast<size_t>(count));
    // One more offset than rows, so each row has a start and an end. Rows 50 high with a margin of
    // 10 give 0, 60, 120 and 180 for three rows.
    rowTops_.resize(static_cast<size_t>(count) + 1);
    rowTops_[0] = 0;
    for (int i = from; i < count; ++i) {
        // A kind outside the models is pulled to the nearest valid one, so it can be used as an
        // index later.
        const int kind = rowKind_ ? std::clamp(rowKind_(i), 0, kinds - 1) : 0;
        rowKinds_[static_cast<size_t>(i)] = kind;
        const float height = rowHeight_
                                 ? rowHeight_(i)
                                 : rowModels_[static_cast<size_t>(kind)]->getContentSize().height;
        rowTops_[static_cast<size_t>(i) + 1] = rowTops_[static_cast<size_t>(i)] + height + margin_;
    }
    // Makes placeRows() bind even the copies that keep their row. Setting the same count again is
    // therefore enough to refresh the visible rows after their data changes.
    rowsStale_ = true;
    markDirty();
}

Widget* ListView::getRowWidget(int index) const {
    // The layout must be current before the shown range is tested. A row outside that range gives
    // nullptr even though it exists, and a returned widget may be bound to another row after
    // scrolling, so it should not be kept as that row's widget.
    settle();
    if (index < firstShown_ || index >= firstShown_ + static_cast<int>(shown_.size()))
        return nullptr;
    return shown_[static_cast<size_t>(index - firstShown_)].widget.get();
}

void ListView::jumpToRow(int index) {
    if (!hasRowSource()) return;
    settle();
    const int row = std::clamp(index, 0, getRowCount());
    // Brings the row's top to the view's top: for a view of 400, an inner height of 1000 and a row
    // offset of 180, y is -600 + 180 = -420. The setter below clamps it, so rows near the end stop
    // at the bottom.
    const float y = getContentSize().height - inner_->getContentSize().height +
                    rowTops_[static_cast<size_t>(row)];
    setInnerContainerPosition({0, y});
}

void ListView::onInnerMoved() {
    // While a layout is pending the offsets and the inner size may disagree, and the layout will
    // place the rows anyway.
    if (hasRowSource() && !layoutPending_) placeRows();
}

void ListView::layoutRows() {
    const Size view = getContentSize();
    // The last offset includes a margin after the final row, which is taken off here: 180 - 10 =
    // 170.
    const float total = getRowCount() > 0 ? rowTops_.back() - margin_ : 0;
    const Size oldInner = inner_->getContentSize();
    const float scrolledDown = inner_->getPositionY() - (view.height - oldInner.height);
    const Size inner{view.width, std::max(view.height, total)};
    inner_->setContentSize(inner);
    // Positions the container directly rather than through setInnerContainerPosition(), whose
    // notification would place the rows a second time.
    inner_->setPosition(clampInner({0, view.height - inner.height + scrolledDown}));
    placeRows();
}

ListView::RowCopy ListView::takeRowCopy(int kind) {
    std::vector<RowCopy>& spare = spare_[static_cast<size_t>(kind)];
    // Clones the model only when no spare is left, so the number of copies follows the rows shown
    // at once, not the length of the list.
    if (spare.empty()) return {rowModels_[static_cast<size_t>(kind)]->cloneAs<Widget>(), kind};
    RowCopy copy = std::move(spare.back());
    spare.pop_back();
    return copy;
}

void ListView::placeRows() {
    const Size view = getContentSize();
    const Size inner = inner_->getContentSize();
    const int count = getRowCount();
    // The inner container's part in view, measured down from its top.
    const float viewTop = inner_->getPositionY() + inner.height - view.height;
    // Finds the last row starting at or above y: with offsets 0, 60, 120 and 180, a y of 100 gives
    // row 1. It can return -1 or the row count, which the clamps below absorb.
    const auto at = [&](float y) {
        return static_cast<int>(std::upper_bound(rowTops_.begin(), rowTops_.end(), y) -
                                rowTops_.begin()) -
               1;
    };
    const int first = std::clamp(at(viewTop) - kRowMargin, 0, count);
    const int last = std::clamp(at(viewTop + view.height) + 1 + kRowMargin, first, count);

    // Copies that keep their row stay where they are (bound again after new data, when their
    // row is still of their kind); the others wait for a row of their kind.
    std::vector<RowCopy> kept(static_cast<size_t>(last - first));
    std::vector<bool> bound(kept.size(), !rowsStale_);
    for (size_t k = 0; k < shown_.size(); ++k) {
        const int row = firstShown_ + static_cast<int>(k);
        // The range test has to come before the kind lookup, because after the list shrinks an old
        // row number may lie past the end of rowKinds_.
        if (row >= first && row < last && rowKinds_[static_cast<size_t>(row)] == shown_[k].kind) {
            kept[static_cast<size_t>(row - first)] = std::move(shown_[k]);
        } else {
            spare_[static_cast<size_t>(shown_[k].kind)].push_back(std::move(shown_[k]));
        }
    }
    rowsStale_ = false;
    for (int i = first; i < last; ++i) {
        const auto k = static_cast<size_t>(i - first);
        RowCopy& copy = kept[k];
        if (!copy.widget) {
            copy = takeRowCopy(rowKinds_[static_cast<size_t>(i)]);
            // A copy released earlier in this same pass is still a child of the inner container
            // and is reused in place.
            if (copy.widget->getParent() != inner_.get()) inner_->insertChild(copy.widget, 0);
            bound[k] = false;
        }
        // Binding comes before the size is read, because the binder may change the widget's size
        // and the position depends on it.
        if (!bound[k] && bindRow_) bindRow_(*copy.widget, i);
        Widget& row = *copy.widget;
        const Size s = row.getContentSize();
        const Vec2 a = row.getAnchorPoint();
        float x = s.width * a.x;
        if (gravity_ == Gravity::CenterHorizontal) x += (inner.width - s.width) / 2;
        if (gravity_ == Gravity::Right) x += inner.width - s.width;
        row.setPosition(
            x, inner.height - rowTops_[static_cast<size_t>(i)] - s.height + s.height * a.y);
    }
    // Spares that found no row leave the tree only now, after the loop had its chance to reuse
    // them. The pool keeps them alive.
    for (auto& spare : spare_)
        for (RowCopy& copy : spare)
            if (copy.widget->getParent() == inner_.get()) copy.widget->removeFromParent(false);
    shown_ = std::move(kept);
    firstShown_ = first;
    // The items stay in the order of their rows.
    const auto& items = inner_->getTreeChildren();
    // Reinserting all children is done only if their order really differs, which spares most small
    // scroll steps that work. The copies survive the removal because shown_ holds them.
    bool inOrder = items.size() == shown_.size();
    for (size_t k = 0; inOrder && k < shown_.size(); ++k) inOrder = items[k] == shown_[k].widget;
    if (inOrder) return;
    inner_->removeAllChildren(false);
    for (const RowCopy& copy : shown_) inner_->insertChild(copy.widget, 0);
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
    // A widget that is not a direct page of this view is left alone.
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
    // Clamped to the existing pages, or 0 when there are none. With pages 300 wide, page 2 puts
    // the inner container at x = -600. The listener is not called from here.
    current_ = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    inner_->setPositionX(-current_ * getContentSize().width);
}

void PageView::scrollToPage(int index) {
    const int before = current_;
    setCurrentPageIndex(index);
    // Compared after clamping, so turning past the first or last page tells the listener nothing.
    // The listener is copied because it may replace itself while it runs.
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
        // Each page is forced to the view's size, which is what lets the page index translate into
        // a multiple of the view's width.
        page->setContentSize(view);
        const Vec2 a = page->getAnchorPoint();
        page->setPosition(x + view.width * a.x, view.height * a.y);
        x += view.width;
    }
    inner_->setContentSize({std::max(view.width, x), view.height});
    // Applied again because the page count or width may have changed: if page 2 of three was
    // current and one page is removed, the current page becomes 1.
    setCurrentPageIndex(current_);
}

void PageView::onTouchMoved(const Touch& touch) {
    // Goes straight to Widget, skipping the scroll view's dragging, so pages do not follow the
    // finger and turn only when the touch ends.
    Widget::onTouchMoved(touch);
}

void PageView::onTouchEnded(const Touch& touch) {
    const float dx = touch.location.x - touch.startLocation.x;
    // Without a threshold of its own, the view asks for more than 15% of its width: at 400 wide, a
    // swipe of 80 to the left goes to the next page and one of 50 does nothing.
    const float threshold = turnThreshold_ > 0 ? turnThreshold_ : getContentSize().width * 0.15f;
    Widget::onTouchEnded(touch);
    if (dx < -threshold) {
        scrollToPage(current_ + 1);
    } else if (dx > threshold) {
        scrollToPage(current_ - 1);
    }
}

}  // namespace engine
