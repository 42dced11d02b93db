// The watchtower against the development server over loopback sockets: another player's attack
// on the guest's city raises the red alarm, the bar's red button opens the warning list and its
// detail names the sender; the march's arrival drops the warning and the alarm. A rally lookup
// by leader is answered with the leader's record.
#include "devserver/areas/tower.h"
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Server.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/tower/Tower_Enemy/TowerPages.h"
#include "game/ui/tower/Tower_Enemy/Tower_Enemy.h"
#include "qorex/CAccountData.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

namespace polis::test {
namespace {

constexpr int kBarRedWarning = 20000;  // the bar's red watchtower button, in its right panel

size_t listRows() {
    auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kTowerListPage, kTowerList));
    return list ? list->getItems().size() : 0;
}

TEST(TowerEndToEnd, AnAttackOnTheCityRaisesTheAlarmUntilItArrives) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    seedBuilding(e2e.server(), MainCity_Type_Tower, 3);  // which tells the sender's alliance
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return !UI_HasPageLayer("UI/Waiting_connect"); }, 300));
    const int64_t me = qorex::CAccountData::GetInstance()->GetPlayerUserID();
    ASSERT_GT(me, 0);

    devserver::TowerAttack attack;
    attack.targetUserId = me;
    attack.attackerUserId = 2001;  // Kleon of the Hoplites, a seeded city
    attack.travelMs = 90'000;
    const int marchId = devserver::towerLaunchAttack(e2e.server(), attack);
    ASSERT_GT(marchId, 0);

    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kTowerWarningPage); }, 300));
    EXPECT_TRUE(Tower_Enemy_IsShowRedWarning());
    auto* tint =
        dynamic_cast<engine::ImageView*>(PageProbe::widget(kTowerWarningPage, kTowerWarningImage));
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->getColor().r, 0xEC);
    ASSERT_TRUE(PageProbe::visible(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarRedWarning}));

    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarRedWarning}));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kTowerListPage); }, 60));
    ASSERT_EQ(listRows(), 1u);
    ASSERT_TRUE(PageProbe::press(kTowerListPage, {kTowerList, 1, kTowerRowDetail}));
    ASSERT_TRUE(PageProbe::isOpen(kTowerDetailPage));
    EXPECT_EQ(PageProbe::text(kTowerDetailPage, {kTowerDetailTop, kTowerDetailSender}),
              GetGameTextChar("LC_COMMON_From") + " (HOP)Kleon");

    e2e.server().advanceClock(attack.travelMs);
    ASSERT_TRUE(e2e.runUntil([] { return !PageProbe::isOpen(kTowerWarningPage); }, 300));
    EXPECT_FALSE(Tower_Enemy_IsShowRedWarning());
    EXPECT_EQ(Tower_Enemy_GetTowerDataByID(marchId), nullptr);
    EXPECT_EQ(listRows(), 0u);
    EXPECT_FALSE(PageProbe::isOpen(kTowerDetailPage));
}

