// The event detail pages (point page with its tiers, bar, scoring list and limit line; the
// invasion page's invasion and world-boss forms; the monster page) and the reward pages.
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Widget.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/SceneMap/worldmap/worldmap_widgets.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/event/event/event.h"
#include "qorex/CGameLogic.h"
#include "tests/support/EventsFixture.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Whether the item icon under `node` has the grey look.
bool greyIcon(engine::Node* node) {
    // A null node counts as not grey, so a false result alone does not prove that an icon is
    // there; callers read the preview's text first.
    if (!node) return false;
    for (const auto& child : node->getChildren()) {
        // The search goes down through the children, depth first, and does not look at the start
        // node's own look. A child that is no Widget gives a null cast but is still searched, so
        // an icon nested under plain nodes is found.
        auto* w = dynamic_cast<engine::Widget*>(child.get());
        if ((w && w->isGray()) || greyIcon(child.get())) return true;
    }
    return false;
}

// The detail page is driven by the injected answer: pointEvent() builds the message, a test
// changes its type or times, and detail() hands it in as if the server had sent it. The reward
// pages are reached by a button press, a direct Event_ call or their own answer. The static
// readers then look the widgets up by tag, so the page they read has to be open.
class EventDetailTest : public EventsFixture {
  protected:
    // Appends to the list instead of replacing it, so a band that already holds items must be
    // cleared first, as RankRewardTitles does.
    static void addItems(google::protobuf::RepeatedPtrField<protocol::ProItemInfo>* items,
                         std::initializer_list<int> ids) {
        for (const int id : ids) {
            protocol::ProItemInfo* it = items->Add();
            it->set_id(id);
            // The amount follows from the id: 101 gives 1 and 104 gives 4. A test can thus tell
            // from the shown amount which item, and so which band, was drawn. Ids must stay above
            // 100 for the amount to be positive.
            it->set_amount(id - 100);
        }
    }
    // A point event with tiers 100, 300 and 600 and a limit of 1000.
    static protocol::ProEventDetailInfo pointEvent(int points, int alliancePoints = 0,
                                                   bool alliance = false) {
        // All three tiers carry the same items, so an item's text cannot tell which tier a page
        // picked; a test needs the grey look or a title for that.
        protocol::ProEventDetailInfo d;
        protocol::EventInfo& e = *d.mutable_info() = event(7, 4);
        // Big type 2 marks an alliance event and 1 a solo one; the cases of ThePointPage rely on
        // it to switch the limit from the player's points to the alliance's.
        e.set_bigtype(alliance ? 2 : 1);
        e.set_pointlimit(1000);
        for (const int score : {100, 300, 600}) {
            protocol::EventRewardParamInfo* t = e.add_rewards();
            t->set_score(score);
            // The flag is worked out from the player's own points, also for an alliance event. It
            // is fixed here: a test that changes the points afterwards leaves the flags as they
            // were.
            t->set_stat(points >= score ? 1 : 0);
            addItems(t->mutable_items(), {101, 102, 104});
        }
        protocol::EventParamInfo* p = e.add_params();
        p->set_effectid(1);
        // This value is what the scoring row shows as "20" in the scoring list test.
        p->set_effectparam(20);
        d.set_points(points);
        d.set_alliancepoint(alliancePoints);
        return d;
    }
    void detail(const protocol::ProEventDetailInfo& d) { inject(GET_EVENT_DETAIL_ACK, d); }
    static double bar() {
        return worldmap_widgets::barPercent(PageProbe::widget(kEventPointPage, 2634));
    }
    static bool grey(int box) {
        // Child 2 of a box is its image, and the cast result is used directly, so the point page
        // must be open and laid out. Boxes 1 to 3 stand for the tiers and box 4 for the limit.
        return dynamic_cast<engine::Widget*>(PageProbe::widget(kEventPointPage, {box, 2}))
            ->isGray();
    }
    static engine::ListView* list(const char* page, int tag) {
        // Gives null when the tag belongs to a widget of another kind.
        return dynamic_cast<engine::ListView*>(PageProbe::widget(page, tag));
    }
};

