// The rankings page: one fetch per tab per opening, the page made by the first answer, row
// decoration, the own panel, the jump and the way to the alliance list.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/login/Login/LoginAnswers.h"
#include "game/ui/options/OptionPage/OptionPage.h"
#include "game/ui/options/UserOption_rank.h"
#include "qorex/CHeadIconCache.h"
#include "script/Registry.h"
#include "tests/support/OptionsFixture.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace polis::test {
namespace {

// Drives the rankings page through its public calls, simulated taps and injected packets, then
// reads the widgets it drew or the requests it sent. A typical test opens the page, which sends a
// list request, and injects an answer, which makes or redraws the page. Answers have to follow the
// opening, since without one there are no widgets to read. Lists already received belong to one
// opening, while cloned rows outlast a close, so tests that open twice check what is kept and what
// is fetched again.
class RankTest : public OptionsFixture {
  protected:
    // An answer of `count` entries of a type, god ids cycling 1 to 3, the own entry at `ownRank`.
    void answer(int type, int count, int ownRank, int ownGod = 2) {
        // The list is serialised with the partial call, which skips protobuf's check for unset
        // required fields, so a test fills in just the fields it is about.
        protocol::OneRankList list;
        list.set_type(type);
        for (int i = 1; i <= count; ++i) {
            protocol::ProRankInfo* e = list.add_list();
            e->set_rank(i);
            e->set_name("P" + std::to_string(i));
            // Power falls by one per rank, from 99,999 at rank 1, so the order of the entries
            // agrees with their ranks.
            e->set_power(100000 - i);
            // The icon runs one ahead of the rank and wraps within 1 to 8: rank 1 has icon 2, rank
            // 7 has icon 8 and rank 8 has icon 1. The alliance test counts on icon 2 in the first
            // row.
            e->set_icon(i % 8 + 1);
            e->set_godid((i - 1) % 3 + 1);
        }
        protocol::ProRankInfo* me = list.mutable_myinfo();
        // The own entry is set apart from the list, so its rank may lie beyond `count` or be 0
        // without any row carrying it.
        me->set_rank(ownRank);
        me->set_name("Lysander");
        me->set_power(4242);
        me->set_icon(3);
        me->set_godid(ownGod);
        me->set_userid(kMe);
        harness.injectPacket(DETAIL_RANKLIST_ACK, list.SerializePartialAsString());
    }
    void answer(const protocol::OneRankList& list) {
        harness.injectPacket(DETAIL_RANKLIST_ACK, list.SerializePartialAsString());
    }
    // Gives the types in the order they were sent, repeats included, over the whole test. Closing
    // the page does not shorten the result, so expectations after a second opening still begin
    // with the first one's requests.
    std::vector<int> askedTypes() {
        std::vector<int> types;
        for (const std::string& body : sent(DETAIL_RANKLIST_REQ)) {
            protocol::CommonOneRankReq req;
            if (req.ParsePartialFromString(body)) types.push_back(req.type());
        }
        return types;
    }
    engine::ListView* list() {
        return dynamic_cast<engine::ListView*>(PageProbe::widget(kUserOptionRankPage, {534, 95}));
    }
    // Ranks count from 1 and list items from 0, so row(1) is item 0. The page must be open,
    // because list() yields null without it.
    engine::Node* row(int i) { return list()->getItem(i - 1); }
    // A missing node counts as not shown, so a row that lacks a decoration and a row that hides it
    // read the same.
    bool shows(engine::Node* parent, int tag) {
        engine::Node* n = UI_GetNode(parent, tag);
        return n && n->isVisible();
    }
    std::string picture(engine::Node* parent, int tag) {
        auto* image = dynamic_cast<engine::ImageView*>(UI_GetNode(parent, tag));
        return image ? image->getTextureFile() : "";
    }
    // The fatal assertion leaves this helper and not the calling test, but the failed tap is still
    // recorded as a failure.
    void tapTab(int tag) { ASSERT_TRUE(PageProbe::press(kUserOptionRankPage, {265, tag})); }
};

// Opening sends a request and shows the waiting page; the rankings page itself appears when the
// answer arrives. The player page below is hidden for that time and shown again on closing.
TEST_F(RankTest, TheFirstAnswerMakesThePageOnThePowerList) {
    OptionPage_OpenPage();
    UserOption_rank_OpenPage();
    EXPECT_FALSE(PageProbe::isOpen(kUserOptionRankPage));
    EXPECT_TRUE(PageProbe::isOpen("UI/Waiting_connect"));
    protocol::CommonOneRankReq req;
    ASSERT_TRUE(lastSent(DETAIL_RANKLIST_REQ, req));
    EXPECT_EQ(req.type(), USER_POWER_RANK);
    EXPECT_EQ(req.start(), 1);
    // One request covers ranks 1 to 100, the same length as the longest lists used in these tests.
    EXPECT_EQ(req.count(), 100);
    EXPECT_FALSE(req.has_userid());

    answer(USER_POWER_RANK, 5, 4);
    ASSERT_TRUE(PageProbe::isOpen(kUserOptionRankPage));
    EXPECT_FALSE(PageProbe::isOpen("UI/Waiting_connect"));
    EXPECT_FALSE(PageProbe::visible(kOptionPage, 250));  // the player page is hidden
    EXPECT_EQ(PageProbe::text(kUserOptionRankPage, 1111), "Rankings");
    EXPECT_TRUE(PageProbe::visible(kUserOptionRankPage, {265, 271}));
    EXPECT_FALSE(PageProbe::visible(kUserOptionRankPage, {265, 270}));
    EXPECT_EQ(PageProbe::text(kUserOptionRankPage, 637), "Alliance rankings");
    EXPECT_EQ(PageProbe::widget(kUserOptionRankPage, 636)->getUserInt(), 2);
    EXPECT_EQ(PageProbe::text(kUserOptionRankPage, {534, 90}), "Power");
    EXPECT_EQ(list()->getItems().size(), 5u);

    UserOption_rank_ClosePage();
    EXPECT_FALSE(PageProbe::isOpen(kUserOptionRankPage));
    EXPECT_TRUE(PageProbe::visible(kOptionPage, 250));
    // Closing sets the selected type back to 0, so no list counts as current between two openings.
    EXPECT_EQ(UserOption_rank_GetCurrSelType(), 0);
}

TEST_F(RankTest, EachTabIsFetchedOncePerOpening) {
    UserOption_rank_OpenPage();
    answer(USER_POWER_RANK, 3, 1);
    tapTab(274);
    answer(USER_DOMINION_RANK, 3, 2);
    EXPECT_EQ(PageProbe::text(kUserOptionRankPage, {534, 90}), "Tiles held");
    EXPECT_TRUE(PageProbe::visible(kUserOptionRankPage, {265, 270}));
    // Both taps go to lists already received, the power list and then the tiles list, so the
    // requests stay at two.
    tapTab(273);
    tapTab(274);
    EXPECT_EQ(askedTypes(), (std::vector<int>{USER_POWER_RANK, USER_DOMINION_RANK}));
    ASSERT_TRUE(PageProbe::press(kUserOptionRankPage, 636));  // to the alliances
    answer(ALLIANCE_POWER_RANK, 2, 1);
    EXPECT_EQ(PageProbe::text(kUserOptionRankPage, 637), "Player rankings");
    EXPECT_EQ(PageProbe::text(kUserOptionRankPage, {265, 278}), "Alliance territory");
    ASSERT_TRUE(PageProbe::press(kUserOptionRankPage, 636));  // back: the list is held
    EXPECT_EQ(askedTypes().size(), 3u);

    UserOption_rank_ClosePage();
    UserOption_rank_OpenPage();
    answer(USER_POWER_RANK, 3, 1);
    tapTab(274);
    // Three requests come from the first opening and two from the second. The power and tiles
    // lists appear again because closing dropped the lists held before.
    EXPECT_EQ(askedTypes(),
              (std::vector<int>{USER_POWER_RANK, USER_DOMINION_RANK, ALLIANCE_POWER_RANK,
                                USER_POWER_RANK, USER_DOMINION_RANK}));
}

// A list asked for by a tab that comes after the page was closed opens nothing.
TEST_F(RankTest, ALateAnswerForAClosedPageOpensNothing) {
    UserOption_rank_OpenPage();
    answer(USER_POWER_RANK, 3, 1);
    tapTab(274);
    UserOption_rank_ClosePage();
    answer(USER_DOMINION_RANK, 3, 2);
    EXPECT_FALSE(PageProbe::isOpen(kUserOptionRankPage));
    EXPECT_FALSE(PageProbe::isOpen("UI/Waiting_connect"));
}

TEST_F(RankTest, TopThreeTakeMedalAndGodBackgroundLaterRowsTheOwnMark) {
    protocol::OneRankList l;
    l.set_type(USER_POWER_RANK);
    // Indexed by rank minus one. Rows 1 and 2 need two different backgrounds, and rows 4 to 6 set
    // the values 4 and 0, which have no colour of their own, beside god 2, which has one.
    const int gods[] = {3, 1, 0, 4, 0, 2};
    for (int i = 1; i <= 6; ++i) {
        protocol::ProRankInfo* e = l.add_list();
        e->set_rank(i);
        e->set_name("P" + std::to_string(i));
        e->set_godid(gods[i - 1]);
        e->set_power(9000 - i);
        // One entry has an alliance, so the bracketed prefix and the bare name are both covered:
        // "(HOP)P2" against "P1".
        if (i == 2) e->set_alliance("HOP");
    }
    // The own rank points at row 5, below the medals, where the own mark may show.
    l.mutable_myinfo()->set_rank(5);
    UserOption_rank_OpenPage();
    answer(l);
    EXPECT_EQ(picture(row(1), 409), "ui_sign_rank1.png");
    EXPECT_EQ(picture(row(1), 641), "ui_bg_RankBlue1.png");
    EXPECT_EQ(picture(row(2), 409), "ui_sign_rank2.png");
    EXPECT_EQ(picture(row(2), 641), "ui_bg_RankYellow1.png");
    // The first three rows hide the colour strip, the rank number and the own mark; the medal
    // stands for the number there.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(shows(row(i), 642));
        EXPECT_FALSE(shows(row(i), 107));
        EXPECT_FALSE(shows(row(i), 643));
    }
    EXPECT_FALSE(shows(row(4), 409));
    EXPECT_FALSE(shows(row(4), 641));
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(row(4), 107)), "4");
    const engine::Color3B apollo{0xFF, 0xE1, 0x67};
    EXPECT_EQ(UI_GetNode(row(4), 642)->getColor(), apollo);  // god 4
    EXPECT_EQ(UI_GetNode(row(5), 642)->getColor(), apollo);  // god 0
    EXPECT_EQ(UI_GetNode(row(6), 642)->getColor(), (engine::Color3B{0xFF, 0x8D, 0x77}));
    EXPECT_TRUE(shows(row(5), 643));
    EXPECT_FALSE(shows(row(4), 643));
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(row(2), 206)), "(HOP)P2");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(row(1), 206)), "P1");
    // Row 1 has 9000 - 1 = 8999 power, drawn with a thousands separator.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(row(1), 172)), "8,999");
}

