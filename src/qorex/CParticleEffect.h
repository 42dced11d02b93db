// A particle effect of the native core as the layer handles it: a node of the map or of a page
// (tag, position, visibility) that plays its particle file. The particle manager makes them.
#pragma once

#include "engine/Particles.h"

namespace qorex {

using CParticleEffect = engine::ParticleSystem;

// Plays the effect from `seconds` into its run (0: from its start). Headless the effect only
// emits again.
inline void PlayParticleEffect(CParticleEffect& effect, double seconds = 0) {
    (void)seconds;
    effect.resetSystem();
}

}  // namespace qorex
