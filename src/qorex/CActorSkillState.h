// What released skills do to an actor of a fight: the buffs it was given, the hits it was shown,
// the raised-attack state and the attack-speed change. Every actor has it (CBaseActor derives from
// it); which actor it is comes from GetType. How these are drawn is not modelled: the state is
// kept, for the fight playback and for tests to read.
#pragma once

#include "engine/Types.h"

#include <memory>
#include <vector>

namespace engine {
class Widget;
}

namespace qorex {

class CBaseActor;

// Shows the bubble of a released skill over its actor: the layer hands it the bubble, which is the
// holder's from then on; a new bubble replaces the one shown.
class CSkillTipHolder {
  public:
    void SetLayer(std::shared_ptr<engine::Widget> layer);
    engine::Widget* GetLayer() const { return layer_.get(); }
    int GetShownCount() const { return shown_; }

  private:
    std::shared_ptr<engine::Widget> layer_;
    int shown_ = 0;
};

// Kinds of the fight actors, the same values as the world map's enActorType (CWildMapBuilding.h)
// and the layer's enActorType_ constants. An actor that is none of them answers 0.
inline constexpr int kActorTypeArmy = 1;
inline constexpr int kActorTypeTeam = 2;
inline constexpr int kActorTypeMonster = 3;

class CActorSkillState {
  public:
    CActorSkillState() = default;
    CActorSkillState(const CActorSkillState&) = delete;
    CActorSkillState& operator=(const CActorSkillState&) = delete;
    // An actor that goes while a skill's effect on it (or by it) still runs leaves that effect
    // without an undo (CSkillRelease).
    virtual ~CActorSkillState();

    // The actor kind (kActorType... or a world-map kind).
    virtual int GetType() const { return 0; }

    // Buffs in the order given; the same buff may be given again.
    void AddBuff(int buffId) { buffs_.push_back(buffId); }
    const std::vector<int>& GetBuffs() const { return buffs_; }

    // Plays one hit from `attacker` at `position` with the hit's feedback kind. The attacker is
    // kept for comparison only: it may be removed before this actor.
    void SetBeHurtState(const CBaseActor* attacker, engine::Vec2 position, int hitFeedback);
    int GetHurtCount() const { return hurts_; }
    const CBaseActor* GetLastAttacker() const { return lastAttacker_; }
    engine::Vec2 GetLastHurtPosition() const { return lastHurtPosition_; }
    int GetLastHitFeedback() const { return lastHitFeedback_; }

    // Ranged troops shoot their raised-attack bullets while the state is on.
    void AddAttackUpState() { attackUp_ = true; }
    void RemoveAttackUpState() { attackUp_ = false; }
    bool HasAttackUpState() const { return attackUp_; }

    // Attack-speed change in ten-thousandths; 0 for none.
    void SetSpeedUpValue(double value) { speedUp_ = value; }
    double GetSpeedUpValue() const { return speedUp_; }

    CSkillTipHolder& GetSkillTipHolder() { return tipHolder_; }

    // Set while a running skill effect names this actor, so that its end is told.
    void SetInSkillEffect(bool on) { inSkillEffect_ = on; }
    bool IsInSkillEffect() const { return inSkillEffect_; }

  private:
    std::vector<int> buffs_;
    int hurts_ = 0;
    const CBaseActor* lastAttacker_ = nullptr;
    engine::Vec2 lastHurtPosition_;
    int lastHitFeedback_ = 0;
    bool attackUp_ = false;
    double speedUp_ = 0;
    CSkillTipHolder tipHolder_;
    bool inSkillEffect_ = false;
};

}  // namespace qorex