TEST_F(RankTest, AnOwnRankBeyondThirtyThousandIsText) {
    struct Case {
        int rank;
        bool digits;
        const char* text;
    };
    // The two cases sit on either side of the limit: 30000 is still drawn as plain digits in
    // widget 105, while 30001 moves to widget 9600, gains a separator and a second line.
    for (const Case c : {Case{30000, true, "30000"}, Case{30001, false, "30,001\nNot ranked"}}) {
        SCOPED_TRACE(c.rank);
        UserOption_rank_OpenPage();
        answer(USER_POWER_RANK, 3, c.rank);
        EXPECT_EQ(PageProbe::visible(kUserOptionRankPage, {92, 105}), c.digits);
        EXPECT_EQ(PageProbe::visible(kUserOptionRankPage, {92, 9600}), !c.digits);
        EXPECT_EQ(PageProbe::text(kUserOptionRankPage, {92, c.digits ? 105 : 9600}), c.text);
        EXPECT_EQ(PageProbe::text(kUserOptionRankPage, {92, 98}), "Lysander");
        EXPECT_TRUE(PageProbe::visible(kUserOptionRankPage, {92, 4310}));
        EXPECT_FALSE(PageProbe::visible(kUserOptionRankPage, {92, 2001}));
        UserOption_rank_ClosePage();
    }
}

