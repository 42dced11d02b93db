// The inbox list: the shared list mechanics with the inbox's rows.
#include "game/ui/mail/Mail_Inbox_List.h"

#include "CProto1.pb.h"
#include "engine/Layout.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MailConst.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Inbox_List_Detail.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "qorex/CMailInfo.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>

namespace {

void sendSave(int64_t id, bool save) {
    protocol::SaveMailReqInfo req;
    req.set_subtype(INBOX);
    req.set_mailid(id);
    req.set_action(save);
    Packet_Full(SAVE_MAIL_REQ, req);
}

struct InboxState {
    mail::ListPage list{mail::ListPageConfig{
        .page = kMailInboxPage,
        .category = INBOX,
        .titleKey = "LC_MAIL_Mail_title1",
        .moreTemplateTag = kMailInboxMoreTemplate,
        .emptyPanelTag = kMailInboxEmpty,
        .bindRow =
            [](mail::ListPage& owner, engine::Widget& row, const engine::Widget& model,
               qorex::stMailRecord& record) {
                Mail_Inbox_List_BindRow(owner, row, model, record, false);
            },
    }};
};

script::ModuleState<InboxState>& mailInboxListState() {
    static auto* s = new script::ModuleState<InboxState>();
    return *s;
}

void loadMailInboxList() {
    mailInboxListState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Mail_Inbox_List_OpenMailPage, Mail_Inbox_List_OpenMailPage);
    r.define(byname::Mail_Inbox_List_RefreshMailList, Mail_Inbox_List_RefreshMailList);
    r.define(byname::Mail_Inbox_List_RemoveMails, Mail_Inbox_List_RemoveMails);
    r.define(byname::Mail_Inbox_List_SignReadMail, Mail_Inbox_List_SignReadMail);
    r.define(byname::Mail_Inbox_List_SaveMail, Mail_Inbox_List_SaveMail);
}

script::ModuleRegistrar mailInboxListModule({"ui/Mail_Inbox_List", {}, loadMailInboxList, nullptr});

}  // namespace

mail::ListPage& Mail_Inbox_List_Page() {
    return mailInboxListState()->list;
}

void Mail_Inbox_List_OpenMailPage() {
    Mail_Inbox_List_Page().open();
}

void Mail_Inbox_List_RefreshMailList(int operation) {
    Mail_Inbox_List_Page().refresh(operation);
}

void Mail_Inbox_List_RemoveMails(const std::vector<int64_t>& mailIds) {
    Mail_Inbox_List_Page().removeMails(mailIds);
}

void Mail_Inbox_List_SignReadMail(int64_t mailId) {
    Mail_Inbox_List_Page().signRead(mailId);
}

void Mail_Inbox_List_SaveMail(int64_t mailId, bool) {
    // The store holds the saved mark already; the row shows it.
    Mail_Inbox_List_Page().showSaved(mailId);
}

namespace {

// A text on the row's one line: its line breaks read as blanks (a mail written in paragraphs),
// cut to the length the player's language gives the row.
std::string rowLine(std::string_view text) {
    std::string flat(text);
    std::replace_if(
        flat.begin(), flat.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return ShortenStringByClientLanguage(flat,
                                         g_UserOption_language_ShortenUIType_MailInboxAndCombat);
}

// A title on its line, marked as cut when it is.
std::string rowTitle(std::string_view title) {
    std::string line = rowLine(title);
    return line.size() < title.size() ? line + "..." : line;
}

}  // namespace

void Mail_Inbox_List_BindRow(mail::ListPage& owner, engine::Widget& row,
                             const engine::Widget& model, qorex::stMailRecord& record, bool saved) {
    mail::BindMailRow(owner, row, model, record, kMailInboxRowOpen, saved, sendSave,
                      Mail_Inbox_List_EventMailDetail, {kMailInboxRowSender, kMailInboxRowTime},
                      {kMailInboxRowTitle, kMailInboxRowSummary});
    const qorex::QXProperty* b = record.GetSubParam();
    std::string sender, title, summary;
    if (b->GetBoolean("IsTable")) {
        sender = GetGameTextChar(b->GetChar("SenderName"));
        title = mail::TemplateText(b->GetChar("Title"), *record.GetTitlePara());
        summary =
            rowLine(mail::TemplateText(b->GetChar("Content"), *record.GetContentPara())) + "...";
    } else {
        sender = mail::PlayerName(b->GetChar("SenderAbbr"), b->GetChar("SenderName"), false);
        title = b->GetChar("Title");
        // Cut as a template mail's is: a player's or president's whole text on the row's one
        // line would run past the row.
        summary = rowLine(b->GetChar("Content")) + "...";
    }
    UI_SetTextByTag(&row, kMailInboxRowSender, sender);
    // A title of the length a mail may have (60 characters) runs past the row's save star.
    UI_SetTextByTag(&row, kMailInboxRowTitle, rowTitle(title));
    UI_SetTextByTag(&row, kMailInboxRowSummary, summary);
    UI_SetTextByTag(&row, kMailInboxRowTime, mail::MailTimeText(b->GetInt64("CreateTime")));
}

void Mail_Inbox_List_EventMailDetail(engine::Widget* open) {
    qorex::stMailInfo* store = Mail_GetMailInfo();
    if (!open || !store) return;
    const int category = open->getUserInt();
    const int64_t id = open->getUserInt64();
    const int kind = static_cast<int>(ToNumber(open->getName()));
    if (!store->GetMailDetailInfo(id)) {
        protocol::ReadMailReqInfo req;
        req.set_mailid(id);
        req.set_subtype(category);
        Packet_Full(READ_MAIL_REQ, req);
        return;
    }
    if (kind == INBOX_RECIVED_PRES || kind == INBOX_SYSTEM_MAIL)
        byname::Mail_Inbox_List_Detail_OpenPage(id, category);
}
