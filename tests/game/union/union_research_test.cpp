// Alliance research: the store, the tree's nodes (levels, bars, lines, masks, badges), the jump
// ratios, the detail page's layouts, donations and the refill box, the answers and notices, and
// the donation ranking's order.
#include "game/union/union_research.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/union/union/union.h"
#include "game/union/union_donate_award.h"
#include "game/union/union_research_detail.h"
#include "game/union/union_research_info.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "tests/support/PageProbe.h"
#include "tests/support/UnionMoreFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Exercises alliance research from the store of records up to the tree, the detail page and the
// donation ranking. Answers and notices are injected, written to the store and drawn from there,
// so many tests check both the store and the page. The detail page needs a fixed order: opening it
// sets the active technology and starts a wait, and only the offers that arrive next make it
// visible. The store outlives a single page, so tests that need a known start clear it first.
// Unless a test says otherwise, a technology has three levels and needs 100 points for the next
// one.
protocol::AllianceResearchBase tech(int type, int level, int point, int status = 0, int max = 3) {
    protocol::AllianceResearchBase b;
    b.set_type(type);
    b.set_curlevel(level);
    b.set_maxlevel(max);
    b.set_status(status);
    b.set_point(point);
    b.set_pointreq(100);
    return b;
}

class UnionResearch : public UnionMoreFixture {
  protected:
    // Puts the game into the main city before each test: the next state is set first and then the
    // update takes it over.
    void SetUp() override {
        UnionMoreFixture::SetUp();
        qorex::CGameLogic::GetInstance()->SetNextState(enGameState_MainCity);
        qorex::CGameLogic::GetInstance()->UpdateState();
    }
    // The name is set only when one is given. Without it the page has no top donor to show, which
    // one test relies on.
    void listAnswer(std::vector<protocol::AllianceResearchBase> techs,
                    const std::string& name = "") {
        protocol::GetAllianceResearchAckInfo ack;
        for (const auto& t : techs) *ack.add_baselist() = t;
        if (!name.empty()) ack.set_name(name);
        inject(GET_ALLIANCE_RESEARCH_LIST_ACK, ack);
    }
    // The nodes of the tree are tagged with the technology's id, so an id such as 1301 finds its
    // node directly.
    engine::Node* node(int id) {
        return PageProbe::widget(kUnionResearchPage,
                                 {EUIUnionResearch_List, EUIUnionResearch_Tree, id});
    }
    // A missing node also counts as not shown. A test that expects false should first make sure
    // that the node exists.
    bool shown(int id, int tag) {
        engine::Node* n = node(id);
        engine::Node* child = n ? UI_GetNode(n, tag) : nullptr;
        return child && child->isVisible();
    }
    // The line between two technologies is found by its name, such as Image_1301_1303 for the one
    // from 1301 to 1303. If there is none the default colour comes back.
    engine::Color3B line(int pre, int id) {
        engine::Node* tree =
            PageProbe::widget(kUnionResearchPage, {EUIUnionResearch_List, EUIUnionResearch_Tree});
        engine::ImageView* image =
            UI_GetImageViewByName(tree, "Image_" + std::to_string(pre) + "_" + std::to_string(id));
        return image ? image->getColor() : engine::Color3B{};
    }
    // One normal offer, id 11, gives 10 points for 1000 food, and the super offer, id 22, can be
    // left out. The count is the number of donations left.
    void offers(int count, int diamond = 0, bool special = true) {
        protocol::AllianceExchangeInfo info;
        info.set_count(count);
        info.set_diamond(diamond);
        info.mutable_common()->set_id(11);
        info.mutable_common()->set_point(10);
        auto* price = info.mutable_common()->add_res();
        price->set_type(RES_FOOD);
        price->set_amount(1000);
        if (special) info.add_special()->set_id(22);
        inject(ALLIANCE_EXCHANGE_NTF, info);
    }
    // The record and the running upgrade name the same technology. The upgrade began one second
    // ago, so it is under way whenever the end lies ahead.
    static protocol::UpgradeAllianceResearchNtf upgrade(const protocol::AllianceResearchBase& base,
                                                        int64_t end) {
        protocol::UpgradeAllianceResearchNtf n;
        *n.mutable_base() = base;
        n.mutable_prog()->set_type(base.type());
        n.mutable_prog()->set_progstart(GetCurrServerTime() - 1000);
        n.mutable_prog()->set_progend(end);
        return n;
    }
    // Goes through the four layouts and returns the last visible one, or 0 if none is shown.
    int visibleLayout() {
        int found = 0;
        for (const int tag : {EUIUnionResearchDetail_Donate, EUIUnionResearchDetail_Research,
                              EUIUnionResearchDetail_MaxLevel, EUIUnionResearchDetail_Unmatched})
            if (PageProbe::visible(kUnionResearchDetailPage, tag)) found = tag;
        return found;
    }
};

