// The names by which floors below the module `union/union_rally` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Node;
class ListView;
class Widget;
}  // namespace engine

namespace byname {
inline const script::Fn<void()> Union_GuildWar{"Union_GuildWar"};
inline const script::Fn<void()> union_rally_RALLY_LIST_REQ{"union_rally_RALLY_LIST_REQ"};
inline const script::Fn<void()> union_OpenUnionGarrisonPage{"union_OpenUnionGarrisonPage"};
inline const script::Fn<void(const protocol::RallyInfo&)> union_rally_refresh_RallyInfoItem{
    "union_rally_refresh_RallyInfoItem"};
inline const script::Fn<qorex::calls::PacketHandler> union_rally_RALLY_LIST_ACK{
    "union_rally_RALLY_LIST_ACK"};
inline const script::Fn<qorex::calls::PacketHandler> union_rally_RALLY_ALERT_NTF{
    "union_rally_RALLY_ALERT_NTF"};
inline const script::Fn<qorex::calls::PacketHandler> union_rally_RALLY_DEFENCE_ALERT_NTF{
    "union_rally_RALLY_DEFENCE_ALERT_NTF"};
inline const script::Fn<qorex::calls::PacketHandler> union_rally_GetTroopsAck{
    "union_rally_GetTroopsAck"};
inline const script::Fn<qorex::calls::PacketHandler> union_OnREINFORCE_NTF{"union_OnREINFORCE_NTF"};
inline const script::Fn<void(int64_t)> union_Rally_RecallTroopByRallyUserId{
    "union_Rally_RecallTroopByRallyUserId"};
}  // namespace byname
