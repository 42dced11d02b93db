// The combat report list "UI/Mail_Combat_List": the combat reports newest first, each row titled
// by its kind and the player's part in it, with selection, mark-read, delete, the save stars and
// the "more" row; its row builder also draws saved reports.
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

inline constexpr const char* kMailCombatPage = "UI/Mail_Combat_List";

// Widget tags of "UI/Mail_Combat_List" beside the shared list tags (game/ui/mail/MailListPage.h).
enum EUIMailCombatTag {
    kMailCombatMoreTemplate = 1554,
    kMailCombatEmpty = 10000,
    // Inside a row.
    kMailCombatRowTitle = 264,
    kMailCombatRowTime = 539,
    kMailCombatRowPos = 210,
    kMailCombatRowOutcome = 208,
    kMailCombatRowOpen = 1586,
};

mail::ListPage& Mail_Combat_List_Page();
void Mail_Combat_List_OpenMailPage();
void Mail_Combat_List_RefreshMailList(int operation);
// Binds a combat row (a copy of `model`) to `record`; the saved switch draws it for the saved
// box.
void Mail_Combat_List_BindRow(mail::ListPage& owner, engine::Widget& row,
                              const engine::Widget& model, qorex::stMailRecord& record, bool saved);
// The rows of mails the store let go, in one pass however many.
void Mail_Combat_List_RemoveMails(const std::vector<int64_t>& mailIds);
void Mail_Combat_List_SignReadMail(int64_t mailId);
void Mail_Combat_List_SaveMail(int64_t mailId, bool saved);
void Mail_Combat_List_EventMailDetail(engine::Widget* open);

// Reached by name.
namespace byname {
inline const script::Fn<void()> Mail_Combat_List_OpenMailPage{"Mail_Combat_List_OpenMailPage"};
inline const script::Fn<void(int)> Mail_Combat_List_RefreshMailList{
    "Mail_Combat_List_RefreshMailList"};
inline const script::Fn<void(const std::vector<int64_t>&)> Mail_Combat_List_RemoveMails{
    "Mail_Combat_List_RemoveMails"};
inline const script::Fn<void(int64_t)> Mail_Combat_List_SignReadMail{
    "Mail_Combat_List_SignReadMail"};
inline const script::Fn<void(int64_t, bool)> Mail_Combat_List_SaveMail{"Mail_Combat_List_SaveMail"};
}  // namespace byname
