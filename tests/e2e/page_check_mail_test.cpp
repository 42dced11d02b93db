// The page check's mail area: the mail pages, each category's list and the reports' pages.
#include "devserver/areas/mail.h"
#include "engine/Widget.h"
#include "game/Enum/MailConst.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Combat_List.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Scout.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "qorex/CMailInfo.h"
#include "qorex/UIConstants.h"
#include "tests/support/MailRoad.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test::page_check_mail {
namespace {

engine::Widget* firstRow(const char* page) {
    engine::ListView* l = UI_GetListView(PageProbe::page(page), mail::kMailListView);
    return l && !l->getItems().empty() ? l->getItem(0) : nullptr;
}

void mailRoad(EndToEnd& e2e) {
    devserver::mailScout(e2e.server(), kSeededPlayer, kKleon, kKleonX, kKleonY);
    devserver::mailForceRelocate(e2e.server(), kSeededPlayer, kKleon, kKleonX, kKleonY);
    PAGE_ROAD_STEP(
        e2e.runUntil([] { return Mail_GetMailInfo()->GetMailLenByType(COMBAT_REPORT) == 2; }, 600));
    PAGE_ROAD_STEP(TapToCombatReports());
    PAGE_ROAD_STEP(e2e.runUntil([] { return firstRow(kMailCombatPage) != nullptr; }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // A row selected shows the option bar.
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(firstRow(kMailCombatPage), mail::kMailRowSelect)));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(firstRow(kMailCombatPage), mail::kMailRowSelect)));
    // Each report's page from its row.
    for (int i = 0;; ++i) {
        engine::ListView* rows =
            UI_GetListView(PageProbe::page(kMailCombatPage), mail::kMailListView);
        PAGE_ROAD_STEP(rows);
        if (i >= static_cast<int>(rows->getItems().size())) break;
        engine::Node* open = UI_GetNode(rows->getItem(i), kMailCombatRowOpen);
        if (!open || !open->isVisible()) continue;
        PageProbe::scrollIntoView(open);
        PAGE_ROAD_STEP(PageProbe::press(open));
        PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMailScoutPage); }, 300));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
        PAGE_ROAD_STEP(PageProbe::press(kMailScoutPage, {kMailScoutTopBar, kMailScoutBack}));
        PAGE_ROAD_STEP(PageSettle(e2e));
    }
}

// A mail category's list from the menu bar's mail button and the mail page's row.
std::function<void(EndToEnd&)> mailCategoryRoad(int category) {
    return [category](EndToEnd& e2e) {
        PAGE_ROAD_STEP(TapToMailCategory(category));
        PAGE_ROAD_STEP(PageOpensOver(e2e, kMailMainPage));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    };
}

const PageArea& area() {
    static const PageArea a = {
        "mail",
        {
            {"the mail pages and the reports", nullptr, mailRoad},
            {"the inbox", nullptr, mailCategoryRoad(INBOX)},
            {"the system mails", nullptr, mailCategoryRoad(SYSTEM_REPORT)},
            {"the gathering reports", nullptr, mailCategoryRoad(RES_REPORT)},
            {"the monster reports", nullptr, mailCategoryRoad(MONSTER_REPORT)},
        },
        {
            "UI/Mail_Combat_List",
            "UI/Mail_Combat_List_Detail_Scout",
            "UI/Mail_Inbox_List",
            "UI/Mail_Main_List",
            "UI/Mail_Monster_List",
            "UI/Mail_Res_List",
            "UI/Mail_Sys_List",
        },
        {
            {"UI/Mail_Combat_List",
             "/BGLayout/1620/content/70",
             {FitFault::BareButton},
             kNoCaptionYet},
            {"UI/Mail_Combat_List_Detail_Scout",
             "/BGLayout/1620/content",
             {FitFault::BareButton},
             kNoCaptionYet},
            {"UI/Mail_Combat_List_Detail_Scout",
             "/BGLayout/1620/content/70/498/content/84/109",
             {FitFault::BlankText},
             kLeftBlank},
            {"UI/Mail_Main_List", "/BGLayout/72", {FitFault::BareButton}, kNoCaptionYet},
        },
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheMailPagesAndReports) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_mail
