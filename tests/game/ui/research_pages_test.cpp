// The research store and pages against injected answers: the list request of the first opening,
// the progress and completion notices, cancel, the tree's locks, lines and taps, the focus with
// its pending target, the upgrade page's panels and buttons, its go-tos and its close on the
// common answer, the detail and scout pages, and the layouts' tags.
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/AccountData.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/research/Library_Research/Library_Research.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CProgManager.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include "CProto.pb.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;
using polis::test::PageTag;

// The clock's fixed time in milliseconds; progress times in the tests are offsets from it, such as
// 60'000 for one minute ahead.
constexpr int64_t kResearchNow = 50'000'000;

// Builds a list answer from pairs of id and level. The maximum is always 3, deliberately different
// from the five levels of the shipped table, so a test can tell which of the two sources a value
// came from.
std::string listAck(std::initializer_list<std::pair<int, int>> levels) {
    protocol::GetResearchListAckInfo ack;
    for (const auto& [id, level] : levels) {
        protocol::ResearchBaseInfo* info = ack.add_listinfo();
        info->set_type(id);
        info->set_curlevel(level);
        info->set_maxlevel(3);
        info->set_status(0);
    }
    // The partial form serializes without checking that required fields are set, so a message may
    // carry just the fields a test cares about.
    return ack.SerializePartialAsString();
}

// All ids share the same start and end. With no ids the notice has no progress entries, which is
// how the tests say that nothing is running any more.
std::string progNtf(std::initializer_list<int> ids, int64_t start, int64_t end) {
    protocol::UpgradeResearchNtfInfo ntf;
    for (int id : ids) {
        protocol::ResearchProgInfo* p = ntf.add_progs();
        p->set_type(id);
        p->set_currentlevel(1);
        p->set_progstart(start);
        p->set_progend(end);
    }
    return ntf.SerializePartialAsString();
}

// Builds a completion notice for one research. Maximum and status are free parameters, so a test
// can send values that differ from the held record and see which of them are taken over.
std::string complete(int id, int level, int maxLevel, int status) {
    protocol::ResearchBaseInfo info;
    info.set_type(id);
    info.set_curlevel(level);
    info.set_maxlevel(maxLevel);
    info.set_status(status);
    return info.SerializePartialAsString();
}

