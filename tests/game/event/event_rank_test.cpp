// The event rank page with its history row and earlier rankings, and the weekly ranking page.
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "game/Enum/Cmd.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/event/event/event.h"
#include "tests/support/EventsFixture.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Server id 12 is fixed, so the names these rows show on the pages begin with "#12". With the
// default empty alliance the shown name has no brackets: "#12 Nike" against "#12 (ABC)Nike".
protocol::ProRankInfo rankRow(int rank, const char* name, const char* alliance = "",
                              int power = 100, int god = 1) {
    protocol::ProRankInfo r;
    r.set_rank(rank);
    r.set_name(name);
    r.set_alliance(alliance);
    r.set_power(power);
    r.set_godid(god);
    r.set_serverid(12);
    return r;
}

class EventRankTest : public EventsFixture {
  protected:
    // The cast gives null when the path ends at something other than a ListView, and the tests use
    // the result unchecked, so the page has to be open before this is called.
    engine::ListView* list(const char* page, std::initializer_list<int> path) {
        return dynamic_cast<engine::ListView*>(PageProbe::widget(page, path));
    }
    // Each row of the rank page as "title|empty|rank:<name>|history".
    std::vector<std::string> shape() {
        std::vector<std::string> out;
        for (const auto& n : list(kEventRankPage, {95})->getItems()) {
            // The tag of a row's root node tells its kind. Any tag not named here is taken as a
            // ranking row and gives the bare text of its node 206, for example "#12 Nike".
            switch (n->getTag()) {
                case 11:
                    out.push_back("title:" + PageProbe::textOf(UI_GetNode(n.get(), 13)));
                    break;
                case 167:
                    out.push_back("empty");
                    break;
                case 858:
                    out.push_back("history");
                    break;
                default:
                    out.push_back(PageProbe::textOf(UI_GetNode(n.get(), 206)));
                    break;
            }
        }
        return out;
    }
};

TEST_F(EventRankTest, TheRankPageWithItsHistory) {
    // Without an event type there is nothing to ask for, so no request may leave. The second call,
    // with type 4, must then account for the single request found below.
    Event_RankOpen(std::nullopt, 3);
    EXPECT_EQ(sentCount(EVENT_RANKLIST_REQ), 0);
    Event_RankOpen(4, 3);
    const auto req = sent<protocol::EventRankListReqInfo>(EVENT_RANKLIST_REQ);
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].eventtype(), 4);
    EXPECT_EQ(req[0].eventid(), 3);
    EXPECT_FALSE(req[0].has_userid());

    // The answer alone opens the page. Its two rows differ in the alliance, so both forms of the
    // name are covered, and the title comes from the event type 4.
    protocol::ProEventRankListInfo ack;
    ack.set_eventtype(4);
    *ack.add_infos() = rankRow(1, "Nike", "ABC", 900);
    *ack.add_infos() = rankRow(2, "Nike");
    inject(EVENT_RANKLIST_ACK, ack);
    ASSERT_TRUE(PageProbe::isOpen(kEventRankPage));
    EXPECT_EQ(shape(), (std::vector<std::string>{"title:Training contest", "#12 (ABC)Nike",
                                                 "#12 Nike", "history"}));
    // Item 0 is the title, so the first ranked player is item 1. Node 172 shows the power given to
    // rankRow.
    engine::Node* first = list(kEventRankPage, {95})->getItem(1);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(first, 172)), "900");

    // The history row asks for the earlier rankings of the type; they are appended in order.
    engine::ListView* page = list(kEventRankPage, {95});
    // The history row is the last item of the list, hence size - 1. Its node 865 is what takes the
    // press.
    auto* history = dynamic_cast<engine::Widget*>(
        UI_GetNode(page->getItem(static_cast<int>(page->getItems().size()) - 1), 865));
    ASSERT_NE(history, nullptr);
    PageProbe::press(history);
    ASSERT_EQ(sent<protocol::LastEventListReq>(LAST_EVENT_LIST_REQ).at(0).eventtype(), 4);
    // Two earlier events come back: type 3 with one ranked player and type 5 with none. The second
    // one must still get a title, followed by the empty row.
    protocol::LastEventListInfo last;
    protocol::ProLastEventInfo* a = last.add_events();
    a->set_eventtypeid(3);
    a->set_begintime(kNow);
    a->set_lasttime(3'600'000);
    *a->add_ranks() = rankRow(1, "Ione");
    last.add_events()->set_eventtypeid(5);
    inject(LAST_EVENT_LIST_ACK, last);
    const auto rows = shape();
    // Three rows stay from before (title and two players), the history row goes, and each earlier
    // event adds two: 3 + 2 + 2 = 7.
    ASSERT_EQ(rows.size(), 7u);
    // rfind with position 0 tests for a prefix. The rest of the title depends on how the times are
    // formatted, so just the line break and the " - " between begin and end are checked.
    EXPECT_EQ(rows[3].rfind("title:Monster siege\n", 0), 0u) << rows[3];
    EXPECT_NE(rows[3].find(" - "), std::string::npos);
    EXPECT_EQ(rows[4], "#12 Ione");
    EXPECT_EQ(rows[5].rfind("title:Alliance contest\n", 0), 0u);
    EXPECT_EQ(rows[6], "empty");
    // No history row any more; the earlier ranking's row is a row of its own.
    EXPECT_NE(list(kEventRankPage, {95})->getItem(4), list(kEventRankPage, {95})->getItem(1));
}