TEST_F(RankTest, TheOwnPanelShowsTheOwnPictureWhenLoaded) {
    qorex::CHeadIconCache* cache = qorex::CHeadIconCache::GetInstance();
    cache->SetWriteablePath(harness.writablePath());
    UserOption_rank_OpenPage();
    answer(USER_POWER_RANK, 3, 2);
    // This node is read again after the tab change, so the test relies on the page being redrawn
    // in place and not made anew.
    engine::Node* own = UI_GetNode(PageProbe::page(kUserOptionRankPage), 92);
    EXPECT_EQ(picture(own, 100), "ui_icon_head3.png");
    cache->AsyncLoadHeadIcon(kMe, "http://pic/me.png", "me_1");
    cache->CompleteDownload("me_1");
    // The picture is loaded by now, and the answer for another tab draws the own panel again, this
    // time with the cached file in place of portrait 3.
    tapTab(274);
    answer(USER_DOMINION_RANK, 3, 2);
    EXPECT_EQ(picture(own, 100), harness.writablePath() + "/me_1");
}

TEST_F(RankTest, WithoutAnAllianceTheAllianceListsOfferTheJoinList) {
    UserOption_rank_OpenPage();
    answer(USER_POWER_RANK, 3, 2);
    // The player page is opened as well, so that the join button can be seen to close both pages
    // and not just the rankings.
    OptionPage_OpenPage();
    ASSERT_TRUE(PageProbe::press(kUserOptionRankPage, 636));
    // Own rank 0 goes with having no alliance: the panel swaps its usual widgets for the join
    // offer.
    answer(ALLIANCE_POWER_RANK, 3, 0);
    EXPECT_TRUE(PageProbe::visible(kUserOptionRankPage, {92, 2000}));
    EXPECT_TRUE(PageProbe::visible(kUserOptionRankPage, {92, 2001}));
    EXPECT_EQ(PageProbe::text(kUserOptionRankPage, {92, 2001, 98}), "Join an alliance");
    for (const int hidden : {105, 9600, 100, 94, 95, 99, 4310})
        EXPECT_FALSE(PageProbe::visible(kUserOptionRankPage, {92, hidden})) << hidden;
    EXPECT_EQ(picture(row(1), 2144), "ui_icon_union_2.png");
    ASSERT_TRUE(PageProbe::press(kUserOptionRankPage, {92, 2001}));
    EXPECT_FALSE(PageProbe::isOpen(kUserOptionRankPage));
    EXPECT_FALSE(PageProbe::isOpen(kOptionPage));
    EXPECT_EQ(sent(ALLIANCE_LIST_REQ).size(), 1u);
    EXPECT_TRUE(PageProbe::isOpen("UI/Waiting_connect"));

    // A member sees the own alliance instead.
    Login_Store().simpleAllianceInfo.set_allianceid(7);
    UserOption_rank_OpenPage();
    answer(USER_POWER_RANK, 3, 2);
    ASSERT_TRUE(PageProbe::press(kUserOptionRankPage, 636));
    answer(ALLIANCE_POWER_RANK, 3, 2);
    EXPECT_FALSE(PageProbe::visible(kUserOptionRankPage, {92, 2001}));
    // The icon 3 of the own entry picks the alliance picture, where the player lists would show a
    // portrait.
    EXPECT_EQ(picture(UI_GetNode(PageProbe::page(kUserOptionRankPage), 92), 100),
              "ui_icon_union_3.png");
}

