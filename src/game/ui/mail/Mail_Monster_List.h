// The monster report list "UI/Mail_Monster_List": one card per rebel scout or kill report,
// newest first, with the troops found or the players' damage shares and the rewards.
#pragma once

#include <cstdint>

#include "script/Registry.h"

namespace mail {
class ListPage;
}

inline constexpr const char* kMailMonsterPage = "UI/Mail_Monster_List";

// Widget tags of "UI/Mail_Monster_List".
enum EUIMailMonsterTag {
    kMailMonsterEmpty = 1259,
    kMailMonsterScoutCard = 475,
    kMailMonsterKillCard = 70,
    kMailMonsterTroopTitle = 132,  // name 483, number 425
    kMailMonsterTroopTitleName = 483,
    kMailMonsterTroopTitleNumber = 425,
    kMailMonsterTroopPair = 489,
    kMailMonsterNoInfo = 1168,  // label 1275
    kMailMonsterNoInfoText = 1275,
    kMailMonsterMember = 137,  // name 639, role 82, damage 83
    kMailMonsterMemberName = 639,
    kMailMonsterMemberRole = 82,
    kMailMonsterMemberDamage = 83,
    kMailMonsterRewardHead = 84,  // label 86
    kMailMonsterRewardHeadText = 86,
    kMailMonsterNotKilled = 89,  // label 91
    kMailMonsterNotKilledText = 91,
    kMailMonsterRewardPair = 296,
    kMailMonsterMoreTemplate = 1386,
    // Inside a scout card.
    kMailMonsterScoutHeader = 352,
    kMailMonsterScoutTitle = 478,
    kMailMonsterScoutTime = 479,
    kMailMonsterScoutDesc = 480,
    kMailMonsterScoutPos = 481,
    kMailMonsterScoutGoTo = 496,
    kMailMonsterScoutTroops = 498,
    kMailMonsterScoutBack = 476,
    // Inside a kill card.
    kMailMonsterKillHeader = 777,
    kMailMonsterKillTitle = 210,
    kMailMonsterKillTime = 299,
    kMailMonsterKillDesc = 300,
    kMailMonsterKillPos = 301,
    kMailMonsterKillGoTo = 503,
    kMailMonsterKillMembersHead = 303,
    kMailMonsterKillDamageHead = 186,
    kMailMonsterKillList = 135,
    kMailMonsterKillBack = 367,
};

mail::ListPage& Mail_Monster_List_Page();
void Mail_Monster_List_OpenPage();
void Mail_Monster_List_RefreshMailList(int operation);
void Mail_Monster_List_ClosePage();
// A member's damage share in whole per cent, rounded down; 0 when the monster had no health.
int64_t Mail_Monster_List_DamagePercent(int64_t killedHp, int64_t maxHp);

// Reached by name.
namespace byname {
inline const script::Fn<void()> Mail_Monster_List_OpenPage{"Mail_Monster_List_OpenPage"};
inline const script::Fn<void(int)> Mail_Monster_List_RefreshMailList{
    "Mail_Monster_List_RefreshMailList"};
}  // namespace byname
