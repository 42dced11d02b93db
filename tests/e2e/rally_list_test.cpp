// The alliance war list against the development server over loopback sockets: a rally the player
// leads shows in the list with its sides, its countdown asks the server for the rally again when
// it ends (once: a rally past its end asks no more), and the row's view button opens the rally's
// detail page with the leader's group.
#include "CProto.pb.h"
#include "engine/EditBox.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/hero/hero/hero.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/union/union_rally.h"
#include "qorex/CAccountData.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

class RallyListEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        ASSERT_TRUE(e2e.playToCity());
    }

    // The seeded player's captains and soldiers in the city and march factors, as the server's
    // login gave them.
    void readyCaptainAndSoldiers() {
        ASSERT_TRUE(e2e.runUntil(
            [] {
                return Hero_GetTotalCount() > 0 &&
                       GetAccountData()->GetTroopInfo()->GetCityTroopsNumByType(1) >= 120;
            },
            300));
    }
    engine::ListView* warList() {
        return UI_GetListView(PageProbe::page(kUnionRallyListPage), EUIRallyList_List);
    }

    EndToEnd e2e;
};

TEST_F(RallyListEndToEnd, ALedRallyShowsRefreshesAtItsCountdownsEndAndOpensItsDetail) {
    ASSERT_TRUE(e2e.enterWorldMap());
    readyCaptainAndSoldiers();
    // A rally of 120 soldiers on Ione's city (190, 190), gathering for 300 seconds.
    ASSERT_TRUE(e2e.tapTileMenu(190, 190, GetGameTextChar("LC_COMMON_Rally")));
    ASSERT_TRUE(PageProbe::press(kWorldMapRallyTimePage, 1054));  // five minutes
    ASSERT_TRUE(PageProbe::isOpen(kSoldierSendPage));
    auto* send = UI_GetListView(PageProbe::page(kSoldierSendPage), EUISoldierSend_List);
    ASSERT_NE(send, nullptr);
    UI_GetTextField(send->getItem(0), EUISoldierSend_RowEdit)->typeText("120");
    ASSERT_TRUE(PageProbe::press(kSoldierSendPage, EUISoldierSend_SendButton));
    ASSERT_TRUE(e2e.runUntil([] { return GetAccountData()->GetMapGroupInfoLen() == 1; }, 300));

    Union_GuildWar();
    ASSERT_TRUE(e2e.runUntil([&] { return warList() && warList()->getItems().size() == 1; }, 300));
    EXPECT_FALSE(PageProbe::visible(kUnionRallyListPage, EUIRallyList_NoWar));
    engine::Node* row = warList()->getItem(0);
    const int64_t me = GetAccountData()->GetPlayerUserID();
    EXPECT_NE(PageProbe::textOf(UI_GetNode(row, EUIRallyList_LeftName)).find("Lysander"),
              std::string::npos);
    // The defending player on the right.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(row, EUIRallyList_RightName)), "Ione");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(row, EUIRallyList_MyTroops)),
              GetGameTextChar("LC_COMMON_My_Troops") + ": 120");
    // A gathering rally is refreshed by its leader when its countdown ends.
    EXPECT_EQ(UI_GetNode(row, EUIRallyList_Countdown)->getUserInt64(), me);

    // The gathering time passes on both clocks: the countdown's end asks for the rally again,
    // and its answer redraws the row in place.
    const int asked = e2e.server().receivedCount(RALLY_GET_REQ);
    e2e.server().advanceClock(301'000);
    ASSERT_TRUE(
        e2e.runUntil([&] { return e2e.server().receivedCount(RALLY_GET_REQ) > asked; }, 400, 1.0));
    // Once: the answer draws a rally past its end, which waits to march and asks no more.
    e2e.runFrames(30);
    EXPECT_EQ(e2e.server().receivedCount(RALLY_GET_REQ), asked + 1);
    ASSERT_TRUE(PageProbe::isOpen(kUnionRallyListPage));
    ASSERT_EQ(warList()->getItems().size(), 1u);

    // The leader's own rally is viewed: its detail page with the leader's group.
    const int troopsAsked = e2e.server().receivedCount(RALLY_GET_TROOPS_REQ);
    ASSERT_TRUE(PageProbe::press(kUnionRallyListPage,
                                 {EUIRallyList_List, EUIRallyList_Row, EUIRallyList_Action}));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kUnionRallyDetailPage); }, 300));
    EXPECT_EQ(e2e.server().receivedCount(RALLY_GET_TROOPS_REQ), troopsAsked + 1);
    auto* groups = UI_GetListView(PageProbe::page(kUnionRallyDetailPage), EUIRallyGroups_List);
    ASSERT_NE(groups, nullptr);
    EXPECT_FALSE(groups->getItems().empty());
    e2e.runFrames(60);
}

}  // namespace
}  // namespace polis::test
