// The talents: the rules as tables (line colours, effect texts, the detail matrix, the VIP level
// of a page), the store per answer (points, levels, unknown pages skipped), the temple's entry,
// the tree's locks and lines, the detail page's bounds and save, the page list and its
// reset-or-activate and rename, and the layouts' tags.
#include "game/ui/temple/Temple_Believe/Temple_Believe.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/UISystem/MessageBox/MessageBoxItem.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/temple/Temple_ChooseGod.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "script/Log.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include "CProto.pb.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using polis::test::PageProbe;
using polis::test::PageTag;

// Builds the body shared by the get, reset and add answers. Both trees are written in full, with
// level 0 for a talent not in the map. The loop runs over the tree ids, so an id in the map that
// belongs to neither tree is silently left out of the message.
std::string pageAck(int page, int point, std::map<int, int> levels) {
    protocol::ProRunePage msg;
    msg.set_pagenum(page);
    msg.set_point(point);
    for (int tree : {kTalentTreeMilitary, kTalentTreeEconomy})
        for (int id : Temple_Believe_TreeIds(tree)) {
            protocol::ProSkillInfo* s = msg.add_list();
            s->set_type(id);
            // The count check keeps operator[] from inserting an entry for each absent talent.
            // That operator is also why the map is taken by value and not as a const reference.
            s->set_level(levels.count(id) ? levels[id] : 0);
        }
    // Partial serialization does not insist on required fields, so a test can send a message with
    // fields left unset.
    return msg.SerializePartialAsString();
}

// The level is the talent's new absolute level and the point count is what the page has left
// afterwards; neither is a difference.
std::string upgradeAck(int page, int type, int level, int point) {
    protocol::UpgradeRunePageNtf msg;
    msg.set_page(page);
    msg.set_type(type);
    msg.set_level(level);
    msg.set_point(point);
    return msg.SerializePartialAsString();
}

// The first colour argument says whether the prerequisite is met, the second whether the shown
// page is the one in use. An unmet line has the same colour either way, so the second argument
// matters only for met lines.
TEST(TalentRules, LineColoursEffectTextsAndTargetSteps) {
    EXPECT_EQ(Temple_Believe_LineColor(true, true), (engine::Color3B{74, 174, 232}));
    EXPECT_EQ(Temple_Believe_LineColor(true, false), (engine::Color3B{91, 88, 85}));
    EXPECT_EQ(Temple_Believe_LineColor(false, true), (engine::Color3B{175, 171, 165}));
    EXPECT_EQ(Temple_Believe_LineColor(false, false), (engine::Color3B{175, 171, 165}));
    // Effects are stored in hundredths of a percent, so 505 reads 5.05. Trailing zeros are dropped
    // (250 gives 2.5, 300 gives 3), zero gets a plus sign and a negative value keeps only its
    // minus.
    for (auto [value, text] :
         {std::pair{300, "+3%"}, std::pair{250, "+2.5%"}, std::pair{505, "+5.05%"},
          std::pair{0, "+0%"}, std::pair{1, "+0.01%"}, std::pair{-150, "-1.5%"}})
        EXPECT_EQ(Temple_Believe_EffectText(value), text) << value;
    // target, delta, stored, max -> target
    for (auto [target, delta, stored, max, want] :
         {std::tuple{2, 1, 1, 3, 3}, std::tuple{3, 1, 1, 3, 3}, std::tuple{1, -1, 1, 3, 1},
          std::tuple{2, -1, 1, 3, 1}})
        EXPECT_EQ(Temple_Believe_StepTarget(target, delta, stored, max), want);
}

