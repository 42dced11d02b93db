// The royal city against the development server over real sockets: its state arrives and the
// countdown runs on the client's clock; the royal city changes hands and its new president
// appoints a title to a second guest, who hears of it after being refused an appointment of
// their own; a donation is charged once and ranks the player among the alliance's members.
// Played whole: another guest's alliance takes the royal city by rally in its war window, its
// owner presides, appoints the player and, in peace, strikes the land a neighbour holds near the
// player's city; the land goes from the player's map, the president's own land beside it stays.
#include "devserver/areas/royal.h"
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Rezerur/Rezerur_DonationSkill.h"
#include "game/Rezerur/Rezerur_Garrison.h"
#include "game/Rezerur/Rezerur_Job.h"
#include "game/Rezerur/Rezerur_Msg.h"
#include "game/Rezerur/Rezerur_SkillDonateRank.h"
#include "game/Rezerur/Rezerur_SkillEffect.h"
#include "game/Rezerur/Rezerur_UI.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/CWildMapBuilding.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/MarchOrders.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace polis::test {
namespace {

bool waiting() {
    return PageProbe::isOpen(kWaitingPage);
}

// The bar's royal-city button, in its right panel (on the world map, once the state is known).
constexpr int kBarRight = EUIMainMenuBar_RightPanel, kBarRoyal = 945;
constexpr int kRoyalPageClose = 1140;   // the royal menu's close
constexpr int kCountdownClose = 117;    // the countdown's close button
constexpr int kDonateMemberRank = 644;  // the donation page's member ranking
constexpr int kTitlePanel = 11111, kTitleList = 12911, kTitleRowButton = 7;

// The title list's row button of title `titleId` on the royal menu's title side, or nullptr.
engine::Node* titleRowButton(int titleId) {
    auto* list = dynamic_cast<engine::ListView*>(
        PageProbe::widget(kRezerurMenuPage, {kTitlePanel, kTitleList}));
    if (!list) return nullptr;
    for (const auto& item : list->getItems()) {
        engine::Node* button = UI_GetNode(item.get(), kTitleRowButton);
        if (button && button->getUserInt() == titleId) return button;
    }
    return nullptr;
}

// Both clocks move on together.
void pass(EndToEnd& e2e, int64_t ms) {
    e2e.server().advanceClock(ms);
    e2e.client().clock().advance(ms);
}

const qorex::CWildMapBuilding* landAt(int x, int y) {
    return qorex::CActorManger::GetInstance()->FindWildMapLandingByTilePos(x, y);
}

// The peer's soldiers occupy land at (x, y), and the player's map shows it once the player
// looks there.
void holdLand(EndToEnd& e2e, PeerClient& peer, int x, int y, int soldiers) {
    peer.send(MARCH_REQ, OccupyOrder(x, y, soldiers, peer.city()));
    ASSERT_TRUE(peer.waitFor(MARCH_NTF));
    peer.take(MARCH_NTF);
    peer.take(MARCH_COMPLETE_NTF);
    pass(e2e, 60'000);
    ASSERT_TRUE(peer.waitFor(MARCH_COMPLETE_NTF));
    ASSERT_TRUE(e2e.searchTile(x, y));  // the player looks there: the view is asked anew
    ASSERT_TRUE(e2e.runUntil([&] { return landAt(x, y) != nullptr; }, 300));
}

TEST(RoyalEndToEnd, StateCountdownTitlesAndADonationRanked) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return !waiting(); }, 300));
    const int64_t me = qorex::CAccountData::GetInstance()->GetPlayerUserID();
    // The login tells every skill of the royal city, each ready while none has been cast.
    ASSERT_EQ(Rezerur_SkillGetPresidentSkillInfo().size(), 8u);
    for (const protocol::PresidentSkill& s : Rezerur_SkillGetPresidentSkillInfo())
        EXPECT_EQ(s.status(), MOUNUMENT_SKILL_STATUS_NORMAL) << s.skillid();
    EXPECT_TRUE(Rezerur_SkillGetGodPenaltySkillIdCanUse(PRESIDENT_SKILL_GOD_PENALTY_2));
    ASSERT_TRUE(e2e.enterWorldMap());

    // The state: the player looks at the royal city, whose building asks for it; the seeded
    // holder in its peace window.
    ASSERT_TRUE(e2e.searchTile(devserver::kRoyalCityX, devserver::kRoyalCityY));
    ASSERT_TRUE(e2e.runUntil([] { return Rezerur_Msg_GetRezerurDetail() != nullptr; }, 600));
    const protocol::MonumentDetailInfo* detail = Rezerur_Msg_GetRezerurDetail();
    EXPECT_EQ(detail->status().status(), MONUMENT_STAT_CLOSE);
    EXPECT_EQ(detail->simple().alliance().allianceid(), 7);
    EXPECT_FALSE(Rezerur_Msg_CheckIsPresident(me));
    // The bar's royal-city button opens the countdown, which runs on the client's clock.
    ASSERT_TRUE(e2e.runUntil(
        [] {
            return PageProbe::visible(kMainMenuBarPage, {kBarRight, kBarRoyal});
        },
        300));
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {kBarRight, kBarRoyal}));
    ASSERT_TRUE(PageProbe::isOpen(kRezerurCountdownPage));
    auto* left = UI_GetTextBMFont(UI_GetPageLayerByName(kRezerurCountdownPage), 421);
    ASSERT_NE(left, nullptr);
    const double start = qorex::GetCountDownLeft(left);
    EXPECT_GT(start, 3500.0);
    EXPECT_LE(start, 3600.0);
    e2e.runFrames(90);  // three seconds of the manual clock
    EXPECT_NEAR(qorex::GetCountDownLeft(left), start - 3.0, 0.2);
    ASSERT_TRUE(PageProbe::press(kRezerurCountdownPage, kCountdownClose));
    EXPECT_FALSE(PageProbe::isOpen(kRezerurCountdownPage));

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

    // The royal city changes hands: the player's alliance holds it, the player presides. The
    // titles are asked for as a login asks (no page asks again within a session).
    e2e.server().run([&] { devserver::royalCapture(e2e.server(), 7, me); });
    ASSERT_TRUE(e2e.runUntil([&] { return Rezerur_Msg_CheckIsPresident(me); }, 300));
    Rezerur_Msg_ReqForGOVERNMENTInfo();
    ASSERT_TRUE(e2e.runUntil([&] { return Rezerur_Job_GetRankByUserID(me) == 1; }, 300));
    EXPECT_TRUE(Rezerur_Job_CheckCanEmploy(me));

    // The president appoints title 2 to the guest: a tap on the guest's city, its ring's
    // appoint button, the title's row and the detail's appoint.
    ASSERT_TRUE(peer.waitFor(MAP_NOTICE));  // the capture, heard by everyone
    peer.take(MAP_NOTICE);
    std::pair<int, int> home;
    e2e.server().run([&] {
        const nlohmann::json& p = *e2e.server().world().player(peer.userId());
        home = {p.value("XPos", 0), p.value("YPos", 0)};
    });
    ASSERT_TRUE(e2e.searchTile(home.first, home.second));
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            const qorex::CWildMapBuilding* city =
                qorex::CActorManger::GetInstance()->FindWildMapBuildingByTilePos(home.first,
                                                                                 home.second);
            return city && city->GetOwnderUserId() == peer.userId();
        },
        600));
    ASSERT_TRUE(e2e.tapTile(home.first, home.second));
    engine::Node* ring = qorex::CQXUtils::GetCurrentControlPanel();
    ASSERT_NE(ring, nullptr);
    e2e.runFrames(15);
    ASSERT_TRUE(PageProbe::press(UI_GetNode(ring, kMenuAppoint)));
    ASSERT_TRUE(PageProbe::isOpen(kRezerurMenuPage));
    ASSERT_TRUE(PageProbe::press(titleRowButton(2)));
    ASSERT_TRUE(PageProbe::isOpen(kRezerurJobDetailPage));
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
    if (PageProbe::isOpen(kRezerurMenuPage)) {
        ASSERT_TRUE(PageProbe::press(kRezerurMenuPage, kRoyalPageClose));
    }

    // A donation in food from the royal city's menu: charged once, credited to the kingdom,
    // ranked among the members.
    const double food = CommUIFunc_GetResNumByResType(RES_FOOD);
    ASSERT_TRUE(e2e.searchTile(devserver::kRoyalCityX, devserver::kRoyalCityY));
    e2e.runFrames(30);
    ASSERT_TRUE(e2e.tapTile(devserver::kRoyalCityX, devserver::kRoyalCityY));
    ASSERT_TRUE(PageProbe::isOpen(kRezerurMenuPage));
    EXPECT_EQ(PageProbe::text(kRezerurMenuPage, {kRezerurMenuSlot3, kRezerurMenuSlot3 + 3}),
              GetGameTextChar("LC_COMMON_Rezerur_donate"));
    ASSERT_TRUE(PageProbe::press(kRezerurMenuPage, kRezerurMenuSlot3));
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
    ASSERT_TRUE(PageProbe::press(kRezerurDonatePage, kDonateMemberRank));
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

