// Scrolling containers: the scroll view with its inner container, the list view that stacks its
// items (or shows rows bound from data, building only those in view), and the page view that
// shows one page at a time. Children added to any of them go into the inner container, and
// getChildren lists that container's children.
#pragma once

#include "engine/Layout.h"

#include <functional>
#include <vector>

namespace engine {

class ScrollView : public Layout {
  public:
    enum class Direction { None, Vertical, Horizontal, Both };

    static std::shared_ptr<ScrollView> create();
    ScrollView();
    ScrollView(const ScrollView& other);
    const char* kindName() const override { return "ScrollView"; }

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    Layout* getInnerContainer() const { return inner_.get(); }
    // At least the view's own size; the top edge stays where it is.
    void setInnerContainerSize(Size s);
    Size getInnerContainerSize() const { return inner_->getContentSize(); }
    void setInnerContainerPosition(Vec2 p);
    Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }
    void setContentSize(Size s) override;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 is the top (left), 100 the bottom (right).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // The same over `seconds` (at once when 0 or less), slowing down at the end when attenuated.
    void scrollToTop(double seconds, bool attenuated);
    void scrollToBottom(double seconds, bool attenuated);
    void scrollToPercentVertical(float percent, double seconds, bool attenuated);
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    // A drag moves the content (Scrolling), reaches the top edge (ScrollToTop, vertical only)
    // and ends (ScrollEnded).
    enum class ScrollEvent { ScrollToTop, Scrolling, ScrollEnded };
    void setScrollEventListener(std::function<void(ScrollEvent)> cb) {
        scrollEvent_ = std::move(cb);
    }

    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

    // Called after the inner container moved (a drag, a jump, each step of a scroll).
    virtual void onInnerMoved() {}

  protected:
    // A kind whose inner container is of its own kind hands it in.
    explicit ScrollView(std::shared_ptr<Layout> inner);
    ScrollView(const ScrollView& other, std::shared_ptr<Layout> inner);
    NodePtr cloneSelf() const override { return std::make_shared<ScrollView>(*this); }
    void cloneChildrenInto(Node& copy) const override;
    Node* contentNode() override { return inner_.get(); }
    // Keeps the inner container inside the scrolling range.
    Vec2 clampInner(Vec2 p) const;
    void scrollInnerTo(Vec2 p, double seconds, bool attenuated);
    // Lays out now what changes left to be laid out later.
    void settle() const {
        if (layoutPending_) settleLayout();
    }

    std::shared_ptr<Layout> inner_;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = false;
    bool scrollBar_ = true;
    std::function<void(ScrollEvent)> scrollEvent_;
};

