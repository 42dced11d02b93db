// The watchtower's pages: list rows (30 at most, placeholders for what the server keeps back,
// no detail on collisions), the detail page by warning type with troop rows by star level, its
// close when the warning goes, the setting page and its threshold request, the row caches and
// the layouts' tags.
#include "CProto1.pb.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/UISystem/TipsManager.h"
#include "game/Util/Util.h"
#include "game/ui/tower/Tower_Enemy/TowerPages.h"
#include "game/ui/tower/Tower_Enemy/Tower_Enemy.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;
// Server time in milliseconds at the start of each fixture test; starts and ends are written
// relative to it. It must stay well above 1000, because a default warning starts at kTowerNow -
// 1000 and a start of 0 means the server kept the time back.
constexpr int64_t kTowerNow = 50'000'000;

// The tests drive the pages from outside: notice() feeds warnings in as a packet, PageProbe
// presses the widgets, and the helpers below look each widget up again by tag on every call, so no
// pointer outlives a page that was closed or refilled between two checks.
class TowerPages : public ::testing::Test {
  protected:
    // A failed ASSERT here ends SetUp and gtest then skips the test body, so no test runs against
    // half-loaded tables. The text table is needed because the tests compare whole English
    // sentences.
    void SetUp() override {
        PageProbe::freshScreen();
        // The shipped soldiers: 1 of star 1, 6 of star 2, 12 of star 3, 13 and 16 of star 4.
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileWarriorData));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileHero));
        ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                                  qorex::enDataKeyType_text));
        harness.clock().set(kTowerNow);
    }
    // Runs while the harness member is still alive, since gtest destroys the fixture after
    // TearDown; pages left open by a failed test do not reach the next one.
    void TearDown() override { PageProbe::freshScreen(); }

    // By default the march began one second ago and ends in a minute, so its countdown is running,
    // and its tile 12, 34 is revealed. Tests pass 0 for a start or end to stand for a time the
    // server keeps back.
    static protocol::WarningInfo warning(int id, int type, int64_t start = kTowerNow - 1000,
                                         int64_t end = kTowerNow + 60'000) {
        protocol::WarningInfo w;
        w.set_marchid(id);
        w.set_type(type);
        w.set_progstart(start);
        w.set_progend(end);
        w.mutable_dstpos()->set_xpos(12);
        w.mutable_dstpos()->set_ypos(34);
        return w;
    }
    // Sends the warnings the way the server does, serialised and through the packet handler. A
    // notice carries the complete list: a warning left out of the next one counts as gone, which
    // the tests use to empty the list and to close the detail page.
    void notice(const std::vector<protocol::WarningInfo>& warnings) {
        protocol::TowerList list;
        list.set_operatetype(1);
        for (const auto& w : warnings) *list.add_warninglist() = w;
        harness.injectPacket(TOWER_INFO, list.SerializeAsString());
    }
    // Gives null both for a missing widget and for one of another kind, as dynamic_cast passes
    // null through.
    static engine::ListView* list(const char* page, int tag) {
        return dynamic_cast<engine::ListView*>(PageProbe::widget(page, tag));
    }
    // A missing list counts as 0 rows, so a check for 0 needs a second one beside it that proves
    // the page is open, such as isOpen or the visible empty tip.
    static size_t rows(const char* page, int tag) {
        engine::ListView* l = list(page, tag);
        return l ? l->getItems().size() : 0;
    }
    // The list page must be open, as the list is not checked for null. The index counts from 0
    // while the rows' own tags count from 1.
    static engine::Widget* row(int index) {
        return list(kTowerListPage, kTowerList)->getItem(index);
    }
    static std::string rowText(int index, int tag) {
        return PageProbe::textOf(engine::findByTag(row(index), tag));
    }
    // A node that is not found counts as not shown. That the tags exist in the layout is checked
    // separately by TowerLayouts at the end.
    static bool rowShown(int index, int tag) {
        const engine::Node* n = engine::findByTag(row(index), tag);
        return n && n->isVisible();
    }
    // The detail page's upper widgets sit below kTowerDetailTop, so this and top() search by the
    // path of both tags.
    static bool topShown(int tag) {
        return PageProbe::visible(kTowerDetailPage, {kTowerDetailTop, tag});
    }
    static std::string top(int tag) {
        return PageProbe::text(kTowerDetailPage, {kTowerDetailTop, tag});
    }

    polis::test::Harness harness;
};

