// Donations, rankings and the garrison: the donation page's modes and counters, the skill page's
// offer by tile and its cast, one ranking request per tab per opening with the rows reused, and
// the garrison's reinforcement slots.
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Rezerur/Rezerur_DonationSkill.h"
#include "game/Rezerur/Rezerur_Garrison.h"
#include "game/Rezerur/Rezerur_SkillDonateRank.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "qorex/CTimedWidgets.h"
#include "tests/game/Rezerur/RoyalFixture.h"

namespace {

using polis::test::PageProbe;
using polis::test::PageTag;

// Opens the donation, skill, ranking and garrison pages, feeds them the server's answers as
// packets and checks widgets by tag together with the requests sent. Requests pile up in the
// harness until cleared, so a test clears them before it counts what one press causes. The
// donation and garrison pages are checked as open once their answer is in. Two tests stand apart:
// the slot rules are checked on a plain function, and the last test compares the layouts with the
// tags used here.
class RoyalDonations : public polis::test::RoyalFixture {
  protected:
    // The list holds the donations left, one entry per mode in mode order; made and points are
    // what the page shows as "2/10" and "250/1000".
    void donateAck(std::vector<int> left, int made = 2, int points = 250) {
        protocol::MonumentDonatAck ack;
        ack.set_mydonatetimes(made);
        ack.set_donatepoint(points);
        for (int l : left) ack.add_mydonatetimesbymode(l);
        inject(MONUMENT_DONATE_ACK, ack);
    }
    // Empty when the page is closed. Called again after an answer, because the answer redraws the
    // rows.
    std::vector<engine::NodePtr> rows() {
        engine::Widget* page = UI_GetPageLayerByName(kRezerurDonatePage);
        return page ? UI_GetListView(page, 94)->getItems() : std::vector<engine::NodePtr>{};
    }
    void rankAck(int type, int entries, int myRank = 0) {
        protocol::MonumentDonateList list;
        list.set_type(type);
        for (int i = 0; i < entries; ++i) {
            // Relies on the order of the type values: up to the weekly member ranking the entries
            // go into the member list, above it into the alliance list.
            if (type <= MONUMENT_DONATE_MEMBER_WEEKLY) {
                auto* e = list.mutable_memlist()->add_list();
                e->set_name("M" + std::to_string(i));
                // Long enough to need number formatting, which the member test checks.
                e->set_score(1234567);
            } else {
                auto* e = list.mutable_alliancelist()->add_list();
                e->set_name("A" + std::to_string(i));
                e->set_score(10);
            }
        }
        // Set on both lists, so a caller need not know which one its type fills. The rank counts
        // from 1: rank 2 marks the second row.
        list.mutable_memlist()->set_myrank(myRank);
        list.mutable_alliancelist()->set_myrank(myRank);
        inject(MONUMENT_DONATE_RANK_ACK, list);
    }
    std::vector<int> rankAsks() {
        std::vector<int> types;
        for (const auto& r : sent<protocol::MonumentDonateListReq>(MONUMENT_DONATE_RANK_REQ))
            types.push_back(r.type());
        // Clearing makes each call report just the asks since the last one. It drops every other
        // kind of sent packet as well.
        harness.clearSentPackets();
        return types;
    }
};

// On a constants table of its own: the shipped modes have neither a free price nor a fifth
// entry, nor a mode without its row, which this page's rules are about.
TEST_F(RoyalDonations, TheDonationPageByMode) {
    // Comes after SetUp has loaded the shipped constants and before the page opens, so the page is
    // built from this table.
    ASSERT_TRUE(polis::test::loadFixtureTables(
        "rezerur", {{DataFileGdConst, "GdConstData.bin", qorex::enDateKeyType_strKey}}));
    Rezerur_SkillDonate_OpenPage();
    const auto asks = sent<protocol::SingleInt32>(MONUMENT_DONATE_REQ);
    ASSERT_EQ(asks.size(), 1u);
    // Id 0 asks for the current state; the id of a mode, as in the press below, donates.
    EXPECT_EQ(asks[0].id(), 0);
    // One donation left in mode 1, none in mode 2.
    donateAck({1, 0});
    ASSERT_TRUE(PageProbe::isOpen(kRezerurDonatePage));
    EXPECT_EQ(PageProbe::text(kRezerurDonatePage, 164), "2/10");
    EXPECT_EQ(PageProbe::text(kRezerurDonatePage, 1097), "250/1000");
    // Modes 1 and 2 have constants; 3 has none.
    const auto list = rows();
    ASSERT_EQ(list.size(), 2u);
    auto* donate1 = UI_GetButton(list[0].get(), 1091);
    auto* donate2 = UI_GetButton(list[1].get(), 1091);
    EXPECT_TRUE(donate1->isEnabled());
    EXPECT_FALSE(donate2->isEnabled());  // none left in mode 2
    // The button carries its mode's id, and this is the id the press sends.
    EXPECT_EQ(donate1->getUserInt(), RES_MONUMENT_DONATE);
    // Mode 1: points, price, two rewards; the fifth entry is not shown.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(UI_GetNode(list[0].get(), 1), 2)), "10");
    // 1092 and 970 take turns: a priced row shows the first and hides the second, a free row the
    // other way round.
    EXPECT_TRUE(UI_GetNode(list[0].get(), 1092)->isVisible());
    EXPECT_FALSE(UI_GetNode(list[0].get(), 970)->isVisible());
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(UI_GetNode(list[0].get(), 3), 2)), "1");
    // Mode 2: free, no reward panels filled.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(list[1].get(), 970)), "Free");
    EXPECT_FALSE(UI_GetNode(list[1].get(), 1092)->isVisible());
    // Donating asks once for that mode; the answer redraws the page.
    harness.clearSentPackets();
    // The path leads through the list to the first button 1091 found, which is the row of mode 1.
    ASSERT_TRUE(PageProbe::press(kRezerurDonatePage, {94, 1091}));
    const auto donations = sent<protocol::SingleInt32>(MONUMENT_DONATE_REQ);
    ASSERT_EQ(donations.size(), 1u);
    EXPECT_EQ(donations[0].id(), RES_MONUMENT_DONATE);
    donateAck({}, 3, 260);
    EXPECT_EQ(PageProbe::text(kRezerurDonatePage, 164), "3/10");
    // The rows are fetched anew here; donate1 belongs to the rows before the redraw.
    EXPECT_FALSE(UI_GetButton(rows()[0].get(), 1091)->isEnabled());  // empty list: none left
}

