// The saved mail list: the shared list mechanics over the saved box, rows by the mail's own list.
#include "game/ui/mail/Mail_Save_List.h"

#include "engine/Layout.h"
#include "game/Enum/MailConst.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Combat_List.h"
#include "game/ui/mail/Mail_Inbox_List.h"
#include "qorex/CMailInfo.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

// The saved box holds inbox and combat mails: a row of each kind, drawn by the mail's own list.
enum EMailSaveRowKind { kMailSaveCombatRow, kMailSaveInboxRowKind };

// The hundreds of the mail type give its category: 803 / 100 is 8 and 101 / 100 is 1 in integer
// division.
int mailSaveRowKind(const qorex::stMailRecord& record) {
    switch (record.GetSubParam()->GetInt("MailType") / 100) {
        case COMBAT_REPORT:
            return kMailSaveCombatRow;
        case INBOX:
            return kMailSaveInboxRowKind;
        default:
            // Any other category gets -1, which has no entry in rowTemplateTags.
            return -1;
    }
}

void bindMailSaveRow(mail::ListPage& owner, engine::Widget& row, const engine::Widget& model,
                     qorex::stMailRecord& record) {
    // The kind is worked out again from the record, so the builder agrees with the template chosen
    // for the same mail. Whatever is not a combat mail is drawn as an inbox row.
    if (mailSaveRowKind(record) == kMailSaveCombatRow)
        Mail_Combat_List_BindRow(owner, row, model, record, true);
    else
        Mail_Inbox_List_BindRow(owner, row, model, record, true);
}

struct SaveState {
    // The order of rowTemplateTags follows EMailSaveRowKind: combat is 0 and inbox is 1. Changing
    // one without the other would pair a row with the wrong template.
    mail::ListPage list{mail::ListPageConfig{
        .page = kMailSavePage,
        .category = SAVEBOX,
        .titleKey = "LC_MAIL_Mail_title3",
        .moreTemplateTag = kMailSaveMoreTemplate,
        .emptyPanelTag = kMailSaveEmpty,
        .markRead = false,
        .capRows = false,
        .rowTemplateTags = {mail::kMailListRow, kMailSaveInboxRow},
        .kindOf = mailSaveRowKind,
        .bindRow = bindMailSaveRow,
    }};
};

script::ModuleState<SaveState>& mailSaveListState() {
    static auto* s = new script::ModuleState<SaveState>();
    return *s;
}

// The state is reset before the names are defined, so a call by name finds a fresh page.
void loadMailSaveList() {
    mailSaveListState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Mail_Save_List_OpenMailPage, Mail_Save_List_OpenMailPage);
    r.define(byname::Mail_Save_List_RefreshMailList, Mail_Save_List_RefreshMailList);
    r.define(byname::Mail_Save_List_RemoveMails, Mail_Save_List_RemoveMails);
}

script::ModuleRegistrar mailSaveListModule({"ui/Mail_Save_List", {}, loadMailSaveList, nullptr});

}  // namespace

mail::ListPage& Mail_Save_List_Page() {
    return mailSaveListState()->list;
}

void Mail_Save_List_OpenMailPage() {
    Mail_Save_List_Page().open();
}

// Unlike the resource list, this one lets inserts through, and the mail id tells the page which
// mail the operation concerns.
void Mail_Save_List_RefreshMailList(int operation, int64_t mailId) {
    Mail_Save_List_Page().refresh(operation, mailId);
}

void Mail_Save_List_RemoveMails(const std::vector<int64_t>& mailIds) {
    Mail_Save_List_Page().removeMails(mailIds);
}
