// The development server's rules as a real server's, order by order over loopback sockets: what
// it refuses (with the code the client's boxes answer) leaves everything as it was.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Util/Util.h"
#include "game/hero/hero/hero.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "qorex/CAccountData.h"
#include "qorex/CMailInfo.h"
#include "qorex/CProgManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace polis::test {
namespace {

constexpr int kCatapult = 1;  // 200 in the city; trained in a siege workshop, none seeded
// The tile march() sends to. It lies two columns and one row from the player's own city at (200,
// 180), which is march()'s default source, so the way there is short.
constexpr int kFoodX = 202, kFoodY = 181;

// Looks the troop record up at each call and holds no pointer, which lets the waits below use it
// from lambdas that capture nothing.
qorex::CTroopInfo* troopInfo() {
    return qorex::CAccountData::GetInstance()->GetTroopInfo();
}

// Drives the client and the server together: a test sends a request, refusal() runs the client
// until the answer comes, and the client's own counts then show whether anything changed. Where a
// test needs a special world, it writes it through e2e.server().run, mostly before logIn() so that
// the login already starts from it. After refusals the tests run a few more frames before they
// compare, which gives a late change time to show itself.
class DevServerRules : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // server.
    void SetUp() override { ASSERT_TRUE(e2e.started()); }
    // Logs in and waits for the login's troops and captains; then records the refusals.
    void logIn() {
        ASSERT_TRUE(e2e.logInDirect("rules"));
        // The tests read troop counts and captains right after logIn() as their starting values.
        // Without this wait they could take a zero from a login still arriving and compare
        // everything later against it.
        ASSERT_TRUE(e2e.runUntil(
            [] { return Hero_GetTotalCount() == 2 && troopInfo()->GetCityTroopsNumByType(1) > 0; },
            300));
        // Defined after the login, so acks that belong to the login are not recorded. The name has
        // to match the one registered for COMMON_ACK below, since that is how the client finds the
        // handler.
        script::Registry::instance().define<qorex::calls::PacketHandler>(
            "Test_OnCommonAck", [this](const std::string& body) {
                // The partial parse also accepts a message that lacks required fields, so an
                // incomplete ack is still recorded. The code is not looked at here: any ack goes
                // into the list, and the tests compare the code themselves.
                protocol::CommonAckInfo ack;
                if (ack.ParsePartialFromString(body)) acks.push_back(ack);
            });
        qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(COMMON_ACK,
                                                                        "Test_OnCommonAck");
    }
    // The code of the next refusal of `api`, or -1 when none comes.
    int refusal(int api) {
        // Marks where the new acks begin. Call this right after sending, before any frames run: an
        // ack that was recorded earlier lies below the mark and would be missed, ending in -1.
        const size_t seen = acks.size();
        const bool came = e2e.runUntil(
            [&] {
                // Acks for other requests may arrive in between. They are passed over and stay in
                // the list, so only one whose api matches ends the wait.
                for (size_t i = seen; i < acks.size(); ++i)
                    if (acks[i].api() == api) return true;
                return false;
            },
            300);
        // Leaves refusedWith untouched, so after a -1 it still holds the text of an earlier
        // refusal.
        if (!came) return -1;
        // Takes the first match past the mark, so if two acks for the same api came in one wait,
        // the earlier one gives both the code and the text.
        for (size_t i = seen; i < acks.size(); ++i) {
            if (acks[i].api() != api) continue;
            refusedWith = acks[i].msg();
            return acks[i].code();
        }
        return -1;
    }
    // Sends the order and waits for nothing; the caller reads the outcome through refusal() or the
    // progress list.
    void train(int troop, int count) {
        protocol::TroopTrainInfo req;
        protocol::ProArmyInfo* t = req.add_troops();
        t->set_armytype(troop);
        t->set_armycount(count);
        Packet_Full(TROOP_TRAIN_REQ, req);
    }
    // Orders catapults to the food tile as an occupying march. The captain is always written, so
    // hero 0 goes out as an order without one. Tests that need another target, kind or soldier
    // count of zero build their own order.
    void march(int hero, int count, int srcX = 200, int srcY = 180) {
        protocol::MarchReqInfo order;
        order.set_srcx(srcX);
        order.set_srcy(srcY);
        order.set_dstx(kFoodX);
        order.set_dsty(kFoodY);
        order.set_marchtype(MARCH_OCCUPY);
        order.set_heroid(hero);
        protocol::ProArmyInfo* t = order.add_troops();
        t->set_armytype(kCatapult);
        t->set_armycount(count);
        Packet_Full(MARCH_REQ, order);
    }
    // Counts the marches the client shows, which is what the server has announced to it and not
    // the server's own record.
    static int marches() {
        return qorex::CProgManager::GetInstance()->GetProgDataCount(enProgType_March);
    }

    EndToEnd e2e;
    // In order of arrival and not cleared between requests; refusal() tells old from new by the
    // length it saw on entry.
    std::vector<protocol::CommonAckInfo> acks;
    std::string refusedWith;  // the text key of the last refusal `refusal` found
};

// Three orders fail on three different rules, and afterwards both sides are checked: the client
// for anything announced, the server for anything taken without notice.
TEST_F(DevServerRules, TrainingChecksItsBuildingItsBatchAndItsPrice) {
    logIn();
    // Read before the server's stock is changed, because the comparison at the end is with what
    // the client showed from the start.
    const int64_t food = CommUIFunc_GetResNumByResType(RES_FOOD);
    train(kCatapult, 10);  // no siege workshop
    EXPECT_EQ(refusal(TROOP_TRAIN_REQ), 1);
    train(kArcher, 61);  // one more than the range trains at once
    EXPECT_EQ(refusal(TROOP_TRAIN_REQ), 1);
    // Written straight into the player's record, so the client hears nothing of it and goes on
    // showing the old amount. That makes the server's own check of the price the one under test.
    e2e.server().run(
        [&] { (*e2e.server().world().player(kSeededPlayer))["resources"]["1"] = 100; });
    train(kArcher, 10);  // 500 food, 100 held: the food box
    EXPECT_EQ(refusal(TROOP_TRAIN_REQ), 22);
    e2e.runFrames(5);
    EXPECT_EQ(CommUIFunc_GetResNumByResType(RES_FOOD), food);  // nothing was announced taken
    EXPECT_EQ(qorex::CProgManager::GetInstance()->GetProgDataCount(enProgType_Troops), 0);
    // The price has more than one part. Finding resource 2 still at 50000 shows that nothing was
    // deducted before the food was found short.
    e2e.server().run([&] {
        const nlohmann::json& p = *e2e.server().world().player(kSeededPlayer);
        EXPECT_EQ(p["resources"]["1"].get<int64_t>(), 100);
        EXPECT_EQ(p["resources"]["2"].get<int64_t>(), 50000);
    });
}

