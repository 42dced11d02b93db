// The royal city against the development server over real sockets: its state arrives and the
// countdown runs on the client's clock; the royal city changes hands and its new president
// appoints a title to a second guest, who hears of it after being refused an appointment of
// their own; a donation is charged once and ranks the player among the alliance's members.
#include "devserver/areas/royal.h"
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Rezerur/Rezerur_DonationSkill.h"
#include "game/Rezerur/Rezerur_Job.h"
#include "game/Rezerur/Rezerur_Msg.h"
#include "game/Rezerur/Rezerur_SkillDonateRank.h"
#include "game/Rezerur/Rezerur_UI.h"
#include "game/UISystem/UIManger.h"
#include "game/Util.h"
#include "game/other/CommonUIFunc.h"
#include "qorex/CAccountData.h"
#include "qorex/CTimedWidgets.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

bool waiting() {
    return PageProbe::isOpen("UI/Waiting_connect");
}

TEST(RoyalEndToEnd, StateCountdownTitlesAndADonationRanked) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return !waiting(); }, 300));
    const int64_t me = qorex::CAccountData::GetInstance()->GetPlayerUserID();

    // The state: the seeded holder in its peace window.
    Rezerur_Msg_ReqForMOUNUMENT_Detail();
    ASSERT_TRUE(e2e.runUntil([] { return Rezerur_Msg_GetRezerurDetail() != nullptr; }, 300));
    const protocol::MonumentDetailInfo* detail = Rezerur_Msg_GetRezerurDetail();
    EXPECT_EQ(detail->status().status(), MONUMENT_STAT_CLOSE);
    EXPECT_EQ(detail->simple().alliance().allianceid(), 7);
    EXPECT_FALSE(Rezerur_Msg_CheckIsPresident(me));
    Rezerur_UI_OpenCountDownPage();
    auto* left = UI_GetTextBMFont(UI_GetPageLayerByName(kRezerurCountdownPage), 421);
    ASSERT_NE(left, nullptr);
    const double start = qorex::GetCountDownLeft(left);
    EXPECT_GT(start, 3500.0);
    EXPECT_LE(start, 3600.0);
    e2e.runFrames(90);  // three seconds of the manual clock
    EXPECT_NEAR(qorex::GetCountDownLeft(left), start - 3.0, 0.2);
    UI_ClosePageLayerByName(kRezerurCountdownPage);

    // A second guest asks for a title it has no right to give: refused.
    PeerClient peer(e2e.server());
    ASSERT_TRUE(peer.logIn("royal-peer"));
    protocol::TitleChangeInfo grab;
    grab.set_serverid(1);
    grab.set_titleid(2);
    grab.set_targetid(peer.userId());
    peer.send(TITLE_CHANGE_REQ, grab);
    ASSERT_TRUE(peer.waitFor(COMMON_ACK));
    const auto refusal = peer.last<protocol::CommonAckInfo>(COMMON_ACK);
    EXPECT_EQ(refusal.api(), TITLE_CHANGE_REQ);
    EXPECT_GT(refusal.code(), 0);

    // The royal city changes hands: the player's alliance holds it, the player presides.
    e2e.server().run([&] { devserver::royalCapture(e2e.server(), 7, me); });
    ASSERT_TRUE(e2e.runUntil([&] { return Rezerur_Msg_CheckIsPresident(me); }, 300));
    Rezerur_Msg_ReqForGOVERNMENTInfo();
    ASSERT_TRUE(e2e.runUntil([&] { return Rezerur_Job_GetRankByUserID(me) == 1; }, 300));
    EXPECT_TRUE(Rezerur_Job_CheckCanEmploy(me));

    // The president appoints title 2 to the guest, from its city's appoint button.
    peer.take(MAP_NOTICE);
    Rezerur_Job_OpenForEmploy(peer.userId());
    Rezerur_Job_OpenJobDetail(2, true);
    ASSERT_TRUE(PageProbe::press(kRezerurJobDetailPage, 304));
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            const protocol::TitleInfo* t = Rezerur_Job_GetJobInfoByID(2);
            return t && t->userid() == peer.userId() && !waiting();
        },
        300));
    ASSERT_TRUE(peer.waitFor(MAP_NOTICE));
    const auto heard = peer.last<protocol::CommonNoticeInfo>(MAP_NOTICE);
    EXPECT_EQ(heard.type(), MONUMENT_NOTICE_TITLE_CHANGE);
    EXPECT_EQ(heard.title().titleid(), 2);
    EXPECT_EQ(heard.title().userid(), peer.userId());

    // A donation in food: charged once, credited to the kingdom, ranked among the members.
    const double food = CommUIFunc_GetResNumByResType(RES_FOOD);
    Rezerur_SkillDonate_OpenPage();
    ASSERT_TRUE(
        e2e.runUntil([] { return PageProbe::isOpen(kRezerurDonatePage) && !waiting(); }, 300));
    const int points = Rezerur_SkillDonate_GetDonatePoint();
    ASSERT_TRUE(PageProbe::press(kRezerurDonatePage, {94, 1091}));
    ASSERT_TRUE(e2e.runUntil(
        [&] { return Rezerur_SkillDonate_GetDonatePoint() == points + 10 && !waiting(); }, 300));
    EXPECT_EQ(Rezerur_SkillDonate_GetMyDonateTimes(), 1);
    EXPECT_EQ(Rezerur_SkillDonate_GetDonateListTimeByMode(RES_MONUMENT_DONATE), 4);
    ASSERT_TRUE(
        e2e.runUntil([&] { return CommUIFunc_GetResNumByResType(RES_FOOD) == food - 1000; }, 300));
    Rezerur_SkillDonateRank_OpenPage(MONUMENT_DONATE_MEMBER_DAILY);
    ASSERT_TRUE(
        e2e.runUntil([] { return PageProbe::isOpen(kRezerurDonateRankPage) && !waiting(); }, 300));
    auto* list = UI_GetListView(UI_GetPageLayerByName(kRezerurDonateRankPage), 95);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 1u);
    engine::Node* row = list->getItems()[0].get();
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(row, 1145)), "1");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(row, 172)), GetFormatNumberString(10, false));
    EXPECT_TRUE(UI_GetNode(row, 643)->isVisible());  // the player's own row
}

}  // namespace
}  // namespace polis::test
