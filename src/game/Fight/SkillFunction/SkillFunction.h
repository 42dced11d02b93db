// The script side of the skills that the native army and team actors release: one effect string
// ("type#field#...") applied to a target actor and its undo, and the shout bubble over the actor
// that releases a skill. Every call stands alone: the module keeps no state.
#pragma once

#include <string_view>

namespace qorex {
class CBaseActor;
class CSkillEffect;
class CSkillTipHolder;
}  // namespace qorex

// The shout bubbles: the up one for defenders and monsters, the down one for attackers.
inline constexpr std::string_view kSkillSpeakUpPage = "UI/SkillSpeakUp";
inline constexpr std::string_view kSkillSpeakDownPage = "UI/SkillSpeakDown";
enum EUISkillSpeak {
    EUISkillSpeak_Container = 5,  // scaled in, holds the two images
    EUISkillSpeak_Face = 7,       // the skill's face icon, at its image's size
    EUISkillSpeak_Name = 9,       // an image of the skill's name, shaken once shown
};

// Applies one effect of a released skill to the target; a string with too few fields for its
// type, or an unknown type or property, does nothing.
void SkillFunction_ExecuteEffect(const qorex::CSkillEffect* effect, qorex::CBaseActor* target,
                                 std::string_view text);
// Undoes a property change (raised attack, attack speed); buffs, hits and revivals stay.
void SkillFunction_RemoveEffect(const qorex::CSkillEffect* effect, qorex::CBaseActor* target,
                                std::string_view text);

// Builds the shout bubble of `skillId` for the holder over `actor` and hands it over.
void SkillFuction_ShowSkillInfoPage(qorex::CSkillTipHolder* holder, qorex::CBaseActor* actor,
                                    int skillId);
// True when the actor's bubble goes above it: monsters, and defending armies and their teams.
bool SkillFunction_ShoutsUp(const qorex::CBaseActor& actor);
