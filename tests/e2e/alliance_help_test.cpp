// Alliance help against the development server, with a second member over the real protocol:
// the player asks once for the running build, a member's help-all helps it once per press up to
// nothing more, shortening the build and earning alliance coins, and a player of no alliance
// neither asks nor helps. An ally's research, training and healing are each helped by the
// player's help-all and shortened, and a request leaves every list when its progress ends.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/BuildingLvup.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CProgManager.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

constexpr int kAllianceHelpBarracks = 4;  // the seeded barracks, upgraded on time

// The peer's next refusal of `api` (its code), or -1 when none comes.
int allianceHelpRefusal(PeerClient& peer, int api) {
    for (;;) {
        if (!peer.waitFor(COMMON_ACK)) return -1;
        for (const qorex::Packet& p : peer.take(COMMON_ACK)) {
            protocol::CommonAckInfo ack;
            if (ack.ParsePartialFromString(p.body) && ack.api() == api) return ack.code();
        }
    }
}

// The peer's progress of that kind as its last answer or notice of `command` carries it.
int64_t allianceHelpEnd(PeerClient& peer, int command) {
    peer.pump();
    if (command == UPGRADE_RESEARCH_NTF) {
        const auto ntf = peer.last<protocol::UpgradeResearchNtfInfo>(command);
        return ntf.progs_size() > 0 ? ntf.progs(0).progend() : 0;
    }
    if (command == TROOP_NTF) {
        const auto ntf = peer.last<protocol::TroopInfo>(command);
        return ntf.progs_size() > 0 ? ntf.progs(0).progend() : 0;
    }
    return peer.last<protocol::RepairFactoryInfo>(command).progend();
}

protocol::OfferHelpAllAck allianceHelpAll(PeerClient& peer) {
    peer.take(ALLIANCE_OFFER_HELPALL_ACK);
    peer.send(ALLIANCE_OFFER_HELPALL_REQ);
    EXPECT_TRUE(peer.waitFor(ALLIANCE_OFFER_HELPALL_ACK));
    return peer.last<protocol::OfferHelpAllAck>(ALLIANCE_OFFER_HELPALL_ACK);
}