// The input reads opened, stored level, target level, highest level and points. The result reads
// locked, highest, lack of points, points left, then reduce, add and save. The points left are the
// points minus the levels chosen: 5 - (2 - 1) = 4. Only the stored level decides the highest-level
// view, so a target of 3 out of 3 over a stored 1 still shows the buttons.
TEST(TalentRules, DetailMatrix) {
    // Both structs are filled by position. Swapping two fields of the same type in either one
    // would still compile and quietly change what each row tests.
    struct Case {
        TalentDetailInput in;
        TalentDetailView want;
    };
    const Case cases[] = {
        // locked: nothing but the prerequisites
        {{false, 0, 0, 3, 5}, {true, false, false, 0, false, false, false}},
        // at the highest level: the final effect only
        {{true, 3, 3, 3, 5}, {false, true, false, 0, false, false, false}},
        // no points: the lack-of-points text, every button disabled
        {{true, 1, 1, 3, 0}, {false, false, true, 0, false, false, false}},
        // nothing chosen yet: add only
        {{true, 1, 1, 3, 5}, {false, false, false, 5, false, true, false}},
        // one chosen: reduce, add and save
        {{true, 1, 2, 3, 5}, {false, false, false, 4, true, true, true}},
        // the target at the highest level: add disabled
        {{true, 1, 3, 3, 5}, {false, false, false, 3, true, false, true}},
        // the points used up: add disabled
        {{true, 0, 2, 5, 2}, {false, false, false, 0, true, false, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Temple_Believe_DetailView(c.in), c.want)
            << c.in.stored << "/" << c.in.target << "/" << c.in.points;
}

// Function 8 holds the number of extra talent pages, so page n opens at the first level whose
// value is at least n - 1. Page 2 needs 1 and gets level 1, page 3 needs 2 and gets level 5, and
// page 4 needs 3, which no level reaches. The stray "#3" at level 2 must not be taken for it.
TEST(TalentRules, VipLevelOfAPageFromTheFunctions) {
    const std::map<int, std::string> funcs = {
        {1, "1#5;8#1"}, {2, "8#x;junk;#3"}, {3, "2#4"}, {5, "8#2;1#9"}};
    // The rule gets its level data through a callback, so this test needs no VIP table. An empty
    // optional stands for a level without a row, as level 4 is here.
    const VipFuncOf funcOf = [&](int level) -> std::optional<std::string> {
        const auto it = funcs.find(level);
        if (it == funcs.end()) return std::nullopt;
        return it->second;
    };
    // page number -> level; malformed values count as 0, a missing level is skipped
    for (auto [page, want] : {std::pair{1, std::optional<int>{1}}, std::pair{2, std::optional{1}},
                              std::pair{3, std::optional{5}}, std::pair{4, std::optional<int>{}}})
        EXPECT_EQ(Temple_Believe_FindPageVipLevel(page, 5, funcOf), want) << page;
    // Each level answers with a malformed value, which counts as 0. That is enough for page 1,
    // which needs no extra page, but not for page 2.
    const VipFuncOf onlyMalformed = [](int) -> std::optional<std::string> { return "8#x"; };
    EXPECT_EQ(Temple_Believe_FindPageVipLevel(1, 3, onlyMalformed), 1);
    EXPECT_EQ(Temple_Believe_FindPageVipLevel(2, 3, onlyMalformed), std::nullopt);
}

// The account is a singleton shared by the tests, so the fixture writes the values they start
// from: a god, page 0 in use, 7 points and three page names.
class Talents : public ::testing::Test {
  protected:
    void SetUp() override {
        PageProbe::freshScreen();
        // The shipped talents: 201 has five levels of 0.5% each; 208 needs 204 at 1, 205 at 2
        // and 207 at 1; 205 needs 202 at 1.
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileTalent));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileGodLevel));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileVIP));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileItem));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileShop));
        ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                                  qorex::enDataKeyType_text));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileGdConst, "GdConstData.bin",
                                                  qorex::enDateKeyType_strKey));
        // Any god will do for most tests, but it must not be 0, or opening the temple leads to the
        // choice of a god instead.
        account()->SetIntParam("GodID", 2);
        account()->SetIntParam("TalentPageID", 0);
        account()->SetIntParam("TalentPoint", 7);
        qorex::stTalentInfo* talents = account()->GetTalentInfo();
        // Cleared before the names are added, because tests expect exactly three names and three
        // rows. A name's position is its page number: page 0 is Battle, page 1 Harvest, page 2
        // Spare.
        talents->ClearTalentPageNames();
        for (const char* name : {"Battle", "Harvest", "Spare"})
            talents->AddTalentPageNameScript(name);
    }
    void TearDown() override { PageProbe::freshScreen(); }

    static qorex::CAccountData* account() { return qorex::CAccountData::GetInstance(); }
    int sent(int command) const {
        int n = 0;
        for (const auto& p : harness.sentPackets()) n += p.command == command;
        // Each comparison adds 0 or 1, so the result is the number of packets with this command
        // since the harness was last cleared.
        return n;
    }
    // Gives -1 for a page that is not cached, which keeps it apart from a cached page with 0
    // points left.
    static int points(int page) {
        const qorex::stProRunePage* p = account()->GetTalentInfo()->GetTalentByPageID(page);
        return p ? p->GetSubParam()->GetInt("Point") : -1;
    }
    // Opens the talent page on page 0 with the given levels.
    void openWith(std::map<int, int> levels, int point = 7) {
        // Page 0 is not cached yet, so opening only sends a request, and the injected answer is
        // what shows the page. A test that counts page requests must therefore include this one.
        Temple_Believe_OpenTalentPage();
        harness.injectPacket(GET_RUNE_PAGE_ACK, pageAck(0, point, std::move(levels)));
    }
    // Finds cells of the military tree only; the economy tree sits under another list and panel,
    // as the layout test at the end shows.
    static engine::Node* cell(int id) {
        return PageProbe::widget(kTempleBelievePage, {224, 22301, id});
    }
    // Connecting lines are found by name, built from the prerequisite and the talent: the line
    // from 204 to 208 is Image_204_208_1.
    static engine::Node* line(int pre, int id) {
        return UI_GetNodeByName(PageProbe::widget(kTempleBelievePage, {224, 22301}),
                                "Image_" + std::to_string(pre) + "_" + std::to_string(id) + "_1");
    }
    // Null when there is no such widget or it is not a list view, so a test should assert it
    // before using the rows.
    static engine::ListView* rows() {
        return dynamic_cast<engine::ListView*>(PageProbe::widget(kTempleBelievePage, 1318));
    }

    // A plain member, so it is built before SetUp and destroyed after TearDown; both can count on
    // it, and each test starts with its own.
    polis::test::Harness harness;
};

