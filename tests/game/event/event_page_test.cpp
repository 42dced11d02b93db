// The events page: opened only in the city behind the waiting page, the quality tabs, the rows'
// phase, preview and red point, the row tap's requests and the weekly button; and the layout
// kinds of every event page.
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/event/event/event.h"
#include "tests/support/EventsFixture.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Presses a node already found inside a list row. A null node or one that is no widget gives
// false, while true only says that a widget was pressed, not that anything answered; the tests
// check the effect separately.
bool pressNode(engine::Node* node) {
    auto* w = dynamic_cast<engine::Widget*>(node);
    if (!w) return false;
    PageProbe::press(w);
    return true;
}

// Opening takes two steps: Event_Open() sends the request, and the page stands only once listNtf()
// has injected the answer. The row helpers look the list up at each call, so they stay right when
// a notice rebuilds the page between two checks.
class EventPageTest : public EventsFixture {
  protected:
    engine::ListView* list() {
        return dynamic_cast<engine::ListView*>(PageProbe::widget(kEventAllPage, 936));
    }
    // -1 means that there is no list, which keeps a closed page apart from an open page with an
    // empty list (0).
    int rows() { return list() ? static_cast<int>(list()->getItems().size()) : -1; }
    // Rows count from 1 here and items from 0, so row(1) is item 0. The page must be open and the
    // row must exist.
    engine::Node* row(int i) { return list()->getItem(i - 1); }
    std::string rowText(int i, int tag) { return PageProbe::textOf(UI_GetNode(row(i), tag)); }
    bool rowShows(int i, int tag) {
        engine::Node* n = UI_GetNode(row(i), tag);
        // A node that is not in the row counts as not shown, the same as a hidden one.
        return n && n->isVisible();
    }
    // An ASSERT in a helper leaves the helper only: after a failed press the calling test runs on
    // and its later checks may fail too.
    void tapTab(int button) { ASSERT_TRUE(PageProbe::press(kEventAllPage, {163, button})); }
    void open(const std::vector<protocol::EventInfo>& events) {
        // The request has to come before the answer, because the answer is what puts the page up
        // in place of the waiting page.
        Event_Open();
        listNtf(events, false);
    }
};

TEST_F(EventPageTest, OpensOnlyInTheCityBehindTheWaitingPage) {
    enterState(enGameState_WildMap);
    Event_Open();
    // Outside the city nothing is sent at all, so no late answer can open the page over the wild
    // map.
    EXPECT_EQ(sentCount(EVENT_LIST_REQ), 0);
    enterState(enGameState_MainCity);
    Event_Open();
    EXPECT_EQ(sentCount(EVENT_LIST_REQ), 1);
    EXPECT_TRUE(PageProbe::isOpen(kWaitingPage));
    // The answer does both: it opens the events page and takes the waiting page away.
    listNtf({event(1, 4)}, false);
    EXPECT_TRUE(PageProbe::isOpen(kEventAllPage));
    EXPECT_FALSE(PageProbe::isOpen(kWaitingPage));
    EXPECT_EQ(rows(), 1);
}

