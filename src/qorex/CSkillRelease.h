// A skill that an actor releases in a fight, as the core plays it: the shout over the releaser
// (SkillFuction_ShowSkillInfoPage), then each target takes the skill's effect
// (SkillFunction_ExecuteEffect), undone once the effect's time has run out
// (SkillFunction_RemoveEffect). The effect text and its length are the core's own data: the
// "Effect" and "INT_Duration" columns of the skill's row (same id) of the skill-effect table.
#pragma once

#include "engine/Types.h"
#include "script/Registry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qorex {

class CActorSkillState;
class CArmy;
class CBaseActor;
class CDataRow;
class CSkillTipHolder;
class CTeam;

// Table ids the core reads here; the same values as the layer's DataFile constants.
inline constexpr int kDataFileWarriorData = 2;
inline constexpr int kDataFileSkill = 5;
inline constexpr int kDataFileSkillEffect = 6;

// One effect of a released skill, handed to the layer with its target.
class CSkillEffect {
  public:
    CSkillEffect(CBaseActor* owner, engine::Vec2 position, int hitFeedback);
    // The actor that released it; nothing once that actor is gone.
    CBaseActor* GetOwner() const { return owner_; }
    engine::Vec2 GetPosition() const { return position_; }
    int GetHitFeedback() const { return hitFeedback_; }

  private:
    friend class CSkillRelease;
    CBaseActor* owner_;
    // The owner as its skill state, taken while it lives: an actor going away is matched by this
    // pointer alone, never by converting its own.
    const CActorSkillState* ownerState_;
    engine::Vec2 position_;
    int hitFeedback_;
};

// The signatures under which the core calls the layer's skill and team functions.
namespace calls {
using SkillEffect = void(const CSkillEffect* effect, CBaseActor* target, std::string_view text);
using SkillShout = void(CSkillTipHolder* holder, CBaseActor* actor, int skillId);
using TeamShip = void(CTeam* team, const CDataRow* warriorRow);
using TeamPhysics = void(CTeam* team);
}  // namespace calls

class CSkillRelease {
  public:
    static CSkillRelease* GetInstance();

    // `releaser` shouts skill `skillId` and every target takes its effect at `nowMs` (server
    // time); the effect is undone by the first Update at or after now + its length. A skill
    // without an effect row only shouts. `hitFeedback` is passed on with each effect.
    void ReleaseSkill(CBaseActor* releaser, int skillId, const std::vector<CBaseActor*>& targets,
                      int64_t nowMs, int hitFeedback = 0);
    // Undoes the effects whose time has run out, in the order they were applied. Nothing to do
    // costs nothing.
    void Update(int64_t nowMs);
    int GetRunningEffectCount() const { return static_cast<int>(running_.size()); }

    // An actor is going: the effects on it end without undo; those it released lose their owner.
    void ForgetActor(const CActorSkillState* actor);
    void reset();

  private:
    struct Running {
        std::unique_ptr<CSkillEffect> effect;
        CBaseActor* target;
        const CActorSkillState* targetState;  // as ownerState_
        std::string text;
        int64_t endMs;
    };
    std::vector<Running> running_;
    std::vector<Running> ending_;  // being undone by Update
};

// Every frame of an army that stands in its fight (CFightSkills.cpp): the skill releases of the
// fight's report whose round has come go out, each once.
void PlayFightSkills(CArmy& army, int64_t nowMs);

}  // namespace qorex

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::SkillEffect> SkillFunction_ExecuteEffect{
    "SkillFunction_ExecuteEffect"};
inline const script::Fn<qorex::calls::SkillEffect> SkillFunction_RemoveEffect{
    "SkillFunction_RemoveEffect"};
inline const script::Fn<qorex::calls::SkillShout> SkillFuction_ShowSkillInfoPage{
    "SkillFuction_ShowSkillInfoPage"};
}  // namespace byname
