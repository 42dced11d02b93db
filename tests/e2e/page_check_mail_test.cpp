// The page check's mail area: the mail pages, each category's list and the reports' pages; and
// the reports and the president's mail of a player who shows his own picture.
#include "CProto1.pb.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "devserver/areas/battles.h"
#include "devserver/areas/mail.h"
#include "engine/ImageView.h"
#include "engine/Widget.h"
#include "game/Enum/MailConst.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Combat_List.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Fight.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Scout.h"
#include "game/ui/mail/Mail_Inbox_List.h"
#include "game/ui/mail/Mail_Inbox_List_Detail.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/mail/Mail_Monster_List.h"
#include "game/ui/mail/Mail_Res_List.h"
#include "game/ui/mail/Mail_Save_List.h"
#include "game/ui/mail/Mail_Sys_List.h"
#include "qorex/CHeadIconCache.h"
#include "qorex/CMailInfo.h"
#include "qorex/UIConstants.h"
#include "tests/support/MailRoad.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PlatformPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace polis::test::page_check_mail {
namespace {

engine::Widget* firstRow(const char* page) {
    engine::ListView* l = UI_GetListView(PageProbe::page(page), mail::kMailListView);
    return l && !l->getItems().empty() ? l->getItem(0) : nullptr;
}

int held(int category) {
    return Mail_GetMailInfo()->GetMailLenByType(category);
}

// A long kingdom mail from the president: its row's summary and its page's body at their
// longest.
constexpr const char* kPresidentBody =
    "Citizens of the kingdom, the royal city stands open to every alliance that marches under "
    "our banners. Send your rallies before the gates close at dusk, keep your granaries full "
    "and your walls repaired, and let no rebel camp stand within ten tiles of your cities. "
    "Those who donate to the kingdom's skills this week will be named in the next mail, and "
    "the three alliances that give most will share the treasury's prize. Hold fast, and the "
    "throne will remember you.";

// The president's mail alone in the inbox.
void aPresidentsMail(devserver::Server& s) {
    devserver::mailPresident(s, kKleon, kSeededPlayer, "The royal city opens at dusk",
                             kPresidentBody);
}

// What a grown player's boxes hold: a mail of every inbox kind, a system mail with items to
// claim, a gathering report, a rebel's kill report and a rebel's scout report.
void mailsOfEachKind(devserver::Server& s) {
    aPresidentsMail(s);
    protocol::OneMail player;
    player.mutable_baseinfo()->set_mailtype(INBOX_RECIVED_PLAYER);
    player.mutable_inboxcontent()->set_sendername("Thalia");
    // A title at the 60 characters a mail may have, a body written in paragraphs.
    player.mutable_inboxcontent()->set_title(
        "Iron for the wall, the gates and the towers on the west road");
    player.mutable_inboxcontent()->set_content("Hi,\nIron?\nYes, 5,000.\nTonight.\n\nThalia");
    devserver::fileMail(s, kSeededPlayer, player);
    devserver::mailSystem(s, kSeededPlayer, "A gift from the kingdom",
                          "For your service on the walls.", {{96, 1}, {101, 2}});
    devserver::mailGathering(s, kSeededPlayer, 196, 182, 1, 12000, {{96, 1}, {101, 1}});
    devserver::mailRebelFight(s, kSeededPlayer, 195, 183, 3, true, 0, {{96, 1}});
    devserver::mailRebelFight(s, kSeededPlayer, 195, 183, 3, false);
    constexpr int kCyclops = 901;  // the seeded rebel at (204, 186)
    devserver::mailRebelScout(s, kSeededPlayer, 204, 186, 1, kCyclops,
                              {{1, 500}, {2, 400}, {3, 300}});
    devserver::mailRebelScout(s, kSeededPlayer, 204, 186, 1, kCyclops, {});
}

// A player's mail to the seeded player, saved or not.
protocol::OneMail playerMail(bool saved) {
    protocol::OneMail m;
    m.mutable_baseinfo()->set_mailtype(INBOX_RECIVED_PLAYER);
    m.mutable_baseinfo()->set_saved(saved);
    m.mutable_inboxcontent()->set_sendername("Thalia");
    m.mutable_inboxcontent()->set_title("Iron for the wall");
    m.mutable_inboxcontent()->set_content("Iron?");
    return m;
}

// Every box holding more mails than its first page: each list ends in its "more" row.
void boxesPastAPage(devserver::Server& s) {
    for (int i = 0; i < 21; ++i) {
        devserver::fileMail(s, kSeededPlayer, playerMail(false));
        devserver::mailScout(s, kSeededPlayer, kKleon, kKleonX, kKleonY);
        devserver::mailSystem(s, kSeededPlayer, "A gift from the kingdom", "For the walls.", {});
    }
    // The saved box pages by 50.
    for (int i = 0; i < 51; ++i) devserver::fileMail(s, kSeededPlayer, playerMail(true));
    for (int i = 0; i < 11; ++i) {
        devserver::mailGathering(s, kSeededPlayer, 196, 182, 1, 12000);
        devserver::mailRebelFight(s, kSeededPlayer, 195, 183, 3, true);
    }
}

// The first row of a box's list selected: the option bar shows.
bool selectFirstRowAndCheck(EndToEnd& e2e, const char* page) {
    return PageProbe::press(UI_GetNode(firstRow(page), mail::kMailRowSelect)) &&
           PageSettleAndCheck(e2e);
}

void mailRoad(EndToEnd& e2e) {
    devserver::mailScout(e2e.server(), kSeededPlayer, kKleon, kKleonX, kKleonY);
    devserver::mailForceRelocate(e2e.server(), kSeededPlayer, kKleon, kKleonX, kKleonY);
    PAGE_ROAD_STEP(
        e2e.runUntil([] { return Mail_GetMailInfo()->GetMailLenByType(COMBAT_REPORT) == 2; }, 600));
    PAGE_ROAD_STEP(TapToCombatReports());
    PAGE_ROAD_STEP(e2e.runUntil([] { return firstRow(kMailCombatPage) != nullptr; }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(selectFirstRowAndCheck(e2e, kMailCombatPage));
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
        PageScrollThroughAndCheck(e2e,
                                  UI_GetListView(PageProbe::page(kMailScoutPage), kMailScoutList));
        PAGE_ROAD_STEP(PageProbe::press(kMailScoutPage, {kMailScoutTopBar, kMailScoutBack}));
        PAGE_ROAD_STEP(PageSettle(e2e));
    }
}

// A mail category's list from the menu bar's mail button and the mail page's row.
std::function<void(EndToEnd&)> mailCategoryRoad(int category, const char* page) {
    return [category, page](EndToEnd& e2e) {
        PAGE_ROAD_STEP(TapToMailCategory(category));
        PAGE_ROAD_STEP(PageOpensOver(e2e, kMailMainPage));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
        PageScrollThroughAndCheck(e2e, UI_GetListView(PageProbe::page(page), mail::kMailListView));
    };
}

// The system mails' list: the awards' header of a reward mail fits every reward, not one kind.
void systemMailsRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(TapToMailCategory(SYSTEM_REPORT));
    PAGE_ROAD_STEP(PageOpensOver(e2e, kMailMainPage));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    engine::Widget* row = firstRow(kMailSysPage);
    PAGE_ROAD_STEP(row);
    EXPECT_EQ(
        PageProbe::textOf(UI_GetNode(UI_GetNode(row, kMailSysRowAwardHead), kMailSysRowAwardTitle)),
        "Rewards");
}

// A battle's report from its row, with each side's losses page, then saved by its page's save
// button, which the saved report leaves disabled.
// Without the sides' totals, the report's are those the battle left.
std::function<void(EndToEnd&)> battleRoad(
    std::vector<devserver::BattleForce> attackers, std::vector<devserver::BattleForce> defenders,
    std::optional<std::pair<devserver::MailFighter, devserver::MailFighter>> totals = {}) {
    return [attackers, defenders, totals](EndToEnd& e2e) mutable {
        const bool won = devserver::battlesFight(attackers, defenders);
        const auto side = [&](const std::vector<devserver::BattleForce>& forces) {
            if (totals) return &forces == &attackers ? totals->first : totals->second;
            const devserver::BattleTotals t = devserver::battlesTotals(forces);
            return devserver::MailFighter{forces.front().userId, t.troops, t.dead, t.wounded};
        };
        const auto ids = [](const std::vector<devserver::BattleForce>& forces) {
            std::vector<int64_t> out;
            for (const auto& f : forces) out.push_back(f.userId);
            return out;
        };
        devserver::mailBattleTo(e2e.server(), ids(attackers), ids(defenders), side(attackers),
                                side(defenders), kKleonX, kKleonY, 200, 180, won, attackers,
                                defenders);
        PAGE_ROAD_STEP(e2e.runUntil([] { return held(COMBAT_REPORT) == 1; }, 600));
        PAGE_ROAD_STEP(TapToCombatReports());
        PAGE_ROAD_STEP(e2e.runUntil([] { return firstRow(kMailCombatPage) != nullptr; }, 300));
        PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(firstRow(kMailCombatPage), kMailCombatRowOpen)));
        PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMailFightPage); }, 300));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
        for (int side : {kMailFightAttacker, kMailFightDefender}) {
            PAGE_ROAD_STEP(PageProbe::press(kMailFightPage, {side, kMailSideDetail}));
            PAGE_ROAD_STEP(
                e2e.runUntil([] { return PageProbe::isOpen(kMailFightDetailPage); }, 300));
            PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
            PageScrollThroughAndCheck(
                e2e, UI_GetListView(PageProbe::page(kMailFightDetailPage), kMailLossList));
            PAGE_ROAD_STEP(PageProbe::press(kMailFightDetailPage, kMailLossBack));
            PAGE_ROAD_STEP(
                e2e.runUntil([] { return !PageProbe::isOpen(kMailFightDetailPage); }, 300));
        }
        const auto save = [] {
            return dynamic_cast<engine::Widget*>(PageProbe::widget(kMailFightPage, kMailFightSave));
        };
        PAGE_ROAD_STEP(save() && save()->isEnabled());
        PAGE_ROAD_STEP(PageProbe::press(save()));
        PAGE_ROAD_STEP(e2e.runUntil([&] { return save() && !save()->isEnabled(); }, 300));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    };
}