// Works on the store without any page. Missing input is not treated alike everywhere: a null
// record, null offers or an empty donor name leave the store as it is, while a null upgrade
// removes the running one.
TEST(UnionResearchStore, KeepsWhatItIsGivenAndFormatsEffects) {
    Harness harness;
    // The store is shared by the whole program, so anything left in it would spoil the first
    // checks.
    AsResearchInfo_Clear();
    EXPECT_EQ(AsResearchInfo_GetResearchInfo(1301), nullptr);
    EXPECT_EQ(AsResearchInfo_GetResearchInfo(std::nullopt), nullptr);
    const auto t = tech(1301, 1, 5);
    // A record without a type, or a type without a record, is ignored, and looking it up still
    // gives null.
    AsResearchInfo_SyncOneResearchInfo(std::nullopt, &t);
    AsResearchInfo_SyncOneResearchInfo(1301, nullptr);
    EXPECT_EQ(AsResearchInfo_GetResearchInfo(1301), nullptr);
    AsResearchInfo_SyncOneResearchInfo(1301, &t);
    EXPECT_EQ(AsResearchInfo_GetResearchInfo(1301)->point(), 5);
    protocol::AllianceExchangeInfo offers;
    offers.set_count(2);
    AsResearchInfo_SyncResearchExchgData(&offers);
    AsResearchInfo_SyncResearchExchgData(nullptr);
    EXPECT_EQ(AsResearchInfo_GetResearchExchgInfo()->count(), 2);
    protocol::AllianceResearchProgInfo prog;
    prog.set_type(1301);
    AsResearchInfo_SyncResearchProg(&prog);
    // Null is the way to say that no upgrade is running, so the one stored just before is gone.
    AsResearchInfo_SyncResearchProg(nullptr);
    EXPECT_EQ(AsResearchInfo_GetResearchProg(), nullptr);
    EXPECT_EQ(AsResearchInfo_GetTopDoanteUserName(), "");
    AsResearchInfo_SyncTopDoanteUserName("Nike");
    AsResearchInfo_SyncTopDoanteUserName("");
    EXPECT_EQ(AsResearchInfo_GetTopDoanteUserName(), "Nike");
    AsResearchInfo_Clear();
    EXPECT_EQ(AsResearchInfo_GetResearchInfo(1301), nullptr);
    EXPECT_EQ(AsResearchInfo_GetResearchExchgInfo(), nullptr);
    EXPECT_EQ(AsResearchInfo_GetTopDoanteUserName(), "");

    // Rules 1 and 2 write a percentage with plus or minus, 3 and 4 a plain number with the sign,
    // and the unlisted rule 9 the bare number. If either the rule or the value is missing, the
    // text is empty.
    const std::tuple<std::optional<int>, std::optional<int64_t>, std::string> effects[] = {
        {1, 5, "+5%"},         {2, 10, "-10%"},      {3, 7, "+7"}, {4, 3, "-3"},
        {9, 12, "12"},         {0, 4, ""},  // the max-level text; no text table is loaded here
        {1, std::nullopt, ""}, {std::nullopt, 1, ""}};
    for (const auto& [rule, value, text] : effects)
        EXPECT_EQ(AsResearchInfo_GetEffectStr(rule, value), text);
}

