// The state of the module `union/union`, one struct replaced whole when the module loads.
#pragma once

#include "script/ModuleState.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace game::union_ {

struct State {
    protocol::AllianceBriefInfo info;                               // g_AllianceInfo
    std::vector<protocol::AllianceMember> members;                  // g_AllianceMembers
    std::map<int, std::vector<protocol::AuthorityInfo>> authority;  // g_AllianceAuthorityList
    std::optional<std::vector<int>> selfPermissions;                // m_selfPermissions
    int selfRank = 1;                                               // m_selfRank
    bool openBasePage = false;                                      // m_isOpenBasePage
    bool transferLeader = false;                                    // m_isTransferLeader

    std::vector<protocol::AllianceBriefInfo> joinList;                       // m_unionJionList
    int selectIndex = 2;                                                     // m_selectIndex
    bool notOpenRecommend = false;                                           // m_notOpenRecommond
    std::optional<std::vector<protocol::AllianceInviteNtfInfo>> inviteList;  // m_inviteList
    bool callRecForChat = false;          // g_CallRecAllianceListForChat
    bool inviteRecruit = false;           // m_isInviteRecruit
    std::function<int(int, int)> random;  // the create request's random source
};

script::ModuleState<State>& unionState();

// The player's own user id and god.
int64_t myId();
int myGod();

}  // namespace game::union_
