// Actions over a duration: delay, move, scale, rotate, fade, tint, cubic Bézier, and the easing
// wrapper. Each ends exactly on its target value, whatever the frames and the easing.
#pragma once

#include "engine/Action.h"
#include "engine/Easing.h"

namespace engine {

// An action over a fixed duration that sets its target from a progress in [0, 1].
class IntervalAction : public Action {
  public:
    explicit IntervalAction(double duration) : duration_(duration > 0 ? duration : 0) {}

    void start(Node* target) override;
    double advance(double dt) override;
    double getDuration() const override { return duration_; }
    // Sets the target for progress `t`: 0 at the start, exactly 1.0 at the end; an easing may
    // pass values outside [0, 1] on the way.
    virtual void update(double t) = 0;

  protected:
    // Reads the target's starting state.
    virtual void onStart() {}

    double duration_;
    double elapsed_ = 0;
};
using IntervalActionPtr = std::shared_ptr<IntervalAction>;

class DelayTime : public IntervalAction {
  public:
    static std::shared_ptr<DelayTime> create(double duration) {
        return std::make_shared<DelayTime>(duration);
    }
    using IntervalAction::IntervalAction;
    void update(double) override {}
    ActionPtr clone() const override { return create(duration_); }
};

class MoveTo : public IntervalAction {
  public:
    static std::shared_ptr<MoveTo> create(double duration, Vec2 to);
    MoveTo(double duration, Vec2 to) : IntervalAction(duration), to_(to) {}
    void update(double t) override;
    ActionPtr clone() const override { return create(duration_, to_); }

  protected:
    void onStart() override;
    Vec2 from_;
    Vec2 to_;
};

class MoveBy : public MoveTo {
  public:
    static std::shared_ptr<MoveBy> create(double duration, Vec2 delta);
    MoveBy(double duration, Vec2 delta) : MoveTo(duration, {}), delta_(delta) {}
    ActionPtr clone() const override { return create(duration_, delta_); }

  protected:
    void onStart() override;

  private:
    Vec2 delta_;
};

class ScaleTo : public IntervalAction {
  public:
    static std::shared_ptr<ScaleTo> create(double duration, float scale);
    static std::shared_ptr<ScaleTo> create(double duration, float sx, float sy);
    ScaleTo(double duration, float sx, float sy) : IntervalAction(duration), toX_(sx), toY_(sy) {}
    void update(double t) override;
    ActionPtr clone() const override { return create(duration_, toX_, toY_); }

  protected:
    void onStart() override;
    float fromX_ = 1, fromY_ = 1;
    float toX_, toY_;
};

// Multiplies the scale it finds.
class ScaleBy : public ScaleTo {
  public:
    static std::shared_ptr<ScaleBy> create(double duration, float sx, float sy);
    ScaleBy(double duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
    ActionPtr clone() const override { return create(duration_, byX_, byY_); }

  protected:
    void onStart() override;

  private:
    float byX_, byY_;
};

// Turns the shorter way to an angle.
class RotateTo : public IntervalAction {
  public:
    static std::shared_ptr<RotateTo> create(double duration, float degrees);
    RotateTo(double duration, float degrees) : IntervalAction(duration), to_(degrees) {}
    void update(double t) override;
    ActionPtr clone() const override { return create(duration_, to_); }

  protected:
    void onStart() override;
    float from_ = 0;
    float delta_ = 0;
    float to_;
};

class RotateBy : public RotateTo {
  public:
    static std::shared_ptr<RotateBy> create(double duration, float degrees);
    RotateBy(double duration, float degrees) : RotateTo(duration, 0), by_(degrees) {}
    ActionPtr clone() const override { return create(duration_, by_); }

  protected:
    void onStart() override;

  private:
    float by_;
};

class FadeTo : public IntervalAction {
  public:
    static std::shared_ptr<FadeTo> create(double duration, uint8_t opacity);
    FadeTo(double duration, uint8_t opacity) : IntervalAction(duration), to_(opacity) {}
    void update(double t) override;
    ActionPtr clone() const override { return create(duration_, to_); }

  protected:
    void onStart() override;
    uint8_t from_ = 255;
    uint8_t to_;
};

// To full opacity, from the opacity the node has.
class FadeIn : public FadeTo {
  public:
    static std::shared_ptr<FadeIn> create(double duration) {
        return std::make_shared<FadeIn>(duration);
    }
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
    ActionPtr clone() const override { return create(duration_); }
};

// To transparent, from the opacity the node has.
class FadeOut : public FadeTo {
  public:
    static std::shared_ptr<FadeOut> create(double duration) {
        return std::make_shared<FadeOut>(duration);
    }
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
    ActionPtr clone() const override { return create(duration_); }
};

class TintTo : public IntervalAction {
  public:
    static std::shared_ptr<TintTo> create(double duration, Color3B color);
    TintTo(double duration, Color3B color) : IntervalAction(duration), to_(color) {}
    void update(double t) override;
    ActionPtr clone() const override { return create(duration_, to_); }

  protected:
    void onStart() override;

  private:
    Color3B from_;
    Color3B to_;
};

struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Along a cubic Bézier curve from the node's position; the points are absolute.
class BezierTo : public IntervalAction {
  public:
    static std::shared_ptr<BezierTo> create(double duration, const BezierConfig& config);
    BezierTo(double duration, const BezierConfig& config)
        : IntervalAction(duration), config_(config) {}
    void update(double t) override;
    ActionPtr clone() const override { return create(duration_, config_); }

  protected:
    void onStart() override;
    BezierConfig config_;
    BezierConfig absolute_;
    Vec2 from_;
};

// The same with the points taken relative to the node's starting position.
class BezierBy : public BezierTo {
  public:
    static std::shared_ptr<BezierBy> create(double duration, const BezierConfig& config);
    using BezierTo::BezierTo;
    ActionPtr clone() const override { return create(duration_, config_); }

  protected:
    void onStart() override;
};

// Runs a tween along an easing curve; the tween still ends exactly on its target.
class EaseAction : public IntervalAction {
  public:
    static std::shared_ptr<EaseAction> create(IntervalActionPtr inner, Easing easing,
                                              double rate = 2.0);
    EaseAction(IntervalActionPtr inner, Easing easing, double rate);

    void start(Node* target) override;
    void stop() override;
    void update(double t) override;
    ActionPtr clone() const override;
    Easing getEasing() const { return easing_; }

  private:
    IntervalActionPtr inner_;
    Easing easing_;
    double rate_;
};

}  // namespace engine
