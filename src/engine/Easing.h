// Easing curves: a progress in [0, 1] mapped to an eased progress that starts at 0 and ends at
// exactly 1 (back and elastic curves leave the range on the way).
#pragma once

namespace engine {

enum class Easing {
    Linear,
    In,     // t^rate
    Out,    // t^(1/rate)
    InOut,  // In on the first half, Out on the second
    QuadIn,
    QuadOut,
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    ElasticIn,
    ElasticOut,
};

// `rate` is the power of In, Out and InOut and the period of the elastic curves (0.3 when 0).
double ease(Easing kind, double t, double rate = 2.0);

}  // namespace engine