TEST_F(Talents, WithoutAGodTheTempleOpensTheGodChoiceAndSendsNothing) {
    account()->SetIntParam("GodID", 0);
    Temple_Believe_OpenTalentPage();
    EXPECT_TRUE(PageProbe::isOpen(kTempleChooseGodPage));
    EXPECT_FALSE(PageProbe::isOpen(kTempleBelievePage));
    // The god is checked before anything goes out: not even the page request is sent.
    EXPECT_TRUE(harness.sentPackets().empty());
}

TEST_F(Talents, AnUncachedPageIsAskedForAndShownByItsAnswerACachedOneAtOnce) {
    account()->SetIntParam("TalentPageID", 1);
    Temple_Believe_OpenTalentPage();
    const auto asks = harness.sentAs<protocol::RunePageReq>(GET_RUNE_PAGE_REQ);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].page(), 1);
    // Between request and answer nothing is shown, so the player does not see an empty tree.
    EXPECT_FALSE(PageProbe::isOpen(kTempleBelievePage));
    harness.injectPacket(GET_RUNE_PAGE_ACK, pageAck(1, 4, {{201, 2}}));
    ASSERT_TRUE(PageProbe::isOpen(kTempleBelievePage));
    EXPECT_EQ(PageProbe::text(kTempleBelievePage, {224, 22301, 201, 6}), "2");
    EXPECT_EQ(PageProbe::text(kTempleBelievePage, {55, 59}), "Harvest");
    // Page numbers count from 0 in the messages and from 1 on screen, so page 1 reads "2".
    EXPECT_EQ(PageProbe::text(kTempleBelievePage, {55, 58}), "2");
    EXPECT_EQ(PageProbe::text(kTempleBelievePage, 671), "4");
    EXPECT_TRUE(PageProbe::press(kTempleBelievePage, {877, 30}));
    // Closing hides the page and keeps it: it can still be found, only invisible. That lets the
    // second opening show it at once.
    EXPECT_FALSE(PageProbe::page(kTempleBelievePage)->isVisible());
    Temple_Believe_OpenTalentPage();
    // Still the one request from the first opening, because the page is now cached.
    EXPECT_EQ(sent(GET_RUNE_PAGE_REQ), 1);
    EXPECT_TRUE(PageProbe::page(kTempleBelievePage)->isVisible());
}