// The first march is accepted and sets the scene: it takes captain 1 and ten catapults out of the
// city, and the refusals after it depend on both being away.
TEST_F(DevServerRules, AMarchNeedsItsSoldiersACaptainInTheCityAndTheCityAsSource) {
    logIn();
    const int64_t catapults = troopInfo()->GetCityTroopsNumByType(kCatapult);
    march(1, 10);
    ASSERT_TRUE(e2e.runUntil([] { return marches() == 1; }, 300));
    // The march and the new troop count are waited for one after the other, so the test does not
    // depend on which reaches the client first.
    ASSERT_TRUE(e2e.runUntil(
        [&] { return troopInfo()->GetCityTroopsNumByType(kCatapult) == catapults - 10; }, 300));
    EXPECT_EQ(Hero_GetHeroByID(1)->status(), HERO_MARCH);

    march(1, 10);  // the captain is on his way
    EXPECT_EQ(refusal(MARCH_REQ), 1);
    march(0, 10);  // no captain
    EXPECT_EQ(refusal(MARCH_REQ), 1);
    // Asks for the full count read at the start. With 200 catapults seeded and 10 on the road, the
    // city has 190, so the order is 10 too many although the player owns that many.
    march(2, static_cast<int>(catapults));  // more than the city still has
    EXPECT_EQ(refusal(MARCH_REQ), 1);
    march(2, 10, 150, 150);  // from a tile the player does not hold
    EXPECT_EQ(refusal(MARCH_REQ), 1);
    e2e.runFrames(5);
    // The one march is the accepted one, so four refused orders added none, took no soldiers and
    // left captain 2 at home.
    EXPECT_EQ(marches(), 1);
    EXPECT_EQ(troopInfo()->GetCityTroopsNumByType(kCatapult), catapults - 10);
    EXPECT_EQ(Hero_GetHeroByID(2)->status(), HERO_IN_CITY);
}

TEST_F(DevServerRules, AMarchGoesOnlyWhereAndAsTheClientCouldSendIt) {
    // The assignment replaces the player's whole bonus entry. The id becomes a string because it
    // is a key of a JSON object.
    e2e.server().run([&] {  // captain 1 leads 1000 × 0.1 soldiers
        e2e.server().world().doc("bonus")["players"][std::to_string(kSeededPlayer)] = {
            {"MaxArmyCountPercent", 0.1}};
    });
    logIn();
    struct Case {
        int type, x, y, hero, soldiers;
        const char* why;
    };
    // Each row spoils one thing in an order that would otherwise go. The map's columns run from 0
    // to 511, so 512 is the first value outside, and the negative pair tests the other end.
    const Case cases[] = {
        {MARCH_OCCUPY, kFoodX, kFoodY, 1, 101, "one soldier over the captain's maximum"},
        {MARCH_OCCUPY, kFoodX, kFoodY, 1, 320, "320 against 100"},
        {MARCH_OCCUPY, 3000, 3000, 1, 10, "off the map"},
        {MARCH_OCCUPY, -40, -40, 1, 10, "below it"},
        {MARCH_OCCUPY, 512, 0, 1, 10, "one past its side"},
        {99, kFoodX, kFoodY, 1, 10, "a kind no one sends"},
        {MARCH_RALLY, kFoodX, kFoodY, 1, 10, "a rally is asked for on its own"},
        {MARCH_OCCUPY, 200, 180, 1, 10, "onto the player's own city"},
        {MARCH_SCOUT, kFoodX, kFoodY, 0, 10, "a scout with soldiers"},
    };
    const int64_t catapults = troopInfo()->GetCityTroopsNumByType(kCatapult);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Built by hand because march() fixes the target and the kind, the two things these rows
        // vary most.
        protocol::MarchReqInfo order;
        order.set_srcx(200);
        order.set_srcy(180);
        order.set_dstx(c.x);
        order.set_dsty(c.y);
        order.set_marchtype(c.type);
        order.set_heroid(c.hero);
        protocol::ProArmyInfo* t = order.add_troops();
        t->set_armytype(kCatapult);
        t->set_armycount(c.soldiers);
        Packet_Full(MARCH_REQ, order);
        EXPECT_EQ(refusal(MARCH_REQ), 1);
    }
    e2e.runFrames(5);
    // Checked once after all rows: had a single one slipped through, a march, a smaller troop
    // count or a departed captain would show here.
    EXPECT_EQ(marches(), 0);
    EXPECT_EQ(troopInfo()->GetCityTroopsNumByType(kCatapult), catapults);
    EXPECT_EQ(Hero_GetHeroByID(1)->status(), HERO_IN_CITY);
    // 1000 × 0.1 gives 100, and the limit is inclusive: 101 was refused above and 100 goes. It
    // also shows that the refusals came from the faults in the rows and not from a city unable to
    // march.
    march(1, 100);  // the maximum itself goes
    ASSERT_TRUE(e2e.runUntil([] { return marches() == 1; }, 300));
}

