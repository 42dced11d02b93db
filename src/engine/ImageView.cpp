// Picture widgets.
#include "engine/ImageView.h"

#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ImageView

std::shared_ptr<ImageView> ImageView::create(std::string file, TextureResType type) {
    auto v = std::make_shared<ImageView>();
    if (!file.empty()) v->loadTexture(std::move(file), type);
    return v;
}

ImageView::ImageView() {
    // By default the widget takes the size of its picture; fit() does nothing while this flag is
    // off.
    ignoreSize_ = true;
}

void ImageView::loadTexture(std::string name, TextureResType type) {
    texture_ = std::move(name);
    resType_ = type;
    fit();
}

void ImageView::setScale9Enabled(bool on) {
    scale9_ = on;
    // A nine-sliced picture stretches to the size it is given.
    if (on) ignoreSize_ = false;
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    // Switching the flag on takes effect at once for a picture that is already loaded, without
    // waiting for the next loadTexture.
    fit();
}

void ImageView::fit() {
    if (!ignoreSize_ || texture_.empty()) return;
    // A picture whose size is not known leaves the current size in place.
    if (auto size = SpriteFrames::instance().sizeOf(texture_)) Widget::setContentSize(*size);
}

// LoadingBar

std::shared_ptr<LoadingBar> LoadingBar::create(std::string file, float percent) {
    auto b = std::make_shared<LoadingBar>();
    if (!file.empty()) b->loadTexture(std::move(file));
    b->setPercent(percent);
    return b;
}

void LoadingBar::loadTexture(std::string name, TextureResType type) {
    texture_ = std::move(name);
    resType_ = type;
}

void LoadingBar::setPercent(float percent) {
    // Clamping would let NaN through, so non-finite values are replaced first. Infinity therefore
    // gives 0, not 100.
    if (!std::isfinite(percent)) percent = 0;
    percent_ = std::clamp(percent, 0.0f, 100.0f);
}

// Slider

std::shared_ptr<Slider> Slider::create() {
    return std::make_shared<Slider>();
}

Slider::Slider() {
    touchEnabled_ = true;
}

void Slider::loadBarTexture(std::string name, TextureResType type) {
    bar_ = std::move(name);
    resType_ = type;
}

void Slider::loadProgressBarTexture(std::string name, TextureResType type) {
    progress_ = std::move(name);
    resType_ = type;
}

// Only the first picture is kept; the other two parameters are unnamed and ignored.
void Slider::loadSlidBallTextures(std::string normal, std::string, std::string,
                                  TextureResType type) {
    ball_ = std::move(normal);
    resType_ = type;
}

// Sets the value without calling a listener; moves by touch or dragTo go through moveTo, which
// reports them.
void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, maxPercent_);
}

void Slider::setMaxPercent(int max) {
    // A maximum below 0 becomes 0, because std::clamp needs its upper bound to be no less than the
    // lower one. A percent above the new maximum is lowered without an event.
    maxPercent_ = std::max(max, 0);
    percent_ = std::min(percent_, maxPercent_);
}

bool Slider::onTouchBegan(const Touch& touch) {
    Widget::onTouchBegan(touch);
    held_ = true;
    // Sent before the ball jumps to the finger, so listeners see BallDown ahead of the first
    // PercentChanged.
    send(Event::BallDown);
    followTouch(touch);
    return true;
}

void Slider::onTouchMoved(const Touch& touch) {
    Widget::onTouchMoved(touch);
    followTouch(touch);
}

void Slider::onTouchEnded(const Touch& touch) {
    Widget::onTouchEnded(touch);
    held_ = false;
    send(Event::BallUp);
}

void Slider::onTouchCanceled(const Touch& touch) {
    Widget::onTouchCanceled(touch);
    held_ = false;
    send(Event::BallCancel);
}

void Slider::dragTo(int percent) {
    // A run of dragTo calls counts as one hold: BallDown goes out on the first, and again only
    // after the ball has been released.
    if (!held_) {
        held_ = true;
        send(Event::BallDown);
    }
    moveTo(percent);
}

void Slider::releaseBall() {
    held_ = false;
    send(Event::BallUp);
}

void Slider::followTouch(const Touch& touch) {
    const float width = getContentSize().width;
    // Guards the division below; a slider without width ignores the position of the touch.
    if (width <= 0) return;
    const float x = convertToNodeSpace(touch.location).x;
    // With width 200 and a maximum of 100, x = 50 gives 25. A finger beyond the edge at x = 250
    // gives 125, which moveTo cuts to 100.
    moveTo(static_cast<int>(std::lround(x / width * maxPercent_)));
}

void Slider::moveTo(int percent) {
    percent = std::clamp(percent, 0, maxPercent_);
    // Small finger movements that round to the same percent end here, so listeners hear of real
    // changes only.
    if (percent == percent_) return;
    percent_ = percent;
    // The value listener runs first and PercentChanged follows. The new percent is stored before
    // both, so either can read it from the slider.
    if (listener_) {
        auto cb = listener_;
        cb(this, percent_);
    }
    send(Event::PercentChanged);
}

void Slider::send(Event event) {
    if (!eventListener_) return;
    // Called through a copy, so a listener that replaces itself does not destroy the function
    // being run.
    auto cb = eventListener_;
    cb(this, event);
}

}  // namespace engine