// Sends 35 warnings of which the first three are altered, one for each special case: a collision,
// a start kept back and a tile kept back. Rows 0 to 2 are then compared, followed by the last row,
// the passing of time and an empty notice.
TEST_F(TowerPages, ListShowsThirtyRowsInOrderWithPlaceholders) {
    std::vector<protocol::WarningInfo> warnings;
    // The ends lie ten seconds apart, so after the 11 seconds further down the first countdown has
    // run out and the second, at 20 seconds, has not.
    for (int i = 1; i <= 35; ++i)
        warnings.push_back(warning(i, WARNING_TYPE_BE_ATTACK, kTowerNow, kTowerNow + 10'000 * i));
    warnings[0] = warning(1, WARNING_TYPE_COLLISION, kTowerNow, kTowerNow + 10'000);
    // The end is still told here. One missing time is enough for the placeholder to replace the
    // countdown.
    warnings[1] = warning(2, WARNING_TYPE_BE_ATTACK, 0, kTowerNow + 20'000);  // start kept back
    // Only x is cleared and y stays 34: a tile with one coordinate at 0 is shown as unknown as a
    // whole.
    warnings[2].mutable_dstpos()->set_xpos(0);
    notice(warnings);
    // Set before the page opens, so that the opening fills the 800 into the threshold sentence.
    qorex::CAccountData::GetInstance()->SetInt64Param("TowerWaringArmyCnt", 800);
    Tower_Enemy_OpenTowerPage();

    // ASSERT rather than EXPECT, because the row checks below index into the list and would
    // otherwise reach past its end.
    ASSERT_EQ(rows(kTowerListPage, kTowerList), 30u);
    EXPECT_EQ(PageProbe::text(kTowerListPage, kTowerListThreshold),
              "Warns you when 800 or more troops march on your city.");
    EXPECT_FALSE(PageProbe::visible(kTowerListPage, kTowerListEmptyTip));
    EXPECT_EQ(rowText(0, kTowerRowTitle), "Attack");
    // A collision loses its detail button but keeps its countdown: it ends 10'000 ms from now,
    // hence 00:00:10.
    EXPECT_FALSE(rowShown(0, kTowerRowDetail));
    EXPECT_TRUE(rowShown(0, kTowerRowCountdown));
    EXPECT_EQ(rowText(0, kTowerRowCountdown), "00:00:10");
    EXPECT_FALSE(rowShown(0, kTowerRowTimePlaceholder));
    EXPECT_FALSE(rowShown(1, kTowerRowCountdown));
    EXPECT_TRUE(rowShown(1, kTowerRowTimePlaceholder));
    EXPECT_EQ(rowText(1, kTowerRowTimePlaceholder), "Unknown");
    // Without a start there is no span to measure progress against, so the bar stays at 0 although
    // the end is known.
    EXPECT_EQ(
        dynamic_cast<engine::LoadingBar*>(engine::findByTag(row(1), kTowerRowBar))->getPercent(),
        0);
    EXPECT_EQ(rowText(1, kTowerRowPosition), "Location: X:12 Y:34");
    EXPECT_EQ(rowText(2, kTowerRowPosition), "Location: Unknown");
    // Index 29 carries tag 30. The detail test relies on this numbering when it presses row 1
    // through its tag.
    EXPECT_EQ(row(29)->getTag(), 30);

    // A row whose countdown runs out stays; a notice without warnings empties the list.
    harness.advance(11'000);
    EXPECT_EQ(rows(kTowerListPage, kTowerList), 30u);
    notice({});
    EXPECT_EQ(rows(kTowerListPage, kTowerList), 0u);
    EXPECT_TRUE(PageProbe::visible(kTowerListPage, kTowerListEmptyTip));

    ASSERT_TRUE(PageProbe::press(kTowerListPage, {kTowerBackFrame, kTowerBack}));
    EXPECT_FALSE(PageProbe::isOpen(kTowerListPage));
}

// One warning and what its detail page must show: the two headings above the list, the number of
// list rows, and whether the origin line and the captain's head are visible. The field what names
// the case in a failure message.
struct DetailCase {
    const char* what;
    protocol::WarningInfo w;
    std::string title1, title2;
    size_t listRows;
    bool origin, captain;
};

// Builds one warning per case, opens its detail page through the list's button and compares
// headings, rows and visible parts. All cases use march 1 as the sole warning, so the button is
// always in the row with tag 1.
TEST_F(TowerPages, DetailShowsWhatTheWarningReveals) {
    auto attack = warning(1, WARNING_TYPE_BE_ATTACK);
    // A count of 0 means the total is kept back, so the second heading reads Unknown even though
    // two of the troop kinds below have counts.
    attack.set_count(0);
    attack.set_otherusername("LC_NPC_Bandit");
    attack.mutable_hero()->set_id(1);
    // The hero has an id but level 0, which is not enough to show the captain; the reinforcement
    // below has the same id with level 3 and does show him.
    attack.mutable_hero()->set_level(0);
    // Takes the warning by value and returns the changed copy, so the warning passed in stays
    // without troops.
    auto army = [](protocol::WarningInfo w, std::initializer_list<std::pair<int, int>> troops) {
        for (auto [type, count] : troops) {
            auto* a = w.add_armylist();
            a->set_armytype(type);
            a->set_armycount(count);
        }
        return w;
    };
    // Types 13 and 16 are both star 4 and share a row, 12 is star 3 and gets its own: three kinds,
    // two rows.
    attack = army(attack, {{13, 5}, {12, 0}, {16, 9}});
    // Both 0 and -1 stand for a count that was not told, so there is nothing to add up and the
    // heading reads Unknown. The kinds still get their rows, one for star 1 and one for star 2.
    auto reinforce = army(warning(1, WARNING_TYPE_BE_REINFORCE), {{1, 0}, {6, -1}});
    reinforce.set_otherusername("Kite");
    reinforce.mutable_alliance()->set_abbr("ABC");
    reinforce.mutable_hero()->set_id(1);
    reinforce.mutable_hero()->set_level(3);
    // No total is set on the warning; the heading's 500 is the sum of the rows, 300 + 200.
    auto counted = army(warning(1, WARNING_TYPE_BE_REINFORCE), {{1, 300}, {6, 200}});
    // With no troop entries at all nothing was kept back, so the heading is 0 and not Unknown.
    auto empty = warning(1, WARNING_TYPE_BE_REINFORCE);
    auto scout = warning(1, WARNING_TYPE_BE_SCOUT);
    auto delivery = warning(1, WARNING_TYPE_BE_SENDRES);
    // Out of order on purpose for the checks after the loop: the rows must keep the order of the
    // message, with stone first, then coins.
    for (int type : {3, 5, 1}) {
        auto* r = delivery.add_reslist();
        r->set_type(type);
        r->set_amount(1500);
    }
    // The delivery has to stay last, since the checks after the loop read the resource rows of the
    // page it leaves open.
    const DetailCase cases[] = {
        {"attack", attack, "Troops", "Unknown", 2, false, false},
        {"reinforcement of counts kept back", reinforce, "Troops", "Unknown", 2, false, true},
        {"reinforcement of counts told", counted, "Troops", "500", 2, false, false},
        {"reinforcement of no troops", empty, "Troops", "0", 0, false, false},
        {"scout", scout, "Scout", "1", 0, true, false},
        {"delivery", delivery, "Resources", "Quantity", 3, false, false},
    };
    for (const DetailCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's pages, so the isOpen check below can only be met by this
        // case's press.
        PageProbe::freshScreen();
        notice({c.w});
        Tower_Enemy_OpenTowerPage();
        ASSERT_TRUE(PageProbe::press(kTowerListPage, {kTowerList, 1, kTowerRowDetail}));
        ASSERT_TRUE(PageProbe::isOpen(kTowerDetailPage));
        EXPECT_EQ(PageProbe::text(kTowerDetailPage, kTowerDetailListTitle1), c.title1);
        EXPECT_EQ(PageProbe::text(kTowerDetailPage, kTowerDetailListTitle2), c.title2);
        EXPECT_EQ(rows(kTowerDetailPage, kTowerDetailList), c.listRows);
        EXPECT_EQ(topShown(kTowerDetailOrigin), c.origin);
        EXPECT_EQ(topShown(kTowerDetailHead), c.captain);
        EXPECT_EQ(top(kTowerDetailTarget), "Location: X:12 Y:34");
    }
    // The last case's resource names: type 3 is stone, any type past 4 coin.
    engine::ListView* res = list(kTowerDetailPage, kTowerDetailList);
    EXPECT_EQ(PageProbe::textOf(engine::findByTag(res->getItem(0), kTowerResName)), "Stone");
    EXPECT_EQ(PageProbe::textOf(engine::findByTag(res->getItem(1), kTowerResName)), "Coins");
    EXPECT_EQ(PageProbe::textOf(engine::findByTag(res->getItem(2), kTowerResAmount)),
              GetFormatNumberString(1500, true));
}

// A rally told in full: the heading shows the warning's own count of 1234, not the 0 + 5 + 9 of
// its troop entries, and the captain's level appears because it is above 0.
TEST_F(TowerPages, SenderTroopRowsAndCaptain) {
    auto w = warning(1, WARNING_TYPE_BE_RALLY);
    w.set_otherusername("LC_NPC_Bandit");
    w.set_count(1234);
    w.mutable_hero()->set_id(1);
    w.mutable_hero()->set_level(5);
    // Listed in ascending order of type, so the expected rows also prove the sorting: 16 and 13
    // come first, 12 last.
    for (auto [type, count] : {std::pair{12, 0}, {13, 5}, {16, 9}}) {
        auto* a = w.add_armylist();
        a->set_armytype(type);
        a->set_armycount(count);
    }
    notice({w});
    Tower_Enemy_OpenTowerPage();
    Tower_Enemy_OpenDetail(1);
    EXPECT_EQ(top(kTowerDetailSender), "From:  LC_NPC_Bandit");  // a key shows its text
    EXPECT_EQ(top(kTowerDetailLevel), "5");
    EXPECT_EQ(PageProbe::text(kTowerDetailPage, kTowerDetailListTitle2),
              GetFormatNumberString(1234));
    // Two star-4 kinds (16 before 13), then the star-3 kind alone.
    engine::ListView* l = list(kTowerDetailPage, kTowerDetailList);
    ASSERT_EQ(l->getItems().size(), 2u);
    // Finds one troop panel inside a row. The row index r counts from 0, the panel tag p from 1 to
    // 4.
    auto panel = [&](int r, int p) { return engine::findByTag(l->getItem(r), p); };
    // Panels beyond the kinds in a row are hidden: the first row fills two, the second one. This
    // matters because rows are cached and may have shown more kinds before.
    EXPECT_TRUE(panel(0, 2)->isVisible());
    EXPECT_FALSE(panel(0, 3)->isVisible());
    EXPECT_FALSE(panel(1, 2)->isVisible());
    EXPECT_EQ(PageProbe::textOf(engine::findByTag(panel(0, 1), kTowerTroopCount)), "9");
    // Type 12 came with a count of 0, which a troop row shows as Unknown.
    EXPECT_EQ(PageProbe::textOf(engine::findByTag(panel(1, 1), kTowerTroopCount)), "Unknown");
}

// Covers the ways an open detail page reacts: it is refilled while its warning is still in the
// notice, and closes when the countdown ends or when a notice no longer has the warning.
TEST_F(TowerPages, DetailFollowsItsWarning) {
    notice({warning(1, WARNING_TYPE_BE_ATTACK), warning(2, WARNING_TYPE_BE_SCOUT, 0, 0)});
    Tower_Enemy_OpenTowerPage();
    Tower_Enemy_OpenDetail(1);
    ASSERT_TRUE(PageProbe::isOpen(kTowerDetailPage));
    // The same march with a new end: the page stays open and counts from the new 5000 ms instead
    // of the minute it was opened with.
    notice({warning(1, WARNING_TYPE_BE_ATTACK, kTowerNow, kTowerNow + 5000)});  // kept: refilled
    EXPECT_EQ(top(kTowerDetailCountdown), "00:00:05");
    harness.advance(6000);  // its countdown ends: closed
    EXPECT_FALSE(PageProbe::isOpen(kTowerDetailPage));

    Tower_Enemy_OpenTowerPage();
    // March 1 gets a far end so that its countdown cannot run out during the next wait; what
    // happens to the page then depends on march 2 alone.
    notice({warning(1, WARNING_TYPE_BE_ATTACK, kTowerNow, kTowerNow + 99'000),
            warning(2, WARNING_TYPE_BE_SCOUT, 0, 0)});
    Tower_Enemy_OpenDetail(2);  // no times: no countdown to close it
    EXPECT_TRUE(topShown(kTowerDetailPlaceholder));
    EXPECT_FALSE(topShown(kTowerDetailCountdown));
    // The same wait that closed the page above leaves this one open.
    harness.advance(6000);
    EXPECT_TRUE(PageProbe::isOpen(kTowerDetailPage));
    notice({warning(1, WARNING_TYPE_BE_ATTACK)});  // dropped: closed
    EXPECT_FALSE(PageProbe::isOpen(kTowerDetailPage));
    Tower_Enemy_OpenDetail(7);  // no such row
    EXPECT_FALSE(PageProbe::isOpen(kTowerDetailPage));
}

// Follows the threshold from the stored 300 into the edit box, through refused inputs, to the
// request and the answer that changes the sentence on the list page.
TEST_F(TowerPages, SettingSendsAWholeThresholdAndTheAnswerShowsIt) {
    qorex::CAccountData::GetInstance()->SetInt64Param("TowerWaringArmyCnt", 300);
    Tower_Enemy_OpenTowerPage();
    ASSERT_TRUE(PageProbe::press(kTowerListPage, kTowerListSetting));
    ASSERT_TRUE(PageProbe::isOpen(kTowerSettingPage));
    EXPECT_EQ(PageProbe::text(kTowerSettingPage, kTowerSettingEdit), "300");
    // Looks the edit box up on each call, because the loop below throws the page away and opens a
    // new one. The setting page must be open.
    auto type = [](const char* text) {
        dynamic_cast<engine::EditBox*>(PageProbe::widget(kTowerSettingPage, kTowerSettingEdit))
            ->setText(text);
    };
    for (const char* bad : {"", "-5", "2x"}) {
        SCOPED_TRACE(bad);
        // Also removes the tip raised by the previous input, so the tips page found open below
        // belongs to this one.
        PageProbe::freshScreen();
        Tower_Enemy_OpenTowerPage();
        PageProbe::press(kTowerListPage, kTowerListSetting);
        type(bad);
        // Cleared after the pages are open, so that just the press on Set is measured. The last
        // pass sends nothing either, which lets the check after the loop expect exactly one
        // packet.
        harness.clearSentPackets();
        ASSERT_TRUE(PageProbe::press(kTowerSettingPage, kTowerSettingSet));
        EXPECT_TRUE(harness.sentPackets().empty());
        EXPECT_TRUE(PageProbe::isOpen(kTowerSettingPage));
        EXPECT_TRUE(PageProbe::isOpen(kTipsPage));
    }
    // Continues on the setting page that the last refused input left open.
    type("500");
    ASSERT_TRUE(PageProbe::press(kTowerSettingPage, kTowerSettingSet));
    ASSERT_EQ(harness.sentPackets().size(), 1u);
    EXPECT_EQ(harness.sentPackets()[0].command, SET_WARNING_CNT_REQ);
    // The page closes on sending, without waiting for the answer; the sentence on the list page is
    // checked after the acknowledgement.
    EXPECT_FALSE(PageProbe::isOpen(kTowerSettingPage));
    protocol::SetWarningCntAck ack;
    ack.set_armycnt(500);
    harness.injectPacket(SET_WARNING_CNT_ACK, ack.SerializeAsString());
    EXPECT_EQ(PageProbe::text(kTowerListPage, kTowerListThreshold),
              "Warns you when 500 or more troops march on your city.");

    PageProbe::press(kTowerListPage, kTowerListSetting);
    // The backdrop closes the page: the player taps it below the panel, which covers its middle.
    ASSERT_TRUE(
        PageProbe::pressAt(PageProbe::widget(kTowerSettingPage, kTowerSettingClose), {320, 200}));
    EXPECT_FALSE(PageProbe::isOpen(kTowerSettingPage));
}

// The cache belongs to neither page: it hands out rows while their page is open, keeps them over
// closing and reopening, and drops them in Tower_Enemy_PerClear.
TEST_F(TowerPages, RowsAreClonedOncePerIndexUntilLogout) {
    EXPECT_EQ(Tower_Enemy_GetCacheItemBuIndex(kTowerRowList, 1), nullptr);  // page closed
    Tower_Enemy_OpenTowerPage();
    engine::Widget* first = Tower_Enemy_GetCacheItemBuIndex(kTowerRowList, 1);
    ASSERT_NE(first, nullptr);
    // Row indexes start at 1, so 0 is refused and not treated as the first row.
    EXPECT_EQ(Tower_Enemy_GetCacheItemBuIndex(kTowerRowList, 0), nullptr);
    EXPECT_EQ(Tower_Enemy_GetCacheItemBuIndex(2, 1), nullptr);               // no such kind
    EXPECT_EQ(Tower_Enemy_GetCacheItemBuIndex(kTowerRowTroop, 1), nullptr);  // detail closed
    PageProbe::press(kTowerListPage, {kTowerBackFrame, kTowerBack});
    Tower_Enemy_OpenTowerPage();
    EXPECT_EQ(Tower_Enemy_GetCacheItemBuIndex(kTowerRowList, 1), first);
    const auto keep = first->shared_from_this();  // so a fresh row cannot reuse its address
    // The page is still open here, so the next call can clone a new row from it at once.
    Tower_Enemy_PerClear();
    engine::Widget* fresh = Tower_Enemy_GetCacheItemBuIndex(kTowerRowList, 1);
    EXPECT_NE(fresh, nullptr);
    EXPECT_NE(fresh, first);
}

// Uses no fixture, as it reads the layouts without packets, tables or a clock. Each entry is a
// path of tags from the page's root and the kind of widget expected there; a tag changed on one
// side alone fails here.
TEST(TowerLayouts, EveryTagResolvesToItsKind) {
    PageProbe::useSourceLayouts();
    PageProbe::expectLayoutKinds(kTowerListPage,
                                 {{{kTowerTitle}, "Text"},
                                  {{kTowerBackFrame, kTowerBack}, "Button"},
                                  {{kTowerListSetting}, "Button"},
                                  {{kTowerListEmptyTip}, "Text"},
                                  {{kTowerSubTitle}, "Text"},
                                  {{kTowerListThreshold}, "Text"},
                                  {{kTowerList}, "ListView"},
                                  {{kTowerListTemplate}, "Layout"},
                                  {{kTowerListTemplate, kTowerRowIcon}, "ImageView"},
                                  {{kTowerListTemplate, kTowerRowTitle}, "Text"},
                                  {{kTowerListTemplate, kTowerRowPosition}, "Text"},
                                  {{kTowerListTemplate, kTowerRowArrival}, "Text"},
                                  {{kTowerListTemplate, kTowerRowCountdown}, "TextBMFont"},
                                  {{kTowerListTemplate, kTowerRowTimePlaceholder}, "Text"},
                                  {{kTowerListTemplate, kTowerRowBar}, "LoadingBar"},
                                  {{kTowerListTemplate, kTowerRowDetail}, "Button"}});
    // Shortens the two prefixes used most below. For troops the fourth panel is checked, the
    // highest one a row of at most four kinds can need.
    const int top = kTowerDetailTop, troop = kTowerDetailTroopTemplate;
    PageProbe::expectLayoutKinds(kTowerDetailPage,
                                 {{{kTowerTitle}, "Text"},
                                  {{kTowerBackFrame, kTowerBack}, "Button"},
                                  {{kTowerSubTitle}, "Text"},
                                  {{kTowerDetailList}, "ListView"},
                                  {{kTowerDetailListTitle1}, "Text"},
                                  {{kTowerDetailListTitle2}, "Text"},
                                  {{top, kTowerDetailTypeIcon}, "ImageView"},
                                  {{top, kTowerDetailTypeLine}, "Text"},
                                  {{top, kTowerDetailHead}, "ImageView"},
                                  {{top, kTowerDetailLevelBg}, "ImageView"},
                                  {{top, kTowerDetailLevel}, "Text"},
                                  {{top, kTowerDetailTarget}, "Text"},
                                  {{top, kTowerDetailOrigin}, "Text"},
                                  {{top, kTowerDetailSender}, "Text"},
                                  {{top, kTowerDetailArrival}, "Text"},
                                  {{top, kTowerDetailCountdown}, "TextBMFont"},
                                  {{top, kTowerDetailPlaceholder}, "Text"},
                                  {{top, kTowerDetailBar}, "LoadingBar"},
                                  {{troop, 4, kTowerTroopIcon}, "ImageView"},
                                  {{troop, 4, kTowerTroopCount}, "Text"},
                                  {{troop, 4, kTowerTroopStar}, "ImageView"},
                                  {{kTowerDetailResTemplate, kTowerResName}, "Text"},
                                  {{kTowerDetailResTemplate, kTowerResAmount}, "Text"}});
    PageProbe::expectLayoutKinds(kTowerSettingPage,
                                 {{{kTowerSettingClose}, "Button"},
                                  {{kTowerSettingSet}, "Button"},
                                  {{kTowerSettingSet, kTowerSettingSetLabel}, "Text"},
                                  {{kTowerSettingTitle}, "Text"},
                                  {{kTowerSettingDesc}, "Text"},
                                  {{kTowerSettingEdit}, "EditBox"}});
}

}  // namespace
