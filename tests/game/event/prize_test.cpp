// The prize centre: its list operations, row texts and count, the award button's rule, the page
// with the newest prize on top and four item slots, and a claim that sends the full 64-bit id.
#include "game/event/prize.h"
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "tests/support/PageProbe.h"
#include "tests/support/QuestFixture.h"

#include <string>
#include <vector>

namespace polis::test {
namespace {

// Builds a prize with the given id, type and number of items. The item ids alternate 101, 110, 101
// and so on, and the amounts count up from 10, so five items carry 10, 11, 12, 13 and 14. With no
// items the info part is never touched and stays unset, which the bare prizes of the text cases
// rely on.
protocol::PrizeInfo prize(int64_t id, int type, int items = 0) {
    protocol::PrizeInfo p;
    p.set_id(id);
    p.set_type(type);
    for (int i = 0; i < items; ++i) {
        protocol::ProItemInfo* item = p.mutable_info()->add_item();
        item->set_id(i % 2 == 0 ? 101 : 110);  // food with its caption, a card without
        item->set_amount(10 + i);
    }
    return p;
}

// Keeps the list's own order, so comparing the result checks the position of each prize as well as
// which ones are held.
std::vector<int64_t> idsOf(const PrizeListData& list) {
    std::vector<int64_t> out;
    for (const auto& p : list) out.push_back(p.id());
    return out;
}

class Prizes : public QuestFixture {
  protected:
    // Plays the server's answer to a list request. An empty vector sends an empty list, which is
    // how the tests clear the centre.
    void listAck(std::vector<protocol::PrizeInfo> prizes) {
        protocol::PrizeList list;
        for (auto& p : prizes) *list.add_list() = p;
        inject(GET_PRIZE_LIST_ACK, list);
    }
    // The callers use the result without a null check, so the page must be open before this is
    // called.
    static engine::ListView* rows() {
        return dynamic_cast<engine::ListView*>(PageProbe::widget(kAwardCenterPage, kPrizeList));
    }
    // Row 0 is the top one. An index past the last row throws from at(), which fails the test
    // instead of reading a wrong row.
    static engine::Widget* row(size_t i) {
        return dynamic_cast<engine::Widget*>(rows()->getItems().at(i).get());
    }
};

TEST_F(Prizes, ListOperationsReplaceAppendAndTakeTheFirstMatch) {
    // Id 2 is held twice with different types, so the checks at the end can tell which of the two
    // was taken.
    PrizeListData list{prize(1, 401), prize(2, 408), prize(2, 409)};
    const struct {
        const char* name;
        bool notice;  // a notice, else a claim answer
        protocol::PrizeInfo p;
        bool result;
        std::vector<int64_t> expected;
    } cases[] = {
        {"notice of a held id replaces in place", true, prize(1, 445), false, {1, 2, 2}},
        {"notice of a new id appends", true, prize(7, 401), true, {1, 2, 2, 7}},
        {"claim answer takes the first match", false, prize(2, 0), true, {1, 2, 7}},
        {"claim answer of an unknown id changes nothing", false, prize(9, 0), false, {1, 2, 7}},
    };
    // The cases run on one shared list, so their order matters: each expected list starts from
    // what the case before left. The 7 appended by the second case, for example, is still there in
    // the third and fourth.
    for (const auto& c : cases) {
        // The two calls report different things: a notice returns true when it appended and false
        // when it replaced, while a claim returns the prize it took, reduced here to whether there
        // was one.
        const bool result =
            c.notice ? Prize_ApplyNotice(list, c.p) : Prize_TakeFirst(list, c.p.id()).has_value();
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(idsOf(list), c.expected) << c.name;
    }
    // The ids alone can't show a replacement, since 1 stays 1. The type going from 401 to 445
    // proves that the new content was stored.
    EXPECT_EQ(list[0].type(), 445);
    EXPECT_EQ(list[1].type(), 409);  // the second prize 2 stayed
}

TEST_F(Prizes, TheCentreKeepsItsMostOfALongListAndOfTheNotices) {
    // A server's list past the maximum: its first prizes are kept, the rest dropped unread.
    protocol::PrizeList list;
    // Ids count up from 1, so an id equals its place in the list and the last one kept must be
    // kPrizeKeptMax itself.
    for (int64_t id = 1; id <= kPrizeKeptMax + 500; ++id) *list.add_list() = prize(id, 401);
    inject(GET_PRIZE_LIST_ACK, list);
    ASSERT_EQ(Prize_GetList().size(), static_cast<size_t>(kPrizeKeptMax));
    EXPECT_EQ(Prize_GetList().front().id(), 1);
    EXPECT_EQ(Prize_GetList().back().id(), kPrizeKeptMax);
    // A notice past it takes the place of the oldest.
    inject(NEW_PRIZE_NTF, prize(50'000, 401));
    ASSERT_EQ(Prize_GetList().size(), static_cast<size_t>(kPrizeKeptMax));
    // Prize 1 made room, so the front is now 2 and the size has not grown.
    EXPECT_EQ(Prize_GetList().front().id(), 2);
    EXPECT_EQ(Prize_GetList().back().id(), 50'000);
}

TEST_F(Prizes, DescriptionsByTypeAndTheCountText) {
    // This prize has both a content key and two parameters, yet the expected description is empty,
    // just as for the types 500 and 395.
    protocol::PrizeInfo custom = prize(1, 446);
    custom.mutable_info()->set_content("LC_GIFT_two");
    custom.mutable_info()->add_param("Hermes");
    custom.mutable_info()->add_param("May");
    const struct {
        protocol::PrizeInfo p;
        std::string expected;
    } cases[] = {
        {prize(1, 401), "Monthly card: daily diamonds"},
        {prize(1, 445), "Event reward"},
        {custom, ""},
        {prize(1, 500), ""},
        {prize(1, 395), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Prize_Description(c.p), c.expected) << c.p.type();
    EXPECT_EQ(Prize_CountText(0), "Rewards: 0/200");
    EXPECT_EQ(Prize_CountText(7), "Rewards: 7/200");
    // The 200 is only the printed limit: a higher count is shown as it is, not cut down to it.
    EXPECT_EQ(Prize_CountText(201), "Rewards: 201/200");
}

TEST_F(Prizes, TheAwardButtonShowsInTheMainCityWhilePrizesWait) {
    // Both conditions are needed: the main city state and at least one held prize. Here the state
    // is right but the list is empty.
    EXPECT_FALSE(Prize_HasPrize(enGameState_MainCity));
    listAck({prize(1, 401)});
    EXPECT_TRUE(Prize_HasPrize(enGameState_MainCity));
    EXPECT_FALSE(Prize_HasPrize(enGameState_WildMap));
    // A list answer replaces what is held instead of adding to it, so an empty one takes the
    // button away again.
    listAck({});
    EXPECT_FALSE(Prize_HasPrize(enGameState_MainCity));
}

TEST_F(Prizes, ThePageListsTheNewestOnTopWithFourSlotsAndClaimsTheFullId) {
    // This is 1099511627781. Its low 32 bits are 5, so an id cut to 32 bits anywhere on the way
    // would come back as 5, which matches no prize in this test.
    const int64_t big = (int64_t{1} << 40) + 5;
    listAck({prize(1, 401, 1), prize(2, 408), prize(big, 445, 5)});
    Prize_Open();
    ASSERT_TRUE(PageProbe::isOpen(kAwardCenterPage));
    EXPECT_EQ(PageProbe::text(kAwardCenterPage, kPrizeCount), "Rewards: 3/200");
    EXPECT_FALSE(PageProbe::visible(kAwardCenterPage, kPrizeEmpty));
    // The notice comes while the page is open, and the new row must appear without opening it
    // again.
    inject(NEW_PRIZE_NTF, prize(4, 401));
    ASSERT_EQ(rows()->getItems().size(), 4u);
    // The order is by arrival, not by id: prize 4 stands above the far larger id because it came
    // later. The list itself holds 1, 2, big, 4, and the page shows it from the back.
    const std::vector<int64_t> top = {4, big, 2, 1};
    for (size_t i = 0; i < top.size(); ++i) EXPECT_EQ(row(i)->getUserInt64(), top[i]) << i;
    // Five items: four slots shown; the first item's caption as the table writes it, the second
    // item has no label.
    engine::Widget* five = row(1);
    // The row's child nodes 1 to 4 are its item slots. The fifth item, with amount 14, has no slot
    // of its own.
    for (int j = 1; j <= 4; ++j) EXPECT_TRUE(UI_GetNode(five, j)->isVisible()) << j;
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(UI_GetNode(five, 1), kPrizeSlotName)), "Food 1K");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(UI_GetNode(five, 1), kPrizeSlotPic)), "1K");
    EXPECT_TRUE(UI_GetNode(UI_GetNode(five, 1), kPrizeSlotPic)->isVisible());
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(UI_GetNode(five, 2), kPrizeSlotName)), "Rename card");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(UI_GetNode(five, 2), kPrizeSlotPic)), "");
    EXPECT_FALSE(UI_GetNode(UI_GetNode(five, 2), kPrizeSlotPic)->isVisible());
    // The second item has index 1, so its amount is 10 + 1.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(UI_GetNode(five, 2), kPrizeSlotAmount)), "11");
    // The top row is prize 4, which came without items, so even its first slot is hidden.
    EXPECT_FALSE(UI_GetNode(row(0), 1)->isVisible());

    // Drops what was sent while opening the page, so that the single request counted below can
    // only come from the press.
    harness.clearSentPackets();
    auto* claim = static_cast<engine::Widget*>(UI_GetNode(five, kPrizeRowClaim));
    PageProbe::press(claim);
    const auto sent = harness.sentAs<protocol::SingleInt64>(GET_PRIZE_REQ);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id(), big);

    protocol::SingleInt64 ack;
    ack.set_id(big);
    inject(GET_PRIZE_ACK, ack);
    // The prize leaves the data as soon as the answer arrives, while its row stays on the page a
    // little longer. Code that reads the rows in between can still meet a claimed prize.
    EXPECT_EQ(idsOf(Prize_GetList()), (std::vector<int64_t>{1, 2, 4}));
    EXPECT_TRUE(PageProbe::isOpen(kRewardItemPage));
    // The row goes at the redraw 0.6 s later.
    EXPECT_EQ(rows()->getItems().size(), 4u);
    // 0.7 s is just past the delay, so one run is enough for the redraw to happen.
    PageProbe::run(0.7);
    EXPECT_EQ(rows()->getItems().size(), 3u);
}