TEST(RoyalEndToEnd, TheWindowTurnsFromPeaceToWarAndBackOnBothClocksUnasked) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return !waiting(); }, 300));
    ASSERT_TRUE(e2e.enterWorldMap());
    // The player looks at the royal city: its building comes onto the map and asks for the state.
    ASSERT_TRUE(e2e.searchTile(devserver::kRoyalCityX, devserver::kRoyalCityY));
    ASSERT_TRUE(e2e.runUntil([] { return Rezerur_Msg_GetRezerurDetail() != nullptr; }, 600));
    const protocol::MonumentStatus window = Rezerur_Msg_GetRezerurDetail()->status();
    ASSERT_EQ(window.status(), MONUMENT_STAT_CLOSE);
    qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    EXPECT_FALSE(map->IsRezerurRoyalWarEnable());
    ASSERT_TRUE(e2e.runUntil(
        [] {
            return PageProbe::visible(kMainMenuBarPage, {kBarRight, kBarRoyal});
        },
        300));
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {kBarRight, kBarRoyal}));
    ASSERT_TRUE(PageProbe::isOpen(kRezerurCountdownPage));
    EXPECT_EQ(PageProbe::text(kRezerurCountdownPage, 420),
              GetGameTextChar("LC_MAP_Rezerur_Battle_Start"));

    // A second past the war's opening on both clocks: the client asks once by itself, and the
    // war flag and the open countdown page follow.
    const int asked = e2e.server().receivedCount(MONUMENT_REQ);
    pass(e2e, window.opentime() - e2e.server().nowMs() + 1000);
    ASSERT_TRUE(e2e.runUntil(
        [] { return Rezerur_Msg_GetRezerurDetail()->status().status() == MONUMENT_STAT_OPEN; },
        300));
    EXPECT_EQ(e2e.server().receivedCount(MONUMENT_REQ), asked + 1);
    EXPECT_TRUE(map->IsRezerurRoyalWarEnable());
    EXPECT_EQ(PageProbe::text(kRezerurCountdownPage, 420),
              GetGameTextChar("LC_MAP_Rezerur_Battle_Fight"));
    auto* left = UI_GetTextBMFont(UI_GetPageLayerByName(kRezerurCountdownPage), 421);
    ASSERT_NE(left, nullptr);
    // To the war's end, less the second passed and the frames the client's clock ran since.
    const double war = static_cast<double>(window.occupyend() - window.opentime()) / 1000.0;
    EXPECT_LE(qorex::GetCountDownLeft(left), war - 1.0);
    EXPECT_GT(qorex::GetCountDownLeft(left), war - 10.0);

    // And past the war's end, peace again with the next window.
    pass(e2e, window.occupyend() - e2e.server().nowMs() + 1000);
    ASSERT_TRUE(e2e.runUntil(
        [] { return Rezerur_Msg_GetRezerurDetail()->status().status() == MONUMENT_STAT_CLOSE; },
        300));
    EXPECT_EQ(e2e.server().receivedCount(MONUMENT_REQ), asked + 2);
    EXPECT_FALSE(map->IsRezerurRoyalWarEnable());
    EXPECT_GT(Rezerur_Msg_GetRezerurDetail()->status().opentime(), window.occupyend());
    EXPECT_EQ(PageProbe::text(kRezerurCountdownPage, 420),
              GetGameTextChar("LC_MAP_Rezerur_Battle_Start"));
}

