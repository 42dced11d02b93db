// The royal city's donations and the president's skill page: the donation counters the server
// sends, the donation page "UI/Rezerur_SkillDonate" with its three modes, and the skill page
// "UI/Rezerur_Skill" from which the president casts a skill on a tile of the world map.
#pragma once

#include "game/names/Rezerur_DonationSkill_Names.h"

#include "game/Rezerur/Rezerur_SkillEffect.h"

namespace engine {
class Widget;
}

inline constexpr std::string_view kRezerurDonatePage = "UI/Rezerur_SkillDonate";
inline constexpr std::string_view kRezerurSkillPage = "UI/Rezerur_Skill";

// Asks for the counters (MONUMENT_DONATE_REQ with 0) behind the waiting page; the answer opens
// the page.
void Rezerur_SkillDonate_OpenPage();
// The answer's opener: creates the page when it is not open, then redraws it.
void Rezerur_SkillDonate_OpenPageInner();
void Rezerur_SkillDonate_Refresh(engine::Widget* page = nullptr);
void Rezerur_SkillDonate_RefreDiamond(engine::Widget* page = nullptr);
// Donations left in a mode (its donation type counts from 1 in the server's list); 0 when the
// list or the element is missing.
int Rezerur_SkillDonate_GetDonateListTimeByMode(int donateType);
void Rezerur_SkillDonate_SetMyDonateTimes(int times);
void Rezerur_SkillDonate_SetDonatePoint(int points);
void Rezerur_SkillDonate_SetDonateLeftTimesInfo(std::vector<int> left);
int Rezerur_SkillDonate_GetDonatePoint();
int Rezerur_SkillDonate_GetMyDonateTimes();

// The skill page for a tile, with the use type the ring menu marked its button with.
void Rezerur_SkillDonate_OpenSkillPage(int tileX, int tileY, int useType);
void Rezerur_SkillDonate_RefreshSkill(engine::Widget* page = nullptr);
int Rezerur_SkillDonate_GetSelectedSkill();
