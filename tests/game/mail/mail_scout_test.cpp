// The scout, common and forced-relocation report pages: the item chosen by kind and result, the
// resource cells, the troop sections with their titles, "~" totals and two kinds per row, the
// failed and being-scouted texts, the common page's substitutions, and the shared layout.
#include "CProto1.pb.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Common.h"
#include "game/ui/mail/Mail_Combat_List_Detail_ForceRelocate.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Scout.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/mail/Mail_SetData.h"
#include "qorex/CDataManager.h"
#include "tests/game/mail/MailTestSupport.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Entries go in exactly as given, zero counts included, because a count of 0 is how a withheld
// number reaches the page. The cases list the kinds in the order in which their cells are
// expected.
void addTroops(google::protobuf::RepeatedPtrField<protocol::ProArmyInfo>* list,
               std::initializer_list<std::pair<int, int>> entries) {
    for (auto [type, count] : entries) {
        protocol::ProArmyInfo* a = list->Add();
        a->set_armytype(type);
        a->set_armycount(count);
    }
}

// Fills only the base block of the scout report. A caller that needs troops, resources or an
// alliance adds them afterwards through the mutable accessors, which reach the same scout message
// and leave the fields set here alone. The tile 12, 345 is what the position and go-to checks look
// for.
protocol::OneMail makeScout(int64_t id, int result, int failType) {
    protocol::OneMail m = makeMail(id, REPORT_PLAYER_SCOUT);
    protocol::ScoutReportBase* b =
        m.mutable_content()->mutable_comreport()->mutable_scout()->mutable_baseinfo();
    b->set_name("Kastor");
    b->set_result(result);
    b->set_failtype(failType);
    b->mutable_pos()->set_xpos(12);
    b->mutable_pos()->set_ypos(345);
    return m;
}

// Each test caches a mail, opens a page on it and reads the widgets back by tag. The lookups are
// static functions that search the open page anew on each call, so no node pointer is carried over
// from one opening to the next.
class MailScout : public ::testing::Test {
  protected:
    // The expected strings are the shipped English texts, so the tables must be loaded before a
    // page is opened. A fatal failure in SetUp makes gtest skip the test body, so a missing table
    // is reported here and not as a row of wrong texts.
    void SetUp() override {
        ASSERT_TRUE(
            loadShippedTable(qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text));
        ASSERT_TRUE(
            loadShippedTable(DataFileWarriorData, "WarriorData.bin", qorex::enDateKeyType_oneKey));
    }
    static engine::ListView* list() {
        return UI_GetListView(PageProbe::page(kMailScoutPage), kMailScoutList);
    }
    // Gives null unless the list holds exactly one row. The tests that loop over cases open the
    // page again without closing it, so their null check on this also proves that an opening
    // replaces the earlier row and does not add a second one.
    static engine::Node* item() {
        engine::ListView* l = list();
        return l && l->getItems().size() == 1 ? l->getItem(0) : nullptr;
    }
    static std::string textIn(const engine::Node* parent, int tag) {
        return PageProbe::textOf(UI_GetNode(parent, tag));
    }
    // The troop list's rows: a title row as "name|number", a troop row as "n1,n2" with "-" for
    // a hidden cell, the not-obtained row as its text.
    static std::vector<std::string> troopRows() {
        std::vector<std::string> rows;
        // With no troop list the result is empty. That cannot pass for a match, since every
        // expected case has at least a title row.
        engine::ListView* troops = UI_GetListView(item(), kMailScoutTroopList);
        if (!troops) return rows;
        for (size_t i = 0; i < troops->getItems().size(); ++i) {
            engine::Node* r = troops->getItem(static_cast<int>(i));
            // The icon's visibility decides, not the number's text, so a number left in a hidden
            // cell does not count as shown.
            auto cell = [r](int icon, int number) {
                return UI_GetNode(r, icon)->isVisible() ? textIn(r, number) : std::string("-");
            };
            // The rows carry no kind of their own, so the kind is told by which tags exist: an
            // army name means a title row, a first cell icon means a troop row, and what is left
            // is read as the not-obtained row.
            if (UI_GetNode(r, kMailScoutArmyName))
                rows.push_back(textIn(r, kMailScoutArmyName) + "|" +
                               textIn(r, kMailScoutArmyNumber));
            else if (UI_GetNode(r, kMailScoutCell1Icon))
                rows.push_back(cell(kMailScoutCell1Icon, kMailScoutCell1Number) + "," +
                               cell(kMailScoutCell2Icon, kMailScoutCell2Number));
            else
                rows.push_back(textIn(r, kMailScoutCannotGetText));
        }
        return rows;
    }
    // The record has to be in the detail cache before the opening, because the page is given only
    // the mail id and the category. A fatal check in a helper returns from the helper alone, so
    // the callers go on to test item() before they read from it.
    static void cacheAndOpen(const protocol::OneMail& m) {
        Mail_GetMailInfo()->AddMailDetailInfo(m.baseinfo().mailid(), Mail_SetData_BuildFull(m));
        Mail_Combat_List_Detail_Scout_OpenPage(m.baseinfo().mailid(), COMBAT_REPORT);
        ASSERT_TRUE(PageProbe::isOpen(kMailScoutPage));
    }
    // gtest builds a new fixture object for each test, so the harness is new each time and exists
    // before SetUp loads the tables.
    Harness harness;
};