// The shipped modes: each item cell shows its item's caption as the item table writes it.
TEST_F(RoyalDonations, TheShippedModesShowTheirItemsWithTheirCaptions) {
    // The captions come from the item table, which the base fixture does not load.
    ASSERT_TRUE(polis::test::loadShippedTable(DataFileItem));
    Rezerur_SkillDonate_OpenPage();
    // Three modes with one donation left each, for three rows.
    donateAck({1, 1, 1});
    const auto list = rows();
    ASSERT_EQ(list.size(), 3u);
    // The caption is node 3 inside a cell; the amount, read in the test above, is node 2.
    const auto caption = [&](size_t row, int panel) {
        return UI_GetNode(UI_GetNode(list[row].get(), panel), 3);
    };
    EXPECT_FALSE(caption(0, 1)->isVisible());  // the points cell has none
    const struct {
        size_t row;
        int panel;
        // The third row has two items, in panels 2 and 3, so it appears twice.
        const char* text;
    } cells[] = {{0, 2, "1m"}, {1, 2, "5m"}, {2, 2, "15m"}, {2, 3, "1h"}};
    for (const auto& c : cells) {
        // Checked along with the text, since a hidden caption could still hold the right words.
        EXPECT_TRUE(caption(c.row, c.panel)->isVisible()) << c.text;
        EXPECT_EQ(PageProbe::textOf(caption(c.row, c.panel)), c.text);
    }
}

