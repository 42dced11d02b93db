// The native particle manager.
#include "qorex/CParticleManager.h"

#include "qorex/CoreReset.h"
#include "qorex/FileNames.h"
#include "script/Log.h"

#include <algorithm>
#include <string>

namespace qorex {

CParticleManager* CParticleManager::GetInstance() {
    static CParticleManager manager;
    return &manager;
}

std::shared_ptr<engine::ParticleSystem> CParticleManager::CreateParticleEffect(
    std::string_view file, bool loop) {
    if (!IsPlainFileName(file)) {
        script::log().warn("particle effect refused: file name is not a plain name");
        return nullptr;
    }
    auto effect = engine::ParticleSystem::create(std::string(file));
    effect->setAutoRemoveOnFinish(!loop);
    if (effects_.size() >= pruneAt_) prune();
    effects_.push_back(effect);
    return effect;
}

void CParticleManager::ClearAllParticles() {
    for (const auto& weak : effects_) {
        const std::shared_ptr<engine::ParticleSystem> effect = weak.lock();
        if (!effect) continue;
        effect->stopSystem();
        effect->removeFromParent();
        ++removed_;
    }
    effects_.clear();
    pruneAt_ = kFirstPrune;
}

size_t CParticleManager::GetEffectCount() const {
    return static_cast<size_t>(std::count_if(effects_.begin(), effects_.end(),
                                             [](const auto& weak) { return !weak.expired(); }));
}

// Forgets effects that are gone, so that a long stay in one scene keeps the list bounded by the
// effects alive: the next prune waits until the list has doubled again.
void CParticleManager::prune() {
    std::erase_if(effects_, [](const auto& weak) { return weak.expired(); });
    pruneAt_ = std::max(kFirstPrune, effects_.size() * 2);
}

void CParticleManager::reset() {
    effects_.clear();
    pruneAt_ = kFirstPrune;
    removed_ = 0;
}

namespace {
CoreResetRegistrar resetRegistrar([] { CParticleManager::GetInstance()->reset(); });
}  // namespace

}  // namespace qorex