class ResearchPages : public ::testing::Test {
  protected:
    void SetUp() override {
        PageProbe::freshScreen();
        // The shipped research tree: every research has five levels (scouting, 201, ten), its
        // level N asks the library at N, 1000 x N food and 800 x N wood, takes 600 x N s and
        // gives 1.5 x N %; 102 and 103 need 101, 104 and 105 need 102 at the same level.
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileResearch));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileSuexchg));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileResexchg));
        // Expected texts such as "Lv.1 Forestry" are built from this English table.
        ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                                  qorex::enDataKeyType_text));
        harness.clock().set(kResearchNow);
        // Gives the account a library at level 2. That meets the library requirement of research
        // levels 1 and 2, but not of level 3 and above.
        account()->AddBuildingInfoScript(9, MainCity_Type_Library, 0, 2, 9, 0, 0, 0);
        // Enough for any level of the ordinary researches: level 5, the dearest, costs 5000 food
        // and 4000 wood. Tests that need a shortfall lower the amounts themselves.
        setResources(10'000, 10'000, 10'000, 10'000);
    }
    void TearDown() override { PageProbe::freshScreen(); }

    static qorex::CAccountData* account() { return qorex::CAccountData::GetInstance(); }
    static void setResources(double food, double wood, double iron, double coin) {
        AccountData_SetResNumByType(RES_FOOD, food);
        AccountData_SetResNumByType(RES_WOOD, wood);
        AccountData_SetResNumByType(RES_IRON, iron);
        AccountData_SetResNumByType(RES_COIN, coin);
    }
    // Counts the packets of one command among all those the harness still holds. The count is
    // cumulative, so a test that wants to start from zero has to clear the sent packets first.
    int sent(int command) const {
        int n = 0;
        for (const auto& p : harness.sentPackets()) n += p.command == command;
        return n;
    }
    // Opens the tree with the given levels held.
    void openWith(std::initializer_list<std::pair<int, int>> levels) {
        // The order matters: opening sends the request and the page appears only once the answer
        // is in. When the list was already loaded, opening asks nothing and the injected answer
        // simply replaces the store.
        Library_Research_OpenLibraryResearchPage();
        harness.injectPacket(GET_RESEARCH_LIST_ACK, listAck(levels));
    }
    // Finds a research's node in a tab's tree. The list's first item holds the whole tree, and
    // within it a node's tag is its research id. The result is null when the list or the node is
    // missing.
    static engine::Node* node(int tab, int id) {
        // Maps the tab to the tag of its list; any tab other than economy and combat falls through
        // to the production list, 366.
        const int list = tab == kResearchTabEconomy ? 1717 : tab == kResearchTabCombat ? 224 : 366;
        auto* l = dynamic_cast<engine::ListView*>(PageProbe::widget(kLibraryResearchPage, list));
        return l ? UI_GetNode(l->getItem(0), id) : nullptr;
    }
    // The assertion inside ends only this helper, not the calling test, which goes on after a
    // missing node with the failure recorded.
    static void tapNode(int tab, int id) {
        engine::Node* n = node(tab, id);
        ASSERT_NE(n, nullptr) << id;
        // Calls the tap handler directly with the final touch event instead of pressing through
        // the screen, so the tap arrives even while another page lies over the tree. One test
        // relies on this to show that such a tap is ignored.
        Library_Research_EventCheckTalent(UI_GetButton(n, kLibraryNodeCheck),
                                          engine::TouchEventType::Ended);
    }
    static std::string lvup(std::initializer_list<int> tags) {
        return PageProbe::text(kLibraryResearchLvupPage, tags);
    }
    static bool lvupVisible(std::initializer_list<int> tags) {
        return PageProbe::visible(kLibraryResearchLvupPage, tags);
    }
    // A missing widget, or a node that is no widget, counts as disabled. The lookup goes through a
    // cast because only widgets have an enabled state.
    static bool enabled(std::initializer_list<int> tags) {
        auto* b = dynamic_cast<engine::Widget*>(PageProbe::widget(kLibraryResearchLvupPage, tags));
        return b && b->isEnabled();
    }

    polis::test::Harness harness;
};

TEST_F(ResearchPages, TheFirstOpeningAsksForTheListOnceAndLaterOpeningsAskNothing) {
    Library_Research_OpenLibraryResearchPage();
    EXPECT_EQ(sent(GET_RESEARCH_LIST_REQ), 1);
    EXPECT_FALSE(PageProbe::isOpen("UI/Waiting_connect"));
    // The page must not appear before its data: the request is out, but nothing is shown until the
    // answer arrives.
    EXPECT_FALSE(PageProbe::isOpen(kLibraryResearchPage));
    harness.injectPacket(GET_RESEARCH_LIST_ACK, listAck({{101, 2}}));
    ASSERT_TRUE(PageProbe::isOpen(kLibraryResearchPage));
    EXPECT_EQ(Library_Research_GetLevel(101), 2);
    // Combat is the tab shown when no focus or selection was made before.
    EXPECT_EQ(Library_Research_GetCurSelectedTab(), kResearchTabCombat);

    // Back hides the resident page; the next opening shows it again without a request.
    ASSERT_TRUE(PageProbe::press(kLibraryResearchPage, {877, 30}));
    // The page is hidden, not closed, which is why the next opening can reuse it.
    EXPECT_FALSE(PageProbe::visible(kLibraryResearchPage, 877));
    Library_Research_OpenLibraryResearchPage();
    EXPECT_EQ(sent(GET_RESEARCH_LIST_REQ), 1);
    EXPECT_TRUE(PageProbe::visible(kLibraryResearchPage, 877));

    // An empty list empties the store and still shows the page.
    harness.injectPacket(GET_RESEARCH_LIST_ACK, listAck({}));
    EXPECT_EQ(account()->GetResearchInfo()->GetResearchLen(), 0);
    EXPECT_TRUE(PageProbe::isOpen(kLibraryResearchPage));
}

