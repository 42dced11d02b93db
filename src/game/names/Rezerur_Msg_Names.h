// The names by which floors below the module `Rezerur/Rezerur_Msg` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace protocol {
// Only a pointer to MonumentDetailInfo appears below, so the declaration is enough here. A caller
// that reads the fields of the result needs the full protocol definition as well.
class MonumentDetailInfo;
class SimpleAlliance;
}  // namespace protocol

namespace byname {
// The result is a pointer to const, not a copy: the caller may read the record but not change it,
// and does not own it. The type allows null and nothing here rules it out, so test the pointer
// before using it.
inline const script::Fn<const protocol::MonumentDetailInfo*()> Rezerur_Msg_GetRezerurDetail{
    "Rezerur_Msg_GetRezerurDetail"};
// The argument is 64 bits wide and must not pass through an int on the way. Cut to 32 bits,
// 4294967297 would become 1 and the check would be made for another id.
inline const script::Fn<bool(int64_t)> Rezerur_Msg_CheckIsPresident{"Rezerur_Msg_CheckIsPresident"};
inline const script::Fn<bool(int64_t)> Rezerur_Msg_CheckCanUsePresidentSkill{
    "Rezerur_Msg_CheckCanUsePresidentSkill"};
inline const script::Fn<void()> Rezerur_Msg_SetRezerurOverallMap{
    "Rezerur_Msg_SetRezerurOverallMap"};
// The request returns nothing, so a caller cannot read an answer from the call. The name is
// spelled MOUNUMENT here but MONUMENT in the handlers below, so a search for one spelling misses
// the other.
inline const script::Fn<void()> Rezerur_Msg_ReqForMOUNUMENT_Detail{
    "Rezerur_Msg_ReqForMOUNUMENT_Detail"};
inline const script::Fn<void()> Rezerur_Msg_ReqForGOVERNMENTInfo{
    "Rezerur_Msg_ReqForGOVERNMENTInfo"};
// The timer at the royal window's end: asks for the city's state again.
inline const script::Fn<qorex::calls::TimerFired> Rezerur_Msg_TimerWindowCallback{
    "Rezerur_Msg_TimerWindowCallback"};
// The packet handlers from here on take their signature from PacketHandler, while the timer entry
// above takes its own from TimerFired, so a change to one alias does not carry over to the other
// group.
inline const script::Fn<qorex::calls::PacketHandler> Rezerur_Msg_OnMONUMENT_ACK{
    "Rezerur_Msg_OnMONUMENT_ACK"};
inline const script::Fn<qorex::calls::PacketHandler> Rezerur_Msg_OnMONUMENT_TILE_NTF{
    "Rezerur_Msg_OnMONUMENT_TILE_NTF"};
inline const script::Fn<qorex::calls::PacketHandler> Rezerur_Msg_OnMAP_NOTICE{
    "Rezerur_Msg_OnMAP_NOTICE"};
inline const script::Fn<qorex::calls::PacketHandler> Rezerur_Msg_OnMONUMENT_SKILL_LIST_ACK{
    "Rezerur_Msg_OnMONUMENT_SKILL_LIST_ACK"};
inline const script::Fn<qorex::calls::PacketHandler> Rezerur_Msg_OnGOVERNMENT_ACK{
    "Rezerur_Msg_OnGOVERNMENT_ACK"};
inline const script::Fn<qorex::calls::PacketHandler> Rezerur_Msg_OnMonumentTroopAck{
    "Rezerur_Msg_OnMonumentTroopAck"};
inline const script::Fn<qorex::calls::PacketHandler> Rezerur_Msg_OnGarrsionTroopDetail{
    "Rezerur_Msg_OnGarrsionTroopDetail"};
inline const script::Fn<qorex::calls::PacketHandler> Rezerur_Msg_OnMonumentDonatAck{
    "Rezerur_Msg_OnMonumentDonatAck"};
inline const script::Fn<qorex::calls::PacketHandler> Rezerur_Msg_OnDonateRankAck{
    "Rezerur_Msg_OnDonateRankAck"};
inline const script::Fn<qorex::calls::PacketHandler> Rezerur_Msg_OnServerAnnounceNtf{
    "Rezerur_Msg_OnServerAnnounceNtf"};
}  // namespace byname
