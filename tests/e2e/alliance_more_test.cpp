// The alliance's research and shop against the development server over real sockets:
// a second guest (a bare protocol peer) founds an alliance the client's player joins; both donate
// to a technology and the client sees the ranking; the owner starts the upgrade, which the member
// may not, and the completion comes on the server's clock; the client buys from the shop and the
// stock falls for both. A donation the player cannot pay is refused saying what is short. The
// technologies an alliance's seed has begun stand at their level and points.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/union/union/union.h"
#include "game/union/union_donate_award.h"
#include "game/union/union_research.h"
#include "game/union/union_research_detail.h"
#include "game/union/union_research_info.h"
#include "game/union/union_shop.h"
#include "tests/support/AllianceRoad.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace polis::test {
namespace {

bool idle() {
    return !PageProbe::isOpen("UI/Waiting_connect");
}

bool press(engine::Node* node) {
    auto* w = dynamic_cast<engine::Widget*>(node);
    if (!w) return false;
    EXPECT_TRUE(PageProbe::press(w));
    return true;
}

// On the research page: the tree node's detail button of technology `id`, until its page is up.
bool openDetail(EndToEnd& e2e, int id) {
    auto* list = dynamic_cast<engine::ListView*>(
        PageProbe::widget(kUnionResearchPage, EUIUnionResearch_List));
    engine::Node* tree = list ? UI_GetNode(list, EUIUnionResearch_Tree) : nullptr;
    engine::Node* node = tree ? UI_GetNode(tree, id) : nullptr;
    if (!node || !PageProbe::press(UI_GetNode(node, EUIUnionResearch_NodeDetail))) return false;
    return e2e.runUntil([] { return Union_ResearchDetail_IsPageOpen() && idle(); }, 300);
}

TEST(AllianceMoreEndToEnd, ResearchAndShop) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil(idle, 300));

    // The peer founds an open alliance; the client leaves the seeded one and joins it.
    ASSERT_TRUE(AllianceRoadLeave(e2e));
    PeerClient owner(e2e.server());
    ASSERT_TRUE(owner.logIn("alliance-more-owner"));
    const int id = owner.foundAlliance("Delphi", "DLP", 2);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(AllianceRoadOpen(e2e, kUnionJoinPage));
    engine::Node* row = AllianceRoadJoinRow("(DLP)Delphi");
    ASSERT_TRUE(row);
    // The seeded alliance's row: its leader, who plays elsewhere, and the one member left.
    engine::Node* seeded = AllianceRoadJoinRow("(HOP)Hoplites");
    ASSERT_TRUE(seeded);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(seeded, 207)), "Kleon");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(seeded, 208)), "1/50");
    ASSERT_TRUE(AllianceRoadCloseRecommendation(e2e));
    ASSERT_TRUE(press(UI_GetNode(row, kAllianceJoinRowApply)));
    ASSERT_TRUE(e2e.runUntil([id] { return Union_GetMyAllianceID() == id; }, 300));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kUnionMainPage) && idle(); }, 300));

    // Both donate to the first technology: the main page's research row, its tree's node.
    ASSERT_TRUE(press(AllianceRoadFunction(kUnionMainPage, kAllianceMainResearch)));
    ASSERT_TRUE(e2e.runUntil([] { return Union_Research_IsPageOpen() && idle(); }, 300));
    ASSERT_TRUE(openDetail(e2e, 1301));
    ASSERT_TRUE(PageProbe::press(kUnionResearchDetailPage, {487, 488, 490}));
    ASSERT_TRUE(e2e.runUntil(
        [] {
            const auto* t = AsResearchInfo_GetResearchInfo(1301);
            return t && t->point() == 10 && idle();
        },
        300));
    EXPECT_EQ(AsResearchInfo_GetResearchExchgInfo()->count(), 2);
    protocol::ExchangeResearchPointInfo donate;
    donate.set_type(1301);
    donate.set_exchangeid(2);  // the super offer: 50 points
    for (int i = 0; i < 2; ++i) {
        owner.take(EXCHANGE_RESEARCH_POINT_ACK);
        owner.send(EXCHANGE_RESEARCH_POINT_REQ, donate);
        ASSERT_TRUE(owner.waitFor(EXCHANGE_RESEARCH_POINT_ACK));
    }
    // The points are complete: the client hears it and shows the research layout.
    ASSERT_TRUE(e2e.runUntil(
        [] {
            const auto* t = AsResearchInfo_GetResearchInfo(1301);
            return t && t->point() >= t->pointreq();
        },
        300));
    EXPECT_TRUE(PageProbe::visible(kUnionResearchDetailPage, EUIUnionResearchDetail_Research));

    // The ranking, from the research page's head, lists the owner first.
    ASSERT_TRUE(PageProbe::press(kUnionResearchDetailPage, EUIUnionResearchDetail_Close));
    ASSERT_TRUE(PageProbe::press(kUnionResearchPage,
                                 {EUIUnionResearch_Head, EUIUnionResearch_RankingButton}));
    ASSERT_TRUE(e2e.runUntil(
        [] {
            return !PageProbe::isOpen("UI/Waiting_connect") &&
                   PageProbe::visible(kUnionDonateAwardPage, EUIUnionDonateAward_Daily);
        },
        300));
    auto* ranking = dynamic_cast<engine::ListView*>(PageProbe::widget(
        kUnionDonateAwardPage, {EUIUnionDonateAward_Daily, EUIUnionDonateAward_DailyList}));
    ASSERT_TRUE(ranking);
    ASSERT_EQ(ranking->getItems().size(), 2u);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(ranking->getItems()[0].get(), 172)), "100");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(ranking->getItems()[1].get(), 172)), "10");
    ASSERT_TRUE(PageProbe::press(kUnionDonateAwardPage, {EUIUnionDonateAward_Background, 30}));
    EXPECT_FALSE(PageProbe::visible(kUnionDonateAwardPage, EUIUnionDonateAward_Daily));
    ASSERT_TRUE(openDetail(e2e, 1301));

    // A member without the research right is refused (a forged order: the page offers the
    // upgrade to those with the right); the owner starts it.
    protocol::SpecAllianceResearchReq upgrade;
    upgrade.set_type(1301);
    Packet_Full(UPGRADE_ALLIANCE_RESEARCH_REQ, upgrade);
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    EXPECT_NE(AsResearchInfo_GetResearchInfo(1301)->status(), RSTATUS_UPGRADE);
    ASSERT_TRUE(PageProbe::dismissBox());  // the refusal
    owner.send(UPGRADE_ALLIANCE_RESEARCH_REQ, upgrade);
    ASSERT_TRUE(owner.waitFor(UPGRADE_ALLIANCE_RESEARCH_ACK));
    ASSERT_TRUE(e2e.runUntil(
        [] {
            return AsResearchInfo_GetResearchProg() &&
                   AsResearchInfo_GetResearchProg()->type() == 1301;
        },
        300));
    // 1302 needs 1301 at level 1: refused while it runs, taken once it stands.
    protocol::ExchangeResearchPointInfo locked;
    locked.set_type(1302);
    locked.set_exchangeid(2);
    owner.take(COMMON_ACK);
    owner.send(EXCHANGE_RESEARCH_POINT_REQ, locked);
    ASSERT_TRUE(owner.waitFor(COMMON_ACK));
    EXPECT_EQ(owner.last<protocol::CommonAckInfo>(COMMON_ACK).code(), 1);
    e2e.server().advanceClock(601 * 1000);
    ASSERT_TRUE(
        e2e.runUntil([] { return AsResearchInfo_GetResearchInfo(1301)->curlevel() == 1; }, 300));
    EXPECT_EQ(AsResearchInfo_GetResearchProg(), nullptr);
    owner.take(EXCHANGE_RESEARCH_POINT_ACK);
    owner.send(EXCHANGE_RESEARCH_POINT_REQ, locked);
    ASSERT_TRUE(owner.waitFor(EXCHANGE_RESEARCH_POINT_ACK));
    ASSERT_TRUE(PageProbe::press(kUnionResearchDetailPage, EUIUnionResearchDetail_Close));
    ASSERT_TRUE(PageProbe::press(kUnionResearchPage, {EUIUnionResearch_Background, 30}));

    // The client buys with the coins its donation earned, from the main page's shop row; the
    // stock falls for the owner too.
    ASSERT_TRUE(press(AllianceRoadFunction(kUnionMainPage, kAllianceMainShop)));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kUnionShopPage) && idle(); }, 300));
    ASSERT_FALSE(Union_ShopGoods().empty());
    const int before = Union_ShopGoods()[0].leftcnt();
    auto* goods =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kUnionShopPage, EUIUnionShop_List));
    ASSERT_TRUE(press(UI_GetNode(goods->getItems()[0].get(), EUIUnionShop_RowBuy)));
    ASSERT_TRUE(
        e2e.runUntil([before] { return Union_ShopGoods()[0].leftcnt() == before - 1; }, 300));
    ASSERT_TRUE(owner.waitFor(ALLIANCE_SHOP_SOLD_OUT_NTF));
    EXPECT_EQ(owner.last<protocol::AllianceShopGoods>(ALLIANCE_SHOP_SOLD_OUT_NTF).leftcnt(),
              before - 1);
    ASSERT_TRUE(PageProbe::press(kUnionShopPage, {EUIUnionShop_TitleBar, 30}));
    EXPECT_FALSE(PageProbe::isOpen(kUnionShopPage));

    // The next server day the daily ranking starts empty; the history keeps both donors.
    e2e.server().advanceClock(devserver::kDayMs);
    auto ranked = [&](int type) {
        protocol::AllianceResearchDonateRankListReq ask;
        ask.set_type(type);
        owner.take(ALLIANCE_RESEARCH_DONATE_RANK_LIST_ACK);
        owner.send(ALLIANCE_RESEARCH_DONATE_RANK_LIST_REQ, ask);
        EXPECT_TRUE(owner.waitFor(ALLIANCE_RESEARCH_DONATE_RANK_LIST_ACK));
        return owner
            .last<protocol::AllianceResearchDonateRankList>(ALLIANCE_RESEARCH_DONATE_RANK_LIST_ACK)
            .donates_size();
    };
    EXPECT_EQ(ranked(2), 0);
    EXPECT_EQ(ranked(3), 2);
}

