// The mail store's protocol and the mail main page: paging limits and flags per category, every
// mail answer and notification filed into the account's mail container first and then handed to
// the list and report pages by name, the unread counts with the menu bar's badge, and the page
// with one row per category.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "qorex/HostCalls.h"
#include "script/Registry.h"

namespace engine {
class Widget;
}
namespace protocol {
class OneMail;
}
namespace qorex {
class stMailInfo;
class stMailRecord;
}  // namespace qorex

// List operation codes passed to every list page's refresh.
inline constexpr int g_Mail_Main_List_optCreate = 1;
inline constexpr int g_Mail_Main_List_optNewIn = 2;
inline constexpr int g_Mail_Main_List_optMore = 3;
inline constexpr int g_Mail_Main_List_optInsert = 4;

inline constexpr const char* kMailMainPage = "UI/Mail_Main_List";

// Widget tags of "UI/Mail_Main_List".
enum EUIMailMainTag {
    kMailMainTitle = 1111,
    kMailMainSaveBox = 72,  // the saved-box button
    kMailMainList = 1620,
    kMailMainHeading = 263,  // heading row template; its text 264
    kMailMainHeadingText = 264,
    kMailMainRow = 70,  // category row template
    kMailMainRowIcon = 71,
    kMailMainRowName = 210,
    kMailMainRowBadge = 72,
    kMailMainRowCount = 208,
    kMailMainRowOpen = 75,
};

// The account's mail container, or nullptr without account data.
qorex::stMailInfo* Mail_GetMailInfo();

// Paging: the row count at which a list stops offering "more", the page size, and whether the
// category may hold older mail on the server.
int Mail_Main_List_GetShowMax(int category);
int Mail_Main_List_GetInitShowNum(int category);
bool Mail_Main_List_GetHasMore(int category);
bool Mail_Main_List_GetFetched(int category);

void Mail_Main_List_InitLimitData();
void Mail_Main_List_ClearMailData();
void Mail_Main_List_ClearDataForVMBug();
// The detail cache key of a shared report (by its replay id): distinct from every mail id, so a
// replay id equal to one of the player's own mails never opens the other. 0 for no replay id.
int64_t Mail_Main_List_ReplayCacheKey(int64_t replayId);
int Mail_Main_List_GetTotalUnreadCount();
void Mail_Main_List_ClearOnePageMailUnreadCnt(int category);

// The row record of `subType` (COMBAT_REPORT, INBOX) or, without one, the full record of the
// mail's kind; nothing for a mail that is dropped.
std::unique_ptr<qorex::stMailRecord> Mail_Main_List_SetOneMailData(const protocol::OneMail& mail,
                                                                   int subType);
std::unique_ptr<qorex::stMailRecord> Mail_Main_List_SetOneMailData(const protocol::OneMail& mail);

// Sends GET_MAIL_LIST_REQ after the category's oldest held mail.
void Mail_Main_List_RequestPage(int category);
// The "more" button's handler: its integer user value is the category.
void Mail_Main_List_EventGetMoreMail(engine::Widget* sender);
// A coordinates button: x in its integer, y in its 64-bit user value.
void Mail_Main_List_EventGoTo(engine::Widget* sender);

// The page.
void Mail_Main_List_OpenMailPage();
void Mail_Main_List_RefreshMailList(bool isCreate);
void Mail_Main_List_OpenMailTypePage(int category);
bool Mail_Main_List_IsPageOpened(int category);
void Mail_Main_List_OpenPageByType(int category);
void Mail_Main_List_RefreshOpendMailList(int operation);

// Handlers (body bytes).
void Mail_Main_List_OnMailListAck(const std::string& body);
void Mail_Main_List_OnNewMailNtf(const std::string& body);
void Mail_Main_List_OnUnreadMailCountNtf(const std::string& body);
void Mail_Main_List_OnMailDetailAck(const std::string& body);
void Mail_Main_List_OnDeleteMailAck(const std::string& body);
void Mail_Main_List_OnSignReadMailAck(const std::string& body);
void Mail_Main_List_OnSaveMailAck(const std::string& body);
void Mail_Main_List_OnCreateMailAck(const std::string& body);
void Mail_Main_List_OnFightDetailInfoAck(const std::string& body);
void Mail_Main_List_OnFightShareSaveAck(const std::string& body);
void Mail_Main_List_OnGetFightShareMailAck(const std::string& body);

// Reached by name.
namespace byname {
inline const script::Fn<void()> Mail_Main_List_InitLimitData{"Mail_Main_List_InitLimitData"};
inline const script::Fn<void()> Mail_Main_List_ClearMailData{"Mail_Main_List_ClearMailData"};
inline const script::Fn<void()> Mail_Main_List_ClearDataForVMBug{
    "Mail_Main_List_ClearDataForVMBug"};
inline const script::Fn<int()> Mail_Main_List_GetTotalUnreadCount{
    "Mail_Main_List_GetTotalUnreadCount"};
inline const script::Fn<void(int)> Mail_Main_List_ClearOnePageMailUnreadCnt{
    "Mail_Main_List_ClearOnePageMailUnreadCnt"};
inline const script::Fn<void()> Mail_Main_List_OpenMailPage{"Mail_Main_List_OpenMailPage"};
inline const script::Fn<void(bool)> Mail_Main_List_RefreshMailList{
    "Mail_Main_List_RefreshMailList"};
inline const script::Fn<void(int)> Mail_Main_List_OpenMailTypePage{
    "Mail_Main_List_OpenMailTypePage"};
inline const script::Fn<void(int)> Mail_Main_List_RefreshOpendMailList{
    "Mail_Main_List_RefreshOpendMailList"};
inline const script::Fn<void(engine::Widget*)> Mail_Main_List_EventGoTo{"Mail_Main_List_EventGoTo"};
inline const script::Fn<void(engine::Widget*)> Mail_Main_List_EventGetMoreMail{
    "Mail_Main_List_EventGetMoreMail"};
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