TEST_F(UnionResearch, NodesShowLevelsLinesMasksAndBadges) {
    joinAs(1);
    Union_Research_Open();
    protocol::SpecAllianceResearchReq ask;
    ASSERT_TRUE(lastSent(GET_ALLIANCE_RESEARCH_LIST_REQ, ask));
    EXPECT_EQ(ask.type(), 0);
    // Opening only sends the request; the page counts as open once the list has arrived.
    EXPECT_FALSE(Union_Research_IsPageOpen());
    // 1303 and 1304 are left out of the answer on purpose. They must still appear, at level 0.
    listAnswer({tech(1301, 2, 100, RSTATUS_UPGRADE), tech(1302, 0, 100), tech(1311, 1, 100),
                tech(1312, 3, 100, RSTATUS_UPGRADE)});
    ASSERT_TRUE(Union_Research_IsPageOpen());
    EXPECT_TRUE(PageProbe::page(kUnionResearchPage)->isVisible());

    // What one node should show. The bar is the level's share of the maximum in whole percent:
    // level 2 of 3 gives 66, level 3 of 3 gives 100.
    struct Case {
        int id;
        std::string level;
        float bar;
        bool locked;
        bool researching;
        bool ready;
    };
    const Case cases[] = {
        {1301, "Lv 2", 66, false, true, false},  // researching wins over ready
        {1302, "Lv 0", 0, false, false, true},
        {1303, "Lv 0", 0, true, false, false},     // 1301 level 1 met, 1302 level 1 not
        {1312, "Lv 3", 100, false, false, false},  // at its maximum: no badge
        {1304, "Lv 0", 0, true, false, false},     // after 1303
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Needed before the checks for hidden badges, which would pass for a missing node too.
        ASSERT_TRUE(node(c.id));
        EXPECT_EQ(PageProbe::textOf(UI_GetNode(node(c.id), EUIUnionResearch_NodeLevel)), c.level);
        auto* bar =
            dynamic_cast<engine::LoadingBar*>(UI_GetNode(node(c.id), EUIUnionResearch_NodeBar));
        EXPECT_EQ(bar->getPercent(), c.bar);
        EXPECT_EQ(shown(c.id, EUIUnionResearch_NodeLock), c.locked);
        EXPECT_EQ(shown(c.id, EUIUnionResearch_NodeResearching), c.researching);
        EXPECT_EQ(shown(c.id, EUIUnionResearch_NodeReady), c.ready);
    }
    // Each line is coloured by its own condition. 1301 has reached level 1 and its line is lit,
    // 1302 has not and its line stays grey, although both lead to the same locked technology.
    EXPECT_EQ(line(1301, 1303), (engine::Color3B{0x4a, 0xae, 0xe8}));
    EXPECT_EQ(line(1302, 1303), (engine::Color3B{0xaf, 0xab, 0xa5}));
    EXPECT_EQ(
        PageProbe::text(kUnionResearchPage, {EUIUnionResearch_Head, EUIUnionResearch_TopDonor}),
        "No donations yet");
}