// A purchase without the alliance coins is refused with the alliance coins' own text, in a box
// that only closes (alliance coins are earned, not bought: no way to the gold items); a good sold
// out has its own text. Nothing is taken and the stock stays.
TEST(AllianceMoreEndToEnd, AShopPurchaseWithoutTheCoinsOrSoldOutSaysWhy) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    e2e.server().run([&] {
        nlohmann::json& goods = e2e.server().world().doc("alliance_extras")["shop"]["goods"];
        goods[0]["Stock"] = 0;  // the first good is sold out
        (*e2e.server().world().player(kSeededPlayer))["resources"][std::to_string(RES_DOMINO)] = 3;
    });
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil(idle, 300));
    ASSERT_TRUE(AllianceRoadOpen(e2e, kUnionMainPage));
    ASSERT_TRUE(press(AllianceRoadFunction(kUnionMainPage, kAllianceMainShop)));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kUnionShopPage) && idle(); }, 300));
    auto* goods =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kUnionShopPage, EUIUnionShop_List));
    ASSERT_NE(goods, nullptr);
    // The sold-out good's button cannot be pressed; the server's answer to it is its own text.
    protocol::AllianceShopBuy soldOut;
    soldOut.set_goodsid(1);
    const int boxes = MessageBox_GetMessagesLen();
    Packet_Full(ALLIANCE_SHOP_BUY_REQ, soldOut);  // forged: no page sends it
    ASSERT_TRUE(e2e.runUntil([&] { return MessageBox_GetMessagesLen() > boxes; }, 300));
    EXPECT_EQ(MessageBox_GetRecord(MessageBox_GetMessagesLen())->info,
              GetGameTextChar("LC_ALLIANCE_shop_sold_out"));
    ASSERT_TRUE(PageProbe::dismissBox());
    // The 500-coin good, with 3 coins held.
    engine::Node* buy = nullptr;
    for (const auto& row : goods->getItems())
        if (PageProbe::textOf(UI_GetNode(row.get(), EUIUnionShop_RowPrice)) == "500")
            buy = UI_GetNode(row.get(), EUIUnionShop_RowBuy);
    ASSERT_TRUE(press(buy));
    ASSERT_TRUE(e2e.runUntil([&] { return MessageBox_GetMessagesLen() > boxes; }, 300));
    const MessageBoxRecord* box = MessageBox_GetRecord(MessageBox_GetMessagesLen());
    EXPECT_EQ(box->info, "Not enough alliance coins.");
    EXPECT_EQ(box->Type, MessageBoxType_One);
    ASSERT_TRUE(PageProbe::pressBox(PageProbe::BoxButton::Only));
    EXPECT_TRUE(PageProbe::isOpen(kUnionShopPage));
    EXPECT_EQ(CommUIFunc_GetResNumByResType(RES_DOMINO), 3);
    EXPECT_EQ(PageProbe::text(kUnionShopPage, EUIUnionShop_Coins), "3");
    for (const auto& g : Union_ShopGoods()) {
        if (g.goodsid() == 2) {
            EXPECT_EQ(g.leftcnt(), 1);
        }
    }
}

