// The native particle manager.
#include "qorex/CParticleManager.h"

#include "engine/Action.h"
#include "engine/Tweens.h"
#include "qorex/CoreReset.h"
#include "qorex/FileNames.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Registry.h"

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

void CParticleManager::AddParticleHitEvent(engine::ParticleSystem& effect, std::string function) {
    events_[&effect].hit = std::move(function);
}

void CParticleManager::AddParticleEndEvent(engine::ParticleSystem& effect, std::string function) {
    events_[&effect].end = std::move(function);
}

namespace {
// Calls a layer function named for an effect (the name came as a text with the event); the
// effect is held through the call, which may take it off the scene.
void callEvent(const std::string& function, engine::ParticleSystem* effect) {
    if (function.empty()) return;
    const std::shared_ptr<engine::Node> hold = effect->shared_from_this();
    const script::FuncName name(function);
    if (auto failure = FailureOf([&] { name.call<calls::ParticleEvent>(effect); }))
        script::log().error("{} failed: {}", function, *failure);
}
}  // namespace

void CParticleManager::Play(engine::ParticleSystem& effect) {
    Events named;
    if (auto it = events_.find(&effect); it != events_.end()) {
        named = std::move(it->second);
        events_.erase(it);
    }
    effect.resetSystem();
    if (!effect.isAutoRemoveOnFinish()) return;
    engine::ParticleSystem* self = &effect;
    effect.runAction(engine::Sequence::create(
        {engine::DelayTime::create(kHitSeconds),
         engine::CallFunc::create([self, hit = named.hit] { callEvent(hit, self); }),
         engine::DelayTime::create(kOneShotSeconds - kHitSeconds),
         engine::CallFunc::create([self, end = named.end] {
             callEvent(end, self);
             self->stopSystem();
             if (self->getParent()) self->removeFromParent(true);
         })}));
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
    events_.clear();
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
    events_.clear();
    pruneAt_ = kFirstPrune;
    removed_ = 0;
}

namespace {
CoreResetRegistrar resetRegistrar([] { CParticleManager::GetInstance()->reset(); });
}  // namespace

}  // namespace qorex