// A faulty table whose technology has a zero maximum: its bar is empty, not NaN.
TEST_F(UnionResearch, AZeroMaximumShowsAnEmptyBar) {
    // Loads a table with a zero maximum before the page is opened, so the tree is built from it.
    // The two key columns are the id and the level.
    ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
        DataFileAsResearch, "ID\tLevel\tMaxLevel\tPreTech1\tPreTech2\n1304\t1\t0\t0\t0\n",
        qorex::enDateKeyType_twoKey, "faulty research"));
    joinAs(1);
    Union_Research_Open();
    // The record itself has the usual maximum of 3, so the zero can only come from the table.
    listAnswer({tech(1304, 0, 100)});
    ASSERT_TRUE(node(1304));
    auto* bar = dynamic_cast<engine::LoadingBar*>(UI_GetNode(node(1304), EUIUnionResearch_NodeBar));
    ASSERT_NE(bar, nullptr);
    // Dividing level 0 by a maximum of 0 would give NaN, which equals nothing, so this check would
    // fail for it.
    EXPECT_EQ(bar->getPercent(), 0.f);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(node(1304), EUIUnionResearch_NodeLevel)), "Lv 0");
}

TEST_F(UnionResearch, JumpRatiosAndTheWaitingJump) {
    // The second and third results agree with 1 - (0 + 10) / 100 = 0.9 and 1 - (40 + 10) / 100 =
    // 0.5. Technology 1313 gives 0.9999 for the same numbers as 1312, so it does not follow that
    // sum.
    EXPECT_DOUBLE_EQ(Union_Research_JumpRatio(1313, 0, 10, 100), 0.9999);
    EXPECT_DOUBLE_EQ(Union_Research_JumpRatio(1312, 0, 10, 100), 0.9);
    EXPECT_DOUBLE_EQ(Union_Research_JumpRatio(1301, 40, 10, 100), 0.5);
    EXPECT_EQ(Union_Research_Percent(3, 0), 0.f);

    joinAs(1);
    // A direct jump while the page is hidden does nothing; one through an opening waits for the
    // list.
    Union_Reseach_JumpToPreCondTech(1313);
    EXPECT_FALSE(PageProbe::page(kUnionResearchPage));
    // This variant opens the page and remembers the jump. The guide's focus page must not appear
    // yet, because the list has not been answered.
    Union_Reseach_JumpToPreCondTech_2(1313);
    EXPECT_FALSE(PageProbe::page(kGuideFocusPage));
    // The answer scrolls to the technology and the guide's own focus page rings it.
    listAnswer({});
    EXPECT_TRUE(PageProbe::page(kGuideFocusPage));
    // The answer was empty and the node is there all the same: the tree does not depend on the
    // records.
    ASSERT_TRUE(node(1313));
}