// A notice describes the complete set of running researches: it replaces what ran before, and one
// without entries ends it. The test follows one research from its start through a confirmed cancel
// to the empty notice.
TEST_F(ResearchPages, ProgressNoticesReplaceTheRunningResearchAndItsPanel) {
    openWith({{101, 1}});
    // Started one second ago and ending in a minute, so the research is in progress at the fixed
    // clock time.
    harness.injectPacket(UPGRADE_RESEARCH_NTF,
                         progNtf({102}, kResearchNow - 1000, kResearchNow + 60'000));
    const qorex::CProgData* prog =
        qorex::CProgManager::GetInstance()->GetProgDataByTypeIndex(enProgType_Research, 0);
    ASSERT_NE(prog, nullptr);
    EXPECT_EQ(prog->GetProgID(), 102);
    EXPECT_EQ(prog->GetSubParam()->GetInt64("ProgEnd"), kResearchNow + 60'000);
    EXPECT_TRUE(PageProbe::visible(kLibraryResearchPage, 55));
    // Not researched yet: the panel names level 1.
    EXPECT_EQ(PageProbe::text(kLibraryResearchPage, {55, 59}), "Lv.1 Forestry");

    // Cancel asks first, then sends the running research's id.
    harness.clearSentPackets();
    ASSERT_TRUE(PageProbe::press(kLibraryResearchPage, {55, 2080}));
    EXPECT_EQ(sent(RESEARCH_CANCEL_REQ), 0);
    // The number of messages serves as the index of the newest box, the one the cancel button has
    // just opened.
    const MessageBoxRecord* box = MessageBox_GetRecord(MessageBox_GetMessagesLen());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->rightFun);
    // Runs the stored confirm callback with its stored parameters, as pressing the right button
    // would. Until this point no cancel request may have left.
    box->rightFun(box->rightParams);
    const auto cancels = harness.sentAs<protocol::ResearchCancelInfo>(RESEARCH_CANCEL_REQ);
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].type(), 102);

    // An empty notice ends it: the panel hides and a late confirm sends nothing.
    harness.injectPacket(UPGRADE_RESEARCH_NTF, progNtf({}, 0, 0));
    EXPECT_EQ(Library_Research_RunningId(), 0);
    EXPECT_FALSE(PageProbe::visible(kLibraryResearchPage, 55));
    // Confirms the same box a second time, now with running id 0. The count below stays at the 1
    // of the first confirm, so the callback has to look at the running research when it is
    // confirmed, not when the box was opened.
    box->rightFun(box->rightParams);
    EXPECT_EQ(sent(RESEARCH_CANCEL_REQ), 1);
}

TEST_F(ResearchPages, CompletionAddsOrUpdatesTheRecordRedrawsTheTreeAndPlaysTheBanner) {
    openWith({{101, 1}});
    Library_Research_SetCurSelectedTalent(kResearchTabEconomy);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(node(kResearchTabEconomy, 101), 6)), "1");

    // Maximum 7 and status 4 differ from the held 3 and 0 on purpose: for a research already in
    // the store, the notice may raise the level to 2 but must leave the maximum at 3.
    harness.injectPacket(RESEARCH_COMPLETE_NTF, complete(101, 2, 7, 4));
    const qorex::CQXBaseData* held = account()->GetResearchInfo()->GetstResearchByType(101);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->GetSubParam()->GetInt("Level"), 2);
    EXPECT_EQ(held->GetSubParam()->GetInt("MaxLevel"), 3);  // only the level changes
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(node(kResearchTabEconomy, 101), 6)), "2");
    EXPECT_TRUE(PageProbe::isOpen("UI/Building_complete"));

    // 104 needs 102 at level 1: locked until 102 completes, then open.
    EXPECT_TRUE(UI_GetNode(node(kResearchTabEconomy, 104), 10)->isVisible());
    // 102 is not in the store yet, so this notice adds a record, and here the status is taken from
    // the notice. Because 104 depends on it, the tree has to redraw other nodes than the completed
    // one.
    harness.injectPacket(RESEARCH_COMPLETE_NTF, complete(102, 1, 3, 5));
    held = account()->GetResearchInfo()->GetstResearchByType(102);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->GetSubParam()->GetInt("Status"), 5);
    EXPECT_FALSE(UI_GetNode(node(kResearchTabEconomy, 104), 10)->isVisible());
}

