// Alliance help against the development server, with a second member over the real protocol:
// the player asks once for the running build, a member's help-all helps it once per press up to
// nothing more, shortening the build and earning alliance coins, and a player of no alliance
// neither asks nor helps.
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

}  // namespace
}  // namespace polis::test