// A rally of ten, seven of them players new to the world, lost against a stronger city: the
// attackers' first eight faces, then the ellipsis of the rest in the ninth place.
void tenRallyRoad(EndToEnd& e2e) {
    std::vector<devserver::BattleForce> attackers = {{kSeededPlayer, {{1, 100}}, {}, {}},
                                                     {1002, {{2, 100}}, {}, {}},
                                                     {1003, {{1, 50}, {2, 50}}, {}, {}}};
    e2e.server().run([&] {
        for (int i = 0; i < 7; ++i)
            attackers.push_back({e2e.server().world().addNewcomer(), {{1, 40}}, {}, {}});
    });
    battleRoad(attackers, {{kKleon, {{1, 1000}}, {}, {}}})(e2e);
    const auto face = [](int place) {
        return dynamic_cast<engine::ImageView*>(
            PageProbe::widget(kMailFightPage, {kMailFightAttacker, kMailSideDetail + place}));
    };
    PAGE_ROAD_STEP(face(8) && face(9) && face(10));
    EXPECT_TRUE(face(8)->isVisible());
    EXPECT_TRUE(face(9)->isVisible());
    EXPECT_EQ(face(9)->getTextureFile(), "ui_sign_Ellipsis.png");
    EXPECT_FALSE(face(10)->isVisible());
}

