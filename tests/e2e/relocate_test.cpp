// A city whose wall is broken is moved by force: another player over the real protocol wins a
// battle at the player's city, the wall falls to 0, the player's city stands on a new tile as the
// client reads it, and the forced-relocation report opens from the combat list by taps.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/hero/hero/hero.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Combat_List.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Scout.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/MailRoad.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

namespace polis::test {
namespace {

constexpr int kRelocateSoldier = 1;
constexpr int kRelocateWall = 100;  // the player's wall endurance before the attack
constexpr int kRelocateFromX = 214, kRelocateFromY = 190;

TEST(RelocateEndToEnd, ALostBattleBreaksTheWallAndTheCityIsMovedWithItsReport) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    e2e.server().run([&] {
        nlohmann::json& seeds = e2e.server().world().doc("troops")["players"];
        nlohmann::json mine = seeds["default"];
        mine["CityEndure"] = kRelocateWall;
        seeds[std::to_string(kSeededPlayer)] = mine;
    });
    ASSERT_TRUE(e2e.playToCity());
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return Hero_GetTotalCount() == 2 && account->GetIntParam("CityEndure") == kRelocateWall;
        },
        300));
    const int homeX = g_MainMenuBar_HomePosX, homeY = g_MainMenuBar_HomePosY;

    // The attacker: 1,000 soldiers out of a tile nearby against the player's few hundred.
    PeerClient attacker(e2e.server());
    ASSERT_TRUE(attacker.logIn("relocate-attacker", [&](int64_t user) {
        e2e.server().run([&] {
            nlohmann::json& p = *e2e.server().world().player(user);
            p["XPos"] = kRelocateFromX;
            p["YPos"] = kRelocateFromY;
            p["troops"] = nlohmann::json::array({{{"type", kRelocateSoldier}, {"count", 1000}}});
        });
    }));
    protocol::MarchReqInfo order;
    order.set_srcx(kRelocateFromX);
    order.set_srcy(kRelocateFromY);
    order.set_dstx(homeX);
    order.set_dsty(homeY);
    order.set_marchtype(MARCH_OCCUPY);
    order.set_heroid(1);
    protocol::ProArmyInfo* army = order.add_troops();
    army->set_armytype(kRelocateSoldier);
    army->set_armycount(1000);
    attacker.send(MARCH_REQ, order);
    ASSERT_TRUE(attacker.waitFor(MARCH_NTF));
    const auto march = attacker.last<protocol::MarchNtfInfo>(MARCH_NTF);
    e2e.server().advanceClock(march.simplemarch().progend() - march.simplemarch().progstart());

    // The wall is down and the city stands on a free tile next to the old one.
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return account->GetIntParam("CityEndure") == 0 &&
                   (g_MainMenuBar_HomePosX != homeX || g_MainMenuBar_HomePosY != homeY);
        },
        300));
    EXPECT_EQ(account->GetIntParam("XPos"), g_MainMenuBar_HomePosX);
    EXPECT_EQ(account->GetIntParam("YPos"), g_MainMenuBar_HomePosY);
    EXPECT_LE(std::abs(g_MainMenuBar_HomePosX - homeX), 1);
    EXPECT_LE(std::abs(g_MainMenuBar_HomePosY - homeY), 1);

    // The player is asked to look at the new place; he closes the box with its cancel button.
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    ASSERT_TRUE(PageProbe::press(kMessageBoxPage, {1486, 1489}));

    // The newest combat report is the forced relocation: it names the attacker.
    ASSERT_TRUE(TapToCombatReports());
    ASSERT_TRUE(e2e.runUntil(
        [] {
            engine::ListView* l =
                UI_GetListView(PageProbe::page(kMailCombatPage), mail::kMailListView);
            return l && l->getItems().size() >= 2;
        },
        300));
    engine::ListView* rows = UI_GetListView(PageProbe::page(kMailCombatPage), mail::kMailListView);
    std::string name;
    e2e.server().run(
        [&] { name = e2e.server().world().player(attacker.userId())->value("Name", ""); });
    // Its row names the mover and the place it came from.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(rows->getItem(0), kMailCombatRowOutcome)),
              GetGameTextChar("LC_MAIL_Mail_teleport_1") + ": " + name);
    EXPECT_NE(
        PageProbe::textOf(UI_GetNode(rows->getItem(0), kMailCombatRowPos))
            .find(" X:" + std::to_string(kRelocateFromX) + " Y:" + std::to_string(kRelocateFromY)),
        std::string::npos);
    PageProbe::press(UI_GetNode(rows->getItem(0), kMailCombatRowOpen));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMailScoutPage); }, 300));
    engine::Widget* page = PageProbe::page(kMailScoutPage);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(page, kMailScoutTitle)),
              GetGameTextChar("LC_MAIL_Mail_teleport"));
    engine::ListView* blocks = UI_GetListView(page, kMailScoutList);
    ASSERT_TRUE(blocks && !blocks->getItems().empty());
    EXPECT_NE(PageProbe::textOf(UI_GetNode(blocks->getItem(0), kMailBlockInfo)).find(name),
              std::string::npos);
}

}  // namespace
}  // namespace polis::test
