// The names by which floors below the module `event/event` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Widget;
}  // namespace engine

namespace byname {
// Each handle binds a call signature to the name in its string. Being `inline`, it is one object
// shared by every source file that includes the header, with no duplicate-definition error at link
// time. To rename a call, change the string here and in the module that defines it, since the
// compiler cannot compare the two.
inline const script::Fn<void()> Event_Open{"Event_Open"};
inline const script::Fn<bool()> Event_HasUnreadEvent{"Event_HasUnreadEvent"};
inline const script::Fn<void()> Event_PerClear{"Event_PerClear"};
inline const script::Fn<void()> Event_RankAll__PerClear{"Event_RankAll__PerClear"};
// A pointer to a const message lets the caller read it but not change it. The signature does not
// rule out null, so test the result before reading a field.
inline const script::Fn<const protocol::PVEEventInfo*()> Event_GetPVEEventInfo{
    "Event_GetPVEEventInfo"};
inline const script::Fn<const protocol::MonsterEventInfo*()> Event_GetMonsterEventInfo{
    "Event_GetMonsterEventInfo"};
// The handlers from here on share the one signature `PacketHandler`. Exchanging two of them would
// therefore still compile, and only the name string tells them apart.
inline const script::Fn<qorex::calls::PacketHandler> Event_ListNtf{"Event_ListNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Event_StartNtf{"Event_StartNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Event_StopNtf{"Event_StopNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Event_EventDetailAck{"Event_EventDetailAck"};
inline const script::Fn<qorex::calls::PacketHandler> Event_ReadNtf{"Event_ReadNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Event_RankListAck{"Event_RankListAck"};
inline const script::Fn<qorex::calls::PacketHandler> Event_LastListAck{"Event_LastListAck"};
inline const script::Fn<qorex::calls::PacketHandler> Event_WeekEventRankAck{
    "Event_WeekEventRankAck"};
inline const script::Fn<qorex::calls::PacketHandler> Event_PersianInvasionStatusNtf{
    "Event_PersianInvasionStatusNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Event_SearchPersianCampAck{
    "Event_SearchPersianCampAck"};
inline const script::Fn<qorex::calls::PacketHandler> Event_MonsterEventNtf{"Event_MonsterEventNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Event_PVEEventNtf{"Event_PVEEventNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Event_MonsterKillRewardNtf{
    "Event_MonsterKillRewardNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Event_MonsterHurtRewardNtf{
    "Event_MonsterHurtRewardNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Event_MonsterHurtRewardList{
    "Event_MonsterHurtRewardList"};
// Unlike the packet handlers around it, this is a getter: it takes nothing and hands back a
// read-only pointer, which also needs a null test.
inline const script::Fn<const protocol::PersianInvasionStatusNtf*()> Event_GetPersianInvasionStatus{
    "Event_GetPersianInvasionStatus"};
inline const script::Fn<void(bool)> Event_SetNeedOpenPersianMonster{
    "Event_SetNeedOpenPersianMonster"};
}  // namespace byname
