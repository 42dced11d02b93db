// The saved mail list "UI/Mail_Save_List": the inbox and combat mails the player saved, drawn by
// their own lists' row builders without stars, with select-all, delete (which unsaves) and the
// "more" row; a newly saved mail is put in its place at once, also while the page is hidden.
#pragma once

#include <cstdint>
#include <vector>

#include "script/Registry.h"

namespace mail {
class ListPage;
}

inline constexpr const char* kMailSavePage = "UI/Mail_Save_List";

// Widget tags of "UI/Mail_Save_List" beside the shared list tags (game/ui/mail/MailListPage.h).
enum EUIMailSaveTag {
    kMailSaveEmpty = 1549,
    kMailSaveInboxRow = 1631,  // the inbox row template; the combat one is the shared 70
    kMailSaveMoreTemplate = 1118,
};

mail::ListPage& Mail_Save_List_Page();
void Mail_Save_List_OpenMailPage();
void Mail_Save_List_RefreshMailList(int operation, int64_t mailId);
// The rows of mails the store let go, in one pass however many.
void Mail_Save_List_RemoveMails(const std::vector<int64_t>& mailIds);

// Reached by name.
namespace byname {
inline const script::Fn<void()> Mail_Save_List_OpenMailPage{"Mail_Save_List_OpenMailPage"};
inline const script::Fn<void(int, int64_t)> Mail_Save_List_RefreshMailList{
    "Mail_Save_List_RefreshMailList"};
inline const script::Fn<void(const std::vector<int64_t>&)> Mail_Save_List_RemoveMails{
    "Mail_Save_List_RemoveMails"};
}  // namespace byname