// The entry of kind 0 carries a section's total and gets no cell. In the first case {0, 700}
// becomes the title's number, kinds 1 and 2 share a row as 500,200, and kind 3 with count 0 reads
// Unknown beside a hidden cell. In the second case the total stands after the other entry and is
// still found.
TEST_F(MailScout, TroopSectionsTitlesTotalsAndPairs) {
    struct Case {
        const char* what;
        bool exact, canGet;
        // An initializer_list only refers to its numbers. They stay alive here because the array
        // of cases is built in place with braces and lasts to the end of the test. A Case kept
        // longer than that would refer to dead storage.
        std::initializer_list<std::pair<int, int>> defence, rally, reinforce;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"exact, an odd count leaves the second cell hidden",
         true,
         true,
         {{0, 700}, {1, 500}, {2, 200}, {3, 0}},
         {},
         {},
         {"Defending troops|700", "500,200", "Unknown,-"}},
        {"approximate: every number and total with ~, a withheld count without",
         false,
         true,
         {{1, 500}, {0, 500}},
         {{2, 0}, {0, 40}},
         {{3, 9}},
         {"Defending troops|~500", "~500,-", "Reinforcing troops|~40", "Unknown,-", "Rally troops|",
          "~9,-"}},
        {"nothing found", true, true, {}, {}, {}, {"Defending troops|~0"}},
        {"not obtained",
         true,
         false,
         {{1, 500}},
         {},
         {},
         {"Defending troops|", "Your scouts could not count the troops."}},
    };
    // Every case takes a new id, so it has its own entry in the detail cache.
    int64_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        protocol::OneMail m = makeScout(id++, SCOUT_SUCC, 0);
        protocol::ScoutReportDetail* d = m.mutable_content()->mutable_comreport()->mutable_scout();
        // The two flags act separately. Without isexact the numbers get the ~ mark, while without
        // canget the counts are not listed at all: the 500 sent in the last case appears nowhere.
        // An empty defence list shows ~0 even when the report is exact.
        d->set_isexact(c.exact);
        d->set_canget(c.canGet);
        addTroops(d->mutable_troops(), c.defence);
        addTroops(d->mutable_rallytroops(), c.rally);
        addTroops(d->mutable_reinfortroops(), c.reinforce);
        cacheAndOpen(m);
        ASSERT_NE(item(), nullptr);
        // A title row that no total sets keeps the template's text: the layout's is empty.
        EXPECT_EQ(troopRows(), c.rows);
    }
}