TEST_F(EventDetailTest, ThePointPage) {
    struct Case {
        int points, alliancePoints;
        bool alliance;
        double bar;
        bool limitGrey;
        std::string line;
    };
    // Each of the four boxes takes a quarter of the bar. 50 points are half of the first tier:
    // 12.5. 450 lies halfway from 300 to 600: 50 + 12.5 = 62.5. The alliance case with 700 expects
    // 75 + 12.5, which agrees with the alliance holding 500 of 1000; the player's own 700 between
    // 600 and 1000 would give 81.25. With 10 points the bar is at 2.5 although the alliance has
    // reached the limit.
    const std::vector<Case> cases = {
        {50, 0, false, 12.5, true, "Earn 950 more points to get a reward."},
        {450, 0, false, 62.5, true, "Earn 550 more points to get a reward."},
        {1000, 0, false, 100, false, "You have earned a reward!"},
        {700, 500, true, 87.5, true, "Your alliance needs 500 more points for a reward."},
        {10, 1000, true, 2.5, false,
         "You have earned a reward!"},  // the alliance reached the limit
    };
    for (const Case& c : cases) {
        PageProbe::freshScreen();
        detail(pointEvent(c.points, c.alliancePoints, c.alliance));
        ASSERT_TRUE(PageProbe::isOpen(kEventPointPage));
        EXPECT_NEAR(bar(), c.bar, 1e-6) << c.points;
        // The limit box goes by the alliance's points in an alliance event: with 10 own points and
        // 1000 of the alliance it is in colour, while the first tier's box stays grey.
        EXPECT_EQ(grey(4), c.limitGrey) << c.points;
        EXPECT_EQ(grey(1), c.points < 100);
        EXPECT_EQ(PageProbe::text(kEventPointPage, 10650), c.line);
        EXPECT_EQ(PageProbe::text(kEventPointPage, {2, 1}), "300");
        // The box groups the thousands, so the expected text has a comma that the message itself
        // does not carry.
        EXPECT_EQ(PageProbe::text(kEventPointPage, {4, 1}), "1,000");
    }
    // The page of the last case is still open here. Its caption shows the player's own 10 points,
    // not the alliance's 1000.
    EXPECT_EQ(PageProbe::text(kEventPointPage, 574), "Points: 10");
    EXPECT_EQ(PageProbe::text(kEventPointPage, 138), "Training contest");
}

// An event of one tier: the bar fills as far as the points go, the last stretch from the tier to
// the limit taking the three quarters left; the boxes of the missing tiers stay as laid out.
TEST_F(EventDetailTest, AnEventOfOneTierFillsItsBarAsFarAsItsPointsGo) {
    // The tier keeps its quarter, and the rest is measured from 100 to 1000: 550 is 450 of 900,
    // half of the remaining 75, so 25 + 37.5 = 62.5.
    for (const auto& [points, percent] : {std::pair{50, 12.5}, {100, 25.0}, {550, 62.5}}) {
        PageProbe::freshScreen();
        protocol::ProEventDetailInfo d = pointEvent(points);
        // The arguments are a start and a count: tiers 300 and 600 go, and the tier of 100 stays.
        d.mutable_info()->mutable_rewards()->DeleteSubrange(1, 2);
        detail(d);
        ASSERT_TRUE(PageProbe::isOpen(kEventPointPage));
        EXPECT_NEAR(bar(), percent, 1e-6) << points;
        EXPECT_EQ(PageProbe::text(kEventPointPage, {1, 1}), "100");
        EXPECT_EQ(PageProbe::text(kEventPointPage, {2, 1}), "");
        // The limit keeps box 4 and does not move up into the first free box.
        EXPECT_EQ(PageProbe::text(kEventPointPage, {4, 1}), "1,000");
    }
}