// Tells the soldiers standing in the city from those the player owns in all; a dismissal may draw
// on the first number only.
TEST_F(DevServerRules, OnlySoldiersInTheCityAreDismissed) {
    logIn();
    const int64_t catapults = troopInfo()->GetCityTroopsNumByType(kCatapult);
    march(1, 10);
    ASSERT_TRUE(e2e.runUntil(
        [&] { return troopInfo()->GetCityTroopsNumByType(kCatapult) == catapults - 10; }, 300));
    protocol::DismissTroopInfo dismiss;
    dismiss.set_dismisstype(1);  // from the city
    dismiss.mutable_troop()->set_armytype(kCatapult);
    // With 200 owned and 10 marching this asks for 200 while 190 are at home. The order is refused
    // as a whole and not cut down to what is there, as the unchanged total below shows.
    dismiss.mutable_troop()->set_armycount(static_cast<int>(catapults));  // ten are marching
    Packet_Full(DISMISS_TROOP_REQ, dismiss);
    EXPECT_EQ(refusal(DISMISS_TROOP_REQ), 1);
    e2e.runFrames(5);
    // The total includes soldiers on the road, so it equals the starting count although ten have
    // left the city.
    EXPECT_EQ(troopInfo()->GetTotlalTroopsNumByType(kCatapult), catapults);
    // The same message is sent again with only the count changed, so the number alone decides
    // between refusal and success.
    dismiss.mutable_troop()->set_armycount(static_cast<int>(catapults - 10));
    Packet_Full(DISMISS_TROOP_REQ, dismiss);
    // The ten that remain are the marching ones, untouched by emptying the city.
    ASSERT_TRUE(
        e2e.runUntil([] { return troopInfo()->GetTotlalTroopsNumByType(kCatapult) == 10; }, 300));
    EXPECT_EQ(troopInfo()->GetCityTroopsNumByType(kCatapult), 0);
}

// With room for a single march, the second is sent under the other captain and with soldiers to
// spare, so the limit is the only rule it breaks.
TEST_F(DevServerRules, TheMarchMaximumHolds) {
    e2e.server().run([&] {
        e2e.server().world().doc("bonus")["players"][std::to_string(kSeededPlayer)] = {
            {"MaxMapTroopCount", 1}};
    });
    logIn();
    march(1, 10);
    ASSERT_TRUE(e2e.runUntil([] { return marches() == 1; }, 300));
    march(2, 10);
    EXPECT_EQ(refusal(MARCH_REQ), 1);
    e2e.runFrames(5);
    EXPECT_EQ(marches(), 1);
    // The client holds the same limit, so its own pages and the server's refusal rest on one
    // number.
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetIntParam("MaxMapTroopCount"), 1);
}

// The second build is tried three ways against one running build: on time, instant without
// diamonds, and instant with them. The refusals carry different codes, 1 for the busy queue and 21
// for the missing diamond.
TEST_F(DevServerRules, WhileABuildRunsANewOneIsInstantForADiamondAndRefusedWithout) {
    logIn();
    protocol::BuildingUpgradeInfo upgrade;
    upgrade.set_id(4);  // the barracks, on time
    Packet_Full(BUILDING_UPGRADE_REQ, upgrade);
    // The later orders mean something only while a build is running, so the test waits until its
    // progress is there.
    ASSERT_TRUE(e2e.runUntil(
        [] { return qorex::CProgManager::GetInstance()->GetProgDataCount(enProgType_Build) == 1; },
        300));
    // Sets the stock on the server alone, without a message to the client, so the client may show
    // another number in the meantime.
    auto diamonds = [&](int64_t set) {
        e2e.server().run(
            [&] { (*e2e.server().world().player(kSeededPlayer))["resources"]["6"] = set; });
    };
    auto build = [](int pos, bool instant) {
        protocol::BuildReqInfo req;
        req.set_buildtype(MainCity_Type_Granary);
        req.set_pos(pos);
        req.set_instant(instant);
        Packet_Full(BUILD_REQ, req);
    };
    build(7, false);  // one build at a time
    EXPECT_EQ(refusal(BUILD_REQ), 1);
    diamonds(0);
    build(7, true);
    EXPECT_EQ(refusal(BUILD_REQ), 21);
    // Slot 7 must still be empty here, or the wait for a building on it further down would be met
    // by the wrong order.
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetBuildingInfoByPosId(7), nullptr);
    diamonds(5);
    build(7, true);
    ASSERT_TRUE(e2e.runUntil(
        [] { return qorex::CAccountData::GetInstance()->GetBuildingInfoByPosId(7) != nullptr; },
        300));
    // Five were held and four are left: the instant build cost one diamond. Read on the server
    // because the stock was set there behind the client's back.
    e2e.server().run([&] {
        EXPECT_EQ((*e2e.server().world().player(kSeededPlayer))["resources"]["6"].get<int64_t>(),
                  4);
    });
}

