// The watchtower of a player whom another player marches on, both on one server: the client under
// test reads its warnings on the bar's alarm, the list and the detail, while a second player over
// the real protocol attacks, scouts and rallies against its city. An attack below the player's
// threshold is not warned of, a recall takes its warning away, a scout's and a rally's warnings
// go at their arrival, and a rally is warned of from its gathering on, and again when it marches.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Server.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/tower/Tower_Enemy/TowerPages.h"
#include "game/ui/tower/Tower_Enemy/Tower_Enemy.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace polis::test {
namespace {

constexpr int kTowerMarchesBarRed = 20000;  // the bar's red watchtower button, in its right panel
constexpr int64_t kTowerMarchesThreshold = 50;
constexpr int kTowerMarchesRaiderX = 214, kTowerMarchesRaiderY = 190;

protocol::MarchReqInfo towerMarchesOrder(int type, int64_t soldiers, int hero) {
    protocol::MarchReqInfo order;
    order.set_srcx(kTowerMarchesRaiderX);
    order.set_srcy(kTowerMarchesRaiderY);
    order.set_dstx(200);  // the seeded player's city
    order.set_dsty(180);
    order.set_marchtype(type);
    if (soldiers > 0) {
        order.set_heroid(hero);
        protocol::ProArmyInfo* army = order.add_troops();
        army->set_armytype(1);
        army->set_armycount(static_cast<int>(soldiers));
    }
    return order;
}

// The peer sends the order; the id of its march as the answering MARCH_NTF names it, or 0.
int towerMarchesSend(PeerClient& peer, const protocol::MarchReqInfo& order) {
    peer.send(MARCH_REQ, order);
    for (;;) {
        if (!peer.waitFor(MARCH_NTF)) return 0;
        for (const qorex::Packet& p : peer.take(MARCH_NTF)) {
            protocol::MarchNtfInfo m;
            if (m.ParsePartialFromString(p.body) &&
                m.simplemarch().marchtype() == order.marchtype())
                return m.simplemarch().marchid();
        }
    }
}

const protocol::WarningInfo* towerMarchesWarning(int marchId) {
    for (const protocol::WarningInfo& w : Tower_Enemy_GetWarnings())
        if (w.marchid() == marchId) return &w;
    return nullptr;
}

size_t towerMarchesRows() {
    auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kTowerListPage, kTowerList));
    return list ? list->getItems().size() : 0;
}

