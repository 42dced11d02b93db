// The names by which floors below the module `Rezerur/Rezerur_SkillEffect` reach it; it defines
// them. Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace protocol {
class PresidentSkill;
}  // namespace protocol
namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace byname {
inline const script::Fn<void(engine::ParticleSystem*)> Rezerur_SkillGodPenaltyAttackParticleFinish{
    "Rezerur_SkillGodPenaltyAttackParticleFinish"};
inline const script::Fn<void(engine::ParticleSystem*)> Rezerur_SkillGodPenaltyAttackParticleHit{
    "Rezerur_SkillGodPenaltyAttackParticleHit"};
inline const script::Fn<void()> Rezerur_SkillClearPresidentSkillInfo{
    "Rezerur_SkillClearPresidentSkillInfo"};
inline const script::Fn<void()> Rezerur_SkillClearPresidentSkillParticleEffect{
    "Rezerur_SkillClearPresidentSkillParticleEffect"};
inline const script::Fn<void()> Rezerur_SkillClearPresidentSkillEffect{
    "Rezerur_SkillClearPresidentSkillEffect"};
inline const script::Fn<bool()> Rezerur_CheckHasProcessingGodPenaltySkill{
    "Rezerur_CheckHasProcessingGodPenaltySkill"};
inline const script::Fn<void()> Rezerur_SkillOpenGodPenaltyInfoPage{
    "Rezerur_SkillOpenGodPenaltyInfoPage"};
inline const script::Fn<std::vector<int>(int)> Rezerur_SkillGetBuffByAllianceId{
    "Rezerur_SkillGetBuffByAllianceId"};
inline const script::Fn<std::string(int)> Rezerur_SkillGetBuffSmallSign{
    "Rezerur_SkillGetBuffSmallSign"};
}  // namespace byname
