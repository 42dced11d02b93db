// The inbox list "UI/Mail_Inbox_List": the inbox mails newest first, with selection, mark-read,
// delete, the save stars and the "more" row; its row builder also draws saved inbox mails.
#pragma once

#include <cstdint>
#include <vector>

#include "script/Registry.h"

namespace engine {
class Widget;
}  // namespace engine
namespace qorex {
class stMailRecord;
}
namespace mail {
class ListPage;
}

inline constexpr const char* kMailInboxPage = "UI/Mail_Inbox_List";

// Widget tags of "UI/Mail_Inbox_List" beside the shared list tags (game/ui/mail/MailListPage.h).
enum EUIMailInboxTag {
    kMailInboxMoreTemplate = 1498,
    kMailInboxEmpty = 439,
    // Inside a row.
    kMailInboxRowSender = 264,
    kMailInboxRowTime = 539,
    kMailInboxRowTitle = 210,
    kMailInboxRowSummary = 981,
    kMailInboxRowOpen = 333,
};

mail::ListPage& Mail_Inbox_List_Page();
void Mail_Inbox_List_OpenMailPage();
void Mail_Inbox_List_RefreshMailList(int operation);
// Binds an inbox row (a copy of `model`) to `record`; the saved switch draws it for the saved
// box (no stars, the saved page's selection).
void Mail_Inbox_List_BindRow(mail::ListPage& owner, engine::Widget& row,
                             const engine::Widget& model, qorex::stMailRecord& record, bool saved);
// The rows of mails the store let go, in one pass however many.
void Mail_Inbox_List_RemoveMails(const std::vector<int64_t>& mailIds);
void Mail_Inbox_List_SignReadMail(int64_t mailId);
void Mail_Inbox_List_SaveMail(int64_t mailId, bool saved);
// The open button of a row: category, mail id and kind in its user values.
void Mail_Inbox_List_EventMailDetail(engine::Widget* open);

// Reached by name.
namespace byname {
inline const script::Fn<void()> Mail_Inbox_List_OpenMailPage{"Mail_Inbox_List_OpenMailPage"};
inline const script::Fn<void(int)> Mail_Inbox_List_RefreshMailList{
    "Mail_Inbox_List_RefreshMailList"};
inline const script::Fn<void(const std::vector<int64_t>&)> Mail_Inbox_List_RemoveMails{
    "Mail_Inbox_List_RemoveMails"};
inline const script::Fn<void(int64_t)> Mail_Inbox_List_SignReadMail{"Mail_Inbox_List_SignReadMail"};
inline const script::Fn<void(int64_t, bool)> Mail_Inbox_List_SaveMail{"Mail_Inbox_List_SaveMail"};
}  // namespace byname