// A super donation the player cannot pay: refused for want of diamonds, nothing given, and the
// box says what is short.
TEST(AllianceMoreEndToEnd, ADonationThePlayerCannotPayIsRefusedSayingWhatIsShort) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil(idle, 300));
    e2e.server().run([&] { (*e2e.server().world().player(1001))["resources"]["6"] = 0; });
    ASSERT_TRUE(AllianceRoadOpen(e2e, kUnionMainPage));
    ASSERT_TRUE(press(AllianceRoadFunction(kUnionMainPage, kAllianceMainResearch)));
    ASSERT_TRUE(e2e.runUntil([] { return Union_Research_IsPageOpen() && idle(); }, 300));
    ASSERT_TRUE(openDetail(e2e, 1301));
    const int points = AsResearchInfo_GetResearchInfo(1301)->point();
    ASSERT_TRUE(PageProbe::press(kUnionResearchDetailPage,
                                 {EUIUnionResearchDetail_Donate, EUIUnionResearchDetail_Super,
                                  EUIUnionResearchDetail_SuperDonate}));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    EXPECT_EQ(PageProbe::boxBody(), "Not enough diamonds.");
    e2e.runFrames(10);
    EXPECT_EQ(AsResearchInfo_GetResearchInfo(1301)->point(), points);
}