TEST(RoyalEndToEnd, ARallyTakesTheCityItsPresidentAppointsAndStrikesLandOnAnotherMap) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return !waiting(); }, 300));
    ASSERT_TRUE(e2e.enterWorldMap());
    const int64_t me = qorex::CAccountData::GetInstance()->GetPlayerUserID();
    // The player looks at the royal city, whose building asks for its state, and comes back.
    ASSERT_TRUE(e2e.searchTile(devserver::kRoyalCityX, devserver::kRoyalCityY));
    ASSERT_TRUE(e2e.runUntil([] { return Rezerur_Msg_GetRezerurDetail() != nullptr; }, 600));
    ASSERT_TRUE(e2e.searchTile(200, 180));
    e2e.runFrames(30);
    const protocol::MonumentStatus window = Rezerur_Msg_GetRezerurDetail()->status();
    ASSERT_EQ(window.status(), MONUMENT_STAT_CLOSE);

    // A guest founds an alliance; a neighbour (no alliance) holds land near the player's city,
    // and the player's map shows it. The guest's rallies gather four minutes less.
    PeerClient leader(e2e.server());
    ASSERT_TRUE(leader.logIn("royal-leader", [&](int64_t user) {
        e2e.server().run([&] {
            nlohmann::json& bonus = e2e.server().world().doc("bonus")["players"];
            nlohmann::json quick = bonus["default"];
            quick["RallyTime"] = 240;
            bonus[std::to_string(user)] = quick;
        });
    }));
    const int argonauts = leader.foundAlliance("Argonauts", "ARG", 2);
    ASSERT_GT(argonauts, 0);
    PeerClient neighbour(e2e.server());
    ASSERT_TRUE(neighbour.logIn("royal-neighbour", [&](int64_t user) {
        e2e.server().run([&] {
            nlohmann::json& p = *e2e.server().world().player(user);
            p["XPos"] = 206;  // a city a short march from the land
            p["YPos"] = 184;
        });
    }));
    ASSERT_NO_FATAL_FAILURE(holdLand(e2e, neighbour, 203, 183, 40));
    EXPECT_EQ(landAt(203, 183)->GetLandTroopOwner(), neighbour.userId());

    // In the war window the leader's rally on the royal city gathers for a minute (the page's
    // five minutes less the bonus), marches and takes the city: the alliance's owner presides,
    // and the player's kept detail says so.
    pass(e2e, window.opentime() - e2e.server().nowMs() + 1000);
    protocol::RallyReqInfo rally;
    rally.set_type(RALLY_TYPE_MONUMENT);
    rally.set_preparetime(60);
    rally.mutable_targetpos()->set_xpos(devserver::kRoyalCityX);
    rally.mutable_targetpos()->set_ypos(devserver::kRoyalCityY);
    rally.set_heroid(1);
    protocol::ProArmyInfo* troop = rally.add_armylist();
    troop->set_armytype(1);
    troop->set_armycount(60);
    leader.send(RALLY_REQ, rally);
    ASSERT_TRUE(leader.waitFor(USER_MAP_NTF));
    pass(e2e, 60'000);
    ASSERT_TRUE(leader.waitFor(MARCH_NTF));
    const auto out = leader.last<protocol::MarchNtfInfo>(MARCH_NTF);
    leader.take(MARCH_NTF);
    ASSERT_EQ(out.simplemarch().marchtype(), MARCH_RALLY);
    EXPECT_EQ(out.dsttiletype(), TILE_MONUMENT);
    const int64_t way = out.simplemarch().progend() - out.simplemarch().progstart();
    ASSERT_LT(way, window.occupyend() - window.opentime());  // it arrives in the war window
    pass(e2e, way);
    ASSERT_TRUE(e2e.runUntil([&] { return Rezerur_Msg_CheckIsPresident(leader.userId()); }, 300));
    EXPECT_EQ(Rezerur_Msg_GetRezerurDetail()->simple().alliance().allianceid(), argonauts);
    EXPECT_FALSE(Rezerur_Msg_CheckIsPresident(me));
    ASSERT_TRUE(leader.waitFor(MARCH_NTF));  // the rally's soldiers march home
    EXPECT_EQ(leader.last<protocol::MarchNtfInfo>(MARCH_NTF).simplemarch().marchtype(),
              MARCH_OCCUPY_BACK);
    leader.take(MARCH_NTF);

    // The president appoints the player to title 2, and the player sees it.
    protocol::TitleChangeInfo grant;
    grant.set_serverid(1);
    grant.set_titleid(2);
    grant.set_targetid(me);
    leader.send(TITLE_CHANGE_REQ, grant);
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            const protocol::TitleInfo* t = Rezerur_Job_GetJobInfoByID(2);
            return t && t->userid() == me;
        },
        300));

    // The rally home and peace again: the president holds land beside the neighbour's and
    // strikes the neighbour's.
    leader.take(MARCH_COMPLETE_NTF);
    pass(e2e, way);
    ASSERT_TRUE(leader.waitFor(MARCH_COMPLETE_NTF));
    leader.take(MARCH_COMPLETE_NTF);
    if (e2e.server().nowMs() <= window.occupyend())
        pass(e2e, window.occupyend() - e2e.server().nowMs() + 1000);
    ASSERT_NO_FATAL_FAILURE(holdLand(e2e, leader, 204, 183, 20));
    EXPECT_EQ(landAt(204, 183)->GetLandTroopAlliance(), argonauts);
    protocol::MonumentSkillRelease strike;
    strike.set_skillid(PRESIDENT_SKILL_GOD_PENALTY);
    strike.mutable_target()->mutable_pos()->set_xpos(203);
    strike.mutable_target()->mutable_pos()->set_ypos(183);
    leader.send(MONUMENT_RELEASE_SKILL_REQ, strike);
    ASSERT_TRUE(e2e.runUntil([] { return Rezerur_CheckHasProcessingGodPenaltySkill(); }, 300));
    EXPECT_TRUE(
        Rezerur_CheckPresidentSkillParticleExist(PRESIDENT_SKILL_GOD_PENALTY, kGodPenaltyTarget));

    // The charge runs out: the strike falls on the player's map and burns the neighbour's land;
    // the holder's stays, and the server sends the neighbour's soldiers home.
    pass(e2e, 600'000);
    ASSERT_TRUE(e2e.runUntil([] { return landAt(203, 183) == nullptr; }, 300));
    EXPECT_NE(landAt(204, 183), nullptr);
    EXPECT_EQ(Rezerur_SkillGetScorchCount(), 1u);
    ASSERT_TRUE(neighbour.waitFor(MARCH_NTF));
    EXPECT_EQ(neighbour.last<protocol::MarchNtfInfo>(MARCH_NTF).simplemarch().marchtype(),
              MARCH_OCCUPY_BACK);
    // Its end takes the strike off the map.
    ASSERT_TRUE(e2e.runUntil(
        [] {
            return !Rezerur_CheckPresidentSkillParticleExist(PRESIDENT_SKILL_GOD_PENALTY,
                                                             kGodPenaltyRelease);
        },
        300));
}

