// The native particle manager: makes the particle effects that pages and scenes add to their
// nodes, and removes every one of them at once when a scene changes. The effects are the
// engine's particle systems, so the engine's recorder lists them as well.
#pragma once

#include "engine/Particles.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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

    // The functions the core calls by name with the effect once it is played: at its hit moment
    // and when it ends. An effect that does not loop reaches its hit moment kHitSeconds after it
    // starts and ends kOneShotSeconds after (then removes itself); a looping one never ends and
    // has no hit. The names are the layer's own, kept until Play.
    void AddParticleHitEvent(engine::ParticleSystem& effect, std::string function);
    void AddParticleEndEvent(engine::ParticleSystem& effect, std::string function);
    // Starts the effect (on the frame clock: its node's actions run while it is on the scene).
    void Play(engine::ParticleSystem& effect);
    static constexpr double kHitSeconds = 1.0;
    static constexpr double kOneShotSeconds = 2.0;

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
    // The named events of effects not yet played.
    struct Events {
        std::string hit, end;
    };
    std::unordered_map<const engine::ParticleSystem*, Events> events_;
    size_t pruneAt_ = kFirstPrune;
    size_t removed_ = 0;
    static constexpr size_t kFirstPrune = 64;
};

}  // namespace qorex
