// The common combat report page.
#include "game/ui/mail/Mail_Combat_List_Detail_Common.h"

#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Scout.h"
#include "qorex/CMailInfo.h"
#include "script/Module.h"
#include "script/Registry.h"

namespace {

// Opens the common combat report page on a clone of the scout layout's block. The function is
// reached by name, gets page and record together from mail::OpenReportPage, fills the block's
// header, fixed headings and template texts, and then adds the block to the list. Closing goes
// through the shared mail::CloseReportPage.
void loadMailCombatListDetailCommon() {
    script::Registry::instance().define(byname::Mail_Combat_List_Detail_Common_OpenPage,
                                        Mail_Combat_List_Detail_Common_OpenPage);
}

script::ModuleRegistrar mailCombatListDetailCommonModule(
    {"ui/Mail_Combat_List_Detail_Common", {}, loadMailCombatListDetailCommon, nullptr});

}  // namespace

void Mail_Combat_List_Detail_Common_OpenPage(int64_t mailId) {
    qorex::stMailRecord* r = nullptr;
    engine::Widget* page = mail::OpenReportPage(mailId, &r);
    // The record pointer is filled by OpenReportPage and is used only once a page has come back.
    if (!page) return;
    // The block in the layout serves as a template: the texts go into a clone, and a missing
    // template or list ends the call before any text is written.
    std::shared_ptr<engine::Layout> item = UI_GetCloneLayout(
        dynamic_cast<const engine::Layout*>(UI_GetNode(page, kMailScoutBlockItem)));
    engine::ListView* list = UI_GetListView(page, kMailScoutList);
    if (!item || !list) return;
    mail::FillReportHeader(item.get(), *r, kMailBlockTime, kMailBlockPos, kMailBlockGoTo);
    UI_SetTextByTag(item.get(), kMailBlockHeading, GetGameTextChar("LC_MAIL_Mail_investigation_1"));
    UI_SetTextByTag(item.get(), kMailBlockDesc, GetGameTextChar("LC_MAIL_Mail_Divine_text_1"));
    // Parameters are plain values, never looked up as text keys.
    const std::string title =
        mail::TemplateText(r->GetSubParam()->GetChar("Title"), *r->GetTitlePara());
    UI_SetTextByTag(item.get(), kMailBlockTitle, title);
    UI_SetTextByTag(page, kMailScoutTitle, title);
    UI_SetTextByTag(item.get(), kMailBlockInfo,
                    mail::TemplateText(r->GetSubParam()->GetChar("Content"), *r->GetContentPara()));
    list->pushBackCustomItem(item);
}

void Mail_Combat_List_Detail_Common_ClosePage() {
    mail::CloseReportPage();
}
