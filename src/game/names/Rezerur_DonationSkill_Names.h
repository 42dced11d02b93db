// The names by which floors below the module `Rezerur/Rezerur_DonationSkill` reach it; it defines
// them. Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Widget;
}  // namespace engine

namespace byname {
inline const script::Fn<void()> Rezerur_SkillDonate_RefreDiamond{
    "Rezerur_SkillDonate_RefreDiamond"};
inline const script::Fn<void()> Rezerur_SkillDonate_OpenPage{"Rezerur_SkillDonate_OpenPage"};
inline const script::Fn<void(int, int, int)> Rezerur_SkillDonate_OpenSkillPage{
    "Rezerur_SkillDonate_OpenSkillPage"};
}  // namespace byname