TEST_F(EventPageTest, TabsFilterByQuality) {
    // No shipped kind has a quality without a tab: kind 6, of quality 6, is the test's own.
    ASSERT_TRUE(loadShippedTableWith(DataFileEventClient,
                                     "6\t6\tev_six.png\tLC_EV_six\tLC_EV_six_s\tLC_EV_six_d\n"));
    // Qualities 9, 9, 8, 7, 6 and one type without a row.
    open({event(1, 1), event(2, 2), event(3, 3), event(4, 4), event(5, 6), event(6, 77)});
    struct Case {
        int button;
        int tab;
        int rows;
    };
    // Tab 2 holds quality 9, tab 3 quality 8 and tab 4 quality 7. The event of quality 6 and the
    // one without a client row have no tab of their own and appear only under tab 1, which shows
    // all six. Just the light of the chosen tab may be on.
    for (const Case& c : {Case{351, 2, 2}, Case{219, 3, 1}, Case{1924, 4, 1}, Case{220, 1, 6}}) {
        tapTab(c.button);
        EXPECT_EQ(Event_GetSelectedTab(), c.tab);
        EXPECT_EQ(rows(), c.rows) << c.tab;
        for (const auto& [tab, light] : {std::pair{1, 262}, {2, 349}, {3, 63}, {4, 1923}})
            EXPECT_EQ(PageProbe::visible(kEventAllPage, {163, light}), tab == c.tab);
    }
    // -1 stands for all qualities and includes the type without a client row. Having no quality is
    // a different thing: it gives no list at all, not an empty one.
    EXPECT_EQ(Event_GetEventListInfoByQuality(-1)->size(), 6u);
    EXPECT_EQ(Event_GetEventListInfoByQuality(6)->size(), 1u);
    EXPECT_FALSE(Event_GetEventListInfoByQuality(std::nullopt));
    // The page reopens on the tab chosen last.
    tapTab(1924);
    UI_ClosePageLayerByName(kEventAllPage);
    // The new list holds one event of quality 7 and one of quality 8. A single row therefore shows
    // that tab 4 is not merely lit but also filters the new list.
    open({event(4, 4), event(3, 3)});
    EXPECT_EQ(Event_GetSelectedTab(), 4);
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(PageProbe::visible(kEventAllPage, {163, 1923}));
}

