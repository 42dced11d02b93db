// The alliance module `union/union`: the player's alliance record, members and permissions, the
// membership notices, and the pages built on them (main and manage pages, members, member window,
// permissions, alliance mail, create and join, invitations, the recruitment card).
#pragma once

#include "game/names/union_Names.h"

namespace engine {
class Node;
}

// Pages of the module.
inline constexpr const char* kUnionMainPage = "UI/union_build";
inline constexpr const char* kUnionManagePage = "UI/union_control";
inline constexpr const char* kUnionMemberListPage = "UI/union_member_list";
inline constexpr const char* kUnionMemberWindowPage = "UI/union_member_window";
inline constexpr const char* kUnionMemberOptionPage = "UI/union_member_option";
inline constexpr const char* kUnionMailPage = "UI/union_mail";
inline constexpr const char* kUnionJoinPage = "UI/union_join";
inline constexpr const char* kUnionJoinAwardPage = "UI/union_join_award";
inline constexpr const char* kUnionInvitePage = "UI/union_invite";

// ---------------------------------------------------------------------------------------------
// The model. The records stay protocol messages so that a field's presence survives.

// g_SimpleAllianceInfo: the login's summary of the player's alliance.
protocol::SimpleAlliance& Union_SimpleInfo();
// g_AllianceInfo: the full record, empty until a member or create answer.
protocol::AllianceBriefInfo& Union_Info();
// g_AllianceMembers: rank then power, descending, after each member answer.
std::vector<protocol::AllianceMember>& Union_Members_List();
// g_AllianceAuthorityList: rank -> the permissions that may be granted to that rank.
std::map<int, std::vector<protocol::AuthorityInfo>>& Union_AuthorityList();
// The player's own rank as last derived (1 when not in the list).
int Union_SelfRank();

// The AllianceID of the player's alliance summary; 0 without an alliance.
int Union_GetMyAllianceID();
// True while the player is in an alliance (summary id present and above 0).
bool Union_InAlliance();

// b before a in the member order: higher rank first, then higher power.
bool Union_MemberComps(const protocol::AllianceMember& b, const protocol::AllianceMember& a);

bool Union_HasPerm(int permission);
bool Union_HasPermRelativeToUser(int permission, int64_t userId);
// Derives the player's permissions and rank; the owner then asks for the authority lists.
void Union_InitPermisson();
void Union_NotAccess();
// ALLIANCE_MEMBER_REQ; its answer opens the main page unless `notOpen` is true.
void Union_MemberReq(std::optional<bool> notOpen = std::nullopt);
bool Union_IsSameAlliance(int allianceId);
// Id, abbreviation and name of the player's alliance; 0, "" and "" without one.
std::tuple<int, std::string, std::string> Union_GetIDAbbrName();
int Union_GetAllianceLogo();
// The colour of a god (1 Apollo, 2 Ares, 3 Athena); god 1's for any other id.
engine::Color4B Union_GetGodColorByGodID(int godId);
// When the alliance main page is open, closes every page of the UI layer (persistent pages stay).
void Union_CloseAllPage();
bool Union_IsOwner();

void Union_Leave();
void Union_Disband();
void Union_Transfer();
void Union_SendTransfer(int64_t newOwner);
void Union_sendLeaveMsg();
void Union_sendDisbandMsg();

// Answer and notice handlers.
void Union_MemberAck(const std::string& body);
void Union_Dismiss(const std::string& body);
void Union_Quit(const std::string& body);
void Union_QuitNtf(const std::string& body);
void Union_ModRankNtf(const std::string& body);
void Union_ListAllianceAuthorityAck(const std::string& body);
void Union_AllianceAuthorityNtf(const std::string& body);
void Union_JionNtf(const std::string& body);
void Union_ChangeOwnerNtf(const std::string& body);
void Union_UpdateAllianceBriefInfo(const std::string& body);

// ---------------------------------------------------------------------------------------------
// Main and manage pages, the shared header panel.

void Union_BaseInfo_Open(const protocol::AllianceBriefInfo& record);
void Union_BaseInfo_Refresh(const protocol::AllianceBriefInfo& record);
void Union_SetInfoPanel(engine::Node* panel, const protocol::AllianceBriefInfo& record,
                        std::function<void()> close);
void Union_SetRecuitInfoPanel(engine::Node* panel, const protocol::RecruitInfo& record,
                              std::function<void()> close);
void Union_Manage(const protocol::AllianceBriefInfo& record);
void Union_Manage_Refresh(const protocol::AllianceBriefInfo& record);
// "(" abbreviation ")" name.
std::string Union_AbbrName(const std::string& abbr, const std::string& name);
std::string Union_LogoImage(int logo);

// ---------------------------------------------------------------------------------------------
// Members, member window, permissions, alliance mail.

void Union_Members(bool transfer);
void Union_Members_Refresh();
void Union_MemberWindow(const protocol::AllianceMember& member);
void Union_Opiton(const protocol::AllianceMember& member);
void Union_Kick(int64_t userId);
void Union_MailAll(const protocol::AllianceBriefInfo& record);

// ---------------------------------------------------------------------------------------------
// Create and join, invitations, the recruitment card.

// The list's order: b before a. A strict weak order (own god first, then open with a free slot,
// then free slots descending, then id), applied with a stable sort.
bool Union_Comps(const protocol::AllianceBriefInfo& b, const protocol::AllianceBriefInfo& a,
                 int godId);
std::vector<protocol::AllianceBriefInfo> Union_GetRecommendList();
void Union_CreateAndJion_Recommend();
void Union_CreateAndJion_Open();
void Union_CreateAndJion_ChangeTab();
void Union_CreateAndJion_Join();
void Union_CreateAndJion_Invite();
void Union_CreateAndJion_ListAck(const std::string& body);
void Union_CreateAndJion_CreateAck(const std::string& body);
void Union_CreateAndJion_JoinAck(const std::string& body);
void Union_ListInviteAck(const std::string& body);
void Union_InviteConfirmAck(const std::string& body);
const std::vector<protocol::AllianceBriefInfo>& Union_JoinList();
const std::optional<std::vector<protocol::AllianceInviteNtfInfo>>& Union_InviteList();
// Set by the chat page before its list request: the answer then only shows the recommendation.
bool& g_CallRecAllianceListForChat();
// Replaces the random source of the create request: (lowest, highest) -> a whole number in it.
void Union_SetRandomSource(std::function<int(int, int)> source);

void Union_RecruitReq(int allianceId, bool invite = false);
void Union_RecruitAck(const std::string& body);
void Union_RecruitOpen(const protocol::AllianceRecruitInfo& info);