TEST_F(ResearchPages, LocksAndLinesFollowTheLevelOneRequirements) {
    // No shipped research needs two: this level-1 row of 103, needing 101 and 102, is the test's.
    ASSERT_TRUE(polis::test::loadShippedTableWith(
        DataFileResearch,
        "103\t1\t5\tLC_RESEARCH_103\tLC_RESEARCH_103_D\tui_research_103.png\t\t10101\t10201\t0\t1\t"
        "1000\t800\t0\t0\t600\t150\t10\t20\n"));
    openWith({{101, 1}});
    Library_Research_SetCurSelectedTalent(kResearchTabEconomy);
    // Only 101 is held, at level 1. That opens 102; 103 stays locked because one of its two
    // requirements, 102, is missing, and 104 and 105 wait for 102 as well. A single unmet
    // requirement is enough to lock a node.
    const struct {
        int id;
        bool locked;
    } nodes[] = {{101, false}, {102, false}, {103, true}, {104, true}, {105, true}};
    for (const auto& n : nodes)
        EXPECT_EQ(UI_GetNode(node(kResearchTabEconomy, n.id), 10)->isVisible(), n.locked) << n.id;
    // The maximum on the node comes from the research table: 102 is not in the answer at all, and
    // the node still shows 5.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(node(kResearchTabEconomy, 102), 7)), "5");
    // The connecting lines are siblings of the nodes, so they are looked up from the parent of a
    // node.
    engine::Node* panel = node(kResearchTabEconomy, 101)->getParent();
    const auto* met = UI_GetImageViewByName(panel, "Image_101_102_1");
    ASSERT_NE(met, nullptr);
    // The colour of a line whose requirement is met: 101 has the level that 102 asks for.
    EXPECT_EQ(met->getColor(), (engine::Color3B{74, 174, 232}));
    // The small image shows only where the table names one.
    EXPECT_TRUE(UI_GetNode(node(kResearchTabEconomy, 101), 11)->isVisible());
    EXPECT_FALSE(UI_GetNode(node(kResearchTabEconomy, 102), 11)->isVisible());
}

TEST_F(ResearchPages, TabsRefuseWallDefenceAndValuesOutsideTheTrees) {
    openWith({});
    // Value 2 lies between valid tabs but is wall defence, which has no tree; -1 and 4 lie outside
    // the range on either side. Each must leave the combat tab selected, even though 101 itself is
    // a valid research.
    for (int tab : {2, -1, 4}) {
        Library_Research_SetFocus(tab, 101);
        EXPECT_EQ(Library_Research_GetCurSelectedTab(), kResearchTabCombat) << tab;
    }
    EXPECT_TRUE(PageProbe::visible(kLibraryResearchPage, 224));
    // A valid tab is the counterpart: it shows its own list and hides the one shown before.
    Library_Research_SetCurSelectedTalent(kResearchTabProduction);
    EXPECT_TRUE(PageProbe::visible(kLibraryResearchPage, 366));
    EXPECT_FALSE(PageProbe::visible(kLibraryResearchPage, 224));
}

