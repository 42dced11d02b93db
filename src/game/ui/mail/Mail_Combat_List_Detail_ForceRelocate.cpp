// The forced-relocation report page.
#include "game/ui/mail/Mail_Combat_List_Detail_ForceRelocate.h"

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

// Only the opening function is registered by name; closing is an ordinary C++ call.
void loadMailCombatListDetailForceRelocate() {
    script::Registry::instance().define(byname::Mail_Combat_List_Detail_ForceRelocate_OpenPage,
                                        Mail_Combat_List_Detail_ForceRelocate_OpenPage);
}

script::ModuleRegistrar mailCombatListDetailForceRelocateModule(
    {"ui/Mail_Combat_List_Detail_ForceRelocate",
     {},
     loadMailCombatListDetailForceRelocate,
     nullptr});

}  // namespace

// Borrows the scout report's page and its block item, so the tags used here come from the scout
// layout. The page ends up with a single item, built from the record that OpenReportPage hands
// back.
void Mail_Combat_List_Detail_ForceRelocate_OpenPage(int64_t mailId) {
    qorex::stMailRecord* r = nullptr;
    engine::Widget* page = mail::OpenReportPage(mailId, &r);
    // A null page means the record was not found or the page could not be created. The record
    // pointer is set only on success, so it may be used from here on.
    if (!page) return;
    UI_SetTextByTag(page, kMailScoutTitle, GetGameTextChar("LC_MAIL_Mail_teleport"));
    std::shared_ptr<engine::Layout> item = UI_GetCloneLayout(
        dynamic_cast<const engine::Layout*>(UI_GetNode(page, kMailScoutBlockItem)));
    engine::ListView* list = UI_GetListView(page, kMailScoutList);
    // Leaving here keeps the page open with its title and no item.
    if (!item || !list) return;
    UI_SetTextByTag(item.get(), kMailBlockTitle, GetGameTextChar("LC_MAIL_Mail_teleport"));
    mail::FillReportHeader(item.get(), *r, kMailBlockTime, kMailBlockPos, kMailBlockGoTo);
    UI_SetTextByTag(item.get(), kMailBlockHeading, GetGameTextChar("LC_MAIL_Mail_investigation_1"));
    UI_SetTextByTag(item.get(), kMailBlockDesc, GetGameTextChar("LC_MAIL_Mail_teleport_1"));
    const qorex::QXProperty* b = r->GetSubParam();
    UI_SetTextByTag(
        item.get(), kMailBlockInfo,
        GameTextStringReplace(GetGameTextChar("LC_MAIL_Mail_teleport_2"),
                              mail::PlayerName(b->GetChar("Abbr"), b->GetChar("Name"), false), 1));
    list->pushBackCustomItem(item);
}

// This report shares its layer name with the scout report, so this closes whichever of them is
// open.
void Mail_Combat_List_Detail_ForceRelocate_ClosePage() {
    mail::CloseReportPage();
}