TEST_F(RoyalDonations, TheSkillPageOffersByTileAndCastsTheReadyCharge) {
    // Sets the points directly, without a donation answer; they come back below as "400/10000".
    Rezerur_SkillDonate_SetDonatePoint(400);
    // On a player's city all six skills are offered.
    Rezerur_SkillDonate_OpenSkillPage(30, 40, USE_PRESIDENT_SKILL_ON_USERCITY);
    ASSERT_TRUE(PageProbe::isOpen(kRezerurSkillPage));
    for (int id = 1; id <= 6; ++id) EXPECT_TRUE(PageProbe::visible(kRezerurSkillPage, id)) << id;
    // Within a skill's cell, 3 is the button and 4 the mark that shows it as selected.
    ASSERT_TRUE(PageProbe::press(kRezerurSkillPage, {2, 3}));
    EXPECT_EQ(Rezerur_SkillDonate_GetSelectedSkill(), 2);
    EXPECT_TRUE(PageProbe::visible(kRezerurSkillPage, {2, 4}));
    EXPECT_EQ(PageProbe::text(kRezerurSkillPage, 1154), "400/10000");
    UI_ClosePageLayerByName(kRezerurSkillPage);
    // Lets the closing finish before the page is opened again.
    harness.runFrames(20);
    // On land only 1 and 4 are offered, and a kept selection of 2 falls back to 1.
    Rezerur_SkillDonate_OpenSkillPage(31, 41, USE_PRESIDENT_SKILL_ON_EMPTYLAND);
    for (int id = 1; id <= 6; ++id)
        EXPECT_EQ(PageProbe::visible(kRezerurSkillPage, id), id == 1 || id == 4) << id;
    // The selection outlives the page. Skill 2 is not among the 1 and 4 offered on land, so
    // keeping it would leave a selection the player cannot see.
    EXPECT_EQ(Rezerur_SkillDonate_GetSelectedSkill(), 1);
    protocol::PresidentSkill ready;
    // Charge 7 is ready while skill 1 is selected, so the id in the request shows which of the two
    // is cast.
    ready.set_skillid(7);
    ready.set_status(MOUNUMENT_SKILL_STATUS_NORMAL);
    Rezerur_SkillSetPresidentSkillInfo(ready);
    harness.clearSentPackets();
    ASSERT_TRUE(PageProbe::press(kRezerurSkillPage, {85, 1266}));
    const auto casts = sent<protocol::MonumentSkillRelease>(MONUMENT_RELEASE_SKILL_REQ);
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts[0].skillid(), 7);
    // The account's LocationServerID from the base fixture.
    EXPECT_EQ(casts[0].target().serverid(), 7);
    // The tile of the second opening, 31 and 41, and not the 30 and 40 of the first.
    EXPECT_EQ(casts[0].target().pos().xpos(), 31);
    EXPECT_EQ(casts[0].target().pos().ypos(), 41);
    harness.runFrames(20);
    // Casting closes the page by itself, again after some frames.
    EXPECT_FALSE(PageProbe::isOpen(kRezerurSkillPage));
}