TEST_F(RankTest, TheJumpGoesToTheOwnRowWhenItIsListed) {
    UserOption_rank_OpenPage();
    answer(USER_POWER_RANK, 100, 250);
    list()->jumpToBottom();
    const float bottom = list()->getInnerContainerPosition().y;
    list()->jumpToTop();
    const float top = list()->getInnerContainerPosition().y;
    // Both ends are measured first. Unless the list is taller than its view the two positions are
    // equal, and the comparisons below would prove nothing.
    ASSERT_LT(top, bottom);
    ASSERT_TRUE(PageProbe::press(kUserOptionRankPage, {92, 4310}));
    EXPECT_EQ(list()->getInnerContainerPosition().y, top);  // rank 250 of 100: nothing

    // An answer that no tap asked for still replaces the list on show, which lets the test change
    // the own rank without reopening.
    answer(USER_POWER_RANK, 100, 90);
    ASSERT_TRUE(PageProbe::press(kUserOptionRankPage, {92, 4310}));
    const float ninetieth = list()->getInnerContainerPosition().y;
    EXPECT_GT(ninetieth, top);
    // Row 90 of 100 is close to the end, so the jump may stop at the bottom limit; equality is
    // therefore allowed.
    EXPECT_LE(ninetieth, bottom);
    answer(USER_POWER_RANK, 100, 1);
    // Starting from the bottom makes the jump to row 1 a real movement.
    list()->jumpToBottom();
    ASSERT_TRUE(PageProbe::press(kUserOptionRankPage, {92, 4310}));
    EXPECT_FLOAT_EQ(list()->getInnerContainerPosition().y, top);
}

TEST_F(RankTest, RowsAreClonedOncePerPositionUntilTheLogoutClear) {
    for (int opening = 0; opening < 2; ++opening) {
        UserOption_rank_OpenPage();
        answer(USER_POWER_RANK, 100, 3);
        UserOption_rank_ClosePage();
        settle();
    }
    // Two openings of 100 rows leave 100 cached rows and not 200, because the second opening takes
    // the clones made by the first.
    EXPECT_EQ(UserOption_rank_GetCachedRowCount(), 100);
    script::Registry::instance().call<void()>("UserOption_rank_PerClear");
    EXPECT_EQ(UserOption_rank_GetCachedRowCount(), 0);
}

TEST(RankColours, AnyOtherGodTakesApollosColour) {
    EXPECT_EQ(UserOption_rank_GetColor(3), (engine::Color4B{0x82, 0xD1, 0xF6, 0xFF}));
    // These values lie below and above the known gods 1 to 3, and the negative one must not be
    // used as a position.
    for (const int god : {0, 4, -1})
        EXPECT_EQ(UserOption_rank_GetColor(god), (engine::Color4B{0xFF, 0xE1, 0x67, 0xFF}));
}

}  // namespace
}  // namespace polis::test
