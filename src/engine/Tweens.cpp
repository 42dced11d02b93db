// Actions over a duration.
#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float lerp(float a, float b, double t) {
    // Returns the target itself, since the sum below may miss it by a rounding step.
    if (t == 1.0) return b;
    return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}
Vec2 lerp(Vec2 a, Vec2 b, double t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
uint8_t lerpByte(uint8_t a, uint8_t b, double t) {
    if (t == 1.0) return b;
    // Rounded, not truncated: from 0 to 255 at t 0.5 gives 127.5, stored as 128. The clamp matters
    // when t lies outside 0 to 1, where the value could leave a byte's range.
    double v = std::round(a + (static_cast<double>(b) - a) * t);
    return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
}
}  // namespace

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    // The start value is read from the target now, not at creation, so the action continues from
    // wherever the target stands. Without a target there is nothing to read, and advance only
    // counts the time.
    if (target_) onStart();
}

double IntervalAction::advance(double dt) {
    if (done_) return dt;
    const double remaining = duration_ - elapsed_;
    // A step that falls short of the end by no more than kTimeEpsilon still finishes the action. A
    // duration of 0 ends here at the first step, before the division below could use it.
    if (dt >= remaining - kTimeEpsilon) {
        elapsed_ = duration_;
        done_ = true;
        if (target_) update(1.0);
        // Hands back the time left over: with duration 1, elapsed 0.9 and dt 0.25, about 0.15 is
        // returned. The max covers a step that ended slightly early.
        return std::max(0.0, dt - remaining);
    }
    elapsed_ += dt;
    if (target_) update(elapsed_ / duration_);
    return 0;
}

// Move

std::shared_ptr<MoveTo> MoveTo::create(double duration, Vec2 to) {
    return std::make_shared<MoveTo>(duration, to);
}
void MoveTo::onStart() {
    from_ = target_->getPosition();
}
void MoveTo::update(double t) {
    target_->setPosition(lerp(from_, to_, t));
}

std::shared_ptr<MoveBy> MoveBy::create(double duration, Vec2 delta) {
    return std::make_shared<MoveBy>(duration, delta);
}
void MoveBy::onStart() {
    from_ = target_->getPosition();
    // The offset becomes a fixed end point at each start, so running the action again moves the
    // target on by delta_ once more.
    to_ = from_ + delta_;
}

// Scale

std::shared_ptr<ScaleTo> ScaleTo::create(double duration, float scale) {
    return std::make_shared<ScaleTo>(duration, scale, scale);
}
std::shared_ptr<ScaleTo> ScaleTo::create(double duration, float sx, float sy) {
    return std::make_shared<ScaleTo>(duration, sx, sy);
}
void ScaleTo::onStart() {
    fromX_ = target_->getScaleX();
    fromY_ = target_->getScaleY();
}
void ScaleTo::update(double t) {
    target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

std::shared_ptr<ScaleBy> ScaleBy::create(double duration, float sx, float sy) {
    return std::make_shared<ScaleBy>(duration, sx, sy);
}
void ScaleBy::onStart() {
    // Must come first, as it fills the from values multiplied below. A scale of 2 with a factor of
    // 1.5 ends at 3.
    ScaleTo::onStart();
    toX_ = fromX_ * byX_;
    toY_ = fromY_ * byY_;
}

// Rotate

std::shared_ptr<RotateTo> RotateTo::create(double duration, float degrees) {
    return std::make_shared<RotateTo>(duration, degrees);
}
void RotateTo::onStart() {
    from_ = target_->getRotation();
    // Takes the shorter way round. From 350 to 10 the difference is -340, which becomes +20, so
    // the rotation ends at 370 rather than 10. fmod leaves less than a full turn either way, so
    // one correction is enough.
    float diff = std::fmod(to_ - from_, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    delta_ = diff;
}
void RotateTo::update(double t) {
    target_->setRotation(lerp(from_, from_ + delta_, t));
}

std::shared_ptr<RotateBy> RotateBy::create(double duration, float degrees) {
    return std::make_shared<RotateBy>(duration, degrees);
}
void RotateBy::onStart() {
    from_ = target_->getRotation();
    // Used as given, without the shortening in RotateTo, so 720 makes two full turns.
    delta_ = by_;
}

// Fade and tint

std::shared_ptr<FadeTo> FadeTo::create(double duration, uint8_t opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
}
void FadeTo::onStart() {
    from_ = target_->getOpacity();
}
void FadeTo::update(double t) {
    target_->setOpacity(lerpByte(from_, to_, t));
}

std::shared_ptr<TintTo> TintTo::create(double duration, Color3B color) {
    return std::make_shared<TintTo>(duration, color);
}
void TintTo::onStart() {
    from_ = target_->getColor();
}
// Each channel is blended and rounded on its own.
void TintTo::update(double t) {
    target_->setColor(
        {lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

// Bézier

std::shared_ptr<BezierTo> BezierTo::create(double duration, const BezierConfig& config) {
    return std::make_shared<BezierTo>(duration, config);
}
void BezierTo::onStart() {
    from_ = target_->getPosition();
    absolute_ = config_;
}
void BezierTo::update(double t) {
    // Lands exactly on the end point, free of rounding in the weighted sum.
    if (t == 1.0) {
        target_->setPosition(absolute_.endPosition);
        return;
    }
    const double u = 1 - t;
    // The cubic Bernstein weights, which add up to 1; at t 0.5 they are 0.125, 0.375, 0.375 and
    // 0.125.
    const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    auto at = [&](float p0, float p1, float p2, float p3) {
        return static_cast<float>(w0 * p0 + w1 * p1 + w2 * p2 + w3 * p3);
    };
    const auto& c = absolute_;
    target_->setPosition({at(from_.x, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x),
                          at(from_.y, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y)});
}

std::shared_ptr<BezierBy> BezierBy::create(double duration, const BezierConfig& config) {
    return std::make_shared<BezierBy>(duration, config);
}
void BezierBy::onStart() {
    from_ = target_->getPosition();
    // All three points are offsets from the start position, not from one another. config_ itself
    // stays as given, so a later start computes them afresh.
    absolute_ = {from_ + config_.controlPoint1, from_ + config_.controlPoint2,
                 from_ + config_.endPosition};
}

// Easing

std::shared_ptr<EaseAction> EaseAction::create(IntervalActionPtr inner, Easing easing,
                                               double rate) {
    return std::make_shared<EaseAction>(std::move(inner), easing, rate);
}
EaseAction::EaseAction(IntervalActionPtr inner, Easing easing, double rate)
    : IntervalAction(inner ? inner->getDuration() : 0),
      inner_(std::move(inner)),
      easing_(easing),
      rate_(rate) {}

void EaseAction::start(Node* target) {
    IntervalAction::start(target);
    // The inner action is started so that it records its own start values. Its advance is not
    // called here; this action keeps the time and drives it through update alone.
    if (inner_) inner_->start(target);
}
void EaseAction::stop() {
    if (inner_) inner_->stop();
    IntervalAction::stop();
}
void EaseAction::update(double t) {
    // The end bypasses the curve, so the inner action receives exactly 1.0 and its exact end value
    // applies.
    if (inner_) inner_->update(t >= 1.0 ? 1.0 : ease(easing_, t, rate_));
}
ActionPtr EaseAction::clone() const {
    // The inner action is cloned as well, since it holds the target and start values of one run,
    // which two copies must not share.
    return create(inner_ ? std::static_pointer_cast<IntervalAction>(inner_->clone()) : nullptr,
                  easing_, rate_);
}

}  // namespace engine
