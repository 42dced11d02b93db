// The names by which floors below the module `ui/Mail_Main_List` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
// Widget stays an incomplete type here because the entries below only pass it by pointer. A source
// file that looks inside a widget has to include the full definition itself.
class Widget;
}  // namespace engine
namespace protocol {
class OneMail;
}  // namespace protocol
namespace qorex {
class stMailInfo;
class stMailRecord;
}  // namespace qorex

namespace byname {
// Being inline, each of these objects is a single one shared by the whole program, however many
// source files include the header; a plain const at namespace scope would give every source file
// its own copy. The string repeats the identifier, but the compiler does not compare the two, so a
// rename has to change both.
inline const script::Fn<void()> Mail_Main_List_InitLimitData{"Mail_Main_List_InitLimitData"};
inline const script::Fn<void()> Mail_Main_List_ClearMailData{"Mail_Main_List_ClearMailData"};
inline const script::Fn<void()> Mail_Main_List_ClearDataForVMBug{
    "Mail_Main_List_ClearDataForVMBug"};
// The count comes back by value, so a caller holds a snapshot that does not follow later changes
// and has to call again for a fresh number.
inline const script::Fn<int()> Mail_Main_List_GetTotalUnreadCount{
    "Mail_Main_List_GetTotalUnreadCount"};
inline const script::Fn<void(int)> Mail_Main_List_ClearOnePageMailUnreadCnt{
    "Mail_Main_List_ClearOnePageMailUnreadCnt"};
inline const script::Fn<void()> Mail_Main_List_OpenMailPage{"Mail_Main_List_OpenMailPage"};
// This one takes a bool while Mail_Main_List_RefreshOpendMailList takes an int. The two types
// convert to each other implicitly in C++, so check which of the two is meant before passing a
// literal.
inline const script::Fn<void(bool)> Mail_Main_List_RefreshMailList{
    "Mail_Main_List_RefreshMailList"};
inline const script::Fn<void(int)> Mail_Main_List_OpenMailTypePage{
    "Mail_Main_List_OpenMailTypePage"};
inline const script::Fn<void(int)> Mail_Main_List_RefreshOpendMailList{
    "Mail_Main_List_RefreshOpendMailList"};
inline const script::Fn<void(engine::Widget*)> Mail_Main_List_EventGoTo{"Mail_Main_List_EventGoTo"};
inline const script::Fn<void(engine::Widget*)> Mail_Main_List_EventGetMoreMail{
    "Mail_Main_List_EventGetMoreMail"};
// From here to the end the entries share the PacketHandler signature, so its parameter list is
// changed in one place for all of them. The shared type also means that a string paired with the
// wrong identifier would still compile.
inline const script::Fn<qorex::calls::PacketHandler> Mail_Main_List_OnMailListAck{
    "Mail_Main_List_OnMailListAck"};
inline const script::Fn<qorex::calls::PacketHandler> Mail_Main_List_OnNewMailNtf{
    "Mail_Main_List_OnNewMailNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Mail_Main_List_OnUnreadMailCountNtf{
    "Mail_Main_List_OnUnreadMailCountNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Mail_Main_List_OnMailDetailAck{
    "Mail_Main_List_OnMailDetailAck"};
inline const script::Fn<qorex::calls::PacketHandler> Mail_Main_List_OnDeleteMailAck{
    "Mail_Main_List_OnDeleteMailAck"};
inline const script::Fn<qorex::calls::PacketHandler> Mail_Main_List_OnSignReadMailAck{
    "Mail_Main_List_OnSignReadMailAck"};
inline const script::Fn<qorex::calls::PacketHandler> Mail_Main_List_OnSaveMailAck{
    "Mail_Main_List_OnSaveMailAck"};
inline const script::Fn<qorex::calls::PacketHandler> Mail_Main_List_OnCreateMailAck{
    "Mail_Main_List_OnCreateMailAck"};
inline const script::Fn<qorex::calls::PacketHandler> Mail_Main_List_OnFightDetailInfoAck{
    "Mail_Main_List_OnFightDetailInfoAck"};
inline const script::Fn<qorex::calls::PacketHandler> Mail_Main_List_OnFightShareSaveAck{
    "Mail_Main_List_OnFightShareSaveAck"};
inline const script::Fn<qorex::calls::PacketHandler> Mail_Main_List_OnGetFightShareMailAck{
    "Mail_Main_List_OnGetFightShareMailAck"};
}  // namespace byname