TEST_F(RoyalDonations, OneRankingRequestPerTabPerOpening) {
    Rezerur_SkillDonateRank_OpenPage(MONUMENT_DONATE_ALLIANCE_DAILY);
    // Opening a tab sends its request at once, before an answer is there to show.
    EXPECT_EQ(rankAsks(), std::vector<int>{MONUMENT_DONATE_ALLIANCE_DAILY});
    rankAck(MONUMENT_DONATE_ALLIANCE_DAILY, 3, 2);
    ASSERT_TRUE(PageProbe::isOpen(kRezerurDonateRankPage));
    // 1132 holds the alliance ranking and 534 the member ranking; just one of them is visible at a
    // time.
    EXPECT_TRUE(PageProbe::visible(kRezerurDonateRankPage, 1132));
    EXPECT_FALSE(PageProbe::visible(kRezerurDonateRankPage, 534));
    EXPECT_TRUE(PageProbe::visible(kRezerurDonateRankPage, {265, 271}));
    auto* list = UI_GetListView(UI_GetPageLayerByName(kRezerurDonateRankPage), 1136);
    ASSERT_EQ(list->getItems().size(), 3u);
    // The answer gives no abbreviation, so the brackets in front of the name are empty.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(list->getItems()[0].get(), 1142)), "()A0");
    // The player's rank is 2, so the mark 1140 is off in the first row and on in the second.
    EXPECT_FALSE(UI_GetNode(list->getItems()[0].get(), 1140)->isVisible());
    EXPECT_TRUE(UI_GetNode(list->getItems()[1].get(), 1140)->isVisible());
    // The weekly tab asks once; back and forth again asks nothing.
    ASSERT_TRUE(PageProbe::press(kRezerurDonateRankPage, {265, 274}));
    EXPECT_EQ(rankAsks(), std::vector<int>{MONUMENT_DONATE_ALLIANCE_WEEKLY});
    rankAck(MONUMENT_DONATE_ALLIANCE_WEEKLY, 1);
    // Both tabs have had their answer in this opening, so switching between them shows what is
    // kept.
    ASSERT_TRUE(PageProbe::press(kRezerurDonateRankPage, {265, 273}));
    ASSERT_TRUE(PageProbe::press(kRezerurDonateRankPage, {265, 274}));
    EXPECT_TRUE(rankAsks().empty());
    // The two alliance tabs share one list widget: the three daily rows have given way to the
    // single weekly one, and the pointer taken earlier is still good.
    EXPECT_EQ(list->getItems().size(), 1u);
    // The rows are the cached ones, reused.
    EXPECT_EQ(list->getItems()[0].get(), Rezerur_SkillDonateRank_GetCacheItem1BuIndex(1));
    // Closed by its back button and opened again: it asks again.
    ASSERT_TRUE(PageProbe::press(kRezerurDonateRankPage, {305, 30}));
    harness.runFrames(20);
    Rezerur_SkillDonateRank_OpenPage(MONUMENT_DONATE_MEMBER_DAILY);
    EXPECT_EQ(rankAsks(), std::vector<int>{MONUMENT_DONATE_MEMBER_DAILY});
    rankAck(MONUMENT_DONATE_MEMBER_DAILY, 2, 1);
    auto* members = UI_GetListView(UI_GetPageLayerByName(kRezerurDonateRankPage), 95);
    ASSERT_EQ(members->getItems().size(), 2u);
    // Compared with the formatter's own result, so this checks that the score is formatted, not
    // how.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(members->getItems()[0].get(), 172)),
              GetFormatNumberString(1234567, false));
    // Rank 1 marks the first row. Member rows have their mark under 643, alliance rows under 1140.
    EXPECT_TRUE(UI_GetNode(members->getItems()[0].get(), 643)->isVisible());
}