// The holder alliance's garrison: the player's reinforcement is listed on its way and stationed,
// its detail comes from the server and recalls it; a player of no alliance cannot reinforce.
TEST(RoyalEndToEnd, TheHoldersGarrisonListsItsGroupsAndAGroupsDetailRecallsIt) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return !waiting(); }, 300));
    const int64_t me = qorex::CAccountData::GetInstance()->GetPlayerUserID();
    devserver::royalCapture(e2e.server(), 7, me);
    protocol::MarchReqInfo order = OccupyOrder(devserver::kRoyalCityX, devserver::kRoyalCityY, 50);
    order.set_marchtype(MARCH_REINFORCE);
    order.set_subtype(MARCH_SUBTYPE_REINFORCE_MONUMENT);

    PeerClient stranger(e2e.server());
    ASSERT_TRUE(stranger.logIn("royal-stranger"));
    stranger.send(MARCH_REQ, order);
    ASSERT_TRUE(stranger.waitFor(COMMON_ACK));
    EXPECT_EQ(stranger.last<protocol::CommonAckInfo>(COMMON_ACK).api(), MARCH_REQ);

    auto info = [] { return Rezerur_Garrison_GetGarrsionInfo(); };
    // The player's soldiers set out as the send page sends them (the send page is the marches
    // road's).
    Packet_Full(MARCH_REQ, order);
    ASSERT_TRUE(e2e.runUntil(
        [] {
            return qorex::CAccountData::GetInstance()->GetTroopInfo()->GetCityTroopsNumByType(1) <
                   200;
        },
        300));
    // The garrison page from the royal city's menu: its reinforce button.
    ASSERT_TRUE(e2e.enterWorldMap());
    ASSERT_TRUE(e2e.searchTile(devserver::kRoyalCityX, devserver::kRoyalCityY));
    ASSERT_TRUE(e2e.runUntil(
        [] {
            return Rezerur_Msg_GetRezerurDetail() != nullptr &&
                   qorex::CActorManger::GetInstance()->GetWildRoyalBuilding() != nullptr;
        },
        600));
    ASSERT_TRUE(e2e.tapTile(devserver::kRoyalCityX, devserver::kRoyalCityY));
    ASSERT_TRUE(PageProbe::isOpen(kRezerurMenuPage));
    // The holder's two reinforcements, each named for what it does.
    EXPECT_EQ(PageProbe::text(kRezerurMenuPage, {kRezerurMenuSlot1, kRezerurMenuSlot1 + 3}),
              "Fast reinforce");
    EXPECT_EQ(PageProbe::text(kRezerurMenuPage, {kRezerurMenuSlot2, kRezerurMenuSlot2 + 3}),
              "Reinforce");
    ASSERT_TRUE(PageProbe::press(kRezerurMenuPage, kRezerurMenuSlot2));
    ASSERT_TRUE(e2e.runUntil([&] { return info() && info()->userreinlist_size() == 1; }, 300));
    EXPECT_EQ(info()->userreinlist(0).totalcount(), 50);
    EXPECT_EQ(info()->curcnt(), 0);
    pass(e2e, info()->userreinlist(0).endtime() - e2e.server().nowMs());
    ASSERT_TRUE(e2e.runUntil([&] { return info()->usergrouplist_size() == 1; }, 300));
    EXPECT_EQ(info()->curcnt(), 50);
    EXPECT_EQ(Rezerur_Garrison_GetOverviewTroopNumByType(1), 50);
    ASSERT_EQ(info()->list_size(), 1);
    EXPECT_EQ(info()->list(0).totalcount(), 50);
    // The overview's bonus panels, infantry, archers, cavalry and siege engines: attack, defence
    // and health, as the holder's city gives them.
    struct Bonus {
        int panel;
        const char *attack, *defence, *health;
    };
    for (const Bonus& b : {Bonus{801, "5%", "5%", "0%"}, Bonus{102, "10%", "0%", "0%"},
                           Bonus{115, "5%", "0%", "5%"}, Bonus{128, "0%", "10%", "0%"}}) {
        EXPECT_EQ(PageProbe::text(kRezerurGarrisonPage, {166, b.panel, 10}), b.attack) << b.panel;
        EXPECT_EQ(PageProbe::text(kRezerurGarrisonPage, {166, b.panel, 11}), b.defence) << b.panel;
        EXPECT_EQ(PageProbe::text(kRezerurGarrisonPage, {166, b.panel, 12}), b.health) << b.panel;
    }

    // The troops tab's first slot holds the group; its detail is asked for and recalls it.
    const int group = info()->usergrouplist(0).groupid();
    ASSERT_TRUE(PageProbe::press(kRezerurGarrisonPage, {1695, 1702}));
    ASSERT_TRUE(PageProbe::press(kRezerurGarrisonPage, {157, 1, 7}));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kRezerurGarrisonDetailPage); }, 300));
    ASSERT_NE(Rezerur_Garrison_GetGarrsionTroopDetail(group), nullptr);
    EXPECT_EQ(Rezerur_Garrison_GetGarrsionTroopDetail(group)->troops(0).armycount(), 50);
    ASSERT_TRUE(PageProbe::press(kRezerurGarrisonDetailPage, 865));
    ASSERT_TRUE(e2e.runUntil([&] { return info()->usergrouplist_size() == 0; }, 300));
    EXPECT_EQ(info()->curcnt(), 0);
}