// An auto speed-up with items spends only the speed-ups the page offers for the progress: on an
// 18-minute build (13 past the free time) the common 1-minute one, never the dock's 1-minute
// speed-ups that no page lists; with only those left it is refused and nothing is spent.
TEST_F(DevServerRules, AnAutoSpeedUpSpendsOnlyTheItemsThePageOffersForItsProgress) {
    constexpr int kCommonMinute = 58, kDockMinute = 201, kAgora = 1;
    e2e.setBuildingLevel(MainCity_Type_Senate, 6);
    // Replaces whatever items the player had, so the two kinds of speed-up counted here are the
    // whole stock the order can draw on.
    e2e.server().run([&] {
        e2e.server().world().doc("items")["players"][std::to_string(kSeededPlayer)]["items"] = {
            {std::to_string(kCommonMinute), 1}, {std::to_string(kDockMinute), 3}};
    });
    logIn();
    // Waits for the items to reach the client. Without it a count of zero common speed-ups could
    // mean "not arrived yet" instead of "spent".
    ASSERT_TRUE(e2e.runUntil([] { return Util_GetItemCount(kDockMinute) == 3; }, 300));
    protocol::BuildingUpgradeInfo upgrade;
    upgrade.set_id(kAgora);  // level 5 to 6: 1080 s
    Packet_Full(BUILDING_UPGRADE_REQ, upgrade);
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    ASSERT_TRUE(e2e.runUntil([&] { return progs->GetProgDataCount(enProgType_Build) == 1; }, 300));
    // Reads the end afresh at each call, because a speed-up moves it and the waits below have to
    // see the new value.
    const auto endOfBuild = [&] {
        return progs->GetProgDataByTypeIndex(enProgType_Build, 0)
            ->GetSubParam()
            ->GetInt64("ProgEnd");
    };
    // Taken before the first order and kept, so both orders are measured against the same end.
    const int64_t before = endOfBuild();
    protocol::AutoSpeedUp withItems;
    withItems.set_speeduptype(enProgType_Build);
    withItems.set_id(kAgora);
    withItems.set_optype(0);
    Packet_Full(AUTO_SPEEDUP_REQ, withItems);
    ASSERT_TRUE(e2e.runUntil([] { return Util_GetItemCount(kCommonMinute) == 0; }, 300));
    // One minute is 60'000 ms. Had the three dock items been spent as well, the end would have
    // moved by four minutes, 240'000 ms.
    ASSERT_TRUE(e2e.runUntil([&] { return endOfBuild() == before - 60'000; }, 300));
    EXPECT_EQ(Util_GetItemCount(kDockMinute), 3);

    // The identical order again, now with three dock speed-ups as the only items. The refusal
    // shows that the first order did not leave them merely because one item was enough.
    Packet_Full(AUTO_SPEEDUP_REQ, withItems);
    EXPECT_EQ(refusal(AUTO_SPEEDUP_REQ), 1);
    EXPECT_EQ(refusedWith, "LC_ALERT_not_have_itemtype");
    e2e.runFrames(5);
    EXPECT_EQ(Util_GetItemCount(kDockMinute), 3);
    EXPECT_EQ(endOfBuild(), before - 60'000);
}

// A slot has to exist in the layout, belong to the building's kind and be free. The rows break
// these one or more at a time, and the last order meets all three.
TEST_F(DevServerRules, ABuildStandsOnlyOnAFreeLayoutSlotOfItsOwnKind) {
    logIn();
    struct Case {
        int type, pos;
        const char* why;
    };
    const Case cases[] = {
        {MainCity_Type_Senate, 60, "a second senate on a slot the layout lacks"},
        {MainCity_Type_Senate, 11, "the senate's own slot, taken"},
        {MainCity_Type_Granary, 99999, "far past the layout"},
        {MainCity_Type_Granary, -5, "below it"},
        {MainCity_Type_Granary, 8, "a free slot of another kind"},
        {MainCity_Type_Granary, 1, "a taken slot of another kind"},
    };
    // Asked again after the refusals, so a building placed on any slot is noticed, whichever row
    // caused it.
    auto building = [] { return qorex::CAccountData::GetInstance()->GetBuildingCount(); };
    const int standing = building();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        protocol::BuildReqInfo req;
        req.set_buildtype(c.type);
        req.set_pos(c.pos);
        req.set_instant(false);
        Packet_Full(BUILD_REQ, req);
        EXPECT_EQ(refusal(BUILD_REQ), 1);
    }
    e2e.runFrames(5);
    EXPECT_EQ(building(), standing);
    // A build on time would first show as progress, so an unchanged number of buildings alone
    // would not prove that nothing had begun.
    EXPECT_EQ(qorex::CProgManager::GetInstance()->GetProgDataCount(enProgType_Build), 0);
    // The granary is accepted on slot 7, so the refusals above were about the slots and not about
    // the granary.
    protocol::BuildReqInfo granary;  // the granary's own free slot
    granary.set_buildtype(MainCity_Type_Granary);
    granary.set_pos(7);
    Packet_Full(BUILD_REQ, granary);
    ASSERT_TRUE(e2e.runUntil(
        [] { return qorex::CAccountData::GetInstance()->GetBuildingInfoByPosId(7) != nullptr; },
        300));
}

// A rally order of the seeded player, captain `hero` leading `soldiers` catapults.
protocol::RallyReqInfo rulesRally(int type, int x, int y, int seconds, int hero, int soldiers) {
    // Builds the order without sending it, so it can go out from the player or from a PeerClient.
    // An army entry is added even for 0 soldiers, which is how the row with a captain and no
    // soldiers comes about.
    protocol::RallyReqInfo rally;
    rally.set_type(type);
    rally.set_preparetime(seconds);
    rally.mutable_targetpos()->set_xpos(x);
    rally.mutable_targetpos()->set_ypos(y);
    rally.set_heroid(hero);
    protocol::ProArmyInfo* own = rally.add_armylist();
    own->set_armytype(kCatapult);
    own->set_armycount(soldiers);
    return rally;
}

// Beyond the code, each row checks the text key, because nearly all rules answer with code 1 and
// only the text tells which one stopped the order.
TEST_F(DevServerRules, ARallyIsCheckedAsAMarchIsAndGoesOnlyAsItsPageCouldSendIt) {
    e2e.server().run([&] {  // captain 1 leads 100; the page's choices are 2 minutes shorter
        e2e.server().world().doc("bonus")["players"][std::to_string(kSeededPlayer)] = {
            {"MaxArmyCountPercent", 0.1}, {"RallyTime", 120}};
    });
    logIn();
    struct Case {
        int type, x, y, seconds, hero, soldiers;
        const char* text;
        const char* why;
    };
    constexpr int kCity = RALLY_TYPE_CITY;
    // With the bonus of 120 s the five-minute choice becomes 180, the time most rows use; 300
    // itself is then no longer on offer. 2'000'000'000 still fits a 32-bit int as seconds, but not
    // once turned into milliseconds. Rows that name the wrong kind use real places, such as the
    // rebel at (195, 183) sent as a city.
    const Case cases[] = {
        {kCity, 190, 190, 180, 1, 0, "LC_COMMON_No_Troop", "a captain and no soldiers"},
        {kCity, 190, 190, 300, 1, 10, "LC_ALERT_rally_time_unoffered",
         "the time without the bonus"},
        {kCity, 190, 190, 2'000'000'000, 1, 10, "LC_ALERT_rally_time_unoffered", "63 years"},
        {kCity, 190, 190, 0, 1, 10, "LC_ALERT_rally_time_unoffered", "at once"},
        {kCity, 190, 190, -180, 1, 10, "LC_ALERT_rally_time_unoffered", "in the past"},
        {kCity, 5000, 5000, 180, 1, 10, "LC_ALERT_march_unreachable", "off the map"},
        {kCity, -1, 3, 180, 1, 10, "LC_ALERT_march_unreachable", "below it"},
        {kCity, 200, 180, 180, 1, 10, "LC_ALERT_march_unreachable", "the player's own city"},
        {kCity, kKleonX, kKleonY, 180, 1, 10, "LC_ALERT_rally_own_side", "an ally's city"},
        {RALLY_TYPE_MONUMENT, 511, 511, 180, 1, 10, "LC_ALERT_rally_own_side",
         "the royal city the alliance holds"},
        {RALLY_TYPE_REBEL, 190, 190, 180, 1, 10, "LC_ALERT_rally_target_invalid",
         "a city named a rebel"},
        {kCity, 195, 183, 180, 1, 10, "LC_ALERT_rally_target_invalid", "a rebel named a city"},
        {99, 190, 190, 180, 1, 10, "LC_ALERT_rally_target_invalid", "a kind no page sends"},
        {kCity, 230, 200, 180, 1, 10, "LC_ALERT_rally_target_invalid", "empty land"},
        {RALLY_TYPE_RES, kFoodX, kFoodY, 180, 1, 10, "LC_ALERT_rally_target_invalid",
         "a resource tile no one gathers on"},
        {kCity, 190, 190, 180, 1, 101, "LC_ALERT_march_too_many", "over the captain's maximum"},
        {kCity, 190, 190, 180, 0, 10, "LC_ALERT_Not_enough_captain", "no captain"},
    };
    const int64_t catapults = troopInfo()->GetCityTroopsNumByType(kCatapult);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Packet_Full(RALLY_REQ, rulesRally(c.type, c.x, c.y, c.seconds, c.hero, c.soldiers));
        EXPECT_EQ(refusal(RALLY_REQ), 1);
        EXPECT_EQ(refusedWith, c.text);
    }
    e2e.runFrames(5);
    // No group was formed, no soldiers were taken and the captain is free, so the valid rally
    // below starts from an untouched city.
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetMapGroupInfoLen(), 0);
    EXPECT_EQ(troopInfo()->GetCityTroopsNumByType(kCatapult), catapults);
    EXPECT_EQ(Hero_GetHeroByID(1)->status(), HERO_IN_CITY);

    // Each of the page's choices less the bonus goes; one rally at a time, which its leader
    // does not join.
    Packet_Full(RALLY_REQ, rulesRally(kCity, 190, 190, 28'680, 1, 100));
    // The wait matters because the next two refusals are about a rally that already stands. 28'680
    // s is eight hours, 28'800 s, less the bonus of 120, and 100 soldiers is the captain's exact
    // maximum.
    ASSERT_TRUE(e2e.runUntil(
        [] { return qorex::CAccountData::GetInstance()->GetMapGroupInfoLen() == 1; }, 300));
    // Captain 2 and other soldiers are free and the target differs, so the rally already led is
    // the reason for the refusal.
    Packet_Full(RALLY_REQ, rulesRally(RALLY_TYPE_TEMPLE, 210, 175, 180, 2, 10));
    EXPECT_EQ(refusal(RALLY_REQ), 1);
    EXPECT_EQ(refusedWith, "LC_ALERT_rally_led");
    protocol::RallyReinforceInfo join;
    // Names the player as leader, which makes this a join of the player's own rally.
    join.set_attackeruserid(kSeededPlayer);
    join.set_heroid(2);
    protocol::ProArmyInfo* more = join.add_armylist();
    more->set_armytype(kCatapult);
    more->set_armycount(10);
    Packet_Full(RALLY_REINFORCE_REQ, join);
    EXPECT_EQ(refusal(RALLY_REINFORCE_REQ), 1);
    EXPECT_EQ(refusedWith, "LC_ALERT_rally_joined");
    e2e.runFrames(5);
    // Only the first rally's 100 are gone; the refused rally and the refused join took nothing.
    EXPECT_EQ(troopInfo()->GetCityTroopsNumByType(kCatapult), catapults - 100);
    EXPECT_EQ(Hero_GetHeroByID(2)->status(), HERO_IN_CITY);
}

// Checks the shared limit from both sides: a waiting rally blocks a march, and a march blocks a
// rally. No rally bonus is set here, so 300 s is an offered time.
TEST_F(DevServerRules, ARallysGroupHoldsAMarchSlot) {
    e2e.server().run([&] {
        e2e.server().world().doc("bonus")["players"][std::to_string(kSeededPlayer)] = {
            {"MaxMapTroopCount", 1}};
    });
    logIn();
    Packet_Full(RALLY_REQ, rulesRally(RALLY_TYPE_CITY, 190, 190, 300, 1, 10));
    ASSERT_TRUE(e2e.runUntil(
        [] { return qorex::CAccountData::GetInstance()->GetMapGroupInfoLen() == 1; }, 300));
    // The group is still gathering and marches() does not count it, yet it uses the single slot.
    march(2, 10);
    EXPECT_EQ(refusal(MARCH_REQ), 1);
    EXPECT_EQ(refusedWith, "LC_ALERT_march_limit");
    // Calling the rally off has to free the slot, or the march after it would meet the same
    // refusal.
    Packet_Cmd(RALLY_CANCEL_REQ);
    ASSERT_TRUE(e2e.runUntil(
        [] { return qorex::CAccountData::GetInstance()->GetMapGroupInfoLen() == 0; }, 300));
    march(2, 10);
    ASSERT_TRUE(e2e.runUntil([] { return marches() == 1; }, 300));
    // The same order that was accepted at the start is refused now, because the march holds the
    // slot.
    Packet_Full(RALLY_REQ, rulesRally(RALLY_TYPE_CITY, 190, 190, 300, 1, 10));
    EXPECT_EQ(refusal(RALLY_REQ), 1);
    EXPECT_EQ(refusedWith, "LC_ALERT_march_limit");
}

// The senate of 4 opens the actions on a level-1 rebel (204, 186) and not on the level-3 one
// (195, 183), which needs 5: a march, a scout or a rally on that one is refused with the box's
// text and nothing leaves the city; the march on the other goes.
TEST_F(DevServerRules, ARebelAboveTheSenatesGateIsNeitherAttackedScoutedNorRallied) {
    logIn();
    const int64_t catapults = troopInfo()->GetCityTroopsNumByType(kCatapult);
    const auto order = [](int type, int x, int y) {
        protocol::MarchReqInfo m;
        m.set_srcx(200);
        m.set_srcy(180);
        m.set_dstx(x);
        m.set_dsty(y);
        m.set_marchtype(type);
        // A scout goes without captain or soldiers. With soldiers it would break another rule, and
        // the refusal would say nothing about the senate.
        if (type != MARCH_SCOUT) {
            m.set_heroid(1);
            protocol::ProArmyInfo* t = m.add_troops();
            t->set_armytype(kCatapult);
            t->set_armycount(10);
        }
        return m;
    };
    Packet_Full(MARCH_REQ, order(MARCH_OCCUPY, 195, 183));
    EXPECT_EQ(refusal(MARCH_REQ), 1);
    EXPECT_EQ(refusedWith, "LC_ALERT_monster_senate_low");
    Packet_Full(MARCH_REQ, order(MARCH_SCOUT, 195, 183));
    EXPECT_EQ(refusal(MARCH_REQ), 1);
    EXPECT_EQ(refusedWith, "LC_ALERT_monster_senate_low");
    // The rally gets the same text as the march and the scout, so the gate answers alike whichever
    // way the rebel is approached.
    Packet_Full(RALLY_REQ, rulesRally(RALLY_TYPE_REBEL, 195, 183, 300, 1, 10));
    EXPECT_EQ(refusal(RALLY_REQ), 1);
    EXPECT_EQ(refusedWith, "LC_ALERT_monster_senate_low");
    e2e.runFrames(5);
    EXPECT_EQ(marches(), 0);
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetMapGroupInfoLen(), 0);
    EXPECT_EQ(troopInfo()->GetCityTroopsNumByType(kCatapult), catapults);
    EXPECT_EQ(Hero_GetHeroByID(1)->status(), HERO_IN_CITY);

    // The same order to a weaker rebel goes, which shows that the level of the target made the
    // difference.
    Packet_Full(MARCH_REQ, order(MARCH_OCCUPY, 204, 186));  // the level-1 rebel
    ASSERT_TRUE(e2e.runUntil([] { return marches() == 1; }, 300));
    EXPECT_EQ(troopInfo()->GetCityTroopsNumByType(kCatapult), catapults - 10);
}

// Monsters hold the temple nobody owns (210, 175), a level-2 guard that a senate of 3 opens: with
// a senate of 2 a march or a rally on it is refused, and so is a join of an ally's rally on the
// level-3 rebel (195, 183) that the ally's senate of 5 may lead; nothing leaves the city.
TEST_F(DevServerRules, AMonsterTempleAndAJoinOnARebelWaitForTheSenatesGate) {
    // One level below what the temple's guard asks for, so the refusals stand right at the limit.
    e2e.setBuildingLevel(MainCity_Type_Senate, 2);
    logIn();
    const int64_t catapults = troopInfo()->GetCityTroopsNumByType(kCatapult);
    protocol::MarchReqInfo attack;
    attack.set_srcx(200);
    attack.set_srcy(180);
    attack.set_dstx(210);
    attack.set_dsty(175);
    attack.set_marchtype(MARCH_OCCUPY);
    attack.set_heroid(1);
    protocol::ProArmyInfo* t = attack.add_troops();
    t->set_armytype(kCatapult);
    t->set_armycount(10);
    Packet_Full(MARCH_REQ, attack);
    EXPECT_EQ(refusal(MARCH_REQ), 1);
    EXPECT_EQ(refusedWith, "LC_ALERT_monster_senate_low");
    Packet_Full(RALLY_REQ, rulesRally(RALLY_TYPE_TEMPLE, 210, 175, 300, 1, 10));
    EXPECT_EQ(refusal(RALLY_REQ), 1);
    EXPECT_EQ(refusedWith, "LC_ALERT_monster_senate_low");

    PeerClient leader(e2e.server());
    ASSERT_TRUE(leader.logIn("rebel-rally-leader"));
    ASSERT_TRUE(leader.joinAlliance(7));
    // Needs the leader's user id, so it comes after the leader's login. Without the id the call
    // sets the seeded player's building, as at the top of this test.
    e2e.setBuildingLevel(MainCity_Type_Senate, 5, leader.userId());
    protocol::RallyReqInfo rally = rulesRally(RALLY_TYPE_REBEL, 195, 183, 300, 1, 30);
    leader.send(RALLY_REQ, rally);
    // The leader's map notice shows that the rally was accepted. If it does not come, the text of
    // the last ack is printed to tell why.
    ASSERT_TRUE(leader.waitFor(USER_MAP_NTF))
        << leader.last<protocol::CommonAckInfo>(COMMON_ACK).msg();
    protocol::RallyReinforceInfo join;
    join.set_attackeruserid(leader.userId());
    join.set_heroid(2);
    protocol::ProArmyInfo* sent = join.add_armylist();
    sent->set_armytype(kCatapult);
    sent->set_armycount(20);
    Packet_Full(RALLY_REINFORCE_REQ, join);
    // The leader meets the gate and the joining player does not: a senate of 2 is measured against
    // the 5 the rebel needs. An ally's rally is no way round the player's own level.
    EXPECT_EQ(refusal(RALLY_REINFORCE_REQ), 1);
    EXPECT_EQ(refusedWith, "LC_ALERT_monster_senate_low");
    e2e.runFrames(5);
    EXPECT_EQ(marches(), 0);
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetMapGroupInfoLen(), 0);
    EXPECT_EQ(troopInfo()->GetCityTroopsNumByType(kCatapult), catapults);
    EXPECT_EQ(Hero_GetHeroByID(2)->status(), HERO_IN_CITY);
}

// A guest of no alliance gathers on the food tile with 20 catapults; the player's 100 that come to
// gather there fight them first, win, and stay: the guest's group marches home, and both get the
// battle report.
TEST_F(DevServerRules, AGatheringMarchWhereAnotherSideGathersFightsTheGatherersFirst) {
    logIn();
    PeerClient other(e2e.server());
    ASSERT_TRUE(other.logIn("foreign-gatherer"));
    protocol::MarchReqInfo order;
    // The guest's city is wherever the server placed it, so the source is asked for and not
    // written as a number.
    order.set_srcx(other.city().first);
    order.set_srcy(other.city().second);
    order.set_dstx(kFoodX);
    order.set_dsty(kFoodY);
    order.set_marchtype(MARCH_OCCUPY);
    order.set_heroid(1);
    protocol::ProArmyInfo* t = order.add_troops();
    t->set_armytype(kCatapult);
    t->set_armycount(20);
    other.send(MARCH_REQ, order);
    ASSERT_TRUE(other.waitFor(MARCH_NTF));
    // An hour, in milliseconds, brings the guest to the tile from its city, while its group still
    // stands there gathering.
    e2e.server().advanceClock(3'600'000);
    ASSERT_TRUE(other.waitFor(MARCH_COMPLETE_NTF));
    ASSERT_TRUE(other.waitFor(USER_MAP_NTF));
    ASSERT_EQ(other.last<protocol::UserMapInfo>(USER_MAP_NTF).groups_size(), 1);
    // Drops the notices of the guest's own arrival. Otherwise the waits at the end would be met by
    // these and not by the news of the defeat.
    other.clearReceived();

    const int64_t catapults = troopInfo()->GetCityTroopsNumByType(kCatapult);
    const int reports = Mail_GetMailInfo()->GetMailLenByType(COMBAT_REPORT);
    march(1, 100);
    ASSERT_TRUE(e2e.runUntil([] { return marches() == 1; }, 300));
    // One minute is enough for the short way from the city to the tile.
    e2e.server().advanceClock(60'000);
    ASSERT_TRUE(e2e.runUntil(
        [] {
            // Both halves are needed: the march has ended and a group stands on the map. A lost
            // fight or a march turned back would not leave a group there.
            return marches() == 0 && qorex::CAccountData::GetInstance()->GetMapGroupInfoLen() == 1;
        },
        300));
    ASSERT_TRUE(e2e.runUntil(
        [&] { return Mail_GetMailInfo()->GetMailLenByType(COMBAT_REPORT) == reports + 1; }, 300));
    // The winner loses 40 % times 20 over 100: 8 of the 100, half of them wounded.
    const qorex::CQXBaseData* group = qorex::CAccountData::GetInstance()->GetMapGroupInfoByIndex(0);
    // The loss is 40 % × 20 / 100, which is 8 % of the 100, so 92 stay on the tile.
    EXPECT_EQ(group->GetSubParam()->GetInt64("TotalCount"), 92);
    // The city's count has not risen, so neither the 92 nor the wounded are counted as soldiers in
    // the city.
    EXPECT_EQ(troopInfo()->GetCityTroopsNumByType(kCatapult), catapults - 100);
    // The beaten gatherers go home, their tile left.
    ASSERT_TRUE(other.waitFor(MARCH_NTF));
    EXPECT_EQ(other.last<protocol::MarchNtfInfo>(MARCH_NTF).simplemarch().marchtype(),
              MARCH_OCCUPY_BACK);
    ASSERT_TRUE(other.waitFor(USER_MAP_NTF));
    EXPECT_EQ(other.last<protocol::UserMapInfo>(USER_MAP_NTF).groups_size(), 0);
    ASSERT_TRUE(other.waitFor(NEW_MAIL_NTF));
}

// Another guest of the player's alliance leads a rally of 30 soldiers on Ione's city (190, 190),
// gathering for five minutes, and the player's 20 catapults under captain 2 join it (they leave the
// city and march to the leader's, standing in the rally there when `arrive`).
void startRallyAndJoin(EndToEnd& e2e, PeerClient& leader, int64_t catapults, bool arrive = true) {
    // Uses ASSERT, which leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test when the setup fails. `catapults` is the city's count before the call; on
    // return it is 20 lower.
    ASSERT_TRUE(leader.logIn("rally-leader"));
    ASSERT_TRUE(leader.joinAlliance(7));
    protocol::RallyReqInfo rally;
    rally.set_type(RALLY_TYPE_CITY);
    rally.set_preparetime(300);
    rally.mutable_targetpos()->set_xpos(190);
    rally.mutable_targetpos()->set_ypos(190);
    rally.set_heroid(1);
    protocol::ProArmyInfo* own = rally.add_armylist();
    own->set_armytype(kCatapult);
    own->set_armycount(30);
    leader.send(RALLY_REQ, rally);
    ASSERT_TRUE(leader.waitFor(USER_MAP_NTF))
        << leader.last<protocol::CommonAckInfo>(COMMON_ACK).msg();
    protocol::RallyReinforceInfo join;
    join.set_attackeruserid(leader.userId());
    join.set_heroid(2);
    protocol::ProArmyInfo* sent = join.add_armylist();
    sent->set_armytype(kCatapult);
    sent->set_armycount(20);
    Packet_Full(RALLY_REINFORCE_REQ, join);
    ASSERT_TRUE(e2e.runUntil(
        [&] { return troopInfo()->GetCityTroopsNumByType(kCatapult) == catapults - 20; }, 300));
    // They march to the leader's city, and stand in the rally once there, before it sets out.
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    ASSERT_TRUE(e2e.runUntil([&] { return progs->GetProgDataCount(enProgType_March) == 1; }, 300));
    const qorex::CProgData* way = progs->GetProgDataByTypeIndex(enProgType_March, 0);
    // The length is worked out while the march is still listed, as its progress is gone after the
    // arrival.
    const int64_t length = way->GetProgEnd() - way->GetProgStart();
    ASSERT_GT(length, 0);
    // The rally gathers for 300 s. A longer way would bring the soldiers after it had set out, and
    // the callers' tests would no longer be about a waiting rally.
    ASSERT_LT(length, 300'000);
    // Leaves the soldiers on the road, with the march still first in the list for the caller to
    // read.
    if (!arrive) return;
    e2e.server().advanceClock(length);
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            // The march has turned into a group: the soldiers are neither on the road nor back in
            // the city but standing in the rally.
            return progs->GetProgDataCount(enProgType_March) == 0 &&
                   qorex::CAccountData::GetInstance()->GetMapGroupInfoLen() == 1;
        },
        300));
}

// Checks for the whole starting count and for captain 2, who leads every join sent with a captain
// here. One soldier lost or a captain still away makes it false.
bool homeAgain(EndToEnd& e2e, int64_t catapults) {
    return e2e.runUntil(
        [&] {
            return troopInfo()->GetCityTroopsNumByType(kCatapult) == catapults &&
                   Hero_GetHeroByID(2)->status() == HERO_IN_CITY;
        },
        300);
}

TEST_F(DevServerRules, ACalledOffRallySendsEveryonesSoldiersHome) {
    logIn();
    const int64_t catapults = troopInfo()->GetCityTroopsNumByType(kCatapult);
    PeerClient leader(e2e.server());
    ASSERT_NO_FATAL_FAILURE(startRallyAndJoin(e2e, leader, catapults));
    // The leader calls it off, not the player, so the player's soldiers come home through another
    // player's order.
    leader.send(RALLY_CANCEL_REQ);
    EXPECT_TRUE(homeAgain(e2e, catapults));
}

// A join still on its way when the rally is called off finds none at the leader's city and
// marches home.
TEST_F(DevServerRules, AJoinOnItsWayToARallyCalledOffMarchesHomeFromTheLeadersCity) {
    logIn();
    const int64_t catapults = troopInfo()->GetCityTroopsNumByType(kCatapult);
    PeerClient leader(e2e.server());
    ASSERT_NO_FATAL_FAILURE(startRallyAndJoin(e2e, leader, catapults, false));
    const qorex::CProgData* way =
        qorex::CProgManager::GetInstance()->GetProgDataByTypeIndex(enProgType_March, 0);
    // Kept as numbers before the rally is called off, because the march they are read from will be
    // replaced by the one home.
    const int64_t arrival = way->GetProgEnd(), length = arrival - way->GetProgStart();
    const int cancels = e2e.server().receivedCount(RALLY_CANCEL_REQ);
    leader.send(RALLY_CANCEL_REQ);
    // The leader's order travels over its own socket. The clock may move only after the server has
    // it, or the soldiers could arrive while the rally still stands and join it.
    ASSERT_TRUE(e2e.runUntil(
        [&] { return e2e.server().receivedCount(RALLY_CANCEL_REQ) > cancels; }, 300));
    e2e.server().advanceClock(length);
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            const qorex::CProgData* home =
                qorex::CProgManager::GetInstance()->GetProgDataByTypeIndex(enProgType_March, 0);
            // The way home is listed under the same type and index as the way out, so it is told
            // apart by its start: not before the arrival. The pointer may be null between the two.
            return home && home->GetProgStart() >= arrival;
        },
        300));
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetMapGroupInfoLen(), 0);
    // The way back takes as long as the way out.
    e2e.server().advanceClock(length);
    EXPECT_TRUE(homeAgain(e2e, catapults));
}