TEST_F(EventRankTest, AnEmptyRankingShowsItsEmptyRow) {
    protocol::ProEventRankListInfo ack;
    ack.set_eventtype(77);  // no client row: an empty title
    inject(EVENT_RANKLIST_ACK, ack);
    // The history row is offered even when nobody is ranked, and the page opens here without a
    // request having been sent first.
    EXPECT_EQ(shape(), (std::vector<std::string>{"title:", "empty", "history"}));
    EXPECT_EQ(Event_GetNameByType(std::nullopt), "");
}

TEST_F(EventRankTest, TheWeeklyRanking) {
    // An answer without rows still opens the page, but hides node 534, which holds the list, and
    // shows the text in 3710 instead.
    protocol::ProWeekEventRank week;
    inject(EVENT_WEEK_EVENT_RANK_ACK, week);
    ASSERT_TRUE(PageProbe::isOpen(kEventRankAllPage));
    EXPECT_FALSE(PageProbe::visible(kEventRankAllPage, 534));
    EXPECT_EQ(PageProbe::text(kEventRankAllPage, 3710), "No one is ranked yet.");

    for (int i = 1; i <= 5; ++i) *week.add_infos() = rankRow(i + 10, "P", "", 1000 * i, i % 3 + 1);
    week.mutable_myinfo()->set_rank(11);  // the first row: no own mark in the first three
    *week.mutable_infos(4) = rankRow(40, "Me", "", 5, 2);
    // The fifth row has rank 40 too. This match is what makes the loop below expect node 643 on
    // that row and on no other.
    week.mutable_myinfo()->set_rank(40);
    // Closing the page first means the checks below look at a page built from the new answer, not
    // at the empty one from above.
    UI_ClosePageLayerByName(kEventRankAllPage);
    inject(EVENT_WEEK_EVENT_RANK_ACK, week);
    EXPECT_FALSE(PageProbe::visible(kEventRankAllPage, 92));
    engine::ListView* rows = list(kEventRankAllPage, {534, 95});
    ASSERT_EQ(rows->getItems().size(), 5u);
    for (int i = 1; i <= 5; ++i) {
        engine::Node* row = rows->getItem(i - 1);
        // The place in the list decides the look, not the rank in the data: the first row holds
        // rank 11 and still shows ui_sign_rank1.png. From the fourth row on, the rank is written
        // as a number in node 107.
        const bool top = i <= 3;
        EXPECT_EQ(UI_GetNode(row, 409)->isVisible(), top) << i;
        EXPECT_EQ(UI_GetNode(row, 641)->isVisible(), top) << i;
        EXPECT_EQ(UI_GetNode(row, 107)->isVisible(), !top) << i;
        EXPECT_EQ(UI_GetNode(row, 643)->isVisible(), i == 5) << i;
        if (top) {
            EXPECT_EQ(dynamic_cast<engine::ImageView*>(UI_GetNode(row, 409))->getTextureFile(),
                      "ui_sign_rank" + std::to_string(i) + ".png");
        }
    }
    // Item 3 was made with i = 4, so its rank is 4 + 10 = 14.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(rows->getItem(3), 107)), "14");
    // Its reward button shows the week's bands without a limit line.
    week.add_rankrewards()->set_ranku(1);
    UI_ClosePageLayerByName(kEventRankAllPage);
    inject(EVENT_WEEK_EVENT_RANK_ACK, week);
    ASSERT_TRUE(PageProbe::press(kEventRankAllPage, 1119));
    ASSERT_TRUE(PageProbe::isOpen(kEventRankAwardPage));
    EXPECT_FALSE(PageProbe::visible(kEventRankAwardPage, 236));
}

}  // namespace
}  // namespace polis::test
