// Scrolling containers: the scroll view with its inner container, the list view that stacks its
// items, and the page view that shows one page at a time. Children added to any of them go into
// the inner container, and getChildren lists that container's children.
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

  protected:
    NodePtr cloneSelf() const override { return std::make_shared<ScrollView>(*this); }
    void cloneChildrenInto(Node& copy) const override;
    Node* contentNode() override { return inner_.get(); }
    // Keeps the inner container inside the scrolling range.
    Vec2 clampInner(Vec2 p) const;
    void scrollInnerTo(Vec2 p, double seconds, bool attenuated);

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
    const char* kindName() const override { return "ListView"; }

    // Items are stacked from the top (vertical) or the left (horizontal), `margin` apart.
    void pushBackCustomItem(WidgetPtr item);
    void insertCustomItem(WidgetPtr item, int index);
    void removeItem(int index);
    void removeLastItem();
    void removeAllItems();
    const std::vector<NodePtr>& getItems() const { return inner_->getTreeChildren(); }
    Widget* getItem(int index) const;
    // -1 when the widget is not an item of this list.
    int getIndex(const Widget* item) const;
    void setItemModel(WidgetPtr model) { model_ = std::move(model); }
    void pushBackDefaultItem();
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity g);
    Gravity getGravity() const { return gravity_; }
    // Places the items again (after their sizes changed).
    void doLayout();
    void refreshView() { doLayout(); }
    void setContentSize(Size s) override;

  protected:
    NodePtr cloneSelf() const override { return std::make_shared<ListView>(*this); }
    void onContentChanged() override { doLayout(); }

  private:
    WidgetPtr model_;
    float margin_ = 0;
    Gravity gravity_ = Gravity::CenterHorizontal;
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
