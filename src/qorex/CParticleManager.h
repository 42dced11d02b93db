// The native particle manager: makes the particle effects that pages and scenes add to their
// nodes, and removes every one of them at once when a scene changes. The effects are the
// engine's particle systems, so the engine's recorder lists them as well.
#pragma once

#include "engine/Particles.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace qorex {

class CParticleManager {
  public:
    static CParticleManager* GetInstance();

    // A new effect of the particle file, emitting, for the caller to tag, place and add. A
    // looping effect plays until stopped or removed; one that does not loop removes itself
    // when it ends. Nothing for a file that is not a plain name (the names come from data).
    std::shared_ptr<engine::ParticleSystem> CreateParticleEffect(std::string_view file,
                                                                 bool loop = true);

    // Stops every effect made here that still exists and takes it off its parent.
    void ClearAllParticles();

    // Effects made here that still exist.
    size_t GetEffectCount() const;
    // How many effects ClearAllParticles has removed since the start.
    size_t GetRemovedCount() const { return removed_; }

    void reset();

  private:
    CParticleManager() = default;
    void prune();

    // Weak: an effect belongs to the node it was added to and goes with it.
    std::vector<std::weak_ptr<engine::ParticleSystem>> effects_;
    size_t pruneAt_ = kFirstPrune;
    size_t removed_ = 0;
    static constexpr size_t kFirstPrune = 64;
};

}  // namespace qorex