// The cells without an entry must read 0 and not stay blank, which iron and coin check here.
TEST_F(MailScout, ResourceCellsTargetAndTile) {
    protocol::OneMail m = makeScout(1, SCOUT_SUCC, 0);
    protocol::ScoutReportDetail* d = m.mutable_content()->mutable_comreport()->mutable_scout();
    d->mutable_baseinfo()->mutable_alliance()->set_abbr("ABC");
    // Only the first element names its type and the others take it over. Wood comes twice, as 1
    // and then 42, and the 99 of type 3 must not turn up in any of the four cells checked below.
    for (auto [type, amount] : {std::pair{RES_WOOD, 1}, {3, 99}, {RES_FOOD, 7}, {RES_WOOD, 42}}) {
        protocol::SimpleRes* r = d->add_resinfo();
        r->set_type(type);
        r->set_amount(amount);
    }
    cacheAndOpen(m);
    engine::Node* top = UI_GetNode(item(), kMailScoutTop);
    EXPECT_EQ(textIn(top, kMailScoutFood), "7");
    EXPECT_EQ(textIn(top, kMailScoutWood), "42");  // a later entry overwrites
    EXPECT_EQ(textIn(top, kMailScoutIron), "0");
    EXPECT_EQ(textIn(top, kMailScoutCoin), "0");
    EXPECT_EQ(textIn(top, kMailScoutName), "(ABC)Kastor");
    EXPECT_EQ(textIn(top, kMailScoutPos), "X:12 Y:345");
    // The cast gives null both for a missing node and for one that is not a widget, so a single
    // assert covers the two.
    auto* go = dynamic_cast<engine::Widget*>(UI_GetNode(top, kMailScoutGoTo));
    ASSERT_NE(go, nullptr);
    // The button carries its target with it: x in the int slot and y in the 64-bit slot. Swapping
    // them would send the player to 345, 12.
    EXPECT_EQ(go->getUserInt(), 12);
    EXPECT_EQ(go->getUserInt64(), 345);
    // The top block stands right above the troop list.
    engine::Node* troops = UI_GetNode(item(), kMailScoutTroopList);
    EXPECT_EQ(top->getPositionY(), troops->getContentSize().height);
    // The two heights must add up to the item's with nothing between them, otherwise the list
    // would leave a gap or let neighbouring rows overlap.
    EXPECT_EQ(item()->getContentSize().height,
              troops->getContentSize().height + top->getContentSize().height);
}

// For a failed scout the fail type picks the text, and a type with no text of its own, such as 7,
// gives an empty one. For a player who was scouted the first sentence stays the same, and the
// watchtower hint is added only for the anti-scout failure.
TEST_F(MailScout, FailedAndBeingScoutedTexts) {
    struct Case {
        int kind, result, failType;
        std::string info;
    };
    const Case cases[] = {
        {REPORT_PLAYER_SCOUT, SCOUT_FAIL, SCOUT_FAILURE_SHIELD,
         "Kastor is protected by a shield. Your scouts could not get in."},
        {REPORT_PLAYER_SCOUT, SCOUT_FAIL, SCOUT_FAILURE_ANTISCOUT,
         "Kastor caught your scouts before they saw anything."},
        {REPORT_PLAYER_SCOUT, SCOUT_FAIL, 7, ""},
        {REPORT_PLAYER_BE_SCOUT, SCOUT_FAIL, SCOUT_FAILURE_ANTISCOUT,
         "Your scouts came back from:\nKastor\nBuild up your watchtower to see more when you are "
         "scouted."},
        {REPORT_PLAYER_BE_SCOUT, SCOUT_FAIL, SCOUT_FAILURE_SHIELD,
         "Your scouts came back from:\nKastor"},
        {REPORT_PLAYER_BE_SCOUT, SCOUT_SUCC, 0, "Your scouts came back from:\nKastor"},
    };
    int64_t id = 1;
    for (const Case& c : cases) {
        protocol::OneMail m = makeMail(id++, c.kind);
        protocol::CombatReport* report = m.mutable_content()->mutable_comreport();
        // The two kinds keep their base block in different submessages. The name has to go into
        // the one that belongs to the mail's kind, or the page would find it empty.
        protocol::ScoutReportBase* b = c.kind == REPORT_PLAYER_SCOUT
                                           ? report->mutable_scout()->mutable_baseinfo()
                                           : report->mutable_bescout()->mutable_baseinfo();
        b->set_name("Kastor");
        b->set_result(c.result);
        b->set_failtype(c.failType);
        cacheAndOpen(m);
        ASSERT_NE(item(), nullptr);
        EXPECT_EQ(textIn(item(), kMailBlockInfo), c.info);
    }
}