TEST(AllianceHelpEndToEnd, AMembersHelpCountsOncePerRequestUpToItsMostAndShortensTheBuild) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    // A request takes at most two helps here.
    e2e.server().run([&] { e2e.server().world().doc("alliance")["helpMaxTimes"] = 2; });
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return !PageProbe::isOpen(kWaitingPage); }, 600));
    // The barracks' upgrade from its ring menu and the upgrade page.
    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairFirst));
    ASSERT_TRUE(PageProbe::isOpen(kBuildingLvupPage));
    ASSERT_TRUE(PageProbe::press(kBuildingLvupPage, EUIBuildingLvup_UpgradeButton));
    auto build = [] {
        return qorex::CProgManager::GetInstance()->GetProgData(enProgType_Build,
                                                               kAllianceHelpBarracks);
    };
    ASSERT_TRUE(e2e.runUntil([&] { return build() != nullptr; }, 300));
    const int64_t end = build()->GetProgEnd();

    PeerClient member(e2e.server()), stranger(e2e.server());
    ASSERT_TRUE(member.logIn("help-member"));
    ASSERT_TRUE(member.joinAlliance(7));
    ASSERT_TRUE(stranger.logIn("help-stranger"));

    // The player asks once; the member hears of it; a second ask is refused. Both asks are the
    // call the help bubble's button makes: the upgrade's answer shows the ring menu again over
    // the barracks, which hides its bubbles, and no tap on the city closes the ring.
    maincity_ExcuteForAllianceHelp(enProgType_Build, kAllianceHelpBarracks);
    ASSERT_TRUE(member.waitFor(ALLIANCE_HELP_NTF));
    const auto asked = member.last<protocol::AllianceHelpInfo>(ALLIANCE_HELP_NTF);
    EXPECT_EQ(asked.maxtimes(), 2);
    const int sent = e2e.server().receivedCount(ALLIANCE_HELP_REQ);
    maincity_ExcuteForAllianceHelp(enProgType_Build, kAllianceHelpBarracks);
    ASSERT_TRUE(
        e2e.runUntil([&] { return e2e.server().receivedCount(ALLIANCE_HELP_REQ) > sent; }, 300));
    e2e.runFrames(5);
    member.pump();
    EXPECT_EQ(member.take(ALLIANCE_HELP_NTF).size(), 1u);

    // The stranger neither sees nor helps it.
    stranger.send(ALLIANCE_OFFER_HELPALL_REQ);
    EXPECT_EQ(allianceHelpRefusal(stranger, ALLIANCE_OFFER_HELPALL_REQ), 1);
    stranger.send(ALLIANCE_LIST_HELP_REQ);
    ASSERT_TRUE(stranger.waitFor(ALLIANCE_LIST_HELP_ACK));
    EXPECT_EQ(stranger.last<protocol::AllianceListHelpInfo>(ALLIANCE_LIST_HELP_ACK).helps_size(),
              0);

    // The member's help-all helps it once and earns its coins; the build ends a minute earlier,
    // and the player's progress counts the help.
    const protocol::OfferHelpAllAck first = allianceHelpAll(member);
    EXPECT_EQ(first.cnt(), 1);
    EXPECT_EQ(first.dominocnt(), 10);
    EXPECT_EQ(first.todaycnt(), 1);
    ASSERT_TRUE(
        e2e.runUntil([&] { return build() && build()->GetSubParam()->GetInt("Times") == 1; }, 300));
    EXPECT_EQ(build()->GetSubParam()->GetInt("MaxTimes"), 2);
    ASSERT_TRUE(
        e2e.runUntil([&] { return build() && build()->GetProgEnd() == end - 60'000; }, 300));
    // Pressed again: the request has had this member's help, so nothing more.
    const protocol::OfferHelpAllAck again = allianceHelpAll(member);
    EXPECT_EQ(again.cnt(), 0);
    EXPECT_EQ(again.todaycnt(), 2);
    EXPECT_EQ(again.dominocnt(), 0);

    // A second member's help is the last the request takes: it leaves every member's list.
    PeerClient second(e2e.server());
    ASSERT_TRUE(second.logIn("help-second"));
    ASSERT_TRUE(second.joinAlliance(7));
    EXPECT_EQ(allianceHelpAll(second).cnt(), 1);
    ASSERT_TRUE(member.waitFor(ALLIANCE_DEL_HELP_NTF));
    ASSERT_TRUE(
        e2e.runUntil([&] { return build() && build()->GetSubParam()->GetInt("Times") == 2; }, 300));
    member.take(ALLIANCE_LIST_HELP_ACK);
    member.send(ALLIANCE_LIST_HELP_REQ);
    ASSERT_TRUE(member.waitFor(ALLIANCE_LIST_HELP_ACK));
    EXPECT_EQ(member.last<protocol::AllianceListHelpInfo>(ALLIANCE_LIST_HELP_ACK).helps_size(), 0);

    // A new day starts the count of presses again.
    e2e.server().advanceClock(devserver::kDayMs);
    EXPECT_EQ(allianceHelpAll(member).todaycnt(), 1);
}

// The ally asks for its research, its training and its healing; the player's help-all on the
// menu bar helps each once, and each ends a minute earlier. A request whose progress ends leaves
// the list of every member.
TEST(AllianceHelpEndToEnd, AnAllysResearchTrainingAndHealingAreEachHelpedAndShortened) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return !PageProbe::isOpen(kWaitingPage); }, 600));
    PeerClient ally(e2e.server()), watcher(e2e.server());
    ASSERT_TRUE(ally.logIn("help-ally"));
    ASSERT_TRUE(ally.joinAlliance(7));
    ASSERT_TRUE(watcher.logIn("help-watcher"));
    ASSERT_TRUE(watcher.joinAlliance(7));

    // A research, ten archers' training and the healing of every wounded soldier.
    protocol::UpgradeResearchReqInfo research;
    research.set_type(101);
    ally.take(UPGRADE_RESEARCH_NTF);  // the login's, with nothing running
    ally.send(UPGRADE_RESEARCH_REQ, research);
    ASSERT_TRUE(ally.waitFor(UPGRADE_RESEARCH_NTF));
    const int64_t researchEnd = allianceHelpEnd(ally, UPGRADE_RESEARCH_NTF);
    protocol::TroopTrainInfo train;
    protocol::ProArmyInfo* archers = train.add_troops();
    archers->set_armytype(kArcher);
    archers->set_armycount(10);
    ally.send(TROOP_TRAIN_REQ, train);
    ASSERT_TRUE(ally.waitFor(TROOP_TRAIN_ACK));
    const auto training = ally.last<protocol::TroopProgInfo>(TROOP_TRAIN_ACK);
    protocol::RepairReqInfo heal;
    for (const auto& [type, count] : {std::pair{3, 30}, std::pair{2, 10}}) {
        protocol::ProArmyInfo* wounded = heal.add_repairlist();
        wounded->set_armytype(type);
        wounded->set_armycount(count);
    }
    ally.send(REPAIR_REQ, heal);
    ASSERT_TRUE(ally.waitFor(REPAIR_ACK));
    const auto healing = ally.last<protocol::RepairFactoryInfo>(REPAIR_ACK);
    ASSERT_GT(researchEnd, 0);
    ASSERT_GT(training.progid(), 0);
    ASSERT_GT(healing.progid(), 0);
    // Each lasts more than the minute a help takes off.
    for (const int64_t end : {researchEnd, training.progend(), healing.progend()})
        ASSERT_GT(end - e2e.server().nowMs(), 60'000);

    for (const auto& [type, id] :
         {std::pair{enProgType_Research, 101}, std::pair{enProgType_Troops, training.progid()},
          std::pair{enProgType_Treat, healing.progid()}}) {
        protocol::AllianceHelpReq ask;
        ask.set_progtype(type);
        ask.set_progid(id);
        ally.send(ALLIANCE_HELP_REQ, ask);
    }
    // The player's bar counts the three requests; its help-all helps each.
    const auto helpAll = [] {
        return PageProbe::widget(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, 415});
    };
    ASSERT_TRUE(e2e.runUntil(
        [&] { return GetAccountData()->GetOtherAllianceHelpInfoCount() == 3 && helpAll(); }, 300));
    ASSERT_TRUE(PageProbe::press(helpAll()));
    ASSERT_TRUE(
        e2e.runUntil([&] { return GetAccountData()->GetOtherAllianceHelpInfoCount() == 0; }, 300));
    for (int told = 0; told < 3;) {
        ASSERT_TRUE(ally.waitFor(ALLIANCE_OFFER_HELP_NTF));
        told += static_cast<int>(ally.take(ALLIANCE_OFFER_HELP_NTF).size());
    }
    ASSERT_TRUE(ally.waitFor(REPAIR_NTF));
    ally.pump();
    EXPECT_EQ(allianceHelpEnd(ally, UPGRADE_RESEARCH_NTF), researchEnd - 60'000);
    EXPECT_EQ(allianceHelpEnd(ally, TROOP_NTF), training.progend() - 60'000);
    EXPECT_EQ(allianceHelpEnd(ally, REPAIR_NTF), healing.progend() - 60'000);

    // The training ends: its request leaves the watcher's list, those still running stay.
    watcher.take(ALLIANCE_DEL_HELP_NTF);
    const int64_t trained = training.progend() - 60'000;
    e2e.server().advanceClock(trained - e2e.server().nowMs());
    for (bool gone = false; !gone;) {
        ASSERT_TRUE(watcher.waitFor(ALLIANCE_DEL_HELP_NTF));
        for (const qorex::Packet& p : watcher.take(ALLIANCE_DEL_HELP_NTF)) {
            protocol::AllianceDelHelpNtf del;
            del.ParsePartialFromString(p.body);
            gone = gone || del.helpid() >> 16 == enProgType_Troops;
        }
    }
    int running = 0;
    for (const int64_t end : {researchEnd - 60'000, healing.progend() - 60'000})
        running += end > trained;
    watcher.take(ALLIANCE_LIST_HELP_ACK);
    watcher.send(ALLIANCE_LIST_HELP_REQ);
    ASSERT_TRUE(watcher.waitFor(ALLIANCE_LIST_HELP_ACK));
    EXPECT_EQ(watcher.last<protocol::AllianceListHelpInfo>(ALLIANCE_LIST_HELP_ACK).helps_size(),
              running);
}

}  // namespace
}  // namespace polis::test
