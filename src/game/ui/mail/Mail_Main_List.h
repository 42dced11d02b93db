// The mail store's protocol and the mail main page: paging limits and flags per category, every
// mail answer and notification filed into the account's mail container first and then handed to
// the list and report pages by name, the unread counts with the menu bar's badge, and the page
// with one row per category.
#pragma once

#include "game/names/Mail_Main_List_Names.h"

namespace engine {
class Widget;
}
namespace protocol {
class OneMail;
}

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
// The most records the store keeps of a category, the newest: the show maximum and one page more
// (the last page a list may ask for), at least 100. What a server sends past it is dropped and
// paged in again when the player asks.
int Mail_Main_List_GetKeptMax(int category);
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