TEST_F(DevServerRules,
       ARallyOnItsWayIsNeitherJoinedLeftNorCalledOffAndItsSoldiersComeHomeEachToTheirCity) {
    logIn();
    const int64_t catapults = troopInfo()->GetCityTroopsNumByType(kCatapult);
    PeerClient leader(e2e.server());
    ASSERT_NO_FATAL_FAILURE(startRallyAndJoin(e2e, leader, catapults));

    // Leaving a rally the player has no troops in is refused.
    protocol::SingleUserID leave;
    // Names the player's own id as leader, and the player leads no rally here.
    leave.set_userid(kSeededPlayer);
    Packet_Full(RALLY_RECALL_GROUP_REQ, leave);
    EXPECT_EQ(refusal(RALLY_RECALL_GROUP_REQ), 1);
    EXPECT_EQ(refusedWith, "LC_ALERT_rally_not_joined");

    // It sets out: joining again and leaving it are refused, and its leader no longer calls it off.
    e2e.server().advanceClock(300'000);
    // The leader's notice marks the moment of setting out; the orders after it are refused because
    // they come later than this.
    ASSERT_TRUE(leader.waitFor(MARCH_NTF));
    const auto out = leader.last<protocol::MarchNtfInfo>(MARCH_NTF);
    // Takes the outgoing march out of the received messages, after its copy was made, so that the
    // next wait for MARCH_NTF is met by the march home.
    leader.take(MARCH_NTF);
    EXPECT_EQ(out.simplemarch().marchtype(), MARCH_RALLY);
    ASSERT_EQ(out.troops_size(), 1);
    // The leader's 30 and the player's 20 travel as a single troop entry of 50.
    EXPECT_EQ(out.troops(0).totalcount(), 50);
    protocol::RallyReinforceInfo late;
    late.set_attackeruserid(leader.userId());
    protocol::ProArmyInfo* more = late.add_armylist();
    more->set_armytype(kCatapult);
    more->set_armycount(5);
    Packet_Full(RALLY_REINFORCE_REQ, late);
    EXPECT_EQ(refusal(RALLY_REINFORCE_REQ), 1);
    leave.set_userid(leader.userId());
    Packet_Full(RALLY_RECALL_GROUP_REQ, leave);
    EXPECT_EQ(refusal(RALLY_RECALL_GROUP_REQ), 1);
    EXPECT_EQ(refusedWith, "LC_ALERT_rally_set_out");
    // Sent too late to have effect: the march goes on to its target, as the notice of its return
    // below shows.
    leader.send(RALLY_CANCEL_REQ);
    leader.pump();

    // At Ione's city, then home: each player's soldiers are back in their own city.
    const int64_t way = out.simplemarch().progend() - out.simplemarch().progstart();
    e2e.server().advanceClock(way);
    ASSERT_TRUE(leader.waitFor(MARCH_NTF));
    EXPECT_EQ(leader.last<protocol::MarchNtfInfo>(MARCH_NTF).simplemarch().marchtype(),
              MARCH_OCCUPY_BACK);
    // The way back plus a minute of margin. The player's count must be complete again, so the test
    // expects none of the 20 to be lost.
    e2e.server().advanceClock(way + 60'000);
    EXPECT_TRUE(homeAgain(e2e, catapults));
}

}  // namespace
}  // namespace polis::test
