// The module `union/union_rally`: the alliance war page (rallies led by and aimed at members,
// single attacks by and on members, temple occupations by and against the alliance) with its
// join, reinforce and view buttons and the two rally alerts; the rally detail page with the
// arrived and marching groups; the city's allied garrison from REINFORCE_NTF; the recalls.
#pragma once

#include "game/names/union_rally_Names.h"

inline constexpr const char* kUnionRallyListPage = "UI/rally_list";
inline constexpr const char* kUnionRallyDetailPage = "UI/rally_detail";
inline constexpr const char* kUnionGarrisonPage = "UI/union_garrison";

// The first tag of a detail or garrison row; a row's tag is this plus its 1-based place.
inline constexpr int kUnionRallyRowTagBase = 77777;

enum EUIRallyList {
    EUIRallyList_List = 108,
    EUIRallyList_Row = 44,
    EUIRallyList_NoWar = 4050,
    // In a row.
    EUIRallyList_LeftIcon = 909,
    EUIRallyList_LeftName = 111,
    EUIRallyList_LeftPos = 273,
    EUIRallyList_MyTroops = 910,
    EUIRallyList_Remain = 232,
    EUIRallyList_RightName = 1146,
    EUIRallyList_RightIcon = 1147,
    EUIRallyList_RightPos = 1149,
    EUIRallyList_Bar = 1130,
    EUIRallyList_BarBg = 230,
    EUIRallyList_Caption = 1140,
    EUIRallyList_Countdown = 231,  // 64-bit user data: the refresh key
    EUIRallyList_Action = 145,
    EUIRallyList_ActionFace = 217,  // integer user data: the army to follow
    EUIRallyList_AttackMark = 1148,
    EUIRallyList_DefenceMark = 218,
};

enum EUIRallyGroups {
    EUIRallyGroups_List = 94,
    EUIRallyGroups_Row = 372,   // the template; inside a row 372 is its bar
    EUIRallyGroups_Line = 250,  // troop line: cells 1 to 4 with picture 1, badge 2, count 3
    EUIRallyGroups_Name = 374,
    EUIRallyGroups_Count = 3740,
    EUIRallyGroups_Arrow = 283,
    EUIRallyGroups_Folded = 254,
    EUIRallyGroups_Caption = 3730,
    EUIRallyGroups_Countdown = 2590,
    EUIRallyGroups_Recall = 1560,
    EUIRallyGroups_RecallFace = 1562,
    EUIRallyGroups_Unfold = 617,
    EUIRallyGroups_SendHome = 618,
    EUIRallyGroups_Power = 619,
    EUIRallyGroups_NoGarrison = 1153,
};

// The row kinds of the war page, in the page's order.
enum class RallyRowKind { Rally, BeRallyed, Attack, Defence, Occupying, BeOccupied };

// The main page's war entry.
void Union_GuildWar();
void union_rally_RALLY_LIST_REQ();
void union_rally_CloseRallyListPage();
void union_rally_RALLY_LIST_ACK(const std::string& body);
void union_rally_refresh_RallyInfoItem(const protocol::RallyInfo& rally);
void union_rally_RALLY_ALERT_NTF(const std::string& body);
void union_rally_RALLY_DEFENCE_ALERT_NTF(const std::string& body);
void union_rally_EventTimeEnd(const engine::Node* countdown);

void union_rally_GetTroopsAck(const std::string& body);
void union_rally_Detail_Open(const protocol::RallyTroopInfo& info);
void union_rally_Detail_Refresh(const protocol::RallyTroopInfo& info);
// RALLY_RECALL_GROUP_REQ for the leader's rally; ids of 0 or less are ignored.
void union_Rally_RecallTroopByRallyUserId(int64_t rallyUserId);
void union_OpenUnionGarrisonPage();
void union_RefreshGarrisonInfo();
void union_OnREINFORCE_NTF(const std::string& body);
bool Union_ReinforceTroopPowerCompare(const protocol::TroopGroup* first,
                                      const protocol::TroopGroup* second);
// The sum over the group's troops of power × count; a kind without a troop row adds nothing.
int64_t Union_TroopGroupPower(const protocol::TroopGroup& group);
// g_ReinForceTroopGroups and g_ReinForceMarchNtfInfo, emptied at logout.
const std::vector<protocol::TroopGroup>& Union_ReinforceGroups();
size_t Union_ReinforceMarchCount();