TEST_F(EventDetailTest, TheHeaderShowsTheEndOfAnEventWhileThePageIsOpen) {
    protocol::ProEventDetailInfo d = pointEvent(50);
    d.mutable_info()->set_lasttime(30'000);  // ends in half a minute
    detail(d);
    ASSERT_TRUE(PageProbe::isOpen(kEventPointPage));
    EXPECT_EQ(PageProbe::text(kEventPointPage, {1032, 2155}), "Ends in");
    EXPECT_TRUE(PageProbe::visible(kEventPointPage, {1032, 90000}));
    // No second answer is injected, so the change has to come from the open page as the clock
    // moves. Exactly 30 seconds is already the end, not the last moment before it.
    harness.advance(30'000);
    EXPECT_EQ(PageProbe::text(kEventPointPage, {1032, 2155}), "Ended");
    EXPECT_FALSE(PageProbe::visible(kEventPointPage, {1032, 90000}));
}

// The rule's numbers are hundredths of a percent: 1500 reads 15, 300 reads 3 and 1250 reads 12.5,
// with no trailing zeros. A plain division of whole numbers would turn the last one into 12.
TEST_F(EventDetailTest, TheScoringListWithTheSpecialRuleInHundredths) {
    protocol::ProEventDetailInfo d = pointEvent(0);
    struct Case {
        int effect;
        const char* rule;
    };
    // The shipped EventBonusData rows: 1 is rule 1 with 1500 and 300, 2 is rule 2 with 1250.
    for (const Case& c : {Case{1, "Points are worth 15% more, up to 3% for your alliance."},
                          Case{2, "Points are worth 12.5% more during this event."}}) {
        SCOPED_TRACE(c.effect);
        PageProbe::freshScreen();
        // The same message is used for each case and only the rule changes, so a difference
        // between the lists comes from the rule alone.
        d.mutable_info()->set_effectid(c.effect);
        detail(d);
        engine::ListView* rows = list(kEventPointPage, 131);
        ASSERT_EQ(rows->getItems().size(), 5u);  // scoring, heading, rule, heading, description
        EXPECT_EQ(PageProbe::textOf(UI_GetNode(rows->getItem(0), 1260)), "20");
        // Rows count from 0, so the rule is item 2, after the scoring row and the rule's heading.
        EXPECT_EQ(PageProbe::textOf(UI_GetNode(rows->getItem(2), 1044)), c.rule);
        EXPECT_EQ(PageProbe::textOf(UI_GetNode(rows->getItem(4), 579)),
                  "Train troops to earn points.");
    }
    PageProbe::freshScreen();
    d.mutable_info()->set_effectid(9);  // no such rule: no rule rows
    detail(d);
    // The rule's heading goes together with the rule: of the five rows, the scoring row, the
    // second heading and the description are left.
    EXPECT_EQ(list(kEventPointPage, 131)->getItems().size(), 3u);
}

TEST_F(EventDetailTest, TierBoxesOpenTheirRewards) {
    detail(pointEvent(400));
    // Child 3 is the button of a box. In a tier's box it opens the chest page with that tier's
    // items; in box 4, the limit, it opens the rank reward page, even though pointEvent() adds no
    // rank bands.
    ASSERT_TRUE(PageProbe::press(kEventPointPage, {2, 3}));
    ASSERT_TRUE(PageProbe::isOpen(kEventChestPage));
    EXPECT_EQ(PageProbe::text(kEventChestPage, 108), "Silver chest");
    engine::ListView* items = list(kEventChestPage, 1640);
    ASSERT_EQ(items->getItems().size(), 3u);
    // Centred on the marker: x = 320 - 120 / 2 * 3.
    EXPECT_FLOAT_EQ(items->getPositionX(), 140);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(items->getItem(0), 3)), "Food 1K");
    ASSERT_TRUE(PageProbe::press(kEventPointPage, {4, 3}));
    EXPECT_TRUE(PageProbe::isOpen(kEventRankAwardPage));
}