// A battle's report saved by its row's star, then the saved box from the mail page.
void savedRoad(EndToEnd& e2e) {
    devserver::mailBattle(e2e.server(), kSeededPlayer, kKleon, kKleonX, kKleonY, 200, 180, 100,
                          true);
    PAGE_ROAD_STEP(e2e.runUntil([] { return held(COMBAT_REPORT) == 1; }, 600));
    PAGE_ROAD_STEP(TapToCombatReports());
    PAGE_ROAD_STEP(e2e.runUntil([] { return firstRow(kMailCombatPage) != nullptr; }, 300));
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(firstRow(kMailCombatPage), mail::kMailRowSave)));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] { return UI_GetNode(firstRow(kMailCombatPage), mail::kMailRowUnsave)->isVisible(); },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(
        PageProbe::press(kMailCombatPage, {mail::kMailListBackPanel, mail::kMailListBack}));
    // A list page closes by hiding: it keeps its rows for the next opening.
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            engine::Widget* list = PageProbe::page(kMailCombatPage);
            return !list || !list->isVisible();
        },
        300));
    PAGE_ROAD_STEP(PageProbe::press(kMailMainPage, kMailMainSaveBox));
    PAGE_ROAD_STEP(e2e.runUntil([] { return firstRow(kMailSavePage) != nullptr; }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(selectFirstRowAndCheck(e2e, kMailSavePage));
}

// The mail in the first row of a box's list saved by its star, once the row shows the star to
// unsave it.
bool saveFirstRow(EndToEnd& e2e, const char* page) {
    return PageProbe::press(UI_GetNode(firstRow(page), mail::kMailRowSave)) &&
           e2e.runUntil(
               [page] { return UI_GetNode(firstRow(page), mail::kMailRowUnsave)->isVisible(); },
               300);
}

// A page over a list closed by its back button.
bool closedByBack(EndToEnd& e2e, const char* page) {
    return PageProbe::press(page, {mail::kMailListBackPanel, mail::kMailListBack}) &&
           e2e.runUntil(
               [page] {
                   engine::Widget* p = PageProbe::page(page);
                   return !p || !p->isVisible();
               },
               300);
}

// A report and a president's mail saved by their rows' stars: the report opened from its box
// keeps its save button disabled; opened from the saved box, each page has no save button.
void savedOpenedRoad(EndToEnd& e2e) {
    devserver::mailBattle(e2e.server(), kSeededPlayer, kKleon, kKleonX, kKleonY, 200, 180, 100,
                          true);
    PAGE_ROAD_STEP(e2e.runUntil([] { return held(COMBAT_REPORT) == 1; }, 600));
    PAGE_ROAD_STEP(TapToCombatReports());
    PAGE_ROAD_STEP(e2e.runUntil([] { return firstRow(kMailCombatPage) != nullptr; }, 300));
    PAGE_ROAD_STEP(saveFirstRow(e2e, kMailCombatPage));
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(firstRow(kMailCombatPage), kMailCombatRowOpen)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMailFightPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    const auto fightSave = [] {
        return dynamic_cast<engine::Widget*>(PageProbe::widget(kMailFightPage, kMailFightSave));
    };
    PAGE_ROAD_STEP(fightSave() && fightSave()->isVisible() && !fightSave()->isEnabled());
    PAGE_ROAD_STEP(closedByBack(e2e, kMailFightPage));
    PAGE_ROAD_STEP(closedByBack(e2e, kMailCombatPage));
    PAGE_ROAD_STEP(TapMailCategoryRow(INBOX));
    PAGE_ROAD_STEP(e2e.runUntil([] { return firstRow(kMailInboxPage) != nullptr; }, 300));
    PAGE_ROAD_STEP(saveFirstRow(e2e, kMailInboxPage));
    PAGE_ROAD_STEP(closedByBack(e2e, kMailInboxPage));
    PAGE_ROAD_STEP(PageProbe::press(kMailMainPage, kMailMainSaveBox));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            engine::ListView* l =
                UI_GetListView(PageProbe::page(kMailSavePage), mail::kMailListView);
            return l && l->getItems().size() >= 2;
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // Each saved mail's page from its row: a combat row opens by its report's button, an inbox
    // row by its mail's.
    for (size_t i = 0; i < 2; ++i) {
        engine::ListView* rows =
            UI_GetListView(PageProbe::page(kMailSavePage), mail::kMailListView);
        PAGE_ROAD_STEP(rows && i < rows->getItems().size());
        engine::Widget* row = rows->getItem(i);
        engine::Node* report = UI_GetNode(row, kMailCombatRowOpen);
        const bool combat = report && report->isVisible();
        const char* page = combat ? kMailFightPage : kMailInboxDetailPage;
        const int saveTag =
            combat ? static_cast<int>(kMailFightSave) : static_cast<int>(kMailInboxDetailSave);
        PAGE_ROAD_STEP(PageProbe::press(combat ? report : UI_GetNode(row, kMailInboxRowOpen)));
        PAGE_ROAD_STEP(e2e.runUntil([page] { return PageProbe::isOpen(page); }, 300));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
        EXPECT_FALSE(PageProbe::visible(page, saveTag)) << page;
        PAGE_ROAD_STEP(closedByBack(e2e, page));
    }
}

// The inbox's mails, each read in full from its row.
void inboxRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(TapToMailCategory(INBOX));
    PAGE_ROAD_STEP(e2e.runUntil([] { return firstRow(kMailInboxPage) != nullptr; }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(selectFirstRowAndCheck(e2e, kMailInboxPage));
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(firstRow(kMailInboxPage), mail::kMailRowSelect)));
    // The first mail saved by its star: the row shows the star to unsave it.
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(firstRow(kMailInboxPage), mail::kMailRowSave)));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] { return UI_GetNode(firstRow(kMailInboxPage), mail::kMailRowUnsave)->isVisible(); },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    for (int i = 0;; ++i) {
        engine::ListView* rows =
            UI_GetListView(PageProbe::page(kMailInboxPage), mail::kMailListView);
        PAGE_ROAD_STEP(rows);
        if (i >= static_cast<int>(rows->getItems().size())) break;
        engine::Node* open = UI_GetNode(rows->getItem(i), kMailInboxRowOpen);
        if (!open || !open->isVisible()) continue;
        // A president's or the system's mail opens in full; a player's is read on its row.
        const int kind = std::atoi(open->getName().c_str());
        if (kind != INBOX_RECIVED_PRES && kind != INBOX_SYSTEM_MAIL) continue;
        // Saved by its page's save button, which the saved mail, opened again, keeps disabled.
        const auto save = [] {
            return dynamic_cast<engine::Widget*>(
                PageProbe::widget(kMailInboxDetailPage, kMailInboxDetailSave));
        };
        for (bool saved : {false, true}) {
            PageProbe::scrollIntoView(open);
            PAGE_ROAD_STEP(PageProbe::press(open));
            PAGE_ROAD_STEP(PageOpensOver(e2e, kMailInboxPage));
            PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
            const std::vector<std::string> open_ = PageProbe::openPages(qorex::enZorderUI);
            const std::string top = open_.back();
            if (top == kMailInboxDetailPage) {
                PAGE_ROAD_STEP(save() && save()->isEnabled() == !saved);
                if (!saved) {
                    PAGE_ROAD_STEP(PageProbe::press(save()));
                    PAGE_ROAD_STEP(e2e.runUntil([&] { return !save()->isEnabled(); }, 300));
                    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
                }
            }
            PAGE_ROAD_STEP(PageProbe::press(top, {mail::kMailListBackPanel, mail::kMailListBack}));
            PAGE_ROAD_STEP(e2e.runUntil([&top] { return !PageProbe::isOpen(top); }, 300));
            rows = UI_GetListView(PageProbe::page(kMailInboxPage), mail::kMailListView);
            PAGE_ROAD_STEP(rows && i < static_cast<int>(rows->getItems().size()));
            open = UI_GetNode(rows->getItem(i), kMailInboxRowOpen);
            PAGE_ROAD_STEP(open);
        }
    }
}

