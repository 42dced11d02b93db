// The system mail list "UI/Mail_Sys_List": reward notices, newest first, each with its awards
// and, while unclaimed, a collect button that asks for the attachment.
#pragma once

#include <cstdint>
#include <string>

#include "qorex/HostCalls.h"
#include "script/Registry.h"

namespace engine {
class Widget;
}
namespace mail {
class ListPage;
}

inline constexpr const char* kMailSysPage = "UI/Mail_Sys_List";

// Widget tags of "UI/Mail_Sys_List".
enum EUIMailSysTag {
    kMailSysEmpty = 1845,
    kMailSysMoreTemplate = 1062,
    kMailSysAwardTemplate = 296,
    // Inside a mail row.
    kMailSysRowTop = 693,
    kMailSysRowTitle = 210,
    kMailSysRowTime = 299,
    kMailSysRowSubject = 300,
    kMailSysRowContent = 301,
    kMailSysRowAwardHead = 2727,
    kMailSysRowCollect = 503,
    kMailSysRowCollectLabel = 504,
    kMailSysRowAwardTitle = 303,
    kMailSysRowAwards = 382,
    kMailSysRowBack = 367,
};

mail::ListPage& Mail_Sys_List_Page();
void Mail_Sys_List_OpenPage();
void Mail_Sys_List_RefreshMailList(int operation);
void Mail_Sys_List_ClosePage();
// Sends GET_MAIL_APPEND for the collect button's mail (its 64-bit user value).
void Mail_Sys_List_EventGetReward(engine::Widget* button);
// GET_MAIL_APPEND_ACK: on success the mail is claimed, its button goes and the items show.
void Mail_Sys_List_OnMailAppendAck(const std::string& body);

// Reached by name.
namespace byname {
inline const script::Fn<void()> Mail_Sys_List_OpenPage{"Mail_Sys_List_OpenPage"};
inline const script::Fn<void(int)> Mail_Sys_List_RefreshMailList{"Mail_Sys_List_RefreshMailList"};
inline const script::Fn<qorex::calls::PacketHandler> Mail_Sys_List_OnMailAppendAck{
    "Mail_Sys_List_OnMailAppendAck"};
}  // namespace byname