TEST_F(RoyalDonations, GarrisonSlotsBySenateAndVip) {
    using S = RezerurGarrisonSlot;
    // A slot's value is the level needed to open it when it is locked, and 0 otherwise.
    struct Case {
        int stationed, arriving, senate, vip;
        std::vector<std::pair<S::Kind, int>> slots;
    };
    // Each case gives seven slots. Six open at senate levels 1, 3, 8, 10, 16 and 21, the seventh
    // at VIP 9. Senate 10 without VIP passes 1, 3, 8 and 10: four open, then locks for 16, 21 and
    // VIP 9. Senate 5 with VIP 9 passes 1 and 3, and the VIP slot makes three open, listed ahead
    // of the four locks. Groups fill from the front, stationed before arriving: 2 + 1 use up the
    // three slots of senate 8. With 5 + 4 = 9 groups the list is cut at seven, and troops already
    // there are shown although senate 3 opens just two.
    const Case cases[] = {
        {0,
         0,
         10,
         0,
         {{S::Open, 0},
          {S::Open, 0},
          {S::Open, 0},
          {S::Open, 0},
          {S::SenateLocked, 16},
          {S::SenateLocked, 21},
          {S::VipLocked, 9}}},
        {0,
         0,
         5,
         9,
         {{S::Open, 0},
          {S::Open, 0},
          {S::Open, 0},
          {S::SenateLocked, 8},
          {S::SenateLocked, 10},
          {S::SenateLocked, 16},
          {S::SenateLocked, 21}}},
        {2,
         1,
         8,
         0,
         {{S::Stationed, 0},
          {S::Stationed, 0},
          {S::Arriving, 0},
          {S::SenateLocked, 10},
          {S::SenateLocked, 16},
          {S::SenateLocked, 21},
          {S::VipLocked, 9}}},
        {0,
         0,
         0,
         0,
         {{S::SenateLocked, 1},
          {S::SenateLocked, 3},
          {S::SenateLocked, 8},
          {S::SenateLocked, 10},
          {S::SenateLocked, 16},
          {S::SenateLocked, 21},
          {S::VipLocked, 9}}},
        {5,
         4,
         3,
         0,
         {{S::Stationed, 0},
          {S::Stationed, 0},
          {S::Stationed, 0},
          {S::Stationed, 0},
          {S::Stationed, 0},
          {S::Arriving, 0},
          {S::Arriving, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stationed << "+" << c.arriving << " senate "
                                        << c.senate << " vip " << c.vip);
        // Kind and value are paired up in the order returned, so the comparison covers order and
        // length too.
        std::vector<std::pair<S::Kind, int>> got;
        for (const S& s : Rezerur_Garrison_Slots(c.stationed, c.arriving, c.senate, c.vip))
            got.emplace_back(s.kind, s.value);
        EXPECT_EQ(got, c.slots);
    }
}

TEST_F(RoyalDonations, TheGarrisonPageOpensOnItsAnswer) {
    Rezerur_Garrison_OpenPage();
    // One request goes out on opening; the page itself is checked after the answer.
    EXPECT_EQ(sent<protocol::MonumentReqInfo>(MONUMENT_TROOP_REQ).size(), 1u);
    protocol::MonumentTroopInfo info;
    info.set_maxcnt(5000);
    info.set_curcnt(900);
    auto* army = info.add_totalarmylist();
    army->set_armytype(16);
    army->set_armycount(300);
    auto* bonus = info.mutable_armybuf()->add_list();
    bonus->set_armytype(TROOP_ARCHER);
    bonus->set_attbonus(5);
    auto* march = info.add_userreinlist();
    march->set_marchid(3);
    march->set_totalcount(100);
    // Ended 2 s ago, so a plain subtraction would give a negative countdown.
    march->set_endtime(GetCurrServerTime() - 2000);  // already due
    inject(MONUMENT_TROOP_ACK, info);
    ASSERT_TRUE(PageProbe::isOpen(kRezerurGarrisonPage));
    EXPECT_EQ(PageProbe::text(kRezerurGarrisonPage, 168), "900/5000");
    // The archers' attack bonus of 5, written as a percentage.
    EXPECT_EQ(PageProbe::text(kRezerurGarrisonPage, {166, 102, 10}), "5%");
    auto* soldiers = UI_GetListView(UI_GetPageLayerByName(kRezerurGarrisonPage), 802);
    EXPECT_EQ(soldiers->getItems().size(), 1u);  // tier 4 alone
    ASSERT_TRUE(PageProbe::press(kRezerurGarrisonPage, {1695, 1702}));
    EXPECT_EQ(Rezerur_Garrison_GetSelectedTab(), 2);
    // On the second tab the arriving group's 100 soldiers are shown apart, and 168 changes from
    // "900/5000" to the rest: 900 - 100 = 800.
    EXPECT_EQ(PageProbe::text(kRezerurGarrisonPage, 167), "100");
    EXPECT_EQ(PageProbe::text(kRezerurGarrisonPage, 168), "800");
    // The arriving group's countdown is floored at 0.
    auto* left =
        dynamic_cast<engine::TextBMFont*>(PageProbe::widget(kRezerurGarrisonPage, {157, 1, 2}));
    // The cast gives null if the tag leads to another kind of widget, so this also checks the
    // countdown's type.
    ASSERT_NE(left, nullptr);
    EXPECT_DOUBLE_EQ(qorex::GetCountDownLeft(left), 0.0);
    // 7 and 5 may not both be visible in slot 2; either one alone, or neither, is accepted.
    EXPECT_FALSE(PageProbe::visible(kRezerurGarrisonPage, {157, 2, 7}) &&
                 PageProbe::visible(kRezerurGarrisonPage, {157, 2, 5}));
}

TEST_F(RoyalDonations, LayoutsHoldTheTagsTheCodeUses) {
    // Each entry is a path of tags from the page's root with the widget kind expected at its end.
    // Here 1091 and 1092 lie under 250, while the tests above find them directly in a row of list
    // 94.
    PageProbe::expectLayoutKinds(kRezerurDonatePage,
                                 std::vector<PageTag>{{{262, 30}, "Button"},
                                                      {{644}, "Button"},
                                                      {{642, 643}, "Text"},
                                                      {{1095}, "LoadingBar"},
                                                      {{94}, "ListView"},
                                                      {{250, 1091}, "Button"},
                                                      {{250, 1092}, "ImageView"},
                                                      {{250, 3, 1}, "ImageView"}});
    // Cell 6 is the last of the six skills; its button 3 and mark 4 are the tags the skill test
    // uses on cell 2.
    PageProbe::expectLayoutKinds(kRezerurSkillPage, std::vector<PageTag>{{{932, 30}, "Button"},
                                                                         {{85, 1266, 1268}, "Text"},
                                                                         {{85, 986}, "ImageView"},
                                                                         {{1263}, "LoadingBar"},
                                                                         {{6, 3}, "Button"},
                                                                         {{6, 4}, "ImageView"}});
    // One list per panel: 95 under 534 for members, 1136 under 1132 for alliances.
    PageProbe::expectLayoutKinds(kRezerurDonateRankPage,
                                 std::vector<PageTag>{{{305, 30}, "Button"},
                                                      {{265, 274}, "Button"},
                                                      {{534, 95}, "ListView"},
                                                      {{1132, 1136}, "ListView"},
                                                      {{70, 2144}, "ImageView"},
                                                      {{1138, 1139}, "ImageView"}});
    // Slot 7 under 157 is the last that Rezerur_Garrison_Slots can return, so the layout must
    // reach that far; the garrison test itself reads slots 1 and 2.
    PageProbe::expectLayoutKinds(kRezerurGarrisonPage,
                                 std::vector<PageTag>{{{1695, 1702}, "Button"},
                                                      {{166, 128, 12}, "Text"},
                                                      {{166, 802}, "ListView"},
                                                      {{157, 7, 2}, "TextBMFont"},
                                                      {{157, 7, 7}, "Button"},
                                                      {{157, 2300}, "ListView"},
                                                      {{70, 95, 92}, "ImageView"},
                                                      {{156, 823}, "Text"}});
    // The tests above never open this page, so its tags are checked here alone.
    PageProbe::expectLayoutKinds(kRezerurGarrisonDetailPage,
                                 std::vector<PageTag>{{{14}, "Button"},
                                                      {{865, 864}, "Text"},
                                                      {{670}, "ImageView"},
                                                      {{95}, "ListView"},
                                                      {{964, 967, 2}, "Text"}});
}

}  // namespace
