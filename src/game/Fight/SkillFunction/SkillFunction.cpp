// The module `Fight/SkillFunction`: skill effect strings applied to and removed from the actors
// of a fight. The shout bubble is in SkillShout.cpp; this file's load registers both.
#include "game/Fight/SkillFunction/SkillFunction.h"

#include "game/Enum/enumdata.h"
#include "game/Util/Util.h"
#include "qorex/CSkillRelease.h"
#include "qorex/CTeam.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

#include <vector>

namespace {

// Field 1 is the type; the ids are compared as text, so "01" or " 1" is no id at all.
constexpr std::string_view kAddBuff = "0";     // SKILL_EFFECT_ADDBUF: 0#buff
constexpr std::string_view kChangeProp = "1";  // SKILL_EFFECT_CHGPROP: 1#prop#value#base#perLevel
constexpr std::string_view kDamage = "2";      // SKILL_EFFECT_DAMAGE: 2
constexpr std::string_view kCure = "3";        // SKILL_EFFECT_CURE: 3#rate
constexpr std::string_view kPropAttack = "1";  // PROP_ATTACK
constexpr std::string_view kPropAttackSpeed = "2";  // PROP_ATTACKSPEED
// The full form is required although only the property and the value are read: "1#2#30" has three
// fields and changes nothing.
constexpr size_t kChangePropFields = 5;

// Empty text gives no fields at all, so a caller must check the size before reading f[0]. Other
// text gives at least one, and empty fields keep their place: "3#" gives "3" and "". The views
// point into `text` and are valid only as long as it is.
std::vector<std::string_view> fieldsOf(std::string_view text) {
    std::vector<std::string_view> fields;
    if (text.empty()) return fields;
    size_t from = 0;
    while (true) {
        const size_t at = text.find('#', from);
        fields.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    return fields;
}

// Reads f[1] unchecked, so the caller must have seen two fields. An id of zero or below adds
// nothing.
void SkillFunction_ExecuteAddBuff(qorex::CBaseActor& target,
                                  const std::vector<std::string_view>& f) {
    const int id = static_cast<int>(ToNumber(f[1]));
    if (id > 0) target.AddBuff(id);
}

// An effect without an owner plays no hit, because the hurt state is given the owner along with
// the effect's position and feedback.
void SkillFunction_ExecuteDamage(const qorex::CSkillEffect& effect, qorex::CBaseActor& target) {
    // The hit only plays: the server's report already counts the losses.
    const qorex::CBaseActor* owner = effect.GetOwner();
    if (owner) target.SetBeHurtState(owner, effect.GetPosition(), effect.GetHitFeedback());
}

// Relies on the caller's field count. "1#2#30#0#0" sets the speed-up to 30, while "1#1#30#0#0"
// raises the attack and ignores the 30. A property other than these two matches neither line.
void SkillFunction_ExecuteChgProp(qorex::CBaseActor& target,
                                  const std::vector<std::string_view>& f) {
    if (f[1] == kPropAttack) target.AddAttackUpState();
    if (f[1] == kPropAttackSpeed) target.SetSpeedUpValue(ToNumber(f[2]));
}

// The type is tested before the cast, so both must agree that the target is a team; f[1] is the
// rate handed to it.
void SkillFunction_ExecuteRevive(qorex::CBaseActor& target,
                                 const std::vector<std::string_view>& f) {
    if (target.GetType() != enActorType_Team) return;
    if (auto* team = dynamic_cast<qorex::CTeam*>(&target)) team->ReviveWarrior(ToNumber(f[1]));
}

// Mirrors SkillFunction_ExecuteChgProp: a property added there needs its undo here. The speed-up
// goes back to 0, not to an earlier value.
void SkillFunction_RemoveChgProp(qorex::CBaseActor& target,
                                 const std::vector<std::string_view>& f) {
    if (f[1] == kPropAttack) target.RemoveAttackUpState();
    if (f[1] == kPropAttackSpeed) target.SetSpeedUpValue(0);
}

// Registers through the typed names in `byname`, so name and signature come from one declaration.
void loadSkillFunction() {
    script::Registry& r = script::Registry::instance();
    r.define(byname::SkillFunction_ExecuteEffect, SkillFunction_ExecuteEffect);
    r.define(byname::SkillFunction_RemoveEffect, SkillFunction_RemoveEffect);
    r.define(byname::SkillFuction_ShowSkillInfoPage, SkillFuction_ShowSkillInfoPage);
}

script::ModuleRegistrar skillFunctionModule(
    {"Fight/SkillFunction", {}, loadSkillFunction, nullptr});

}  // namespace

void SkillFunction_ExecuteEffect(const qorex::CSkillEffect* effect, qorex::CBaseActor* target,
                                 std::string_view text) {
    if (!effect || !target) {
        script::log().warn("ExecuteEffect params has nil !!!");
        return;
    }
    const std::vector<std::string_view> f = fieldsOf(text);
    if (f.empty()) return;
    // Each test pairs the type with the number of fields its helper indexes, which is why the
    // helpers don't check again. "0" alone matches no branch and does nothing, while "2" is
    // complete by itself.
    if (f[0] == kAddBuff && f.size() >= 2) {
        SkillFunction_ExecuteAddBuff(*target, f);
    } else if (f[0] == kChangeProp && f.size() >= kChangePropFields) {
        SkillFunction_ExecuteChgProp(*target, f);
    } else if (f[0] == kDamage) {
        SkillFunction_ExecuteDamage(*effect, *target);
    } else if (f[0] == kCure && f.size() >= 2) {
        SkillFunction_ExecuteRevive(*target, f);
    }
}

void SkillFunction_RemoveEffect(const qorex::CSkillEffect* effect, qorex::CBaseActor* target,
                                std::string_view text) {
    if (!effect || !target) return;
    const std::vector<std::string_view> f = fieldsOf(text);
    // The size is tested first, so f[0] is not read when empty text has given no fields.
    if (f.size() >= kChangePropFields && f[0] == kChangeProp)
        SkillFunction_RemoveChgProp(*target, f);
}
