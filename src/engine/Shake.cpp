// The shake action.
#include "engine/Shake.h"

#include "engine/Node.h"

#include <cmath>
#include <numbers>

namespace engine {

std::shared_ptr<Shake> Shake::create(double duration, float strengthX, float strengthY,
                                     double frequency) {
    return std::make_shared<Shake>(duration, strengthX, strengthY, frequency);
}

void Shake::onStart() {
    origin_ = target_->getPosition();
}

void Shake::update(double t) {
    if (t >= 1.0) {
        target_->setPosition(origin_);
        return;
    }
    // Deterministic swings (no random jolts, so frames replay alike), fading linearly; the
    // vertical swing runs at twice the rate so the path is a figure of eight, not a line.
    const double fade = 1.0 - t;
    const double phase = 2.0 * std::numbers::pi * frequency_ * duration_ * t;
    target_->setPosition({static_cast<float>(origin_.x + strengthX_ * fade * std::sin(phase)),
                          static_cast<float>(origin_.y + strengthY_ * fade * std::sin(2 * phase))});
}

void Shake::stop() {
    if (target_ && !done_) target_->setPosition(origin_);
    IntervalAction::stop();
}

}  // namespace engine