// Two values must be kept apart throughout: the points stored with each cached page, and the
// account's TalentPoint, which belongs to the page in use. The page being shown is a third thing
// and may differ from the page in use.
TEST_F(Talents, EachAnswerStoresPointsAndLevels) {
    qorex::stTalentInfo* talents = account()->GetTalentInfo();
    // A page not in use becomes the shown page but leaves TalentPoint alone.
    harness.injectPacket(GET_RUNE_PAGE_ACK, pageAck(1, 3, {{202, 4}}));
    // Page 0 is in use, so the 3 points of page 1 stay with page 1 and the 7 from SetUp remain.
    EXPECT_EQ(Temple_Believe_GetCurrTalentPageLeftPoint(), 7);
    EXPECT_EQ(Temple_Believe_GetSelection().page, 1);
    EXPECT_EQ(Temple_Believe_GetTalentLevel(1, 202), 4);
    // A second answer replaces the page whole and shows the military tree again.
    Temple_Believe_ChangeTree(kTalentTreeEconomy);
    harness.injectPacket(GET_RUNE_PAGE_ACK, pageAck(1, 9, {{201, 1}}));
    // 202 was at 4 from the first answer. The second one sends it as 0, and nothing of the old
    // page survives.
    EXPECT_EQ(Temple_Believe_GetTalentLevel(1, 202), 0);
    EXPECT_EQ(points(1), 9);
    EXPECT_EQ(Temple_Believe_GetSelection().tree, kTalentTreeMilitary);
    // The page in use writes TalentPoint.
    harness.injectPacket(GET_RUNE_PAGE_ACK, pageAck(0, 5, {}));
    EXPECT_EQ(Temple_Believe_GetCurrTalentPageLeftPoint(), 5);
    // An upgrade of the page in use has to update three places: the level, the page's points and
    // TalentPoint.
    harness.injectPacket(UPGRADE_RUNE_PAGE_SKILL_ACK, upgradeAck(0, 201, 2, 3));
    EXPECT_EQ(Temple_Believe_GetTalentLevel(0, 201), 2);
    EXPECT_EQ(points(0), 3);
    EXPECT_EQ(Temple_Believe_GetCurrTalentPageLeftPoint(), 3);
    EXPECT_EQ(Temple_Believe_GetSelection().stored, 2);
    // The target follows the stored level after a save, so the detail page starts again with
    // nothing chosen.
    EXPECT_EQ(Temple_Believe_GetSelection().target, 2);
    // Points of cached pages, and TalentPoint for the page in use even when it is not cached.
    protocol::UpdatePointListInfo update;
    for (auto [page, point] : {std::pair{1, 11}, std::pair{2, 6}}) {
        protocol::UpdatePointInfo* e = update.add_list();
        e->set_page(page);
        e->set_point(point);
    }
    harness.injectPacket(UPDATE_RUNE_POINT_NTF, update.SerializePartialAsString());
    EXPECT_EQ(points(1), 11);
    // An update of points never creates a page record. If it did, page 2 would count as cached and
    // would not be asked for, although its levels are unknown.
    EXPECT_EQ(talents->GetTalentByPageID(2), nullptr);
    // Page 0 is in use and the update names only pages 1 and 2, so the 3 stays.
    EXPECT_EQ(Temple_Believe_GetCurrTalentPageLeftPoint(), 3);
    // The same message is sent again with page 2 in use. It is still not cached, yet its 6 points
    // must now reach TalentPoint.
    account()->SetIntParam("TalentPageID", 2);
    harness.injectPacket(UPDATE_RUNE_POINT_NTF, update.SerializePartialAsString());
    EXPECT_EQ(Temple_Believe_GetCurrTalentPageLeftPoint(), 6);
    account()->SetIntParam("TalentPageID", 0);
    // A reset zeroes every level whatever the answer's list says.
    harness.injectPacket(RESET_RUNE_PAGE_ACK, pageAck(0, 8, {{201, 3}}));
    // The answer carries 201 at level 3, and the stored level is 0 all the same; only the points,
    // 8, are taken from it.
    EXPECT_EQ(Temple_Believe_GetTalentLevel(0, 201), 0);
    EXPECT_EQ(points(0), 8);
    EXPECT_EQ(Temple_Believe_GetCurrTalentPageLeftPoint(), 8);
    // Activation stores nothing; an added page adds no name and moves nothing.
    harness.injectPacket(SELECT_RUNE_PAGE_ACK, "");
    // The answer to an activation has no body and does not move the page in use.
    EXPECT_EQ(account()->GetIntParam("TalentPageID"), 0);
    harness.injectPacket(ADD_RUNE_PAGE_ACK, pageAck(3, 2, {{101, 1}}));
    EXPECT_EQ(Temple_Believe_GetTalentLevel(3, 101), 1);
    // The levels of page 3 are stored, but the name list keeps its three entries, and page 0 stays
    // the one shown.
    EXPECT_EQ(talents->GetTalentNameLen(), 3);
    EXPECT_EQ(Temple_Believe_GetSelection().page, 0);
    EXPECT_EQ(Temple_Believe_GetCurrTalentPageLeftPoint(), 8);
}

// Three answers are dropped, each with one log line: an upgrade for an unknown page, an upgrade
// for an unknown talent on a cached page, and a reset of an unknown page.
TEST_F(Talents, AnswersForAPageOrTalentNotCachedAreSkippedWithALogLine) {
    script::LogCapture log;
    harness.injectPacket(UPGRADE_RUNE_PAGE_SKILL_ACK, upgradeAck(2, 201, 1, 4));
    EXPECT_EQ(account()->GetTalentInfo()->GetTalentByPageID(2), nullptr);
    harness.injectPacket(GET_RUNE_PAGE_ACK, pageAck(1, 3, {}));
    harness.injectPacket(UPGRADE_RUNE_PAGE_SKILL_ACK, upgradeAck(1, 999, 1, 1));
    // The answer for talent 999 is dropped as a whole: its point count of 1 is not taken over
    // either, so the page keeps 3.
    EXPECT_EQ(points(1), 3);
    harness.injectPacket(RESET_RUNE_PAGE_ACK, pageAck(2, 5, {}));
    // A reset does not create a record, whereas the get answer above did.
    EXPECT_EQ(account()->GetTalentInfo()->GetTalentByPageID(2), nullptr);
    EXPECT_EQ(log.count("is not cached"), 3);
    // A page record without an item for a talent reads as level 0.
    protocol::ProRunePage partial;
    partial.set_pagenum(1);
    // This message is built by hand because pageAck would write an entry for each talent. Without
    // any entry the page is cached, and reading a level must cope with the absent item.
    harness.injectPacket(GET_RUNE_PAGE_ACK, partial.SerializePartialAsString());
    EXPECT_EQ(Temple_Believe_GetTalentLevel(1, 201), 0);
}

