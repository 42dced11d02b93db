// Easing curves.
#include "engine/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kBackOvershoot = 1.70158;

double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

// Relies on ease() for its input: t lies strictly between 0 and 1 and rate is above 0, so the
// division in Out is defined.
double raw(Easing kind, double t, double rate) {
    switch (kind) {
        case Easing::Linear:
            return t;
        case Easing::In:
            return std::pow(t, rate);
        case Easing::Out:
            return std::pow(t, 1 / rate);
        case Easing::InOut:
            t *= 2;
            // With rate 2, t = 0.25 doubles to 0.5 and gives 0.5 * 0.25 = 0.125; t = 0.75 doubles
            // to 1.5 and gives 1 - 0.5 * 0.25 = 0.875.
            return t < 1 ? 0.5 * std::pow(t, rate) : 1 - 0.5 * std::pow(2 - t, rate);
        case Easing::QuadIn:
            return t * t;
        case Easing::QuadOut:
            return -t * (t - 2);
        case Easing::SineIn:
            return 1 - std::cos(t * kPi / 2);
        case Easing::SineOut:
            return std::sin(t * kPi / 2);
        case Easing::SineInOut:
            return -0.5 * (std::cos(kPi * t) - 1);
        case Easing::ExponentialIn:
            // Near t = 0 this tends to 2^-10, about 0.001, and not to 0; ease() supplies the exact
            // ends.
            return std::pow(2.0, 10 * (t - 1));
        case Easing::ExponentialOut:
            return 1 - std::pow(2.0, -10 * t);
        case Easing::ExponentialInOut:
            return t < 0.5 ? 0.5 * std::pow(2.0, 10 * (2 * t - 1))
                           : 0.5 * (2 - std::pow(2.0, -10 * (2 * t - 1)));
        case Easing::BackIn:
            // Negative until t passes 1.70158 / 2.70158, about 0.63, which is the pull back before
            // the move.
            return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case Easing::BackOut:
            t -= 1;
            return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
        case Easing::BackInOut: {
            const double s = kBackOvershoot * 1.525;
            t *= 2;
            if (t < 1) return 0.5 * t * t * ((s + 1) * t - s);
            t -= 2;
            return 0.5 * (t * t * ((s + 1) * t + s) + 2);
        }
        case Easing::BounceIn:
            return 1 - bounceOut(1 - t);
        case Easing::BounceOut:
            return bounceOut(t);
        case Easing::BounceInOut:
            // Each half runs a full bounce at double speed and half height. For t = 0.25,
            // bounceOut(0.5) is 0.765625, so the result is 0.5 * 0.234375, about 0.117.
            return t < 0.5 ? 0.5 * (1 - bounceOut(1 - 2 * t)) : 0.5 * bounceOut(2 * t - 1) + 0.5;
        case Easing::ElasticIn: {
            // A period outside (0, 1) becomes 0.3. That covers the default rate of 2, and also a
            // rate of 0, which ease() has already turned into 2.
            const double period = rate > 0 && rate < 1 ? rate : 0.3;
            t -= 1;
            return -std::pow(2.0, 10 * t) * std::sin((t - period / 4) * 2 * kPi / period);
        }
        case Easing::ElasticOut: {
            const double period = rate > 0 && rate < 1 ? rate : 0.3;
            return std::pow(2.0, -10 * t) * std::sin((t - period / 4) * 2 * kPi / period) + 1;
        }
    }
    return t;
}
}  // namespace

double ease(Easing kind, double t, double rate) {
    // The ends are exact whatever the curve's arithmetic gives there.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (rate <= 0) rate = 2.0;
    return raw(kind, t, rate);
}

}  // namespace engine
