// The saved mail list: the shared list mechanics over the saved box, rows by the mail's own list.
#include "game/ui/mail/Mail_Save_List.h"

#include "engine/Layout.h"
#include "game/Enum/MailConst.h"
#include "game/UISystem/UIManger.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Combat_List.h"
#include "game/ui/mail/Mail_Inbox_List.h"
#include "qorex/CMailInfo.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

void buildRow(engine::ListView* list, const engine::Layout* combatTemplate,
              qorex::stMailRecord* record, int at) {
    const int category = record->GetSubParam()->GetInt("MailType") / 100;
    mail::ListPage& owner = Mail_Save_List_Page();
    if (category == COMBAT_REPORT) {
        Mail_Combat_List_SetListItem(list, combatTemplate, record, at, true, owner);
    } else if (category == INBOX) {
        const auto* inbox =
            dynamic_cast<const engine::Layout*>(UI_GetNode(owner.page(), kMailSaveInboxRow));
        if (inbox) Mail_Inbox_List_SetListItem(list, inbox, record, at, true, owner);
    }
}

struct SaveState {
    mail::ListPage list{mail::ListPageConfig{kMailSavePage, SAVEBOX, "LC_MAIL_Mail_title3",
                                             kMailSaveMoreTemplate, kMailSaveEmpty, 17, true, false,
                                             false, buildRow, nullptr, nullptr}};
};

script::ModuleState<SaveState>& mailSaveListState() {
    static auto* s = new script::ModuleState<SaveState>();
    return *s;
}

void loadMailSaveList() {
    mailSaveListState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Mail_Save_List_OpenMailPage, Mail_Save_List_OpenMailPage);
    r.define(byname::Mail_Save_List_RefreshMailList, Mail_Save_List_RefreshMailList);
    r.define(byname::Mail_Save_List_RemoveMail, Mail_Save_List_RemoveMail);
}

script::ModuleRegistrar mailSaveListModule({"ui/Mail_Save_List", {}, loadMailSaveList, nullptr});

}  // namespace

mail::ListPage& Mail_Save_List_Page() {
    return mailSaveListState()->list;
}

void Mail_Save_List_OpenMailPage() {
    Mail_Save_List_Page().open();
    if (engine::Node* t = UI_GetNode(Mail_Save_List_Page().page(), kMailSaveInboxRow))
        t->setVisible(false);
}

void Mail_Save_List_RefreshMailList(int operation, int64_t mailId) {
    Mail_Save_List_Page().refresh(operation, mailId);
}

void Mail_Save_List_RemoveMail(int64_t mailId) {
    Mail_Save_List_Page().removeMail(mailId);
}