TEST(TowerMarchesEndToEnd, EveryMarchOfAnotherPlayerOnTheCityIsWarnedOfUntilItEndsOrTurnsBack) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    // The player is warned of troops from 50 on, by a watchtower that tells all it can: the
    // sum, the arrival, the captain.
    seedBuilding(e2e.server(), MainCity_Type_Tower, 20);
    e2e.server().run([&] {
        (*e2e.server().world().player(kSeededPlayer))["WarningCnt"] = kTowerMarchesThreshold;
    });
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return !PageProbe::isOpen(kWaitingPage); }, 600));

    // A raider of an alliance of its own, who scouts.
    PeerClient raider(e2e.server());
    ASSERT_TRUE(raider.logIn("tower-raider", [&](int64_t user) {
        e2e.server().run([&] {
            nlohmann::json& p = *e2e.server().world().player(user);
            p["XPos"] = kTowerMarchesRaiderX;
            p["YPos"] = kTowerMarchesRaiderY;
            p["troops"] = nlohmann::json::array({{{"type", 1}, {"count", 1000}}});
            e2e.server().world().doc("research")["players"][std::to_string(user)]["levels"] =
                nlohmann::json{{"201", 1}};
        });
    }));
    ASSERT_GT(raider.foundAlliance("Raiders", "RAI", 1), 0);

    // An attack of 20 is below the threshold; one of 100 is warned of: the alarm, the bar's red
    // button, its row in the list and the sender in its detail.
    const int small = towerMarchesSend(raider, towerMarchesOrder(MARCH_OCCUPY, 20, 1));
    ASSERT_GT(small, 0);
    const int attack = towerMarchesSend(raider, towerMarchesOrder(MARCH_OCCUPY, 100, 2));
    ASSERT_GT(attack, 0);
    ASSERT_TRUE(e2e.runUntil(
        [&] { return towerMarchesWarning(attack) && PageProbe::isOpen(kTowerWarningPage); }, 300));
    EXPECT_EQ(towerMarchesWarning(small), nullptr);
    EXPECT_EQ(towerMarchesWarning(attack)->type(), WARNING_TYPE_BE_ATTACK);
    EXPECT_EQ(towerMarchesWarning(attack)->count(), 100);
    EXPECT_EQ(towerMarchesWarning(attack)->hero().id(), 2);
    EXPECT_EQ(towerMarchesWarning(attack)->hero().level(), 2);  // of advance level 1
    EXPECT_TRUE(Tower_Enemy_IsShowRedWarning());
    ASSERT_TRUE(
        PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kTowerMarchesBarRed}));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kTowerListPage); }, 60));
    ASSERT_EQ(towerMarchesRows(), 1u);
    ASSERT_TRUE(PageProbe::press(kTowerListPage, {kTowerList, 1, kTowerRowDetail}));
    ASSERT_TRUE(PageProbe::isOpen(kTowerDetailPage));
    EXPECT_NE(
        PageProbe::text(kTowerDetailPage, {kTowerDetailTop, kTowerDetailSender}).find("(RAI)"),
        std::string::npos);

    // The raider recalls it: the warning goes, with its detail and the alarm.
    protocol::MarchRecallInfo recall;
    recall.set_marchid(attack);
    raider.send(MARCH_RECALL_REQ, recall);
    ASSERT_TRUE(e2e.runUntil(
        [&] { return !towerMarchesWarning(attack) && !PageProbe::isOpen(kTowerWarningPage); },
        300));
    EXPECT_FALSE(Tower_Enemy_IsShowRedWarning());
    EXPECT_EQ(towerMarchesRows(), 0u);
    EXPECT_FALSE(PageProbe::isOpen(kTowerDetailPage));

    // A scout, of no soldiers, is warned of whatever the threshold, until it arrives.
    const int scout = towerMarchesSend(raider, towerMarchesOrder(MARCH_SCOUT, 0, 0));
    ASSERT_GT(scout, 0);
    ASSERT_TRUE(e2e.runUntil([&] { return towerMarchesWarning(scout) != nullptr; }, 300));
    EXPECT_EQ(towerMarchesWarning(scout)->type(), WARNING_TYPE_BE_SCOUT);
    ASSERT_EQ(towerMarchesRows(), 1u);
    const int64_t scoutEnd = towerMarchesWarning(scout)->progend();
    e2e.server().advanceClock(scoutEnd - e2e.server().nowMs());
    ASSERT_TRUE(e2e.runUntil([&] { return !towerMarchesWarning(scout); }, 300));

    // A rally of 100 on the city under the captain the recall brought home, gathering for five
    // minutes: warned of at once, its arrival not known yet; when it marches, with its arrival;
    // gone when it has arrived.
    protocol::RallyReqInfo rally;
    rally.set_type(RALLY_TYPE_CITY);
    rally.set_preparetime(300);
    rally.mutable_targetpos()->set_xpos(200);
    rally.mutable_targetpos()->set_ypos(180);
    rally.set_heroid(2);
    protocol::ProArmyInfo* army = rally.add_armylist();
    army->set_armytype(1);
    army->set_armycount(100);
    const size_t before = Tower_Enemy_GetWarnings().size();
    raider.send(RALLY_REQ, rally);
    ASSERT_TRUE(e2e.runUntil([&] { return Tower_Enemy_GetWarnings().size() > before; }, 300));
    const protocol::WarningInfo gathering = Tower_Enemy_GetWarnings().back();
    EXPECT_EQ(gathering.type(), WARNING_TYPE_BE_RALLY);
    EXPECT_EQ(gathering.count(), 100);
    EXPECT_LE(gathering.progend(), 0);
    EXPECT_TRUE(Tower_Enemy_IsShowRedWarning());
    ASSERT_EQ(towerMarchesRows(), 1u);
    e2e.server().advanceClock(300'000);
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            const protocol::WarningInfo* w = towerMarchesWarning(gathering.marchid());
            return w && w->progend() > e2e.server().nowMs();
        },
        300));
    const int64_t arrival = towerMarchesWarning(gathering.marchid())->progend();
    e2e.server().advanceClock(arrival - e2e.server().nowMs());
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return !towerMarchesWarning(gathering.marchid()) &&
                   !PageProbe::isOpen(kTowerWarningPage);
        },
        300));
    EXPECT_EQ(towerMarchesRows(), 0u);
}

}  // namespace
}  // namespace polis::test
