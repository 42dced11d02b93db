// The names by which floors below the module `union/union` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/Types.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

namespace byname {
// The handles down to Union_RecruitReq are called with ordinary typed arguments; those after it
// receive packets through the common `PacketHandler` signature.
inline const script::Fn<void()> Union_MemberReq{"Union_MemberReq"};
inline const script::Fn<int()> Union_GetAllianceLogo{"Union_GetAllianceLogo"};
inline const script::Fn<void()> Union_CloseAllPage{"Union_CloseAllPage"};
// The argument is a plain int, not the 64-bit type that other headers use for army and user ids.
// Passing such an id here would narrow it.
inline const script::Fn<bool(int)> Union_IsSameAlliance{"Union_IsSameAlliance"};
inline const script::Fn<bool(int)> Union_HasPerm{"Union_HasPerm"};
inline const script::Fn<void()> Union_BaseInfo_Refresh{"Union_BaseInfo_Refresh"};
// An int and a bool convert into each other silently, so a swapped pair still compiles: (5, true)
// turned round becomes (1, true). Check the order at the call.
inline const script::Fn<void(int, bool)> Union_RecruitReq{"Union_RecruitReq"};
// The handlers from here to the end have identical types, so the compiler will not notice if one
// is registered or called in place of another.
inline const script::Fn<qorex::calls::PacketHandler> Union_MemberAck{"Union_MemberAck"};
inline const script::Fn<qorex::calls::PacketHandler> Union_Dismiss{"Union_Dismiss"};
inline const script::Fn<qorex::calls::PacketHandler> Union_Quit{"Union_Quit"};
inline const script::Fn<qorex::calls::PacketHandler> Union_QuitNtf{"Union_QuitNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Union_ModRankNtf{"Union_ModRankNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Union_ListAllianceAuthorityAck{
    "Union_ListAllianceAuthorityAck"};
inline const script::Fn<qorex::calls::PacketHandler> Union_AllianceAuthorityNtf{
    "Union_AllianceAuthorityNtf"};
// The string is the registered name, spelled exactly as it stands. A change of spelling has to be
// made in the defining module too, or the two sides no longer meet.
inline const script::Fn<qorex::calls::PacketHandler> Union_JionNtf{"Union_JionNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Union_ChangeOwnerNtf{"Union_ChangeOwnerNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Union_UpdateAllianceBriefInfo{
    "Union_UpdateAllianceBriefInfo"};
inline const script::Fn<qorex::calls::PacketHandler> Union_CreateAndJion_ListAck{
    "Union_CreateAndJion_ListAck"};
inline const script::Fn<qorex::calls::PacketHandler> Union_CreateAndJion_CreateAck{
    "Union_CreateAndJion_CreateAck"};
inline const script::Fn<qorex::calls::PacketHandler> Union_CreateAndJion_JoinAck{
    "Union_CreateAndJion_JoinAck"};
inline const script::Fn<qorex::calls::PacketHandler> Union_ListInviteAck{"Union_ListInviteAck"};
inline const script::Fn<qorex::calls::PacketHandler> Union_InviteConfirmAck{
    "Union_InviteConfirmAck"};
inline const script::Fn<qorex::calls::PacketHandler> Union_RecruitAck{"Union_RecruitAck"};
}  // namespace byname
