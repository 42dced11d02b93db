// The module `Fight/SkillFunction`: skill effect strings applied to and removed from actors.
#include "game/Fight/SkillFunction.h"

#include "game/Util.h"
#include "qorex/CTeam.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

#include <string>
#include <vector>

namespace {

// Splits an effect string at '#' and lets the first field choose what is done to a team; other
// actors are left unchanged. Both entry points are registered by name in load, and each checks its
// arguments, splits the text and casts the target before acting. The fields are views into the
// caller's text and must not outlive it. Empty fields are kept and there is at least one: "1#2##"
// gives "1", "2", "" and "", so f[0] can be read unchecked.
std::vector<std::string_view> fieldsOf(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t from = 0;
    while (true) {
        const size_t at = text.find('#', from);
        fields.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    return fields;
}

void load() {
    using Effect = void(std::string_view, const void*, qorex::CBaseActor*);
    script::Registry& r = script::Registry::instance();
    r.define<Effect>("SkillFunction_ExecuteEffect", SkillFunction_ExecuteEffect);
    r.define<Effect>("SkillFunction_RemoveEffect", SkillFunction_RemoveEffect);
}

script::ModuleRegistrar registrar({"Fight/SkillFunction", {}, load, nullptr});

}  // namespace

void SkillFunction_ExecuteEffect(std::string_view effect, const void* effectObject,
                                 qorex::CBaseActor* target) {
    if (effect.empty() || !effectObject || !target) {
        script::log().warn("ExecuteEffect params has nil !!!");
        return;
    }
    const std::vector<std::string_view> f = fieldsOf(effect);
    auto* team = dynamic_cast<qorex::CTeam*>(target);
    if (f[0] == "0" && f.size() >= 2) {
        const int id = static_cast<int>(ToNumber(f[1]));
        if (id > 0 && team) team->AddBuff(id);
    } else if (f[0] == "1" && f.size() >= 5) {
        if (!team) return;
        if (f[1] == "1") team->AddAttackUpState();
        // "1#2#30#0#0" passes 30 on as the speed-up; the last two fields are required but not
        // read.
        if (f[1] == "2") team->SetSpeedUpValue(ToNumber(f[2]));
    } else if (f[0] == "3" && f.size() >= 2) {
        if (team) team->ReviveWarrior(ToNumber(f[1]));
    }
}

void SkillFunction_RemoveEffect(std::string_view effect, const void* effectObject,
                                qorex::CBaseActor* target) {
    if (effect.empty() || !effectObject || !target) return;
    const std::vector<std::string_view> f = fieldsOf(effect);
    auto* team = dynamic_cast<qorex::CTeam*>(target);
    if (f[0] != "1" || f.size() < 5 || !team) return;
    if (f[1] == "1") team->RemoveAttackUpState();
    // Zero is set whatever value was applied, so field 2 is not needed for the undo.
    if (f[1] == "2") team->SetSpeedUpValue(0);
}
