// Skill effects the native actors hand over by name: one effect string ("type#field#...")
// applied to a target actor, and its undo.
#pragma once

#include <string_view>

namespace qorex {
class CBaseActor;
}

// Applies the effect; a target that is not a team takes none of the team-only effects.
void SkillFunction_ExecuteEffect(std::string_view effect, const void* effectObject,
                                 qorex::CBaseActor* target);
// Undoes a property change (attack up, attack speed); other effects are not undone here.
void SkillFunction_RemoveEffect(std::string_view effect, const void* effectObject,
                                qorex::CBaseActor* target);