TEST_F(Talents, TheTreeLocksAndColoursItsLines) {
    // 208 needs 204 at 1, 205 at 2 and 207 at 1: only the second is short.
    openWith({{201, 1}, {202, 1}, {203, 1}, {204, 1}, {205, 1}, {207, 1}});
    // Stops the test here if the cell is missing, since its children are read next.
    ASSERT_NE(cell(208), nullptr);
    // Tag 10 is the lock. One short prerequisite is enough to show it, though the other two are
    // met.
    EXPECT_TRUE(UI_GetNode(cell(208), 10)->isVisible());
    EXPECT_FALSE(UI_GetNode(cell(204), 10)->isVisible());
    // The lines are judged one by one: the two met ones light up even though the talent they lead
    // to is still locked.
    EXPECT_EQ(line(204, 208)->getColor(), (engine::Color3B{74, 174, 232}));
    EXPECT_EQ(line(205, 208)->getColor(), (engine::Color3B{175, 171, 165}));
    EXPECT_EQ(line(207, 208)->getColor(), (engine::Color3B{74, 174, 232}));
    EXPECT_FALSE(UI_GetImageView(cell(201), 2)->isGray());
    // The same tree on a page not in use: greyed icons, met lines in #5B5855.
    harness.injectPacket(
        GET_RUNE_PAGE_ACK,
        pageAck(1, 2, {{201, 1}, {202, 1}, {203, 1}, {204, 1}, {205, 1}, {207, 1}}));
    // The answer for page 1 makes it the shown page while page 0 stays in use, so the same levels
    // are drawn in the muted look.
    EXPECT_TRUE(UI_GetImageView(cell(201), 2)->isGray());
    EXPECT_EQ(line(204, 208)->getColor(), (engine::Color3B{91, 88, 85}));
    // An unmet line looks the same on both pages.
    EXPECT_EQ(line(205, 208)->getColor(), (engine::Color3B{175, 171, 165}));
}

TEST_F(Talents, TheDetailPageBoundsTheTargetAndSavesTheAbsoluteLevel) {
    // Talent 201 starts at level 1 of five with a single point to spend, so one step up already
    // uses up the points.
    openWith({{201, 1}}, 1);
    Temple_Believe_SelectTalent(201);
    ASSERT_TRUE(PageProbe::isOpen(kTempleTalentDetailPage));
    EXPECT_EQ(PageProbe::text(kTempleTalentDetailPage, 26), "+0.5%");
    // The text for the next effect appears only once the target differs from the stored level.
    EXPECT_FALSE(PageProbe::visible(kTempleTalentDetailPage, 27));
    EXPECT_TRUE(PageProbe::press(kTempleTalentDetailPage, 21));
    EXPECT_EQ(Temple_Believe_GetSelection().target, 2);
    // The target's effect is shown in full, not as a gain: two levels of 0.5% each make 1%.
    EXPECT_EQ(PageProbe::text(kTempleTalentDetailPage, 27), "+1%");
    EXPECT_EQ(PageProbe::text(kTempleTalentDetailPage, 2059), "0");
    // One point only: add stops at the points left; reduce stops at the stored level.
    Temple_Believe_EventAddTalent();
    // The handler is called directly here, past the button, and it moves the target from 2 to 3
    // although the single point is taken. The step itself is bounded by the stored and the highest
    // level; the points act through the button, which is disabled once none are left.
    EXPECT_EQ(Temple_Believe_GetSelection().target, 3);
    EXPECT_FALSE(
        dynamic_cast<engine::Widget*>(PageProbe::widget(kTempleTalentDetailPage, 21))->isEnabled());
    // From 3 the three calls give 2, 1 and again 1: the last one is held at the stored level.
    Temple_Believe_EventReduceTalent();
    Temple_Believe_EventReduceTalent();
    Temple_Believe_EventReduceTalent();
    EXPECT_EQ(Temple_Believe_GetSelection().target, 1);
    Temple_Believe_EventAddTalent();
    EXPECT_TRUE(PageProbe::press(kTempleTalentDetailPage, 16));
    const auto saves = harness.sentAs<protocol::UpgradeRunePageReq>(UPGRADE_RUNE_PAGE_SKILL_REQ);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].page(), 0);
    EXPECT_EQ(saves[0].type(), 201);
    // The request carries the level to reach, 2, and not the one level added. The selection's
    // target can therefore be sent as it is.
    EXPECT_EQ(saves[0].level(), 2);
    harness.injectPacket(UPGRADE_RUNE_PAGE_SKILL_ACK, upgradeAck(0, 201, 2, 0));
    // The answer also redraws the tree behind the detail page, so both show the new level.
    EXPECT_EQ(PageProbe::text(kTempleBelievePage, {224, 22301, 201, 6}), "2");
    // No points left: the lack-of-points text and the add-experience button.
    EXPECT_TRUE(PageProbe::visible(kTempleTalentDetailPage, 30));
    EXPECT_TRUE(PageProbe::visible(kTempleTalentDetailPage, 73));
    // Without points the add button is hidden altogether, not only disabled.
    EXPECT_FALSE(PageProbe::visible(kTempleTalentDetailPage, 21));
}