TEST_F(EventDetailTest, TheInvasionForm) {
    protocol::PersianInvasionStatusNtf status;
    status.set_status(PERSIAN_INVASION_UNJOIN);
    protocol::ProEventDetailInfo d = pointEvent(350);
    d.mutable_info()->set_type(ALLIANCE_EVENT_PERSIA);
    detail(d);
    EXPECT_FALSE(PageProbe::isOpen(kEventInvadePage));  // no status held: no page
    inject(PERSIAN_INVASION_STATUS_NTF, status);
    // The detail is sent once more because the first one came before the status and opened
    // nothing. The status has to be held by the time the detail arrives.
    detail(d);
    ASSERT_TRUE(PageProbe::isOpen(kEventInvadePage));
    EXPECT_EQ(PageProbe::text(kEventInvadePage, {1020, 1024}), "You have not joined the defence.");
    EXPECT_FALSE(PageProbe::visible(kEventInvadePage, {1020, 35000}));
    // The points once, under their caption: no line below says them again.
    EXPECT_EQ(PageProbe::text(kEventInvadePage, {1020, 94}), "My points: ");
    EXPECT_EQ(PageProbe::text(kEventInvadePage, {1020, 95}), "350");
    EXPECT_FALSE(PageProbe::visible(kEventInvadePage, {1020, 97}));
    // The preview: the last tier reached (300) in colour.
    EXPECT_EQ(PageProbe::text(kEventInvadePage, {1237, 1}), "1");
    EXPECT_FALSE(greyIcon(PageProbe::widget(kEventInvadePage, 1237)));
    // Not joined: the go button searches for the camp.
    ASSERT_TRUE(PageProbe::press(kEventInvadePage, 3460));
    EXPECT_EQ(sentCount(SEARCH_PERSIAN_CAMP_REQ), 1);

    status.set_status(PERSIAN_INVASION_READY);
    // The field is filled with a moment, a minute after kNow, not with a span of time.
    status.set_deltamsec(kNow + 60'000);
    inject(PERSIAN_INVASION_STATUS_NTF, status);
    detail(pointEvent(0));
    // Only the points change. The tiers of 100 and 300 keep the reached flag from pointEvent(350),
    // so the grey icon expected below shows that the preview goes by the points and not by the
    // flags.
    d.set_points(10);  // below every tier: the first tier in grey
    detail(d);
    EXPECT_TRUE(PageProbe::visible(kEventInvadePage, {1020, 35000}));
    EXPECT_FALSE(PageProbe::visible(kEventInvadePage, {1020, 1024}));
    EXPECT_TRUE(greyIcon(PageProbe::widget(kEventInvadePage, 1237)));
}

TEST_F(EventDetailTest, TheWorldBossForm) {
    protocol::ProEventDetailInfo d = pointEvent(0);
    d.mutable_info()->set_type(SOLO_EVENT_MONSTER);
    d.mutable_info()->set_readytime(60'000);  // still getting ready
    // Gives two bands, rank 1 alone and ranks 2 to 10; rankd is the better end of a band and ranku
    // the worse one.
    for (const int u : {1, 10}) {
        protocol::EventRankRewardInfo* band = d.mutable_info()->add_rankrewards();
        band->set_rankd(u == 1 ? 1 : 2);
        band->set_ranku(u);
        // The bands hold different items so that the preview tells them apart: the first would
        // show the amount 4, the last shows 1.
        addItems(band->mutable_items(), {u == 1 ? 104 : 101});
    }
    protocol::MonsterEventInfo boss;
    boss.set_bossnum(1);
    boss.mutable_pos()->set_xpos(30);
    inject(MONSTER_EVENT_NTF, boss);
    detail(d);
    // The focus lives in a singleton, so the value before the press is kept and compared instead
    // of being assumed.
    const int focusBefore = qorex::CGameLogic::GetInstance()->GetEnterWildMapFocusTileX();
    ASSERT_TRUE(PageProbe::isOpen(kEventInvadePage));
    EXPECT_FALSE(PageProbe::visible(kEventInvadePage, {1020, 103}));  // one boss
    // Unranked: the last band's items in grey.
    EXPECT_EQ(PageProbe::text(kEventInvadePage, {1237, 1}), "1");
    EXPECT_TRUE(greyIcon(PageProbe::widget(kEventInvadePage, 1237)));
    ASSERT_TRUE(PageProbe::press(kEventInvadePage, 3460));
    EXPECT_TRUE(PageProbe::isOpen("UI/UI_Tips"));
    EXPECT_EQ(qorex::CGameLogic::GetInstance()->GetEnterWildMapFocusTileX(),
              focusBefore);  // not ready: no jump

    PageProbe::freshScreen();
    d.mutable_info()->set_readytime(0);
    // The position set above stays in the message, so the jump expected after this notice is still
    // to x 30.
    boss.set_bossnum(2);
    inject(MONSTER_EVENT_NTF, boss);
    detail(d);
    EXPECT_EQ(PageProbe::text(kEventInvadePage, {1020, 103}), "Bosses left: 2");
    ASSERT_TRUE(PageProbe::press(kEventInvadePage, 3460));
    EXPECT_EQ(qorex::CGameLogic::GetInstance()->GetEnterWildMapFocusTileX(), 30);
}

TEST_F(EventDetailTest, TheMonsterPageFollowsTheWaves) {
    protocol::ProEventDetailInfo d = pointEvent(0);
    d.mutable_info()->set_type(SOLO_EVENT_PVE);
    // Unlike the invasion page, this page opens with no wave state held.
    detail(d);
    ASSERT_TRUE(PageProbe::isOpen(kEventMonsterPage));
    EXPECT_EQ(PageProbe::text(kEventMonsterPage, {1032, 850}), "Hold off the waves");
    protocol::PVEEventInfo waves;
    waves.set_curwave(2);
    waves.set_maxwave(5);
    waves.set_killnum(7);
    // The notice alone changes the open page; the detail is not sent again.
    inject(PVE_EVENT_NTF, waves);
    EXPECT_EQ(PageProbe::text(kEventMonsterPage, 1024), "Monster siege: 2/5");
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, the 7 would become part of the last escape.
    EXPECT_EQ(PageProbe::text(kEventMonsterPage, 97),
              "Monsters defeated\xEF\xBC\x9A"
              "7");
}

TEST_F(EventDetailTest, RankRewardTitles) {
    RankRewards bands;
    for (const auto& [d, u] : {std::pair{1, 1}, {2, 2}, {3, 3}, {4, 10}, {11, 50}}) {
        protocol::EventRankRewardInfo* b = bands.Add();
        b->set_rankd(d);
        b->set_ranku(u);
        addItems(b->mutable_items(), {101, 102, 103, 104, 105, 101});
    }
    // Band 5 is cut down to two items, fewer than the four places of a row, to check that the
    // unused places are hidden.
    bands.Mutable(4)->clear_items();
    addItems(bands.Mutable(4)->mutable_items(), {101, 102});
    // The second argument is the number of points still needed; it comes back in the line under
    // the list, here without a thousands separator.
    Event_AwardOpen(bands, 5000);
    engine::ListView* rows = list(kEventRankAwardPage, 95);
    ASSERT_EQ(rows->getItems().size(), 5u);
    const std::vector<std::string> titles = {"        Rank", "        Rank", "        Rank",
                                             "4 - 10 Rank", "11 - 50 Rank"};
    for (int i = 0; i < 5; ++i) {
        engine::Node* row = rows->getItem(i);
        EXPECT_EQ(PageProbe::textOf(UI_GetNode(row, 88)), titles[static_cast<size_t>(i)]);
        // A band of one rank shows the image and has no number in its title; the ranges 4 - 10 and
        // 11 - 50 have the numbers and no image.
        EXPECT_EQ(UI_GetNode(row, 498)->isVisible(), i < 3);
        EXPECT_TRUE(UI_GetNode(row, 4)->isVisible() == (i < 4)) << i;  // six items: four shown
    }
    EXPECT_FALSE(UI_GetNode(rows->getItem(4), 3)->isVisible());
    EXPECT_EQ(PageProbe::text(kEventRankAwardPage, 236),
              "Your alliance needs 5000 more points for a reward.");
    // The world boss's list reuses the same rows for the same indexes.
    engine::Node* first = rows->getItem(0);
    Event_BoosAwardOpen(bands, 0);
    // The kept pointer is only compared, not followed: the row now stands in the other page's
    // list.
    EXPECT_EQ(list(kBossRankAwardPage, 2036)->getItem(0), first);
    EXPECT_TRUE(PageProbe::visible(kBossRankAwardPage, {2011, 4}));  // no kill reward yet
    protocol::MonsterReward kill;
    addItems(kill.mutable_items(), {101, 104});
    inject(MONSTER_KILL_REWARD_NTF, kill);
    // The list is opened again after the notice, and the kill reward's two items then fill places
    // 1 and 2, leaving 3 hidden.
    Event_BoosAwardOpen(bands, 0);
    EXPECT_TRUE(PageProbe::visible(kBossRankAwardPage, {2011, 2}));
    EXPECT_FALSE(PageProbe::visible(kBossRankAwardPage, {2011, 3}));
}

TEST_F(EventDetailTest, PointAndDamageTitlesStandHighestFirst) {
    PointTiers tiers;
    // The tiers go in lowest first, so the order expected below is the page's doing. Each title
    // runs up to the next higher score, and the highest tier, with nothing above it, gets the open
    // ">= 600".
    for (const int s : {100, 300, 600}) tiers.Add()->set_score(s);
    Event_AwardPointOpen(tiers);
    engine::ListView* rows = list(kEventRankAwardPage, 95);
    std::vector<std::string> titles;
    for (const auto& r : rows->getItems())
        titles.push_back(PageProbe::textOf(UI_GetNode(r.get(), 88)));
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Points >= 600", "Points 300 - 600", "Points 100 - 300"}));
    EXPECT_FALSE(PageProbe::visible(kEventRankAwardPage, 236));

    protocol::MonsterHurtList hurt;
    for (const auto& [low, high] : {std::pair{1000, 5000}, {5000, 20000}}) {
        protocol::MonsterHurtReward* r = hurt.add_reward();
        r->set_lowhp(low);
        r->set_highhp(high);
    }
    inject(MONSTER_HURT_REWARD_LIST_ACK, hurt);
    // The list is looked up again because the answer opens the reward page anew, this time with
    // damage rows.
    rows = list(kEventRankAwardPage, 95);
    ASSERT_EQ(rows->getItems().size(), 2u);
    // A search with rfind from position 0 is a test for a prefix, so the number after it is not
    // checked here.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(rows->getItem(0), 88)).rfind("Damage >= ", 0), 0u);
    EXPECT_EQ(PageProbe::text(kEventRankAwardPage, 108), "Damage rewards");
    EXPECT_EQ(PageProbe::text(kEventRankAwardPage, 236), "Deal more damage for better rewards.");
}

}  // namespace
}  // namespace polis::test