TEST_F(EventPageTest, ARowsPhaseAtTheEdgesOfItsTimes) {
    struct Case {
        int64_t beganMs;
        const char* label;
        const char* image;
    };
    // Ready for a minute: getting ready until then, running from the minute on.
    for (const Case& c : {Case{0, "Starts in", "ui_rect_Timered.png"},
                          Case{59'999, "Starts in", "ui_rect_Timered.png"},
                          Case{60'000, "Ends in", "ui_rect_Timegreen.png"}}) {
        // The event began beganMs ago and is getting ready for its first 60'000 ms. At 59'999 it
        // still waits; at exactly 60'000 it already runs, so the edge belongs to the running
        // phase.
        open({event(1, 4, c.beganMs, 60'000)});
        EXPECT_EQ(rowText(1, 2677), c.label) << c.beganMs;
        auto* image = dynamic_cast<engine::ImageView*>(UI_GetNode(row(1), 90001));
        // The cast gives null for a node that is absent or of another kind, and the test stops
        // here before the pointer is used.
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getTextureFile(), c.image);
        // Changing the picture must leave the nine-part stretching on, or the frame would be drawn
        // distorted at the row's size.
        EXPECT_TRUE(image->isScale9Enabled());
    }
}

TEST_F(EventPageTest, ARowLeftOpenCountsIntoTheNextPhaseAndShowsTheEnd) {
    // Ready for a minute, ended a minute later; no notice comes while the page stays open.
    open({event(1, 4, 0, 60'000, 120'000)});
    struct Step {
        int64_t afterMs;
        const char* label;
        bool countdown;
        const char* image;
    };
    for (const Step& s : {Step{0, "Starts in", true, "ui_rect_Timered.png"},
                          Step{60'000, "Ends in", true, "ui_rect_Timegreen.png"},
                          Step{60'000, "Ended", false, "ui_rect_Timered.png"}}) {
        // Each step is added to the one before, so the row is read at 0, 60'000 and 120'000 ms
        // after the start, right on both edges.
        harness.advance(s.afterMs);
        EXPECT_EQ(rowText(1, 2677), s.label) << s.label;
        // The countdown is hidden at the end, while the label and the frame stay, the frame going
        // back to the red picture of the ready phase.
        EXPECT_EQ(rowShows(1, 90000), s.countdown) << s.label;
        auto* image = dynamic_cast<engine::ImageView*>(UI_GetNode(row(1), 90001));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getTextureFile(), s.image) << s.label;
    }
    // Drawn again after its end, it is drawn ended at once.
    Event_Refresh();
    EXPECT_EQ(rowText(1, 2677), "Ended");
    EXPECT_FALSE(rowShows(1, 90000));
}

TEST_F(EventPageTest, RowsShowTheFirstBandsItemsOrTheDescription) {
    protocol::EventInfo ranked = event(1, 4);
    protocol::EventRankRewardInfo* band = ranked.add_rankrewards();
    band->add_items()->set_id(101);
    band->add_items()->set_id(102);
    // The end times rise with the ids, in step with the rows read below: row 1 is event 1 and so
    // on to row 4.
    protocol::EventInfo emptyBand = event(2, 4, 0, 0, 7'200'000);
    // A band is present but has no items. This is not the same as having no band: the row keeps
    // the reward panel and does not fall back to the description.
    emptyBand.add_rankrewards();
    open({ranked, emptyBand, event(3, 4, 0, 0, 9'000'000), event(4, 77, 0, 0, 9'500'000)});
    EXPECT_EQ(rowText(1, 1192), "Training contest");
    EXPECT_TRUE(rowShows(1, 893));
    EXPECT_FALSE(rowShows(1, 793));
    // Two items fill the icons 401 and 402, so 403 is the first that has to be hidden.
    EXPECT_TRUE(rowShows(1, 402));
    EXPECT_FALSE(rowShows(1, 403));
    EXPECT_TRUE(rowShows(2, 893));  // a band without items: the panel, all icons hidden
    for (const int icon : {401, 402, 403, 404}) EXPECT_FALSE(rowShows(2, icon));
    EXPECT_FALSE(rowShows(2, 793));
    // With no band at all the panel gives way to the description; the two are not shown together
    // in any of these rows.
    EXPECT_FALSE(rowShows(3, 893));
    EXPECT_EQ(rowText(3, 793), "Train troops");
    EXPECT_EQ(rowText(4, 1192), "");  // no client row: no name, no icon
    EXPECT_FALSE(rowShows(4, 1190));
    EXPECT_EQ(dynamic_cast<engine::ImageView*>(UI_GetNode(row(1), 1196))->getTextureFile(),
              "ui_AC_BG_2.png");
}

TEST_F(EventPageTest, RedPointsFollowTheReadNotice) {
    open({event(1, 4), event(2, 3)});
    EXPECT_TRUE(rowShows(1, 424));
    EXPECT_TRUE(rowShows(2, 424));
    // No new list follows. The read notice alone must redraw the open page, and it names only
    // event 2, so the red point of event 1 has to stay.
    readNtf({{2, true}});
    // Rebuilt in place: event 2 (quality 8) stands first.
    EXPECT_FALSE(rowShows(1, 424));
    EXPECT_TRUE(rowShows(2, 424));
}

TEST_F(EventPageTest, ARowTapAsksForTheDetailAndReportsItRead) {
    open({event(1, 4), event(2, SOLO_EVENT_MONSTER), event(3, SOLO_EVENT_PVE),
          event(4, ALLIANCE_EVENT_PERSIA)});
    // Event 3 is marked as read before any tap, which gives one row whose tap must not send a
    // report.
    readNtf({{3, true}});
    struct Case {
        int row;
        int id;
        int before;  // the state request sent first, 0 for none
        bool report;
    };
    // Rows by quality: the invasion (4) and the world boss (2), then waves (3), then training (1).
    const std::vector<Case> cases = {
        {1, 2, MONSTER_EVENT_REQ, true},
        {2, 4, PERSIAN_INVASION_STATUS_REQ, true},
        {3, 3, PVE_EVENT_REQ, false},  // read already: no report
        {4, 1, 0, true},
    };
    for (const Case& c : cases) {
        // The counts below are per tap, so the packets of the row before are dropped first.
        harness.clearSentPackets();
        // Without this the waiting page of the tap before would still be up, and the check below
        // could not tell whether this tap opened it.
        WaitingConnnect_End();  // the answer to the row before
        ASSERT_TRUE(pressNode(UI_GetNode(row(c.row), 395)));
        EXPECT_TRUE(PageProbe::isOpen(kWaitingPage));
        const auto detail = sent<protocol::EventDetailReqInfo>(GET_EVENT_DETAIL_REQ);
        ASSERT_EQ(detail.size(), 1u) << c.id;
        EXPECT_EQ(detail[0].id(), c.id);
        // Checks all three state requests for each row, so a tap that sends another event's
        // request fails as well as one that sends none.
        for (const int cmd : {MONSTER_EVENT_REQ, PERSIAN_INVASION_STATUS_REQ, PVE_EVENT_REQ})
            EXPECT_EQ(sentCount(cmd), cmd == c.before ? 1 : 0) << c.id;
        // These two requests carry the id of the event, and the test reads it back. The invasion's
        // request is counted only.
        if (c.before == MONSTER_EVENT_REQ || c.before == PVE_EVENT_REQ) {
            EXPECT_EQ(sent<protocol::SingleInt64>(c.before)[0].id(), c.id);
        }
        const auto reports = sent<protocol::EventReadList>(EVENT_READ_REQ);
        // The report is sent only if the tap changes something: the row of event 3, already read,
        // sends none.
        ASSERT_EQ(reports.size(), c.report ? 1u : 0u) << c.id;
        if (!c.report) continue;
        ASSERT_EQ(reports[0].list_size(), 4);  // every held event, in list order
        for (int k = 0; k < 4; ++k) {
            const protocol::EventRead& r = reports[0].list(k);
            // Besides the tapped event only event 3 is reported as read. Events tapped in earlier
            // cases count as unread again, since no read notice for them has come: on the tap of
            // event 4, events 3 and 4 are true while 2, tapped just before, is false.
            EXPECT_EQ(r.status(), r.id() == c.id || r.id() == 3) << r.id();
        }
    }
    // With the world-boss state held, its tap asks only for the detail.
    inject(MONSTER_EVENT_NTF, protocol::MonsterEventInfo());
    harness.clearSentPackets();
    WaitingConnnect_End();  // the answer to the request before
    ASSERT_TRUE(pressNode(UI_GetNode(row(1), 395)));
    EXPECT_EQ(sentCount(MONSTER_EVENT_REQ), 0);
    EXPECT_EQ(sentCount(GET_EVENT_DETAIL_REQ), 1);
}

TEST_F(EventPageTest, TheWeeklyButtonAsksOncePerBuild) {
    open({event(1, 4)});
    EXPECT_EQ(PageProbe::text(kEventAllPage, 1111), "Events");
    ASSERT_TRUE(PageProbe::press(kEventAllPage, 194));
    EXPECT_EQ(sentCount(EVENT_WEEK_EVENT_RANK_REQ), 1);
    // The answer opens the ranking page by itself, with no second press, and leaves the ranking
    // held for the next one.
    inject(EVENT_WEEK_EVENT_RANK_ACK, protocol::ProWeekEventRank());
    EXPECT_TRUE(PageProbe::isOpen(kEventRankAllPage));
    // Closed so that the check after the next press proves a new opening.
    UI_ClosePageLayerByName(kEventRankAllPage);
    ASSERT_TRUE(PageProbe::press(kEventAllPage, 194));
    // The packets are not cleared in this test, so the count covers all presses so far: still 1
    // here, and 2 after the list has been built again.
    EXPECT_EQ(sentCount(EVENT_WEEK_EVENT_RANK_REQ), 1);  // held: opened at once
    EXPECT_TRUE(PageProbe::isOpen(kEventRankAllPage));
    UI_ClosePageLayerByName(kEventRankAllPage);
    listNtf({event(1, 4)}, false);  // a new build drops the held ranking
    ASSERT_TRUE(PageProbe::press(kEventAllPage, 194));
    EXPECT_EQ(sentCount(EVENT_WEEK_EVENT_RANK_REQ), 2);
}

TEST_F(EventPageTest, ASecondAnswerRebuildsTheOpenPageReusingItsRows) {
    open({event(1, 4), event(2, 4, 0, 0, 7'200'000)});
    // Kept to compare the node itself, not its text: the row may show another event after the
    // second answer and must still be the same object.
    engine::Node* first = row(1);
    // The list grows from two events to three, so the old rows are used again and one more is
    // needed.
    listNtf({event(3, 4), event(1, 4, 0, 0, 7'200'000), event(2, 4, 0, 0, 9'000'000)}, false);
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(row(1), first);
    ASSERT_TRUE(PageProbe::press(kEventAllPage, {175, 30}));
    EXPECT_FALSE(PageProbe::isOpen(kEventAllPage));
}

// Needs no fixture and no events: it reads the layouts alone. Each entry is a path of tags from
// the page down and the kind expected at its end. Page code and tests reach widgets by tag and
// cast them to a kind, so a layout edit that changes a kind would turn such a cast into null; here
// it shows up as a failed entry instead.
TEST(EventLayouts, EveryPageHasTheKindsItsCodeExpects) {
    using T = PageTag;
    // Tag 1180 is the row that the list 936 is filled with. Its children carry the same tags that
    // the row tests above read, such as 395 for the tap and 424 for the red point.
    PageProbe::expectLayoutKinds(kEventAllPage, {T{{1111}, "Text"},
                                                 T{{175, 30}, "Button"},
                                                 T{{163, 220}, "Button"},
                                                 T{{163, 222}, "Text"},
                                                 T{{163, 262}, "ImageView"},
                                                 T{{163, 1924}, "Button"},
                                                 T{{936}, "ListView"},
                                                 T{{1180}, "Layout"},
                                                 T{{1180, 1196}, "ImageView"},
                                                 T{{1180, 1190}, "ImageView"},
                                                 T{{1180, 1192}, "Text"},
                                                 T{{1180, 2677}, "Text"},
                                                 T{{1180, 90000}, "TextBMFont"},
                                                 T{{1180, 90001}, "ImageView"},
                                                 T{{1180, 395}, "Button"},
                                                 T{{1180, 424}, "ImageView"},
                                                 T{{1180, 893, 404}, "ImageView"},
                                                 T{{1180, 793}, "Text"},
                                                 T{{194}, "Button"},
                                                 T{{400}, "Text"}});
    PageProbe::expectLayoutKinds(
        kEventRankPage,
        {T{{14}, "Button"}, T{{95}, "ListView"}, T{{11, 13}, "Text"}, T{{11, 101}, "Text"},
         T{{167, 170}, "Text"}, T{{858, 865}, "Button"}, T{{858, 864}, "Text"},
         T{{70, 331}, "Text"}, T{{70, 206}, "Text"}, T{{70, 172}, "Text"}});
    PageProbe::expectLayoutKinds(
        kEventRankAllPage,
        {T{{1111}, "Text"}, T{{305, 30}, "Button"}, T{{1119}, "Button"}, T{{8390}, "Button"},
         T{{534, 95}, "ListView"}, T{{534, 460}, "Text"}, T{{3710}, "Text"}, T{{92}, "Layout"},
         T{{70, 641}, "ImageView"}, T{{70, 642}, "ImageView"}, T{{70, 409}, "ImageView"},
         T{{70, 643}, "ImageView"}, T{{70, 2144}, "ImageView"}, T{{70, 107}, "TextAtlas"}});
    // The three detail pages share their frame: the header 1032 with its label and countdown, the
    // list 131 and the title 138. A change to one of these tags has to be made in all three
    // layouts.
    for (const char* detail : {kEventPointPage, kEventInvadePage, kEventMonsterPage})
        PageProbe::expectLayoutKinds(
            detail, {T{{12, 30}, "Button"}, T{{138}, "Text"}, T{{1032, 1033}, "ImageView"},
                     T{{1032, 1034}, "ImageView"}, T{{1032, 1035}, "Text"}, T{{1032, 2155}, "Text"},
                     T{{1032, 90000}, "TextBMFont"}, T{{1032, 215}, "ImageView"},
                     T{{131}, "ListView"}, T{{577}, "Text"}});
    // The box is checked on number 4 only; its text, image and button are children 1, 2 and 3, the
    // numbers the point page tests use for every box.
    PageProbe::expectLayoutKinds(
        kEventPointPage,
        {T{{1032, 103}, "ImageView"}, T{{1032, 1040}, "Button"}, T{{581}, "Button"},
         T{{582}, "Text"}, T{{583}, "Button"}, T{{584}, "Text"}, T{{574}, "Text"},
         T{{2634}, "LoadingBar"}, T{{4}, "Layout"}, T{{4, 1}, "Text"}, T{{4, 2}, "ImageView"},
         T{{4, 3}, "Button"}, T{{539, 542}, "Text"}, T{{539, 1260}, "Text"},
         T{{1045, 1047}, "Text"}, T{{1042, 1044}, "Text"}, T{{578, 579}, "Text"},
         T{{578, 580}, "ImageView"}, T{{10650}, "Text"}});
    // The points here are a TextAtlas, which draws from a picture of characters, while their
    // caption 94 is plain Text; the two are separate widgets and are filled separately.
    PageProbe::expectLayoutKinds(
        kEventInvadePage,
        {T{{236}, "Button"}, T{{237}, "Text"}, T{{3460}, "Button"}, T{{291}, "Text"},
         T{{1047}, "Text"}, T{{1020, 94}, "Text"}, T{{1020, 95}, "TextAtlas"},
         T{{1020, 97}, "Text"}, T{{1020, 101}, "Text"}, T{{1020, 103}, "Text"},
         T{{1020, 1024}, "Text"}, T{{1020, 35000}, "Text"}, T{{1020, 34900}, "TextBMFont"},
         T{{579}, "Text"}, T{{1237}, "ImageView"}, T{{203, 1}, "Text"}, T{{203, 3}, "Text"}});
    PageProbe::expectLayoutKinds(kEventMonsterPage,
                                 {T{{1032, 850}, "Text"}, T{{101}, "Text"}, T{{851}, "TextBMFont"},
                                  T{{97}, "Text"}, T{{1024}, "Text"}, T{{579}, "Text"}});
    // Both reward pages must have the same row 85, because one set of rows is passed from one
    // page's list to the other's. A row that differed would be wrong on one of them.
    for (const char* award : {kEventRankAwardPage, kBossRankAwardPage})
        PageProbe::expectLayoutKinds(
            award,
            {T{{14}, "Button"}, T{{108}, "Text"}, T{{85}, "Layout"}, T{{85, 498}, "ImageView"},
             T{{85, 88}, "Text"}, T{{85, 4}, "Layout"}, T{{85, 4, 1}, "ImageView"},
             T{{85, 4, 2}, "Text"}, T{{85, 4, 3}, "Text"}, T{{85, 4, 4}, "Text"}});
    // The lists themselves have different tags, 95 and 2036, so code that fills both pages has to
    // be told which one to use.
    PageProbe::expectLayoutKinds(kEventRankAwardPage, {T{{95}, "ListView"}, T{{236}, "Text"}});
    PageProbe::expectLayoutKinds(
        kBossRankAwardPage, {T{{2036}, "ListView"}, T{{2011, 2034}, "Text"}, T{{2011, 1}, "Layout"},
                             T{{2011, 4, 1}, "ImageView"}});
    // The chest page has items of its own, under tag 103, with an image and one text, and does not
    // share row 85 of the reward pages.
    PageProbe::expectLayoutKinds(
        kEventChestPage,
        {T{{14}, "Button"}, T{{108}, "Text"}, T{{349}, "Node"}, T{{1640}, "ListView"},
         T{{103}, "Layout"}, T{{103, 1}, "ImageView"}, T{{103, 2}, "Text"}});
    PageProbe::expectLayoutKinds(kBossHurtAwardPage,
                                 {T{{57}, "Layout"}, T{{59}, "Text"}, T{{61}, "ImageView"}});
}

}  // namespace
}  // namespace polis::test
