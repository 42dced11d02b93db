// The module `Rezerur/Rezerur_DonationSkill`: the president's skills, as far as the map asks.
#include "game/Rezerur/Rezerur_DonationSkill.h"

#include "script/Module.h"
#include "script/ModuleState.h"

namespace {

struct SkillState {
    std::vector<RezerurSkillPageOpening> openings;
    std::unordered_map<int, std::vector<int>> inForce;
};

script::ModuleState<SkillState>& state() {
    static auto* s = new script::ModuleState<SkillState>();
    return *s;
}

script::ModuleRegistrar registrar(
    {"Rezerur/Rezerur_DonationSkill", {}, [] { state().reset(); }, [] { state().drop(); }});

}  // namespace

void Rezerur_SkillDonate_OpenSkillPage(int targetX, int targetY, int targetKind) {
    state()->openings.push_back({targetX, targetY, targetKind});
}

const std::vector<RezerurSkillPageOpening>& Rezerur_SkillDonate_GetOpenings() {
    return state()->openings;
}

void Rezerur_SetSkillsInForce(int allianceId, std::vector<int> skillIds) {
    state()->inForce[allianceId] = std::move(skillIds);
}

std::vector<int> Rezerur_SkillGetBuffByAllianceId(int allianceId) {
    if (allianceId <= 0) return {};
    auto it = state()->inForce.find(allianceId);
    return it == state()->inForce.end() ? std::vector<int>{} : it->second;
}

const std::unordered_map<int, std::string>& g_PRESIDENT_SKILL_BUFF_SMALL_SIGN() {
    static const std::unordered_map<int, std::string> icons = {
        {2, "ui_buff_WonderSkill_small_2.png"},
        {3, "ui_buff_WonderSkill_small_3.png"},
        {5, "ui_buff_WonderSkill_small_5.png"},
        {6, "ui_buff_WonderSkill_small_6.png"},
    };
    return icons;
}
