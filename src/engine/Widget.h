// The widget base: a node that can take touches (touch events and clicks), be enabled or
// disabled, drawn bright or grey, and size itself to its content.
#pragma once

#include "engine/Node.h"
#include "engine/Touch.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Timeline;

// Where a picture comes from: its own file, or a frame of a loaded sprite sheet.
enum class TextureResType { Local, Plist };

class Widget : public Node {
  public:
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Widget* sender)>;

    static std::shared_ptr<Widget> create();
    Widget();
    Widget(const Widget& other);
    const char* kindName() const override { return "Widget"; }

    // Touches reach a widget only while it is touch-enabled, enabled and visible with all its
    // ancestors. A swallowing widget (the default) keeps a touch it takes from what lies below.
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool on) { swallowTouches_ = on; }
    bool isSwallowTouches() const { return swallowTouches_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    void setBright(bool on) { bright_ = on; }
    bool isBright() const { return bright_; }
    void setGray(bool on) { gray_ = on; }
    bool isGray() const { return gray_; }
    // Pressed: a touch that began on it is down and still over it.
    bool isHighlighted() const { return highlighted_; }
    // Where the last touch on the widget began and where it last moved or ended, in world space.
    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchEndPosition() const { return touchEnd_; }

    void addTouchEventListener(TouchCallback cb) { touchCallback_ = std::move(cb); }
    void addClickEventListener(ClickCallback cb) { clickCallback_ = std::move(cb); }

    // True: the widget takes the size of what it shows (a label's text, an image's picture);
    // false: it keeps the size it is given and lays its content out inside it.
    virtual void ignoreContentAdaptWithSize(bool ignore) { ignoreSize_ = ignore; }
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    // The size of what the widget shows, laid out (text sizes come from TextMetrics.h).
    virtual Size getVirtualRendererSize() const { return getContentSize(); }

    // Whether a world point lies on the widget's content rectangle.
    virtual bool hitTest(Vec2 world) const;
    // A clipping widget shows its children only inside its own rectangle, and touches outside
    // it reach none of them.
    virtual bool isClippingEnabled() const { return false; }
    // The middle of the widget's content rectangle, in world space.
    Vec2 getWorldCenter() const;

    // The timeline animation that came with the layout this widget is the root of, running on
    // it; nullptr when the layout has none.
    Timeline* getLayoutTimeline() const { return layoutTimeline_.get(); }
    void setLayoutTimeline(std::shared_ptr<Timeline> timeline);

    // Called by the touch dispatcher. Began returns whether the widget takes the touch.
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCanceled(const Touch& touch);
    // Hands the widget a touch event directly, as if the dispatcher had (Ended also clicks).
    void fireTouchEvent(TouchEventType type);

    // One process-wide observer told of every touch that ends on a widget (after the widget's
    // own listeners), as the host tells the layer; none by default.
    using TouchEndObserver = std::function<void(Widget* sender)>;
    static void setTouchEndObserver(TouchEndObserver observer);

  protected:
    NodePtr cloneSelf() const override { return std::make_shared<Widget>(*this); }
    void onCloned(const Node& source) override;
    // A finished touch inside: the click callback, then the widget's own reaction.
    virtual void onClicked() {}
    void notify(TouchEventType type);
    void finishTouch();

    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool gray_ = false;
    bool highlighted_ = false;
    Vec2 touchBegan_;
    Vec2 touchEnd_;
    bool ignoreSize_ = false;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    std::shared_ptr<Timeline> layoutTimeline_;
};
using WidgetPtr = std::shared_ptr<Widget>;

}  // namespace engine
