// The alliance's recruitment management: how players may join and the recruitment text, the
// pending applications, and the player search with invitations.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CProto1.pb.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

// Names the recruitment page and declares what drives it: the functions that open it and draw its
// panels, read access to its state, and the packet handlers with the names they are registered
// under. The handlers take the raw packet body and parse it themselves where they need it.
inline constexpr const char* kUnionRecruitPage = "UI/union_recruit";

void Union_Recruit_Open();
// These redraw parts of an open page and do nothing when the page does not exist.
void Union_Recruit_Manage();
void Union_Recruit_Apply();
void Union_Recruit_Invite();
void Union_Recruit_ChangePage();
void Union_Recruit_RefreshManage();

const std::vector<protocol::AllianceJoinApply>& Union_Recruit_ApplyList();
int Union_Recruit_OpenStatus();

void Union_InviteAckSuc(const std::string& body);
void Union_InviteNtf(const std::string& body);
void Union_JoinApplyAck(const std::string& body);
void Union_JoinApplyNft(const std::string& body);
void Union_SearchUserAck(const std::string& body);
void Union_DelJoinApplyNft(const std::string& body);
void Union_ManageRecruitmentAck(const std::string& body);

// Reached by name.
namespace byname {
// `inline` gives the program one object per name. Each works as a call by that name once the
// module's loader has defined it.
inline const script::Fn<void()> Union_Recruit_Open{"Union_Recruit_Open"};
inline const script::Fn<qorex::calls::PacketHandler> Union_InviteAckSuc{"Union_InviteAckSuc"};
inline const script::Fn<qorex::calls::PacketHandler> Union_InviteNtf{"Union_InviteNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Union_JoinApplyAck{"Union_JoinApplyAck"};
inline const script::Fn<qorex::calls::PacketHandler> Union_JoinApplyNft{"Union_JoinApplyNft"};
inline const script::Fn<qorex::calls::PacketHandler> Union_SearchUserAck{"Union_SearchUserAck"};
inline const script::Fn<qorex::calls::PacketHandler> Union_DelJoinApplyNft{"Union_DelJoinApplyNft"};
inline const script::Fn<qorex::calls::PacketHandler> Union_ManageRecruitmentAck{
    "Union_ManageRecruitmentAck"};
}  // namespace byname