TEST_F(ResearchPages, AFocusBeforeTheListWaitsForTheAnswerAndIsUsedOnce) {
    std::vector<int> ringed;
    // Stands in for the script function that rings a widget. It records the tag of each widget it
    // is given, or 0 for null, and a node's tag is its research id, so the list of tags tells
    // which nodes were ringed and how often.
    script::Registry::instance().define<bool(engine::Widget*, bool, bool, int, bool, int)>(
        "Cinematic_Guide_FocusControl",
        [&](engine::Widget* w, bool onMap, bool closes, int, bool, int) {
            EXPECT_FALSE(onMap);
            EXPECT_TRUE(closes);
            ringed.push_back(w ? w->getTag() : 0);
            return w != nullptr;
        });
    Library_Research_SetFocus(kResearchTabEconomy, 102);
    // Setting a focus without a loaded list sends the list request by itself; no opening call is
    // needed.
    EXPECT_EQ(sent(GET_RESEARCH_LIST_REQ), 1);
    // The waiting target is a pair of tab and research id, with economy being tab 0. It is an
    // optional value, empty again once the answer has used it.
    EXPECT_EQ(Library_Research_GetFocus(), (std::make_pair(0, 102)));
    harness.injectPacket(GET_RESEARCH_LIST_ACK, listAck({{101, 1}}));
    EXPECT_EQ(Library_Research_GetCurSelectedTab(), kResearchTabEconomy);
    EXPECT_EQ(ringed, std::vector<int>{102});
    EXPECT_FALSE(Library_Research_GetFocus());
    // A second answer redraws the tree but must not ring again, since the target was used up by
    // the first.
    harness.injectPacket(GET_RESEARCH_LIST_ACK, listAck({{101, 1}}));
    EXPECT_EQ(ringed.size(), 1u);

    // A research that is no node of the tab changes the tab but rings nothing.
    Library_Research_SetFocus(kResearchTabProduction, 102);
    EXPECT_EQ(Library_Research_GetCurSelectedTab(), kResearchTabProduction);
    EXPECT_EQ(ringed.size(), 1u);
}

TEST_F(ResearchPages, NodeTapsOpenTheUpgradePageOrTheDetailPageAtTheMaximum) {
    // 101 counts as being at its maximum by the table's five levels; the 3 sent in the answer does
    // not matter here. 102 at level 1 still has a next level, so its tap leads to the upgrade
    // page.
    openWith({{101, 5}, {102, 1}});
    Library_Research_SetCurSelectedTalent(kResearchTabEconomy);
    tapNode(kResearchTabEconomy, 101);  // at its maximum, 5: its level-5 row gives 7.5%
    ASSERT_TRUE(PageProbe::isOpen(kLibraryResearchDetailPage));
    EXPECT_FALSE(PageProbe::isOpen(kLibraryResearchLvupPage));
    EXPECT_EQ(PageProbe::text(kLibraryResearchDetailPage, 1740), "5");
    EXPECT_EQ(PageProbe::text(kLibraryResearchDetailPage, 27), "+7.5%");
    tapNode(kResearchTabEconomy, 102);  // ignored while the detail page is open
    EXPECT_FALSE(PageProbe::isOpen(kLibraryResearchLvupPage));
    ASSERT_TRUE(PageProbe::press(kLibraryResearchDetailPage, 16));
    EXPECT_FALSE(PageProbe::isOpen(kLibraryResearchDetailPage));

    tapNode(kResearchTabEconomy, 102);
    ASSERT_TRUE(PageProbe::isOpen(kLibraryResearchLvupPage));
    // The selection holds the current level, 1, not the level the upgrade would reach.
    EXPECT_EQ(Library_Research_GetSelection().id, 102);
    EXPECT_EQ(Library_Research_GetSelection().level, 1);
}

