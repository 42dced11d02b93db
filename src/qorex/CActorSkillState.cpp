// The skill state of an actor and the holder of its skill bubble.
#include "qorex/CActorSkillState.h"

#include "engine/Widget.h"
#include "qorex/CSkillRelease.h"

namespace qorex {

void CSkillTipHolder::SetLayer(std::shared_ptr<engine::Widget> layer) {
    if (!layer) return;
    layer_ = std::move(layer);
    layer_->setVisible(true);
    ++shown_;
}

CActorSkillState::~CActorSkillState() {
    if (inSkillEffect_) CSkillRelease::GetInstance()->ForgetActor(this);
}

void CActorSkillState::SetBeHurtState(const CBaseActor* attacker, engine::Vec2 position,
                                      int hitFeedback) {
    ++hurts_;
    lastAttacker_ = attacker;
    lastHurtPosition_ = position;
    lastHitFeedback_ = hitFeedback;
}

}  // namespace qorex