TEST_F(Prizes, AnEmptyCentreShowsItsNotice) {
    listAck({});
    // Having no prizes does not keep the page from opening; it shows the empty text and a count of
    // 0 instead.
    Prize_Open();
    EXPECT_EQ(PageProbe::text(kAwardCenterPage, kPrizeCount), "Rewards: 0/200");
    EXPECT_TRUE(PageProbe::visible(kAwardCenterPage, kPrizeEmpty));
    // Each path goes from the page down to a nested node, and the node found there must be of the
    // named kind. The 4 in the last paths is the fourth item slot of the row template, the highest
    // one the rows use.
    PageProbe::expectLayoutKinds(kAwardCenterPage,
                                 {{{kPrizeBackNode, kPrizeBack}, "Button"},
                                  {{kPrizeTitle}, "Text"},
                                  {{kPrizeHint}, "Text"},
                                  {{kPrizeEmpty}, "Text"},
                                  {{kPrizeCount}, "Text"},
                                  {{kPrizeList}, "ListView"},
                                  {{kPrizeTemplate, kPrizeRowText}, "Text"},
                                  {{kPrizeTemplate, kPrizeRowClaim}, "Button"},
                                  {{kPrizeTemplate, kPrizeRowClaim, kPrizeRowClaimLabel}, "Text"},
                                  {{kPrizeTemplate, 4, kPrizeSlotIcon}, "ImageView"},
                                  {{kPrizeTemplate, 4, kPrizeSlotAmount}, "Text"},
                                  {{kPrizeTemplate, 4, kPrizeSlotName}, "Text"},
                                  {{kPrizeTemplate, 4, kPrizeSlotPic}, "Text"}});
}

}  // namespace
}  // namespace polis::test