TEST_F(ResearchPages, TheUpgradePageShowsCostsEffectAndThePriceOfEveryShortfall) {
    openWith({{101, 1}});
    Library_Research_SetCurSelectedTalent(kResearchTabEconomy);
    // The resources have to be set before the tap, because the page is filled when it opens.
    setResources(1500, 10'000, 0, 0);  // level 2 costs 2000 food and 1600 wood: 500 food short
    tapNode(kResearchTabEconomy, 101);
    ASSERT_TRUE(PageProbe::isOpen(kLibraryResearchLvupPage));
    // Level 2's 1200 s is the speed-up row 7 (16) and 500 food below the first row (5).
    EXPECT_EQ(lvup({826, 56, 102}), "21");
    // A cost panel shows only for a resource the level needs: food (963) and wood (970) are
    // visible, while the next panel, 977, stays hidden because level 2 costs no iron or coin.
    EXPECT_TRUE(lvupVisible({963}));
    EXPECT_TRUE(lvupVisible({970}));
    EXPECT_FALSE(lvupVisible({977}));
    // The shortfall mark 88 and the get-more button 6 go together: both are active for food, with
    // 1500 of 2000, and both are off for wood, with 10'000 of 1600.
    EXPECT_TRUE(lvupVisible({963, 88}));
    EXPECT_FALSE(lvupVisible({970, 88}));
    EXPECT_TRUE(enabled({963, 6}));
    EXPECT_FALSE(enabled({970, 6}));
    // The button carries the resource type, so its tap handler can tell which resource is short.
    EXPECT_EQ(PageProbe::widget(kLibraryResearchLvupPage, {963, 6})->getUserInt(), RES_FOOD);
    // A shortfall blocks the ordinary upgrade, 57, but not the instant one, 56, whose price
    // already includes the missing food.
    EXPECT_FALSE(enabled({826, 57}));
    EXPECT_TRUE(enabled({826, 56}));
    // The effect is shown as current and next value: 1.5 x 1 = 1.5% now and 1.5 x 2 = 3% after the
    // upgrade.
    EXPECT_EQ(lvup({265, 42}), "Upgrade: 1.5%");
    EXPECT_EQ(lvup({265, 43}), "3%");
    // The library at level 2 meets level 2's requirement.
    EXPECT_TRUE(lvupVisible({991}));
    EXPECT_TRUE(lvupVisible({991, 5}));

    // The instant research asks behind the waiting page; code 0 closes the page.
    ASSERT_TRUE(PageProbe::press(kLibraryResearchLvupPage, {826, 56}));
    const auto reqs = harness.sentAs<protocol::UpgradeResearchReqInfo>(UPGRADE_RESEARCH_REQ);
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].type(), 101);
    EXPECT_TRUE(reqs[0].instant());
    EXPECT_TRUE(PageProbe::isOpen("UI/Waiting_connect"));
    protocol::CommonAckInfo ack;
    // The common answer serves many requests, so it names the one it replies to; the upgrade page
    // recognises its own by this field.
    ack.set_api(UPGRADE_RESEARCH_REQ);
    ack.set_code(0);
    harness.injectPacket(COMMON_ACK, ack.SerializePartialAsString());
    EXPECT_FALSE(PageProbe::isOpen(kLibraryResearchLvupPage));
    EXPECT_FALSE(PageProbe::isOpen("UI/Waiting_connect"));
}