class ListView : public ScrollView {
  public:
    enum class Gravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };

    static std::shared_ptr<ListView> create();
    ListView();
    ListView(const ListView& other);
    const char* kindName() const override { return "ListView"; }

    // Items are stacked from the top (vertical) or the left (horizontal), `margin` apart. A
    // change only marks the list: it is laid out once, before it is drawn or when a position
    // or size in it is read, so n appends cost O(n).
    void pushBackCustomItem(WidgetPtr item);
    void insertCustomItem(WidgetPtr item, int index);
    void removeItem(int index);
    void removeLastItem();
    void removeAllItems();
    // Bound rows are built first; plain items are there already (their places may be pending).
    const std::vector<NodePtr>& getItems() const {
        if (hasRowSource()) settle();
        return inner_->getTreeChildren();
    }
    Widget* getItem(int index) const;
    // -1 when the widget is not an item of this list.
    int getIndex(const Widget* item) const;
    void setItemModel(WidgetPtr model) { model_ = std::move(model); }
    void pushBackDefaultItem();
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity g);
    Gravity getGravity() const { return gravity_; }
    // Places the items again now (after their sizes changed).
    void doLayout();
    // The same, left to the next draw or read.
    void refreshView() { markDirty(); }
    void setContentSize(Size s) override;

    // Rows bound from data, for lists a server can make long (vertical lists). The list shows
    // `count` rows, each a copy of the model of its kind (`kindOf` gives an index into `models`;
    // without it every row is of the first), as tall as that model or as `heightOf` says for
    // rows sized to their data (their bind gives the copy that height), and builds only the rows
    // in view and kRowMargin rows beyond each edge: scrolling binds the same copies to other rows.
    // `bind` fills a copy for its row (0 at the top); it is called again only when a copy shows
    // another row, or after setRowCount or rebindRows. While rows are bound, the items are those
    // copies.
    using RowBinder = std::function<void(Widget& row, int index)>;
    using RowKind = std::function<int(int index)>;
    using RowHeight = std::function<float(int index)>;
    static constexpr int kRowMargin = 4;
    void setRowSource(std::vector<WidgetPtr> models, RowKind kindOf, RowBinder bind,
                      RowHeight heightOf = nullptr);
    void setRowSource(WidgetPtr model, RowBinder bind) {
        setRowSource({std::move(model)}, nullptr, std::move(bind));
    }
    bool hasRowSource() const { return !rowModels_.empty(); }
    // The rows are `count` from now on; every shown row is bound again (the data changed).
    void setRowCount(int count);
    int getRowCount() const { return static_cast<int>(rowTops_.size()) - 1; }
    void rebindRows() { setRowCount(getRowCount()); }
    // The copy that shows row `index`, or null when that row is not built.
    Widget* getRowWidget(int index) const;
    // Scrolls so that row `index` is at the top (as far as the list scrolls).
    void jumpToRow(int index);
    void onInnerMoved() override;

  protected:
    NodePtr cloneSelf() const override { return std::make_shared<ListView>(*this); }
    void onCloned(const Node& source) override;
    void onContentChanged() override { markDirty(); }
    void settleLayout() const override { const_cast<ListView*>(this)->doLayout(); }

  private:
    struct RowCopy {
        WidgetPtr widget;
        int kind = 0;
    };
    void markDirty();
    void layoutItems();
    void layoutRows();
    // Binds and places the rows of the window that the inner container's position shows.
    void placeRows();
    RowCopy takeRowCopy(int kind);

    WidgetPtr model_;
    float margin_ = 0;
    Gravity gravity_ = Gravity::CenterHorizontal;

    std::vector<WidgetPtr> rowModels_;
    RowKind rowKind_;
    RowBinder bindRow_;
    RowHeight rowHeight_;
    std::vector<float> rowTops_{0.0f};  // row i's top below the first's; the last is the end
    std::vector<int> rowKinds_;
    int firstShown_ = 0;
    std::vector<RowCopy> shown_;               // the copies of rows firstShown_ onwards
    std::vector<std::vector<RowCopy>> spare_;  // unused copies, by kind
    bool rowsStale_ = false;                   // every shown copy is to be bound again
};

class PageView : public ScrollView {
  public:
    using Callback = std::function<void(PageView* sender)>;

    static std::shared_ptr<PageView> create();
    PageView();
    const char* kindName() const override { return "PageView"; }

    // Every page takes the view's size and sits one view's width right of the one before.
    void addPage(WidgetPtr page);
    void insertPage(WidgetPtr page, int index);
    void removePage(Widget* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    const std::vector<NodePtr>& getPages() const { return inner_->getTreeChildren(); }
    Widget* getPage(int index) const;
    int getCurrentPageIndex() const { return current_; }
    // Shows a page at once; no listener is called.
    void setCurrentPageIndex(int index);
    // Turns to a page; the listener hears of it when the page changes.
    void scrollToPage(int index);
    // Called when a turn (a swipe or scrollToPage) changes the page.
    void addEventListener(Callback cb) { listener_ = std::move(cb); }
    // The drag distance that turns a page; 0 (the default) means 15 % of the view's width.
    void setCustomScrollThreshold(float distance) { turnThreshold_ = distance; }
    float getCustomScrollThreshold() const { return turnThreshold_; }
    void setContentSize(Size s) override;

    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

  protected:
    NodePtr cloneSelf() const override { return std::make_shared<PageView>(*this); }
    void onContentChanged() override { placePages(); }

  private:
    void placePages();

    int current_ = 0;
    float turnThreshold_ = 0;
    Callback listener_;
};

}  // namespace engine