// These panels exclude each other: a talent at its highest level shows the final effect, a locked
// one its prerequisites, and neither offers the save button.
TEST_F(Talents, HighestAndLockedTalentsShowTheirOwnPanels) {
    // A prerequisite without a row is a fault no shipped talent has: this 209, needing talent
    // 999, is the test's own.
    ASSERT_TRUE(polis::test::loadShippedTableWith(
        DataFileTalent,
        "209\t1\t3\t99901\t0\t0\ticon_talent_209.png\t\tLC_TALENT_209_T\tLC_TALENT_209_D\t100\n"));
    openWith({{201, 5}, {204, 0}}, 5);
    Temple_Believe_SelectTalent(201);
    EXPECT_TRUE(PageProbe::visible(kTempleTalentDetailPage, 29));
    // Five levels of 0.5% each. The points still left play no part once the highest level is
    // reached.
    EXPECT_EQ(PageProbe::text(kTempleTalentDetailPage, 29), "+2.5%");
    EXPECT_FALSE(PageProbe::visible(kTempleTalentDetailPage, 16));
    // 209 needs talent 999, which has no row: no icon, but locked.
    Temple_Believe_SelectTalent(209);
    // A prerequisite that cannot be found counts as not met. Were it ignored, the talent would
    // open to the player.
    EXPECT_FALSE(Temple_Believe_GetSelection().opened);
    // The three places for prerequisites stay empty, because the missing row leaves nothing to
    // draw.
    for (int panel : {66, 67, 68}) EXPECT_FALSE(PageProbe::visible(kTempleTalentDetailPage, panel));
    EXPECT_FALSE(PageProbe::visible(kTempleTalentDetailPage, 16));
    // 205 needs 202 at 1 (short): its icon jumps to 202's detail.
    Temple_Believe_SelectTalent(205);
    ASSERT_TRUE(PageProbe::visible(kTempleTalentDetailPage, 66));
    // The label shows the level that 202 must reach, not the level it has, which is 0 here.
    EXPECT_EQ(PageProbe::text(kTempleTalentDetailPage, {66, 2}), "Lv1");
    EXPECT_TRUE(PageProbe::press(kTempleTalentDetailPage, {66, 1}));
    // The jump changes the selected talent, so the detail page now works on 202.
    EXPECT_EQ(Temple_Believe_GetSelection().talentId, 202);
}

TEST_F(Talents, ThePageListOpensRowsByVipAndResetsOrActivates) {
    // The shipped VIP levels: a second talent page from VIP 3, a third from VIP 8.
    account()->SetIntParam("VIP", 3);
    // The levels do not matter to the list, so the page is opened with all of them at 0.
    openWith({});
    ASSERT_NE(rows(), nullptr);
    // One row per page name, the closed ones included; the indexing below depends on there being
    // three.
    ASSERT_EQ(rows()->getItems().size(), 3u);
    const engine::Node* first = rows()->getItem(0);
    const engine::Node* third = rows()->getItem(2);
    EXPECT_TRUE(UI_GetNode(first, 674)->isVisible());
    EXPECT_TRUE(UI_GetNode(first, 1313)->isVisible());
    EXPECT_TRUE(UI_GetNode(first, 1309)->isVisible());
    EXPECT_TRUE(UI_GetNode(rows()->getItem(1), 674)->isVisible());
    // At VIP 3 the third page is still closed: its 674 button gives way to the lock image, and
    // 6746 names the VIP level that opens it.
    EXPECT_FALSE(UI_GetNode(third, 674)->isVisible());
    EXPECT_TRUE(UI_GetNode(third, 671)->isVisible());
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(third, 6746)), "8");
    // The shown page is the one in use, so the button offers a reset; for another page it offers
    // activation.
    EXPECT_EQ(PageProbe::text(kTempleBelievePage, {225, 226}), "Reset");
    // Choosing a page that is not cached asks for it and changes nothing yet.
    Temple_Believe_OpenTalentNameList();
    EXPECT_TRUE(PageProbe::visible(kTempleBelievePage, 1318));
    Temple_Believe_ChangeTalentPage(1);
    // The list closes as soon as a row is chosen, before the answer is there.
    EXPECT_FALSE(PageProbe::visible(kTempleBelievePage, 1318));
    // One request from openWith and one for page 1.
    EXPECT_EQ(sent(GET_RUNE_PAGE_REQ), 2);
    // The shown page moves only with the answer, so until then the tree and the button still
    // belong to page 0.
    EXPECT_EQ(Temple_Believe_GetSelection().page, 0);
    harness.injectPacket(GET_RUNE_PAGE_ACK, pageAck(1, 2, {}));
    // Page 1 is shown but not in use, so the same button now activates. The 1309 mark moves with
    // the shown page, from the first row to the second.
    EXPECT_EQ(PageProbe::text(kTempleBelievePage, {225, 226}), "Use");
    EXPECT_FALSE(UI_GetNode(rows()->getItem(0), 1309)->isVisible());
    EXPECT_TRUE(UI_GetNode(rows()->getItem(1), 1309)->isVisible());
    // Activation goes through the item box; without the item the get-and-use sends the same.
    EXPECT_TRUE(PageProbe::press(kTempleBelievePage, 225));
    ASSERT_TRUE(PageProbe::visible("ui_messageBoxitem", kItemBoxGetUseTag));
    EXPECT_TRUE(PageProbe::press("ui_messageBoxitem", kItemBoxGetUseTag));
    const auto selects = harness.sentAs<protocol::ResetOrSelectRunePage>(SELECT_RUNE_PAGE_REQ);
    ASSERT_EQ(selects.size(), 1u);
    EXPECT_EQ(selects[0].page(), 1);
    // One button serves both requests, so the test checks that an activation does not also send a
    // reset.
    EXPECT_EQ(sent(RESET_RUNE_PAGE_REQ), 0);
    // Page 0 is cached and comes back without an answer. It is also still the page in use, since
    // the activation was never answered, so the next press means a reset.
    Temple_Believe_ChangeTalentPage(0);
    // With one of the items owned the box offers its plain use button instead of get-and-use.
    account()->AddProItemDataScript(kTalentItemId, 1);
    Temple_Believe_EventResetUseTalent();
    ASSERT_TRUE(PageProbe::visible("ui_messageBoxitem", kItemBoxUseTag));
    EXPECT_TRUE(PageProbe::press("ui_messageBoxitem", kItemBoxUseTag));
    EXPECT_EQ(sent(RESET_RUNE_PAGE_REQ), 1);
    // Rows are kept for the next opening and released at logout.
    EXPECT_EQ(Temple_Believe_CachedRows(), 3);
    Temple_Believe_PerClear();
    EXPECT_EQ(Temple_Believe_CachedRows(), 0);
}