TEST_F(ResearchPages, ARunningResearchOrAnUnmetRequirementChangesTheActionPanel) {
    openWith({{101, 1}, {102, 2}});
    Library_Research_SetCurSelectedTalent(kResearchTabEconomy);
    // From here 102 is running. Level 2 of 101 would otherwise be allowed, with the library at
    // level 2 and enough food and wood, so the changes in the panel can only come from the running
    // research.
    harness.injectPacket(UPGRADE_RESEARCH_NTF, progNtf({102}, kResearchNow, kResearchNow + 60'000));

    tapNode(kResearchTabEconomy, 101);  // another research runs
    EXPECT_TRUE(lvupVisible({826}));
    // Text 90 takes the place of text 55 in the panel while another research runs.
    EXPECT_TRUE(lvupVisible({826, 90}));
    EXPECT_FALSE(lvupVisible({826, 55}));
    EXPECT_FALSE(enabled({826, 57}));
    // The instant upgrade stays possible, as it does not need the research slot that 102 occupies.
    EXPECT_TRUE(enabled({826, 56}));
    // Closes the page first, so the next tap opens it anew for 102.
    UI_ClosePageLayerByName(kLibraryResearchLvupPage);

    // 102's level 3 needs 101 at level 3: unmet, with its go-to; the panel hides and the
    // background shortens once, however often the page refreshes.
    harness.injectPacket(UPGRADE_RESEARCH_NTF, progNtf({}, 0, 0));
    tapNode(kResearchTabEconomy, 102);
    EXPECT_FALSE(lvupVisible({826}));
    EXPECT_TRUE(lvupVisible({998, 88}));
    EXPECT_EQ(PageProbe::widget(kLibraryResearchLvupPage, {998, 6})->getUserInt(), 10102);
    // Taken after the page has opened, when the background is already shortened once. The refresh
    // below must arrive at the same height, so the shortening may not be applied to its own
    // result.
    const float shortened =
        PageProbe::widget(kLibraryResearchLvupPage, 34)->getContentSize().height;
    Library_Research_RefreshLvupPage();
    EXPECT_EQ(PageProbe::widget(kLibraryResearchLvupPage, 34)->getContentSize().height, shortened);
}

TEST_F(ResearchPages, APrerequisiteGoToOpensTheTabThatHoldsIt) {
    openWith({{101, 1}});
    // 202 (combat) needs 201 at level 1; no shipped research needs one of another tab, so the
    // go-to of 101 (economy) is asked for by its number.
    tapNode(kResearchTabCombat, 202);
    ASSERT_TRUE(PageProbe::isOpen(kLibraryResearchLvupPage));
    Library_Research_EventClickPreCondGoto(Library_Research_GotoNumber(101, 2));
    // The tree started on combat, so the go-to had to find out by itself which tab holds 101 and
    // switch to it.
    EXPECT_EQ(Library_Research_GetCurSelectedTab(), kResearchTabEconomy);
    EXPECT_FALSE(PageProbe::isOpen(kLibraryResearchLvupPage));
    EXPECT_TRUE(PageProbe::isOpen(kLibraryResearchPage));

    // The library's go-to closes both pages, the resident tree too.
    tapNode(kResearchTabEconomy, 101);
    Library_Research_EventClickPreCondGoto(Library_Research_GotoNumber(0, 1));
    EXPECT_FALSE(PageProbe::isOpen(kLibraryResearchLvupPage));
    EXPECT_FALSE(PageProbe::isOpen(kLibraryResearchPage));
}

TEST_F(ResearchPages, WithoutALibraryOrANextLevelTheUpgradePageStaysClosed) {
    openWith({{201, 10}});
    tapNode(kResearchTabCombat, 201);  // scouting at its maximum: the detail page instead
    ASSERT_TRUE(PageProbe::isOpen(kLibraryResearchDetailPage));
    EXPECT_FALSE(PageProbe::isOpen(kLibraryResearchLvupPage));
    EXPECT_FALSE(PageProbe::visible(kLibraryResearchDetailPage, 27));  // no effect value
    UI_ClosePageLayerByName(kLibraryResearchDetailPage);
    // With the library gone, 101 still has a next level: it is not held, so level 1 would follow.
    // Only the missing building can keep the upgrade page closed in this second half.
    account()->ClearBuildingInfoScript();
    Library_Research_SetCurSelectedTalent(kResearchTabEconomy);
    tapNode(kResearchTabEconomy, 101);
    EXPECT_FALSE(PageProbe::isOpen(kLibraryResearchLvupPage));
}

TEST_F(ResearchPages, TheScoutPageMarksTheScoutingLevel) {
    // The two ends of the range: level 0 matches none of the ten rows, and level 10 marks the last
    // one.
    for (int level : {0, 10}) {
        // In the second round the list is already loaded, so it is the injected answer that lifts
        // scouting from 0 to 10.
        openWith({{201, level}});
        Library_Research_OpenScoutInfo();
        auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kLibraryScoutInfoPage, 10));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->getItems().size(), 10u);
        // Rows count from 0 and levels from 1, so row i - 1 stands for level i.
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(UI_GetNode(list->getItem(i - 1), 450)->isVisible(), i == level) << i;
        // Closing the page makes the next round build it again with the new level.
        UI_ClosePageLayerByName(kLibraryScoutInfoPage);
    }
}