// Every box from the mail page, each list read from its first row to its last.
void everyBoxRoad(EndToEnd& e2e) {
    constexpr struct {
        int category;
        const char* page;
    } kBoxes[] = {{INBOX, kMailInboxPage},
                  {COMBAT_REPORT, kMailCombatPage},
                  {RES_REPORT, kMailResPage},
                  {MONSTER_REPORT, kMailMonsterPage},
                  {SYSTEM_REPORT, kMailSysPage}};
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarMailButton}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMailMainPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    const auto shown = [](const char* page) {
        engine::Widget* p = PageProbe::page(page);
        return p && p->isVisible();
    };
    const auto readThrough = [&e2e](const char* page) {
        PageScrollThroughAndCheck(e2e, UI_GetListView(PageProbe::page(page), mail::kMailListView));
    };
    for (const auto& box : kBoxes) {
        SCOPED_TRACE(box.page);
        PAGE_ROAD_STEP(TapMailCategoryRow(box.category));
        PAGE_ROAD_STEP(e2e.runUntil([&] { return shown(box.page); }, 300));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
        readThrough(box.page);
        PAGE_ROAD_STEP(PageProbe::press(box.page, {mail::kMailListBackPanel, mail::kMailListBack}));
        PAGE_ROAD_STEP(e2e.runUntil([&] { return !shown(box.page); }, 300));
    }
    PAGE_ROAD_STEP(PageProbe::press(kMailMainPage, kMailMainSaveBox));
    PAGE_ROAD_STEP(e2e.runUntil([&] { return shown(kMailSavePage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    readThrough(kMailSavePage);
    // The mail page closed by its back button hides; the menu bar's mail button shows it again.
    PAGE_ROAD_STEP(
        PageProbe::press(kMailSavePage, {mail::kMailListBackPanel, mail::kMailListBack}));
    PAGE_ROAD_STEP(e2e.runUntil([&] { return !shown(kMailSavePage); }, 300));
    PAGE_ROAD_STEP(
        PageProbe::press(kMailMainPage, {mail::kMailListBackPanel, mail::kMailListBack}));
    PAGE_ROAD_STEP(e2e.runUntil([&] { return !shown(kMailMainPage); }, 300));
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarMailButton}));
    PAGE_ROAD_STEP(e2e.runUntil([&] { return shown(kMailMainPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// Kleon is bound to his platform account and shows its picture as his own; he is the
// president who writes to the kingdom.
void kleonShowsHisPicture(devserver::Server& s) {
    PlatformPictureShowKleons(s);
    aPresidentsMail(s);
}

// The combat list's row `place` (the newest first) opened: its report's page, `page`, is up.
bool reportOpens(EndToEnd& e2e, size_t place, const char* page) {
    engine::ListView* rows = UI_GetListView(PageProbe::page(kMailCombatPage), mail::kMailListView);
    if (!rows || place >= rows->getItems().size()) return false;
    engine::Node* open = UI_GetNode(rows->getItem(place), kMailCombatRowOpen);
    if (!open) return false;
    PageProbe::scrollIntoView(open);
    return PageProbe::press(open) &&
           e2e.runUntil([page] { return PageProbe::isOpen(page); }, 300) && PageSettleAndCheck(e2e);
}

// The battle's report from the list's first row, and the defender's losses page over it; each
// shows Kleon's picture as `shown` says.
bool battleReportShows(EndToEnd& e2e, bool shown) {
    return reportOpens(e2e, 0, kMailFightPage) &&
           PlatformPictureShown(kMailFightPage, kKleon) == shown &&
           PageProbe::press(kMailFightPage, {kMailFightDefender, kMailSideDetail}) &&
           e2e.runUntil([] { return PageProbe::isOpen(kMailFightDetailPage); }, 300) &&
           PageSettleAndCheck(e2e) && PlatformPictureShown(kMailFightDetailPage, kKleon) == shown &&
           PageProbe::press(kMailFightDetailPage, kMailLossBack) &&
           e2e.runUntil([] { return !PageProbe::isOpen(kMailFightDetailPage); }, 300) &&
           closedByBack(e2e, kMailFightPage);
}

// The scout report on Kleon from the list's second row.
bool scoutReportShows(EndToEnd& e2e, bool shown) {
    return reportOpens(e2e, 1, kMailScoutPage) &&
           PlatformPictureShown(kMailScoutPage, kKleon) == shown &&
           PageProbe::press(kMailScoutPage, {kMailScoutTopBar, kMailScoutBack}) &&
           e2e.runUntil([] { return !PageProbe::isOpen(kMailScoutPage); }, 300);
}

// The player scouts Kleon's city, then fights it. While Kleon's picture is on its way from the
// platform, the battle's report, its losses page and the scout report show his head icon; once
// it has come, each shows his picture, and so does the president's mail he wrote.
void ownPictureRoad(EndToEnd& e2e) {
    qorex::CHeadIconCache::GetInstance()->SetDownloading(true);
    devserver::mailScout(e2e.server(), kSeededPlayer, kKleon, kKleonX, kKleonY);
    devserver::mailBattle(e2e.server(), kSeededPlayer, kKleon, kKleonX, kKleonY, 200, 180, 100,
                          true);
    PAGE_ROAD_STEP(e2e.runUntil([] { return held(COMBAT_REPORT) == 2; }, 600));
    PAGE_ROAD_STEP(TapToCombatReports());
    PAGE_ROAD_STEP(e2e.runUntil([] { return firstRow(kMailCombatPage) != nullptr; }, 300));
    PlatformPictureHost().hold();
    PAGE_ROAD_STEP(battleReportShows(e2e, false));
    PAGE_ROAD_STEP(scoutReportShows(e2e, false));
    PlatformPictureHost().release();
    PAGE_ROAD_STEP(e2e.runUntil([] { return PlatformPictureReady(kKleon); }, 300));
    PAGE_ROAD_STEP(scoutReportShows(e2e, true));
    PAGE_ROAD_STEP(battleReportShows(e2e, true));
    PAGE_ROAD_STEP(closedByBack(e2e, kMailCombatPage));
    PAGE_ROAD_STEP(TapMailCategoryRow(INBOX));
    PAGE_ROAD_STEP(e2e.runUntil([] { return firstRow(kMailInboxPage) != nullptr; }, 300));
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(firstRow(kMailInboxPage), kMailInboxRowOpen)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMailInboxDetailPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PlatformPictureShown(kMailInboxDetailPage, kKleon));
}

const PageArea& area() {
    static const PageArea a = {
        "mail",
        {
            {"the mail pages and the reports", nullptr, mailRoad},
            {"the inbox", mailsOfEachKind, mailCategoryRoad(INBOX, kMailInboxPage)},
            {"the system mails", mailsOfEachKind, systemMailsRoad},
            {"the gathering reports", mailsOfEachKind, mailCategoryRoad(RES_REPORT, kMailResPage)},
            {"the monster reports", mailsOfEachKind,
             mailCategoryRoad(MONSTER_REPORT, kMailMonsterPage)},
            // The attacker's soldiers by kind, with what each kind lost: the losses page's rows;
            // the defender's city held no soldier: his block says so.
            {"a battle's report and its losses", nullptr,
             battleRoad({{kSeededPlayer, {{1, 300}, {2, 200}}, {}, {}}}, {{kKleon, {}, {}, {}}},
                        {{{kSeededPlayer, 500, 60, 40}, {kKleon, 0, 0, 0}}})},
            // A rally of three lost against a stronger city: the attackers' faces, the lost
            // report's background.
            {"a lost rally's report", nullptr,
             battleRoad({{kSeededPlayer, {{1, 100}}, {}, {}},
                         {1002, {{2, 100}}, {}, {}},
                         {1003, {{1, 50}, {2, 50}}, {}, {}}},
                        {{kKleon, {{1, 1000}}, {}, {}}})},
            {"a rally of ten's report", nullptr, tenRallyRoad},
            {"a saved report in the saved box", nullptr, savedRoad},
            {"a saved report and mail opened, and opened from the saved box", aPresidentsMail,
             savedOpenedRoad},
            {"the inbox's mails read in full", mailsOfEachKind, inboxRoad},
            {"every box empty", nullptr, everyBoxRoad},
            {"every box past its first page", boxesPastAPage, everyBoxRoad},
        },
        {
            "UI/Mail_Combat_List",
            "UI/Mail_Combat_List_Detail_Scout",
            "UI/Mail_Inbox_List",
            "UI/Mail_Main_List",
            "UI/Mail_Monster_List",
            "UI/Mail_Res_List",
            "UI/Mail_Sys_List",
            "UI/Mail_Combat_List_Detail_Fight",
            "UI/Mail_Combat_List_Detail_Fight_Detail",
            "UI/Mail_Save_List",
            "UI/Mail_Inbox_List_Detail",
        },
        {},
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheMailPagesAndReports) {
    PageCheckWalk(area());
}

const PageArea& picturesArea() {
    static const PageArea a = {
        "mail with a player's own picture",
        {
            {"the reports and the president's mail of a player with his own picture",
             kleonShowsHisPicture, ownPictureRoad},
        },
        {
            "UI/Mail_Combat_List_Detail_Fight",
            "UI/Mail_Combat_List_Detail_Fight_Detail",
            "UI/Mail_Combat_List_Detail_Scout",
            "UI/Mail_Inbox_List_Detail",
        },
        {},
    };
    return a;
}

const bool picturesRegistered = PageCheckRegister(picturesArea);

TEST(PageCheck, TheMailPagesWithAPlayersOwnPicture) {
    PageCheckWalk(picturesArea());
}

}  // namespace
}  // namespace polis::test::page_check_mail
