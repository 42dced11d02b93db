// The president's skills. So far the least the world map needs: the skill page's openings (kept,
// for the page to come) and the skills in force by target alliance.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct RezerurSkillPageOpening {
    int x = 0, y = 0, targetKind = 0;
};
void Rezerur_SkillDonate_OpenSkillPage(int targetX, int targetY, int targetKind);
const std::vector<RezerurSkillPageOpening>& Rezerur_SkillDonate_GetOpenings();

// The skills in force on an alliance, in the royal city data's order; empty for an id of 0 or
// less.
void Rezerur_SetSkillsInForce(int allianceId, std::vector<int> skillIds);
std::vector<int> Rezerur_SkillGetBuffByAllianceId(int allianceId);

// Skill id to its small buff icon.
const std::unordered_map<int, std::string>& g_PRESIDENT_SKILL_BUFF_SMALL_SIGN();