// Needs neither tables nor account data, so it runs without the fixture. A tag path leads from an
// outer widget to an inner one, and the kind is the widget class the page code relies on when it
// casts.
TEST(ResearchLayouts, EveryTagResolvesToItsKind) {
    PageProbe::expectLayoutKinds(kLibraryResearchPage,
                                 {{{877, 30}, "Button"},      {{877, 1111}, "Text"},
                                  {{163, 220}, "Button"},     {{163, 262}, "ImageView"},
                                  {{163, 222}, "Text"},       {{163, 351}, "Button"},
                                  {{163, 349}, "ImageView"},  {{163, 221}, "Text"},
                                  {{163, 219}, "Button"},     {{163, 63}, "ImageView"},
                                  {{163, 935}, "Text"},       {{1717, 1718}, "Layout"},
                                  {{224, 22301}, "Layout"},   {{366, 367}, "Layout"},
                                  {{55, 2080}, "Button"},     {{55, 59}, "Text"},
                                  {{55, 2083}, "LoadingBar"}, {{55, 506}, "TextBMFont"},
                                  {{55, 65}, "Button"},       {{224, 22301, 201, 100}, "Button"}});
    // The node tags are checked for each research in the three trees, with ids taken from the page
    // code itself, so a research added to a tree without its layout node fails here.
    std::vector<PageTag> nodes;
    // Each entry joins list tag, panel tag and tab number. Tab 2 is left out because wall defence
    // has no tree.
    for (auto [list, panel, tab] :
         {std::tuple{1717, 1718, 0}, std::tuple{224, 22301, 1}, std::tuple{366, 367, 3}})
        for (int id : Library_Research_TreeIds(tab))
            for (auto [tag, kind] :
                 {std::pair{2, "ImageView"}, std::pair{11, "ImageView"}, std::pair{5, "LoadingBar"},
                  std::pair{6, "Text"}, std::pair{7, "Text"}, std::pair{3, "Text"},
                  std::pair{10, "ImageView"}, std::pair{9, "Button"}})
                nodes.push_back({{list, panel, id, tag}, kind});
    PageProbe::expectLayoutKinds(kLibraryResearchPage, nodes);

    std::vector<PageTag> lvup = {{{35}, "ImageView"},       {{272}, "Text"},
                                 {{3800}, "Text"},          {{41}, "Text"},
                                 {{265, 42}, "Text"},       {{265, 43}, "Text"},
                                 {{265, 185}, "ImageView"}, {{38, 39}, "Text"},
                                 {{961, 962}, "Text"},      {{34}, "ImageView"},
                                 {{87}, "Button"},          {{826, 48}, "Text"},
                                 {{826, 51}, "Text"},       {{826, 54}, "Text"},
                                 {{826, 55}, "Text"},       {{826, 90}, "Text"},
                                 {{826, 56, 100}, "Text"},  {{826, 56, 102}, "Text"},
                                 {{826, 57, 103}, "Text"}};
    // Cost and requirement panels share one inner layout, so the same five child tags must exist
    // in all eight, including those that the other tests never see visible.
    for (int panel : {963, 970, 977, 984, 991, 998, 1005, 80})
        for (auto [tag, kind] :
             {std::pair{2, "ImageView"}, std::pair{3, "Text"}, std::pair{5, "ImageView"},
              std::pair{88, "ImageView"}, std::pair{6, "Button"}})
            lvup.push_back({{panel, tag}, kind});
    PageProbe::expectLayoutKinds(kLibraryResearchLvupPage, lvup);
    PageProbe::expectLayoutKinds(kLibraryResearchDetailPage, {{{339}, "Button"},
                                                              {{16, 23}, "Text"},
                                                              {{1739}, "ImageView"},
                                                              {{2056}, "Text"},
                                                              {{2057}, "Text"},
                                                              {{1740}, "Text"},
                                                              {{1742}, "Text"},
                                                              {{2055}, "LoadingBar"},
                                                              {{17, 27}, "Text"}});
    PageProbe::expectLayoutKinds(kLibraryScoutInfoPage, {{{83}, "Text"},
                                                         {{258}, "Button"},
                                                         {{21}, "Text"},
                                                         {{22}, "Text"},
                                                         {{10}, "ListView"},
                                                         {{23, 84}, "Text"},
                                                         {{23, 24}, "Text"},
                                                         {{23, 450}, "ImageView"},
                                                         {{23, 451}, "ImageView"}});
}

}  // namespace
