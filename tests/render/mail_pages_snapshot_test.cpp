// Pictures of the mail pages filled by the development server, opened by the player's taps: the
// inbox mail page over the inbox, a long kingdom mail from the president, its sender, title and
// time above the whole body, each line inside the page's list and on the screen; a battle's
// report, its header read over the result background drawn under it.
#include "devserver/areas/mail.h"
#include "engine/Director.h"
#include "engine/ScrollView.h"
#include "game/Enum/MailConst.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Combat_List.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Fight.h"
#include "game/ui/mail/Mail_Inbox_List.h"
#include "game/ui/mail/Mail_Inbox_List_Detail.h"
#include "render/SceneSnapshot.h"
#include "tests/render/Picture.h"
#include "tests/render/Pixels.h"
#include "tests/render/Readable.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/MailRoad.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test::mail_pages_snapshot {
namespace {

// Each test starts its own session, has the server mail the seeded player, and presses through the
// mail pages until the detail page is open. The scene is then drawn once to a PNG and judged two
// ways: by the picture, with its pixels and its record of drawn texts, and by the text the widgets
// hold. The order matters, as the picture keeps only what the scene shows at that moment, so each
// wait for a page and for the waiting page to go has to come before it.
constexpr const char* kBody =
    "Citizens of the kingdom, the royal city stands open to every alliance that marches under "
    "our banners. Send your rallies before the gates close at dusk, keep your granaries full and "
    "your walls repaired, and let no rebel camp stand within ten tiles of your cities.";

TEST(MailPagesSnapshot, AKingdomMailReadsWholeOnItsPage) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return !PageProbe::isOpen(kWaitingPage); }, 600));
    devserver::mailPresident(e2e.server(), kKleon, kSeededPlayer, "The royal city opens at dusk",
                             kBody);
    ASSERT_TRUE(TapToMailCategory(INBOX));
    engine::Widget* row = nullptr;
    // The list may not exist yet, or may have no rows, on the first polls, so the predicate looks
    // both up afresh each time. It writes the outer row by reference, and success leaves row at
    // the first mail for the press below.
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            engine::ListView* rows =
                UI_GetListView(PageProbe::page(kMailInboxPage), mail::kMailListView);
            row = rows && !rows->getItems().empty() ? rows->getItem(0) : nullptr;
            return row != nullptr;
        },
        300));
    ASSERT_TRUE(PageProbe::press(UI_GetNode(row, kMailInboxRowOpen)));
    // The detail page can be open while the waiting page still stands, and a picture taken then
    // would show both, so the wait asks for both conditions at once.
    ASSERT_TRUE(e2e.runUntil(
        [] { return PageProbe::isOpen(kMailInboxDetailPage) && !PageProbe::isOpen(kWaitingPage); },
        300));
    PageProbe::run(0.5);

    Picture picture;
    ASSERT_TRUE(picture.ofScene("polis_inbox_mail.png"));
    engine::Widget* page = PageProbe::page(kMailInboxDetailPage);
    engine::ListView* list = UI_GetListView(page, kMailInboxDetailList);
    ASSERT_NE(list, nullptr);
    // The whole mail has to be a single list item, because the name, title, time and body are all
    // looked up inside item 0 below.
    ASSERT_EQ(list->getItems().size(), 1u);
    engine::Node* item = list->getItems()[0].get();
    // Every piece of the sender's name, the title, the time and the body drawn in dark ink inside
    // the list's view, which is on the screen: nothing of the mail off the page or below it.
    const engine::Rect view = list->getWorldBoundingBox();
    const Pixels pixels(picture.path);
    ASSERT_TRUE(pixels.ok());
    for (int tag : {kMailInboxDetailName, kMailInboxDetailMailTitle, kMailInboxDetailTime,
                    kMailInboxDetailBody}) {
        const engine::Node* widget = UI_GetNode(item, tag);
        // A wrapped text is recorded as one drawn piece per line, each pointing to the same
        // widget. Matching by node and not by words therefore gathers all the lines of a long
        // body, and a body wrapped onto four lines counts 4 pieces.
        int pieces = 0;
        for (const render::DrawnLabel& text : picture.stats.drawnTexts) {
            if (text.node != widget) continue;
            SCOPED_TRACE(text.text);
            ++pieces;
            EXPECT_TRUE(Pixels::contains(view, text.box))
                << "drawn at x " << text.box.getMinX() << ".." << text.box.getMaxX() << ", y "
                << text.box.getMinY() << ".." << text.box.getMaxY();
            // A text's box is recorded even when something drawn later covers it, so only dark
            // pixels in the box show that the line can be read.
            EXPECT_GT(pixels.darkIn(text.box), 10);
        }
        // Without this count a widget that drew nothing would pass, since the loop above would
        // have checked no piece of it.
        EXPECT_GT(pieces, 0) << "nothing of " << tag << " was drawn";
    }
    // The drawn pieces tell where the lines stand but were not compared with the mail's words, so
    // the full text is compared on the widget.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(item, kMailInboxDetailBody)), kBody);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(item, kMailInboxDetailMailTitle)),
              "The royal city opens at dusk");
}

TEST(MailPagesSnapshot, ABattleReportsHeaderReadsOverItsResultBackground) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return !PageProbe::isOpen(kWaitingPage); }, 600));
    devserver::mailBattle(e2e.server(), kSeededPlayer, kKleon, kKleonX, kKleonY, 200, 180, 100,
                          true);
    // The wait is on the client's own count of reports, so the list is opened only once the report
    // has arrived. The count must be exactly 1, which also makes row 0 below this battle's report.
    ASSERT_TRUE(
        e2e.runUntil([] { return Mail_GetMailInfo()->GetMailLenByType(COMBAT_REPORT) == 1; }, 600));
    ASSERT_TRUE(TapToCombatReports());
    engine::Widget* row = nullptr;
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            engine::ListView* rows =
                UI_GetListView(PageProbe::page(kMailCombatPage), mail::kMailListView);
            row = rows && !rows->getItems().empty() ? rows->getItem(0) : nullptr;
            return row != nullptr;
        },
        300));
    ASSERT_TRUE(PageProbe::press(UI_GetNode(row, kMailCombatRowOpen)));
    ASSERT_TRUE(e2e.runUntil(
        [] { return PageProbe::isOpen(kMailFightPage) && !PageProbe::isOpen(kWaitingPage); }, 300));
    PageProbe::run(0.5);

    Picture picture;
    ASSERT_TRUE(picture.ofScene("polis_battle_report.png"));
    engine::Node* header = PageProbe::widget(kMailFightPage, kMailFightHeader);
    ASSERT_NE(header, nullptr);
    // The picture fills images in the order drawn, so a background drawn after these texts would
    // hide them here, while their widgets would still hold the right words.
    for (int tag : {kMailFightHeaderTitle, kMailFightHeaderTime, kMailFightHeaderResult,
                    kMailFightHeaderPos}) {
        SCOPED_TRACE(tag);
        expectReadable(picture, UI_GetNode(header, tag), true);
    }
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(header, kMailFightHeaderResult)), "Victory");
}

}  // namespace
}  // namespace polis::test::mail_pages_snapshot
