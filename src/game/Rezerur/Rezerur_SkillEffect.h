// The president's skills on the world map: the kept skill records, the questions other modules
// ask of them (castable god-penalty charge, pending strike, skills aimed at an alliance), the map
// effects of each status (target marker, the royal building's charge and focus, the falling
// strike, its scorch and burned land) and the page of pending strikes.
//
// The record list and the two effect lists are per login: logout empties the records and the
// particles, leaving the world map empties both effect lists.
#pragma once

#include "game/names/Rezerur_SkillEffect_Names.h"

namespace protocol {
class PresidentSkill;
}

inline constexpr int PRESIDENT_SKILL_GOD_PENALTY = 1;
inline constexpr int PRESIDENT_SKILL_BUFF_GATHER = 2;
inline constexpr int PRESIDENT_SKILL_BUFF_MARCHSPEEDUP = 3;
inline constexpr int PRESIDENT_SKILL_CREATE_ENEMY = 4;
inline constexpr int PRESIDENT_SKILL_BUFF_TROOPCOUNTUP = 5;
inline constexpr int PRESIDENT_SKILL_BUFF_PROPERTYUP = 6;
inline constexpr int PRESIDENT_SKILL_GOD_PENALTY_1 = 7;
inline constexpr int PRESIDENT_SKILL_GOD_PENALTY_2 = 8;

inline constexpr int EXCUTE_PRESIDENT_SKILL_BY_NOTICE = 0;
inline constexpr int EXCUTE_PRESIDENT_SKILL_BY_ENTER_MAP = 1;

inline constexpr std::string_view kGodPenaltyTarget = "UI_wangcheng_target.bin";
inline constexpr std::string_view kGodPenaltyCharge = "UI_wangcheng_charge.bin";
inline constexpr std::string_view kGodPenaltyFocus = "UI_wangcheng_Focus.bin";
inline constexpr std::string_view kGodPenaltyRelease = "UI_wangcheng_Release.bin";
inline constexpr std::string_view kGodPenaltyScorch = "godPenaltyScorch.png";
inline constexpr std::string_view kGodPenaltyInfoPage = "UI/Rezerur_GodSkillPoint";

// Skill id to its small buff icon, and to the marquee of a buff taking effect.
const std::unordered_map<int, std::string>& g_PRESIDENT_SKILL_BUFF_SMALL_SIGN();
const std::unordered_map<int, std::string>& g_PRESIDENT_SKILL_BUFF_NOTICE();

// The records: one per skill id, in order of first arrival.
void Rezerur_SkillSetPresidentSkillInfo(const protocol::PresidentSkill& skill);
void Rezerur_SkillClearPresidentSkillInfo();
void Rezerur_SkillRemovePresidentSkillInfoById(int skillId);
const std::vector<protocol::PresidentSkill>& Rezerur_SkillGetPresidentSkillInfo();

bool Rezerur_SkillIsGodPenaltySkill(int skillId);
bool Rezerur_SkillIsBuffSkill(int skillId);
// A record of that id in the normal status.
bool Rezerur_SkillGetGodPenaltySkillIdCanUse(int skillId);
// The charge to cast for skill 1: the first of 1, 7, 8 that is ready, else 1; other ids as given.
int Rezerur_SkillGetConvertSkillId(int skillId);
bool Rezerur_CheckHasProcessingGodPenaltySkill();
bool Rezerur_SkillCheckAllGodPenaltySkillReleased();
// Skill ids of the records not in the normal status aimed at the alliance (empty for 0 or less).
std::vector<int> Rezerur_SkillGetBuffByAllianceId(int allianceId);

// Effect tags: skill id x 10000 + releasing server id. Only server ids 0 to 9999 and skill ids
// whose tag fits an int have one; the tag of any other pair is 0 (none).
bool Rezerur_SkillTagFits(int skillId, int serverId);
int Rezerur_SkillEffectTag(int skillId, int serverId);
int Rezerur_SkillTagSkillId(int tag);
int Rezerur_SkillTagServerId(int tag);

void Rezerur_SkillExcuteSingleSkill(const protocol::PresidentSkill& skill, int kind);
void Rezerur_SkillExcuteAllSkill();
void Rezerur_SkillGodPenaltyAttackParticleHit(engine::ParticleSystem* effect);
void Rezerur_SkillGodPenaltyAttackParticleFinish(engine::ParticleSystem* effect);
bool Rezerur_CheckPresidentSkillParticleExist(int skillId, std::string_view file);
// The map particles this module placed, in order of creation (for the tests and the core).
struct RezerurSkillParticle {
    std::shared_ptr<engine::ParticleSystem> effect;
    int tag = 0;
    int packedTile = 0;  // y * 1024 + x, the tile clipped to the map
};
const std::vector<RezerurSkillParticle>& Rezerur_SkillGetParticles();
engine::Sprite* Rezerur_SkillGetPresidentSkillScorchEffect(int skillId, int serverId);
void Rezerur_SkillRmovePresidentSkillScorchEffect(int skillId);
size_t Rezerur_SkillGetScorchCount();
void Rezerur_SkillClearPresidentSkillParticleEffect();
void Rezerur_SkillClearPresidentSkillScorchEffect();
void Rezerur_SkillClearPresidentSkillEffect();

void Rezerur_SkillOpenGodPenaltyInfoPage();
void Rezerur_ClickGoToGodPenaltyPosition(engine::Node* sender);