// The kingdom announcement opens by itself after a fresh login, once the city has been entered,
// although nothing at login asks for the royal city that its page names: it reads whole.
TEST(RoyalEndToEnd, TheKingdomAnnouncementOpensAfterAFreshLogin) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    const std::string note = "Hoplites, the harvest feast is at the royal city tonight.";
    e2e.server().run([&] { e2e.server().world().doc("royal")["note"] = note; });
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kRezerurAnnouncePage); }, 600));
    engine::Widget* page = UI_GetPageLayerByName(kRezerurAnnouncePage);
    EXPECT_EQ(PageProbe::text(kRezerurAnnouncePage, 15), "(HOP)Kleon");
    auto* body = UI_GetListView(page, 581);
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->getItems().size(), 1u);
    EXPECT_EQ(PageProbe::textOf(body->getItem(0)), note);
    EXPECT_FALSE(PageProbe::visible(kRezerurAnnouncePage, 2710));  // the "no announcement" line
    // Closed by its button, it does not open again on the way back into the city.
    ASSERT_TRUE(PageProbe::press(kRezerurAnnouncePage, 16));
    EXPECT_FALSE(PageProbe::isOpen(kRezerurAnnouncePage));
    ASSERT_TRUE(e2e.enterWorldMap());
    ASSERT_TRUE(e2e.runUntil([] { return !waiting(); }, 300));
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {558, EUIMainMenuBar_HomeButton}));
    ASSERT_TRUE(e2e.runUntil(
        [] {
            return qorex::CGameLogic::GetInstance()->GetCurrentStateType() ==
                       qorex::enGameState_MainCity &&
                   !waiting();
        },
        900));
    e2e.runFrames(60);
    EXPECT_FALSE(PageProbe::isOpen(kRezerurAnnouncePage));
}

}  // namespace
}  // namespace polis::test