TEST_F(Talents, RenameSendsTheTypedNameAndItsAnswerUpdatesTheRow) {
    openWith({});
    Temple_Believe_EventOpenRename();
    ASSERT_TRUE(PageProbe::isOpen(kTempleChangeNamePage));
    auto* edit = dynamic_cast<engine::EditBox*>(PageProbe::widget(kTempleChangeNamePage, 867));
    ASSERT_NE(edit, nullptr);
    // The field starts with the current name of the shown page.
    EXPECT_EQ(edit->getText(), "Battle");
    edit->setText("");
    EXPECT_TRUE(PageProbe::press(kTempleChangeNamePage, 16));
    const auto asks = harness.sentAs<protocol::RenameInfo>(RENAME_RUNE_PAGE_REQ);
    ASSERT_EQ(asks.size(), 1u);
    // An empty name is sent as typed; the page does not hold it back.
    EXPECT_EQ(asks[0].name(), "");
    // Sending does not close the page. It waits for the answer, so a name that is refused can be
    // typed again.
    EXPECT_TRUE(PageProbe::isOpen(kTempleChangeNamePage));
    protocol::RenameInfo ack;
    ack.set_page(0);
    ack.set_name("Siege");
    harness.injectPacket(RENAME_RUNE_PAGE_ACK, ack.SerializePartialAsString());
    EXPECT_FALSE(PageProbe::isOpen(kTempleChangeNamePage));
    // The new name must reach both places that show it: the row in the page list and the title of
    // the shown page.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(rows()->getItem(0), 1312)), "Siege");
    EXPECT_EQ(PageProbe::text(kTempleBelievePage, {55, 59}), "Siege");
    script::LogCapture log;
    // Only three names exist, so an answer for page 7 has nothing to change and leaves a log line.
    ack.set_page(7);
    harness.injectPacket(RENAME_RUNE_PAGE_ACK, ack.SerializePartialAsString());
    EXPECT_TRUE(log.contains("has no name"));
}

TEST_F(Talents, TheCommanderBarAndTheLogoutClearing) {
    qorex::QXProperty* god = account()->GetMyGodInfo()->GetSubParam();
    // The commander's level and experience live in the god's own properties, not in the account's.
    // They are set before the page opens, because the bar is filled from them.
    god->SetInt("Level", 50);
    god->SetInt64("Exp", 4500);
    openWith({});
    // At the highest level (the shipped GodLevel 50) the bar measures against that level's own
    // goal.
    EXPECT_EQ(PageProbe::text(kTempleBelievePage, 625),
              GetFormatNumberString(4500) + "/" + GetFormatNumberString(2500000));
    EXPECT_EQ(PageProbe::text(kTempleBelievePage, 6220), "LV.50");
    // The button beside the bar is disabled at the highest level.
    EXPECT_FALSE(
        dynamic_cast<engine::Widget*>(PageProbe::widget(kTempleBelievePage, 629))->isEnabled());
    EXPECT_EQ(PageProbe::text(kTempleBelievePage, {877, 1111}), "Ares");
    Temple_ClearTalentsInfo();
    // The logout clearing drops the cached pages, so the next account cannot be shown the talents
    // of this one.
    EXPECT_EQ(account()->GetTalentInfo()->GetTalentCount(), 0);
}

