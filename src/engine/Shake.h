// The shake: a target jolted about the place it started from for a while, the jolts fading so
// that it ends exactly where it started (also when stopped early).
#pragma once

#include "engine/Tweens.h"

namespace engine {

class Shake : public IntervalAction {
  public:
    // `strengthX` and `strengthY`: the largest offsets in points; `frequency`: swings a second.
    static std::shared_ptr<Shake> create(double duration, float strengthX, float strengthY,
                                         double frequency);
    Shake(double duration, float strengthX, float strengthY, double frequency)
        : IntervalAction(duration),
          strengthX_(strengthX),
          strengthY_(strengthY),
          frequency_(frequency) {}

    void update(double t) override;
    void stop() override;
    ActionPtr clone() const override {
        return create(duration_, strengthX_, strengthY_, frequency_);
    }
    float getStrengthX() const { return strengthX_; }
    float getStrengthY() const { return strengthY_; }
    double getFrequency() const { return frequency_; }

  protected:
    void onStart() override;

  private:
    float strengthX_, strengthY_;
    double frequency_;
    Vec2 origin_;
};

}  // namespace engine