// An alliance's seed begins technologies: the first at its top level (a level past it is kept at
// the top), the second at level 1 with points past the next level's need kept at that need. The
// tree and the detail read them so, and the top one takes no donation.
TEST(AllianceMoreEndToEnd, TheTechnologiesAnAlliancesSeedBeganStandAsSeeded) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    e2e.server().run([&] {
        e2e.server().world().doc("alliance_extras")["research"]["technologies"]["7"] =
            nlohmann::json::array(
                {{{"ID", 1301}, {"Level", 9}}, {{"ID", 1302}, {"Level", 1}, {"Point", 900}}});
    });
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil(idle, 300));
    ASSERT_TRUE(AllianceRoadResearchDetail(e2e, 1302));
    EXPECT_EQ(PageProbe::textOf(
                  PageProbe::widget(kUnionResearchDetailPage, EUIUnionResearchDetail_Level)),
              "Lv 1");
    EXPECT_EQ(PageProbe::textOf(
                  PageProbe::widget(kUnionResearchDetailPage, EUIUnionResearchDetail_Points)),
              "200 / 200");
    ASSERT_TRUE(PageProbe::press(kUnionResearchDetailPage, EUIUnionResearchDetail_Close));
    ASSERT_TRUE(AllianceRoadResearchDetail(e2e, 1301));
    EXPECT_EQ(PageProbe::textOf(
                  PageProbe::widget(kUnionResearchDetailPage, EUIUnionResearchDetail_Level)),
              "Lv 3");
    EXPECT_TRUE(PageProbe::visible(kUnionResearchDetailPage, EUIUnionResearchDetail_MaxLevel));
    EXPECT_FALSE(PageProbe::visible(kUnionResearchDetailPage, EUIUnionResearchDetail_Donate));
    const int64_t diamonds = CommUIFunc_GetResNumByResType(RES_DIAMOND);
    protocol::ExchangeResearchPointInfo forged;  // no button offers it: a forged order
    forged.set_type(1301);
    forged.set_exchangeid(2);
    Packet_Full(EXCHANGE_RESEARCH_POINT_REQ, forged);
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    EXPECT_EQ(PageProbe::boxBody(), GetGameTextChar("LC_ALLIANCE_guild_Sacrifice_end"));
    e2e.runFrames(10);
    EXPECT_EQ(CommUIFunc_GetResNumByResType(RES_DIAMOND), diamonds);
}

}  // namespace
}  // namespace polis::test