// The widgets are fetched by tag and cast to a kind, so a tag that moved or changed its kind in a
// layout breaks the pages at run time; here it fails with its path.
TEST_F(Talents, LayoutKinds) {
    std::vector<PageTag> page = {{{877, 30}, "Button"},
                                 {{877, 1111}, "Text"},
                                 {{163, 220}, "Button"},
                                 {{163, 219}, "Button"},
                                 {{163, 221}, "Text"},
                                 {{163, 222}, "Text"},
                                 {{163, 262}, "ImageView"},
                                 {{163, 63}, "ImageView"},
                                 {{224}, "ListView"},
                                 {{1307}, "ListView"},
                                 {{55, 64}, "Button"},
                                 {{55, 65}, "Button"},
                                 {{55, 56}, "ImageView"},
                                 {{55, 58}, "Text"},
                                 {{55, 59}, "Text"},
                                 {{1318}, "ListView"},
                                 {{4426}, "Button"},
                                 {{772}, "ImageView"},
                                 {{225}, "Button"},
                                 {{225, 226}, "Text"},
                                 {{622}, "Text"},
                                 {{671}, "Text"},
                                 {{624}, "LoadingBar"},
                                 {{625}, "Text"},
                                 {{6220}, "Text"},
                                 {{629}, "Button"},
                                 {{628}, "ImageView"},
                                 {{1308}, "Layout"},
                                 {{1308, 1312}, "Text"},
                                 {{1308, 674}, "Button"},
                                 {{1308, 1310}, "ImageView"},
                                 {{1308, 1311}, "Text"},
                                 {{1308, 1313}, "ImageView"},
                                 {{1308, 1309}, "ImageView"},
                                 {{1308, 671}, "ImageView"},
                                 {{1308, 670}, "ImageView"},
                                 {{1308, 6746}, "TextAtlas"},
                                 {{1308, 681}, "Text"}};
    // Adds the cells of both trees, eight tags for each talent. The ids come from the same
    // function the page uses, so a talent added to a tree is checked without touching this test.
    for (auto [list, panel, tree] :
         {std::tuple{224, 22301, kTalentTreeMilitary}, std::tuple{1307, 415, kTalentTreeEconomy}})
        for (int id : Temple_Believe_TreeIds(tree))
            for (auto [tag, kind] :
                 {std::pair{2, "ImageView"}, std::pair{11, "ImageView"}, std::pair{5, "LoadingBar"},
                  std::pair{6, "Text"}, std::pair{7, "Text"}, std::pair{3, "Text"},
                  std::pair{10, "ImageView"}, std::pair{9, "Button"}})
                page.push_back({{list, panel, id, tag}, kind});
    PageProbe::expectLayoutKinds(kTempleBelievePage, page);
    std::vector<PageTag> detail = {
        {{2060}, "Button"}, {{339}, "Button"}, {{1739}, "ImageView"},  {{10001}, "ImageView"},
        {{2056}, "Text"},   {{2057}, "Text"},  {{2058}, "Text"},       {{2059}, "Text"},
        {{1740}, "Text"},   {{1742}, "Text"},  {{2055}, "LoadingBar"}, {{19}, "Button"},
        {{21}, "Button"},   {{16}, "Button"},  {{16, 23}, "Text"},     {{26}, "Text"},
        {{27}, "Text"},     {{29}, "Text"},    {{24}, "ImageView"},    {{25}, "ImageView"},
        {{30}, "Text"},     {{73}, "Button"},  {{398}, "ImageView"},   {{80}, "Layout"},
        {{601}, "Layout"},  {{81}, "Layout"}};
    // The three prerequisite places share one layout: 1 is the icon that jumps to the talent, 2
    // the level it needs.
    for (int panel : {66, 67, 68}) {
        detail.push_back({{panel, 1}, "Button"});
        detail.push_back({{panel, 2}, "Text"});
    }
    for (int marker : {62, 63, 64, 65, 72}) detail.push_back({{marker}, "Layout"});
    PageProbe::expectLayoutKinds(kTempleTalentDetailPage, detail);
    // The rename page uses some of the same numbers as the detail page, such as 16, 339 and 2057.
    // Tags are unique only within a page, so each layout is checked on its own.
    PageProbe::expectLayoutKinds(kTempleChangeNamePage, {{{2057}, "Text"},
                                                         {{339}, "Button"},
                                                         {{16}, "Button"},
                                                         {{16, 23}, "Text"},
                                                         {{11}, "Text"},
                                                         {{867}, "EditBox"}});
}

}  // namespace