// Each case fills the store, opens the page and checks which layout is visible. Closing must set
// the active technology back to 0.
TEST_F(UnionResearch, TheDetailPageChoosesItsLayout) {
    joinAs(1);
    struct Case {
        std::vector<protocol::AllianceResearchBase> techs;
        int id;
        int layout;
    };
    // 1301 without a record takes donations. At level 3 of 3 it shows the maximum, unless an
    // upgrade is running, which wins. With 100 of 100 points it is ready for research. 1302 needs
    // 1301 at level 1, so it is unmatched with an empty store and takes donations once that level
    // is stored.
    const Case cases[] = {
        {{}, 1301, EUIUnionResearchDetail_Donate},
        {{tech(1301, 3, 0)}, 1301, EUIUnionResearchDetail_MaxLevel},
        {{tech(1301, 3, 0, RSTATUS_UPGRADE)}, 1301, EUIUnionResearchDetail_Research},
        {{tech(1301, 1, 100)}, 1301, EUIUnionResearchDetail_Research},
        {{}, 1302, EUIUnionResearchDetail_Unmatched},
        {{tech(1301, 1, 0)}, 1302, EUIUnionResearchDetail_Donate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Drops the records of the case before; a level of 1301 left over would change the result
        // for 1302.
        AsResearchInfo_Clear();
        for (const auto& t : c.techs) AsResearchInfo_SyncOneResearchInfo(t.type(), &t);
        Union_ResearchDetail_OpenPage(c.id);
        EXPECT_TRUE(waiting());
        // The offers are what makes the page appear; until then there is only the wait.
        offers(2);
        ASSERT_TRUE(Union_ResearchDetail_IsPageOpen());
        EXPECT_EQ(visibleLayout(), c.layout);
        Union_ResearchDetail_ClosePage();
        EXPECT_EQ(Union_ResearchDetail_ActiveID(), 0);
    }

    // A member without the research right sees the tip, not the button.
    AsResearchInfo_Clear();
    const auto ready = tech(1301, 1, 100);
    AsResearchInfo_SyncOneResearchInfo(1301, &ready);
    Union_ResearchDetail_OpenPage(1301);
    offers(2);
    // The research layout is chosen because the points are complete, but the rank that joinAs(1)
    // gives does not include starting it.
    EXPECT_FALSE(PageProbe::visible(kUnionResearchDetailPage, {EUIUnionResearchDetail_Research,
                                                               EUIUnionResearchDetail_Upgrade}));
    EXPECT_EQ(PageProbe::text(kUnionResearchDetailPage, {EUIUnionResearchDetail_Research,
                                                         EUIUnionResearchDetail_ResearchTip}),
              "Only leaders and officers can start a research.");
    EXPECT_EQ(PageProbe::text(kUnionResearchDetailPage, EUIUnionResearchDetail_Points),
              "100 / 100");
}

// The same notice that opens the detail page after a request must be harmless when no technology
// was chosen.
TEST_F(UnionResearch, OffersWithNoTechnologyActiveOpenNoPage) {
    joinAs(1);
    offers(2);
    EXPECT_FALSE(Union_ResearchDetail_IsPageOpen());
}

TEST_F(UnionResearch, DonatingSendsTheOfferOrOpensTheRefillBox) {
    joinAs(1);
    Union_ResearchDetail_OpenPage(1301);
    offers(2);
    // Removes the packets sent on opening, so the one found next comes from the button.
    harness.clearSentPackets();
    ASSERT_TRUE(PageProbe::tap(kUnionResearchDetailPage,
                               {EUIUnionResearchDetail_Donate, EUIUnionResearchDetail_Normal,
                                EUIUnionResearchDetail_NormalDonate}));
    protocol::ExchangeResearchPointInfo ask;
    ASSERT_TRUE(lastSent(EXCHANGE_RESEARCH_POINT_REQ, ask));
    EXPECT_EQ(ask.type(), 1301);
    EXPECT_EQ(ask.exchangeid(), 11);
    // The first argument chooses the offer: 2 sends the super offer's id 22, as the button above
    // sent the normal offer's 11.
    Union_ResearchDetail_SendDonateReq(2, 1301);
    ASSERT_TRUE(lastSent(EXCHANGE_RESEARCH_POINT_REQ, ask));
    EXPECT_EQ(ask.exchangeid(), 22);

    // The donation answer keeps its points for the page's next refresh.
    protocol::ExchangeResearchPointAck ack;
    *ack.mutable_base() = tech(1301, 0, 10);
    ack.set_point(10);
    inject(EXCHANGE_RESEARCH_POINT_ACK, ack);
    EXPECT_EQ(AsResearchInfo_GetResearchInfo(1301)->point(), 10);
    EXPECT_EQ(Union_ResearchDetail_DonatePoint(), 10);
    // This refresh uses up the kept points: it shows the 10 in the animated text and sets them
    // back to 0, so they are shown once. It also leaves no donations and no super offer for the
    // next step.
    offers(0, 0, false);
    EXPECT_EQ(Union_ResearchDetail_DonatePoint(), 0);
    EXPECT_EQ(PageProbe::text(kUnionResearchDetailPage, EUIUnionResearchDetail_PointsAnim), "10");

    // No donations left: the cost box, and nothing sent; with no super offer nothing either.
    const size_t sent = sentCount(EXCHANGE_RESEARCH_POINT_REQ);
    // There is no super offer any more, so this call does nothing. The next one, with a normal
    // offer but a count of 0, opens the cost box instead of sending.
    Union_ResearchDetail_SendDonateReq(2, 1301);
    Union_ResearchDetail_SendDonateReq(1, 1301);
    EXPECT_EQ(sentCount(EXCHANGE_RESEARCH_POINT_REQ), sent);
    EXPECT_TRUE(PageProbe::isOpen(kMessageBoxCostPage));
    protocol::AllianceExchangeInfo priced;
    priced.set_diamond(90);
    // The price comes from the offers when they carry one, and is 500 when they do not.
    EXPECT_EQ(Union_ResearchDetail_RefillPrice(priced), 90);
    EXPECT_EQ(Union_ResearchDetail_RefillPrice(protocol::AllianceExchangeInfo()), 500);
}

TEST_F(UnionResearch, NoticesWriteTheStoreAndRedrawWhatIsShown) {
    joinAs(1);
    Union_Research_Open();
    listAnswer({tech(1301, 0, 0), tech(1302, 0, 0)});
    Union_ResearchDetail_OpenPage(1301);
    offers(2);
    // A minute ahead, so no upgrade in this test ends by itself.
    const int64_t end = GetCurrServerTime() + 60000;

    // An upgrade of another technology redraws the tree only.
    inject(UPGRADE_ALLIANCE_RESEARCH_NTF, upgrade(tech(1302, 0, 100, RSTATUS_UPGRADE), end));
    EXPECT_TRUE(shown(1302, EUIUnionResearch_NodeResearching));
    EXPECT_EQ(AsResearchInfo_GetResearchProg()->type(), 1302);
    // The detail page shows 1301 and must not react to the upgrade of 1302.
    EXPECT_EQ(visibleLayout(), EUIUnionResearchDetail_Donate);

    // Points complete for the shown one: the tree's ready badge and the research layout.
    inject(ALLIANCE_EXCHANGE_FULL_NTF, tech(1301, 0, 100));
    EXPECT_TRUE(shown(1301, EUIUnionResearch_NodeReady));
    EXPECT_EQ(visibleLayout(), EUIUnionResearchDetail_Research);
    // Complete points start nothing, so the running upgrade is still that of 1302.
    EXPECT_EQ(AsResearchInfo_GetResearchProg()->type(), 1302);

    // A completion removes the running upgrade whichever it names.
    inject(ALLIANCE_RESEARCH_COMPLETE_NTF, tech(1301, 1, 0));
    // The notice named 1301 while 1302 was running, and the running upgrade is gone even so.
    EXPECT_EQ(AsResearchInfo_GetResearchProg(), nullptr);
    // The tree and the open detail page both take the new level from the stored record.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(node(1301), EUIUnionResearch_NodeLevel)), "Lv 1");
    EXPECT_EQ(PageProbe::text(kUnionResearchDetailPage, EUIUnionResearchDetail_Level), "Lv 1");

    // The upgrade answer stores the record and the upgrade.
    inject(UPGRADE_ALLIANCE_RESEARCH_ACK, upgrade(tech(1301, 1, 100, RSTATUS_UPGRADE), end));
    EXPECT_EQ(AsResearchInfo_GetResearchProg()->type(), 1301);
    EXPECT_TRUE(
        PageProbe::visible(kUnionResearchDetailPage, {EUIUnionResearchDetail_Research, 501}));

    // A cancel of the shown technology closes its page and redraws the tree.
    protocol::UpgradeAllianceResearchNtf cancel;
    *cancel.mutable_base() = tech(1301, 1, 100);
    // The notice carries the record but no running upgrade. Its points are still 100 of 100, so
    // the node goes back to the ready badge once the page has closed.
    inject(CANCEL_UPGRADE_ALLIANCE_RESEARCH_NTF, cancel);
    EXPECT_FALSE(Union_ResearchDetail_IsPageOpen());
    EXPECT_EQ(AsResearchInfo_GetResearchProg(), nullptr);
    EXPECT_TRUE(shown(1301, EUIUnionResearch_NodeReady));

    // The refill answer stores the offers.
    protocol::AllianceExchangeInfo refilled;
    refilled.set_count(3);
    inject(RESET_EXCHANGE_CNT_ACK, refilled);
    EXPECT_EQ(AsResearchInfo_GetResearchExchgInfo()->count(), 3);

    // Leaving the alliance hides the tree and empties the store.
    Union_Research_ClearAllInfoWhileQuiteUnion();
    // Both are needed: a hidden tree with a full store would show the old alliance's levels at the
    // next opening.
    EXPECT_FALSE(Union_Research_IsPageOpen());
    EXPECT_EQ(AsResearchInfo_GetResearchInfo(1301), nullptr);
}

// A higher score comes first, and of equal scores the earlier donation wins: "early" and "late"
// both have 50, and the time 100 goes before 300.
TEST(UnionDonateRanking, OrdersByScoreThenTheEarlierDonation) {
    std::vector<protocol::AllianceResearchDonateRankInfo> list(4);
    const std::tuple<const char*, int, int64_t> rows[] = {
        {"late", 50, 300}, {"top", 90, 900}, {"early", 50, 100}, {"low", 10, 1}};
    for (size_t i = 0; i < list.size(); ++i) {
        list[i].set_name(std::get<0>(rows[i]));
        list[i].set_score(std::get<1>(rows[i]));
        list[i].set_lasttime(std::get<2>(rows[i]));
    }
    std::vector<std::string> names;
    for (const auto& r : Union_Donate_SortRank(list)) names.push_back(r.name());
    EXPECT_EQ(names, (std::vector<std::string>{"top", "early", "late", "low"}));
}

// The first opening asks with the second type 1 and a later one with 0, so the award is requested
// only once until the next login.
TEST_F(UnionResearch, TheRankingAsksForTheAwardOncePerLogin) {
    joinAs(1);
    Union_Donate_Open();
    protocol::AllianceResearchDonateRankListReq ask;
    ASSERT_TRUE(lastSent(ALLIANCE_RESEARCH_DONATE_RANK_LIST_REQ, ask));
    EXPECT_EQ(ask.type(), DAILY_RANK);
    EXPECT_EQ(ask.secondtype(), 1);
    protocol::AllianceResearchDonateRankList ack;
    ack.set_ranktype(DAILY_RANK);
    ack.set_minscore(20);
    // The scores fall from 99 to 96, so the order is fixed without looking at donation times.
    for (int i = 1; i <= 4; ++i) {
        auto* d = ack.add_donates();
        d->set_name("M" + std::to_string(i));
        d->set_score(100 - i);
    }
    inject(ALLIANCE_RESEARCH_DONATE_RANK_LIST_ACK, ack);
    const auto r = rows(kUnionDonateAwardPage, EUIUnionDonateAward_DailyList);
    ASSERT_EQ(r.size(), 4u);
    // These marks are drawn by rank: the one tagged 409 is on the first row, the one tagged 73
    // still on the third, and the fourth row has neither but shows its rank as a number.
    EXPECT_TRUE(rowVisible(r[0], 409));
    EXPECT_FALSE(rowVisible(r[3], 409));
    EXPECT_EQ(rowText(r[3], 10000), "4");
    EXPECT_TRUE(rowVisible(r[2], 73));
    EXPECT_FALSE(rowVisible(r[3], 73));
    // Opened a second time within the same login; closing the page must not forget that the award
    // was already asked for.
    Union_Donate_Close();
    Union_Donate_Open();
    ASSERT_TRUE(lastSent(ALLIANCE_RESEARCH_DONATE_RANK_LIST_REQ, ask));
    EXPECT_EQ(ask.secondtype(), 0);
}

}  // namespace
}  // namespace polis::test