TEST_F(MailScout, OtherKindsOpenEmptyAndNothingCachedOpensNothing) {
    protocol::OneMail m = makeMail(5, REPORT_PLAYER_BATTLE);
    Mail_GetMailInfo()->AddMailDetailInfo(5, Mail_SetData_BuildFull(m));
    Mail_Combat_List_Detail_Scout_OpenPage(5, COMBAT_REPORT);
    ASSERT_TRUE(PageProbe::isOpen(kMailScoutPage));
    EXPECT_TRUE(list()->getItems().empty());
    // Closing the page first is what gives the last check its meaning. All three openings below
    // use this same page, so a page still open from before would hide whether one of them had
    // opened it.
    PageProbe::press(kMailScoutPage, {kMailScoutTopBar, kMailScoutBack});
    EXPECT_FALSE(PageProbe::isOpen(kMailScoutPage));
    Mail_Combat_List_Detail_Scout_OpenPage(6, COMBAT_REPORT);
    Mail_Combat_List_Detail_Common_OpenPage(6);
    Mail_Combat_List_Detail_ForceRelocate_OpenPage(6);
    EXPECT_FALSE(PageProbe::isOpen(kMailScoutPage));
}

// Values fill [p1], [p2] by position. A surplus value is ignored, a placeholder without a value
// stays visible, and an unknown title key gives an empty title while the body is still shown.
TEST_F(MailScout, CommonReportFillsItsPlaceholdersWithPlainValues) {
    struct Case {
        std::string title;
        std::vector<std::string> titleParams, contentParams;
        std::string shownTitle, shownBody;
    };
    const Case cases[] = {
        // A value that is a text key stays as it is.
        {"LC_HINT_Have_Title",
         {"Ios", "LC_PRESIDENT_Skill_1", "extra"},
         {"Ios"},
         "Ios was given the title LC_PRESIDENT_Skill_1.",
         "You joined Ios's rally. Here is your reward."},
        {"LC_HINT_Have_Title",
         {},
         {},
         "[p1] was given the title [p2].",
         "You joined [p1]'s rally. Here is your reward."},
        {"LC_NO_SUCH_KEY", {"x"}, {}, "", "You joined [p1]'s rally. Here is your reward."},
    };
    int64_t id = 1;
    for (const Case& c : cases) {
        protocol::OneMail m = makeMail(id, REPORT_PLAYER_COMMON_COMBAT);
        protocol::CommonCombatDetail* d =
            m.mutable_content()->mutable_comreport()->mutable_common();
        // Title and content are text keys, not finished text. The values for each go in their own
        // list, so the title's values do not leak into the body: the third case has a title value
        // and still shows [p1] below.
        d->set_title(c.title);
        d->set_content("LC_MAIL_Mail_Honor_1");
        for (const std::string& p : c.titleParams) d->add_titlepara(p);
        for (const std::string& p : c.contentParams) d->add_contentpara(p);
        Mail_GetMailInfo()->AddMailDetailInfo(id, Mail_SetData_BuildFull(m));
        // The id moves on only here, after it has served for building, caching and opening the
        // same mail.
        Mail_Combat_List_Detail_Common_OpenPage(id++);
        ASSERT_NE(item(), nullptr);
        EXPECT_EQ(PageProbe::text(kMailScoutPage, kMailScoutTitle), c.shownTitle);
        EXPECT_EQ(textIn(item(), kMailBlockTitle), c.shownTitle);
        EXPECT_EQ(textIn(item(), kMailBlockInfo), c.shownBody);
    }
}