// What a warning tells grows with the watchtower's level: below a value's level the server
// leaves it at 0 or empty. An attack of two kinds under a captain of level 2, and a delivery of
// food and iron, each seen by a city with a watchtower of each level.
TEST(TowerEndToEnd, AWarningTellsMoreTheHigherTheWatchtower) {
    struct Case {
        int level;
        bool alliance, origin, arrival, total, kinds, counts;
    };
    for (const Case& c : {Case{0, false, false, false, false, false, false},
                          Case{3, true, false, false, false, false, false},
                          Case{5, true, true, false, false, false, false},
                          Case{8, true, true, true, false, false, false},
                          Case{12, true, true, true, true, false, false},
                          Case{16, true, true, true, true, true, false},
                          Case{20, true, true, true, true, true, true}}) {
        SCOPED_TRACE(c.level);
        EndToEnd e2e;
        ASSERT_TRUE(e2e.started());
        if (c.level > 0) seedBuilding(e2e.server(), MainCity_Type_Tower, c.level);
        ASSERT_TRUE(e2e.playToCity());
        devserver::TowerAttack attack;
        attack.targetUserId = kSeededPlayer;
        attack.attackerUserId = kKleon;
        attack.kinds = {{1, 300}, {2, 200}};
        attack.heroId = 1;
        attack.heroLevel = 2;
        const int attackId = devserver::towerLaunchAttack(e2e.server(), attack);
        devserver::TowerAttack delivery = attack;
        delivery.warningType = WARNING_TYPE_BE_SENDRES;
        delivery.resources = {{RES_FOOD, 5000}, {RES_IRON, 800}};
        const int deliveryId = devserver::towerLaunchAttack(e2e.server(), delivery);
        ASSERT_TRUE(e2e.runUntil(
            [&] {
                return Tower_Enemy_GetTowerDataByID(attackId) &&
                       Tower_Enemy_GetTowerDataByID(deliveryId);
            },
            300));
        const protocol::WarningInfo& w = *Tower_Enemy_GetTowerDataByID(attackId);
        EXPECT_EQ(w.type(), WARNING_TYPE_BE_ATTACK);
        EXPECT_EQ(w.otherusername(), "Kleon");
        EXPECT_EQ(w.dstpos().xpos(), 200);
        EXPECT_EQ(w.alliance().abbr(), c.alliance ? "HOP" : "");
        EXPECT_EQ(w.srcpos().xpos() > 0, c.origin);
        EXPECT_EQ(w.progend() > 0 && w.progstart() > 0, c.arrival);
        EXPECT_EQ(w.count(), c.total ? 500 : 0);
        ASSERT_EQ(w.armylist_size(), c.kinds ? 2 : 0);
        if (c.kinds) {
            EXPECT_EQ(w.armylist(0).armytype(), 1);
            EXPECT_EQ(w.armylist(0).armycount(), c.counts ? 300 : 0);
        }
        EXPECT_EQ(w.hero().id(), c.counts ? 1 : 0);
        EXPECT_EQ(w.hero().level(), c.counts ? 2 : 0);
        const protocol::WarningInfo& d = *Tower_Enemy_GetTowerDataByID(deliveryId);
        ASSERT_EQ(d.reslist_size(), c.total ? 2 : 0);
        if (c.total) {
            EXPECT_EQ(d.reslist(1).amount(), 800);
        }
    }
}

// Whoever runs the demo asks through the portal; an unknown target is refused.
TEST(TowerEndToEnd, ThePortalLaunchesAnAttackForTheDemo) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    httplib::Client http(e2e.server().host(), e2e.server().portalPort());
    auto unknown = http.Post("/tower_attack", R"({"user_id": 99999})", "application/json");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    const nlohmann::json ask = {{"user_id", qorex::CAccountData::GetInstance()->GetPlayerUserID()},
                                {"from_user", 2002},
                                {"seconds", 30},
                                {"type", WARNING_TYPE_BE_SCOUT}};
    auto launched = http.Post("/tower_attack", ask.dump(), "application/json");
    ASSERT_TRUE(launched);
    EXPECT_EQ(launched->status, 200);
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kTowerWarningPage); }, 300));
    ASSERT_EQ(Tower_Enemy_GetWarnings().size(), 1u);
    EXPECT_EQ(Tower_Enemy_GetWarnings()[0].otherusername(), "Ione");
}

// The server's answer to the lookup the march list and the war list make for a rally's leader,
// asked straight over the socket: a check of the server, not a road (no rally runs here).
TEST(TowerEndToEnd, ARallyIsLookedUpByItsLeader) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    protocol::RallyInfo answer;
    bool answered = false;
    script::Registry::instance().define<qorex::calls::PacketHandler>(
        "Test_OnRallyGet",
        [&](const std::string& body) { answered = answer.ParsePartialFromString(body); });
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(RALLY_GET_ACK,
                                                                    "Test_OnRallyGet");
    protocol::SingleUserID ask;
    ask.set_userid(2001);
    Packet_Full(RALLY_GET_REQ, ask);
    ASSERT_TRUE(e2e.runUntil([&] { return answered; }, 300));
    EXPECT_EQ(answer.attacker().userid(), 2001);
    EXPECT_EQ(answer.attacker().name(), "Kleon");
    EXPECT_EQ(answer.attacker().alliance().abbr(), "HOP");
}

}  // namespace
}  // namespace polis::test