// Both rounds use id 9, so the second also shows that a newly cached record takes the place of the
// one before it. The alliance tag is put in brackets before the name, and an empty tag must not
// leave empty brackets behind.
TEST_F(MailScout, RelocationNamesTheAttackerAndGoesToHisTile) {
    for (const std::string abbr : {"", "ABC"}) {
        protocol::OneMail m = makeMail(9, REPORT_PLAYER_FORCE_RELOCATE);
        protocol::ForceRelocateReport* f =
            m.mutable_content()->mutable_comreport()->mutable_forcerelocate();
        f->set_name("Kastor");
        f->mutable_alliance()->set_abbr(abbr);
        f->mutable_attackerpos()->set_xpos(70);
        f->mutable_attackerpos()->set_ypos(80);
        Mail_GetMailInfo()->AddMailDetailInfo(9, Mail_SetData_BuildFull(m));
        Mail_Combat_List_Detail_ForceRelocate_OpenPage(9);
        ASSERT_NE(item(), nullptr);
        EXPECT_EQ(textIn(item(), kMailBlockInfo),
                  abbr.empty() ? "Your city was forced to move by Kastor."
                               : "Your city was forced to move by (ABC)Kastor.");
        auto* go = dynamic_cast<engine::Widget*>(UI_GetNode(item(), kMailBlockGoTo));
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->getUserInt(), 70);
        EXPECT_EQ(go->getUserInt64(), 80);
    }
}

// Each entry is a path of tags and the widget kind expected at its end. Kind matters as much as
// presence, since code that looks up a list, text or button by tag relies on getting that sort of
// widget.
TEST_F(MailScout, LayoutHoldsItsTags) {
    PageProbe::expectLayoutKinds(
        kMailScoutPage, {{{kMailScoutTitle}, "Text"},
                         {{kMailScoutTopBar, kMailScoutBack}, "Button"},
                         {{kMailScoutList}, "ListView"},
                         {{kMailScoutItem, kMailScoutTroopList}, "ListView"},
                         {{kMailScoutItem, kMailScoutBackImage}, "ImageView"},
                         {{kMailScoutItem, kMailScoutTop, kMailScoutItemTitle}, "Text"},
                         {{kMailScoutItem, kMailScoutTop, kMailScoutGoTo}, "Button"},
                         {{kMailScoutItem, kMailScoutTop, kMailScoutPicture}, "ImageView"},
                         {{kMailScoutItem, kMailScoutTop, kMailScoutFoodIcon}, "ImageView"},
                         {{kMailScoutItem, kMailScoutTop, kMailScoutCoin}, "Text"},
                         {{kMailScoutArmyTitle, kMailScoutArmyNumber}, "Text"},
                         {{kMailScoutArmyRow, kMailScoutCell2Star}, "ImageView"},
                         {{kMailScoutArmyRow, kMailScoutCell1Number}, "Text"},
                         {{kMailScoutCannotGet, kMailScoutCannotGetText}, "Text"},
                         {{kMailScoutBlockItem, kMailBlockGoTo}, "Button"},
                         {{kMailScoutBlockItem, kMailBlockInfo}, "Text"},
                         {{kMailScoutBlockItem, kMailBlockHeading}, "Text"}});
}

}  // namespace
}  // namespace polis::test
